// SPDX-License-Identifier: MIT
#include "themes/gradient/ZVXSentimoXTheme.h"

#include "framework/ZVXClipGuard.h"
#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"

namespace zvx {


// The same unit settings as Relifer, in this unit's own copy.
const TNexosSettings& TZVXSentimoXTheme::SentimoXSettings() {
  static const TNexosSettings settings = ReliferSettings();
  return settings;
}

TNexosClassResources& TZVXSentimoXTheme::SentimoXResources() {
  // Separate from Relifer's object, so the two themes do not share class resources even on one
  // thread.
  static thread_local TNexosClassResources resources;
  return resources;
}

TColor TZVXSentimoXTheme::SentimoXButtonMixColor() {
  static const TColor mix = PercentMix(SentimoXSettings().BaseColor, SentimoXSettings().AccentColor, 90);
  return mix;
}

TZVXSentimoXTheme::TZVXSentimoXTheme(const std::string& Name)
    : TZVXReliferTheme(Name, SentimoXSettings(), SentimoXResources(), SentimoXButtonMixColor()) {
  // The protected Relifer constructor does not fill the cache, so it has to happen here, where
  // virtual calls reach this class.
  SetupColorCache();
}

std::unique_ptr<TZVXTheme> CreateSentimoXTheme(const std::string& Name) {
  return std::make_unique<TZVXSentimoXTheme>(Name);
}

int32_t TZVXSentimoXTheme::QueryIntegerMetric(int32_t Id) {
  // Must be tested first, since Relifer answers -1 for this id.
  if (Id == IMT_EDIT_MENU_RIGHT_INDENT) return 1;
  return TZVXReliferTheme::QueryIntegerMetric(Id);
}

void TZVXSentimoXTheme::PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintMenuItemFrame, ARect);
  if (!IsHot(I)) return;
  // Beyond the hot test the item's state plays no part: enabled and disabled hot lines look the
  // same.
  GlassGradientFill(Canvas, Deflated(ARect, 1), Settings.BaseColor, clWhite, true);
  Canvas.Pen.Color = Cache.ButtonColors[4][2];
  CutCornerOutline(Canvas, ARect, 0, 0);
}

void TZVXSentimoXTheme::PaintCheckedColumnFill(Canvas& Canvas, TRect& C, const TZVXItemInfo& I) {
  // C belongs to the caller, so the shrink is undone below. For (10, 10, 30, 30) the fill covers
  // (11, 11, 29, 29) and the outline follows the original rectangle.
  InflateRect(C, -1, -1);
  if (I.Pushed || IsHovered(I)) {
    if (HasArea(C)) FillRectColor(Canvas.Handle(), C, clWhite);
    Canvas.Pen.Color = Cache.ButtonColors[4][2];
  } else {
    GlassGradientFill(Canvas, C, Cache.FaceColor, clWhite, true);
    Canvas.Pen.Color = 0x00C0C0C0;
  }
  InflateRect(C, 1, 1);
  CutCornerOutline(Canvas, C, 2, 2);
}

void TZVXSentimoXTheme::PaintToolbarCloseButton(Canvas& Canvas, TRect Q, int Row) {
  // Falls back to Relifer's button unless the glossy one was painted.
  if (PaintGlossyCloseButton(Canvas, Q, Row, clWhite)) return;
  TZVXReliferTheme::PaintToolbarCloseButton(Canvas, Q, Row);
}

}  // namespace zvx
