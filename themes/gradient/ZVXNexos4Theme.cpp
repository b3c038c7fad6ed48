// SPDX-License-Identifier: MIT
#include "themes/gradient/ZVXNexos4Theme.h"

#include "framework/ZVXClipGuard.h"
#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"

namespace zvx {

namespace {

// Paints buttons, edit buttons, checked popup columns and dock caption bars in white, silver and
// pale blue glass, and leaves other parts to the Nexos2 base. The public constructor delegates to
// the protected one and then fills the colour cache. The painters take their text, fill and
// outline colours from that cache and from Settings, so the cache has to be filled before drawing
// starts. Several steps also hand a colour on through Canvas.Pen: one sets the pen and a later
// outline call draws with it.
constexpr TColor kCheckerLight = 0x00FFF0F0;

TNexosSettings MakeNexos4Settings() {
  TNexosSettings s;
  s.MenuBarItemsAsButtons = false;
  s.SolidToolbarShadow = true;
  s.GradientCaptions = false;
  s.CaptionTextGlow = false;
  s.DottedSizeGrip = false;
  s.GlassCheckedControls = true;
  s.GlassEditButtons = true;
  s.BaseColor = 0x00F6DAC9;
  s.AccentColor = 0x00C0C0C0;
  return s;
}

}  // namespace

// ---- Unit ----------------------------------------------------------------------------------------

const TNexosSettings& TZVXNexos4Theme::Nexos4Settings() {
  static const TNexosSettings settings = MakeNexos4Settings();
  return settings;
}

TNexosClassResources& TZVXNexos4Theme::Nexos4Resources() {
  // One instance per thread, created on that thread's first call, so a theme gets the resources of
  // the thread that constructs it.
  static thread_local TNexosClassResources resources;
  return resources;
}

TColor TZVXNexos4Theme::Nexos4ButtonMixColor() {
  static const TColor mix = PercentMix(Nexos4Settings().BaseColor, Nexos4Settings().AccentColor, 90);
  return mix;
}

TZVXNexos4Theme::TZVXNexos4Theme(const std::string& Name)
    : TZVXNexos4Theme(Name, Nexos4Settings(), Nexos4Resources(), Nexos4ButtonMixColor()) {
  // Virtual calls made during construction reach the overrides of the class being built, not those
  // of a class derived from it. The call is therefore here and not in the protected constructor,
  // and a derived theme has to make it in its own constructor.
  SetupColorCache();
}

TZVXNexos4Theme::TZVXNexos4Theme(const std::string& Name, const TNexosSettings& UnitSettings,
                                 TNexosClassResources& ClassResources, TColor ButtonMix)
    : TZVXNexos2Theme(Name, UnitSettings, ClassResources), ButtonMixColor(ButtonMix) {}

std::unique_ptr<TZVXTheme> CreateNexos4Theme(const std::string& Name) {
  return std::make_unique<TZVXNexos4Theme>(Name);
}

// ---- Colour cache and queries ----------------------------------------------------------------------

void TZVXNexos4Theme::SetupButtonColors() {
  // The base fills the table first and would overwrite these entries if it ran last. Column 1 is
  // text: row 2 takes the text of row 0, and row 6 starts from white before EnsureContrast
  // compares it with the row's own fill in column 0.
  TZVXNexos2Theme::SetupButtonColors();
  auto& B = Cache.ButtonColors;
  B[2][1] = B[0][1];
  B[4][1] = clBlack;
  B[6][1] = clWhite;
  EnsureContrast(B[6][1], B[6][0], 180);
}

void TZVXNexos4Theme::SetupMenuItemColors() {
  TZVXNexos2Theme::SetupMenuItemColors();
  // MenuBarHotTextColor returns this same entry, so black here also sets the hot text of the menu
  // bar.
  Cache.MenuItemColors[2][1] = clBlack;
}

int32_t TZVXNexos4Theme::QueryIntegerMetric(int32_t Id) {
  if (Id == IMT_MENU_IMAGE_TEXT_GAP) return 0;
  return TZVXNexos2Theme::QueryIntegerMetric(Id);
}

// ---- Painting ------------------------------------------------------------------------------------------

TColor TZVXNexos4Theme::CheckMarkColor(const TZVXItemInfo& I) const {
  return I.Enabled ? clBlack : Cache.MenuItemColors[1][1];
}

void TZVXNexos4Theme::PaintDropDownArrow(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintDropDownArrow, ARect);
  DrawDropDownTriangles(Canvas, ARect, I, ItemStateColor(I, 1));
}

void TZVXNexos4Theme::PaintPressedButtonBase(Canvas& Canvas, const TRect& R, const TZVXItemInfo& I) {
  // The pen is part of the result: both branches set it, because PaintPressedButton outlines with
  // it unless one of its checked cases replaces it.
  if (I.Pushed || IsHovered(I)) {
    GlassGradientFill(Canvas, R, clWhite, Settings.AccentColor, true);
    Canvas.Pen.Color = Cache.ButtonColors[2][2];
  } else {
    if (HasArea(R)) FillRectColor(Canvas.Handle(), R, clWhite);
    Canvas.Pen.Color = 0x00A0A0A0;
  }
}

void TZVXNexos4Theme::PaintPressedButton(Canvas& Canvas, TRect R, const TZVXItemInfo& I, int LeftCut,
                                         int RightCut) {
  // The fill stays one pixel inside the outline: R 0,0,20,20 is filled as 1,1,19,19 and outlined
  // at full size. The checked-and-pushed and checked-and-hovered cases paint over the base fill
  // and replace its pen; a button that is just checked keeps the white fill and grey pen.
  InflateRect(R, -1, -1);
  PaintPressedButtonBase(Canvas, R, I);
  if (I.Selected && I.Pushed) {
    TwoColorGradientFill(Canvas, R, clWhite, Settings.AccentColor, true);
    Canvas.Pen.Color = Cache.ButtonColors[2][2];
  } else if (I.Selected && IsHovered(I)) {
    GlassGradientFill(Canvas, R, ButtonMixColor, clWhite, true);
    Canvas.Pen.Color = Settings.BaseColor;
  }
  InflateRect(R, 1, 1);
  CutCornerOutline(Canvas, R, LeftCut, RightCut);
}

TRect TZVXNexos4Theme::CheckedColumnRect(const TRect& ARect, const TZVXItemInfo& I) const {
  return Deflated(TZVXNexos2Theme::CheckedColumnRect(ARect, I), 1);
}

void TZVXNexos4Theme::PaintCheckedColumnFill(Canvas& Canvas, TRect& C, const TZVXItemInfo& I) {
  const TRect inner = Deflated(C, 1);
  if (HasArea(inner)) FillRectColor(Canvas.Handle(), inner, clWhite);
  Canvas.Pen.Color = (I.Pushed || IsHovered(I)) ? CheckedColumnHotPen() : TColor(0x00A0A0A0);
  CutCornerOutline(Canvas, C, 2, 2);
}

void TZVXNexos4Theme::PaintDockCaptionBar(Canvas& Canvas, const TRect& C, bool Across) {
  if (Settings.GradientCaptions) {
    TZVXNexos2Theme::PaintDockCaptionBar(Canvas, C, Across);
    return;
  }
  GlassGradientFill(Canvas, C, 0x00F0F0F0, clWhite, Across);
  if (Across)
    LineColor(Canvas.Handle(), C.Left, C.Bottom - 1, C.Right, C.Bottom - 1, Cache.GripLineColor);
  else
    LineColor(Canvas.Handle(), C.Right - 1, C.Top, C.Right - 1, C.Bottom, Cache.GripLineColor);
}

void TZVXNexos4Theme::PaintDropDownFace(Canvas& Canvas, TRect& R, bool Pressed, bool Hot, bool Embedded) {
  // R is a reference so that an edge taken by EditButtonFrame also moves the arrow that
  // PaintEditButton draws next. The pressed branches fill R without a frame.
  if (!Pressed)
    EditButtonFrame(Canvas, R, false, Hot, Embedded);
  else if (Settings.GlassEditButtons)
    GlassGradientFill(Canvas, R, clWhite, Settings.AccentColor, true);
  else if (HasArea(R))
    FillRectChecker(Canvas.Handle(), R, clWindow, kCheckerLight);
}

void TZVXNexos4Theme::PaintPressedSpinHalf(Canvas& Canvas, const TRect& Half) {
  GlassGradientFill(Canvas, Half, clWhite, Settings.AccentColor, true);
}

void TZVXNexos4Theme::PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& I, const TZVXEditBtnInfo& BI) {
  TZVXClipGuard clip(Canvas, *this, slPaintEditButton, ARect);
  TRect R = ARect;
  R.Left += 1;
  const bool embedded = IsEmbeddedToolbar(I.ViewType);
  if (BI.ButtonType == EBT_DROPDOWN) {
    const bool disabled = BI.ButtonState & EBDS_DISABLED, hot = BI.ButtonState & EBDS_HOT,
               pressed = BI.ButtonState & EBDS_PRESSED;
    if (!disabled)
      PaintDropDownFace(Canvas, R, pressed, hot, embedded);
    else
      FrameRectColor(Canvas.Handle(), R, Cache.ButtonColors[1][2], true);
    PaintDropDownArrow(Canvas, R, I);
    return;
  }
  if (BI.ButtonType != EBT_SPIN) return;
  const bool disabled = BI.ButtonState & EBSS_DISABLED, hot = BI.ButtonState & EBSS_HOT;
  // The lambda sets I.Pushed for each half so that ItemStateColor sees that half's state. The item
  // belongs to the caller, so the old value is put back at the end.
  const bool wasPushed = I.Pushed;
  // One half: its fill or frame, then its arrow pointing up or down.
  auto half = [&](TRect H, bool pressed, bool up) {
    I.Pushed = pressed;
    if (!disabled) {
      if (pressed)
        PaintPressedSpinHalf(Canvas, H);
      else if (hot)
        GlassGradientFill(Canvas, H, Cache.HotFill, clWhite, true);
      EditButtonFrame(Canvas, H, pressed, hot, embedded);
    }
    const TColor arrow = ItemStateColor(I, 1);
    if (up) {
      // The centre is computed after EditButtonFrame, which may have shrunk H. For H from 0 to 11,
      // cy is 5, so the base lies at 6 and the tip at 4.
      const int cx = (H.Left + H.Right) / 2, cy = (H.Top + H.Bottom - 1) / 2;
      FillTriangle(Canvas, {cx - 2, cy + 1}, {cx + 2, cy + 1}, {cx, cy - 1}, arrow);
    } else {
      const int cx = (H.Left + H.Right) / 2, cy = (H.Top + H.Bottom) / 2;
      FillTriangle(Canvas, {cx - 2, cy - 1}, {cx + 2, cy - 1}, {cx, cy + 1}, arrow);
    }
  };
  // The two roundings give both halves the same height. From 0 to 21 the upper half is 0 to 11 and
  // the lower 10 to 21, sharing row 10; from 0 to 20 they meet at 10 without overlap.
  half(TRect{R.Left, R.Top, R.Right, (R.Top + R.Bottom + 1) / 2}, BI.ButtonState & EBSS_UP, true);
  half(TRect{R.Left, (R.Top + R.Bottom) / 2, R.Right, R.Bottom}, BI.ButtonState & EBSS_DOWN, false);
  I.Pushed = wasPushed;
}

}  // namespace zvx
