// SPDX-License-Identifier: MIT
#include "framework/platform/Canvas.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>

#include "framework/platform/Gdi.h"
#include "framework/platform/PixelRows.h"

namespace zvx {

// ---- Canvas: state ------------------------------------------------------------------

Canvas::Canvas(Bitmap& target) : target_(&target) { RecomputeVisible(); }

// Copies the form-library properties into the device-context fields, but only those that differ
// from the value last copied. A pen, brush or font put in through SelectObject therefore stays in
// force until the matching property changes, and is then overwritten.
void Canvas::Realise() {
  if (!realisedOnce_ || !(Pen == realisedPen_)) {
    GdiPen p;
    p.null = Pen.Style == psClear || Pen.Color == clNone;
    p.color = p.null ? 0 : ColorToRGB(Pen.Color);
    p.width = std::max(Pen.Width, 1);
    dcPen = p;
    realisedPen_ = Pen;
  }
  if (!realisedOnce_ || !(Brush == realisedBrush_)) {
    // A bitmap wins over both style and colour. The clear test has to precede the hatch test and
    // the solid fallback, so that clNone in any style gives a brush that paints nothing.
    if (Brush.Bitmap) {
      dcBrush = CreatePatternBrush(*Brush.Bitmap);
    } else if (Brush.Style == bsClear || Brush.Color == clNone) {
      dcBrush = GetStockBrush(NULL_BRUSH);
    } else if (Brush.Style >= bsHorizontal) {
      // Maps by offset, so the bs hatch styles and the HS constants must run in the same order.
      dcBrush = CreateHatchBrush(Brush.Style - bsHorizontal + HS_HORIZONTAL, ColorToRGB(Brush.Color));
    } else {
      dcBrush = CreateSolidBrush(ColorToRGB(Brush.Color));
    }
    // The form library ties the background mode to the brush style.
    const COLORREF c = ColorToRGB(Brush.Color) & 0xFFFFFF;
    // Runs whenever the brush is realised, so a brush change also discards what SetBkColor and
    // SetBkMode had set.
    if (Brush.Style == bsSolid) {
      bkColor = c;
      bkMode = OPAQUE;
    } else {
      // The gaps of a non-solid brush get the complement of its colour: 0x0000FF gives 0xFFFF00.
      // It shows only once something switches the mode to OPAQUE, as the mode set here leaves
      // hatch gaps unpainted.
      bkColor = ~c & 0xFFFFFF;
      bkMode = TRANSPARENT;
    }
    realisedBrush_ = Brush;
  }
  if (!realisedOnce_ || !(Font == realisedFont_)) {
    GdiFont f;
    f.face = Font.Name;
    f.height = Font.Height;
    f.weight = Font.Bold ? 700 : 400;
    f.italic = Font.Italic;
    f.underline = Font.Underline;
    f.strikeOut = Font.StrikeOut;
    f.escapement = f.orientation = Font.Orientation;
    dcFont = f;
    // clNone is kept as is: text drawn in it paints no glyphs.
    textColor = Font.Color == clNone ? clNone : ColorToRGB(Font.Color);
    realisedFont_ = Font;
  }
  // Set after all three tests, because the first call must fill every field even where a property
  // equals its default snapshot.
  realisedOnce_ = true;
}

// An HDC is the canvas itself. Drawing through this call rather than through a kept pointer is
// what brings pending property changes into the DC fields.
HDC Canvas::Handle() {
  Realise();
  return this;
}

// Rebuilds the list of paintable rectangles as the clip cut to the bitmap. The pixel writers index
// scan lines with no bounds test of their own beyond this list, so each entry must lie inside the
// bitmap, and any change of clip must end here.
void Canvas::RecomputeVisible() {
  visible_.clear();
  const TRect bounds{0, 0, target_->Width(), target_->Height()};
  if (IsRectEmpty(bounds)) return;
  if (!hasClip_) {
    visible_.push_back(bounds);
    return;
  }
  TRect i;
  for (const TRect& r : clip_.Rects())
    if (IntersectRect(i, r, bounds)) visible_.push_back(i);
}

void Canvas::SetClip(const Region* rgn) {
  if (rgn) {
    // The copy is made before clip_ is touched, so the caller may pass a pointer to this canvas's
    // own clip region.
    Region copy = *rgn;
    clip_ = std::move(copy);
    hasClip_ = true;
  } else {
    // A null region lifts the clip and makes the whole bitmap paintable. That differs from an
    // empty region, which leaves nothing visible.
    clip_ = Region();
    hasClip_ = false;
  }
  RecomputeVisible();
}

bool Canvas::IsVisible(int x, int y) const {
  for (const TRect& r : visible_)
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return true;
  return false;
}

// Pushes the DC fields together with the realised snapshots and returns the new depth, counted
// from 1, for use with RestoreState. The Pen, Brush and Font properties are not saved, so a
// property changed in between is noticed as a difference at the next Realise.
int Canvas::SaveState() {
  saved_.push_back(Saved{dcPen, dcBrush, dcFont, textColor, bkColor, bkMode, rop2, polyFillMode,
                         textAlign, stretchMode, brushOrg, penPos_, hasClip_, clip_,
                         realisedPen_, realisedBrush_, realisedFont_, realisedOnce_});
  return int(saved_.size());
}

bool Canvas::RestoreState(int which) {
  // Negative values count back from the top: with three saved states, -1 becomes 3 and -3 becomes
  // 1. Zero stays zero and is refused below.
  if (which < 0) which = int(saved_.size()) + 1 + which;
  if (which < 1 || which > int(saved_.size())) return false;
  // Taken by value because the resize destroys this entry along with all those above it. Restoring
  // level 1 of 3 leaves the stack empty.
  const Saved s = saved_[size_t(which - 1)];
  saved_.resize(size_t(which - 1));
  dcPen = s.pen;
  dcBrush = s.brush;
  dcFont = s.font;
  textColor = s.textColor;
  bkColor = s.bkColor;
  bkMode = s.bkMode;
  rop2 = s.rop2;
  polyFillMode = s.polyFillMode;
  textAlign = s.textAlign;
  stretchMode = s.stretchMode;
  brushOrg = s.brushOrg;
  penPos_ = s.penPos;
  // The snapshots must go back with the fields they describe. Otherwise Realise would compare
  // against a newer property value and could leave an outdated pen, brush or font in place.
  realisedPen_ = s.realisedPen;
  realisedBrush_ = s.realisedBrush;
  realisedFont_ = s.realisedFont;
  realisedOnce_ = s.realisedOnce;
  // Goes through SetClip rather than assigning the members, so that the visible list is rebuilt as
  // well.
  SetClip(s.hasClip ? &s.clip : nullptr);
  return true;
}

// ---- Canvas: raw pixels ---------------------------------------------------------------

uint32_t Canvas::DevicePixel(COLORREF c) const {
  // The mask drops whatever lies above the 24 colour bits. On a monochrome target the result is
  // reduced to one of its two pixel values, so callers can store it directly.
  const uint32_t p = ColorRefToPixel(c & 0xFFFFFF);
  return target_->Monochrome() ? Bitmap::ToMonoPixel(p) : p;
}

// Expects a pixel already converted by DevicePixel and ignores rop2; MixPixel is the variant that
// honours it.
void Canvas::PutPixel(int x, int y, uint32_t pixel) {
  if (IsVisible(x, y)) target_->ScanLine(y)[x] = pixel;
}

void Canvas::XorPixel(int x, int y, uint32_t pixel) {
  if (IsVisible(x, y)) {
    uint32_t& d = target_->ScanLine(y)[x];
    d = (d ^ pixel) & 0xFFFFFF;
    // The XOR of two pixels need not be a valid monochrome value, so it is reduced again after the
    // mix.
    if (target_->Monochrome()) d = Bitmap::ToMonoPixel(d);
  }
}

// Paints the half-open span x0 to x1, cut to each visible rectangle in turn. A span of 5 to 20
// against a rectangle of 0 to 12 paints the 7 pixels 5 to 11; an empty or reversed span paints
// none.
void Canvas::FillSpan(int y, int x0, int x1, uint32_t pixel) {
  for (const TRect& r : visible_) {
    if (y < r.Top || y >= r.Bottom) continue;
    const int a = std::max(x0, r.Left), b = std::min(x1, r.Right);
    if (a < b) FillPixels(target_->ScanLine(y) + a, size_t(b - a), pixel);
  }
}

// Resolves what the brush lays down at a device position. A false result means the destination
// must be left alone, and `pixel` is then not written, so callers have to test the result before
// using it.
bool Canvas::BrushPixel(const GdiBrush& brush, int x, int y, uint32_t& pixel) const {
  switch (brush.kind) {
    case GdiBrush::Null:
      return false;
    case GdiBrush::Solid:
      pixel = DevicePixel(brush.color);
      return true;
    case GdiBrush::MonoPattern: {
      // The mask wraps negative offsets correctly too: x = 2 with a brush origin of 5 gives -3,
      // and -3 & 7 is 5. The same indexing serves all three pattern kinds.
      const uint32_t bit = brush.pattern[size_t(((y - brushOrg.Y) & 7) * 8 + ((x - brushOrg.X) & 7))];
      // A set bit takes the background colour and a clear bit the text colour, the reverse of a
      // hatch. The colours are read at paint time, so one brush changes its look with the DC, and
      // bkMode plays no part.
      pixel = DevicePixel(bit ? bkColor : textColor);
      return true;
    }
    case GdiBrush::ColorPattern: {
      const uint32_t p = brush.pattern[size_t(((y - brushOrg.Y) & 7) * 8 + ((x - brushOrg.X) & 7))];
      pixel = target_->Monochrome() ? Bitmap::ToMonoPixel(p) : p;
      return true;
    }
    case GdiBrush::Hatch: {
      const uint32_t bit = brush.pattern[size_t(((y - brushOrg.Y) & 7) * 8 + ((x - brushOrg.X) & 7))];
      // Only the gaps between hatch lines depend on the mode: transparent leaves them untouched,
      // opaque fills them with bkColor.
      if (!bit && bkMode == TRANSPARENT) return false;
      pixel = DevicePixel(bit ? brush.color : bkColor);
      return true;
    }
  }
  return false;
}

void Canvas::FillSpanBrush(int y, int x0, int x1, const GdiBrush& brush) {
  if (brush.kind == GdiBrush::Null) return;
  if (brush.kind == GdiBrush::Solid) {
    FillSpan(y, x0, x1, DevicePixel(brush.color));
    return;
  }
  // One row of the pattern, resolved once, then repeated.
  uint32_t row[8];
  bool paints[8];
  // The pattern repeats every 8 pixels whatever the origin, so the value at x equals the value at
  // x & 7; x = 13 uses entry 5. Entries of `row` whose `paints` flag is false stay uninitialised
  // and must not be read.
  for (int i = 0; i < 8; ++i) paints[i] = BrushPixel(brush, i, y, row[i]);
  for (const TRect& r : visible_) {
    if (y < r.Top || y >= r.Bottom) continue;
    const int a = std::max(x0, r.Left), b = std::min(x1, r.Right);
    uint32_t* line = target_->ScanLine(y);
    for (int x = a; x < b; ++x)
      if (paints[x & 7]) line[x] = row[x & 7];
  }
}

void Canvas::FillRectBrush(const TRect& rc, const GdiBrush& brush) {
  if (brush.kind == GdiBrush::Null || IsRectEmpty(rc)) return;
  for (const TRect& v : visible_) {
    TRect i;
    if (!IntersectRect(i, v, rc)) continue;
    if (brush.kind == GdiBrush::Solid) {
      // The rectangle has already been cut to a visible one, which makes this direct block write
      // stay inside both clip and bitmap. Patterned brushes go row by row instead, as their
      // content changes with y.
      FillPixelRows(target_->ScanLine(i.Top) + i.Left, size_t(target_->Width()), size_t(i.Bottom - i.Top),
                    size_t(i.Right - i.Left), DevicePixel(brush.color));
    } else {
      for (int y = i.Top; y < i.Bottom; ++y) FillSpanBrush(y, i.Left, i.Right, brush);
    }
  }
}

namespace {
// The mix of pen (or brush) pixel p and destination d under R2 mode `rop2`.
uint32_t Mix(int rop2, uint32_t p, uint32_t d) {
  // Modes 1 to 16 become a four-bit truth table, one bit for each combination of p and d.
  // R2_XORPEN is 7, so k is 6, which selects ~p & d and p & ~d: an exclusive or. R2_COPYPEN is 13,
  // so k is 12, which yields p alone.
  const unsigned k = unsigned(rop2 - 1) & 15u;
  uint32_t r = 0;
  if (k & 1u) r |= ~p & ~d;
  if (k & 2u) r |= ~p & d;
  if (k & 4u) r |= p & ~d;
  if (k & 8u) r |= p & d;
  // The complements above set the unused high byte; the mask clears it again.
  return r & 0xFFFFFF;
}
}  // namespace

void Canvas::MixPixel(int x, int y, uint32_t pixel) {
  // Plain copying does not depend on the destination, so the common mode skips the read and mix
  // and gives the same result.
  if (rop2 == R2_COPYPEN) {
    PutPixel(x, y, pixel);
    return;
  }
  if (!IsVisible(x, y)) return;
  uint32_t& d = target_->ScanLine(y)[x];
  d = Mix(rop2, pixel, d);
  if (target_->Monochrome()) d = Bitmap::ToMonoPixel(d);
}

void Canvas::MixSpan(int y, int x0, int x1, uint32_t pixel) {
  if (rop2 == R2_COPYPEN) {
    FillSpan(y, x0, x1, pixel);
    return;
  }
  // Unlike a plain fill, a mix depends on what is already there. A pixel covered by two visible
  // rectangles would be mixed twice, so the list has to be free of overlaps.
  for (const TRect& r : visible_) {
    if (y < r.Top || y >= r.Bottom) continue;
    const int a = std::max(x0, r.Left), b = std::min(x1, r.Right);
    uint32_t* line = target_->ScanLine(y);
    for (int x = a; x < b; ++x) {
      line[x] = Mix(rop2, pixel, line[x]);
      if (target_->Monochrome()) line[x] = Bitmap::ToMonoPixel(line[x]);
    }
  }
}

void Canvas::MixSpanBrush(int y, int x0, int x1, const GdiBrush& brush) {
  if (rop2 == R2_COPYPEN) {
    FillSpanBrush(y, x0, x1, brush);
    return;
  }
  if (brush.kind == GdiBrush::Null) return;
  uint32_t row[8];
  bool paints[8];
  for (int i = 0; i < 8; ++i) paints[i] = BrushPixel(brush, i, y, row[i]);
  for (const TRect& r : visible_) {
    if (y < r.Top || y >= r.Bottom) continue;
    const int a = std::max(x0, r.Left), b = std::min(x1, r.Right);
    uint32_t* line = target_->ScanLine(y);
    for (int x = a; x < b; ++x) {
      // This test comes before the mix because an unpainted brush pixel keeps the destination in
      // every mode, even in those that ignore the pen value.
      if (!paints[x & 7]) continue;
      line[x] = Mix(rop2, row[x & 7], line[x]);
      if (target_->Monochrome()) line[x] = Bitmap::ToMonoPixel(line[x]);
    }
  }
}

void Canvas::MixRectBrush(const TRect& rc, const GdiBrush& brush) {
  if (rop2 == R2_COPYPEN) {
    FillRectBrush(rc, brush);
    return;
  }
  if (brush.kind == GdiBrush::Null || IsRectEmpty(rc)) return;
  for (const TRect& v : visible_) {
    TRect i;
    if (IntersectRect(i, v, rc))
      for (int y = i.Top; y < i.Bottom; ++y) MixSpanBrush(y, i.Left, i.Right, brush);
  }
}

// ---- Canvas: form-library methods -------------------------------------------------

// The canvas fills nothing for an empty or inverted rectangle; only the raw
// device-context FillRect keeps the platform's shifted fill for those.
void Canvas::FillRect(const TRect& r) {
  // Taken before the empty test, so pending property changes are realised even when nothing is
  // filled.
  HDC dc = Handle();
  if (!IsRectEmpty(r)) zvx::FillRect(dc, r, dcBrush);
}
void Canvas::FrameRect(const TRect& r) { zvx::FrameRect(Handle(), r, dcBrush); }
void Canvas::MoveTo(int x, int y) { MoveToEx(Handle(), x, y, nullptr); }
void Canvas::LineTo(int x, int y) { zvx::LineTo(Handle(), x, y); }
void Canvas::Polyline(const std::vector<TPoint>& pts) {
  zvx::Polyline(Handle(), pts.data(), int(pts.size()));
}
void Canvas::Polygon(const std::vector<TPoint>& pts) {
  zvx::Polygon(Handle(), pts.data(), int(pts.size()));
}
void Canvas::Rectangle(int l, int t, int r, int b) { zvx::Rectangle(Handle(), l, t, r, b); }
void Canvas::RoundRect(int l, int t, int r, int b, int w, int h) {
  zvx::RoundRect(Handle(), l, t, r, b, w, h);
}
void Canvas::Ellipse(int l, int t, int r, int b) { zvx::Ellipse(Handle(), l, t, r, b); }
TColor Canvas::GetPixel(int x, int y) { return zvx::GetPixel(Handle(), x, y); }
void Canvas::SetPixel(int x, int y, TColor c) { zvx::SetPixel(Handle(), x, y, ColorToRGB(c)); }
TSize Canvas::TextExtent(const std::string& text) {
  TSize s;
  GetTextExtentPoint32(Handle(), text.c_str(), int(text.size()), &s);
  return s;
}
void Canvas::TextOut(int x, int y, const std::string& text) {
  TextOutA(Handle(), x, y, text.c_str(), int(text.size()));
  // Moves the pen to the right end of the text: drawing at x = 10 with an extent of 35 leaves it
  // at 45. The vertical position is not changed here.
  penPos_.X = x + TextExtent(text).cx;
}
void Canvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
  HDC dc = Handle();
  // Saved before the clip is narrowed, so the caller's clip comes back afterwards. The
  // intersection can only shrink an existing clip, so text stays inside both.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
  TextOutA(dc, x, y, text.c_str(), int(text.size()));
  RestoreDC(dc, saved);
}
void Canvas::Draw(int x, int y, const Bitmap& src) {
  if (src.Empty()) return;
  // The cast is needed to obtain a canvas from a const bitmap. SRCCOPY only reads from the source,
  // so its pixels are not altered.
  Bitmap& s = const_cast<Bitmap&>(src);
  BitBlt(Handle(), x, y, src.Width(), src.Height(), &s.GetCanvas(), 0, 0, SRCCOPY);
}
void Canvas::StretchDraw(const TRect& r, const Bitmap& src) {
  if (src.Empty()) return;
  Bitmap& s = const_cast<Bitmap&>(src);
  HDC dc = Handle();
  // Stretch mode is DC state visible to the caller, hence the restore after the blit. COLORONCOLOR
  // drops or repeats pixels instead of blending them.
  const int old = SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, r.Left, r.Top, r.Width(), r.Height(), &s.GetCanvas(), 0, 0, src.Width(),
             src.Height(), SRCCOPY);
  SetStretchBltMode(dc, old);
}
void Canvas::CopyRect(const TRect& dest, Canvas& src, const TRect& source) {
  HDC dc = Handle();
  const int old = SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), src.Handle(), source.Left,
             source.Top, source.Width(), source.Height(), SRCCOPY);
  SetStretchBltMode(dc, old);
}

std::shared_ptr<const Bitmap> AllocPatternBitmap(TColor back, TColor fore) {
  // One cache per thread, so no lock is needed. Entries are not evicted, and callers with the same
  // colour pair share one bitmap, which is why it is handed out as const.
  static thread_local std::map<std::pair<COLORREF, COLORREF>, std::shared_ptr<const Bitmap>> cache;
  // Keys use resolved colours, so a symbolic colour that later resolves differently gets a new
  // entry.
  const COLORREF b = ColorToRGB(back) & 0xFFFFFF, f = ColorToRGB(fore) & 0xFFFFFF;
  auto& slot = cache[{b, f}];
  if (!slot) {
    auto bmp = std::make_shared<Bitmap>(8, 8);
    // Builds a checkerboard with the foreground where x + y is even: (0,0) is fore, (1,0) is back.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) bmp->SetPixelAt(x, y, ColorRefToPixel((x + y) % 2 == 0 ? f : b));
    slot = bmp;
  }
  return slot;
}

// ---- Objects ----------------------------------------------------------------------------

GdiPen CreatePen(int style, int width, COLORREF color) {
  GdiPen p;
  // PS_NULL is the only style told apart; every other one gives a solid pen. Widths below 1 are
  // raised to 1.
  p.null = style == PS_NULL;
  p.color = color & 0xFFFFFF;
  p.width = std::max(width, 1);
  return p;
}

GdiBrush CreateSolidBrush(COLORREF color) {
  GdiBrush b;
  b.kind = GdiBrush::Solid;
  b.color = color & 0xFFFFFF;
  return b;
}

GdiBrush CreateHatchBrush(int style, COLORREF color) {
  // One row byte per pattern row, the most significant bit leftmost.
  static constexpr uint8_t kHatches[6][8] = {
      {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},  // horizontal
      {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // vertical
      {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal
      {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal
      {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},  // cross
      {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}}; // diagonal cross
  // Must come before the table lookup, which is indexed by style. An unknown style falls back to a
  // solid brush.
  if (style < HS_HORIZONTAL || style > HS_DIAGCROSS) return CreateSolidBrush(color);
  GdiBrush b = CreateSolidBrush(color);
  b.kind = GdiBrush::Hatch;
  // Unpacks each row byte into eight entries, one per pixel. For 0x08 the set bit lands at x = 4,
  // since 0x08 >> (7 - 4) is 1.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) b.pattern[size_t(y * 8 + x)] = (kHatches[style][y] >> (7 - x)) & 1u;
  return b;
}

GdiBrush GetSysColorBrush(int index) { return CreateSolidBrush(GetSysColor(index)); }

GdiBrush CreatePatternBrush(const Bitmap& bmp) {
  GdiBrush b;
  // Also protects the modulo below from a zero width or height.
  if (bmp.Empty()) return GetStockBrush(NULL_BRUSH);
  b.kind = bmp.Monochrome() ? GdiBrush::MonoPattern : GdiBrush::ColorPattern;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Smaller bitmaps are repeated to fill the 8 by 8 cell and larger ones lose what lies beyond
      // it. A width of 3 gives columns 0 1 2 0 1 2 0 1, and the sequence starts over at the next
      // cell.
      const uint32_t p = bmp.PixelAt(x % bmp.Width(), y % bmp.Height()) & 0xFFFFFF;
      b.pattern[size_t(y * 8 + x)] = bmp.Monochrome() ? (p ? 1u : 0u) : p;
    }
  return b;
}

// Reads just the first byte of each row, most significant bit leftmost. The caller must supply
// eight rows spaced bytesPerRow apart; with 2, bytes 0, 2, up to 14 are used.
GdiBrush CreateMonoPatternBrush(const uint8_t* bits, int bytesPerRow) {
  GdiBrush b;
  b.kind = GdiBrush::MonoPattern;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) b.pattern[size_t(y * 8 + x)] = (bits[y * bytesPerRow] >> (7 - x)) & 1u;
  return b;
}

GdiBrush GetStockBrush(int id) {
  switch (id) {
    case WHITE_BRUSH: return CreateSolidBrush(0xFFFFFF);
    case LTGRAY_BRUSH: return CreateSolidBrush(0xC0C0C0);
    case GRAY_BRUSH: return CreateSolidBrush(0x808080);
    case DKGRAY_BRUSH: return CreateSolidBrush(0x404040);
    case BLACK_BRUSH: return CreateSolidBrush(0);
    // NULL_BRUSH arrives here, as does any unknown id, so an unrecognised brush paints nothing.
    default: {
      GdiBrush b;
      b.kind = GdiBrush::Null;
      return b;
    }
  }
}

GdiPen GetStockPen(int id) {
  switch (id) {
    case WHITE_PEN: return CreatePen(PS_SOLID, 1, 0xFFFFFF);
    case NULL_PEN: return CreatePen(PS_NULL, 1, 0);
    default: return CreatePen(PS_SOLID, 1, 0);
  }
}

// The overloads swap by value: the old object is returned for the caller to select again later,
// and there is no handle to free. A null DC yields a default object.
GdiPen SelectObject(HDC dc, const GdiPen& pen) {
  if (!dc) return GdiPen{};
  GdiPen old = dc->dcPen;
  dc->dcPen = pen;
  return old;
}
GdiBrush SelectObject(HDC dc, const GdiBrush& brush) {
  if (!dc) return GdiBrush{};
  GdiBrush old = dc->dcBrush;
  dc->dcBrush = brush;
  return old;
}
GdiFont SelectObject(HDC dc, const GdiFont& font) {
  if (!dc) return GdiFont{};
  GdiFont old = dc->dcFont;
  dc->dcFont = font;
  return old;
}

// ---- State -------------------------------------------------------------------------------

COLORREF SetTextColor(HDC dc, COLORREF c) {
  if (!dc) return CLR_INVALID;
  const COLORREF old = dc->textColor;
  // Stored unmasked, unlike the background colour, so that clNone survives as the mark for text
  // without glyphs.
  dc->textColor = c;
  return old;
}
COLORREF GetTextColor(HDC dc) { return dc ? dc->textColor : CLR_INVALID; }
COLORREF SetBkColor(HDC dc, COLORREF c) {
  if (!dc) return CLR_INVALID;
  const COLORREF old = dc->bkColor;
  dc->bkColor = c & 0xFFFFFF;
  return old;
}
COLORREF GetBkColor(HDC dc) { return dc ? dc->bkColor : CLR_INVALID; }
int SetBkMode(HDC dc, int mode) {
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  const int old = dc->bkMode;
  dc->bkMode = mode;
  return old;
}
int GetBkMode(HDC dc) { return dc ? dc->bkMode : 0; }
int SetROP2(HDC dc, int rop2) {
  if (!dc) return 0;
  const int old = dc->rop2;
  // No range check here; Mix reduces the mode to 16 values, so 17 acts like 1.
  dc->rop2 = rop2;
  return old;
}
bool SetBrushOrgEx(HDC dc, int x, int y, TPoint* old) {
  if (!dc) return false;
  if (old) *old = dc->brushOrg;
  dc->brushOrg = TPoint{x, y};
  return true;
}
bool GetWindowOrgEx(HDC dc, TPoint* org) {
  if (!dc) return false;
  if (org) *org = TPoint{0, 0};
  return true;
}
int SaveDC(HDC dc) { return dc ? dc->SaveState() : 0; }
bool RestoreDC(HDC dc, int which) { return dc ? dc->RestoreState(which) : false; }

// ---- Clipping -----------------------------------------------------------------------------

namespace {
// Classifies the clip region itself, before it is cut to the bitmap. Having no clip counts as one
// simple rectangle.
int RegionKind(const Canvas& c) {
  if (!c.HasClip()) return SIMPLEREGION;
  const size_t n = c.ClipRegion().Rects().size();
  return n == 0 ? NULLREGION : (n == 1 ? SIMPLEREGION : COMPLEXREGION);
}
}  // namespace

int ExcludeClipRect(HDC dc, int l, int t, int r, int b) {
  if (!dc) return ERROR_REGION;
  // Without a clip, the whole surface is the starting region, as there must be something to
  // subtract from. IntersectClipRect starts the same way.
  Region rgn = dc->HasClip() ? dc->ClipRegion() : Region(TRect{0, 0, dc->Width(), dc->Height()});
  rgn.Subtract(NormalizedRect(TRect{l, t, r, b}));
  dc->SetClip(&rgn);
  return RegionKind(*dc);
}

int IntersectClipRect(HDC dc, int l, int t, int r, int b) {
  if (!dc) return ERROR_REGION;
  Region rgn = dc->HasClip() ? dc->ClipRegion() : Region(TRect{0, 0, dc->Width(), dc->Height()});
  rgn.IntersectWith(NormalizedRect(TRect{l, t, r, b}));
  dc->SetClip(&rgn);
  return RegionKind(*dc);
}

int SelectClipRgn(HDC dc, const Region* rgn) {
  if (!dc) return ERROR_REGION;
  dc->SetClip(rgn);
  return RegionKind(*dc);
}

bool RectVisible(HDC dc, const TRect& r) {
  if (!dc) return false;
  const TRect n = NormalizedRect(r);
  TRect i;
  for (const TRect& v : dc->VisibleRects())
    if (IntersectRect(i, v, n)) return true;
  return false;
}

int GetClipBox(HDC dc, TRect* r) {
  if (!dc || !r) return ERROR_REGION;
  TRect b;
  // Grows the bounding box from an empty rectangle, which UnionRect ignores. The box is built from
  // visible rectangles, so a clip lying wholly outside the bitmap reports NULLREGION although the
  // clip region is not empty.
  for (const TRect& v : dc->VisibleRects()) UnionRect(b, b, v);
  *r = b;
  return dc->VisibleRects().empty() ? NULLREGION : RegionKind(*dc);
}

// ---- Fills and pixels -----------------------------------------------------------------------

int FillRect(HDC dc, const TRect& r, const GdiBrush& brush) {
  if (!dc) return 0;
  // An inverted rectangle fills its ordered span moved one pixel right and
  // down, as the platform's pattern blit does with negative extents.
  TRect f = r;
  // Left 10 and Right 4 become 5 and 11, so columns 5 to 10 are filled rather than 4 to 9. Equal
  // edges are not swapped and stay empty.
  if (f.Left > f.Right) { const int l = f.Left; f.Left = f.Right + 1; f.Right = l + 1; }
  if (f.Top > f.Bottom) { const int t = f.Top; f.Top = f.Bottom + 1; f.Bottom = t + 1; }
  dc->FillRectBrush(f, brush);
  return 1;
}

int FrameRect(HDC dc, const TRect& r, const GdiBrush& brush) {
  if (!dc || IsRectEmpty(r)) return 0;
  // Calls FillRectBrush directly because it skips inverted rectangles. For a frame one pixel high
  // the side strips run from Top + 1 to Bottom - 1, which is inverted, and FillRect would shift
  // and paint them.
  dc->FillRectBrush(TRect{r.Left, r.Top, r.Right, r.Top + 1}, brush);
  dc->FillRectBrush(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, brush);
  dc->FillRectBrush(TRect{r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, brush);
  dc->FillRectBrush(TRect{r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, brush);
  return 1;
}

bool PatBlt(HDC dc, int x, int y, int w, int h, uint32_t rop) {
  if (!dc) return false;
  // Negative extents give an inverted rectangle, which FillRect then orders and shifts for the
  // three fill operations.
  TRect r{x, y, WrapAdd(x, w), WrapAdd(y, h)};
  if (rop == PATCOPY) return FillRect(dc, r, dc->dcBrush) != 0;
  if (rop == BLACKNESS) return FillRect(dc, r, CreateSolidBrush(0)) != 0;
  if (rop == WHITENESS) return FillRect(dc, r, CreateSolidBrush(0xFFFFFF)) != 0;
  if (rop == DSTINVERT) return InvertRect(dc, r);
  if (rop == PATINVERT) {
    const TRect n = NormalizedRect(r);
    // The loop is limited to the surface so that huge extents cost no extra time; XorPixel still
    // applies the clip.
    for (int yy = std::max(n.Top, 0); yy < std::min(n.Bottom, dc->Height()); ++yy)
      for (int xx = std::max(n.Left, 0); xx < std::min(n.Right, dc->Width()); ++xx) {
        uint32_t p;
        if (dc->BrushPixel(dc->dcBrush, xx, yy, p)) dc->XorPixel(xx, yy, p);
      }
    return true;
  }
  return false;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF c) {
  if (!dc || !dc->IsVisible(x, y)) return CLR_INVALID;
  dc->PutPixel(x, y, dc->DevicePixel(c));
  // Reads the pixel back, so on a monochrome target the caller gets the colour actually stored,
  // not the one asked for.
  return PixelToColorRef(dc->Target().PixelAt(x, y));
}

bool SetPixelV(HDC dc, int x, int y, COLORREF c) { return SetPixel(dc, x, y, c) != CLR_INVALID; }

COLORREF GetPixel(HDC dc, int x, int y) {
  if (!dc || !dc->IsVisible(x, y)) return CLR_INVALID;
  return PixelToColorRef(dc->Target().PixelAt(x, y));
}

// Regions are painted in the DC's mix mode, like the brushes of shapes.
bool FillRgn(HDC dc, const Region& rgn, const GdiBrush& brush) {
  if (!dc) return false;
  for (const TRect& r : rgn.Rects()) dc->MixRectBrush(r, brush);
  return true;
}

bool FrameRgn(HDC dc, const Region& rgn, const GdiBrush& brush, int w, int h) {
  if (!dc || w <= 0 || h <= 0) return false;
  // The frame is the region less its inside: the pixels that stay in the
  // region when it is moved w left and right and h up and down. Only the
  // part near the visible area matters, so the work is cut to it first (the
  // cut edges lie w, h beyond the visible area, so they add no visible frame).
  TRect box;
  if (GetClipBox(dc, &box) == NULLREGION || IsRectEmpty(box)) return true;
  // Computed in 64 bits and then clamped, because adding a large w or h to a box edge could
  // overflow an int.
  const int64_t m = int64_t(w) + 1, n = int64_t(h) + 1;
  auto clampInt = [](int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  Region part = rgn;
  part.IntersectWith(TRect{clampInt(box.Left - m), clampInt(box.Top - n), clampInt(box.Right + m),
                           clampInt(box.Bottom + n)});
  Region inner = part;
  const int shifts[4][2] = {{w, 0}, {-w, 0}, {0, h}, {0, -h}};
  // Each shift starts from `part`, not from the previous result. For columns 0 to 10 with w = 2
  // the shifted copies are 2 to 12 and -2 to 8, so the inside is 2 to 8 and the frame is 0 to 2
  // and 8 to 10.
  for (const auto& s : shifts) {
    Region moved = part;
    moved.Offset(s[0], s[1]);
    inner.IntersectWith(moved);
  }
  part.Subtract(inner);
  return FillRgn(dc, part, brush);
}

// Flips all 24 colour bits whatever rop2 says, so on a colour bitmap a second call over the same
// area restores it.
bool InvertRect(HDC dc, const TRect& r) {
  if (!dc) return false;
  for (const TRect& v : dc->VisibleRects()) {
    TRect i;
    if (!IntersectRect(i, v, r)) continue;
    for (int y = i.Top; y < i.Bottom; ++y)
      for (int x = i.Left; x < i.Right; ++x) dc->XorPixel(x, y, 0xFFFFFF);
  }
  return true;
}

}  // namespace zvx
