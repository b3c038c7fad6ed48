// SPDX-License-Identifier: MIT
#include "explorer/Compare.h"

#include <algorithm>

#include "explorer/ExplorerOptions.h"
#include "explorer/ViewText.h"
#include "framework/platform/Environment.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"

namespace zvx {
namespace {

// Checks theme targets given as text, renders them and measures how two renderings differ pixel by
// pixel. RenderOnTarget paints under a temporarily switched environment while it holds a reference
// to the theme. The bitmaps then go to CompareBitmaps or, together with their backgrounds, to
// CompareOverBackgrounds, and ComposeComparison lays two of them out under titles. Pixels are
// compared by their low 24 bits, so the top byte does not count as a difference.
constexpr int kPanelGap = 6;
constexpr int kPad = 4;

std::string JoinNames(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s.empty() ? "none" : s;
}

// Holds one reference to a theme for as long as it lives.
class ThemeRef {
 public:
  explicit ThemeRef(const std::string& name) : theme_(AcquireTheme(name)) {}
  ~ThemeRef() {
    // A destructor is noexcept by default, so an EZVXThemeError leaving it would end the program.
    try {
      if (theme_) ReleaseTheme(theme_);
    } catch (const EZVXThemeError&) {
    }
  }
  // A copy would release the single acquired reference a second time.
  ThemeRef(const ThemeRef&) = delete;
  ThemeRef& operator=(const ThemeRef&) = delete;
  TZVXTheme* get() const { return theme_; }

 private:
  TZVXTheme* theme_;
};

// Switches the environment for its lifetime.
class EnvironmentSwitch {
 public:
  EnvironmentSwitch(const std::string& name, const EnvironmentAdjust& adjust) {
    // Returning here leaves switched_ false, so the destructor restores nothing.
    if (name.empty() || name == CurrentEnvironment().name) return;
    Environment env;
    if (!Environment::ByName(name, env)) return;
    if (adjust) adjust(env);
    // The old environment has to be saved before SetEnvironment replaces it.
    saved_ = CurrentEnvironment();
    switched_ = true;
    SetEnvironment(env);
  }
  ~EnvironmentSwitch() {
    if (switched_) SetEnvironment(saved_);
  }
  EnvironmentSwitch(const EnvironmentSwitch&) = delete;
  EnvironmentSwitch& operator=(const EnvironmentSwitch&) = delete;

 private:
  Environment saved_;
  bool switched_ = false;
};

// Copies `src` into `dst` at (x, y); both fit.
void Put(Bitmap& dst, int x, int y, const Bitmap& src) {
  // Nothing is clipped: a source reaching past dst would write outside its rows. ComposeComparison
  // sizes its image from the same bitmaps first.
  for (int row = 0; row < src.Height(); ++row)
    std::copy(src.ScanLine(row), src.ScanLine(row) + src.Width(), dst.ScanLine(y + row) + x);
}

// Weighs red, green and blue 30:59:11 into a luma of 0 to 255, then squeezes that into 176 to 255.
// Black becomes 176, white stays 255, and a grey of 128 gives 176 + 39 = 215. The result has three
// equal channels, so it can never be mistaken for kDiffMark.
uint32_t Faded(uint32_t p) {
  const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  const uint32_t luma = (r * 30 + g * 59 + b * 11) / 100;
  const uint32_t v = 176 + luma * 79 / 255;
  return (v << 16) | (v << 8) | v;
}

}  // namespace

ThemeTarget ParseThemeTarget(std::string_view text) {
  ThemeTarget t;
  const size_t at = text.find('@');
  // Without an '@', `at` is npos and substr takes the whole text.
  const std::string theme(text.substr(0, at));
  std::vector<std::string> registered;
  ListRegisteredThemes(&registered);
  // The registered spelling is stored, not the typed one, and an empty t.theme afterwards means
  // that nothing matched.
  for (const std::string& name : registered)
    if (CompareTextIgnoreCase(name, theme) == 0) t.theme = name;
  if (t.theme.empty())
    throw OptionError("unknown theme '" + theme + "'; registered themes: " +
                      JoinNames(BuildThemeList(registered, "").Items));
  if (at != std::string_view::npos) {
    const std::string env(text.substr(at + 1));
    const std::vector<std::string> names = Environment::Names();
    for (const std::string& n : names)
      if (CompareTextIgnoreCase(n, env) == 0) t.env = n;
    // An '@' with nothing after it ends here too, so "Default@" is not read as the environment in
    // force.
    if (t.env.empty()) throw OptionError("unknown environment '" + env + "' in '" + std::string(text) +
                                         "'; expected one of " + JoinNames(names));
  }
  return t;
}

std::vector<ThemeTarget> ParseThemeTargets(std::string_view text) {
  std::vector<ThemeTarget> targets;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    // A trailing comma puts start at the end of the text, which substr accepts, and yields an
    // empty item. "Default," is therefore refused by the next check, as is an empty text.
    const std::string_view item = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    if (item.empty()) throw OptionError("empty entry in '" + std::string(text) + "'; expected THEME[@ENV],...");
    targets.push_back(ParseThemeTarget(item));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return targets;
}

Bitmap RenderOnTarget(const ThemeTarget& target, const std::function<Bitmap(TZVXTheme*)>& paint,
                      const EnvironmentAdjust& adjust) {
  // The order of these two matters: the theme is acquired after the switch and released before the
  // switch back, since locals are destroyed in reverse. Both steps are also undone when `paint`
  // throws.
  EnvironmentSwitch env(target.env, adjust);
  ThemeRef theme(target.theme);
  return paint(theme.get());
}

BitmapDiff CompareBitmaps(const Bitmap& a, const Bitmap& b) {
  BitmapDiff d;
  const int w = std::max(a.Width(), b.Width()), h = std::max(a.Height(), b.Height());
  d.image = Bitmap(w, h);
  if (d.image.Empty()) return d;
  for (int y = 0; y < h; ++y) {
    uint32_t* out = d.image.ScanLine(y);
    const bool inA = y < a.Height(), inB = y < b.Height();
    // The row pointer is null below the shorter image; hasA and hasB keep it from being read
    // there. Comparing 4x2 with 3x2 counts the two pixels of the fourth column as differing.
    const uint32_t* la = inA ? a.ScanLine(y) : nullptr;
    const uint32_t* lb = inB ? b.ScanLine(y) : nullptr;
    for (int x = 0; x < w; ++x) {
      const bool hasA = inA && x < a.Width(), hasB = inB && x < b.Width();
      if (hasA && hasB && ((la[x] ^ lb[x]) & 0xFFFFFF) == 0) {
        out[x] = Faded(la[x]);
      } else {
        out[x] = kDiffMark;
        ++d.differing;
      }
    }
  }
  return d;
}

BitmapDiff CompareOverBackgrounds(const Bitmap& a, const Bitmap& backgroundA, const Bitmap& b,
                                  const Bitmap& backgroundB) {
  const int w = a.Width(), h = a.Height();
  const bool sameSizes = b.Width() == w && b.Height() == h && backgroundA.Width() == w &&
                         backgroundA.Height() == h && backgroundB.Width() == w && backgroundB.Height() == h;
  BitmapDiff d;
  if (sameSizes) {
    // One pass over rows of the same size (the usual case).
    d.image = Bitmap(w, h);
    if (d.image.Empty()) return d;
    for (int y = 0; y < h; ++y) {
      const uint32_t *pa = a.ScanLine(y), *pb = b.ScanLine(y);
      const uint32_t *ga = backgroundA.ScanLine(y), *gb = backgroundB.ScanLine(y);
      uint32_t* out = d.image.ScanLine(y);
      for (int x = 0; x < w; ++x) {
        const bool differs = ((pa[x] ^ pb[x]) & 0xFFFFFF) != 0;
        // This test comes before the plain difference, so two unlike desktops showing through at
        // the same place turn white instead of magenta. If only one side shows its background, the
        // pixel is judged by the colours alone.
        if (((pa[x] ^ ga[x]) & 0xFFFFFF) == 0 && ((pb[x] ^ gb[x]) & 0xFFFFFF) == 0) {
          out[x] = 0xFFFFFF;
          // The bool adds 1 or 0.
          d.background += differs;
        } else if (differs) {
          out[x] = kDiffMark;
          ++d.differing;
        } else {
          out[x] = Faded(pa[x]);
        }
      }
    }
    return d;
  }
  // With unequal sizes the plain comparison runs first, and the loop below then repaints the
  // background pixels and corrects the counts.
  d = CompareBitmaps(a, b);
  if (d.image.Empty()) return d;
  // False when the pixel lies outside either bitmap, so a pixel that only one rendering has keeps
  // its mark.
  auto same = [](const Bitmap& p, const Bitmap& q, int x, int y) {
    return x < p.Width() && y < p.Height() && x < q.Width() && y < q.Height() &&
           ((p.ScanLine(y)[x] ^ q.ScanLine(y)[x]) & 0xFFFFFF) == 0;
  };
  for (int y = 0; y < d.image.Height(); ++y) {
    uint32_t* out = d.image.ScanLine(y);
    for (int x = 0; x < d.image.Width(); ++x) {
      if (!same(a, backgroundA, x, y) || !same(b, backgroundB, x, y)) continue;
      // The mark must be read before it is overwritten with white below; it tells whether
      // CompareBitmaps counted this pixel, which then moves from one count to the other.
      if (out[x] == kDiffMark) {
        --d.differing;
        ++d.background;
      }
      out[x] = 0xFFFFFF;
    }
  }
  return d;
}

std::string DifferenceTitle(int64_t differing) {
  if (differing == 0) return "identical";
  return std::to_string(differing) + (differing == 1 ? " pixel differs" : " pixels differ");
}

Comparison ComposeComparison(const Bitmap& a, const std::string& labelA, const Bitmap& b, const std::string& labelB,
                             bool markDiff) {
  Comparison c;
  BitmapDiff diff;
  if (markDiff) diff = CompareBitmaps(a, b);
  // Without markDiff nothing is compared, so 0 does not mean that the images are equal.
  c.differing = markDiff ? diff.differing : 0;
  const int band = ViewLineHeight() + 2 * kPad;
  const int wa = a.Width(), wb = b.Width(), wd = markDiff ? diff.image.Width() : 0;
  const int h = std::max({a.Height(), b.Height(), markDiff ? diff.image.Height() : 0});
  const int width = wa + kPanelGap + wb + (markDiff ? kPanelGap + wd : 0);
  // Computed in 64 bits so that neither this sum nor the pixel product below overflows before the
  // limits are checked. A picture over the limits comes back without an image, but with
  // `differing` already set.
  const int64_t height = int64_t(band) + h;
  if (width <= 0 || height > Bitmap::kMaxSide || int64_t(width) * height > Bitmap::kMaxPixels) return c;
  c.image = Bitmap(width, int(height));
  if (c.image.Empty()) return c;
  // Shows in the title band, in the gaps and below a panel shorter than the tallest one.
  c.image.Fill(ColorRefToPixel(ColorToRGB(clBtnFace)));
  Canvas& canvas = c.image.GetCanvas();
  c.panels[0] = TRect{0, band, wa, band + a.Height()};
  c.panels[1] = TRect{wa + kPanelGap, band, wa + kPanelGap + wb, band + b.Height()};
  Put(c.image, c.panels[0].Left, band, a);
  Put(c.image, c.panels[1].Left, band, b);
  DrawTextLines(canvas, TRect{kPad, kPad, wa - kPad, band}, {labelA});
  DrawTextLines(canvas, TRect{c.panels[1].Left + kPad, kPad, c.panels[1].Right - kPad, band}, {labelB});
  if (markDiff) {
    // The third panel starts one gap after B: with A 100 and B 80 wide, B spans 106 to 186 and x
    // is 192.
    const int x = c.panels[1].Right + kPanelGap;
    c.panels[2] = TRect{x, band, x + wd, band + diff.image.Height()};
    Put(c.image, x, band, diff.image);
    DrawTextLines(canvas, TRect{x + kPad, kPad, x + wd - kPad, band}, {DifferenceTitle(diff.differing)});
  }
  return c;
}

}  // namespace zvx
