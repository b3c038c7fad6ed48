// SPDX-License-Identifier: MIT
// Whether text can be painted at all: the one text face is found and opens.
#pragma once

#include <string>

namespace zvx {

// Whether the text face can be found and opened; when not, says why (one
// line). Every program checks this before it paints: painting without the
// face ends the process with that line and exit status 1.
bool CheckTextFaces(std::string* error);

}  // namespace zvx
