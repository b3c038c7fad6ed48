// SPDX-License-Identifier: MIT
// Helpers shared by the toolbar layer's sources: conversions between the
// platform's and the toolkit's geometry, the current theme's metrics with
// fallbacks, and text in the toolbar font.
#pragma once

#include <QPoint>
#include <QRect>

#include <string>

#include "explorer/qt/ZVXToolbar.h"
#include "framework/platform/Gdi.h"

namespace zvx::toolbar_detail {

inline TPoint ToPoint(const QPoint& p) { return TPoint{p.x(), p.y()}; }
inline bool Inside(const TRect& r, const TPoint& p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}
inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// A metric of the current theme, or `fallback` when the theme has none.
inline int Metric(int32_t id, int fallback) {
  TZVXTheme* theme = CurrentTheme();
  const int v = theme ? theme->QueryIntegerMetric(id) : -1;
  return v < 0 ? fallback : v;
}

inline TZVXMargins Margins(int32_t id) {
  TZVXMargins m;
  if (TZVXTheme* theme = CurrentTheme()) theme->QueryMargins(id, m);
  return m;
}

inline int TextWidthOf(const std::string& s) {
  static Bitmap scratch(1, 1);
  Canvas& c = scratch.GetCanvas();
  c.Font = ToolbarFont();
  return c.TextWidth(s);
}

inline void DrawTextIn(Canvas& c, TRect r, const std::string& s, TColor color, unsigned format) {
  c.Font.Color = color;
  c.Brush.Style = bsClear;
  HDC dc = c.Handle();
  SetBkMode(dc, TRANSPARENT);
  DrawText(dc, s.c_str(), int(s.size()), r, format);
  c.Brush.Style = bsSolid;
}

constexpr unsigned kLineFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
constexpr uint8_t kShadowOpacity = 61;
constexpr int kShadowSize = 4;

}  // namespace zvx::toolbar_detail
