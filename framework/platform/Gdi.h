// SPDX-License-Identifier: MIT
// Device-context operations of the emulated platform, with the platform's
// names and semantics. An HDC is a Canvas*; a null HDC draws nothing.
//
// Implementation files:
//   Canvas.cpp    objects, state, clipping, FillRect/FrameRect, pixels, regions
//   Shapes.cpp    lines, polylines, polygons, rectangles, round rects, ellipses
//   Blit.cpp      BitBlt, StretchBlt (raster operations, mono conversions)
//   Edges.cpp     DrawEdge, DrawFrameControl, DrawCaption, DrawFocusRect
//   Text.cpp      fonts, DrawText, TextOut, measuring, rotated text
#pragma once

#include <string>
#include <vector>

#include "framework/platform/Canvas.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Region.h"

namespace zvx {

// ---- Objects -----------------------------------------------------------------
GdiPen CreatePen(int style, int width, COLORREF color);
GdiBrush CreateSolidBrush(COLORREF color);
enum : int { HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4,
             HS_DIAGCROSS = 5 };
// Lines of one pixel in `color` every eight pixels, aligned to the brush
// origin; an unknown style gives a solid brush.
GdiBrush CreateHatchBrush(int style, COLORREF color);
GdiBrush GetSysColorBrush(int index);
// An 8 x 8 pattern brush from a bitmap (monochrome or colour); only the
// top-left 8 x 8 pixels are used, repeated when the bitmap is smaller.
GdiBrush CreatePatternBrush(const Bitmap& bmp);
// The bytes of an 8 x 8 monochrome bitmap as CreateBitmap(8, 8, 1, 1, bits)
// takes them: rows WORD aligned, most significant bit leftmost, 1 = back colour.
GdiBrush CreateMonoPatternBrush(const uint8_t* bits, int bytesPerRow);
enum : int { WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4,
             NULL_BRUSH = 5, HOLLOW_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8 };
GdiBrush GetStockBrush(int id);
GdiPen GetStockPen(int id);
GdiPen SelectObject(HDC dc, const GdiPen& pen);      // returns the previous pen
GdiBrush SelectObject(HDC dc, const GdiBrush& brush);  // returns the previous brush
GdiFont SelectObject(HDC dc, const GdiFont& font);    // returns the previous font
inline void DeleteObject(const GdiPen&) {}
inline void DeleteObject(const GdiBrush&) {}
inline void DeleteObject(const GdiFont&) {}
inline void DeleteObject(const Region&) {}

// ---- State ---------------------------------------------------------------------
COLORREF SetTextColor(HDC dc, COLORREF c);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF c);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int rop2);
bool SetBrushOrgEx(HDC dc, int x, int y, TPoint* old);
bool GetWindowOrgEx(HDC dc, TPoint* org);  // always (0, 0) on our surfaces
int SaveDC(HDC dc);
bool RestoreDC(HDC dc, int which);  // -1: the last saved state

// ---- Clipping --------------------------------------------------------------------
enum : int { ERROR_REGION = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
int ExcludeClipRect(HDC dc, int l, int t, int r, int b);
int IntersectClipRect(HDC dc, int l, int t, int r, int b);
int SelectClipRgn(HDC dc, const Region* rgn);
bool RectVisible(HDC dc, const TRect& r);
int GetClipBox(HDC dc, TRect* r);

// ---- Fills and pixels ------------------------------------------------------------
int FillRect(HDC dc, const TRect& r, const GdiBrush& brush);
int FrameRect(HDC dc, const TRect& r, const GdiBrush& brush);
bool PatBlt(HDC dc, int x, int y, int w, int h, uint32_t rop);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF c);
bool SetPixelV(HDC dc, int x, int y, COLORREF c);
COLORREF GetPixel(HDC dc, int x, int y);  // CLR_INVALID outside the clip region
bool FillRgn(HDC dc, const Region& rgn, const GdiBrush& brush);
bool FrameRgn(HDC dc, const Region& rgn, const GdiBrush& brush, int w, int h);
bool InvertRect(HDC dc, const TRect& r);

// ---- Lines and shapes (Shapes.cpp) ---------------------------------------------
bool MoveToEx(HDC dc, int x, int y, TPoint* old);
bool LineTo(HDC dc, int x, int y);  // the end point is not painted
bool Polyline(HDC dc, const TPoint* pts, int count);
bool Polygon(HDC dc, const TPoint* pts, int count);
bool Rectangle(HDC dc, int l, int t, int r, int b);
bool RoundRect(HDC dc, int l, int t, int r, int b, int w, int h);
bool Ellipse(HDC dc, int l, int t, int r, int b);
// The rows of RoundRect(l, t, r, b, w, h) drawn with a pen, from row t down:
// the outline's runs [outerL, innerL] and [innerR, outerR], the inside between
// them. A row whose runs meet (innerL + 1 >= innerR) is all outline. Empty for
// an empty box.
struct ShapeOutlineRow {
  int outerL, innerL, innerR, outerR;
};
std::vector<ShapeOutlineRow> RoundRectOutline(int l, int t, int r, int b, int w, int h);

// ---- Block transfers (Blit.cpp) ------------------------------------------------
enum : uint32_t {
  SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046,
  SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008, NOTSRCERASE = 0x001100A6,
  MERGECOPY = 0x00C000CA, MERGEPAINT = 0x00BB0226, PATCOPY = 0x00F00021, PATPAINT = 0x00FB0A09,
  PATINVERT = 0x005A0049, DSTINVERT = 0x00550009, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062,
  ROP_DSPDxax = 0x00E20746
};
enum : int { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };
// Any ternary raster operation. A monochrome source meeting a colour
// destination paints its 0 bits in the destination's text colour and its 1
// bits in its back colour; a colour source meeting a monochrome destination
// gives 1 where the pixel equals the source DC's back colour.
bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, uint32_t rop);
bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                uint32_t rop);
int SetStretchBltMode(HDC dc, int mode);

// ---- Edges, frame controls, captions (Edges.cpp) ---------------------------------
enum : unsigned {
  BDR_RAISEDOUTER = 0x0001, BDR_SUNKENOUTER = 0x0002, BDR_RAISEDINNER = 0x0004, BDR_SUNKENINNER = 0x0008,
  BDR_OUTER = 0x0003, BDR_INNER = 0x000C, BDR_RAISED = 0x0005, BDR_SUNKEN = 0x000A,
  EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER, EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
  EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER, EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER,
  BF_LEFT = 0x0001, BF_TOP = 0x0002, BF_RIGHT = 0x0004, BF_BOTTOM = 0x0008,
  BF_TOPLEFT = 0x0003, BF_TOPRIGHT = 0x0006, BF_BOTTOMLEFT = 0x0009, BF_BOTTOMRIGHT = 0x000C,
  BF_RECT = 0x000F, BF_DIAGONAL = 0x0010,
  BF_DIAGONAL_ENDTOPRIGHT = 0x0016, BF_DIAGONAL_ENDTOPLEFT = 0x0013,
  BF_DIAGONAL_ENDBOTTOMLEFT = 0x0019, BF_DIAGONAL_ENDBOTTOMRIGHT = 0x001C,
  BF_MIDDLE = 0x0800, BF_SOFT = 0x1000, BF_ADJUST = 0x2000, BF_FLAT = 0x4000, BF_MONO = 0x8000
};
bool DrawEdge(HDC dc, TRect& r, unsigned edge, unsigned flags);

enum : unsigned {
  DFC_CAPTION = 1, DFC_MENU = 2, DFC_SCROLL = 3, DFC_BUTTON = 4, DFC_POPUPMENU = 5,
  DFCS_CAPTIONCLOSE = 0x0000, DFCS_CAPTIONMIN = 0x0001, DFCS_CAPTIONMAX = 0x0002,
  DFCS_CAPTIONRESTORE = 0x0003, DFCS_CAPTIONHELP = 0x0004,
  DFCS_SCROLLUP = 0x0000, DFCS_SCROLLDOWN = 0x0001, DFCS_SCROLLLEFT = 0x0002, DFCS_SCROLLRIGHT = 0x0003,
  DFCS_SCROLLCOMBOBOX = 0x0005, DFCS_SCROLLSIZEGRIP = 0x0008, DFCS_SCROLLSIZEGRIPRIGHT = 0x0010,
  DFCS_BUTTONCHECK = 0x0000, DFCS_BUTTONRADIOIMAGE = 0x0001, DFCS_BUTTONRADIOMASK = 0x0002,
  DFCS_BUTTONRADIO = 0x0004, DFCS_BUTTON3STATE = 0x0008, DFCS_BUTTONPUSH = 0x0010,
  DFCS_INACTIVE = 0x0100, DFCS_PUSHED = 0x0200, DFCS_CHECKED = 0x0400, DFCS_TRANSPARENT = 0x0800,
  DFCS_HOT = 0x1000, DFCS_ADJUSTRECT = 0x2000, DFCS_FLAT = 0x4000, DFCS_MONO = 0x8000
};
bool DrawFrameControl(HDC dc, TRect& r, unsigned type, unsigned state);

enum : unsigned { DC_ACTIVE = 0x01, DC_SMALLCAP = 0x02, DC_ICON = 0x04, DC_TEXT = 0x08,
                  DC_INBUTTON = 0x10, DC_GRADIENT = 0x20 };
// Draws a caption bar; `text` is the window's caption (null: none).
bool DrawCaption(HDC dc, const TRect& r, const char* text, unsigned flags);
// XOR of a 50 % pattern along the rectangle's border, on a fixed checkerboard.
bool DrawFocusRect(HDC dc, const TRect& r);

// ---- Text (Text.cpp) ---------------------------------------------------------------
enum : unsigned {
  DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
  DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100,
  DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_PATH_ELLIPSIS = 0x4000, DT_END_ELLIPSIS = 0x8000,
  DT_MODIFYSTRING = 0x10000, DT_RTLREADING = 0x20000, DT_WORD_ELLIPSIS = 0x40000,
  DT_HIDEPREFIX = 0x100000, DT_PREFIXONLY = 0x200000
};
struct TEXTMETRIC {
  int tmHeight = 0, tmAscent = 0, tmDescent = 0, tmInternalLeading = 0, tmExternalLeading = 0;
  int tmAveCharWidth = 0, tmMaxCharWidth = 0, tmWeight = 0;
};
// Draws text with the DC's font, text colour and background mode; returns the
// height of the text drawn (with DT_SINGLELINE and DT_VCENTER or DT_BOTTOM:
// the offset from r.Top to the bottom of the text). A negative length means
// up to the terminator; an explicit length stops early at a NUL byte. Bytes
// are Latin-1. Without DT_SINGLELINE lines break at CR LF, LF and CR. Unless
// DT_NOPREFIX, a single '&' is removed and the character after the last one
// is underlined (not with DT_HIDEPREFIX); "&&" shows one '&'. DT_END_ELLIPSIS
// keeps the most leading characters that fit with "..." after them. Output is
// clipped to r unless DT_NOCLIP; an opaque background fills each line's cell;
// a clNone text colour paints no glyphs. Text is always laid out
// horizontally here; TextOutA turns it with the font's escapement.
int DrawTextA(HDC dc, const char* text, int len, TRect& r, unsigned format);
inline int DrawText(HDC dc, const char* text, int len, TRect& r, unsigned format) {
  return DrawTextA(dc, text, len, r, format);
}
// Text at (x, y) placed by the text alignment, which applies in the text's
// own frame and turns with it: with escapement 2700 (text running down, tops
// of the letters to the right) TA_BOTTOM puts the cell at x .. x + height - 1
// and TA_TOP at x - height .. x - 1, and the text starts at y (TA_LEFT).
bool TextOutA(HDC dc, int x, int y, const char* text, int len);
bool GetTextExtentPoint32(HDC dc, const char* text, int len, TSize* size);
bool GetTextMetrics(HDC dc, TEXTMETRIC* tm);
enum : unsigned { TA_LEFT = 0, TA_TOP = 0, TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6,
                  TA_BOTTOM = 8, TA_BASELINE = 24 };
unsigned SetTextAlign(HDC dc, unsigned align);
unsigned GetTextAlign(HDC dc);
// Whether a font face of that name is installed. Every face name is served
// by the one face the platform has; vertical ("@" + name) faces do not exist.
bool FontFaceExists(const std::string& face);
// The platform's desktop font (the program's font).
GdiFont DesktopFont();
// The small-caption font of the non-client metrics.
GdiFont SmallCaptionFont();

}  // namespace zvx
