// SPDX-License-Identifier: MIT
#include "themes/classic/ZVXRomaTheme.h"

#include <algorithm>

#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"

namespace zvx {

using namespace classic;

// Paints the Roma look: fine stripes, grips made of single raised dots, and left-aligned captions
// on a plain face. View colours, popups, separators and the status bar come from shared pieces of
// the Stripes base. No dot pattern is acquired, so the grip and both captions are overridden here
// rather than left to the base versions that fill with dots.
classic::TClassResources& TZVXRomaTheme::ClassResources() {
  static thread_local classic::TClassResources resources;
  return resources;
}

TZVXRomaTheme::TZVXRomaTheme(const std::string& Name) : TZVXStripesPattern(Name) {
  ClassResources().Acquire(false);  // no dotted fills: no dot pattern
  SetupColorCache();
}

TZVXRomaTheme::~TZVXRomaTheme() { ClassResources().Release(); }

TColor TZVXRomaTheme::QueryViewColor(int32_t ViewType) { return ShadedQueryViewColor(ViewType); }

void TZVXRomaTheme::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor,
                                 bool Transparent, int32_t ViewType) {
  if (LowColorDisplay) {
    TZVXDefaultTheme::PaintBackgnd(Canvas, DockRect, ARect, ClipRect, AColor, Transparent, ViewType);
    return;
  }
  TZVXClipGuard clip(Canvas, *this, slPaintBackgnd, ARect);
  // The guard only tells whether anything is left to paint; StripedBackgnd does its own
  // intersection with ClipRect.
  if (clip.Empty()) return;
  // Finer stripes, drawn over the existing background even when transparent.
  StripedBackgnd(Canvas, ARect, ClipRect, AColor, Transparent, ViewType, 3, 8, false, true);
}

void TZVXRomaTheme::PaintPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PopupInfo) {
  PanelPopupNCArea(Canvas, R, PopupInfo);
}

void TZVXRomaTheme::PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal, bool) {
  ItemCoordSeparator(Canvas, ARect, ItemInfo, Horizontal);
}

void TZVXRomaTheme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) { ShadedStatusBar(Canvas, R, Part); }

void TZVXRomaTheme::PaintToolbarGrip(Canvas& Canvas, const TRect& A, int32_t S, const TZVXToolbarInfo& ToolbarInfo,
                                     const TBrush&) {
  const bool closeVisible = ToolbarInfo.CloseButtonState & CDBS_VISIBLE;
  const bool single = ToolbarInfo.GripStyle == GRIP_SINGLE;
  HDC dc = Canvas.Handle();
  const TRect vis = VisibleBox(dc);
  if (!ToolbarInfo.IsVertical) {
    TRect G{A.Left + 1, A.Top + 4, A.Right - 1, A.Bottom - 2};
    // The close button takes the first S pixels of the grip, so the dots start 2 pixels below it
    // and the column moves inward.
    if (closeVisible) {
      G.Top = A.Top + S + 2;
      G.Left = A.Left + 1 + (single ? 4 : 2);
    }
    // A double grip has two staggered columns: the second dot sits 3 right and 4 down, so each
    // column repeats after 8 pixels. A single grip has one column with a pitch of 4.
    const int64_t step = single ? 4 : 8;
    const int64_t end = std::min<int64_t>(int64_t(G.Bottom) - 3, int64_t(vis.Bottom) + 8);
    int64_t y = G.Top;
    // Whole steps are skipped so the dots keep their places when only part of the grip is
    // repainted. With y at 4, a visible top of 100 and a step of 8, 80 / 8 gives 10 steps and
    // drawing starts at 84. The 16 pixel margin keeps partly visible dots.
    if (int64_t(vis.Top) - 16 > y) y += ((int64_t(vis.Top) - 16 - y) / step) * step;  // skip rows out of sight
    for (; y < end; y += step) {
      RaisedDot(dc, G.Left, int32_t(y), kToolbarGripDot);
      if (!single) RaisedDot(dc, G.Left + 3, int32_t(y + 4), kToolbarGripDot);
    }
  } else {
    TRect G{A.Left + 4, A.Top + 1, A.Right - 2, A.Bottom};
    if (closeVisible) {
      G.Right = A.Right - S;
      if (single) {
        G.Top = A.Top + 5;
        G.Bottom -= 4;
      } else {
        G.Top = A.Top + 3;
        G.Bottom -= 2;
      }
    }
    const int64_t step = single ? 4 : 8;
    const int64_t end = std::min<int64_t>(int64_t(G.Right) - 3, int64_t(vis.Right) + 8);
    int64_t x = G.Left;
    // The same whole-step skip as for rows, here along x, so the pattern does not shift with the
    // visible area.
    if (int64_t(vis.Left) - 16 > x) x += ((int64_t(vis.Left) - 16 - x) / step) * step;  // skip columns out of sight
    for (; x < end; x += step) {
      RaisedDot(dc, int32_t(x), G.Top, kToolbarGripDot);
      if (!single) RaisedDot(dc, int32_t(x + 4), G.Top + 3, kToolbarGripDot);
    }
  }
}

void TZVXRomaTheme::PaintDockPanelCaption(Canvas& Canvas, TRect A, const TZVXDockPanelInfo& DockPanelInfo) {
  const std::string caption = DockPanelInfo.Caption ? DockPanelInfo.Caption : "";
  if (DockPanelInfo.IsVertical) {
    const int32_t w = Canvas.TextWidth(caption);
    const int64_t len = w > 0 ? int64_t(w) + 12 : 0;
    // The face is filled only when the text plus 12 pixels fits; a longer caption is drawn on the
    // background the caller painted.
    if (len < int64_t(A.Right) - A.Left) FillRectColor(Canvas.Handle(), TRect{A.Left, A.Top + 1, A.Right, A.Bottom}, FaceColor);
  }
  Canvas.Brush.Style = bsClear;
  if (!caption.empty()) {
    const unsigned flags = DT_SINGLELINE | DT_END_ELLIPSIS | DT_HIDEPREFIX;
    HDC dc = Canvas.Handle();
    if (DockPanelInfo.IsVertical)
      DrawTextA(dc, caption.c_str(), -1, A, flags);
    else
      DrawRotatedCaption(dc, caption, A, flags);
  }
  Canvas.Brush.Style = bsSolid;
}

void TZVXRomaTheme::PaintFloatingCaption(Canvas& Canvas, TRect T, const TZVXWindowInfo& WindowInfo) {
  // The fill starts one row above T, and active and inactive windows look the same here.
  FillRectColor(Canvas.Handle(), TRect{T.Left, T.Top - 1, T.Right, T.Bottom}, clBtnFace);
  T.Left += 2;
  T.Right -= 2;
  const std::string caption = WindowInfo.Caption ? WindowInfo.Caption : "";
  Canvas.Brush.Style = bsClear;
  if (!caption.empty())
    DrawTextA(Canvas.Handle(), caption.c_str(), -1, T, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX);
  Canvas.Brush.Style = bsSolid;
}

std::unique_ptr<TZVXTheme> CreateRomaTheme(const std::string& Name) { return std::make_unique<TZVXRomaTheme>(Name); }

}  // namespace zvx
