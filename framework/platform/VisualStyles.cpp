// SPDX-License-Identifier: MIT
// The style library over the current environment's style data. A handle
// keeps the data it was opened on alive, so a handle held across an
// environment switch still answers from its own style until it is closed.
// Drawing: a BorderFill part is a rectangle or round rectangle, a border of
// BorderSize pixels, a solid or gradient fill inside it, then a glyph centred
// in the content rectangle. Only the visible rows are computed, so huge
// rectangles cost no more than the surface they cover.
#include "framework/platform/VisualStyles.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"
#include "framework/platform/StyleData.h"

namespace zvx {
namespace {

using i64 = long long;

struct OpenClass {
  std::shared_ptr<const StyleData> data;
  const StyleClass* cls;
};

struct HandleTable {
  std::unordered_map<HTHEME, OpenClass> open;
  HTHEME next = 1;
};

HandleTable& Handles() {
  static thread_local HandleTable table;
  return table;
}

const StyleProps* Lookup(HTHEME theme, int part, int state) {
  if (theme == 0) return nullptr;
  const auto it = Handles().open.find(theme);
  if (it == Handles().open.end()) return nullptr;
  return it->second.cls->Find(part, state);
}

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

// ---- Gradients ----

struct Gradient {
  COLORREF colors[kStyleGradientStops]{};
  int pos[kStyleGradientStops]{};  // stop positions, 0..255
  int count = 0;

  explicit Gradient(const StyleProps& p) {
    while (count < kStyleGradientStops && p.gradientColor[size_t(count)]) {
      colors[count] = *p.gradientColor[size_t(count)];
      ++count;
    }
    bool ratios = false;
    for (int i = 0; i < count; ++i) ratios = ratios || p.gradientRatio[size_t(i)].has_value();
    // GradientRatioK is the share (of 255) over which colour K blends into
    // colour K+1; without ratios the stops are evenly spaced.
    int at = 0;
    for (int i = 0; i < count; ++i) {
      pos[i] = ratios ? at : (count > 1 ? i * 255 / (count - 1) : 0);
      at += p.gradientRatio[size_t(i)].value_or(0);
    }
  }

  // The colour at position k of n (0 <= k < n).
  COLORREF At(i64 k, i64 n) const {
    if (count == 0) return 0;
    const i64 t = n > 1 ? k * 255 / (n - 1) : 0;
    if (t <= pos[0]) return colors[0];
    for (int i = 0; i + 1 < count; ++i) {
      if (t <= pos[i + 1]) {
        const i64 span = pos[i + 1] - pos[i];
        if (span <= 0) return colors[i + 1];
        const i64 w = t - pos[i];
        auto mix = [&](int shift) {
          const i64 a = (colors[i] >> shift) & 0xFF, b = (colors[i + 1] >> shift) & 0xFF;
          return COLORREF((a + (b - a) * w / span) & 0xFF) << shift;
        };
        return mix(0) | mix(8) | mix(16);
      }
    }
    return colors[count - 1];
  }
};

// ---- Glyphs ----

struct GlyphPattern {
  int w, h;
  const char* rows[8];
};

const GlyphPattern* PatternOf(StyleGlyph g) {
  static const GlyphPattern check{7, 7, {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."}};
  static const GlyphPattern mixed{7, 7, {"#######", "#######", "#######", "#######", "#######", "#######", "#######"}};
  static const GlyphPattern dot{5, 5, {".###.", "#####", "#####", "#####", ".###."}};
  static const GlyphPattern up{7, 4, {"...#...", "..###..", ".#####.", "#######"}};
  static const GlyphPattern down{7, 4, {"#######", ".#####.", "..###..", "...#..."}};
  static const GlyphPattern close{
      8, 7, {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"}};
  static const GlyphPattern minimize{7, 7, {".......", ".......", ".......", ".......", ".......", "######.", "######."}};
  static const GlyphPattern maximize{
      8, 8, {"########", "########", "#......#", "#......#", "#......#", "#......#", "#......#", "########"}};
  static const GlyphPattern restore{
      8, 8, {"..######", "..######", "..#....#", "######.#", "######.#", "#....###", "#....#..", "######.."}};
  switch (g) {
    case StyleGlyph::Check: return &check;
    case StyleGlyph::Mixed: return &mixed;
    case StyleGlyph::Dot: return &dot;
    case StyleGlyph::ArrowUp: return &up;
    case StyleGlyph::ArrowDown: return &down;
    case StyleGlyph::Close: return &close;
    case StyleGlyph::Minimize: return &minimize;
    case StyleGlyph::Maximize: return &maximize;
    case StyleGlyph::Restore: return &restore;
    default: return nullptr;
  }
}

// Draws a filled rectangle clipped to `lim` (the clip rectangle and canvas).
void Fill(Canvas& c, const TRect& lim, i64 l, i64 t, i64 r, i64 b, uint32_t px) {
  l = std::max<i64>(l, lim.Left);
  t = std::max<i64>(t, lim.Top);
  r = std::min<i64>(r, lim.Right);
  b = std::min<i64>(b, lim.Bottom);
  for (i64 y = t; y < b && l < r; ++y) c.FillSpan(int(y), int(l), int(r), px);
}

// The first dot of a row of dots every 4 pixels from `start` that can reach
// the visible area from `visible` on.
i64 FirstDot(i64 start, i64 visible) {
  if (start >= visible - 4) return start;
  return start + (visible - 4 - start) / 4 * 4;
}

void DrawGlyph(Canvas& c, const TRect& lim, StyleGlyph g, COLORREF color, i64 l, i64 t, i64 r, i64 b) {
  if (l >= r || t >= b) return;
  const uint32_t px = c.DevicePixel(color);
  if (const GlyphPattern* p = PatternOf(g)) {
    const i64 x0 = l + (r - l - p->w) / 2, y0 = t + (b - t - p->h) / 2;
    for (int y = 0; y < p->h; ++y)
      for (int x = 0; x < p->w; ++x)
        if (p->rows[y][x] == '#') Fill(c, lim, x0 + x, y0 + y, x0 + x + 1, y0 + y + 1, px);
    return;
  }
  // Dotted and line glyphs span the content rectangle (bounded by the visible area).
  const i64 cx = l + (r - l) / 2, cy = t + (b - t) / 2;
  switch (g) {
    case StyleGlyph::GripperV:
      for (i64 y = FirstDot(t + 1, lim.Top); y + 2 <= b && y < lim.Bottom; y += 4)
        Fill(c, lim, cx - 1, y, cx + 1, y + 2, px);
      break;
    case StyleGlyph::GripperH:
      for (i64 x = FirstDot(l + 1, lim.Left); x + 2 <= r && x < lim.Right; x += 4)
        Fill(c, lim, x, cy - 1, x + 2, cy + 1, px);
      break;
    case StyleGlyph::SizeGrip:
      for (int a = 0; a < 3; ++a)
        for (int d = 0; a + d < 3; ++d) {
          const i64 x = r - 4 * (a + 1) + 1, y = b - 4 * (d + 1) + 1;
          if (x >= l && y >= t) Fill(c, lim, x, y, x + 2, y + 2, px);
        }
      break;
    case StyleGlyph::LineV: Fill(c, lim, cx, t, cx + 1, b, px); break;
    case StyleGlyph::LineH: Fill(c, lim, l, cy, r, cy + 1, px); break;
    default: break;
  }
}

// The shape of a part over `rect`: a round rectangle for RoundRect, else the
// rectangle itself.
Region ShapeRegion(const StyleProps& p, const TRect& rect) {
  if (rect.Left >= rect.Right || rect.Top >= rect.Bottom) return Region();
  if (p.borderType.value_or(StyleBorderType::Rect) == StyleBorderType::RoundRect) {
    const i64 r = i64(rect.Right) + 1, b = i64(rect.Bottom) + 1;
    if (r <= INT_MAX && b <= INT_MAX)
      return CreateRoundRectRgn(rect.Left, rect.Top, int(r), int(b), p.cornerWidth.value_or(0),
                                p.cornerHeight.value_or(0));
  }
  return Region(rect);
}

}  // namespace

bool IsThemeActive() { return CurrentEnvironment().visualStyles; }
bool IsAppThemed() { return CurrentEnvironment().visualStyles; }

HTHEME OpenThemeData(const std::string& classList) {
  const Environment& env = CurrentEnvironment();
  if (!env.visualStyles || !env.style) return 0;
  // A list of class names separated by ';': the first the style has wins.
  size_t start = 0;
  while (start <= classList.size()) {
    const size_t semi = classList.find(';', start);
    const std::string name =
        UpperAscii(classList.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
    if (const StyleClass* cls = env.style->FindClass(name)) {
      HandleTable& t = Handles();
      const HTHEME h = t.next++;
      t.open.emplace(h, OpenClass{env.style, cls});
      return h;
    }
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  return 0;
}

HRESULT CloseThemeData(HTHEME theme) {
  if (theme == 0) return S_OK;
  return Handles().open.erase(theme) ? S_OK : E_FAIL;
}

HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const TRect& rect, const TRect* clip) {
  const StyleProps* p = Lookup(theme, part, state);
  if (!p || !dc) return E_FAIL;
  if (p->bgType.value_or(StyleBgType::None) != StyleBgType::BorderFill) return S_OK;
  if (rect.Left >= rect.Right || rect.Top >= rect.Bottom) return S_OK;
  Canvas& c = *dc;
  TRect lim{0, 0, c.Width(), c.Height()};
  if (clip) {
    lim.Left = std::max(lim.Left, clip->Left);
    lim.Top = std::max(lim.Top, clip->Top);
    lim.Right = std::min(lim.Right, clip->Right);
    lim.Bottom = std::min(lim.Bottom, clip->Bottom);
  }
  if (lim.Left >= lim.Right || lim.Top >= lim.Bottom) return S_OK;

  const int bs = p->borderSize.value_or(0);
  // Rows and columns far outside the visible area do not change what shows
  // (corners are at most 64 pixels): the shape is built on a bounded rectangle.
  constexpr int kMargin = 128;
  const TRect shapeRect{std::max(rect.Left, lim.Left - kMargin), std::max(rect.Top, lim.Top - kMargin),
                        std::min(rect.Right, lim.Right + kMargin), std::min(rect.Bottom, lim.Bottom + kMargin)};
  if (shapeRect.Left >= shapeRect.Right || shapeRect.Top >= shapeRect.Bottom) return S_OK;
  const bool clipped = !(shapeRect == rect);
  const StyleProps* shapeProps = p;
  StyleProps square;
  if (clipped) {  // a cut edge must not grow corners: keep corners only where the rect is whole
    square = *p;
    if (rect.Left < shapeRect.Left || rect.Top < shapeRect.Top || rect.Right > shapeRect.Right ||
        rect.Bottom > shapeRect.Bottom)
      square.borderType = StyleBorderType::Rect;
    shapeProps = &square;
  }
  const Region shape = ShapeRegion(*shapeProps, shapeRect);

  // The span of each row of the shape, rows [y0, y1).
  const int y0 = shapeRect.Top, y1 = shapeRect.Bottom;
  std::vector<std::pair<int, int>> span(size_t(y1 - y0), {INT_MAX, INT_MIN});
  for (const TRect& r : shape.Rects())
    for (int y = std::max(r.Top, y0); y < std::min(r.Bottom, y1); ++y) {
      auto& s = span[size_t(y - y0)];
      s.first = std::min(s.first, r.Left);
      s.second = std::max(s.second, r.Right);
    }
  // The true edges (not the cut ones) of the rectangle carry the border.
  const bool cutL = rect.Left < shapeRect.Left, cutT = rect.Top < shapeRect.Top,
             cutR = rect.Right > shapeRect.Right, cutB = rect.Bottom > shapeRect.Bottom;
  // The span of row y left after eroding the shape by `depth` pixels.
  auto inner = [&](int y, int depth) -> std::pair<i64, i64> {
    i64 a = i64(INT_MIN) * 2, b = i64(INT_MAX) * 2;
    for (int d = -depth; d <= depth; ++d) {
      const int yy = y + d;
      if (yy < y0 || yy >= y1) {
        if ((yy < y0 && cutT) || (yy >= y1 && cutB)) continue;
        return {0, 0};
      }
      const auto& s = span[size_t(yy - y0)];
      if (s.first >= s.second) return {0, 0};
      a = std::max<i64>(a, s.first + (s.first == shapeRect.Left && cutL ? 0 : depth));
      b = std::min<i64>(b, s.second - (s.second == shapeRect.Right && cutR ? 0 : depth));
    }
    return {a, b};
  };

  const uint32_t borderPx = c.DevicePixel(p->borderColor.value_or(0));
  // An optional ring just inside the border (InnerBorderColor, InnerBorderSize).
  const int ring = p->innerBorderColor ? p->innerBorderSize.value_or(1) : 0;
  const uint32_t ringPx = c.DevicePixel(p->innerBorderColor.value_or(0));
  const StyleFillType fill = p->fillType.value_or(StyleFillType::Solid);
  const Gradient gradient(*p);
  const bool hasFill = fill == StyleFillType::None    ? false
                       : fill == StyleFillType::Solid ? p->fillColor.has_value()
                                                      : gradient.count > 0;
  const uint32_t solidPx = c.DevicePixel(p->fillColor.value_or(0));
  // The gradient runs over the inside of the whole (uncut) rectangle.
  const i64 gl = i64(rect.Left) + bs, gt = i64(rect.Top) + bs;
  const i64 gw = std::max<i64>(1, i64(rect.Right) - bs - gl), gh = std::max<i64>(1, i64(rect.Bottom) - bs - gt);

  // A whole round shape: the border and the inner ring are the outlines of
  // round rects inset one pixel a ring, each with its corners shrunk by two, as
  // the platform draws them with a pen; a pixel between two outlines takes the
  // outer one's colour.
  if (shapeProps->borderType.value_or(StyleBorderType::Rect) == StyleBorderType::RoundRect) {
    const int layers = bs + ring;
    const int cw = shapeProps->cornerWidth.value_or(0), ch = shapeProps->cornerHeight.value_or(0);
    std::vector<std::vector<ShapeOutlineRow>> outline;
    for (int k = 0; k <= std::max(layers - 1, 0); ++k)
      outline.push_back(RoundRectOutline(shapeRect.Left + k, shapeRect.Top + k, shapeRect.Right - k,
                                         shapeRect.Bottom - k, std::max(cw - 2 * k, 0), std::max(ch - 2 * k, 0)));
    // -1 outside, k < layers on ring k, layers inside.
    auto classify = [&](int x, int y) {
      for (int k = 0; k < int(outline.size()); ++k) {
        const int row = y - (shapeRect.Top + k);
        if (row < 0 || row >= int(outline[size_t(k)].size())) return k - 1;
        const ShapeOutlineRow& o = outline[size_t(k)][size_t(row)];
        if (x < o.outerL || x > o.outerR) return k - 1;
        if (k < layers && (o.innerL + 1 >= o.innerR || x <= o.innerL || x >= o.innerR)) return k;
      }
      return layers;
    };
    for (int y = std::max(y0, lim.Top); y < std::min(y1, lim.Bottom); ++y) {
      if (outline[0].empty()) break;
      const ShapeOutlineRow& o = outline[0][size_t(y - y0)];
      uint32_t fillPx = solidPx;
      if (fill == StyleFillType::VertGradient)
        fillPx = c.DevicePixel(gradient.At(std::clamp<i64>(y - gt, 0, gh - 1), gh));
      for (int x = std::max(o.outerL, lim.Left); x <= std::min(o.outerR, lim.Right - 1); ++x) {
        const int k = classify(x, y);
        uint32_t px;
        if (k < 0) continue;
        if (k < bs) px = borderPx;
        else if (k < layers) px = ringPx;
        else if (!hasFill) continue;
        else if (fill == StyleFillType::HorzGradient)
          px = c.DevicePixel(gradient.At(std::clamp<i64>(x - gl, 0, gw - 1), gw));
        else px = fillPx;
        c.FillSpan(y, x, x + 1, px);
      }
    }
  } else {
    for (int y = std::max(y0, lim.Top); y < std::min(y1, lim.Bottom); ++y) {
      const auto& s = span[size_t(y - y0)];
      if (s.first >= s.second) continue;
      auto [ia, ib] = inner(y, bs);
      if (ia >= ib) {
        if (bs > 0) Fill(c, lim, s.first, y, s.second, y + 1, borderPx);
        continue;
      }
      if (bs > 0) {
        Fill(c, lim, s.first, y, ia, y + 1, borderPx);
        Fill(c, lim, ib, y, s.second, y + 1, borderPx);
      }
      if (ring > 0) {
        const auto [ra, rb] = inner(y, bs + ring);
        if (ra >= rb) {
          Fill(c, lim, ia, y, ib, y + 1, ringPx);
          continue;
        }
        Fill(c, lim, ia, y, ra, y + 1, ringPx);
        Fill(c, lim, rb, y, ib, y + 1, ringPx);
        ia = ra;
        ib = rb;
      }
      if (!hasFill) continue;
      if (fill == StyleFillType::Solid) {
        Fill(c, lim, ia, y, ib, y + 1, solidPx);
      } else if (fill == StyleFillType::VertGradient) {
        Fill(c, lim, ia, y, ib, y + 1, c.DevicePixel(gradient.At(std::clamp<i64>(y - gt, 0, gh - 1), gh)));
      } else {
        for (i64 x = std::max<i64>(ia, lim.Left); x < std::min<i64>(ib, lim.Right); ++x)
          Fill(c, lim, x, y, x + 1, y + 1, c.DevicePixel(gradient.At(std::clamp<i64>(x - gl, 0, gw - 1), gw)));
      }
    }
  }

  const StyleGlyph glyph = p->glyph.value_or(StyleGlyph::None);
  if (glyph != StyleGlyph::None) {
    const auto m = p->contentMargins.value_or(std::array<int, 4>{0, 0, 0, 0});
    const COLORREF gc = p->glyphColor.value_or(p->textColor.value_or(0));
    DrawGlyph(c, lim, glyph, gc, i64(rect.Left) + m[0], i64(rect.Top) + m[1], i64(rect.Right) - m[2],
              i64(rect.Bottom) - m[3]);
  }
  return S_OK;
}

HRESULT GetThemeColor(HTHEME theme, int part, int state, int propId, COLORREF* color) {
  const StyleProps* p = Lookup(theme, part, state);
  if (!p || !color) return E_FAIL;
  std::optional<COLORREF> c;
  if (propId == TMT_FILLCOLOR) c = p->fillColor;
  if (propId == TMT_TEXTCOLOR) c = p->textColor;
  if (!c) return E_FAIL;
  *color = *c;
  return S_OK;
}

HRESULT GetThemeMargins(HTHEME theme, HDC, int part, int state, int propId, const TRect*, MARGINS* margins) {
  const StyleProps* p = Lookup(theme, part, state);
  if (!p || !margins) return E_FAIL;
  std::optional<std::array<int, 4>> m;
  if (propId == TMT_CONTENTMARGINS) m = p->contentMargins;
  if (propId == TMT_SIZINGMARGINS) m = p->sizingMargins;
  if (!m) return E_FAIL;
  margins->cxLeftWidth = (*m)[0];
  margins->cyTopHeight = (*m)[1];
  margins->cxRightWidth = (*m)[2];
  margins->cyBottomHeight = (*m)[3];
  return S_OK;
}

HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC, int part, int state, const TRect& bounding,
                                      TRect* content) {
  const StyleProps* p = Lookup(theme, part, state);
  if (!p || !content) return E_FAIL;
  const auto m = p->contentMargins.value_or(std::array<int, 4>{0, 0, 0, 0});
  *content = TRect{WrapAdd(bounding.Left, m[0]), WrapAdd(bounding.Top, m[1]), WrapSub(bounding.Right, m[2]),
                   WrapSub(bounding.Bottom, m[3])};
  return S_OK;
}

HRESULT GetThemePartSize(HTHEME theme, HDC, int part, int state, const TRect*, THEMESIZE, TSize* size) {
  const StyleProps* p = Lookup(theme, part, state);
  if (!p || !size || !p->trueSize) return E_FAIL;
  *size = *p->trueSize;
  return S_OK;
}

HRESULT GetThemeBackgroundRegion(HTHEME theme, HDC, int part, int state, const TRect& rect, Region* region) {
  const StyleProps* p = Lookup(theme, part, state);
  if (!p || !region) return E_FAIL;
  *region = ShapeRegion(*p, rect);
  return S_OK;
}

HRESULT GetCurrentThemeName(std::string* fileName, std::string* colorName, std::string* sizeName) {
  const Environment& env = CurrentEnvironment();
  if (!env.visualStyles || env.visualStyleFile.empty()) return E_FAIL;
  if (fileName) *fileName = env.visualStyleFile;
  if (colorName) *colorName = env.visualStyleColorScheme;
  if (sizeName) *sizeName = env.visualStyleSize;
  return S_OK;
}

int OpenThemeDataCount() { return int(Handles().open.size()); }

}  // namespace zvx
