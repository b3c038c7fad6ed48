// SPDX-License-Identifier: MIT
// Replays reference cases of primitives ("case"/"op" blocks: see the header
// of a reference file) on our canvas and compares pixel by pixel.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/platform/Bitmap.h"
#include "framework/platform/Types.h"

namespace zvx::ref {

struct Case {
  std::string id;
  std::string op;                             // operation name
  std::map<std::string, std::string> keys;    // op keys
  int width = 0, height = 0;
  bool hasAfter = false;
  TRect after;
  std::map<char, uint32_t> palette;           // 0x00RRGGBB
  std::vector<std::string> rows;
  int line = 0;                               // line of "case" in the file
  int opLine = 0;                             // line of "op"
};

// Limits of what a reference file may ask for: a larger case, source bitmap
// or file is refused rather than allocated.
constexpr int kMaxCaseSide = 4096;
constexpr int64_t kMaxCasePixels = int64_t(1) << 22;
constexpr size_t kMaxFileBytes = size_t(16) << 20;

// Parses a reference file; returns false and sets `error` ("line N: ...")
// on a malformed file: every value of every case is checked here, so Run
// only meets well-formed cases.
bool ParseFile(const std::string& path, std::vector<Case>& cases, std::string& error);
bool ParseText(const std::string& text, std::vector<Case>& cases, std::string& error);

// Checks one case's operation, keys and values; on failure `error` is
// "line N: ..." with the line of its op.
bool CheckCase(const Case& c, std::string& error);

struct Result {
  bool passed = false;
  bool supported = true;    // the op is known
  std::string message;      // first difference, or why it failed
  int diffX = -1, diffY = -1;
  uint32_t expected = 0, actual = 0;
  int mismatches = 0;
};

// Runs the case on a fresh canvas filled with the '.' colour. Returns the
// rendered bitmap in `out` (when given).
Result Run(const Case& c, Bitmap* out = nullptr);

// Pixels whose expected value the reference marks as not authoritative (the
// glyph interiors named in its caveats): true = do not compare.
std::vector<bool> IgnoredPixels(const Case& c);

// Expected pixels of the case (0x00RRGGBB).
Bitmap ExpectedBitmap(const Case& c);

}  // namespace zvx::ref
