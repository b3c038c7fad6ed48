// SPDX-License-Identifier: MIT
#include "framework/ZVXOutside.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/ZVXClipGuard.h"
#include "framework/platform/Gdi.h"

namespace zvx {

// Every row is a deliberate exception to "paint only inside the rectangle":
// a rule of the theme places these pixels there. Keep the table short.
const std::vector<TZVXOutsideRule>& OutsideRules() {
  // Built once, on the first call in the program, and shared from then on. The four numbers are
  // the margins left, top, right and bottom; a last pair, where present, gives the band around
  // half the bottom. A theme may stand in several rows for one slot, as Default does for
  // slPaintButton. OutsideReach merges them, so the order of the rows does not matter. Names must
  // be spelled exactly as NamesTheme compares them.
  static const std::vector<TZVXOutsideRule> rules = {
      {"Office11Adaptive NewOfficeAdaptive NewOffice Whidbey", slPaintBackgnd, 0, 0, 1, 1,
       "toolbar gradient enlarged by one pixel at its dark end"},
      {"Tristan2", slPaintButton, 1, 0, 12, 0,
       "design frame of a split arrow part starts one pixel left; a vertical button part's gradient runs on through its 12-pixel arrow"},
      {"OfficeC", slPaintButton, 1, 0, 13, 0,
       "split parts framed after the shared-edge shift; a button part's gradient runs on through its 12-pixel arrow"},
      {"Office11Adaptive NewOfficeAdaptive NewOffice Whidbey Office11XP OfficeK Tristan Eos Dream Xito Stripes Monai MonaiXP Roma Aluminum Default OfficeXP Office2003", slPaintButton, 1, 0, 0, 0,
       "the arrow part of a split button (or its design frame) starts one pixel left of its rectangle"},
      {"Default", slPaintButton, 0, 0, 1, 0,
       "the edge of a resting embedded split button's button part is widened one pixel right"},
      {"Office11Adaptive NewOfficeAdaptive NewOffice Whidbey Office11XP OfficeK Tristan", slPaintChevron, 8, kOutsideAnywhere, 9, kOutsideAnywhere,
       "chevron glyph at canvas rows 4 to 8; 8 x 5 or 5 x 8 at a fixed offset"},
      {"Tristan2", slPaintChevron, 8, kOutsideAnywhere, 12, kOutsideAnywhere,
       "chevron glyph at canvas rows 4 to 8; 8 x 5 or 5 x 8 at a fixed offset; its button's gradient may run 12 pixels on"},
      {"OfficeC", slPaintChevron, 8, kOutsideAnywhere, 13, kOutsideAnywhere,
       "chevron glyph at canvas rows 4 to 8; 8 x 5 or 5 x 8 at a fixed offset; its button's gradient may run 12 pixels on"},
      {"Default", slPaintEditButton, 1, 1, 1, 1,
       "divider of a pressed or hot edit button to R.Bottom + 1 (spin: from R.Top - 1); a hot styled button one pixel larger all round"},
      {"Office11Adaptive NewOfficeAdaptive Office11XP OfficeK Tristan2 Tristan OfficeC", slPaintEditButton, 0, 1, 1, 1,
       "edit button enlarged over its frame: top, right and bottom"},
      {"OfficeXP Office2003", slPaintEditButton, 1, 1, 1, 1,
       "edit button over ARect grown by 1 up, down and right; divider 1 pixel left"},
      {"NewOffice Whidbey", slPaintEditButton, 0, 1, 1, 1,
       "pressed or hot edit button part enlarged over its frame: top, right and bottom"},
      {"Zezio", slPaintEditButton, 0, 1, 1, 1,
       "a pressed or hot part's fill grows it by one: the divider runs from one row above to one row below, the lower spin half's top line one column right"},
      {"Aluminum", slPaintEditButton, 1, 0, 0, 0,
       "the divider of a hot or pressed edit button lies on the column left of it"},
      {"Nexos4 Nexos5 Relifer SentimoX Eos Athen Dream Xito Nexos2 Nexos3 NexosX Zezio Office11Adaptive OfficeC", slPaintDock, 1, 1, 1, 1,
       "the dock's outline or ring is drawn one pixel outside PaintRect"},
      {"Default", slPaintDock, 0, 0, 0, 1,
       "the styled rebar of a side dock is one row taller than PaintRect"},
      {"Dream Xito Stripes Monai MonaiXP Roma Aluminum", slPaintFloatingBorder, kOutsideAnywhere, kOutsideAnywhere, kOutsideAnywhere, kOutsideAnywhere,
       "caption band and close button are placed from the window origin by the frame border"},
      {"OfficeK Tristan2 Tristan OfficeC OfficeXP", slPaintImage, 1, 1, 1, 1,
       "hot image lifted one pixel up and left over a shade one pixel down and right"},
      {"Aluminum", slPaintImage, 1, 1, 1, 1,
       "a pushed hot image's shade one pixel up and left and its light silhouette one pixel down and right; a hot image's shade one pixel down and right"},
      {"Default Athen Dream Xito Stripes Monai MonaiXP Roma Aluminum", slPaintMenuItem, 0, kOutsideAnywhere, 0, kOutsideAnywhere,
       "submenu arrow at half the bottom measured from the canvas origin"},
      {"Office11Adaptive NewOfficeAdaptive NewOffice Whidbey Office11XP OfficeK Tristan2 Tristan OfficeC Eos OfficeXP Office2003 Nexos2 Nexos3 Nexos4 Nexos5 NexosX Relifer SentimoX Zezio", slPaintMenuItem, 0, 0, 0, 0,
       "submenu arrow, 7 rows high, centred on half the bottom measured from the canvas origin", -3, 4},
      {"Aluminum", slPaintMenuItem, 0, 0, 0, 1,
       "the split line of a combined popup line runs down to the row below it"},
      {"Dream", slPaintPopupNCArea, kOutsideAnywhere, kOutsideAnywhere, 0, 0,
       "the border's rounded inner corners at (1, 1), (Right - 2, 1), (1, Bottom - 2) from the window origin"},
      {"Relifer", slPaintMenuItemFrame, 0, 0, 0, 1,
       "raised edge of a hot line starts one row below it"},
      {"Stripes Monai MonaiXP Roma", slPaintPageScrollButton, 0, 0, 2, 2,
       "three face-coloured pixels just right of and below the page-scroll button"},
      {"Relifer SentimoX", slPaintSeparator, kOutsideAnywhere, kOutsideAnywhere, 0, 1,
       "etched line at half the right or bottom from the canvas origin"},
      {"Office11Adaptive NewOfficeAdaptive NewOffice Whidbey Office11XP OfficeK Tristan2 Tristan OfficeC Eos", slPaintSeparator, kOutsideAnywhere, kOutsideAnywhere, 0, 0,
       "separator line at half the right or bottom from the canvas origin (popup lines from x = 14)"},
      {"Nexos2 Nexos3 Nexos4 Nexos5 NexosX Zezio", slPaintSeparator, kOutsideAnywhere, kOutsideAnywhere, kOutsideAnywhere, kOutsideAnywhere,
       "separator dots at half the bottom (horizontal) or half the right (vertical) measured from the canvas origin"},
      {"MonaiXP Roma Athen Dream Xito Office2003", slPaintSeparator, kOutsideAnywhere, kOutsideAnywhere, kOutsideAnywhere, kOutsideAnywhere,
       "separators are placed at half the right or bottom measured from the canvas origin (toolbar spans from 0 along the line)"},
      {"Default Zezio Stripes Monai MonaiXP Roma Aluminum", slPaintToolbarNCArea, kOutsideAnywhere, kOutsideAnywhere, kOutsideAnywhere, kOutsideAnywhere,
       "close button placed by the border size and client width"},
      {"Eos", slPaintToolbarNCArea, 0, 0, 0, 1,
       "raised edge of a bar starts on the row below it"},
      {"Nexos4 Nexos5 Relifer SentimoX Nexos2 Nexos3 NexosX Zezio", slPaintToolbarNCArea, 0, 1, 0, 0,
       "the toolbar's border stripes start one row above the window rectangle"},
      {"Office11XP OfficeK Tristan2 Tristan OfficeC Athen Dream Xito", slPaintStatusBar, 0, 0, 2, 0,
       "the divider after the last status pane stands in the two columns just beyond it"},
      {"Nexos4 Nexos5 Nexos2 Nexos3 NexosX Zezio Eos Stripes Monai MonaiXP Roma Aluminum", slPaintStatusBar, 0, 0, 1, 0,
       "the last pane's divider or dots stand in the column just right of the pane"},
  };
  return rules;
}

// Compares whole words, case included, so the caller must pass the name in the table's spelling. A
// plain substring search would find Tristan inside Tristan2 and give a theme another one's
// margins.
bool NamesTheme(std::string_view List, std::string_view Name) {
  size_t i = 0;
  while (i < List.size()) {
    // After the last word find returns npos; the minimum turns that into the list's end, so the
    // word's length is right and the next step ends the loop.
    const size_t j = std::min(List.find(' ', i), List.size());
    // Empty words, as between two spaces, are skipped, so an empty name matches nothing.
    if (j > i && List.substr(i, j - i) == Name) return true;
    i = j + 1;
  }
  return false;
}

// The answer depends on the name alone, so a derived theme that should behave this way needs its
// own entry, as MonaiXP has beside Monai.
bool NestedOperationsShareArea(std::string_view Theme) {
  // The striped classic looks and Aluminum paint an item's parts (a menu
  // line's image button, an edit frame's buttons) from the enclosing
  // operation's rectangle.
  return NamesTheme("Stripes Monai MonaiXP Roma Aluminum", Theme);
}

// Applies the margins first and then, for rows that have one, stretches the result to cover the
// band around half the bottom. The result is a single rectangle, so rows lying between the band
// and R are allowed as well.
TRect RuleReach(const TZVXOutsideRule& Rule, const TRect& R) {
  // Must come before the band is added, which could otherwise give an empty R some height.
  if (IsRectEmpty(R)) return TRect{};
  // Growing saturates, which matters for kOutsideAnywhere: adding 1 << 24 to an edge near the
  // 32-bit limit stops at the limit instead of wrapping.
  TRect area = GrowRect(R, Rule.Left, Rule.Top, Rule.Right, Rule.Bottom);
  // Most rows leave both values at 0 and skip this step.
  if (Rule.HalfTo > Rule.HalfFrom) {
    auto clamp = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    // The division drops the fraction towards zero, and the result is held in 64 bits so that
    // adding the band's offsets cannot overflow before the clamp.
    const int64_t half = R.Bottom / 2;
    // The minimum and maximum can widen the area but not shrink it. For R with Top 100 and Bottom
    // 123, half is 61; offsets -3 and 4 give the band 58 up to 65, so Top becomes 58 and Bottom
    // stays 123. With Top 0 and Bottom 23 the band 8 up to 15 already lies inside and nothing
    // changes. Left and Right are left alone.
    area.Top = std::min(area.Top, clamp(half + Rule.HalfFrom));
    area.Bottom = std::max(area.Bottom, clamp(half + Rule.HalfTo));
  }
  return area;
}

// Walks the whole table and returns the bounding box of R and the reach of every matching row.
TRect OutsideReach(std::string_view Theme, TZVXPaintSlot Slot, const TRect& R) {
  // Leaves early because the merge below starts from R: an inverted R would otherwise be returned
  // as it stands, or be mixed with the empty rectangles RuleReach gives for it.
  if (IsRectEmpty(R)) return TRect{};
  // A theme without a row for the slot keeps exactly R.
  TRect area = R;
  for (const TZVXOutsideRule& rule : OutsideRules()) {
    if (rule.Slot != Slot || !NamesTheme(rule.Themes, Theme)) continue;
    // Measured from R and not from the area collected so far, so the margins of several rows do
    // not add up; the widest one on each side wins.
    const TRect grown = RuleReach(rule, R);
    // For Default's button and R from (10, 10) to (50, 30), one row moves Left to 9 and another
    // moves Right to 51, giving (9, 10) to (51, 30). Being a box, the result also takes in corners
    // when one row widens a side and another the top or bottom.
    area.Left = std::min(area.Left, grown.Left);
    area.Top = std::min(area.Top, grown.Top);
    area.Right = std::max(area.Right, grown.Right);
    area.Bottom = std::max(area.Bottom, grown.Bottom);
  }
  return area;
}

}  // namespace zvx
