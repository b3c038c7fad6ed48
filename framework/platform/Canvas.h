// SPDX-License-Identifier: MIT
// The drawing surface: a device context over a Bitmap, plus the form
// library's canvas objects (Pen, Brush, Font) that are realised into the
// device context when a canvas method or Handle() is used, as the form
// library does. The device-context operations are free functions taking an
// HDC (Gdi.h); the canvas methods here are the form library's.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/Bitmap.h"
#include "framework/platform/Region.h"
#include "framework/platform/Types.h"

namespace zvx {

class Canvas;
using HDC = Canvas*;

// ---- Device-context objects ------------------------------------------------

enum : int { PS_SOLID = 0, PS_NULL = 5 };
struct GdiPen {
  bool null = false;
  COLORREF color = 0;
  int width = 1;
  friend bool operator==(const GdiPen&, const GdiPen&) = default;
};

// A brush: solid, hollow, an 8 x 8 pattern or a hatch. A monochrome pattern
// paints its 0 bits in the DC's text colour and its 1 bits in the back colour;
// a colour pattern paints its own pixels. A hatch paints its 1 bits (the
// lines) in its colour and its 0 bits in the back colour when the background
// mode is OPAQUE; with TRANSPARENT it leaves them.
struct GdiBrush {
  enum Kind : uint8_t { Solid, Null, MonoPattern, ColorPattern, Hatch };
  Kind kind = Solid;
  COLORREF color = 0xFFFFFF;
  std::array<uint32_t, 64> pattern{};  // mono and hatch: 0/1 per pixel; colour: 0x00RRGGBB
  friend bool operator==(const GdiBrush&, const GdiBrush&) = default;
};

struct GdiFont {
  std::string face = "MS Sans Serif";
  int height = -11;        // negative: character height in pixels; positive: cell height
  int weight = 400;        // 700 = bold
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int escapement = 0;      // tenths of a degree, counter-clockwise
  int orientation = 0;
  friend bool operator==(const GdiFont&, const GdiFont&) = default;
};

enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : int { ALTERNATE = 1, WINDING = 2 };
// The mix modes of pens and of the brushes of the shapes: R2_x - 1 is a truth
// table of pen P and destination D, bit (P << 1 | D) giving the result bit.
enum : int { R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4, R2_MASKPENNOT = 5,
             R2_NOT = 6, R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11,
             R2_MERGENOTPEN = 12, R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16 };

// ---- The form library's canvas objects ----------------------------------------

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TBrushStyle : uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

struct TPen {
  TColor Color = clBlack;
  TPenStyle Style = psSolid;
  int Width = 1;
  friend bool operator==(const TPen&, const TPen&) = default;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
  // An 8 x 8 pattern bitmap; when set it wins over Color and Style.
  std::shared_ptr<const zvx::Bitmap> Bitmap;
  friend bool operator==(const TBrush&, const TBrush&) = default;
};

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  TColor Color = clWindowText;  // may hold clNone
  int Orientation = 0;          // tenths of a degree
  friend bool operator==(const TFont&, const TFont&) = default;
};

struct TSize {
  int cx = 0, cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

// ---- The canvas --------------------------------------------------------------------

class Canvas {
 public:
  explicit Canvas(Bitmap& target);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Bitmap& Target() { return *target_; }
  const Bitmap& Target() const { return *target_; }
  int Width() const { return target_->Width(); }
  int Height() const { return target_->Height(); }

  // The form library's objects. Changes reach the device context when a
  // canvas method runs or Handle() is asked for.
  TPen Pen;
  TBrush Brush;
  TFont Font;

  // Realises Pen, Brush and Font (each only if it changed since it was last
  // realised) and returns the device context.
  HDC Handle();

  // Canvas methods (realise first, then draw on the device context).
  void FillRect(const TRect& r);
  void FrameRect(const TRect& r);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  TPoint PenPos() const { return penPos_; }
  void Polyline(const std::vector<TPoint>& pts);
  void Polygon(const std::vector<TPoint>& pts);
  void Rectangle(int l, int t, int r, int b);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void RoundRect(int l, int t, int r, int b, int w, int h);
  void Ellipse(int l, int t, int r, int b);
  void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
  // Pixels[X, Y]: reading outside the clip region or bitmap gives CLR_INVALID.
  TColor GetPixel(int x, int y);
  void SetPixel(int x, int y, TColor c);
  TSize TextExtent(const std::string& text);
  int TextWidth(const std::string& text) { return TextExtent(text).cx; }
  int TextHeight(const std::string& text) { return TextExtent(text).cy; }
  void TextOut(int x, int y, const std::string& text);
  void TextRect(const TRect& r, int x, int y, const std::string& text);
  void Draw(int x, int y, const Bitmap& src);
  void StretchDraw(const TRect& r, const Bitmap& src);
  void CopyRect(const TRect& dest, Canvas& src, const TRect& source);

  // ---- Device-context state (used by the free functions of Gdi.h) ----
  GdiPen dcPen;
  GdiBrush dcBrush;
  GdiFont dcFont;
  COLORREF textColor = 0x000000;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int polyFillMode = ALTERNATE;
  unsigned textAlign = 0;
  int stretchMode = 1;  // BLACKONWHITE
  TPoint brushOrg{0, 0};
  TPoint penPos_{0, 0};

  // Clipping. No region means the whole bitmap.
  bool HasClip() const { return hasClip_; }
  const Region& ClipRegion() const { return clip_; }
  void SetClip(const Region* rgn);  // nullptr removes the clip region
  // The visible area: clip region intersected with the bitmap, as rects.
  const std::vector<TRect>& VisibleRects() const { return visible_; }
  bool IsVisible(int x, int y) const;

  // SaveDC / RestoreDC. A saved state also holds the record of which Pen,
  // Brush and Font were last realised, so that after a restore the record
  // describes the objects the device context holds again: the next canvas
  // method realises any canvas object that differs from them.
  int SaveState();
  bool RestoreState(int which);

  // ---- Raw pixel access, clipped to the visible area ----
  void PutPixel(int x, int y, uint32_t pixel);
  void XorPixel(int x, int y, uint32_t pixel);
  // Fills the span [x0, x1) of row y.
  void FillSpan(int y, int x0, int x1, uint32_t pixel);
  // Fills the span with a brush (solid or pattern); a null brush does nothing.
  void FillSpanBrush(int y, int x0, int x1, const GdiBrush& brush);
  // Fills a rectangle with a brush, clipped.
  void FillRectBrush(const TRect& r, const GdiBrush& brush);
  // The same, mixed with the destination by the DC's mix mode (rop2): what
  // pens and the brushes of shapes and regions paint.
  void MixPixel(int x, int y, uint32_t pixel);
  void MixSpan(int y, int x0, int x1, uint32_t pixel);
  void MixSpanBrush(int y, int x0, int x1, const GdiBrush& brush);
  void MixRectBrush(const TRect& r, const GdiBrush& brush);
  // The pixel a brush gives at (x, y), or false where it paints nothing (a
  // null brush, the gaps of a hatch drawn transparent).
  bool BrushPixel(const GdiBrush& brush, int x, int y, uint32_t& pixel) const;
  // The pixel a colour becomes on this surface (monochrome surfaces keep
  // only black and white).
  uint32_t DevicePixel(COLORREF c) const;

 private:
  void Realise();
  void RecomputeVisible();

  struct Saved {
    GdiPen pen; GdiBrush brush; GdiFont font;
    COLORREF textColor, bkColor; int bkMode, rop2, polyFillMode; unsigned textAlign; int stretchMode;
    TPoint brushOrg, penPos;
    bool hasClip; Region clip;
    TPen realisedPen; TBrush realisedBrush; TFont realisedFont; bool realisedOnce;
  };

  Bitmap* target_;
  bool hasClip_ = false;
  Region clip_;
  std::vector<TRect> visible_;
  std::vector<Saved> saved_;
  // Last realised form-library objects.
  TPen realisedPen_;
  TBrush realisedBrush_;
  TFont realisedFont_;
  bool realisedOnce_ = false;
};

// An 8 x 8 colour pattern bitmap, `fore` where x + y is even and `back`
// elsewhere, from a small cache (the form library's AllocPatternBitmap).
std::shared_ptr<const Bitmap> AllocPatternBitmap(TColor back, TColor fore);

}  // namespace zvx
