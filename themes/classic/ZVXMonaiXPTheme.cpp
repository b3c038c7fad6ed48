// SPDX-License-Identifier: MIT
#include "themes/classic/ZVXMonaiXPTheme.h"

#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"

namespace zvx {

using namespace classic;

// Paints the MonaiXP look by choosing among the shared pieces of the Stripes base: shaded view
// colours and status bar, panel-coloured popups and separators placed by item coordinates. Only
// the background fill is written out here. Each thread has its own resource object, acquired in
// the constructor and released in the destructor, so both must run on the same thread.
classic::TClassResources& TZVXMonaiXPTheme::ClassResources() {
  static thread_local classic::TClassResources resources;
  return resources;
}

TZVXMonaiXPTheme::TZVXMonaiXPTheme(const std::string& Name) : TZVXStripesPattern(Name) {
  // True requests the dot pattern; PaintBlockGrip draws nothing when there is none.
  ClassResources().Acquire(true);
  SetupColorCache();
}

TZVXMonaiXPTheme::~TZVXMonaiXPTheme() { ClassResources().Release(); }

TColor TZVXMonaiXPTheme::QueryViewColor(int32_t ViewType) { return ShadedQueryViewColor(ViewType); }

void TZVXMonaiXPTheme::PaintBackgnd(Canvas& Canvas, TRect, TRect ARect, TRect ClipRect, TColor AColor,
                                    bool Transparent, int32_t) {
  // A plain fill on every display, low-colour ones included.
  TZVXClipGuard clip(Canvas, *this, slPaintBackgnd, ARect);
  TRect R;
  if (clip.Empty() || Transparent || !IntersectRect(R, ARect, ClipRect)) return;
  FillRectColor(Canvas.Handle(), R, AColor);
}

void TZVXMonaiXPTheme::PaintPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PopupInfo) {
  PanelPopupNCArea(Canvas, R, PopupInfo);
}

void TZVXMonaiXPTheme::PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                                      bool) {
  ItemCoordSeparator(Canvas, ARect, ItemInfo, Horizontal);
}

void TZVXMonaiXPTheme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) { ShadedStatusBar(Canvas, R, Part); }

void TZVXMonaiXPTheme::PaintToolbarGrip(Canvas& Canvas, const TRect& A, int32_t S, const TZVXToolbarInfo& ToolbarInfo,
                                        const TBrush& Brush) {
  // True selects PatternFill instead of the DottedFill that Monai's grip uses, with the raised
  // dots from DotBuilder().
  PaintBlockGrip(Canvas, A, S, ToolbarInfo, Brush, true);
}

std::unique_ptr<TZVXTheme> CreateMonaiXPTheme(const std::string& Name) {
  return std::make_unique<TZVXMonaiXPTheme>(Name);
}

}  // namespace zvx
