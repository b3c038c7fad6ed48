// SPDX-License-Identifier: MIT
#include "explorer/Palette.h"

#include <cstdio>
#include <utility>

#include "explorer/ExplorerOptions.h"
#include "explorer/PreviewPainter.h"
#include "explorer/StateGrid.h"
#include "explorer/ViewText.h"
#include "framework/platform/Environment.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"

namespace zvx {
namespace {

// Asks a theme a fixed series of queries, keeps each answer as a PaletteEntry, and turns the list
// into tab-separated text, a JSON object or a bitmap of swatches. QueryPalette builds the list;
// the output functions only read it, so one list can serve them in any order. Colours stay as the
// theme answered them and are resolved to RGB only when printed or painted, so the output follows
// the system colours in force at that moment. The constant tables pair each query argument with
// the name that ends up in the entry's id.
struct Named {
  int32_t value;
  const char* name;
};

// Drives three loops of QueryPalette (colours, borders, margins), so a row added here adds an
// entry to each of them. The order of the rows is the order of the output.
const Named kViewTypes[] = {
    {VT_TOOLBAR, "VT_TOOLBAR"},         {TVT_NORMALTOOLBAR, "TVT_NORMALTOOLBAR"},
    {TVT_MENUSTRIP, "TVT_MENUSTRIP"},   {TVT_TOOLWINDOW, "TVT_TOOLWINDOW"},
    {VT_POPUP, "VT_POPUP"},             {PVT_POPUPMENU, "PVT_POPUPMENU"},
    {PVT_LISTBOX, "PVT_LISTBOX"},       {PVT_TOOLBOX, "PVT_TOOLBOX"},
    {PVT_CHEVRONMENU, "PVT_CHEVRONMENU"}, {VT_DOCKPANEL, "VT_DOCKPANEL"},
    {DPVT_NORMAL, "DPVT_NORMAL"},       {VT_DOCKWINDOW, "VT_DOCKWINDOW"},
    {DWVT_NORMAL, "DWVT_NORMAL"},       {VT_STATUSBAR, "VT_STATUSBAR"},
};

const Named kMarginIds[] = {
    {MID_TOOLBAR_BUTTON, "MID_TOOLBAR_BUTTON"}, {MID_MENU_ITEM, "MID_MENU_ITEM"}, {MID_STATUS_PANE, "MID_STATUS_PANE"}};

// The names become ids as they stand and so keys of the JSON "integers" object, next to
// "QueryPopupShadowType"; a repeated name would give a duplicate key.
const Named kIntegerMetrics[] = {
    {IMT_SPLIT_ARROW_WIDTH, "IMT_SPLIT_ARROW_WIDTH"},
    {IMT_DROPDOWN_ARROW_WIDTH, "IMT_DROPDOWN_ARROW_WIDTH"},
    {IMT_DROPDOWN_ARROW_MARGIN, "IMT_DROPDOWN_ARROW_MARGIN"},
    {IMT_MENU_IMAGE_TEXT_GAP, "IMT_MENU_IMAGE_TEXT_GAP"},
    {IMT_MENU_CAPTION_LEFT, "IMT_MENU_CAPTION_LEFT"},
    {IMT_MENU_CAPTION_RIGHT, "IMT_MENU_CAPTION_RIGHT"},
    {IMT_MENU_SEPARATOR_SIZE, "IMT_MENU_SEPARATOR_SIZE"},
    {IMT_TOOLBAR_SEPARATOR_SIZE, "IMT_TOOLBAR_SEPARATOR_SIZE"},
    {IMT_EDIT_FRAME_WIDTH, "IMT_EDIT_FRAME_WIDTH"},
    {IMT_EDIT_TEXT_MARGIN_H, "IMT_EDIT_TEXT_MARGIN_H"},
    {IMT_EDIT_TEXT_MARGIN_V, "IMT_EDIT_TEXT_MARGIN_V"},
    {IMT_EDIT_BUTTON_WIDTH, "IMT_EDIT_BUTTON_WIDTH"},
    {IMT_EDIT_MENU_RIGHT_INDENT, "IMT_EDIT_MENU_RIGHT_INDENT"},
};

const Named kBooleanMetrics[] = {
    {BMT_POPUP_OVERLAPS_PARENT, "BMT_POPUP_OVERLAPS_PARENT"}, {BMT_EDIT_MENU_FULL_SELECT, "BMT_EDIT_MENU_FULL_SELECT"},
    {BMT_EDIT_EVEN_HEIGHT, "BMT_EDIT_EVEN_HEIGHT"},           {BMT_THEME_PAINTS_DOCK, "BMT_THEME_PAINTS_DOCK"},
    {BMT_SOLID_TOOLBAR_NC, "BMT_SOLID_TOOLBAR_NC"},           {BMT_SOLID_TOOLBAR_CLIENT, "BMT_SOLID_TOOLBAR_CLIENT"},
};

// Indexed directly by the shadow type's value. ValueText guards the access with a literal bound of
// 4, which has to change together with this list.
const char* const kShadowTypes[] = {"PSH_NONE", "PSH_SYSTEM", "PSH_EXCLUDEPARENT", "PSH_OWN"};

// System colour names by index (empty where the platform has none).
const char* const kSysColorNames[COLOR_COUNT] = {
    "clScrollBar",      "clBackground",      "clActiveCaption",    "clInactiveCaption",
    "clMenu",           "clWindow",          "clWindowFrame",      "clMenuText",
    "clWindowText",     "clCaptionText",     "clActiveBorder",     "clInactiveBorder",
    "clAppWorkSpace",   "clHighlight",       "clHighlightText",    "clBtnFace",
    "clBtnShadow",      "clGrayText",        "clBtnText",          "clInactiveCaptionText",
    "clBtnHighlight",   "cl3DDkShadow",      "cl3DLight",          "clInfoText",
    "clInfoBk",         "",                  "clHotLight",         "clGradientActiveCaption",
    "clGradientInactiveCaption", "clMenuHighlight", "clMenuBar"};

// The order in which a present value is matched to a system colour: the
// colours themes draw with most, first.
const int kMatchOrder[] = {COLOR_BTNFACE,     COLOR_BTNSHADOW,   COLOR_BTNHIGHLIGHT, COLOR_BTNTEXT,
                           COLOR_WINDOW,      COLOR_WINDOWTEXT,  COLOR_HIGHLIGHT,    COLOR_HIGHLIGHTTEXT,
                           COLOR_3DDKSHADOW,  COLOR_3DLIGHT,     COLOR_GRAYTEXT,     COLOR_MENU,
                           COLOR_MENUTEXT,    COLOR_MENUHILIGHT, COLOR_MENUBAR,      COLOR_HOTLIGHT,
                           COLOR_ACTIVECAPTION, COLOR_INACTIVECAPTION, COLOR_CAPTIONTEXT,
                           COLOR_INACTIVECAPTIONTEXT, COLOR_GRADIENTACTIVECAPTION,
                           COLOR_GRADIENTINACTIVECAPTION, COLOR_INFOTEXT, COLOR_INFOBK, COLOR_WINDOWFRAME,
                           COLOR_ACTIVEBORDER, COLOR_INACTIVEBORDER, COLOR_APPWORKSPACE, COLOR_BACKGROUND,
                           COLOR_SCROLLBAR};

// Leaves value, margins and point at their defaults; readers pick the field by kind, so those are
// not looked at for a colour.
PaletteEntry ColorEntry(std::string group, std::string id, TColor c) {
  PaletteEntry e;
  e.group = std::move(group);
  e.id = std::move(id);
  e.kind = PaletteKind::Color;
  e.color = c;
  return e;
}

std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (char ch : s) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (static_cast<unsigned char>(ch) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(static_cast<unsigned char>(ch)));
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

// The colour as the theme answered it: a system colour's name, clNone,
// clDefault, or RRGGBB.
std::string AnsweredColor(TColor c) {
  // The two special values are compared whole before the system colour tests, so they print under
  // their own names.
  if (c == clNone) return "clNone";
  if (c == clDefault) return "clDefault";
  // The name is empty both for an ordinary colour and for a system index without one. Index 25 has
  // an empty name in the table, so it falls through and prints as "system colour 25".
  if (const std::string n = SystemColorName(c); !n.empty()) return n;
  if (c & clSystemColor) return "system colour " + std::to_string(c & 0xFF);
  return HexRGB(ColorRefToPixel(c & 0xFFFFFF));
}

// A colour that resolves prints its RGB first, then the system name the theme gave or, for a
// literal colour, the first system colour of equal value. With a button face of F0F0F0, the answer
// clBtnFace prints "F0F0F0 clBtnFace" and the literal colour prints "F0F0F0 = clBtnFace". One that
// does not resolve prints its name alone, such as "clNone".
std::string ValueText(const PaletteEntry& e) {
  switch (e.kind) {
    case PaletteKind::Color: {
      const auto rgb = ResolvedRGB(e.color);
      std::string s = rgb ? HexRGB(*rgb) : AnsweredColor(e.color);
      if (rgb && (e.color & clSystemColor)) s += " " + AnsweredColor(e.color);
      else if (rgb)
        if (const std::string m = MatchingSystemColor(*rgb); !m.empty()) s += " = " + m;
      return s;
    }
    case PaletteKind::Integer:
      // Recognises the entry by the id QueryPalette gives it. A value outside 0 to 3 has no name
      // to look up and prints as a bare number.
      if (e.id == "QueryPopupShadowType" && e.value >= 0 && e.value < 4)
        return std::to_string(e.value) + " " + kShadowTypes[e.value];
      return std::to_string(e.value);
    case PaletteKind::Boolean: return e.value ? "true" : "false";
    case PaletteKind::Margins:
      return "left " + std::to_string(e.margins.LeftMargin) + ", right " + std::to_string(e.margins.RightMargin) +
             ", top " + std::to_string(e.margins.TopMargin) + ", bottom " + std::to_string(e.margins.BottomMargin);
    case PaletteKind::Point: return std::to_string(e.point.X) + ", " + std::to_string(e.point.Y);
  }
  // Reached only if kind holds none of the enumerators.
  return {};
}

}  // namespace

// The whole top byte has to equal the system colour mark, not just share a bit with it. An index
// at or above COLOR_COUNT gives an empty string instead of reading past the table.
std::string SystemColorName(TColor color) {
  if ((color & 0xFF000000u) != clSystemColor) return {};
  const uint32_t index = color & 0xFFFFFF;
  return index < uint32_t(COLOR_COUNT) ? kSysColorNames[index] : std::string();
}

std::string MatchingSystemColor(uint32_t rgb) {
  // Several system colours often share a value, and the first in kMatchOrder wins: if button text
  // and window text are both black, the answer is clBtnText. GetSysColor keeps red in the low
  // byte, so its result is converted to 0xRRGGBB before the comparison.
  for (int index : kMatchOrder)
    if (ColorRefToPixel(GetSysColor(index)) == (rgb & 0xFFFFFF)) return kSysColorNames[index];
  return {};
}

std::optional<uint32_t> ResolvedRGB(TColor color) {
  if (color == clNone || color == clDefault) return std::nullopt;
  // A system index beyond the table has no present value, so it is turned away before ColorToRGB
  // is asked.
  if ((color & 0xFF000000u) == clSystemColor && (color & 0xFFFFFF) >= uint32_t(COLOR_COUNT)) return std::nullopt;
  return ColorRefToPixel(ColorToRGB(color) & 0xFFFFFF);
}

std::string HexRGB(uint32_t rgb) {
  // Six digits and the terminator. The mask below keeps a set high byte from adding digits.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%06X", unsigned(rgb & 0xFFFFFF));
  return buf;
}

// A null theme gives an empty list. Entries of one group are pushed one after another, which
// RenderPaletteSwatches relies on: it starts a heading whenever the group changes, so a scattered
// group would get several.
std::vector<PaletteEntry> QueryPalette(TZVXTheme* theme) {
  std::vector<PaletteEntry> entries;
  if (!theme) return entries;
  for (const Named& vt : kViewTypes)
    entries.push_back(ColorEntry("View colours", std::string("QueryViewColor(") + vt.name + ")",
                                 theme->QueryViewColor(vt.value)));

  // The item colours of every state of the state grid, for an item of a
  // toolbar and of a popup menu.
  const GridSection& states = StateGridSections().front();
  ExplorerOptions popup;
  // BuildItemInfo ORs the view type flags together, so the toolbar flag is cleared here as well as
  // the popup flag set; otherwise the item would carry both types.
  popup.chkTVT_NORMALTOOLBAR = false;
  popup.chkPVT_POPUPMENU = true;
  popup.chkIO_TOOLBARSTYLE = false;
  const std::pair<const char*, ExplorerOptions> contexts[] = {{"TVT_NORMALTOOLBAR", ExplorerOptions{}},
                                                              {"PVT_POPUPMENU", popup}};
  for (const auto& [context, base] : contexts) {
    const std::string group = std::string("Item colours: ") + context;
    for (const GridColumn& column : states.columns) {
      // Focus is no part of the record: BuildItemInfo copies no focus setting, and the painter
      // takes focus as a separate argument.
      if (column.focused) continue;
      // The default GridLine is the same for each cell, so within a context only the column
      // varies.
      const TZVXItemInfo info = BuildItemInfo(StateCellOptions(base, states, GridLine{}, column));
      // Context and column label both go into the id, which keeps the toolbar's and the popup's
      // answers apart as JSON keys.
      const std::string suffix = std::string("(") + context + ", " + column.label + ")";
      entries.push_back(ColorEntry(group, "QueryItemColor" + suffix, theme->QueryItemColor(info)));
      entries.push_back(ColorEntry(group, "QueryItemTextColor" + suffix, theme->QueryItemTextColor(info)));
      entries.push_back(ColorEntry(group, "QueryItemImageBackground" + suffix, theme->QueryItemImageBackground(info)));
    }
  }

  for (const Named& vt : kViewTypes) {
    PaletteEntry e;
    e.group = "View borders";
    e.id = std::string("QueryViewBorder(") + vt.name + ")";
    e.kind = PaletteKind::Point;
    // The answer is written into the entry in place, so whatever the theme leaves untouched keeps
    // the default of PaletteEntry. The margin queries below work the same way.
    theme->QueryViewBorder(vt.value, e.point);
    entries.push_back(e);
  }
  for (const Named& vt : kViewTypes) {
    PaletteEntry e;
    e.group = "View margins";
    e.id = std::string("QueryViewMargins(") + vt.name + ")";
    e.kind = PaletteKind::Margins;
    theme->QueryViewMargins(vt.value, e.margins);
    entries.push_back(e);
  }
  for (const Named& m : kMarginIds) {
    PaletteEntry e;
    e.group = "Margins";
    e.id = std::string("QueryMargins(") + m.name + ")";
    e.kind = PaletteKind::Margins;
    theme->QueryMargins(m.value, e.margins);
    entries.push_back(e);
  }
  {
    PaletteEntry e;
    e.group = "Metrics";
    // ValueText compares with this exact id to add the shadow type's name. The kind is not set
    // because Integer is the default.
    e.id = "QueryPopupShadowType";
    e.value = theme->QueryPopupShadowType();
    entries.push_back(e);
  }
  for (const Named& m : kIntegerMetrics) {
    PaletteEntry e;
    e.group = "Metrics";
    e.id = m.name;
    e.value = theme->QueryIntegerMetric(m.value);
    entries.push_back(e);
  }
  for (const Named& m : kBooleanMetrics) {
    PaletteEntry e;
    e.group = "Boolean metrics";
    e.id = m.name;
    e.kind = PaletteKind::Boolean;
    // Stored as 0 or 1, the form PaletteEntry promises for a Boolean.
    e.value = theme->QueryBooleanMetric(m.value) ? 1 : 0;
    entries.push_back(e);
  }
  return entries;
}

// The group is not printed and nothing is escaped, so an id must hold no tab or line break if each
// entry is to stay on one line.
std::string PaletteText(const std::vector<PaletteEntry>& entries) {
  std::string out;
  for (const PaletteEntry& e : entries) out += e.id + '\t' + ValueText(e) + '\n';
  return out;
}

// Goes through the whole list once per kind, so the entries of a section keep their query order
// while groups are dropped. The opening text ends without a comma because each section begins with
// one.
std::string PaletteJson(const std::string& theme, const std::string& env, const std::vector<PaletteEntry>& entries) {
  std::string out = "{\n  \"theme\": " + JsonString(theme) + ",\n  \"environment\": " + JsonString(env);
  const std::pair<PaletteKind, const char*> groups[] = {{PaletteKind::Color, "colors"},
                                                        {PaletteKind::Integer, "integers"},
                                                        {PaletteKind::Boolean, "booleans"},
                                                        {PaletteKind::Margins, "margins"},
                                                        {PaletteKind::Point, "borders"}};
  for (const auto& [kind, name] : groups) {
    out += ",\n  \"" + std::string(name) + "\": {";
    // Decides both the comma before an entry and the closing brace: a section without entries
    // comes out as {} on one line.
    bool first = true;
    for (const PaletteEntry& e : entries) {
      if (e.kind != kind) continue;
      out += first ? "\n    " : ",\n    ";
      first = false;
      out += JsonString(e.id) + ": ";
      switch (kind) {
        case PaletteKind::Color: {
          const auto rgb = ResolvedRGB(e.color);
          // The match is looked up even when the theme answered with a system colour, so "system"
          // can differ from "value". If window and button highlight are both white, the answer
          // clWindow is reported with the system name clBtnHighlight, which comes earlier in
          // kMatchOrder. An unresolved colour gets null for both "rgb" and "system".
          const std::string match = rgb ? MatchingSystemColor(*rgb) : std::string();
          out += "{\"value\": " + JsonString(AnsweredColor(e.color)) +
                 ", \"rgb\": " + (rgb ? JsonString(HexRGB(*rgb)) : "null") +
                 ", \"system\": " + (match.empty() ? "null" : JsonString(match)) + "}";
          break;
        }
        case PaletteKind::Integer: out += std::to_string(e.value); break;
        case PaletteKind::Boolean: out += e.value ? "true" : "false"; break;
        case PaletteKind::Margins:
          out += "{\"left\": " + std::to_string(e.margins.LeftMargin) + ", \"right\": " +
                 std::to_string(e.margins.RightMargin) + ", \"top\": " + std::to_string(e.margins.TopMargin) +
                 ", \"bottom\": " + std::to_string(e.margins.BottomMargin) + "}";
          break;
        case PaletteKind::Point:
          out += "{\"x\": " + std::to_string(e.point.X) + ", \"y\": " + std::to_string(e.point.Y) + "}";
          break;
      }
    }
    out += first ? "}" : "\n  }";
  }
  return out + "\n}\n";
}

// Works in two passes over the entries, one to measure and one to draw, which must advance by the
// same amounts: line + 4 for a heading and line for an entry. With a text height of 14, line is
// 18, and one group of two entries needs 6 + 22 + 36 + 6 = 70 pixels.
Bitmap RenderPaletteSwatches(const std::vector<PaletteEntry>& entries, int width) {
  const int lh = ViewLineHeight();
  const int line = lh + 4;
  constexpr int kPad = 6, kSwatch = 32;
  int height = kPad;
  std::string group;
  for (const PaletteEntry& e : entries) {
    if (e.group != group) {
      group = e.group;
      height += line + 4;
    }
    height += line;
  }
  height += kPad;
  // The product is taken in 64 bits, so a large page cannot overflow int before it is compared
  // with the limit.
  if (width < 1 || int64_t(width) * height > Bitmap::kMaxPixels) return Bitmap();
  Bitmap page(width, height);
  if (page.Empty()) return page;
  Canvas& c = page.GetCanvas();
  HDC dc = c.Handle();
  FillRectColor(dc, TRect{0, 0, width, height}, clBtnFace);
  // Values start 40 pixels right of the middle, at 340 on a page 600 wide. On a narrow page the
  // column is held inside the bitmap: a width of 60 gives 59, not 70.
  const int valueX = std::min(width / 2 + 40, width - 1);
  int y = kPad;
  // Back to the state the measuring pass began with, so the first group gets its heading again.
  group.clear();
  for (const PaletteEntry& e : entries) {
    if (e.group != group) {
      group = e.group;
      // This gap and the line added after the heading make up the line + 4 that was measured.
      y += 4;
      FillRectColor(dc, TRect{kPad, y + line - 2, width - kPad, y + line - 1}, clBtnShadow);
      DrawTextLines(c, TRect{kPad, y, width - kPad, y + line}, {group});
      y += line;
    }
    int textX = kPad;
    if (e.kind == PaletteKind::Color) {
      TRect sw{kPad, y + 1, kPad + kSwatch, y + line - 2};
      if (const auto rgb = ResolvedRGB(e.color)) {
        // ResolvedRGB returns red in the high byte while the fill takes a COLORREF, hence the
        // conversion back.
        FillRectColor(dc, sw, PixelToColorRef(*rgb));
        FrameRectColor(dc, sw, clBtnText, false);
      } else {
        // A colour without a present value, such as clNone, shows as an empty frame in the shadow
        // colour.
        FrameRectColor(dc, sw, clBtnShadow, false);
      }
    }
    // The swatch column is reserved for every kind, so all ids line up at x = 44.
    textX += kSwatch + 6;
    DrawTextLines(c, TRect{textX, y + 2, valueX - 4, y + line}, {e.id});
    DrawTextLines(c, TRect{valueX, y + 2, width - kPad, y + line}, {ValueText(e)});
    y += line;
  }
  return page;
}

}  // namespace zvx
