// Edges, frame controls, small captions and the focus rectangle.
// TODO: being written.
#include "framework/platform/Gdi.h"

namespace zvx {

bool DrawEdge(HDC, TRect&, unsigned, unsigned) { return false; }
bool DrawFrameControl(HDC, TRect&, unsigned, unsigned) { return false; }
bool DrawCaption(HDC, const TRect&, const char*, unsigned) { return false; }
bool DrawFocusRect(HDC, const TRect&) { return false; }

}  // namespace zvx
