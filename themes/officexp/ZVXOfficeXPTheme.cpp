// SPDX-License-Identifier: MIT
#include "themes/officexp/ZVXOfficeXPTheme.h"

#include "framework/ZVXPaint.h"

namespace zvx {

using namespace officexp;

namespace {

// Fills one table of colours from the system palette and answers colour queries from it, so
// lookups need no mixing. The public constructor hands the class-wide glyph list to the base and
// then runs SetupColorCache(), which writes cache_. The three query methods index that same cache_
// after a range check, and give clNone for an index outside the tables. Since the queries never
// recompute, SetupColorCache() must run again before changed settings can show.
bool ValidPart(int Part) { return Part >= 0 && Part < kParts; }

}  // namespace

// Built on a thread's first call and shared by the themes made on that thread; another thread gets
// its own. Being static, it can be called while the base class is still under construction.
TClassGlyphs& TZVXOfficeXPTheme::ClassGlyphs() {
  static thread_local TClassGlyphs glyphs;
  return glyphs;
}

TZVXOfficeXPTheme::TZVXOfficeXPTheme(const std::string& Name) : TZVXOfficeXPPattern(Name, ClassGlyphs()) {
  SetupColorCache();
}

// Leaves cache_ unfilled. A virtual call made here would run this class's SetupColorCache(), not
// the derived one, so the derived constructor has to fill the cache before the first query.
TZVXOfficeXPTheme::TZVXOfficeXPTheme(const std::string& Name, TClassGlyphs& Glyphs)
    : TZVXOfficeXPPattern(Name, Glyphs) {}

TColor TZVXOfficeXPTheme::ButtonColor(int Row, int Part, int) const {
  // The unnamed index argument plays no part in the result. clNone is also a stored value, as in
  // the normal row, so it does not by itself signal a bad index.
  if (Row < 0 || Row >= kButtonStates || !ValidPart(Part)) return clNone;
  return cache_.ButtonColors[Row][Part];
}

TColor TZVXOfficeXPTheme::MenuItemColor(int Row, int Part) const {
  if (Row < 0 || Row >= kMenuStates || !ValidPart(Part)) return clNone;
  return cache_.MenuItemColors[Row][Part];
}

TColor TZVXOfficeXPTheme::WindowColor(int Kind, int State, int Part) const {
  if (Kind < 0 || Kind > 1 || State < 0 || State > 1 || !ValidPart(Part)) return clNone;
  return cache_.WindowColors[Kind][State][Part];
}

void TZVXOfficeXPTheme::SetupColorCache() {
  TXPColorCache& c = cache_;
  // Both branches assign the same set of cache fields. A field added to just one would keep its
  // earlier value when LowColorDisplay changes and the cache is rebuilt.
  if (LowColorDisplay) {
    // Fixed system colours: no mixing, no contrast adjustment, no nearest-colour pass.
    c.MenuBarColor = c.FaceColor = clBtnFace;
    c.PopupColor = c.PanelColor = clWindow;
    c.PopupBorderColor = clBtnText;
    for (int s = 0; s < 2; ++s) {
      c.WindowColors[kWinToolbar][s] = {clBtnShadow, clBtnShadow, clBtnHighlight};
      c.WindowColors[kWinPanel][s] = {clBtnShadow, clBtnFace, clBtnText};
    }
    c.MenuItemColors[kMenuNormal] = {clNone, clWindowText, clNone};
    c.MenuItemColors[kMenuDisabled] = {clNone, clGrayText, clNone};
    c.MenuItemColors[kMenuHot] = {clWindow, clWindowText, clHighlight};
    c.MenuItemColors[kMenuDisabledHot] = {clWindow, clGrayText, clHighlight};
    c.ButtonColors[kBtnNormal] = {clNone, clBtnText, clNone};
    c.ButtonColors[kBtnDisabled] = {clNone, clBtnShadow, clNone};
    c.ButtonColors[kBtnChecked] = {clWindow, clWindowText, clHighlight};
    c.ButtonColors[kBtnPushed] = {clHighlight, clHighlightText, clHighlight};
    c.ButtonColors[kBtnHot] = {clWindow, clWindowText, clHighlight};
    c.ButtonColors[kBtnDisabledHot] = {clWindow, clBtnShadow, clHighlight};
    c.ButtonColors[kBtnCheckedHot] = {clHighlight, clHighlightText, clHighlight};
    c.ButtonColors[kBtnPopupOpen] = {clBtnFace, clBtnText, clBtnText};
    c.GripLineColor = clBtnText;
    c.MenuSeparatorColor = c.SeparatorColor = c.PaneFrameColor = clBtnShadow;
    return;
  }

  // Order matters from here on: FaceColor and PopupColor are the backgrounds that later colours
  // are contrasted against, so they must be final before H, the texts, the borders and the
  // separators are computed.
  c.MenuBarColor = clBtnFace;
  c.FaceColor = PercentMix(clWindow, clBtnFace, 165);
  c.PopupColor = PercentMix(clBtnFace, clWindow, 143);
  c.PanelColor = c.PopupColor;
  c.PopupBorderColor = Contrasted(PercentMix(clBtnText, clBtnShadow, 20), c.PopupColor, 100);
  const TColor H = Contrasted(PercentMix(clHighlight, clWindow, 30), c.FaceColor, 50);
  const TColor D = PercentMix(clBtnShadow, clWindow, 90);

  const TColor toolbarBorder = Contrasted(PercentMix(clBtnText, clBtnShadow, 15), c.FaceColor, 120);
  const TColor dimCaption = Contrasted(D, clBtnFace, 120);
  c.WindowColors[kWinToolbar][kWinActive] = {toolbarBorder, clBtnShadow, Contrasted(clBtnHighlight, clBtnShadow, 180)};
  c.WindowColors[kWinToolbar][kWinInactive] = {toolbarBorder, clBtnFace, dimCaption};
  c.WindowColors[kWinPanel][kWinActive] = {clBtnShadow, clBtnFace, clBtnText};
  c.WindowColors[kWinPanel][kWinInactive] = {clBtnShadow, clBtnFace, dimCaption};

  const TColor text = Contrasted(clBtnText, c.FaceColor, 180);
  const TColor F6 = Contrasted(PercentMix(clHighlight, clWindow, 50), c.FaceColor, 30);
  c.ButtonColors[kBtnNormal] = {clNone, text, clNone};
  c.ButtonColors[kBtnDisabled] = {clNone, Contrasted(D, c.FaceColor, 80), clNone};
  c.ButtonColors[kBtnChecked] = {
      Contrasted(PercentMix(clHighlight, PercentMix(clBtnFace, clWindow, 50), 10), c.FaceColor, 5), text, clHighlight};
  c.ButtonColors[kBtnPushed] = {PercentMix(clHighlight, clWindow, 50), clHighlightText, clHighlight};
  c.ButtonColors[kBtnHot] = {H, Contrasted(clMenuText, H, 180), Contrasted(clHighlight, c.FaceColor, 100)};
  c.ButtonColors[kBtnDisabledHot] = {H, D, clHighlight};
  c.ButtonColors[kBtnCheckedHot] = {F6, Contrasted(clHighlightText, F6, 180), Contrasted(clHighlight, F6, 100)};
  // Takes the popup's border colour as its frame, so PopupBorderColor must already be set.
  c.ButtonColors[kBtnPopupOpen] = {c.FaceColor, text, c.PopupBorderColor};

  const TColor grayText = PercentMix(clGrayText, clWindow, 70);
  c.MenuItemColors[kMenuNormal] = {clNone, Contrasted(clWindowText, c.PopupColor, 180), clNone};
  c.MenuItemColors[kMenuDisabled] = {clNone, Contrasted(grayText, c.PopupColor, 80), clNone};
  // A copy of the finished button row, so it must follow the ButtonColors block.
  c.MenuItemColors[kMenuHot] = c.ButtonColors[kBtnHot];
  c.MenuItemColors[kMenuDisabledHot] = {c.PopupColor, grayText, clHighlight};

  c.GripLineColor = Contrasted(PercentMix(clBtnShadow, clWindow, 75), c.FaceColor, 85);
  c.SeparatorColor = Contrasted(PercentMix(clBtnShadow, clWindow, 70), c.FaceColor, 50);
  c.MenuSeparatorColor = c.SeparatorColor;
  c.PaneFrameColor = Contrasted(PercentMix(clWindow, clBtnFace, 30), clBtnFace, 30);

  // Runs last because it takes the completed cache; a colour assigned after it would miss the
  // pass.
  NearestColorPass(c);
}

std::unique_ptr<TZVXTheme> CreateOfficeXPTheme(const std::string& Name) {
  return std::make_unique<TZVXOfficeXPTheme>(Name);
}

}  // namespace zvx
