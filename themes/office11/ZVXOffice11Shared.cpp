// SPDX-License-Identifier: MIT
#include "themes/office11/ZVXOffice11Shared.h"

#include <algorithm>

#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"

namespace zvx {

// ---- Class-wide resources -----------------------------------------------------------

void TZVXOffice11ClassResources::Acquire() {
  // Counts the users: only the step from 0 to 1 loads the glyph list and makes the scratch bitmap,
  // and later calls share them. Each Acquire needs one matching Release.
  if (count_++ == 0) {
    glyphs_ = ImageList_LoadBitmap("ZVXGLYPHS", 16, 0, clWhite);
    scratch_ = std::make_unique<Bitmap>(1, 1);
    scratch_->SetPixelFormat(TPixelFormat::pf24bit);
  }
}

void TZVXOffice11ClassResources::Release() {
  // The test for a positive count comes first, so a surplus Release leaves the count at 0. Once
  // the last user is gone, the next Acquire creates both resources anew.
  if (count_ > 0 && --count_ == 0) {
    glyphs_.reset();
    scratch_.reset();
  }
}

// ---- Gradient ----------------------------------------------------------------------


void LinearGradient(Canvas& Canvas, const TRect& R, TColor C1, bool Vertical, TColor C2, const TRect* Part) {
  const int64_t first = Vertical ? R.Top : R.Left;
  const int64_t last = Vertical ? R.Bottom : R.Right;  // exclusive
  // The distance between the first and last band: 0 for a single row or column, negative for an
  // empty rectangle.
  const int64_t d = last - first - 1;
  if (d < 0) return;
  if ((Vertical ? R.Right <= R.Left : R.Bottom <= R.Top)) return;

  // The bands worth painting: inside R, the part asked for and the clip.
  TRect limit = R;
  // Part only limits what is painted. The colours still follow the full extent of R, so a partial
  // repaint matches its surroundings.
  if (Part && !IntersectRect(limit, limit, *Part)) return;
  HDC dc = Canvas.Handle();
  const TRect box = VisibleBox(Canvas);
  if (!IntersectRect(limit, limit, box)) return;

  const COLORREF a = ResolvedRGB(C1), b = ResolvedRGB(C2);
  const int64_t ar = GetRValue(a), ag = GetGValue(a), ab = GetBValue(a);
  const int64_t dr = int64_t(GetRValue(b)) - ar, dg = int64_t(GetGValue(b)) - ag, db = int64_t(GetBValue(b)) - ab;
  const int32_t lo = Vertical ? limit.Top : limit.Left, hi = Vertical ? limit.Bottom : limit.Right;
  for (int32_t p = lo; p < hi; ++p) {
    // Counts down, so C2 lies at the top or left and C1 at the bottom or right. With rows 10 to
    // 14, d is 4: row 10 gives e = 4 (C2), row 14 gives 0 (C1), and row 12 turns channels of 100
    // and 200 into 100 + 2 * 100 / 4 = 150.
    const int64_t e = last - 1 - p;  // band index of this row or column
    COLORREF c = a;
    // A single band keeps C1, which also avoids dividing by zero.
    if (d > 0) c = RGB(int(ar + e * dr / d), int(ag + e * dg / d), int(ab + e * db / d));
    const TRect band = Vertical ? TRect{limit.Left, p, limit.Right, p + 1} : TRect{p, limit.Top, p + 1, limit.Bottom};
    FillRect(dc, band, CreateSolidBrush(c));
  }
}

// ---- State selectors ------------------------------------------------------------------

int Office11ButtonState(const TZVXItemInfo& I) {
  // The order sets the precedence: disabled beats popup parent, then pushed, then selected. A
  // selected item under the mouse gives 6, but 3 once it is pushed too. A disabled item reacts to
  // keyboard hover only.
  if (!I.Enabled) return I.HoverKind == hkKeyboardHover ? 5 : 1;
  if (I.IsPopupParent) return 7;
  if (I.Pushed) return 3;
  if (I.Selected) return I.HoverKind == hkNone ? 2 : 6;
  return I.HoverKind == hkNone ? 0 : 4;
}

bool IsOffice11MenuLine(const TZVXItemInfo& I) {
  return HasAllBits(I.ViewType, PVT_POPUPMENU) && (I.ItemOptions & IO_TOOLBARSTYLE) == 0;
}

int Office11MenuState(const TZVXItemInfo& I) {
  // Enabled items get the even states and disabled ones the odd; a disabled item under the mouse
  // stays at 1.
  if (I.Enabled) return I.HoverKind == hkNone ? 0 : 2;
  return I.HoverKind == hkKeyboardHover ? 3 : 1;
}

// ---- Grip dots ------------------------------------------------------------------------

TZVXOffice11GripPalette MakeOffice11GripPalette(TColor Light, TColor Dark, TColor Shine) {
  auto m = [&](int n) { return NearestColor(WeightMix(Light, Dark, n)); };
  auto s = [&](int n) { return NearestColor(WeightMix(Light, Shine, n)); };
  // The values are positional and must keep the order of the palette's fields.
  return TZVXOffice11GripPalette{m(64), m(48), m(32), m(16), s(128), s(96), s(72)};
}

namespace {

// Sets seven pixels of a 3 x 3 square; its top right and bottom left corners keep the background.
void Dot(Canvas& Canvas, int32_t X, int32_t Y, TColor TopLeft, TColor InnerCorner, const TZVXOffice11GripPalette& P) {
  HDC dc = Canvas.Handle();
  SetPixelV(dc, X, Y, ColorToRGB(TopLeft));
  SetPixelV(dc, X, Y + 1, ColorToRGB(P.m32));
  SetPixelV(dc, X + 1, Y, ColorToRGB(P.m48));
  SetPixelV(dc, X + 1, Y + 1, ColorToRGB(InnerCorner));
  SetPixelV(dc, X + 1, Y + 2, ColorToRGB(P.s72));
  SetPixelV(dc, X + 2, Y + 2, ColorToRGB(P.s128));
  SetPixelV(dc, X + 2, Y + 1, ColorToRGB(P.s96));
}

}  // namespace

void PaintOffice11GripDot(Canvas& Canvas, int32_t X, int32_t Y, const TZVXOffice11GripPalette& P) {
  Dot(Canvas, X, Y, P.m64, P.m16, P);
}

void PaintOffice11SizeGripDot(Canvas& Canvas, int32_t X, int32_t Y, const TZVXOffice11GripPalette& P) {
  Dot(Canvas, X, Y, P.m16, P.m64, P);
}

void PaintOffice11SizeGrip(Canvas& Canvas, const TRect& R, const TZVXOffice11GripPalette& P) {
  // Offsets from the bottom right corner, forming rows of three, two and one dots upwards. The
  // step of 4 leaves one pixel between dots 3 wide.
  static constexpr int32_t kOrigins[6][2] = {{12, 4}, {8, 4}, {4, 4}, {8, 8}, {4, 8}, {4, 12}};
  for (const auto& o : kOrigins) PaintOffice11SizeGripDot(Canvas, R.Right - o[0], R.Bottom - o[1], P);
}

// ---- Glyph patterns -------------------------------------------------------------------

const uint8_t Office11ChevronRight[8] = {0xCC, 0x66, 0x33, 0x66, 0xCC, 0x00, 0x00, 0x00};
const uint8_t Office11ChevronDown[8] = {0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20};
const uint8_t Office11CloseCross[8] = {0xC3, 0x66, 0x3C, 0x18, 0x3C, 0x66, 0xC3, 0x00};

void PaintGlyphPattern(Canvas& Canvas, int32_t X, int32_t Y, int Width, int Height, const uint8_t Rows[8],
                       TColor Color) {
  if (Color == clNone) return;
  HDC dc = Canvas.Handle();
  const COLORREF c = ColorToRGB(Color);
  Width = std::clamp(Width, 0, 8);
  Height = std::clamp(Height, 0, 8);
  // The clamps above keep the loops within the eight rows and the eight bits of each. The highest
  // bit is the leftmost column, and clear bits leave the background untouched.
  for (int row = 0; row < Height; ++row)
    for (int col = 0; col < Width; ++col)
      if (Rows[row] & (0x80 >> col)) SetPixelV(dc, X + col, Y + row, c);
}

}  // namespace zvx
