// SPDX-License-Identifier: MIT
// PNG files of bitmaps: 8-bit RGB, byte-for-byte repeatable (no time or
// other varying chunks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/platform/Bitmap.h"
#include "framework/platform/OutputFile.h"

namespace zvx {

// Receives an encoded file's bytes in order; returns false to stop the
// encoding (a failed write).
using PngSink = std::function<bool(const void* data, size_t size)>;

// Encodes the bitmap as an 8-bit RGB PNG and hands the bytes to `sink`. On
// failure (empty bitmap, no memory, the sink refused) returns false and, when
// `error` is given, says why.
bool EncodePng(const Bitmap& bmp, const PngSink& sink, std::string* error);
// The same bytes, for a bitmap that is not needed afterwards: the encoder
// filters the rows into the bitmap's own memory instead of a second buffer of
// nearly the image's size. The bitmap is left empty.
bool EncodePng(Bitmap&& bmp, const PngSink& sink, std::string* error);

// One row of the encoder's image data: the filter byte (Up, or None for the
// first row, whose `above` is null), then R, G, B per pixel of `row`. Writes
// up to 16 bytes past the 3 * w + 1 of the row. `fast` takes the processor's
// vector path where there is one; tests compare it with the portable path.
void FilterPngRow(const uint32_t* row, const uint32_t* above, int w, uint8_t* out, bool fast);

// Writes the bitmap as 8-bit RGB through an OutputFile: only a regular file
// or a new name is written, atomically, so a failure never leaves a partial
// file or damages an existing one. On failure returns false and, when given,
// says why in `error` and what kind of failure it was in `failure`.
bool WritePng(const Bitmap& bmp, const std::string& path, std::string* error,
              OutputFailure* failure = nullptr);
// The same, consuming the bitmap (see EncodePng): it is left empty.
bool WritePng(Bitmap&& bmp, const std::string& path, std::string* error, OutputFailure* failure = nullptr);

// Reads any PNG into a bitmap of 0x00RRGGBB pixels (alpha is dropped,
// composited on black). On failure the bitmap is left unchanged.
bool ReadPng(const std::string& path, Bitmap& bmp, std::string* error);

}  // namespace zvx
