// Fonts and text through FreeType and fontconfig.
// TODO: being written.
#include "framework/platform/Gdi.h"

namespace zvx {

int DrawTextA(HDC, const char*, int, TRect&, unsigned) { return 0; }
bool TextOutA(HDC, int, int, const char*, int) { return false; }
bool GetTextExtentPoint32(HDC, const char*, int, TSize* size) { if (size) *size = TSize{}; return false; }
bool GetTextMetrics(HDC, TEXTMETRIC* tm) { if (tm) *tm = TEXTMETRIC{}; return false; }
unsigned SetTextAlign(HDC dc, unsigned align) { if (!dc) return 0; unsigned o = dc->textAlign; dc->textAlign = align; return o; }
unsigned GetTextAlign(HDC dc) { return dc ? dc->textAlign : 0; }
GdiFont DesktopFont() { return GdiFont{}; }
GdiFont SmallCaptionFont() { GdiFont f; f.weight = 700; return f; }

}  // namespace zvx
