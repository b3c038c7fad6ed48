// Placeholder style library: no style is ever loaded, so every class fails to
// open and every query fails, which sends the themes down their classic
// branches. The data-driven library replaces this file.
#include "framework/platform/VisualStyles.h"

namespace zvx {

bool IsThemeActive() { return false; }
bool IsAppThemed() { return false; }
HTHEME OpenThemeData(const std::string&) { return 0; }
HRESULT CloseThemeData(HTHEME) { return S_OK; }
HRESULT DrawThemeBackground(HTHEME, HDC, int, int, const TRect&, const TRect*) { return E_FAIL; }
HRESULT GetThemeColor(HTHEME, int, int, int, COLORREF*) { return E_FAIL; }
HRESULT GetThemeMargins(HTHEME, HDC, int, int, int, const TRect*, MARGINS*) { return E_FAIL; }
HRESULT GetThemeBackgroundContentRect(HTHEME, HDC, int, int, const TRect&, TRect*) { return E_FAIL; }
HRESULT GetThemePartSize(HTHEME, HDC, int, int, const TRect*, THEMESIZE, TSize*) { return E_FAIL; }
HRESULT GetThemeBackgroundRegion(HTHEME, HDC, int, int, const TRect&, Region*) { return E_FAIL; }
HRESULT GetCurrentThemeName(std::string*, std::string*, std::string*) { return E_FAIL; }

}  // namespace zvx
