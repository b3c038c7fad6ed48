// SPDX-License-Identifier: MIT
// A self-contained static web site of every theme on every desktop: an index
// of the themes' scenes, a page per theme, a page per operation and desktop
// with every state of the state grid across all themes, a compare page and a
// page per theme of its desktops compared, and (against an older gallery) a
// page of changed images. The site needs no network and opens from the file
// system; every picture is written once and shared by the pages that show it.
#pragma once

#include <functional>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "explorer/ExplorerOptions.h"
#include "framework/platform/Bitmap.h"

namespace zvx {

struct GalleryRequest {
  std::string dir;                   // the site's folder, created if missing
  std::vector<std::string> envs;     // environment names (all when empty)
  std::vector<std::string> themes;   // registered theme names (all when empty)
  std::string baseline;              // an older gallery to compare with, or empty
  ExplorerOptions options;           // the options every picture is painted with
  int width = 0;                     // row width (the list's width when 0)
  std::vector<std::pair<int, uint32_t>> sysColors;  // (index, COLORREF) over every desktop's system colours
  int tolerance = 0;                 // a channel differing by at most this many counts is equal
  long long maxDiffPixels = 0;       // a picture with at most this many differing pixels is unchanged
  bool onlyChanged = false;          // with a baseline: write only the changed page, changed.json and index
  int scale = 1;                     // every picture's pixels made scale x scale blocks; pages lay out as at 1
};

// The version of changed.json's layout; raised when a field changes meaning.
constexpr int kChangedSchema = 1;

// The file in a gallery's folder that lists the files the gallery wrote
// there; only a folder with it (or a new or empty one) is written into, and
// only the files it lists are replaced or removed.
constexpr const char* kGalleryManifest = "gallery-manifest.txt";

// One differing or missing picture of the changed page.
struct GalleryChange {
  enum Kind { Changed, Added, Removed };
  Kind kind = Changed;
  std::string path;       // relative to the gallery folder ("img/Classic/Default-rows.png")
  long long pixels = 0;   // differing pixels (Changed only)
  std::string env, theme, view;  // as named in the gallery; empty when the path names none
  int x = 0, y = 0, width = 0, height = 0;  // bounding box of the differing pixels (Changed only)
  std::vector<int> rows;         // preview rows with differing pixels ("rows" view)
  std::vector<int> cells;        // state grid cells with differing pixels, indices in layout order ("states" view)
};

struct GalleryResult {
  int images = 0;                       // pictures of the themes written (rows and state grids, under img/)
  int madePictures = 0;                 // the other pictures: scenes, cut cells, marked differences
  int compared = 0;                     // pictures in the gallery or the baseline (with a baseline)
  std::vector<GalleryChange> changes;   // filled when a baseline was given
  bool badRequest = false;              // the failure was the request's (a folder that cannot be used)
};

// Progress: called after each picture with (pictures done, pictures in all,
// themes done, themes in all).
using GalleryProgress = std::function<void(int, int, int, int)>;

// Writes the gallery. Environment and theme names must be valid (the caller
// checks them). The folder and the baseline are checked first (a folder that
// is neither new, empty nor a gallery, a baseline that is not a gallery or
// holds an unreadable picture, a baseline that is the folder itself: false
// with `badRequest`). The pages and pictures are written into a staging
// folder beside the gallery's folder, and replace the gallery's own files
// only once all are complete: a failure leaves the earlier gallery whole. A
// second run for the same folder while one runs fails ("another gallery is
// being written"). Returns false with `error` set on any failure; the
// environment in force is restored.
bool WriteGallery(const GalleryRequest& request, GalleryResult& result, std::string* error,
                  const GalleryProgress& progress = {});

// A name made safe for a file name: letters, digits, '-' and '_' are kept,
// anything else becomes '_'.
std::string GalleryFileName(const std::string& name);

}  // namespace zvx
