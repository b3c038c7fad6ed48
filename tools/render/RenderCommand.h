// SPDX-License-Identifier: MIT
// The headless renderer behind zvx-render: paints preview rows (or a sheet of
// every theme, a state grid, a comparison, a part sheet, a palette, a web
// gallery) with the window's own painter and writes PNG files.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zvx {

// Runs the command with `args` (without the program name). Listings and help
// go to `out`; an error is one line on `err`. Returns 0 on success, 2 for a
// bad argument or an output path that cannot take a file (nothing is
// touched), and 1 when writing failed on the way (a full disk, a file-size
// limit, missing text faces; the target keeps its old contents).
int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zvx
