// SPDX-License-Identifier: MIT
// Our canvas side by side with pixman and cairo on the same operations and
// sizes, with memset and memcpy as the physical limit for fills and copies.
// Prints, per operation and size, the time per call of each and the ratio
// "fastest peer time / our time" (1 or more: we are at least as fast).
// Each pair does the same work: the same antialiasing, text that lies wholly
// on the surface, operations that paint only the shape, and each library's
// own solid fill. Where two of them must paint the same pixels, the setup
// checks that they do before anything is timed and stops otherwise.
//
//   zvx-bench-peers [--quick] [OPERATION...]
//     --quick: shorter measurements; operations (fill, frame, ...) narrow the run
#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"

namespace {

using namespace zvx;

// The calling thread's CPU time in seconds: the machine is shared, so time
// spent waiting for a core is not counted.
double CpuSeconds() {
  // Only the difference between two readings has a meaning. Whole seconds and nanoseconds are
  // joined into one number: 2 s and 500000000 ns give 2.5. Work done on another thread would not
  // show up here.
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The shortest CPU time a batch may take and the number of batches timed. main lowers both for
// --quick before the first measurement; at least one batch is needed for a result.
double gBatchSeconds = 0.004;
int gBatches = 7;

// Nanoseconds per call: the fastest of several batches, each long enough to
// be timed reliably.
double TimePerCall(const std::function<void()>& f) {
  // One call outside the timing, so that first-use costs such as cold caches do not distort the
  // search for the batch length.
  f();
  int64_t k = 1;
  // Doubles the calls per batch until one batch lasts long enough. A call of 1 microsecond ends at
  // k = 4096, because 2048 calls take only about 2 of the 4 milliseconds. The bound on k ends the
  // search even for a call that costs next to nothing.
  for (;;) {
    const double t0 = CpuSeconds();
    for (int64_t i = 0; i < k; ++i) f();
    const double s = CpuSeconds() - t0;
    if (s >= gBatchSeconds || k > (int64_t(1) << 30)) break;
    k *= 2;
  }
  // The minimum is kept, not the mean, because interruptions and cache misses caused by others
  // only add time.
  double best = 1e300;
  for (int b = 0; b < gBatches; ++b) {
    const double t0 = CpuSeconds();
    for (int64_t i = 0; i < k; ++i) f();
    best = std::min(best, (CpuSeconds() - t0) / double(k));
  }
  return best * 1e9;
}

// Writes straight into the memory of a cairo image surface of 32-bit pixels. cairo requires the
// flush before such access and the dirty mark after it; otherwise it may work with stale contents.
void FillCairo(cairo_surface_t* s, uint32_t pixel) {
  cairo_surface_flush(s);
  auto* p = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  // The stride is in bytes, hence the division by 4. Any padding at the row ends is filled too,
  // which does no harm.
  std::fill(p, p + size_t(cairo_image_surface_get_stride(s) / 4) * size_t(cairo_image_surface_get_height(s)), pixel);
  cairo_surface_mark_dirty(s);
}

// One surface per implementation, (n + 2) pixels square, 32 bits a pixel.
struct Surfaces {
  // These two must stay declared before the bitmaps: members are initialised in declaration order,
  // and the bitmaps take their dimensions from side.
  int n, side;
  Bitmap ours, oursSrc, oursSmall;
  // The first three hold the pixels of the pixman images, which point into them, so they must not
  // be resized while the images live. The raw pair serves memset and memcpy.
  std::vector<uint32_t> pixBits, pixSrcBits, pixSmallBits, rawA, rawB;
  pixman_image_t *pix = nullptr, *pixSrc = nullptr, *pixSmall = nullptr;
  cairo_surface_t *cs = nullptr, *csSrc = nullptr, *csSmall = nullptr;
  cairo_t* cr = nullptr;

  explicit Surfaces(int size)
      : n(size), side(size + 2), ours(side, side), oursSrc(side, side), oursSmall(std::max(1, size / 2), std::max(1, size / 2)) {
    const size_t count = size_t(side) * size_t(side);
    // At least 1, so that the small source never becomes empty.
    const int half = std::max(1, n / 2);
    pixBits.assign(count, 0xFFFFFFFF);
    pixSrcBits.assign(count, 0xFF808080);
    pixSmallBits.assign(size_t(half) * size_t(half), 0xFF404040);
    // Assigning also touches the memory, so its first use is not paid for inside a measurement.
    rawA.assign(count, 0);
    rawB.assign(count, 0x808080);
    ours.Fill(0xFFFFFF);
    oursSrc.Fill(0x808080);
    oursSmall.Fill(0x404040);
    // pixman takes the stride in bytes and uses the given memory without owning it.
    pix = pixman_image_create_bits(PIXMAN_x8r8g8b8, side, side, pixBits.data(), side * 4);
    pixSrc = pixman_image_create_bits(PIXMAN_x8r8g8b8, side, side, pixSrcBits.data(), side * 4);
    pixSmall = pixman_image_create_bits(PIXMAN_x8r8g8b8, half, half, pixSmallBits.data(), half * 4);
    cs = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    csSrc = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    csSmall = cairo_image_surface_create(CAIRO_FORMAT_RGB24, half, half);
    FillCairo(csSrc, 0xFF808080);
    FillCairo(csSmall, 0xFF404040);
    cr = cairo_create(cs);
    // Without antialiasing edges are hard and can match ours pixel for pixel. The SOURCE operator
    // replaces pixels instead of blending them.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_line_width(cr, 1.0);
  }
  // Runs before the vectors are destroyed, so the pixman images go while the pixels they point to
  // still exist.
  ~Surfaces() {
    cairo_destroy(cr);
    cairo_surface_destroy(cs);
    cairo_surface_destroy(csSrc);
    cairo_surface_destroy(csSmall);
    pixman_image_unref(pix);
    pixman_image_unref(pixSrc);
    pixman_image_unref(pixSmall);
  }
  // A copy would release the same cairo and pixman objects twice.
  Surfaces(const Surfaces&) = delete;
  Surfaces& operator=(const Surfaces&) = delete;
  HDC dc() { return ours.GetCanvas().Handle(); }
};

// A regular polygon of `corners` corners inscribed in the n x n square at (1, 1).
std::vector<TPoint> PolygonPoints(int n, int corners) {
  std::vector<TPoint> pts;
  for (int i = 0; i < corners; ++i) {
    const double a = 2 * M_PI * i / corners;
    pts.push_back(TPoint{1 + int(std::lround((n - 1) * (0.5 + 0.5 * std::cos(a)))),
                         1 + int(std::lround((n - 1) * (0.5 + 0.5 * std::sin(a))))});
  }
  return pts;
}

// Leaves a closed path in the context for the caller to fill or stroke. It needs at least one
// point.
void CairoPolygon(cairo_t* cr, const std::vector<TPoint>& pts) {
  cairo_move_to(cr, pts[0].X, pts[0].Y);
  for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].X, pts[i].Y);
  cairo_close_path(cr);
}

void CairoRoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Starts without a current point; otherwise cairo would draw a line from the old one to the
  // first arc. The arcs run clockwise from the top right corner, and cairo joins them with the
  // straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Pixels of an image as 0x00RRGGBB, `stride` pixels a row.
struct Pixels {
  // A borrowed view: it is valid only while the image keeps its memory.
  const uint32_t* data;
  int stride;
  // The top byte is dropped because the images differ in it without differing in colour: ours are
  // filled with 0xFFFFFF, the others with 0xFFFFFFFF. Coordinates are not checked.
  uint32_t at(int x, int y) const { return data[size_t(y) * size_t(stride) + size_t(x)] & 0xFFFFFF; }
};

Pixels Of(const Bitmap& b) { return Pixels{b.Data(), b.Width()}; }
Pixels Of(const std::vector<uint32_t>& bits, int side) { return Pixels{bits.data(), side}; }
Pixels Of(cairo_surface_t* s) {
  // Completes pending drawing, so that the memory holds what was painted.
  cairo_surface_flush(s);
  return Pixels{reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s)),
                cairo_image_surface_get_stride(s) / 4};
}

// Stops the run when `peer` paints other pixels than we do in the w x h area.
void ExpectSamePixels(const std::string& op, int n, const char* peerName, Pixels ours, Pixels peer, int w, int h) {
  // The counter moves only on a differing pixel, and its value before the increment singles out
  // the first one in row order.
  int differing = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (ours.at(x, y) != peer.at(x, y) && differing++ == 0) firstX = x, firstY = y;
  if (differing == 0) return;
  std::fprintf(stderr, "zvx-bench-peers: %s at %d px: %s paints %d other pixels, the first at (%d, %d): %06X, ours %06X\n",
               op.c_str(), n, peerName, differing, firstX, firstY, peer.at(firstX, firstY), ours.at(firstX, firstY));
  // A time ratio between calls that paint different things would mean nothing, so no further
  // operation is run.
  std::exit(1);
}

// Clears the destinations to white, so that a check sees only what one call painted.
void ClearAll(Surfaces& s) {
  s.ours.Fill(0xFFFFFF);
  // Refilled in place: the pixman image keeps pointing at this memory.
  std::fill(s.pixBits.begin(), s.pixBits.end(), 0xFFFFFFFF);
  cairo_surface_flush(s.cs);
  auto* c = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s.cs));
  std::fill(c, c + size_t(cairo_image_surface_get_stride(s.cs) / 4) * size_t(s.side), 0xFFFFFFFF);
  cairo_surface_mark_dirty(s.cs);
}

// Times are nanoseconds per call. An empty optional means that nothing was measured for that
// column, and it prints as a dash.
struct Row {
  std::string op;
  int size;
  double ours;
  std::optional<double> pixman, cairo, limit;  // limit: memset or memcpy
};

// The length is passed as a literal 20 where the text is measured and drawn, so both must change
// with the string.
const char kText[] = "Quick brown fox jump";  // 20 glyphs

// Builds fresh surfaces for each operation and size, so pens, transforms and painted pixels do not
// carry over. Where results are compared, the same closures are first run once for the check and
// then timed, so what is timed is what was checked. An unknown name would return a row with a time
// of 0; main filters the names beforehand.
Row Measure(const std::string& op, int n) {
  Surfaces s(n);
  HDC dc = s.dc();
  Row row{op, n, 0, {}, {}, {}};
  const int half = std::max(1, n / 2);
  if (op == "fill") {
    // Our own solid brush fill, as pixman and cairo fill with their own.
    const GdiBrush brush = CreateSolidBrush(RGB(0xD4, 0xD0, 0xC8));
    // Right and bottom edges are exclusive, so the area is pixels 1 to n, the same as x = 1 with
    // width n for the peers.
    const auto ours = [&] { FillRect(dc, TRect{1, 1, 1 + n, 1 + n}, brush); };
    // Here the stride counts 32-bit words, not bytes as it does when an image is created.
    const auto pixman = [&] { pixman_fill(s.pixBits.data(), s.side, 32, 1, 1, n, n, 0xFFD4D0C8); };
    const auto cairo = [&] {
      cairo_set_source_rgb(s.cr, 0xD4 / 255.0, 0xD0 / 255.0, 0xC8 / 255.0);
      cairo_rectangle(s.cr, 1, 1, n, n);
      cairo_fill(s.cr);
    };
    ClearAll(s);
    ours();
    pixman();
    cairo();
    // Compares the whole surface with its margin, so a pixel painted outside the shape is found
    // too.
    ExpectSamePixels(op, n, "pixman", Of(s.ours), Of(s.pixBits, s.side), s.side, s.side);
    ExpectSamePixels(op, n, "cairo", Of(s.ours), Of(s.cs), s.side, s.side);
    row.ours = TimePerCall(ours);
    row.pixman = TimePerCall(pixman);
    row.cairo = TimePerCall(cairo);
    row.limit = TimePerCall([&] {
      // Row by row, to skip the margins as a fill must. memset repeats a single byte, so this
      // bounds the speed and does not reproduce the colour.
      for (int y = 1; y <= n; ++y) std::memset(s.rawA.data() + size_t(y) * size_t(s.side) + 1, 0x7F, size_t(n) * 4);
    });
  } else if (op == "frame") {
    const auto ours = [&] {
      TRect r{1, 1, 1 + n, 1 + n};
      FrameRectColor(dc, r, RGB(0x80, 0x80, 0x80), false);
    };
    const auto pixman = [&] {
      uint32_t* b = s.pixBits.data();
      // Top and bottom rows take the full width; the side columns start one row lower and are two
      // shorter, so no corner is painted twice. For n = 8 the rows are 1 and 8, and the columns
      // cover rows 2 to 7.
      pixman_fill(b, s.side, 32, 1, 1, n, 1, 0xFF808080);
      pixman_fill(b, s.side, 32, 1, n, n, 1, 0xFF808080);
      pixman_fill(b, s.side, 32, 1, 2, 1, n - 2, 0xFF808080);
      pixman_fill(b, s.side, 32, n, 2, 1, n - 2, 0xFF808080);
    };
    const auto cairo = [&] {
      cairo_set_source_rgb(s.cr, 128 / 255.0, 128 / 255.0, 128 / 255.0);
      // A stroke is centred on its path, so a line one pixel wide needs half-pixel coordinates to
      // cover whole pixels. For n = 8 the path runs from 1.5 to 8.5 and paints pixels 1 to 8.
      cairo_rectangle(s.cr, 1.5, 1.5, n - 1, n - 1);
      cairo_stroke(s.cr);
    };
    ClearAll(s);
    ours();
    pixman();
    cairo();
    ExpectSamePixels(op, n, "pixman", Of(s.ours), Of(s.pixBits, s.side), s.side, s.side);
    ExpectSamePixels(op, n, "cairo", Of(s.ours), Of(s.cs), s.side, s.side);
    row.ours = TimePerCall(ours);
    row.pixman = TimePerCall(pixman);
    row.cairo = TimePerCall(cairo);
  } else if (op == "line45") {
    row.ours = TimePerCall([&] { LineColor(dc, 1, 1, 1 + n, 1 + n, clBtnShadow); });
    row.cairo = TimePerCall([&] {
      cairo_set_source_rgb(s.cr, 0.5, 0.5, 0.5);
      // Runs from the centre of pixel (1, 1) to the centre of pixel (n, n).
      cairo_move_to(s.cr, 1.5, 1.5);
      cairo_line_to(s.cr, n + 0.5, n + 0.5);
      cairo_stroke(s.cr);
    });
  } else if (op == "vgradient") {
    row.ours = TimePerCall([&] { GradientRect(dc, TRect{1, 1, 1 + n, 1 + n}, clWhite, clBtnFace, 1); });
    // pixman colours have 16 bits a channel; repeating the byte scales it exactly, so 0xD4 becomes
    // 0xD4D4.
    pixman_gradient_stop_t stops[2] = {{0, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}}, {pixman_int_to_fixed(1), {0xD4D4, 0xD0D0, 0xC8C8, 0xFFFF}}};
    pixman_point_fixed_t p1{0, pixman_int_to_fixed(1)}, p2{0, pixman_int_to_fixed(1 + n)};
    pixman_image_t* grad = pixman_image_create_linear_gradient(&p1, &p2, stops, 2);
    // The source offset equals the destination offset, so gradient coordinates coincide with
    // surface coordinates and the ramp starts at row 1. The gradient is created outside the
    // timing.
    row.pixman = TimePerCall([&] { pixman_image_composite32(PIXMAN_OP_SRC, grad, nullptr, s.pix, 1, 1, 0, 0, 1, 1, n, n); });
    pixman_image_unref(grad);
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, 1, 0, 1 + n);
    cairo_pattern_add_color_stop_rgb(pat, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(pat, 1, 0.83, 0.81, 0.78);
    row.cairo = TimePerCall([&] {
      cairo_set_source(s.cr, pat);
      cairo_rectangle(s.cr, 1, 1, n, n);
      cairo_fill(s.cr);
    });
    // The context holds its own reference to the pattern, so releasing ours here is allowed.
    cairo_pattern_destroy(pat);
  } else if (op == "vgradient-new") {
    // Every call a gradient not painted before: ours alternates its top colour
    // past the ramp cache, the peers build their gradient anew.
    int k = 0;
    row.ours = TimePerCall([&] {
      GradientRect(dc, TRect{1, 1, 1 + n, 1 + n}, RGB(0xFF, 0xFF, (k++ & 1) ? 0xFE : 0xFF), clBtnFace, 1);
    });
    // Creating and releasing the gradient are part of the timed call here, unlike in the plain
    // gradient case.
    row.pixman = TimePerCall([&] {
      const uint16_t b = (k++ & 1) ? 0xFEFE : 0xFFFF;
      pixman_gradient_stop_t stops[2] = {{0, {0xFFFF, 0xFFFF, b, 0xFFFF}}, {pixman_int_to_fixed(1), {0xD4D4, 0xD0D0, 0xC8C8, 0xFFFF}}};
      pixman_point_fixed_t p1{0, pixman_int_to_fixed(1)}, p2{0, pixman_int_to_fixed(1 + n)};
      pixman_image_t* grad = pixman_image_create_linear_gradient(&p1, &p2, stops, 2);
      pixman_image_composite32(PIXMAN_OP_SRC, grad, nullptr, s.pix, 1, 1, 0, 0, 1, 1, n, n);
      pixman_image_unref(grad);
    });
    row.cairo = TimePerCall([&] {
      cairo_pattern_t* pat = cairo_pattern_create_linear(0, 1, 0, 1 + n);
      cairo_pattern_add_color_stop_rgb(pat, 0, 1, 1, (k++ & 1) ? 0xFE / 255.0 : 1);
      cairo_pattern_add_color_stop_rgb(pat, 1, 0.83, 0.81, 0.78);
      cairo_set_source(s.cr, pat);
      cairo_rectangle(s.cr, 1, 1, n, n);
      cairo_fill(s.cr);
      cairo_pattern_destroy(pat);
    });
  } else if (op == "ellipse") {
    // Pen and brush are selected once, outside the timing. The brush value is in COLORREF order,
    // blue first: red is 0xD4, green 0xD0 and blue 0xC8.
    SelectObject(dc, CreatePen(PS_SOLID, 1, 0x808080));
    SelectObject(dc, CreateSolidBrush(0xC8D0D4));
    row.ours = TimePerCall([&] { Ellipse(dc, 1, 1, 1 + n, 1 + n); });
    row.cairo = TimePerCall([&] {
      // The circle becomes an ellipse through the scaled matrix, which is restored before the
      // stroke so that the pen stays one pixel wide; the path survives the restore. For n = 8 the
      // centre is 5 and the radius 3.5, giving 1.5 to 8.5.
      cairo_save(s.cr);
      cairo_translate(s.cr, 1 + n / 2.0, 1 + n / 2.0);
      cairo_scale(s.cr, (n - 1) / 2.0, (n - 1) / 2.0);
      cairo_arc(s.cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(s.cr);
      cairo_set_source_rgb(s.cr, 0.83, 0.81, 0.78);
      // Keeps the path, which the stroke below still needs and then consumes.
      cairo_fill_preserve(s.cr);
      cairo_set_source_rgb(s.cr, 0.5, 0.5, 0.5);
      cairo_stroke(s.cr);
    });
  } else if (op == "roundrect") {
    SelectObject(dc, CreatePen(PS_SOLID, 1, 0x808080));
    SelectObject(dc, CreateSolidBrush(0xC8D0D4));
    // RoundRect takes the full width and height of the corner ellipse, cairo its radius, hence the
    // halving below. Size 8 gives 2 and a radius of 1.
    const int r = std::max(2, n / 4);
    row.ours = TimePerCall([&] { RoundRect(dc, 1, 1, 1 + n, 1 + n, r, r); });
    row.cairo = TimePerCall([&] {
      CairoRoundRect(s.cr, 1.5, 1.5, n - 1, n - 1, r / 2.0);
      cairo_set_source_rgb(s.cr, 0.83, 0.81, 0.78);
      cairo_fill_preserve(s.cr);
      cairo_set_source_rgb(s.cr, 0.5, 0.5, 0.5);
      cairo_stroke(s.cr);
    });
  } else if (op == "polygon") {
    SelectObject(dc, CreatePen(PS_SOLID, 1, 0x808080));
    SelectObject(dc, CreateSolidBrush(0xC8D0D4));
    const std::vector<TPoint> pts = PolygonPoints(n, 7);
    row.ours = TimePerCall([&] { Polygon(dc, pts.data(), int(pts.size())); });
    // pixman: the same interior as a fan of triangles, through a 1-bit mask,
    // painted over what is there (SRC would clear the rest of the surface).
    std::vector<pixman_triangle_t> tris;
    // All triangles share the first corner, which covers the shape exactly because it is convex.
    // Seven corners give five triangles.
    for (size_t i = 1; i + 1 < pts.size(); ++i)
      tris.push_back({{pixman_int_to_fixed(pts[0].X), pixman_int_to_fixed(pts[0].Y)},
                      {pixman_int_to_fixed(pts[i].X), pixman_int_to_fixed(pts[i].Y)},
                      {pixman_int_to_fixed(pts[i + 1].X), pixman_int_to_fixed(pts[i + 1].Y)}});
    // Alpha is full, so OVER leaves exactly this colour where the mask is set.
    pixman_color_t colour{0xD4D4, 0xD0D0, 0xC8C8, 0xFFFF};
    pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
    row.pixman = TimePerCall([&] {
      pixman_composite_triangles(PIXMAN_OP_OVER, solid, s.pix, PIXMAN_a1, 0, 0, 0, 0, int(tris.size()), tris.data());
    });
    pixman_image_unref(solid);
    row.cairo = TimePerCall([&] {
      CairoPolygon(s.cr, pts);
      cairo_set_source_rgb(s.cr, 0.83, 0.81, 0.78);
      cairo_fill_preserve(s.cr);
      cairo_set_source_rgb(s.cr, 0.5, 0.5, 0.5);
      cairo_stroke(s.cr);
    });
  } else if (op == "bitblt") {
    HDC src = s.oursSrc.GetCanvas().Handle();
    const auto ours = [&] { BitBlt(dc, 1, 1, n, n, src, 1, 1, SRCCOPY); };
    const auto pixman = [&] { pixman_image_composite32(PIXMAN_OP_SRC, s.pixSrc, nullptr, s.pix, 1, 1, 0, 0, 1, 1, n, n); };
    const auto cairo = [&] {
      // The source surface is placed at the origin, so destination pixel (1, 1) reads source pixel
      // (1, 1), as in the other two.
      cairo_set_source_surface(s.cr, s.csSrc, 0, 0);
      cairo_rectangle(s.cr, 1, 1, n, n);
      cairo_fill(s.cr);
    };
    ClearAll(s);
    ours();
    pixman();
    cairo();
    ExpectSamePixels(op, n, "pixman", Of(s.ours), Of(s.pixBits, s.side), s.side, s.side);
    ExpectSamePixels(op, n, "cairo", Of(s.ours), Of(s.cs), s.side, s.side);
    row.ours = TimePerCall(ours);
    row.pixman = TimePerCall(pixman);
    row.cairo = TimePerCall(cairo);
    // The copy limit moves the same n pixels a row, between two plain buffers.
    row.limit = TimePerCall([&] {
      for (int y = 1; y <= n; ++y)
        std::memcpy(s.rawA.data() + size_t(y) * size_t(s.side) + 1, s.rawB.data() + size_t(y) * size_t(s.side) + 1, size_t(n) * 4);
    });
  } else if (op == "stretchblt") {
    // A half-size source doubled, nearest neighbour.
    HDC src = s.oursSmall.GetCanvas().Handle();
    // This mode takes source pixels as they are instead of averaging them, which matches the
    // nearest filter of the peers.
    SetStretchBltMode(dc, COLORONCOLOR);
    const auto ours = [&] { StretchBlt(dc, 1, 1, n, n, src, 0, 0, half, half, SRCCOPY); };
    pixman_transform_t t;
    // pixman transforms destination coordinates into source coordinates, so the scale is the
    // inverse of cairo's: for n = 8 it is 4 / 8 = 0.5 here and 2 there.
    pixman_transform_init_scale(&t, pixman_double_to_fixed(double(half) / n), pixman_double_to_fixed(double(half) / n));
    pixman_image_set_transform(s.pixSmall, &t);
    pixman_image_set_filter(s.pixSmall, PIXMAN_FILTER_NEAREST, nullptr, 0);
    const auto pixman = [&] { pixman_image_composite32(PIXMAN_OP_SRC, s.pixSmall, nullptr, s.pix, 0, 0, 0, 0, 1, 1, n, n); };
    const auto cairo = [&] {
      cairo_save(s.cr);
      // Translating before scaling keeps the offset at one destination pixel. The rectangle below
      // is then in source units, half a side that scales to n.
      cairo_translate(s.cr, 1, 1);
      cairo_scale(s.cr, double(n) / half, double(n) / half);
      cairo_set_source_surface(s.cr, s.csSmall, 0, 0);
      // Setting the source creates a new pattern with the default filter, so the filter must be
      // set after it on each call.
      cairo_pattern_set_filter(cairo_get_source(s.cr), CAIRO_FILTER_NEAREST);
      cairo_rectangle(s.cr, 0, 0, half, half);
      cairo_fill(s.cr);
      cairo_restore(s.cr);
    };
    ClearAll(s);
    ours();
    pixman();
    cairo();
    ExpectSamePixels(op, n, "pixman", Of(s.ours), Of(s.pixBits, s.side), s.side, s.side);
    ExpectSamePixels(op, n, "cairo", Of(s.ours), Of(s.cs), s.side, s.side);
    row.ours = TimePerCall(ours);
    row.pixman = TimePerCall(pixman);
    row.cairo = TimePerCall(cairo);
  } else if (op == "text20") {
    // 20 glyphs at an em height of n pixels (capped at 64: a toolbar's text),
    // greyscale-antialiased by both, on surfaces that hold the whole string.
    const int em = std::min(n, 64);
    // A minimal bitmap is enough to measure the string; it is resized once the extent is known.
    Bitmap page(1, 1);
    Canvas& c = page.GetCanvas();
    c.Font.Name = "Liberation Sans";
    // A negative height selects the em height instead of the cell height, matching cairo's font
    // size.
    c.Font.Height = -em;
    TSize extent{};
    GetTextExtentPoint32(c.Handle(), kText, 20, &extent);
    // Two spare pixels on each side, with the text drawn at (2, 2).
    const int w = extent.cx + 4, h = extent.cy + 4;
    page.SetSize(w, h);
    page.Fill(0xFFFFFF);
    c.Brush.Style = bsClear;
    HDC tdc = c.Handle();
    SetBkMode(tdc, TRANSPARENT);
    row.ours = TimePerCall([&] { TextOutA(tdc, 2, 2, kText, 20); });
    cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    // A context of its own, because the shared one has antialiasing switched off and its surface
    // is sized for the shapes.
    cairo_t* cr = cairo_create(cs);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, em);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_text_extents_t te;
    cairo_text_extents(cr, kText, &te);
    // The string starts at x = 2, so its ink may reach at most 2 pixels left of the start and must
    // end by the surface's right edge. A clipped string would cost less to draw and spoil the
    // comparison.
    if (te.x_bearing < -2 || te.x_bearing + te.width > w - 2 || fe.ascent + fe.descent > h) {
      std::fprintf(stderr, "zvx-bench-peers: text20 at %d px: cairo's string does not fit %d x %d\n", em, w, h);
      std::exit(1);
    }
    row.cairo = TimePerCall([&] {
      cairo_set_source_rgb(cr, 0, 0, 0);
      // cairo positions text by its baseline, ours by the top, so the ascent is added.
      cairo_move_to(cr, 2, 2 + fe.ascent);
      cairo_show_text(cr, kText);
    });
    cairo_destroy(cr);
    cairo_surface_destroy(cs);
  }
  return row;
}

// Rounds to whole nanoseconds; a plain double converts to a filled optional.
std::string Cell(const std::optional<double>& ns) {
  if (!ns) return "-";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", *ns);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  // Serves as the default run order and as the list of accepted names, so a new branch in Measure
  // also needs its name here.
  const std::vector<std::string> all = {"fill",      "frame",   "line45", "vgradient",  "vgradient-new", "ellipse",
                                        "roundrect", "polygon", "bitblt", "stretchblt", "text20"};
  std::vector<std::string> ops;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      gBatchSeconds = 0.001;
      gBatches = 3;
    } else if (std::find(all.begin(), all.end(), argv[i]) != all.end()) {
      // Operations run in the order given, and a repeated name runs again.
      ops.push_back(argv[i]);
    } else {
      std::fprintf(stderr, "zvx-bench-peers: unknown operation \"%s\"; one of:", argv[i]);
      for (const std::string& op : all) std::fprintf(stderr, " %s", op.c_str());
      std::fprintf(stderr, "\n");
      // Status 2 marks a wrong argument; a failed pixel or text check ends with 1.
      return 2;
    }
  }
  if (ops.empty()) ops = all;
  std::printf("%-11s %5s %12s %12s %12s %10s %10s\n", "operation", "size", "ours ns", "pixman ns", "cairo ns",
              "peer/ours", "limit/ours");
  int slower = 0, total = 0;
  for (const std::string& op : ops)
    for (int n : {8, 16, 32, 64, 1000}) {
      const Row r = Measure(op, n);
      // Starts above any real time, so the first peer measured replaces it. Each listed operation
      // sets at least the cairo time.
      double peer = 1e300;
      if (r.pixman) peer = std::min(peer, *r.pixman);
      if (r.cairo) peer = std::min(peer, *r.cairo);
      // With ours at 50 ns and peers at 80 and 120 ns the ratio is 1.60.
      const double ratio = peer / r.ours;
      // Goals: at toolbar sizes no slower than the fastest peer; at 1000
      // pixels at least 0.8 of it, and fills and copies at least 0.7 of
      // memset and memcpy.
      const bool ok = (n <= 64 ? ratio >= 1.0 : ratio >= 0.8) && (!r.limit || n <= 64 || *r.limit / r.ours >= 0.7);
      ++total;
      if (!ok) ++slower;
      char limit[32] = "-";
      if (r.limit) std::snprintf(limit, sizeof limit, "%.2f", *r.limit / r.ours);
      std::printf("%-11s %5d %12s %12s %12s %10.2f %10s%s\n", r.op.c_str(), r.size, Cell(r.ours).c_str(),
                  Cell(r.pixman).c_str(), Cell(r.cairo).c_str(), ratio, limit, ok ? "" : "  below goal");
      // Shows each row as soon as it is measured, even when the output goes to a pipe.
      std::fflush(stdout);
    }
  std::printf("%d of %d cases meet the goal\n", total - slower, total);
  // Missed goals are only reported; they do not change the exit status.
  return 0;
}
