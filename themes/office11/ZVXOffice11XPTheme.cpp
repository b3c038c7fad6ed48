// SPDX-License-Identifier: MIT
#include "themes/office11/ZVXOffice11XPTheme.h"

#include "framework/ZVXUtils.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"

namespace zvx {

namespace {

// This class's unit-wide colours and class-wide resources.
thread_local TZVXOffice11UnitColors gUnitColors;
// Thread-local, so each thread has its own instance count and glyph list. The constructor binds an
// instance to the objects of the thread it runs on, while ClassResources() returns those of the
// calling thread.
thread_local TZVXOffice11ClassResources gResources;

}  // namespace

std::unique_ptr<TZVXTheme> CreateOffice11XPTheme(const std::string& Name) {
  return std::make_unique<TZVXOffice11XPTheme>(Name);
}

const TZVXOffice11UnitColors& TZVXOffice11XPTheme::ClassUnitColors() { return gUnitColors; }
const TZVXOffice11ClassResources& TZVXOffice11XPTheme::ClassResources() { return gResources; }

// Delegates with this class's own colour set and resources. Themes built on this one use the
// protected constructor instead and pass theirs, so the sets stay apart.
TZVXOffice11XPTheme::TZVXOffice11XPTheme(const std::string& Name)
    : TZVXOffice11XPTheme(Name, gUnitColors, gResources, true) {}

TZVXOffice11XPTheme::TZVXOffice11XPTheme(const std::string& Name, TZVXOffice11UnitColors& UnitColors,
                                         TZVXOffice11ClassResources& Resources, bool BuildColors)
    : TZVXOffice11AdaptiveTheme(Name, UnitColors, Resources, false) {
  // The base is told not to build, so the cache is filled once, here. The qualified call fixes
  // this class's version: during construction a derived override could not be reached anyway. A
  // derived theme passes false and runs its own setup, as TZVXOfficeCTheme does.
  if (BuildColors) TZVXOffice11XPTheme::SetupColorCache();
}

// ---- Colours ---------------------------------------------------------------------------

void TZVXOffice11XPTheme::SetupWindowColors(TColor ActiveCaptionText) {
  // Reads ToolbarColor and DimText, so SetupColorCache must have set both before calling this.
  TColor frame = PercentMix(clBtnText, clBtnShadow, 15);
  EnsureContrast(frame, ToolbarColor, 120);
  EnsureContrast(ActiveCaptionText, clBtnShadow, 180);
  // Adjusted on a copy: the contrast step against clBtnFace must not change DimText, which is also
  // used on other backgrounds.
  TColor dimOnFace = DimText;
  EnsureContrast(dimOnFace, clBtnFace, 120);
  // Entry 0 is the active window, since it takes ActiveCaptionText; entry 1 uses the dimmed text
  // on the plain button face.
  ToolbarWindowColors[0] = {frame, clBtnShadow, ActiveCaptionText};
  ToolbarWindowColors[1] = {frame, clBtnFace, dimOnFace};
  PanelWindowColors[0] = {clBtnShadow, clBtnFace, clBtnText};
  PanelWindowColors[1] = {clBtnShadow, clBtnFace, dimOnFace};
}

void TZVXOffice11XPTheme::SetupPushedAndHotStates(TColor PushedFill) {
  // HotFill and ToolbarColor must be final before this runs, because the text and frame below are
  // fitted against them.
  ButtonColors[3] = {PushedFill, clHighlightText, clHighlight};
  TColor text = clMenuText;
  EnsureContrast(text, HotFill, 180);
  TColor frame = clHighlight;
  EnsureContrast(frame, ToolbarColor, 100);
  ButtonColors[4] = {HotFill, text, frame};
  // The menu frame is mixed from clHighlight itself, not from the frame above, which was adjusted
  // for contrast with the toolbar.
  MenuItemColors[2] = {HotFill, text, PercentMix(clHighlight, clWindow, 50)};
}

void TZVXOffice11XPTheme::SetupColorCache() {
  // One scheme whether or not the visual styles are active.
  TZVXOffice11UnitColors& u = Unit;
  // Set first, because BarFrameColor below is mixed from it.
  u.GradDark = WeightMixNearest(clBtnShadow, clBtnFace, 48);
  u.GradLight = clWhite;
  u.GripLight = clBtnFace;
  u.GripDark = 0x00808080;
  u.GripShine = clWhite;
  u.BarFrameColor = WeightMixNearest(clBtnShadow, u.GradDark, 64);

  // Only the per-instance entry is written; this method leaves Unit.MenuBarColor as it is.
  MenuBarColor = clBtnFace;
  // The reference for several contrast steps here and in the two setup helpers, so it has to
  // precede them.
  ToolbarColor = u.GradLight;
  PopupColor = DockPanelColor = clWindow;
  PopupFrameColor = PercentMix(clBtnText, clBtnShadow, 20);
  EnsureContrast(PopupFrameColor, PopupColor, 100);

  HotFill = PercentMix(clHighlight, clWindow, 20);
  EnsureContrast(HotFill, ToolbarColor, 50);
  DimText = PercentMix(clBtnShadow, clWindow, 90);

  // Both helpers rely on values set above: this one on ToolbarColor and DimText, the next on
  // HotFill and ToolbarColor. Resolving comes last, when the tables are filled.
  SetupWindowColors(clBtnText);
  SetupPushedAndHotStates(PercentMix(clHighlight, clWindow, 30));
  SetupCommonStateColors();
  ResolveCacheColors();
  // MenuBarColor is declared in this class, out of reach of the inherited ResolveCacheColors, so
  // it is resolved separately.
  if (MenuBarColor != clNone) MenuBarColor = NearestColor(ColorToRGB(MenuBarColor));
}

void TZVXOffice11XPTheme::QueryMargins(int32_t MarginId, TZVXMargins& Margins) {
  // Only the status pane has its own margins; other ids go to the base class.
  if (MarginId == MID_STATUS_PANE)
    Margins = {3, 3, 1, 1};
  else
    TZVXOffice11AdaptiveTheme::QueryMargins(MarginId, Margins);
}

// ---- Backgrounds ---------------------------------------------------------------------

void TZVXOffice11XPTheme::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor,
                                       bool Transparent, int32_t ViewType) {
  if (Transparent) return;
  TRect R;
  if (!IntersectRect(R, ClipRect, ARect)) return;
  // Embedded normal toolbars fail this test and get the flat fill below. On the gradient route
  // AColor is not used.
  if ((IsNormalToolbar(ViewType) && !(ViewType & TVT_EMBEDDED)) || IsToolWindow(ViewType)) {
    PaintToolbarGradient(Canvas, DockRect, ARect, R, false);
    return;
  }
  FillRectColor(Canvas.Handle(), R, AColor);
  // Goes after the flat fill, which would otherwise cover the strip.
  if (HasImageColumnStrip(ViewType)) PaintImageColumnStrip(Canvas, ARect, R);
}

void TZVXOffice11XPTheme::PaintDock(Canvas& Canvas, TRect, TRect PaintRect, int32_t) {
  // The dock is one flat colour, so the client rectangle and dock position are not needed.
  if (IsRectEmpty(PaintRect)) return;
  FillRectColor(Canvas.Handle(), PaintRect, clBtnFace);
}

// ---- Items ------------------------------------------------------------------------------

void TZVXOffice11XPTheme::PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                         const TZVXEditInfo& EditInfo) {
  PaintEditFrameWith(Canvas, ARect, ItemInfo, EditInfo, 2, clBtnFace);
}

void TZVXOffice11XPTheme::PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (IsRectEmpty(ARect)) return;
  // Only a hovered item is filled; the frame comes in every case.
  if (I.Enabled && I.HoverKind != hkNone) FillRectColor(Canvas.Handle(), ARect, ItemColor(I, kFill));
  // Drawn after the fill so that the frame stays visible on top of it.
  FrameRectColor(Canvas.Handle(), ARect, ItemColor(I, kFrame), true);
}

void TZVXOffice11XPTheme::PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (IsRectEmpty(ARect)) return;
  // No image-column gradient: the popup's background strip stands for it.
  TRect F = ARect;
  // Outside a toolbox the frame keeps one pixel clear at the left and right: an item from 0 to 120
  // is framed from 1 to 119.
  if (!IsToolbox(I.ViewType)) F = TRect{ARect.Left + 1, ARect.Top, ARect.Right - 1, ARect.Bottom};
  PaintFrame(Canvas, F, I);
}

void TZVXOffice11XPTheme::PaintMenuCheckBox(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& I) {
  // For an item (0, 0, 120, 22) with PopupMargin 22 the box is (2, 1, 22, 21), 20 x 20. A margin
  // of 2 or less leaves it empty and nothing is drawn.
  TRect box{ARect.Left + 2, ARect.Top + 1, ARect.Left + I.PopupMargin, ARect.Bottom - 1};
  if (IsRectEmpty(box)) return;
  FrameRectColor(Canvas.Handle(), box, ImageBackColor(I, kFrame), true);
  // The frame call has shrunk box by one pixel per side, so the gradient fills only the inside:
  // the item's fill colour at the bottom, GradLight at the top.
  LinearGradient(Canvas, box, ImageBackColor(I, kFill), true, Unit.GradLight);
}

void TZVXOffice11XPTheme::PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, bool Horizontal,
                                         bool) {
  // The caller's line-separator flag is ignored; false is passed on in every case.
  PaintSeparatorWith(Canvas, ARect, I, Horizontal, false);
}

// ---- Docks, panels and floating windows ----------------------------------------------------

void TZVXOffice11XPTheme::PaintPanelRings(Canvas& Canvas, const TRect& R, const TZVXDockPanelInfo& Info, TColor B,
                                          bool AlwaysNormal, TColor FaceRing) {
  HDC dc = Canvas.Handle();
  const int lum = ColorLuma(clBtnFace);
  TRect ring = R;
  if (!AlwaysNormal && (LowColorDisplay || lum < 64 || lum > 250)) {
    // A checkered ring between two rings of the panel colour, for screens
    // and schemes where a grey ring would not show.
    FrameRectColor(dc, ring, B, true);
    // The call above has already moved ring one pixel inwards, so this is the second ring.
    const TRect checker = ring;
    // The second pattern colour follows the face brightness: a luma of 30 gives white, 192 or 255
    // gives clBtnShadow.
    Canvas.Brush.Bitmap = AllocPatternBitmap(B, lum >= 64 ? clBtnShadow : clWhite);
    Canvas.FrameRect(checker);
    // Detaches the pattern and leaves a solid B brush, so later brush painting does not come out
    // checkered.
    Canvas.Brush.Bitmap = nullptr;
    Canvas.Brush.Color = B;
    Canvas.Brush.Style = bsSolid;
    // Solid corners for the checkered ring; an empty rectangle has no corner pixels to set.
    if (!IsRectEmpty(checker)) {
      const COLORREF c = ColorToRGB(B);
      SetPixelV(dc, checker.Left, checker.Top, c);
      SetPixelV(dc, checker.Right - 1, checker.Top, c);
      SetPixelV(dc, checker.Left, checker.Bottom - 1, c);
      SetPixelV(dc, checker.Right - 1, checker.Bottom - 1, c);
    }
    // Canvas.FrameRect does not move the rectangle as FrameRectColor does here, so the step
    // inwards is made by hand.
    InflateRect(ring, -1, -1);
    FrameRectColor(dc, ring, B, true);
    return;
  }
  FrameRectColor(dc, ring, FaceRing, true);
  // Saved before the next call shrinks ring; the corner pixels below belong to this rectangle.
  const TRect second = ring;
  FrameRectColor(dc, ring, B, true);
  // The corners of the inner ring next to the caption bar.
  if (IsRectEmpty(second)) return;
  const COLORREF face = ColorToRGB(FaceRing);
  // With R = (0, 0, 100, 80), second is (1, 1, 99, 79). A vertical panel gets pixels (1, 1) and
  // (98, 1), any other (1, 1) and (1, 78).
  SetPixelV(dc, second.Left, second.Top, face);
  if (Info.IsVertical)
    SetPixelV(dc, second.Right - 1, second.Top, face);
  else
    SetPixelV(dc, second.Left, second.Bottom - 1, face);
}

void TZVXOffice11XPTheme::PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& Info) {
  if (IsRectEmpty(R)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintDockPanelNCArea, R);
  // The panel colour comes in through the canvas brush, so it is read before the rings change that
  // brush.
  const TColor B = Canvas.Brush.Color;
  PaintPanelRings(Canvas, R, Info, B, false);
  // The bar is the gradient alone, without a closing line; it ends one
  // pixel before its depth.
  const int32_t h = GetSystemMetrics(SM_CYSMCAPTION);
  // The bar comes first because the rectangle it returns places both the close button and the
  // caption.
  TRect K = PaintPanelCaptionBar(Canvas, R, Info, h, clNone);
  PaintPanelCloseButton(Canvas, K, Info, h);
  PaintPanelCaption(Canvas, K, Info, 4, clBtnText);
}

void TZVXOffice11XPTheme::PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) {
  PaintFloatingBorderWith(Canvas, ARect, WindowInfo, true, TCaptionFill::Gradient);
}

void TZVXOffice11XPTheme::PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& Info) {
  if (IsRectEmpty(R)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintToolbarNCArea, R);
  if (IsNormalToolbar(Info.ViewType) || IsToolWindow(Info.ViewType))
    PaintToolbarBorder(Canvas, R, MenuBarColor);
  else
    FillRectColor(Canvas.Handle(), R, MenuBarColor);
  // Steps inside the border so that the grip is placed clear of it; a bar that cannot be dragged
  // has no grip.
  InflateRect(R, -2, -2);
  if (!Info.AllowDrag) return;
  PaintToolbarGrip(Canvas, R, Info, 0);
}

// ---- Status bar ---------------------------------------------------------------------------

void TZVXOffice11XPTheme::PaintFaceSizeGrip(Canvas& Canvas, const TRect& R) {
  // Built from button-face colours, not from the unit-wide grip colours.
  PaintOffice11SizeGrip(Canvas, R, MakeOffice11GripPalette(clBtnFace, clBtnShadow, clBtnHighlight));
}

void TZVXOffice11XPTheme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  if (IsRectEmpty(R)) return;
  // After the last pane the divider stands just beyond it.
  TZVXClipGuard clip(Canvas, *this, slPaintStatusBar, R, Part == STP_LASTPANE);
  HDC dc = Canvas.Handle();
  switch (Part) {
    case STP_BODY: {
      FillRectColor(dc, R, clBtnFace);
      // Shading lines: darker at the top, a faint edge at the bottom.
      static constexpr int kTop[5] = {200, 128, 64, 32, 12};
      static constexpr int kBottom[3] = {8, 16, 24};
      for (int k = 0; k < 5; ++k)
        LineColor(dc, R.Left, R.Top + k, R.Right, R.Top + k, WeightMixNearest(clBtnShadow, clBtnFace, kTop[k]));
      // With R.Top = 0 and R.Bottom = 22 the top loop covers rows 0 to 4 and this one rows 19 to
      // 21. In a bar under 8 pixels high the two overlap, and these later lines win.
      for (int k = 0; k < 3; ++k)
        LineColor(dc, R.Left, R.Bottom - 3 + k, R.Right, R.Bottom - 3 + k,
                  WeightMixNearest(clBtnShadow, clBtnFace, kBottom[k]));
      break;
    }
    case STP_PANE:
    case STP_LASTPANE: {
      // A raised divider at the pane's right; after the last pane it stands
      // just beyond the pane.
      const int32_t x = Part == STP_PANE ? R.Right - 3 : R.Right;
      // With R.Right = 100 the two lines stand at 97 and 98, or at 100 and 101 after the last
      // pane. The second is one pixel lower and to the right, which gives the raised look.
      LineColor(dc, x, R.Top + 4, x, R.Bottom - 3, clBtnShadow);
      LineColor(dc, x + 1, R.Top + 5, x + 1, R.Bottom - 2, clBtnHighlight);
      break;
    }
    case STP_GRIP: {
      PaintFaceSizeGrip(Canvas, R);
      break;
    }
    default: break;
  }
}

}  // namespace zvx
