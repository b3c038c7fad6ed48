// SPDX-License-Identifier: MIT
#include "themes/gradient/ZVXNexos5Theme.h"

#include <algorithm>
#include <climits>

#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"

namespace zvx {

namespace {

// Repaints the bars, captions and grips of the Nexos4 base in white and grey. The colour steps run
// their base version first and then overwrite single cache entries, which the painters read later:
// GripLineColor, for instance, draws both the caption rules and the menu strip shadow. Caption
// bars go through the shared GreyCaptionBar without looking at GradientCaptions, while the caption
// close button and the floating caption text do depend on that setting.
constexpr TColor kGripDark = 0x00AFAFAF;   // (R 175, G 175, B 175)
constexpr TColor kGripLight = 0x00CECAC7;  // (R 199, G 202, B 206)

TNexosSettings MakeNexos5Settings() {
  TNexosSettings s;
  s.MenuBarItemsAsButtons = false;
  s.SolidToolbarShadow = true;
  s.GradientCaptions = true;
  s.CaptionTextGlow = false;
  s.DottedSizeGrip = false;
  // Not a choice in this unit: a hot check box or radio button always gets
  // the base-colour glass, which is what this value selects.
  s.GlassCheckedControls = true;
  s.GlassEditButtons = true;
  s.BaseColor = 0x00F6DAC9;
  s.AccentColor = 0x00C0C0C0;
  return s;
}

}  // namespace

// ---- Unit ----------------------------------------------------------------------------------------

const TNexosSettings& TZVXNexos5Theme::Nexos5Settings() {
  static const TNexosSettings settings = MakeNexos5Settings();
  return settings;
}

TNexosClassResources& TZVXNexos5Theme::Nexos5Resources() {
  static thread_local TNexosClassResources resources;
  return resources;
}

TColor TZVXNexos5Theme::Nexos5ButtonMixColor() {
  static const TColor mix = PercentMix(Nexos5Settings().BaseColor, Nexos5Settings().AccentColor, 90);
  return mix;
}

TZVXNexos5Theme::TZVXNexos5Theme(const std::string& Name)
    : TZVXNexos5Theme(Name, Nexos5Settings(), Nexos5Resources(), Nexos5ButtonMixColor()) {
  // Runs while the object is a TZVXNexos5Theme, so the colour overrides below take effect. The
  // protected constructor leaves this call to the derived class.
  SetupColorCache();
}

TZVXNexos5Theme::TZVXNexos5Theme(const std::string& Name, const TNexosSettings& UnitSettings,
                                 TNexosClassResources& ClassResources, TColor ButtonMix)
    : TZVXNexos4Theme(Name, UnitSettings, ClassResources, ButtonMix) {}

std::unique_ptr<TZVXTheme> CreateNexos5Theme(const std::string& Name) {
  return std::make_unique<TZVXNexos5Theme>(Name);
}

// ---- Colour cache ------------------------------------------------------------------------------------

void TZVXNexos5Theme::SetupViewColors() {
  TZVXNexos4Theme::SetupViewColors();
  Cache.MenuBarColor = Cache.FaceColor = clWhite;
  Cache.GripLineColor = 0x00A8A8A8;
}

void TZVXNexos5Theme::SetupWindowColors() {
  TZVXNexos4Theme::SetupWindowColors();
  // FloatingCaptionTextColor returns this entry for Kind 0, State 0. Black is the starting value
  // that EnsureContrast then compares with mid grey.
  Cache.WindowColors[0][0][2] = clBlack;
  EnsureContrast(Cache.WindowColors[0][0][2], clGray, 180);
}

void TZVXNexos5Theme::SetupMenuItemColors() {
  TZVXNexos4Theme::SetupMenuItemColors();
  // Replaces the black set by Nexos4 with the button table's text for row 4, so SetupButtonColors
  // must already have run in the same refresh.
  Cache.MenuItemColors[2][1] = Cache.ButtonColors[4][1];
}

// ---- Painting --------------------------------------------------------------------------------------------

void TZVXNexos5Theme::PaintPressedButtonBase(Canvas& Canvas, const TRect& R, const TZVXItemInfo& I) {
  if (I.Pushed || IsHovered(I)) {
    // PaintPressedButton uses this same gradient and pen for a checked and pushed button, so a
    // pushed button looks the same whether it is checked or not.
    TwoColorGradientFill(Canvas, R, clWhite, Settings.AccentColor, true);
    Canvas.Pen.Color = Cache.ButtonColors[2][2];
  } else {
    TZVXNexos4Theme::PaintPressedButtonBase(Canvas, R, I);
  }
}

bool TZVXNexos5Theme::PaintGlossyCloseButton(Canvas& Canvas, TRect Q, int Row, TColor PressedGlyph) {
  // Returning before the canvas is touched lets the caller paint the remaining rows itself.
  if (Row != 3 && Row != 4) return false;
  InflateRect(Q, -1, -1);
  TColor glyph;
  if (Row == 4) {
    GlassGradientFill(Canvas, Q, Cache.HotFill, clWhite, true);
    Canvas.Pen.Color = Cache.ButtonColors[4][2];
    glyph = clWhite;
  } else {
    TwoColorGradientFill(Canvas, Q, 0x00F0F0F0, 0x00D0D0D0, true);
    Canvas.Pen.Color = clSilver;
    glyph = PressedGlyph;
  }
  CutCornerOutline(Canvas, Q, 1, 1);
  DrawCloseGlyph(Canvas, Q, glyph);
  return true;
}

void TZVXNexos5Theme::PaintCaptionCloseButton(Canvas& Canvas, TRect Q, int Row, bool Vertical) {
  if (!Settings.GradientCaptions) {
    TZVXNexos4Theme::PaintCaptionCloseButton(Canvas, Q, Row, Vertical);
    return;
  }
  if (PaintGlossyCloseButton(Canvas, Q, Row, clBlack)) return;
  // Rows 3 and 4 are already handled. Row 1 has its own frame colour and other rows fall back to
  // row 0, so row 2 is framed like row 0.
  const int r = Row == 1 ? 1 : 0;
  FrameRectColor(Canvas.Handle(), Q, Cache.ButtonColors[r][2], true);
  DrawCloseGlyph(Canvas, Q, clBlack);
}

void TZVXNexos5Theme::PaintDockCaptionBar(Canvas& Canvas, const TRect& C, bool Across) {
  GreyCaptionBar(Canvas, C, Across, Cache.GripLineColor);
}

void TZVXNexos5Theme::PaintFloatingCaptionFill(Canvas& Canvas, const TRect& C, int LineLead) {
  GreyCaptionBar(Canvas, C, true, Cache.GripLineColor, LineLead);
}

TColor TZVXNexos5Theme::FloatingCaptionTextColor(int Kind, int State) const {
  // State indexes the window table directly and must be valid there. Other kinds, and flat
  // captions, get black.
  if (Kind == 0 && Settings.GradientCaptions) return Cache.WindowColors[0][State][2];
  return clBlack;
}

void TZVXNexos5Theme::PaintToolbarShadow(Canvas& Canvas, const TRect& S, const TRect& R,
                                         const TZVXToolbarInfo& TI) {
  if (!(Settings.SolidToolbarShadow && IsMenuStrip(TI.ViewType))) {
    TZVXNexos4Theme::PaintToolbarShadow(Canvas, S, R, TI);
    return;
  }
  HDC dc = Canvas.Handle();
  // The lines form an L on the last row and column of S. For S 0,0,10,10 the bottom line is at y 9
  // and the right line at x 9 starting from y 1, which leaves the top right pixel unpainted.
  LineColor(dc, S.Left, S.Bottom - 1, S.Right, S.Bottom - 1, Cache.GripLineColor);
  LineColor(dc, S.Right - 1, S.Top + 1, S.Right - 1, S.Bottom - 1, Cache.GripLineColor);
}

void TZVXNexos5Theme::DrawGripStep(Canvas& Canvas, int X, int Y, bool Double, bool Vertical) {
  const int d = Double ? 4 : 2;
  HDC dc = Canvas.Handle();
  if (!Vertical) {
    LineColor(dc, X, Y, Plus32(X, d), Y, kGripDark);
    LineColor(dc, X, Plus32(Y, 1), Plus32(X, d), Plus32(Y, 1), kGripLight);
  } else {
    LineColor(dc, X, Y, X, Plus32(Y, d), kGripDark);
    LineColor(dc, Plus32(X, 1), Y, Plus32(X, 1), Plus32(Y, d), kGripLight);
  }
  // Drawn last because this point lies on the light line in both orientations. A step at 10,20 has
  // its light line on row 21, or on column 11 when vertical, and both pass through 11,21.
  Canvas.SetPixel(Plus32(X, 1), Plus32(Y, 1), kGripDark);
}

}  // namespace zvx
