// SPDX-License-Identifier: MIT
#include "themes/gradient/ZVXDreamTheme.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "framework/ZVXOutside.h"
#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"
#include "themes/gradient/nvoGradient.h"
#include "themes/gradient/nvoThemes.h"

namespace zvx {

using namespace officexp;

namespace {

// Passed as the first colour by BarFill and reused as the etch, face and pushed menu-strip colour,
// so a change here shows in bars, separators and status bar dividers together.
constexpr TColor kDreamFace = 0xDCD8D0;    // deep end of the bar gradients
constexpr TColor kHotFill = 0xF4F0F0;      // hot fill of frames and edit buttons
constexpr TColor kDotShade = 0xB0B0B0;     // dark pixels of the dot cells, dark bevel edge

// Checked items: bottom colour, top colour and the inner top-left line.
struct TCheckedLook {
  // Bottom and Top go to the fills as first and second colour, which puts the first one at the
  // bottom edge. Line is drawn over the finished gradient.
  TColor Bottom, Top, Line;
};
// The resting and hot pairs are shared by tool buttons, checked menu columns, check boxes and
// radio buttons, so the checked look stays the same across all four.
constexpr TCheckedLook kCheckedResting{0xF0FDFF, 0xD0F8FF, 0xB0D4DF};
constexpr TCheckedLook kCheckedHot{0x80E0FF, 0x2090E8, 0x60B0E8};

// Dot cells at (X, Y) stepping by 4 along x (AlongX) or y from Start while
// below Limit, and a second row (column) 4 pixels across when Double. Only
// cells that can show are drawn.
void DotRun(Canvas& Canvas, int64_t Fixed, int64_t Start, int64_t Limit, bool AlongX, bool Double) {
  const TRect box = VisibleBox(Canvas);
  if (IsRectEmpty(box)) return;
  const int64_t lo = AlongX ? box.Left : box.Top, hi = AlongX ? box.Right : box.Bottom;
  // hi is exclusive, so capping the limit just past it keeps the loop short however large Limit
  // is, and v still fits an int when it is cast below.
  const int64_t end = std::min<int64_t>(Limit, hi + 1);
  // A cell covers offsets 0 to 2, so one that starts up to two pixels before the visible edge
  // still shows. Starting the search at lo - 3 keeps those cells.
  for (int64_t v = FirstStep(Start, 4, lo - 3); v < end; v += 4) {
    for (int k = 0; k < (Double ? 2 : 1); ++k) {
      // Cells are three pixels wide, so the offset of 4 leaves one clear pixel between the two
      // rows.
      const int64_t across = Fixed + 4 * k;
      if (AlongX)
        DrawDotCell(Canvas, int(v), int(across));
      else
        DrawDotCell(Canvas, int(across), int(v));
    }
  }
}

}  // namespace

// ---- Shared fills ---------------------------------------------------------------------------

void PenCutCornerOutline(Canvas& Canvas, TColor Pen, const TRect& R, int LeftCut, int RightCut) {
  SetPen(Canvas, Pen);
  CutCornerOutline(Canvas, R, LeftCut, RightCut);
}

void InnerTopLeftLine(Canvas& Canvas, const TRect& I, TColor Color) {
  SetPen(Canvas, Color);
  if (!HasArea(I)) return;
  // The line runs up the left side and then along the top, and skips the bottom row. For {1, 1, 9,
  // 9} it starts at y = 7, turns at (1, 1) and ends at x = 8, because LineTo leaves out its end
  // point. The max keeps the start inside a box of one row.
  Canvas.MoveTo(I.Left, std::max(I.Top, I.Bottom - 2));
  Canvas.LineTo(I.Left, I.Top);
  Canvas.LineTo(I.Right, I.Top);
}

// Fixes white as the "no top row" colour, so a caller that passes clWhite as Color3 gets a plain
// gradient without the light edge. The pressed radio button relies on this.
void RadioTwoColorFill(Canvas& Canvas, const TRect& R, TColor Color1, TColor Color2, TColor Color3) {
  RadioTwoColorFill(Canvas, R, Color1, Color2, Color3, clWhite, true);
}

// Fills a radio button's round inside row by row. RadioRowOffset narrows each row from both sides,
// and the colour runs from Color1 at the bottom to Color2 at the top.
void RadioTwoColorFill(Canvas& Canvas, const TRect& R, TColor Color1, TColor Color2, TColor Color3, TColor NoTopRow,
                       bool LeftEndPixels) {
  if (!HasArea(R)) return;
  const int64_t N = int64_t(R.Bottom) - R.Top, H = N - 1;
  // Color3 doubles as a switch: when it equals NoTopRow, neither the top row nor the left end
  // pixels are marked.
  const bool marked = Color3 != NoTopRow;
  const TRGB C1 = SplitColor(Color1), C2 = SplitColor(Color2);
  int64_t first, last;  // visible rows counted from the top
  // Only the visible rows are walked, but k and H still come from the whole box, so a partial
  // repaint gives a row the same colour as a full one.
  if (!VisibleBands(Canvas, R.Top, N, true, first, last)) return;
  for (int64_t i = first; i < last; ++i) {
    const int64_t k = H - i;  // counted from the bottom row
    const int off = RadioRowOffset(k, N);
    const int32_t left = R.Left + off, right = R.Right - off;
    if (left >= right) continue;
    const int32_t y = int32_t(int64_t(R.Top) + i);
    // k equals H on the topmost row, which is painted in solid Color3 instead of a gradient step.
    if (marked && k == H) {
      FillRectColor(Canvas.Handle(), TRect{left, y, right, y + 1}, Color3);
      continue;
    }
    // A box of one row has no gradient: it shows Color1.
    const int64_t d = H > 0 ? H : 1;
    // Linear steps with integer division. With 11 rows, d is 10; going from the hot look's Bottom
    // to its Top, green falls from 224 to 144, so at k = 5 it is 224 + (-80 * 5) / 10 = 184.
    const TColor c = MakeColor(C1.R + (int64_t(C2.R - C1.R) * k) / d, C1.G + (int64_t(C2.G - C1.G) * k) / d,
                               C1.B + (int64_t(C2.B - C1.B) * k) / d);
    FillRectColor(Canvas.Handle(), TRect{left, y, right, y + 1}, c);
    // Overwrites the first pixel of the row just filled, so the light top edge continues down the
    // curved left side.
    if (marked && LeftEndPixels) Canvas.SetPixel(left, y, Color3);
  }
}

// Sets a 3 by 3 block: white at the top left and its right and lower neighbours, black in the
// centre, and Shade along the right column and bottom row.
void DrawDotCell(Canvas& Canvas, int X, int Y, TColor Shade) {
  const int64_t x = X, y = Y;
  auto put = [&](int64_t px, int64_t py, TColor c) {
    // The sums are made in 64 bits, and pixels beyond the int range are dropped instead of
    // wrapping round. The offsets are never negative, so only the upper bound needs a test.
    if (px <= INT32_MAX && py <= INT32_MAX) Canvas.SetPixel(int(px), int(py), c);
  };
  put(x, y, clWhite);
  put(x + 1, y, clWhite);
  put(x, y + 1, clWhite);
  put(x + 1, y + 1, clBlack);
  put(x + 2, y, Shade);
  put(x + 2, y + 1, Shade);
  put(x, y + 2, Shade);
  put(x + 1, y + 2, Shade);
  put(x + 2, y + 2, Shade);
}

// ---- Class-wide resources -----------------------------------------------------------------------

void TDreamClassResources::AcquireBitmap() {
  // Counts the living themes that use these resources. Only the step from 0 to 1 creates the
  // bitmap; later themes share it.
  if (count_++ > 0) return;
  gradientBitmap_ = std::make_unique<Bitmap>();
  gradientBitmap_->SetPixelFormat(TPixelFormat::pf24bit);
}

void TDreamClassResources::ReleaseBitmap() {
  // The first test stops a surplus release from driving the count below zero. With two themes
  // alive, the first release goes from 2 to 1 and keeps the bitmap, and the second frees it.
  if (count_ <= 0 || --count_ > 0) return;
  gradientBitmap_.reset();
}

// ---- Construction -------------------------------------------------------------------------------

TDreamClassResources& TZVXDreamTheme::DreamResources() {
  // Each thread gets its own instance, and a theme keeps referring to the one of the thread that
  // created it. The theme must therefore be destroyed before that thread ends.
  static thread_local TDreamClassResources resources;
  return resources;
}

// For themes that bring their own resources, which must outlive the theme. It builds no colours,
// so a derived theme has to call SetupColorCache itself.
TZVXDreamTheme::TZVXDreamTheme(const std::string& Name, TDreamClassResources& Resources)
    : TZVXAthenTheme(Name, Resources.Glyphs), resources_(Resources) {
  resources_.AcquireBitmap();
}

// A virtual call in a constructor reaches this class's version, not a derived one. The delegated
// constructor has finished by then, so if SetupColorCache throws, the destructor still runs and
// gives the bitmap back.
TZVXDreamTheme::TZVXDreamTheme(const std::string& Name) : TZVXDreamTheme(Name, DreamResources()) {
  SetupColorCache();
}

TZVXDreamTheme::~TZVXDreamTheme() { resources_.ReleaseBitmap(); }

std::unique_ptr<TZVXTheme> CreateDreamTheme(const std::string& Name) {
  return std::make_unique<TZVXDreamTheme>(Name);
}

// ---- Colour cache -------------------------------------------------------------------------------

void TZVXDreamTheme::SetupColorCache() {
  // Dream keeps no etch colour of its own: separators use the face colour.
  unit_.EtchShadowColor = kDreamFace;
  unit_.BevelShadowColor = kDotShade;
  TXPColorCache& c = cache_;
  c.MenuBarColor = c.PopupColor = c.PanelColor = clWhite;
  // Must be set before the rows below, because they use FaceColor as the background that their
  // contrast is measured against.
  c.FaceColor = kDreamFace;
  c.PopupBorderColor = clSilver;
  c.MenuSeparatorColor = clSilver;
  // The hot fill shared by the hot and disabled-hot button rows and the hot menu row. PaintButton
  // fills hot items with kHotFill instead, so changing H does not change that face.
  const TColor H = Contrasted(PercentMix(clHighlight, clWindow, 20), c.FaceColor, 50);
  const TColor dimText = Contrasted(clSilver, clBtnFace, 120);

  c.WindowColors[kWinToolbar][kWinActive] = {0x909090, clWhite, Contrasted(clBlack, clBtnShadow, 180)};
  c.WindowColors[kWinToolbar][kWinInactive] = {0x909090, clBtnFace, dimText};
  c.WindowColors[kWinPanel][kWinActive] = {0x909090, clWhite, clBlack};
  c.WindowColors[kWinPanel][kWinInactive] = {clBtnShadow, clBtnFace, dimText};

  const TColor text = Contrasted(clBtnText, c.FaceColor, 180);
  const TColor F6 = Contrasted(PercentMix(clHighlight, clWindow, 50), c.FaceColor, 30);
  // The second entry of each row is the text colour. Where it is adjusted, it is adjusted against
  // what lies behind it: the face colour for normal and checked items, H for hot ones and F6 for
  // checked hot ones.
  auto& B = c.ButtonColors;
  B[kBtnNormal] = {clNone, text, clNone};
  B[kBtnDisabled] = {clNone, Contrasted(clSilver, c.FaceColor, 80), 0xD0D0D0};
  B[kBtnChecked] = {Contrasted(PercentMix(clHighlight, PercentMix(clBtnFace, clWindow, 50), 10), c.FaceColor, 5), text,
                    clSilver};
  B[kBtnPushed] = {PercentMix(clHighlight, clWindow, 30), clBlack, 0x000000FF};
  B[kBtnHot] = {H, Contrasted(clMenuText, H, 180), 0xA0A0A0};
  B[kBtnDisabledHot] = {H, clSilver, clHighlight};
  B[kBtnCheckedHot] = {F6, Contrasted(clBlack, F6, 180), Contrasted(clHighlight, F6, 100)};
  B[kBtnPopupOpen] = {c.FaceColor, text, 0xA0A0A0};

  const TColor grayText = PercentMix(clGrayText, clWindow, 70);
  auto& M = c.MenuItemColors;
  M[kMenuNormal] = {clNone, Contrasted(clWindowText, c.PopupColor, 180), clNone};
  M[kMenuDisabled] = {clNone, Contrasted(grayText, c.PopupColor, 80), clNone};
  // Takes its text colour from the hot button row, so the button table has to be filled before
  // this one.
  M[kMenuHot] = {H, B[kBtnHot][kPartText], clSilver};
  M[kMenuDisabledHot] = {c.PopupColor, grayText, clHighlight};

  // Kept in the layout; no operation of this theme reads them.
  c.SeparatorColor = Contrasted(PercentMix(clBtnShadow, clWindow, 70), c.FaceColor, 50);
  c.GripLineColor = Contrasted(PercentMix(clBtnShadow, clWindow, 75), c.FaceColor, 85);
  c.PaneFrameColor = Contrasted(PercentMix(clWindow, clBtnFace, 30), clBtnFace, 30);
}

// ---- Queries ------------------------------------------------------------------------------------

int32_t TZVXDreamTheme::QueryIntegerMetric(int32_t Id) {
  // PaintSeparator centres on half of these sizes. A menu separator 7 high has its dots on row 3,
  // and a toolbar separator 5 wide has its lines in columns 1 and 2.
  switch (Id) {
    case IMT_MENU_SEPARATOR_SIZE: return 7;
    case IMT_TOOLBAR_SEPARATOR_SIZE: return 5;
    default: return TZVXAthenTheme::QueryIntegerMetric(Id);
  }
}

// ---- Fills ----------------------------------------------------------------------------------------

void TZVXDreamTheme::BarFill(Canvas& Canvas, const TRect& Q, bool Vertical) {
  // The bar gradient is defined only here; backgrounds, item frames, bevels, caption bars and the
  // status bar call it. With Vertical set, the face colour is at the bottom and white at the top.
  TwoColorGradientFill(Canvas, Q, kDreamFace, clWhite, Vertical);
}

void TZVXDreamTheme::Glass(Canvas& Canvas, const TRect& Q, TColor Color1, TColor Color2, bool Vertical) {
  // Themes that share these resources also share this one bitmap. Without a bitmap nothing is
  // painted.
  if (Bitmap* bmp = resources_.GradientBitmap()) GlassGradientFill(Canvas, Q, Color1, Color2, Vertical, *bmp);
}

void TZVXDreamTheme::PaintDreamCloseButton(Canvas& Canvas, TRect Q, int Row) {
  // Row indexes the colour table in the last branch, so a value outside the table is moved to its
  // nearest end.
  Row = std::clamp(Row, 0, kButtonStates - 1);
  TColor cross = clBlack;
  if (Row == kBtnHot) {
    // The last argument makes the call shrink Q by the frame it has drawn, so the fill and the
    // cross below use only the inside.
    FrameRectColor(Canvas.Handle(), Q, 0x808080, true);
    FillRectColor(Canvas.Handle(), Q, clWhite);
  } else if (Row == kBtnPushed) {
    FrameRectColor(Canvas.Handle(), Q, 0x808080, true);
    FillRectColor(Canvas.Handle(), Q, clSilver);
    cross = clWhite;
  } else {
    FrameRectColor(Canvas.Handle(), Q, ButtonColor(Row, kPartFrame), true);
    FillRectColor(Canvas.Handle(), Q, ButtonColor(Row, kPartFill));
  }
  // A very small button may have no inside left once the frame has been taken off, and then gets
  // no cross.
  if (HasArea(Q)) DrawCloseGlyph(Canvas, Q, cross);
}

// ---- Items --------------------------------------------------------------------------------------

void TZVXDreamTheme::PaintBackgnd(Canvas& Canvas, TRect, TRect ARect, TRect ClipRect, TColor AColor,
                                  bool Transparent, int32_t ViewType) {
  TZVXClipGuard area(Canvas, *this, slPaintBackgnd, ARect);
  if (area.Empty()) return;
  if (Transparent) return;
  TRect P;
  if (!IntersectRect(P, ARect, ClipRect)) return;
  TRect shown;
  const TRect box = VisibleBox(Canvas);
  if (!IntersectRect(shown, P, box)) return;
  // Embedded toolbars and popups get the caller's flat colour, limited to the clip, and never the
  // bar gradient.
  if (IsEmbeddedToolbar(ViewType) || (ViewType & VT_POPUP)) {
    FillRectColor(Canvas.Handle(), P, AColor);
    return;
  }
  // The bands come from the whole area, so a partial clip shows the same
  // pixels as a full repaint.
  HDC dc = Canvas.Handle();
  // Intersecting can only narrow the clip, so the state is saved here and restored after the fill;
  // otherwise later painting on this canvas would stay confined to P.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, P.Left, P.Top, P.Right, P.Bottom);
  // Wide areas shade from top to bottom and tall ones sideways. An area at the origin that is 400
  // wide and 26 high gives 26 < 400, so the gradient is vertical.
  BarFill(Canvas, ARect, ARect.Bottom < ARect.Right);
  RestoreDC(Canvas.Handle(), saved);
}

// Chooses how deeply each side's corners are cut and may also change R. The right half of a split
// button grows one pixel to the left, so its frame overlaps the edge of the left half.
void TZVXDreamTheme::ButtonCuts(const TZVXItemInfo& I, TRect& R, int& LeftCut, int& RightCut) {
  LeftCut = 2;
  RightCut = 2;
  if (I.ComboPart == cpSplitRight) {
    R.Left -= 1;
    LeftCut = 1;
  } else if (I.ComboPart == cpSplitLeft) {
    RightCut = 0;
  }
  // Comes last so that it overrides the split cases: a left half without IO_TOOLBARSTYLE ends with
  // cuts 1 and 1, not 2 and 0. The shift of R stays.
  if (!(I.ItemOptions & IO_TOOLBARSTYLE)) LeftCut = RightCut = 1;
}

// Outlines are mostly drawn twice: a light one with cuts of 1, then a darker one with the cuts
// from ButtonCuts. Where the darker one cuts deeper, light pixels remain beside it and soften the
// corner.
void TZVXDreamTheme::PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard area(Canvas, *this, slPaintButton, ARect);
  if (area.Empty()) return;
  TRect R = ARect;
  int lc, rc;
  ButtonCuts(I, R, lc, rc);
  const bool hot = IsHot(I);
  // This resting face of embedded buttons does not end the method; a pushed or selected item is
  // painted over it further down.
  if (IsEmbeddedToolbar(I.ViewType) && !hot) {
    const TColor A = I.Enabled ? 0xA0A0A0 : 0xF0F0F0, Bc = I.Enabled ? 0x808080 : clSilver;
    FillRectColor(Canvas.Handle(), Deflated(R, 1), I.Enabled ? FaceColor() : 0xF0F0F0);
    PenCutCornerOutline(Canvas, A, R, 1, 1);
    PenCutCornerOutline(Canvas, Bc, R, lc, rc);
  }
  // Menu strip items are finished here. They get a plain frame with cuts of 1, without the checked
  // gradients or the split arrow, and a resting or disabled item that is not hot gets nothing.
  if (IsMenuStrip(I.ViewType)) {
    if (!(((I.Pushed || I.Selected) && I.Enabled) || hot)) return;
    if (I.Pushed) {
      FillRectColor(Canvas.Handle(), Deflated(R, 1), kDreamFace);
      SetPen(Canvas, 0x808080);
    } else {
      SetPen(Canvas, ButtonColor(kBtnHot, kPartFrame));
    }
    CutCornerOutline(Canvas, R, 1, 1);
    return;
  }
  if ((I.Pushed || I.Selected) && I.Enabled) {
    if (I.Pushed) {
      PenCutCornerOutline(Canvas, 0xD0D0D0, R, 1, 1);
      Glass(Canvas, Deflated(R, 1), clWhite, clSilver, true);
      SetPen(Canvas, 0x909090);
    } else {
      // A checked item takes the hot look for mouse and keyboard hover alike.
      const TCheckedLook& look = I.HoverKind != hkNone ? kCheckedHot : kCheckedResting;
      TwoColorGradientFill(Canvas, Deflated(R, 1), look.Bottom, look.Top, true);
      PenCutCornerOutline(Canvas, 0xA0A0A0, R, 1, 1);
      InnerTopLeftLine(Canvas, Deflated(R, 1), look.Line);
      // InnerTopLeftLine has left its own colour in the pen, so the outline colour must be set
      // after it.
      SetPen(Canvas, 0x808080);
    }
    CutCornerOutline(Canvas, R, lc, rc);
  } else if (hot || (I.ItemOptions & IO_DESIGNING)) {
    // Items in design mode are painted as hot even without hover, so that they can be seen.
    PenCutCornerOutline(Canvas, 0xE0E0E0, R, 1, 1);
    FillRectColor(Canvas.Handle(), Deflated(R, 1), kHotFill);
    PenCutCornerOutline(Canvas, ButtonPartColor(I, kPartFrame), R, lc, rc);
  }
  // Painted last so that no fill covers it, and in the widened R, so the arrow is placed in the
  // same box as the frame.
  if (I.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, R, I);
}

void TZVXDreamTheme::PaintCaption(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                  const std::string& Caption, unsigned Format, bool Rotated) {
  TZVXClipGuard area(Canvas, *this, slPaintCaption, ARect);
  // The skipped case still sets the brush style to bsSolid, which later painting on this canvas
  // can depend on.
  if (!area.Empty())
    TZVXAthenTheme::PaintCaption(Canvas, ARect, ItemInfo, Caption, Format, Rotated);
  else
    Canvas.Brush.Style = bsSolid;
}

// Adds only the clip guard and leaves the drawing to the base theme. The chevron, edit frame,
// drop-down arrow and MDI button methods below follow the same pattern.
void TZVXDreamTheme::PaintCheckMark(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard area(Canvas, *this, slPaintCheckMark, ARect);
  if (!area.Empty()) TZVXAthenTheme::PaintCheckMark(Canvas, ARect, ItemInfo);
}

void TZVXDreamTheme::PaintChevron(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard area(Canvas, *this, slPaintChevron, ARect);
  if (!area.Empty()) TZVXAthenTheme::PaintChevron(Canvas, ARect, ItemInfo);
}

void TZVXDreamTheme::PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                    const TZVXEditInfo& EditInfo) {
  TZVXClipGuard area(Canvas, *this, slPaintEditFrame, ARect);
  if (!area.Empty()) TZVXAthenTheme::PaintEditFrame(Canvas, ARect, ItemInfo, EditInfo);
}

void TZVXDreamTheme::PaintDropDownArrow(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard area(Canvas, *this, slPaintDropDownArrow, ARect);
  if (!area.Empty()) TZVXAthenTheme::PaintDropDownArrow(Canvas, ARect, ItemInfo);
}

void TZVXDreamTheme::PaintMDIButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, unsigned ButtonKind) {
  TZVXClipGuard area(Canvas, *this, slPaintMDIButton, ARect);
  if (!area.Empty()) TZVXAthenTheme::PaintMDIButton(Canvas, ARect, ItemInfo, ButtonKind);
}

void TZVXDreamTheme::PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard area(Canvas, *this, slPaintFrame, ARect);
  if (area.Empty()) return;
  // A disabled item is framed only under keyboard hover, so it stays bare under the mouse and in
  // design mode. The next test lets an enabled item through when it is hovered or being designed.
  if (!I.Enabled && I.HoverKind != hkKeyboardHover) return;
  if (I.HoverKind == hkNone && !(I.ItemOptions & IO_DESIGNING)) return;
  BarFill(Canvas, Deflated(ARect, 1), true);
  PenCutCornerOutline(Canvas, I.Pushed ? 0x909090 : ItemStateColor(I, kPartFrame), ARect, 1, 1);
}

void TZVXDreamTheme::PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, const TImageList* ImageList,
                                int32_t ImageIndex) {
  TZVXClipGuard area(Canvas, *this, slPaintImage, ARect);
  if (area.Empty()) return;
  if (!ImageList) return;
  // The brightness behind the image picks the drawing style, and the tests split at 80: 79 counts
  // as dark and 80 as light.
  const int luma = ColorLuma(QueryItemImageBackground(I));
  if (!I.Enabled) {
    if (luma < 80)
      DrawListImageSilhouette(Canvas, ARect, ImageList, ImageIndex, clBtnShadow);
    else
      DrawListImageShade(Canvas, ARect, ImageList, ImageIndex, 0);
    return;
  }
  // A hovered image stays flat; a resting one on a light background is washed.
  if (!(I.Selected || I.Pushed || I.HoverKind != hkNone) && luma > 79 && !WhiteButtonFace && !LowColorDisplay) {
    DrawListImageTinted(Canvas, ARect, ImageList, ImageIndex, clWindow, 255);
    return;
  }
  // Reached by selected, pushed and hovered images, and by resting ones on a dark background, with
  // WhiteButtonFace or on a low-colour display. The last argument is true only on dark
  // backgrounds.
  DrawListImage(Canvas, ARect, ImageList, ImageIndex, luma < 80);
}

void TZVXDreamTheme::PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard area(Canvas, *this, slPaintMenuItemFrame, ARect);
  if (area.Empty()) return;
  TRect R = ARect;
  // Outside toolboxes the frame stays one pixel clear of the left and right edges. PaintFrame then
  // decides whether there is anything to draw.
  if (!IsToolbox(I.ViewType)) {
    R.Left += 1;
    R.Right -= 1;
  }
  PaintFrame(Canvas, R, I);
}

// C is the inside of the column; the outline goes one pixel outside it. Callers must therefore
// pass a box already shrunk by one on each side.
void TZVXDreamTheme::PaintCheckedColumn(Canvas& Canvas, TRect C, const TZVXItemInfo& I, int LeftCut,
                                        int RightCut) {
  const TCheckedLook& look = (I.Pushed || I.HoverKind != hkNone) ? kCheckedHot : kCheckedResting;
  TwoColorGradientFill(Canvas, C, look.Bottom, look.Top, true);
  InnerTopLeftLine(Canvas, C, look.Line);
  // Needed after InnerTopLeftLine, which has changed the pen.
  SetPen(Canvas, 0x808080);
  InflateRect(C, 1, 1);
  CutCornerOutline(Canvas, C, LeftCut, RightCut);
  if (I.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, C, I);
}

void TZVXDreamTheme::PaintMenuItem(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard area(Canvas, *this, slPaintMenuItem, ARect);
  if (area.Empty()) return;
  PaintMenuItemFrame(Canvas, ARect, I);
  const TColor T = ItemStateColor(I, kPartText);
  const int M = GetSystemMetrics(SM_CXMENUCHECK);
  if (I.ItemOptions & IO_COMBO) {
    // Splits off the arrow part of a combo item by the width of a menu check mark. With M = 15 and
    // a right edge of 200, the line stands at x = 184.
    const int x = ARect.Right - M - 1;
    const TColor line = !I.Enabled ? T : (I.HoverKind == hkMouseHover ? clWhite : MenuSeparatorColor());
    LineColor(Canvas.Handle(), x, ARect.Top + 1, x, ARect.Bottom - 1, line);
  }
  if (I.ItemOptions & IO_SUBMENUITEM) {
    // Placed at half the bottom coordinate: popup lines are painted at their own origin.
    const int y = ARect.Bottom / 2, x = ARect.Right - (2 * M) / 3 - 1;
    // The triangle points right, three pixels wide and six high. With M = 15 and a right edge of
    // 200, its base is at x = 200 - 10 - 1 = 189.
    FillTriangle(Canvas, {x, y - 3}, {x, y + 3}, {x + 3, y}, T);
  }
  if (!(I.Selected && I.Enabled)) return;
  // With a left edge of 0, a height of 22 and a PopupMargin of 22, C is {1, 0, 23, 22} and shrinks
  // to {2, 1, 22, 21}. PaintCheckedColumn grows it again, so the outline lies on the first box.
  TRect C{ARect.Left + 1, ARect.Top, ARect.Left + 1 + I.PopupMargin, ARect.Bottom};
  InflateRect(C, -1, -1);
  int lc = 1, rc = 1;
  if (!IsPopupMenuLine(I)) {
    // ButtonCuts may move the left edge, but only its cuts are wanted here, so a copy takes the
    // change and the column stays in place.
    TRect unused = C;
    ButtonCuts(I, unused, lc, rc);
  }
  PaintCheckedColumn(Canvas, C, I, lc, rc);
}

void TZVXDreamTheme::PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, bool Horizontal, bool) {
  TZVXClipGuard area(Canvas, *this, slPaintSeparator, ARect);
  if (area.Empty()) return;
  HDC dc = Canvas.Handle();
  const TColor etch = EtchColor();
  if (Horizontal) {
    // Placed at half the bottom coordinate: items are painted at their own origin.
    const int y = ARect.Bottom / 2;
    // Outside toolbars the separator is a dotted line with 14 pixels free at each end. With a
    // right edge of 100, dots stand at 14, 17 and so on up to 83; only the visible ones are set.
    if (!(I.ViewType & VT_TOOLBAR)) {
      const TRect box = VisibleBox(Canvas);
      if (y < box.Top || y >= box.Bottom) return;
      const int64_t end = std::min<int64_t>(int64_t(ARect.Right) - 14, box.Right);
      for (int64_t x = FirstStep(14, 3, box.Left); x < end; x += 3) Canvas.SetPixel(int(x), y, 0x909090);
      return;
    }
    int x = ARect.Left;
    // Other lines with the toolbar flag start after the image column, so the groove begins under
    // the text.
    if (!((I.ItemOptions & IO_TOOLBARSTYLE) || IsToolbox(I.ViewType))) x += I.PopupMargin + 9;
    // The white line lies one pixel below and to the right of the etch line, which makes the pair
    // look engraved.
    LineColor(dc, x + 4, y + 1, ARect.Right - 2, y + 1, clWhite);
    LineColor(dc, x + 3, y, ARect.Right - 3, y, etch);
  } else if (I.Enabled) {
    // A disabled vertical separator paints nothing. With a right edge of 5, the white line is in
    // column 2 and the etch line in column 1.
    const int x = ARect.Right / 2;
    LineColor(dc, x, ARect.Top + 4, x, ARect.Bottom - 2, clWhite);
    LineColor(dc, x - 1, ARect.Top + 3, x - 1, ARect.Bottom - 3, etch);
  }
}

void TZVXDreamTheme::EditPartFrame(Canvas& Canvas, const TRect& Q, const TZVXItemInfo& I, bool Pressed, bool Hot) {
  // Pressed and hot parts already have a painted face, so a frame or fill here would cover it.
  if (Pressed || Hot) return;
  if (IsEmbeddedToolbar(I.ViewType)) FillRectColor(Canvas.Handle(), Q, EditEmbeddedFill());
  // FrameRectColor takes a rectangle it may change, so it works on a copy and the caller's Q is
  // left alone.
  TRect F = Q;
  FrameRectColor(Canvas.Handle(), F, 0xD0D0D0, false);
}

void TZVXDreamTheme::PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& I, const TZVXEditBtnInfo& BI) {
  TZVXClipGuard area(Canvas, *this, slPaintEditButton, ARect);
  if (area.Empty()) return;
  // The inherited method works out the parts and arrows and calls back into PaintEditDropDownFace
  // and PaintEditSpinFace below for the faces.
  PaintEditButtonParts(Canvas, ARect, I, BI);
}

void TZVXDreamTheme::PaintEditDropDownFace(Canvas& Canvas, const TRect&, const TRect& R, const TZVXItemInfo& I,
                                           bool Pressed, bool Hot) {
  if (Pressed || Hot) {
    if (Pressed)
      Glass(Canvas, R, clWhite, clSilver, true);
    else
      FillRectColor(Canvas.Handle(), R, kHotFill);
    // The edge line lies one pixel to the left of R, outside the face. It has full height when
    // pressed or hot, and stops one pixel short at both ends when resting.
    LineColor(Canvas.Handle(), R.Left - 1, R.Top, R.Left - 1, R.Bottom, 0x808080);
  } else {
    LineColor(Canvas.Handle(), R.Left - 1, R.Top + 1, R.Left - 1, R.Bottom - 1, clWhite);
  }
  EditPartFrame(Canvas, R, I, Pressed, Hot);
}

void TZVXDreamTheme::PaintEditSpinFace(Canvas& Canvas, const TRect& Q, const TZVXItemInfo& I, bool Upper,
                                       bool Pressed, bool Hot) {
  const bool embedded = IsEmbeddedToolbar(I.ViewType);
  if (Upper) {
    // The upper half draws only its left edge, and at rest only on embedded toolbars. The lower
    // half also draws the line along its top, which divides the two.
    if (Hot || Pressed || embedded) {
      if (Pressed) {
        Glass(Canvas, Q, clWhite, clSilver, true);
      } else if (Hot) {
        FillRectColor(Canvas.Handle(), Q, kHotFill);
        SetPen(Canvas, 0x808080);
      }
      // The pen is whatever the canvas holds when pressed or resting.
      if (HasArea(Q)) {
        Canvas.MoveTo(Q.Left, Q.Top);
        Canvas.LineTo(Q.Left, Q.Bottom);
      }
    }
  } else {
    if (Hot || Pressed || embedded) {
      if (Pressed) {
        // The fill starts one row lower because the dividing line takes the first row of Q.
        Glass(Canvas, TRect{Q.Left, Q.Top + 1, Q.Right, Q.Bottom}, clWhite, clSilver, true);
        SetPen(Canvas, 0x808080);
      } else if (Hot) {
        FillRectColor(Canvas.Handle(), Q, kHotFill);
        SetPen(Canvas, 0x808080);
      }
    } else if (I.ViewType & VT_TOOLBAR) {
      SetPen(Canvas, clWindow);
    }
    if (HasArea(Q)) {
      Canvas.MoveTo(Q.Left, Q.Bottom - 1);
      Canvas.LineTo(Q.Left, Q.Top);
      Canvas.LineTo(Q.Right, Q.Top);
    }
  }
  EditPartFrame(Canvas, Q, I, Pressed, Hot);
}

void TZVXDreamTheme::PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) {
  TZVXClipGuard area(Canvas, *this, slPaintPageScrollButton, ARect);
  if (area.Empty()) return;
  PaintPageScrollButtonParts(Canvas, ARect, ButtonType, Hot);
}

void TZVXDreamTheme::PageScrollHotFill(Canvas& Canvas, const TRect& R) {
  TwoColorGradientFill(Canvas, R, 0xF0F0F0, clWhite, true);
}

void TZVXDreamTheme::PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void*) {
  TZVXClipGuard area(Canvas, *this, slPaintFrameControl, R);
  if (area.Empty()) return;
  if ((Kind != FCK_CHECKBOX && Kind != FCK_RADIOBUTTON) || !HasArea(R)) return;
  // A mixed state counts as checked for the fills and the check box mark, but the radio dot
  // further down needs FCS_CHECKED itself.
  const bool checked = State & (FCS_CHECKED | FCS_MIXED);
  const bool hot = State & FCS_HOT, pushed = State & FCS_PUSHED;
  const TColor mark = FrameControlMarkColor(State);
  HDC dc = Canvas.Handle();
  // All the early returns are above this line, so each save is matched by the restore at the end.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, R.Left, R.Top, R.Right, R.Bottom);
  const TRect Q = Deflated(R, 1);
  const TColor hotFrame = ButtonColor(kBtnHot, kPartFrame);
  TColor pen;
  if (Kind == FCK_CHECKBOX) {
    // The order of the tests sets the priority: pressed, then checked, then plain hot. Pushed
    // counts only together with hot, so a box that is pushed but no longer hot looks like a
    // resting one.
    if (hot && pushed) {
      TwoColorGradientFill(Canvas, Q, clWhite, clSilver, true);
      pen = clSilver;
    } else if (hot && checked) {
      TwoColorGradientFill(Canvas, Q, kCheckedHot.Bottom, kCheckedHot.Top, true);
      InnerTopLeftLine(Canvas, Q, kCheckedHot.Line);
      pen = hotFrame;
    } else if (hot) {
      FillRectColor(Canvas.Handle(), Q, kHotFill);
      pen = hotFrame;
    } else if (checked) {
      TwoColorGradientFill(Canvas, Q, kCheckedResting.Bottom, kCheckedResting.Top, true);
      InnerTopLeftLine(Canvas, Q, kCheckedResting.Line);
      pen = 0x808080;
    } else {
      pen = clSilver;
    }
    PenCutCornerOutline(Canvas, pen, R, 0, 0);
    if (checked) {
      SetPen(Canvas, mark);
      // Drops any pattern bitmap left in the brush, so that the mark is filled with the plain
      // colour set next.
      Canvas.Brush.Bitmap = nullptr;
      Canvas.Brush.Color = mark;
      Canvas.Brush.Style = bsSolid;
      Canvas.Polygon(CheckBoxMarkPoints(R));
    }
  } else {
    bool filledOutline = false;
    if (hot && pushed) {
      RadioTwoColorFill(Canvas, Q, clWhite, clSilver, clWhite);
      pen = clSilver;
    } else if (hot && checked) {
      RadioTwoColorFill(Canvas, Q, kCheckedHot.Bottom, kCheckedHot.Top, kCheckedHot.Line);
      pen = 0x808080;
    } else if (hot) {
      // No gradient is painted for this state; the polygon below fills itself with kHotFill while
      // it draws the outline.
      filledOutline = true;
      pen = hotFrame;
    } else if (checked) {
      RadioTwoColorFill(Canvas, Q, kCheckedResting.Bottom, kCheckedResting.Top, kCheckedResting.Line);
      pen = 0x808080;
    } else {
      pen = clSilver;
    }
    SetPen(Canvas, pen);
    Canvas.Brush.Bitmap = nullptr;
    if (filledOutline) {
      Canvas.Brush.Color = kHotFill;
      Canvas.Brush.Style = bsSolid;
    } else {
      // A clear brush lets the polygon draw only its outline and keeps the gradient painted before
      // it.
      Canvas.Brush.Style = bsClear;
    }
    // The outline is placed by the top-left corner alone, so its size does not follow R, while the
    // fill and the dot do.
    Canvas.Polygon(RadioOutlinePoints(R.Left, R.Top));
    if (State & FCS_CHECKED) {
      SetPen(Canvas, mark);
      Canvas.Brush.Color = mark;
      Canvas.Brush.Style = bsSolid;
      // In a 13 by 13 box this leaves a dot area of 5 by 5.
      Canvas.Ellipse(Deflated(R, 4));
    }
  }
  RestoreDC(Canvas.Handle(), saved);
}

// ---- Docks, bars and non-client areas ----------------------------------------------------------

void TZVXDreamTheme::PaintDock(Canvas& Canvas, TRect ClientRect, TRect PaintRect, int32_t DockPosition) {
  // The rectangle's outline falls one pixel outside PaintRect.
  TZVXClipGuard area(Canvas, *this, slPaintDock, PaintRect);
  if (!area.Empty()) TZVXAthenTheme::PaintDock(Canvas, ClientRect, PaintRect, DockPosition);
}

void TZVXDreamTheme::PaintPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PopupInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintPopupNCArea, R);
  {
    // This guard covers only the inherited border painting. Its scope closes before the corner
    // pixels are set, because they are placed from the window origin and not from R.
    TZVXClipGuard area(Canvas, R);
    if (area.Empty()) return;
    TZVXAthenTheme::PaintPopupNCArea(Canvas, R, PopupInfo);
  }
  if (!HasArea(R)) return;
  // Round the inner corners of the border. The pixels are placed from the
  // window origin, wherever R lies.
  const TColor c = PopupBorderColor();
  // For a window of 120 by 80 the pixels are (1, 1), (118, 1), (1, 78) and (118, 78). The 64-bit
  // subtraction cannot overflow, and a result below the int range is skipped.
  const int64_t right = int64_t(R.Right) - 2, bottom = int64_t(R.Bottom) - 2;
  for (const auto& [x, y] : {std::pair<int64_t, int64_t>{1, 1}, {right, 1}, {1, bottom}, {right, bottom}})
    if (x >= INT32_MIN && y >= INT32_MIN) Canvas.SetPixel(int(x), int(y), c);
}

void TZVXDreamTheme::PaintBevel(Canvas& Canvas, const TRect& R, TColor ShadowColor) {
  if (!HasArea(R)) return;
  const int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  if (B < Rt) {
    BarFill(Canvas, R, true);
    // Starts the gradient again two rows in from the top and bottom, so the outer rows keep the
    // shades of the first fill and stand out as a rim.
    BarFill(Canvas, TRect{L, T + 2, Rt, B - 2}, true);
  } else {
    BarFill(Canvas, R, false);
  }
  HDC dc = Canvas.Handle();
  // The order matters: shadow on the bottom and right, white on the top and left, then the grey
  // corner pixels over the ends of both.
  PolylineColor(dc, {{L + 2, B - 1}, {Rt - 3, B - 1}, {Rt - 1, B - 3}, {Rt - 1, T}}, ShadowColor);
  PolylineColor(dc, {{L + 1, B - 2}, {L, B - 3}, {L, T + 2}, {L + 2, T}, {Rt - 3, T}, {Rt - 1, T + 2}}, clWhite);
  const TColor corner = 0xE0E0E0;
  // A polyline leaves out its last point, so each of these calls sets three pixels: the corner and
  // its two neighbours. With L = T = 0 they are (0, 0), (0, 1) and (1, 0), and the point at T - 1
  // is never drawn.
  PolylineColor(dc, {{L, T}, {L, T + 1}, {L + 2, T - 1}}, corner);
  PolylineColor(dc, {{Rt - 1, T}, {Rt - 2, T}, {Rt, T + 2}}, corner);
  PolylineColor(dc, {{L, B - 1}, {L, B - 2}, {L + 2, B}}, corner);
  PolylineColor(dc, {{Rt - 1, B - 2}, {Rt - 2, B - 1}, {Rt, B - 1}}, corner);
}

void TZVXDreamTheme::PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& TI) {
  TZVXClipGuard area(Canvas, *this, slPaintToolbarNCArea, R);
  if (area.Empty()) return;
  const int32_t vt = TI.ViewType;
  if (IsNormalToolbar(vt) || vt == VT_TOOLBAR || IsToolWindow(vt) || IsMenuStrip(vt))
    PaintBevel(Canvas, R, kDotShade);
  // Steps inside the bevel. From here on only the drag strip with its grip and close button is
  // painted, so a toolbar that cannot be dragged ends here.
  InflateRect(R, -2, -2);
  if (!TI.AllowDrag || !HasArea(R)) return;
  const int G = GripSize(TI);
  if (!TI.IsVertical)
    R.Right = R.Left + G;
  else
    R.Bottom = R.Top + G;
  const bool c = (TI.CloseButtonState & CDBS_VISIBLE) != 0;
  if (TI.GripStyle != GRIP_NONE) {
    // A style of 0 gives two lines of dots, and the strip moves two pixels outwards to make room.
    // The move is made on the copy K, so the close button keeps its place.
    const bool twin = TI.GripStyle == 0;
    TRect K = R;
    if (twin) {
      if (!TI.IsVertical)
        OffsetRect(K, -2, 0);
      else
        OffsetRect(K, 0, -2);
    }
    if (!TI.IsVertical) {
      int64_t top = int64_t(K.Top) + 4, left = int64_t(K.Left) + 1;
      const int64_t bottom = int64_t(K.Bottom) - 2;
      // The close button takes a square of about G at the start of the strip, so the dots begin
      // below it.
      if (c) {
        top = int64_t(K.Top) + G + 2;
        left = int64_t(K.Left) + 5;
      }
      // Stopping 3 short keeps whole cells inside. With K from 2 to 24 and no close button, the
      // start is 6 and the limit 19, which gives cells at 6, 10, 14 and 18, the last one ending on
      // row 20.
      DotRun(Canvas, left, top, bottom - 3, false, twin);
    } else {
      int64_t left = int64_t(K.Left) + 4, right = int64_t(K.Right) - 2, top = int64_t(K.Top) + 1;
      if (c) {
        // On a vertical toolbar the close button sits at the right end, so the dots stop before it
        // instead of starting after it.
        right = int64_t(K.Right) - G;
        top = int64_t(K.Top) + 5;
      }
      DotRun(Canvas, top, left, right - 3, true, twin);
    }
  }
  if (!c) return;
  TRect Q = R;
  if (!TI.IsVertical) {
    // Both branches give a square with sides of G - 1, at the top of the strip on a horizontal
    // toolbar and at its right end on a vertical one.
    Q.Right = R.Right - 1;
    Q.Bottom = R.Top + (R.Right - R.Left) - 1;
  } else {
    Q.Bottom = R.Bottom - 1;
    Q.Left = R.Right - (R.Bottom - R.Top) + 1;
  }
  PaintDreamCloseButton(Canvas, Q, CloseButtonRow(TI.CloseButtonState));
}

void TZVXDreamTheme::PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WI) {
  TZVXClipGuard area(Canvas, *this, slPaintFloatingBorder, ARect);
  if (area.Empty()) return;
  // The inherited method lays out the border and calls the two steps below for the caption bar's
  // background and the close button.
  PaintFloatingBorderParts(Canvas, ARect, WI);
}

void TZVXDreamTheme::PaintFloatingBarFill(Canvas& Canvas, const TRect& Q) { BarFill(Canvas, Q, true); }

void TZVXDreamTheme::PaintFloatingCloseButton(Canvas& Canvas, TRect Q, int Row) {
  PaintDreamCloseButton(Canvas, Q, Row);
}

void TZVXDreamTheme::PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DPI) {
  TZVXClipGuard area(Canvas, *this, slPaintDockPanelNCArea, R);
  if (area.Empty()) return;
  // The caller passes the border colour in the canvas brush, so it is read before any painting can
  // change the brush.
  const TColor BC = Canvas.Brush.Color;
  const int Lu = ColorLuma(clBtnFace);
  const TRect R0 = R;
  // Sets the two corner pixels on the caption's side: the top ones when the caption lies across
  // the top, otherwise the left ones.
  auto corners = [&](const TRect& at, TColor c) {
    if (!HasArea(at) || c == clNone) return;
    Canvas.SetPixel(at.Left, at.Top, c);
    if (DPI.IsVertical)
      Canvas.SetPixel(at.Right - 1, at.Top, c);
    else
      Canvas.SetPixel(at.Left, at.Bottom - 1, c);
  };
  // On low-colour displays and with a very dark or very light face colour, a plain face-coloured
  // ring would hardly show, so a patterned ring is used between two rings of BC.
  if (LowColorDisplay || Lu < 64 || Lu > 250) {
    FrameRectColor(Canvas.Handle(), R, BC, true);
    if (HasArea(R) && BC != clNone) {
      const GdiBrush pattern = CreatePatternBrush(*AllocPatternBitmap(BC, Lu >= 64 ? clBtnShadow : clWhite));
      FrameRect(Canvas.Handle(), R, pattern);
      // The brush was created just for this frame and belongs to this code, so it is deleted after
      // use.
      DeleteObject(pattern);
    }
    corners(R, BC);
    // FrameRect does not shrink R, so the step inwards to the next ring is made by hand.
    InflateRect(R, -1, -1);
    FrameRectColor(Canvas.Handle(), R, BC, true);
  } else {
    FrameRectColor(Canvas.Handle(), R, clBtnFace, true);
    FrameRectColor(Canvas.Handle(), R, BC, true);
    corners(R, clBtnFace);
  }
  // Caption bar, including its last row (column), then a silver line along it.
  R = R0;
  InflateRect(R, -DPI.BorderSize.X, -DPI.BorderSize.Y);
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  const bool across = DPI.IsVertical;
  if (across) {
    // The bar is h pixels high including its line. With a top of 2 and h = 17, Bottom is 18, the
    // fill covers rows 2 to 18 and the silver line lies on row 18.
    R.Bottom = R.Top + h - 1;
    BarFill(Canvas, TRect{R.Left, R.Top, R.Right, R.Bottom + 1}, true);
    if (HasArea(TRect{R.Left, R.Top, R.Right, R.Bottom + 1}))
      LineColor(Canvas.Handle(), R.Left, R.Bottom, R.Right, R.Bottom, clSilver);
  } else {
    R.Right = R.Left + h - 1;
    BarFill(Canvas, TRect{R.Left, R.Top, R.Right + 1, R.Bottom}, false);
    if (HasArea(TRect{R.Left, R.Top, R.Right + 1, R.Bottom}))
      LineColor(Canvas.Handle(), R.Right, R.Top, R.Right, R.Bottom, clSilver);
  }
  // Close button.
  if (DPI.CloseButtonState & CDBS_VISIBLE) {
    TRect Q = R;
    if (across) {
      // Makes a square of h - 1 at the right end. R then stops at its left edge, so the grip and
      // the text cannot run under the button.
      Q.Left = R.Right + 1 - h;
      R.Right = Q.Left;
    } else {
      // With the caption along the left side, the button sits at the bottom end.
      Q.Top = R.Bottom + 1 - h;
      R.Bottom = Q.Top;
    }
    PaintDreamCloseButton(Canvas, Q, CloseButtonRow(DPI.CloseButtonState));
  }
  // Grip of dot cells at the start of the bar.
  if (PanelGripDots() && HasArea(R)) {
    if (across)
      DotRun(Canvas, int64_t(R.Left) + 1, int64_t(R.Top) + 2, int64_t(R.Bottom) - 3, false, false);
    else
      DotRun(Canvas, int64_t(R.Top) + 1, int64_t(R.Left) + 2, int64_t(R.Right) - 3, true, false);
  }
  // Text.
  const int inset = PanelTextInset();
  if (across)
    InflateRect(R, -inset, 0);
  else
    InflateRect(R, 0, -inset);
  // A null caption, or a bar with no room left after the button and the inset, gets no text.
  if (!DPI.Caption || !HasArea(R)) return;
  Canvas.Font = SmCaptionFont();
  Canvas.Font.Color = clBlack;
  // Text is drawn without a background so that the gradient shows through; the brush goes back to
  // solid at the end.
  Canvas.Brush.Style = bsClear;
  const unsigned format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX;
  if (across)
    DrawTextA(Canvas.Handle(), DPI.Caption, -1, R, format);
  else
    DrawRotatedCaption(Canvas.Handle(), DPI.Caption, R, format);
  Canvas.Brush.Style = bsSolid;
}

void TZVXDreamTheme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  TZVXClipGuard area(Canvas, *this, slPaintStatusBar, R);
  if (area.Empty()) return;
  if (!HasArea(R)) return;
  switch (Part) {
    case STP_BODY: BarFill(Canvas, R, true); break;
    case STP_PANE:
    case STP_LASTPANE: {
      // With a right edge of 100, an ordinary pane has its divider at 97 and 98. For the last pane
      // the two lines fall at 100 and 101, just outside its rectangle.
      const int x = Part == STP_PANE ? R.Right - 3 : R.Right;
      LineColor(Canvas.Handle(), x, R.Top + 4, x, R.Bottom - 3, kDreamFace);
      LineColor(Canvas.Handle(), x + 1, R.Top + 5, x + 1, R.Bottom - 2, clWhite);
      break;
    }
    case STP_GRIP: {
      // A staircase of three, two and one dots in the lower-right corner.
      static constexpr int kCells[6][2] = {{12, 4}, {8, 4}, {4, 4}, {8, 8}, {4, 8}, {4, 12}};
      // The cells stand four pixels apart and are three wide, which leaves one clear pixel between
      // them and one along the right and bottom edges.
      for (const auto& cell : kCells) DrawDotCell(Canvas, R.Right - cell[0], R.Bottom - cell[1]);
      break;
    }
    default: break;
  }
}

}  // namespace zvx
