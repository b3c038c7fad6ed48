// SPDX-License-Identifier: MIT
#include "themes/gradient/ZVXReliferTheme.h"

#include <algorithm>
#include <climits>

#include "framework/ZVXClipGuard.h"
#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"

namespace zvx {

namespace {

// Draws a flat grey look with one-pixel light and dark lines on top of the Nexos5 theme. Settings,
// per-thread resources and a mixed button colour go into the base constructor, and SetupColorCache
// runs once the object is built. The painters then read Cache, Settings and the two 3-D colours,
// so none of them may run before that setup. Where the look matches Nexos5, a method calls the
// base and adjusts its input or its result.
constexpr TColor kFlatFace = 0x00F0F0F0;  // (R 240, G 240, B 240)

TNexosSettings MakeReliferSettings() {
  TNexosSettings s;
  s.MenuBarItemsAsButtons = false;
  s.DottedSizeGrip = false;
  s.GradientCaptions = false;  // present but never set
  // Not settings of this unit; these values give its fixed behaviour: no
  // glow, the glass of a pressed drop-down edit button, and the base-colour
  // glass on every hot check box or radio button. The toolbar shadow is
  // replaced by a raised edge.
  s.CaptionTextGlow = false;
  s.GlassEditButtons = true;
  s.GlassCheckedControls = true;
  s.SolidToolbarShadow = true;
  s.BaseColor = 0x00F6DAC9;
  // The pressed button and pressed spin fills use this as the far end of a gradient that starts at
  // white.
  s.AccentColor = 0x00C0C0C0;
  return s;
}

}  // namespace

// ---- Unit ----------------------------------------------------------------------------------------

const TNexosSettings& TZVXReliferTheme::ReliferSettings() {
  static const TNexosSettings settings = MakeReliferSettings();
  return settings;
}

TNexosClassResources& TZVXReliferTheme::ReliferResources() {
  // One object per thread, so threads never share it. A reference to it must not outlive the
  // thread that asked for it.
  static thread_local TNexosClassResources resources;
  return resources;
}

TColor TZVXReliferTheme::ReliferButtonMixColor() {
  // Computed on the first call and then kept, which is sound because the settings it reads are
  // const.
  static const TColor mix = PercentMix(ReliferSettings().BaseColor, ReliferSettings().AccentColor, 90);
  return mix;
}

// Delegates to the protected constructor, then fills the colour cache in its own body. By then
// virtual calls reach this class's overrides.
TZVXReliferTheme::TZVXReliferTheme(const std::string& Name)
    : TZVXReliferTheme(Name, ReliferSettings(), ReliferResources(), ReliferButtonMixColor()) {
  SetupColorCache();
}

// Leaves out SetupColorCache on purpose of order: while this constructor runs, virtual calls stop
// at this class, so a derived class must make that call in its own constructor body.
TZVXReliferTheme::TZVXReliferTheme(const std::string& Name, const TNexosSettings& UnitSettings,
                                   TNexosClassResources& ClassResources, TColor ButtonMix)
    : TZVXNexos5Theme(Name, UnitSettings, ClassResources, ButtonMix) {}

std::unique_ptr<TZVXTheme> CreateReliferTheme(const std::string& Name) {
  return std::make_unique<TZVXReliferTheme>(Name);
}

// ---- Colour cache and queries ----------------------------------------------------------------------

void TZVXReliferTheme::SetupViewColors() {
  // The base goes first because the lines below replace some of the values it sets.
  TZVXNexos5Theme::SetupViewColors();
  Cache.MenuBarColor = Cache.FaceColor = Cache.PopupColor = Cache.PanelColor = kFlatFace;
  Cache.PopupBorderColor = clSilver;
  Highlight3DColor = clWhite;
  Shadow3DColor = clSilver;
}

void TZVXReliferTheme::ApplyNearestColors() {
  TZVXNexos5Theme::ApplyNearestColors();
  // The base knows nothing of these two fields, so they need their own pass; otherwise the 3-D
  // lines would keep unmatched colours.
  Highlight3DColor = NearestColor(Highlight3DColor);
  Shadow3DColor = NearestColor(Shadow3DColor);
}

// Ids not listed give -1 without asking the base class, so a metric that Nexos5 answers has to be
// repeated here to take effect.
int32_t TZVXReliferTheme::QueryIntegerMetric(int32_t Id) {
  switch (Id) {
    case IMT_SPLIT_ARROW_WIDTH: return 12;
    case IMT_DROPDOWN_ARROW_WIDTH: return 8;
    case IMT_DROPDOWN_ARROW_MARGIN: return 3;
    case IMT_MENU_IMAGE_TEXT_GAP: return 0;
    case IMT_MENU_CAPTION_LEFT: return 8;
    case IMT_MENU_CAPTION_RIGHT: return 3;
    case IMT_MENU_SEPARATOR_SIZE: return 4;
    case IMT_RESERVED_36: return 2;
    case IMT_RESERVED_37: return 2;
    case IMT_TOOLBAR_SEPARATOR_SIZE: return 6;
    case IMT_EDIT_FRAME_WIDTH: return 1;
    case IMT_EDIT_TEXT_MARGIN_H: return 2;
    case IMT_EDIT_TEXT_MARGIN_V: return 2;
    case IMT_EDIT_BUTTON_WIDTH: return 14;
    default: return -1;
  }
}

// ---- Painting --------------------------------------------------------------------------------------------

void TZVXReliferTheme::Edge3D(Canvas& Canvas, const TRect& R, TColor TopLeft, TColor BottomRight) {
  if (!HasArea(R)) return;
  HDC dc = Canvas.Handle();
  LineColor(dc, R.Left, R.Top, R.Right, R.Top, TopLeft);
  LineColor(dc, R.Left, R.Top, R.Left, R.Bottom, TopLeft);
  // Right and Bottom are exclusive, hence the -1: for R = (0, 0, 10, 5) the dark lines lie on row
  // 4 and column 9.
  LineColor(dc, R.Left, R.Bottom - 1, R.Right, R.Bottom - 1, BottomRight);
  LineColor(dc, R.Right - 1, R.Top, R.Right - 1, R.Bottom, BottomRight);
}

void TZVXReliferTheme::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor,
                                    bool Transparent, int32_t ViewType) {
  TZVXClipGuard clip(Canvas, *this, slPaintBackgnd, ARect);
  TRect P;
  // Painting is limited to the part of ARect that lies in ClipRect, and skipped when that part is
  // empty or outside the canvas clip.
  if (!IntersectRect(P, ARect, ClipRect) || !RectVisible(Canvas.Handle(), P)) return;
  if (!Transparent) FillRectColor(Canvas.Handle(), P, AColor);
}

void TZVXReliferTheme::PaintMenuBarButton(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& I) {
  // The hot test comes before the pushed one, so a pushed item that IsHot rejects gets no sunken
  // look either.
  if (!IsHot(I) || !HasArea(ARect)) return;
  if (I.Pushed) {
    FillRectColor(Canvas.Handle(), ARect, 0x00E0E0E0);
    // The dark colour goes to the top and left, which reads as sunken. PaintToolbarShadow passes
    // the two colours the other way round for a raised edge.
    Edge3D(Canvas, ARect, Shadow3DColor, Highlight3DColor);
    return;
  }
  // The fill stays one pixel inside ARect, leaving the outer ring for the outline drawn next.
  GlassGradientFill(Canvas, Deflated(ARect, 1), ButtonPartColor(I, 0), clWhite, true);
  Canvas.Pen.Color = ButtonPartColor(I, 2);
  CutCornerOutline(Canvas, ARect, 0, 0);
}

// Fills the face and leaves the matching pen colour on the canvas, but draws no outline itself.
// Code that draws the outline afterwards relies on that pen, so both branches must set it.
void TZVXReliferTheme::PaintPressedButtonBase(Canvas& Canvas, const TRect& R, const TZVXItemInfo& I) {
  if (I.Pushed || IsHovered(I)) {
    TwoColorGradientFill(Canvas, R, clWhite, Settings.AccentColor, true);
    Canvas.Pen.Color = Cache.ButtonColors[2][2];
  } else {
    GlassGradientFill(Canvas, R, Cache.FaceColor, clWhite, true);
    Canvas.Pen.Color = clSilver;
  }
}

void TZVXReliferTheme::PaintCheckedColumnFill(Canvas& Canvas, TRect& C, const TZVXItemInfo& I) {
  if (!HasArea(C)) return;
  FillRectColor(Canvas.Handle(), C, (I.Pushed || IsHovered(I)) ? kFlatFace : TColor(0x00D0D0D0));
  Edge3D(Canvas, C, Shadow3DColor, Highlight3DColor);
}

void TZVXReliferTheme::PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintMenuItemFrame, ARect);
  if (!IsHot(I) || !HasArea(ARect)) return;
  const int L = ARect.Left, T = ARect.Top, R = ARect.Right, B = ARect.Bottom;
  // The light line starts at (L, B), one row below the line, as the edge
  // of this theme always has.
  Canvas.Pen.Color = Highlight3DColor;
  Canvas.Polyline({{L, B}, {L, T}, {R, T}});
  Canvas.Pen.Color = Shadow3DColor;
  // Drawn after the light line, so dark wins where they meet: for (0, 0, 20, 10) the pixel at (19,
  // 0) ends up dark.
  Canvas.Polyline({{R - 1, T}, {R - 1, B - 1}, {L, B - 1}});
}

void TZVXReliferTheme::PaintDropDownFace(Canvas& Canvas, TRect& R, bool Pressed, bool Hot, bool Embedded) {
  // An unpressed button gets no face at all, even when hot.
  if (!Pressed) return;
  TZVXNexos5Theme::PaintDropDownFace(Canvas, R, true, Hot, Embedded);
  // The frame is asked for with Pressed false, so the pressed glass keeps the frame of an
  // unpressed button. R is passed by reference, so any change the base made to it carries over.
  EditButtonFrame(Canvas, R, false, Hot, Embedded);
}

void TZVXReliferTheme::PaintPressedSpinHalf(Canvas& Canvas, const TRect& Half) {
  TwoColorGradientFill(Canvas, Half, clWhite, Settings.AccentColor, true);
}

void TZVXReliferTheme::PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, bool Horizontal,
                                      bool LineSeparator) {
  if (!HasArea(ARect)) return;
  HDC dc = Canvas.Handle();
  if (Horizontal) {
    const int y = ARect.Bottom / 2;
    const int x1 = Plus32(ARect.Left, 2), x2 = Plus32(ARect.Right, -2);
    // The line is inset by two pixels at each end, so an area four pixels wide or less has nothing
    // left to draw.
    if (x1 >= x2) return;
    LineColor(dc, x1, y, x2, y, Shadow3DColor);
    LineColor(dc, x1, Plus32(y, 1), x2, Plus32(y, 1), Highlight3DColor);
  } else if (I.Enabled) {
    // With the separator size of 6 from QueryIntegerMetric and Left at 0, x is 6 / 2 - 1 = 2: dark
    // on column 2, light on column 3, the middle pair.
    const int x = ARect.Right / 2 - 1;
    const int y1 = Plus32(ARect.Top, 2), y2 = Plus32(ARect.Bottom, -2);
    if (y1 >= y2) return;
    LineColor(dc, x, y1, x, y2, Shadow3DColor);
    LineColor(dc, Plus32(x, 1), y1, Plus32(x, 1), y2, Highlight3DColor);
  }
}

void TZVXReliferTheme::PaintPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PI) {
  TZVXClipGuard clip(Canvas, *this, slPaintPopupNCArea, R);
  if (!HasArea(R)) return;
  HDC dc = Canvas.Handle();
  FillRectColor(dc, R, Cache.PopupColor);
  LineColor(dc, R.Left, R.Top, R.Right, R.Top, clWhite);
  // The left line stops above the last row, which leaves the bottom-left corner to the grey line.
  if (R.Bottom - 1 > R.Top) LineColor(dc, R.Left, R.Top, R.Left, R.Bottom - 1, clWhite);
  LineColor(dc, R.Left, R.Bottom - 1, R.Right, R.Bottom - 1, 0x00D0D0D0);
  // Starts one row down to keep the top-right corner white. Without the test, a popup one row high
  // would get a line running back upwards from Top + 1.
  if (R.Bottom - 1 > R.Top + 1) LineColor(dc, R.Right - 1, R.Top + 1, R.Right - 1, R.Bottom - 1, 0x00D0D0D0);
}

void TZVXReliferTheme::PaintDock(Canvas& Canvas, TRect ClientRect, TRect PaintRect, int32_t DockPosition) {
  // The rectangle's outline falls one pixel outside PaintRect.
  TZVXClipGuard clip(Canvas, *this, slPaintDock, PaintRect);
  // A GDI pen of width 0 is always one pixel wide.
  Canvas.Pen.Width = 0;
  Canvas.Brush.Color = 0x00E0E0E0;
  Canvas.Brush.Style = bsSolid;
  TRect R = PaintRect;
  InflateRect(R, 1, 1);
  Canvas.Rectangle(R);
}

void TZVXReliferTheme::PaintToolbarShadow(Canvas& Canvas, const TRect& S, const TRect& R,
                                          const TZVXToolbarInfo& TI) {
  const int32_t vt = TI.ViewType;
  if (IsNormalToolbar(vt) || IsMenuStrip(vt) || IsToolWindow(vt)) Edge3D(Canvas, R, Highlight3DColor, Shadow3DColor);
}

TRect TZVXReliferTheme::FloatingCloseSquare(const TZVXWindowInfo& WI) const {
  TRect Q = TZVXNexos5Theme::FloatingCloseSquare(WI);
  OffsetRect(Q, 0, -1);
  return Q;
}

void TZVXReliferTheme::PaintCaptionCloseButton(Canvas& Canvas, TRect Q, int Row, bool Vertical) {
  // A true result means the glossy button has been painted; otherwise the inherited button is
  // drawn.
  if (PaintGlossyCloseButton(Canvas, Q, Row, clBlack)) return;
  TZVXNexos5Theme::PaintCaptionCloseButton(Canvas, Q, Row, Vertical);
}

void TZVXReliferTheme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  TZVXClipGuard clip(Canvas, *this, slPaintStatusBar, R);
  if (Part == STP_GRIP) {
    TZVXNexos5Theme::PaintStatusBar(Canvas, R, Part);
    return;
  }
  // The last pane (STP_LASTPANE) leaves here too, so no etched line follows it.
  if ((Part != STP_BODY && Part != STP_PANE) || !HasArea(R)) return;
  // The lines stay inside R even when it is too small for them.
  HDC dc = Canvas.Handle();
  // Saves the clip region that the next line narrows. Every path below must reach RestoreDC, so do
  // not add a return in between.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, R.Left, R.Top, R.Right, R.Bottom);
  if (Part == STP_BODY) {
    PaintStripes(Canvas, R, Cache.FaceColor);
    LineColor(dc, R.Left, Plus32(R.Top, 1), R.Right, Plus32(R.Top, 1), Highlight3DColor);
  } else {
    const int y1 = Plus32(R.Top, 2), y2 = Plus32(R.Bottom, -2);
    if (y1 < y2) {
      // For R = (0, 0, 100, 20) the dark line is on column 96 and the light one on 97, both from y
      // = 2 to 18.
      LineColor(dc, Plus32(R.Right, -4), y1, Plus32(R.Right, -4), y2, Shadow3DColor);
      LineColor(dc, Plus32(R.Right, -3), y1, Plus32(R.Right, -3), y2, Highlight3DColor);
    }
  }
  RestoreDC(dc, saved);
}

}  // namespace zvx
