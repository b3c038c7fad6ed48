// SPDX-License-Identifier: MIT
// The platform's visual-style library: style data opened per window class,
// part backgrounds drawn in a state, and the colour, margin, size, region and
// name queries the themes make. Styles are data files read once per
// environment switch; a part or state the current style does not define
// draws nothing and fails its queries, as the original library does.
#pragma once

#include <cstdint>
#include <string>

#include "framework/platform/Canvas.h"
#include "framework/platform/Region.h"
#include "framework/platform/Types.h"

namespace zvx {

// Opaque handle of opened style data for one class; 0 when the class could
// not be opened (styles off, or the style lacks the class).
using HTHEME = intptr_t;

// Property ids of the queries.
enum : int {
  TMT_FILLCOLOR = 3802,
  TMT_TEXTCOLOR = 3803,
  TMT_CONTENTMARGINS = 3603,
  TMT_SIZINGMARGINS = 3601,
};
enum THEMESIZE : int { TS_MIN = 0, TS_TRUE = 1, TS_DRAW = 2 };

// Result codes: S_OK on success, E_FAIL when the part, state or property is
// missing from the style (or the handle is 0).
using HRESULT = long;
constexpr HRESULT S_OK = 0;
// The 32-bit code 0x80004005, sign-extended so that SUCCEEDED() sees it fail.
constexpr HRESULT E_FAIL = static_cast<HRESULT>(static_cast<int32_t>(0x80004005u));
inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }

struct MARGINS {
  int cxLeftWidth = 0, cxRightWidth = 0, cyTopHeight = 0, cyBottomHeight = 0;
};

// True when the current environment has visual styles on and a style loaded.
bool IsThemeActive();
bool IsAppThemed();

// Opens the style data of a class ("TOOLBAR", "BUTTON", "COMBOBOX", "SPIN",
// "REBAR", "STATUS", "WINDOW", "SCROLLBAR", "EXPLORERBAR"); 0 if unavailable.
HTHEME OpenThemeData(const std::string& classList);
HRESULT CloseThemeData(HTHEME theme);

// Draws the background of a part in a state over `rect` (no clip rectangle).
HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const TRect& rect,
                            const TRect* clip = nullptr);
// Colour property (TMT_FILLCOLOR, TMT_TEXTCOLOR), as 0x00BBGGRR.
HRESULT GetThemeColor(HTHEME theme, int part, int state, int propId, COLORREF* color);
// Margins property (TMT_CONTENTMARGINS, TMT_SIZINGMARGINS).
HRESULT GetThemeMargins(HTHEME theme, HDC dc, int part, int state, int propId, const TRect* rect,
                        MARGINS* margins);
// The content rectangle of a part drawn over `bounding` (bounding minus the
// content margins).
HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC dc, int part, int state,
                                      const TRect& bounding, TRect* content);
// The part's size (TS_TRUE: its TrueSize property).
HRESULT GetThemePartSize(HTHEME theme, HDC dc, int part, int state, const TRect* rect,
                         THEMESIZE eSize, TSize* size);
// The region the part's background covers over `rect`: a round rectangle for
// a RoundRect border, the rectangle otherwise.
HRESULT GetThemeBackgroundRegion(HTHEME theme, HDC dc, int part, int state, const TRect& rect,
                                 Region* region);
// The current style's file (full path ending in "Luna.msstyles"), colour
// scheme ("NormalColor", ...) and size ("NormalSize") names.
HRESULT GetCurrentThemeName(std::string* fileName, std::string* colorName, std::string* sizeName);

// Number of handles opened and not yet closed (for leak checks).
int OpenThemeDataCount();

}  // namespace zvx
