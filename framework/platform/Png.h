// PNG files of bitmaps: 8-bit RGB, byte-for-byte repeatable (no time or
// other varying chunks).
#pragma once

#include <string>

#include "framework/platform/Bitmap.h"

namespace zvx {

// Writes the bitmap as 8-bit RGB. The file is written beside the target under
// a temporary name and renamed over it only when complete, so a failure never
// leaves a partial file or damages an existing one. On failure returns false
// and, when `error` is given, says why.
bool WritePng(const Bitmap& bmp, const std::string& path, std::string* error);

// Reads any PNG into a bitmap of 0x00RRGGBB pixels (alpha is dropped,
// composited on black). On failure the bitmap is left unchanged.
bool ReadPng(const std::string& path, Bitmap& bmp, std::string* error);

}  // namespace zvx
