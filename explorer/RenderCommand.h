// The headless renderer behind zvx-render: paints preview rows (or a sheet of
// every theme) with the window's own painter and writes a PNG file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zvx {

// Runs the command with `args` (without the program name). Listings and help
// go to `out`; an error is one line on `err`. Returns 0 on success and 2 for
// any bad argument or unwritable output, in which case no file is touched.
int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zvx
