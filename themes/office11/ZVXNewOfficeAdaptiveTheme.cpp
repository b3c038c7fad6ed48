// SPDX-License-Identifier: MIT
#include "themes/office11/ZVXNewOfficeAdaptiveTheme.h"

#include "framework/ZVXUtils.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"

namespace zvx {

namespace {

// This class's unit-wide colours and class-wide resources.
thread_local TZVXOffice11UnitColors gUnitColors;
// Being thread_local, this pair exists once per thread: themes of this class created on one thread
// are handed the same two objects by reference, so a new theme that builds its colours rewrites
// the ones an older theme there is using.
thread_local TZVXOffice11ClassResources gResources;

}  // namespace

std::unique_ptr<TZVXTheme> CreateNewOfficeAdaptiveTheme(const std::string& Name) {
  return std::make_unique<TZVXNewOfficeAdaptiveTheme>(Name);
}

// Answers the calling thread's copy, so a call from another thread does not see the colours built
// here.
const TZVXOffice11UnitColors& TZVXNewOfficeAdaptiveTheme::ClassUnitColors() { return gUnitColors; }
const TZVXOffice11ClassResources& TZVXNewOfficeAdaptiveTheme::ClassResources() { return gResources; }

TZVXNewOfficeAdaptiveTheme::TZVXNewOfficeAdaptiveTheme(const std::string& Name)
    : TZVXNewOfficeAdaptiveTheme(Name, gUnitColors, gResources, true) {}

// The base gets false for its own build flag, so that the colours are not built twice. A derived
// class passes its own storage and BuildColors false, then runs its own SetupColorCache once its
// base part exists.
TZVXNewOfficeAdaptiveTheme::TZVXNewOfficeAdaptiveTheme(const std::string& Name, TZVXOffice11UnitColors& UnitColors,
                                                       TZVXOffice11ClassResources& Resources, bool BuildColors)
    : TZVXOffice11AdaptiveTheme(Name, UnitColors, Resources, false) {
  // Virtual calls made from here still stop at this class, because a derived part has not been
  // constructed yet.
  if (BuildColors) TZVXNewOfficeAdaptiveTheme::SetupColorCache();
}

// ---- Colours ---------------------------------------------------------------------------

void TZVXNewOfficeAdaptiveTheme::SetupGradientColors() {
  // The base call comes first: the code below reads GradLight and GradDark and reworks them in
  // place.
  TZVXOffice11AdaptiveTheme::SetupGradientColors();
  // Without visual styles the base's gradient and grip colours stay as they are.
  if (!VisualStylesActive) return;
  // A caption gradient with ends far apart in brightness is softened: both
  // ends move a fifth of the way towards each other. The grip colours come
  // from the caption colour.
  TZVXOffice11UnitColors& u = Unit;
  // The limit is strict: a difference of 41 is softened, 40 is not. A light end that is darker
  // than the dark end gives a negative difference and is left alone.
  const bool pulled = ColorLuma(u.GradLight) - ColorLuma(u.GradDark) > 40;
  TColor t = clNone;
  if (pulled) {
    // The new dark end waits in t because the next line still needs the old one. With channel
    // values 100 dark and 200 light, t is 120 and the light end becomes 180; overwriting GradDark
    // first would give 184.
    t = PercentMix(u.GradDark, u.GradLight, 80);
    u.GradLight = PercentMix(u.GradDark, u.GradLight, 20);
    u.GradDark = t;
  }
  // From here on GradDark is the softened end, so the grip and frame colours follow the gradient
  // that is really painted.
  u.GripLight = WeightMixNearest(u.GradDark, clWhite, 48);
  u.GripDark = PercentMix(u.GradDark, clBlack, 50);
  u.GripShine = pulled ? t : WeightMixNearest(clHighlight, clWhite, 64);
  // Softening moves both ends equally, so the midpoint hardly changes: 100 and 200 give 150, and
  // so do 120 and 180.
  u.BarFrameColor = PercentMix(u.GradDark, u.GradLight, 50);
  u.MenuBarColor = u.BarFrameColor;
  ToolbarColor = u.GradLight;
}

void TZVXNewOfficeAdaptiveTheme::SetupColorCache() {
  // The base fills the whole cache first; the entries set below would otherwise be overwritten.
  TZVXOffice11AdaptiveTheme::SetupColorCache();
  // A darker popup border, and an open item filled like the bar frame.
  PopupFrameColor = PercentMix(clBtnText, clHighlight, 50);
  // Needs PopupColor, which is not set here and so must already hold its value.
  EnsureContrast(PopupFrameColor, PopupColor, 100);
  ButtonColors[7].Fill = Unit.BarFrameColor;
  // Taken after the contrast step, so open items and popups share the same adjusted border.
  ButtonColors[7].Frame = PopupFrameColor;
  // Stays last so that the entries changed above are resolved with the rest.
  ResolveCacheColors();
}

// ---- Backgrounds ---------------------------------------------------------------------

void TZVXNewOfficeAdaptiveTheme::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect,
                                              TColor AColor, bool Transparent, int32_t ViewType) {
  if (Transparent) return;
  TRect R;
  // R is the part of ARect that needs repainting; when the two rectangles do not meet there is
  // nothing to do.
  if (!IntersectRect(R, ClipRect, ARect)) return;
  if (IsNormalToolbar(ViewType) || IsToolWindow(ViewType))
    PaintToolbarGradient(Canvas, DockRect, ARect, R, true);
  else
    PaintSoftViewBackground(Canvas, DockRect, ARect, R, AColor, ViewType, Unit.GradDark);
}

// Both gradient ends are placed by PaintRect alone; the client rectangle and the dock position are
// ignored. With the false flag the first colour lands at the right.
void TZVXNewOfficeAdaptiveTheme::PaintDock(Canvas& Canvas, TRect, TRect PaintRect, int32_t) {
  // Dark at the left.
  LinearGradient(Canvas, PaintRect, Unit.GradLight, false, Unit.GradDark);
}

// ---- Buttons and menu items -------------------------------------------------------------

TColor TZVXNewOfficeAdaptiveTheme::DesignFrameColor(const TZVXItemInfo&) const { return clSilver; }

TColor TZVXNewOfficeAdaptiveTheme::ButtonFrameColor(const TZVXItemInfo& I) const { return SoftButtonFrameColor(I); }

void TZVXNewOfficeAdaptiveTheme::PaintButtonFill(Canvas& Canvas, const TRect& R, const TZVXItemInfo& I) {
  // Both conditions must hold: a selected menu item and an unselected toolbar button go to the
  // base. Hover is tested before Pushed below, so a pushed item without hover still gets the
  // gradient. The solid hot colour is halfway between the fixed ends, about R 244, G 184, B 80.
  if (!(I.Selected && (I.ViewType & VT_TOOLBAR))) {
    TZVXOffice11AdaptiveTheme::PaintButtonFill(Canvas, R, I);
    return;
  }
  // Checked toolbar items: the orange gradient at rest, solid when hot.
  if (I.HoverKind == hkNone)
    LinearGradient(Canvas, R, CheckedLight, true, CheckedDark);
  else if (I.Pushed)
    FillRectColor(Canvas.Handle(), R, ImageBackColor(I, kFill));
  else
    FillRectColor(Canvas.Handle(), R, PercentMix(CheckedLight, CheckedDark, 50));
}

void TZVXNewOfficeAdaptiveTheme::PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  // The frame leaves one column free at each side: an item from 0 to 100 is framed from 1 to 99.
  if (IsRectEmpty(ARect)) return;
  PaintFrame(Canvas, TRect{ARect.Left + 1, ARect.Top, ARect.Right - 1, ARect.Bottom}, I);
}

void TZVXNewOfficeAdaptiveTheme::PaintMenuCheckBox(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& I) {
  if (I.HoverKind != hkNone) {
    // The hot box is one pixel larger on every side than the resting one. With Left 0 and
    // PopupMargin 24 it spans 1 to 25, against 2 to 24 at rest. Framing with true shrinks box by a
    // pixel, so the fill covers just the inside.
    TRect box{ARect.Left + 1, ARect.Top, ARect.Left + 1 + I.PopupMargin, ARect.Bottom};
    if (IsRectEmpty(box)) return;
    FrameRectColor(Canvas.Handle(), box, ImageBackColor(I, kFrame), true);
    FillRectColor(Canvas.Handle(), box, PercentMix(CheckedLight, CheckedDark, 50));
  } else {
    // A PopupMargin of 2 or less leaves no box here, and the next line returns.
    TRect box{ARect.Left + 2, ARect.Top + 1, ARect.Left + I.PopupMargin, ARect.Bottom - 1};
    if (IsRectEmpty(box)) return;
    FrameRectColor(Canvas.Handle(), box, ImageBackColor(I, kFrame), true);
    LinearGradient(Canvas, box, CheckedLight, true, CheckedDark);
  }
}

void TZVXNewOfficeAdaptiveTheme::PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, bool Horizontal,
                                                bool LineSeparator) {
  // A blank separator shows nothing, in either orientation.
  if (!I.Enabled) return;
  // The base is reached just for enabled separators; an empty rectangle is passed on unchecked.
  TZVXOffice11AdaptiveTheme::PaintSeparator(Canvas, ARect, I, Horizontal, LineSeparator);
}

// ---- Panels, floating windows and toolbars -------------------------------------------------

void TZVXNewOfficeAdaptiveTheme::PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& Info) {
  if (IsRectEmpty(R)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintDockPanelNCArea, R);
  HDC dc = Canvas.Handle();
  // The caller hands over the panel colour in the canvas brush, so it is read before any painting
  // can change the brush.
  const TColor B = Canvas.Brush.Color;
  TRect ring = R;
  FrameRectColor(dc, ring, Unit.BarFrameColor, true);
  // Kept because the next call shrinks ring again. For R from 0,0 to 200,100 this is 1,1 to
  // 199,99, so a vertical panel gets its corner pixels at 1,1 and 198,1.
  const TRect second = ring;
  FrameRectColor(dc, ring, B, true);
  // The corners of the inner ring next to the caption bar.
  SetPixelV(dc, second.Left, second.Top, 0x00E0E0E0);
  if (Info.IsVertical)
    SetPixelV(dc, second.Right - 1, second.Top, 0x00E0E0E0);
  else
    SetPixelV(dc, second.Left, second.Bottom - 1, 0x00E0E0E0);

  const int32_t h = GetSystemMetrics(SM_CYSMCAPTION);
  TRect K = PaintPanelCaptionBar(Canvas, R, Info, h, 0x00808080);
  PaintPanelCloseButton(Canvas, K, Info, h);
  // A row of grip dots at the start of the bar.
  const TZVXOffice11GripPalette P = GripPalette();
  if (Info.IsVertical) {
    // Dots are four pixels apart: a bar from 0 to 20 has them at 2, 6, 10 and 14, and one of five
    // pixels or less has none. The 64-bit counter cannot overflow near the end of the coordinate
    // range.
    for (int64_t y = int64_t(K.Top) + 2; y < int64_t(K.Bottom) - 3; y += 4)
      PaintOffice11GripDot(Canvas, K.Left + 1, int32_t(y), P);
  } else {
    for (int64_t x = int64_t(K.Left) + 2; x < int64_t(K.Right) - 3; x += 4)
      PaintOffice11GripDot(Canvas, int32_t(x), K.Top + 1, P);
  }
  PaintPanelCaption(Canvas, K, Info, 9, clBlack);
}

void TZVXNewOfficeAdaptiveTheme::PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) {
  PaintFloatingBorderWith(Canvas, ARect, WindowInfo, false, TCaptionFill::Solid);
}

void TZVXNewOfficeAdaptiveTheme::PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& Info) {
  if (IsRectEmpty(R)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintToolbarNCArea, R);
  // VT_TOOLBAR is compared as a whole value here, so further bits in ViewType do not match this
  // middle test.
  if (IsNormalToolbar(Info.ViewType) || Info.ViewType == VT_TOOLBAR || IsToolWindow(Info.ViewType))
    PaintToolbarBorder(Canvas, R);
  else
    LinearGradient(Canvas, R, Unit.GradLight, false, Unit.GradDark);  // dark at the left
  // Steps inside the two-pixel border, so that the grip is placed within it.
  InflateRect(R, -2, -2);
  if (!Info.AllowDrag) return;
  PaintToolbarGrip(Canvas, R, Info, 1);
}

}  // namespace zvx
