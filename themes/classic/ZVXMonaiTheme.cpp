// SPDX-License-Identifier: MIT
#include "themes/classic/ZVXMonaiTheme.h"

#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"

namespace zvx {

using namespace classic;

// Paints Monai's backgrounds, toolbar grip and status bar and leaves the rest to the Stripes base.
// ClassResources gives one resource object per thread; the constructor acquires it and the
// destructor releases it, so a theme must be destroyed on the thread that created it. Inherited
// code reaches the same object through Resources().
classic::TClassResources& TZVXMonaiTheme::ClassResources() {
  static thread_local classic::TClassResources resources;
  return resources;
}

TZVXMonaiTheme::TZVXMonaiTheme(const std::string& Name) : TZVXStripesPattern(Name) {
  ClassResources().Acquire(true);
  SetupColorCache();
}

TZVXMonaiTheme::~TZVXMonaiTheme() { ClassResources().Release(); }

void TZVXMonaiTheme::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor,
                                  bool Transparent, int32_t ViewType) {
  if (LowColorDisplay) {
    TZVXDefaultTheme::PaintBackgnd(Canvas, DockRect, ARect, ClipRect, AColor, Transparent, ViewType);
    return;
  }
  TZVXClipGuard clip(Canvas, *this, slPaintBackgnd, ARect);
  TRect R;
  // A transparent background leaves the existing pixels alone; otherwise only the part of ARect
  // inside ClipRect is filled.
  if (clip.Empty() || Transparent || !IntersectRect(R, ARect, ClipRect)) return;
  FillRectColor(Canvas.Handle(), R, AColor);
}

void TZVXMonaiTheme::PaintToolbarGrip(Canvas& Canvas, const TRect& A, int32_t S, const TZVXToolbarInfo& ToolbarInfo,
                                      const TBrush& Brush) {
  PaintBlockGrip(Canvas, A, S, ToolbarInfo, Brush, false);
}

void TZVXMonaiTheme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  if (Part == STP_PANE || Part == STP_LASTPANE) {
    TZVXStripesPattern::PaintStatusBar(Canvas, R, Part);
    return;
  }
  TZVXClipGuard clip(Canvas, *this, slPaintStatusBar, R);
  if (clip.Empty()) return;
  HDC dc = Canvas.Handle();
  if (Part == STP_BODY) {
    FillRectColor(dc, R, clBtnFace);
  } else if (Part == STP_GRIP) {
    const TColor dot = WeightMixNearest(clBtnFace, clBtnShadow, 64);
    // Offsets from the bottom right corner, in rows of three, two and one at a pitch of 4. With
    // the corner at (100, 20) the first dot covers columns 88 and 89, rows 16 and 17.
    const TPoint corners[] = {{-12, -4}, {-8, -4}, {-4, -4}, {-8, -8}, {-4, -8}, {-4, -12}};
    for (const TPoint& p : corners)
      FillRectColor(dc, Bounds(R.Right + p.X, R.Bottom + p.Y, 2, 2), dot);
  }
}

std::unique_ptr<TZVXTheme> CreateMonaiTheme(const std::string& Name) { return std::make_unique<TZVXMonaiTheme>(Name); }

}  // namespace zvx
