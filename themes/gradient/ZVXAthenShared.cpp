// SPDX-License-Identifier: MIT
#include "themes/gradient/ZVXAthenShared.h"

#include <algorithm>
#include <cstdint>

#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"
#include "themes/gradient/nvoGradient.h"

namespace zvx {

namespace {

// A pen line in Color from (X1, Y1) towards (X2, Y2), end point excluded.
void PenLine(Canvas& Canvas, TColor Color, std::initializer_list<TPoint> Points) {
  SetPen(Canvas, Color);
  bool first = true;
  // Each segment's excluded end point is the start of the next one, so only the very last point
  // stays unpainted.
  for (const TPoint& p : Points) {
    if (first)
      Canvas.MoveTo(p.X, p.Y);
    else
      Canvas.LineTo(p.X, p.Y);
    first = false;
  }
}

// Paints into the given area only, for the life of the object.
class TClip {
 public:
  TClip(Canvas& Canvas, const TRect& R) : dc_(Canvas.Handle()) {
    // The clip can only shrink by intersection, so the state is saved first and restored to widen
    // it again. The restore also undoes whatever else was selected into the DC in between.
    saved_ = SaveDC(dc_);
    IntersectClipRect(dc_, R.Left, R.Top, R.Right, R.Bottom);
  }
  ~TClip() { RestoreDC(dc_, saved_); }
  // A copy would restore the same saved state twice.
  TClip(const TClip&) = delete;
  TClip& operator=(const TClip&) = delete;

 private:
  HDC dc_;
  int saved_ = 0;
};

}  // namespace

TAthenUnitColors ComputeAthenUnitColors() {
  TAthenUnitColors u;
  u.EtchShadowColor = WeightMixNearest(clBtnShadow, clBtnFace, 48);
  // Mixes in the etch colour computed just above, so the order matters.
  u.BevelShadowColor = WeightMixNearest(clBtnShadow, u.EtchShadowColor, 64);
  return u;
}

// ---- Radio fills ----------------------------------------------------------------------------

void SchemeRadioFillKeys(Canvas& Canvas, const TRect& R, const std::array<TColor, 4>& Keys) {
  if (!HasArea(R)) return;
  const int64_t N = int64_t(R.Bottom) - R.Top, H = N - 1;
  // A third of the rows per segment; small boxes would divide by zero.
  const int64_t U = std::max<int64_t>(1, H / 3);
  const TRGB K0 = SplitColor(Keys[0]), K1 = SplitColor(Keys[1]), K2 = SplitColor(Keys[2]), K3 = SplitColor(Keys[3]);
  // With 19 rows U is 6, so rows 0, 6, 12 and 18 land on the four keys. Rows are counted from
  // R.Top even when only some are visible, which keeps the colours the same in a partial repaint.
  int64_t first, last;
  if (!VisibleBands(Canvas, R.Top, N, true, first, last)) return;
  for (int64_t i = first; i < last; ++i) {
    TColor c;
    if (i <= U)
      c = Ramp(K0, K1, i, U);
    else if (i <= 2 * U)
      c = Ramp(K1, K2, i - U, U);
    else
      c = Ramp(K2, K3, i - 2 * U, U);
    // The same inset on both sides gives each row its part of the round outline.
    const int off = RadioRowOffset(i, N);
    FillRow(Canvas, R.Left + off, int64_t(R.Top) + i, R.Right - off, c);
  }
}

void SchemeRadioFill(Canvas& Canvas, const TRect& R, TColor Color1, TColor Color2, bool Colored) {
  // The coloured form takes its keys from the scheme and ignores Color1 and Color2.
  if (Colored)
    SchemeRadioFillKeys(Canvas, R, SchemeKeyColors(true, false));
  else
    RadioGradientFill(Canvas, R, Color1, Color2, true);
}

// ---- Bars -----------------------------------------------------------------------------------------

void AthenBackground(Canvas& Canvas, const TRect& DockRect, const TRect& ARect, const TRect& ClipRect,
                     TColor AColor, bool Transparent, int32_t ViewType) {
  if (Transparent) return;
  TRect P;
  if (!IntersectRect(P, ARect, ClipRect)) return;
  // Only these bar kinds get the gradient, which ignores AColor; embedded toolbars and all other
  // views are filled flat.
  const bool banded = (IsNormalToolbar(ViewType) && !(ViewType & TVT_EMBEDDED)) || IsToolWindow(ViewType) ||
                      IsMenuStrip(ViewType);
  if (!banded) {
    FillRectColor(Canvas.Handle(), P, AColor);
    return;
  }
  // The bands and their direction come from the whole area, so a partial
  // clip shows the same pixels as a full repaint.
  const bool docked = DockRect.Left || DockRect.Top || DockRect.Right || DockRect.Bottom;
  const int64_t w = int64_t(ARect.Right) - ARect.Left, h = int64_t(ARect.Bottom) - ARect.Top;
  // A docked area 400 wide and 26 high sets the flag, a square one does not. Absolute sizes keep
  // the test valid for reversed rectangles.
  const bool vertical = docked ? (h < 0 ? -h : h) < (w < 0 ? -w : w) : ARect.Bottom < ARect.Right;
  // Must outlive the fill below, which is given the whole ARect and relies on this clip to stay
  // inside P.
  TClip clip(Canvas, P);
  SchemeGradientFillLight(Canvas, ARect, false, vertical);
}

void AthenToolbarBevel(Canvas& Canvas, const TRect& R, TColor ShadowColor) {
  if (!HasArea(R)) return;
  const int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  if (B < Rt) {
    SchemeGradientFillLight(Canvas, R, false, true);
    // Restarts the gradient between the outer rows, leaving two rows of the first fill visible at
    // the top and bottom.
    SchemeGradientFillLight(Canvas, TRect{L, T + 2, Rt, B - 2}, false, true);
  } else {
    SchemeGradientFillLight(Canvas, R, false, false);
  }
  const TColor oldPen = Canvas.Pen.Color;
  // Shadow runs along the bottom and right, white along the left and top, both cutting the corners
  // diagonally.
  PenLine(Canvas, ShadowColor, {{L + 2, B - 1}, {Rt - 3, B - 1}, {Rt - 1, B - 3}, {Rt - 1, T}});
  PenLine(Canvas, clWhite, {{L + 1, B - 2}, {L, B - 3}, {L, T + 2}, {L + 2, T}, {Rt - 3, T}, {Rt - 1, T + 2}});
  const TColor corner = 0xE0E0E0;
  // Each corner call colours three pixels: with L and T at 0 these are (0,0), (0,1) and (1,0).
  // They come last so that they cover the ends of the edge lines.
  PenLine(Canvas, corner, {{L, T}, {L, T + 1}, {L + 2, T - 1}});
  PenLine(Canvas, corner, {{Rt - 1, T}, {Rt - 2, T}, {Rt, T + 2}});
  PenLine(Canvas, corner, {{L, B - 1}, {L, B - 2}, {L + 2, B}});
  PenLine(Canvas, corner, {{Rt - 1, B - 2}, {Rt - 2, B - 1}, {Rt, B - 1}});
  Canvas.Pen.Color = oldPen;
}

void AthenToolbarGrip(Canvas& Canvas, const TRect& R, const TZVXToolbarInfo& TI) {
  if (TI.GripStyle == GRIP_NONE) return;
  const TRect box = VisibleBox(Canvas);
  if (IsRectEmpty(box)) return;
  const bool c = (TI.CloseButtonState & CDBS_VISIBLE) != 0;
  const int G = GripSize(TI);
  static constexpr int kOffsets[2][3] = {{2, 0, 1}, {5, 0, 5}};
  // Clamped because the style indexes the table; the row depends on whether a close button is
  // shown.
  const int style = std::clamp<int>(TI.GripStyle, 0, 2);
  const int o = kOffsets[c ? 1 : 0][style];
  TRect K = R;
  HDC dc = Canvas.Handle();
  if (!TI.IsVertical) {
    K.Left += o;
    // Starts the grip below the close button; the vertical case shortens it from the right
    // instead.
    if (c) K.Top += G - 2;
    K.Right = K.Left + 3;
    const int64_t hi = std::min<int64_t>(int64_t(K.Bottom) - 3, int64_t(box.Bottom) + 1);
    // Steps through grey and white line pairs, starting near the visible box but still in step
    // with K.Top. With K from 0 to 26, pairs start at 3, 5 and so on to 21, so the last white line
    // is at 22.
    for (int64_t y = FirstStep(int64_t(K.Top) + 3, 2, int64_t(box.Top) - 2); y < hi; y += 2) {
      LineColor(dc, K.Left, int(y), K.Right, int(y), 0xA0A0A0);
      LineColor(dc, K.Left, int(y + 1), K.Right, int(y + 1), clWhite);
    }
  } else {
    K.Top += o;
    if (c) K.Right -= G - 2;
    K.Bottom = K.Top + 3;
    const int64_t hi = std::min<int64_t>(int64_t(K.Right) - 3, int64_t(box.Right) + 1);
    for (int64_t x = FirstStep(int64_t(K.Left) + 3, 2, int64_t(box.Left) - 2); x < hi; x += 2) {
      LineColor(dc, int(x), K.Top, int(x), K.Bottom, 0x808080);
      LineColor(dc, int(x + 1), K.Top, int(x + 1), K.Bottom, clWhite);
    }
  }
}

// ---- Status bar ---------------------------------------------------------------------------------

void AthenPaneSeparator(Canvas& Canvas, const TRect& R, int32_t Part) {
  int x;
  if (Part == STP_PANE)
    x = R.Right - 3;
  else if (Part == STP_LASTPANE)
    x = R.Right;
  else
    return;
  HDC dc = Canvas.Handle();
  LineColor(dc, x, R.Top + 4, x, R.Bottom - 3, clBtnShadow);
  // The highlight, one pixel right and down from the shadow, makes the line look etched.
  LineColor(dc, x + 1, R.Top + 5, x + 1, R.Bottom - 2, clBtnHighlight);
}

void AthenLineSizeGrip(Canvas& Canvas, const TRect& R, TColor Light, TColor Shade) {
  if (!HasArea(R)) return;
  const int D = SmallerOf(R.Right - R.Left, R.Bottom - R.Top);
  HDC dc = Canvas.Handle();
  // A diagonal across the bottom right corner; a larger i moves it further from the corner.
  auto line = [&](int i, TColor c) { LineColor(dc, R.Right - i - 1, R.Bottom - 1, R.Right, R.Bottom - i - 2, c); };
  // Three light and shade pairs, spaced by the smaller side D. At 16 the light lines use i = 2, 6,
  // 10 and the shades 4, 8, 12; at 8 they close up to 2, 4, 6 and 3, 5, 7.
  int i = 2;
  for (int group = 0; group < 3; ++group) {
    line(i, Light);
    if (D < 9) {
      line(i + 1, Shade);
      i += 2;
    } else if (D <= 12) {
      line(i + 1, Shade);
      i += 3;
    } else {
      line(i + 2, Shade);
      i += 4;
    }
  }
}

void AthenLineSizeGrip(Canvas& Canvas, const TRect& R) {
  AthenLineSizeGrip(Canvas, R, WeightMixNearest(clBtnFace, clBtnHighlight, 64),
                    WeightMixNearest(clBtnFace, clBtnShadow, 64));
}

// ---- Images -----------------------------------------------------------------------------------------

void PaintImageRaisedInPlace(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& I, const TImageList* ImageList,
                             int32_t ImageIndex, int BackLuma) {
  if (!ImageList) return;
  if (!I.Enabled) {
    // A BackLuma below 80 counts as dark here and in the final draw.
    if (BackLuma < 80)
      DrawListImageSilhouette(Canvas, ARect, ImageList, ImageIndex, clBtnShadow);
    else
      DrawListImageShade(Canvas, ARect, ImageList, ImageIndex, 0);
    return;
  }
  if (I.Selected || I.Pushed || I.HoverKind != hkNone) {
    // Hover alone adds two shades, offset by 1 and 2 pixels, beneath the image. The image itself
    // stays at ARect in every state, so it looks raised without moving.
    if (!I.Selected && !I.Pushed) {
      TRect S = ARect;
      OffsetRect(S, 1, 1);
      DrawListImageShade(Canvas, S, ImageList, ImageIndex, 1);
      OffsetRect(S, 1, 1);
      DrawListImageShade(Canvas, S, ImageList, ImageIndex, 1);
    }
  } else if (BackLuma > 79 && !WhiteButtonFace && !LowColorDisplay) {
    // Idle images on a light background are drawn tinted instead of plain, hence the return.
    DrawListImageTinted(Canvas, ARect, ImageList, ImageIndex, clWindow, 255);
    return;
  }
  DrawListImage(Canvas, ARect, ImageList, ImageIndex, BackLuma < 80);
}

}  // namespace zvx
