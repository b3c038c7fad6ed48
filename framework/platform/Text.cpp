// SPDX-License-Identifier: MIT
// Fonts and text through FreeType and fontconfig.
//
// One face serves every request: Liberation Sans (its bold style for weights
// of 600 and more), found in the distributions' font folders or through
// fontconfig. A font's height follows the platform's convention: negative =
// character (em) height in pixels, positive = cell height, 0 = the program's
// 11-pixel font. Glyphs are rendered in grey levels with FreeType's light
// hinting, cached per size, weight and character, placed at whole-pixel pen
// positions with whole-pixel advances, and blended onto the surface in the
// DC's text colour.
//
// Text is laid out in its own frame: u runs along the baseline from the start
// of the text, v runs down the character cell from its top (the baseline is
// at v = ascent). A font's escapement, rounded to a quarter turn, turns that
// frame on the surface; escapement 2700 makes the text run top to bottom with
// the tops of the letters facing right. Text alignment applies in the text's
// own frame and then turns with it, so for text running downwards:
//   TA_TOP      the reference x is the right edge of the cell (cell at x - height .. x - 1),
//   TA_BOTTOM   the reference x is the left edge of the cell (cell at x .. x + height - 1),
//   TA_BASELINE the baseline lies on the reference x (ascent to the right of it),
//   TA_LEFT / TA_CENTER / TA_RIGHT place the start / middle / end of the text at y.
//
// Text is single-byte Latin-1. An explicit length stops early at a NUL byte.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/platform/CoverageRows.h"
#include "framework/platform/Gdi.h"
#include "framework/platform/PixelRows.h"
#include "framework/platform/TextFaces.h"

namespace zvx {

namespace {

constexpr int kDefaultEm = 11;
constexpr int kMaxEm = 400;
constexpr const char* kFamily = "Liberation Sans";

// ---- Faces and glyphs -----------------------------------------------------------------

struct Glyph {
  int left = 0, top = 0;  // bitmap offset from the pen position on the baseline (top: up)
  int width = 0, rows = 0;
  int advance = 0;
  std::vector<uint8_t> coverage;  // rows x width, 0..255
};

struct SizedFace {
  FT_Face face = nullptr;
  bool synthesiseBold = false;
  int em = kDefaultEm;
  int ascent = 0, descent = 0, height = 0, internalLeading = 0, externalLeading = 0;
  int aveCharWidth = 0, maxCharWidth = 0, weight = 400;
  int64_t designAscent = 0, designDescent = 0;  // font units
  std::array<std::unique_ptr<Glyph>, 256> glyphs;
  ~SizedFace() {
    if (face) FT_Done_Face(face);
  }
};

int64_t CeilDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }
int64_t RoundDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b); }

// The text face cannot be used. Thrown only while the font system starts;
// a failed start is tried again on the next use.
struct FacesMissing {
  std::string message;
};

[[noreturn]] void FontMissing(const std::string& what) {
  throw FacesMissing{std::string("the text face \"") + kFamily + "\" is required but " + what +
                     "; install it (Debian package fonts-liberation2) so that fontconfig finds it"};
}

class FontSystem {
 public:
  // The font system; throws FacesMissing when it cannot start.
  static FontSystem& Start() {
    static FontSystem instance;
    return instance;
  }

  // The font system for painting. Programs check the faces with
  // CheckTextFaces before they paint; one that did not ends here with one
  // line and exit status 1 rather than paint text without a face.
  static FontSystem& Get() {
    try {
      return Start();
    } catch (const FacesMissing& e) {
      std::fprintf(stderr, "zvx: %s\n", e.message.c_str());
      std::fflush(stderr);
      std::_Exit(1);
    }
  }

  // The sized face for an em height and weight; created and cached on first use.
  SizedFace& Face(int em, bool bold) {
    auto& slot = faces_[{em, bold}];
    if (!slot) slot = Open(em, bold);
    return *slot;
  }

  const Glyph& GlyphOf(SizedFace& f, unsigned char c) {
    auto& slot = f.glyphs[c];
    if (!slot) slot = Render(f, c);
    return *slot;
  }

  // The cell height of the face at an em height, without opening it.
  int CellHeight(int em) const {
    return int(CeilDiv(designAscent_ * em, upem_) + CeilDiv(designDescent_ * em, upem_));
  }

  std::mutex mutex;

 private:
  FontSystem() {
    // A library of its own, without the FREETYPE_PROPERTIES overrides of the
    // environment, so that every machine hints alike.
    if (FT_New_Library(DefaultMemory(), &library_) != 0) FontMissing("FreeType failed to start");
    FT_Add_Default_Modules(library_);
    try {
      LocateFaces();
      Face(kDefaultEm, false);
    } catch (...) {
      faces_.clear();
      if (spare_) FT_Done_Face(std::exchange(spare_, nullptr));
      FT_Done_Library(library_);
      library_ = nullptr;
      throw;
    }
    const SizedFace& ref = Face(kDefaultEm, false);
    upem_ = ref.face->units_per_EM > 0 ? ref.face->units_per_EM : 2048;
    designAscent_ = ref.designAscent;
    designDescent_ = ref.designDescent;
  }

  ~FontSystem() {
    faces_.clear();
    if (spare_) FT_Done_Face(spare_);
    if (library_) FT_Done_Library(library_);
    FcFini();
  }

  // FT_New_Library needs a memory manager; FreeType hands out its default one
  // only through FT_Init_FreeType, so this is the usual malloc-based one.
  static FT_Memory DefaultMemory() {
    static FT_MemoryRec_ memory{
        nullptr,
        [](FT_Memory, long size) -> void* { return std::malloc(size_t(size)); },
        [](FT_Memory, void* block) { std::free(block); },
        [](FT_Memory, long, long newSize, void* block) -> void* { return std::realloc(block, size_t(newSize)); }};
    return &memory;
  }

  // Finds the regular and bold files. The system's whole fontconfig setup
  // parses dozens of configuration files, most of the cost of a short run, so
  // unless the environment names a configuration of its own the faces are
  // looked for first where the distributions install them, then in the
  // standard font folders alone (read through the caches the system keeps for
  // them). Only when they are not both found there does the whole setup decide.
  void LocateFaces() {
    if (!std::getenv("FONTCONFIG_FILE") && !std::getenv("FONTCONFIG_PATH") && !std::getenv("FONTCONFIG_SYSROOT")) {
      if (ProbeKnownFolders()) return;
      if (FcConfig* standard = StandardFolders()) {
        regular_ = Locate(standard, false);
        bold_ = regular_.empty() ? std::string() : Locate(standard, true);
        FcConfigDestroy(standard);
        if (!regular_.empty() && !bold_.empty()) return;
      }
    }
    if (!FcInit()) FontMissing("fontconfig failed to start");
    regular_ = Locate(nullptr, false);
    if (regular_.empty()) FontMissing("fontconfig does not find it");
    bold_ = Locate(nullptr, true);
  }

  // Even the small fontconfig setup costs more than the rest of a short run
  // together, so the folders the distributions install the face in are tried
  // first: a regular file there is used once FreeType reads the family's
  // regular style from it. The bold file beside it is checked when it is
  // first opened (see Open).
  bool ProbeKnownFolders() {
    static const char* const kFolders[] = {
        "/usr/share/fonts/truetype/liberation2/",  // Debian, Ubuntu
        "/usr/share/fonts/truetype/liberation/",
        "/usr/share/fonts/liberation-sans/",  // Fedora
        "/usr/share/fonts/liberation/",       // Arch
    };
    for (const char* folder : kFolders) {
      const std::string regular = std::string(folder) + "LiberationSans-Regular.ttf";
      FT_Face face = OpenChecked(regular, false);
      if (!face) continue;
      spare_ = face;
      regular_ = regular;
      bold_ = std::string(folder) + "LiberationSans-Bold.ttf";
      return true;
    }
    return false;
  }

  // The face in the regular file at `path` when it holds the family in the
  // requested style, else null.
  FT_Face OpenChecked(const std::string& path, bool bold) const {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, path.c_str(), 0, &face) != 0) return nullptr;
    const bool isBold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    if (face->family_name && std::strcmp(face->family_name, kFamily) == 0 && isBold == bold &&
        !(face->style_flags & FT_STYLE_FLAG_ITALIC))
      return face;
    FT_Done_Face(face);
    return nullptr;
  }

  // A configuration of the font and cache folders a standard setup lists, no
  // rules; null when it cannot be made.
  static FcConfig* StandardFolders() {
    static const char kFolders[] =
        "<?xml version=\"1.0\"?><fontconfig>"
        "<dir>/usr/share/fonts</dir><dir>/usr/local/share/fonts</dir>"
        "<dir prefix=\"xdg\">fonts</dir><dir>~/.fonts</dir>"
        "<cachedir>/var/cache/fontconfig</cachedir><cachedir prefix=\"xdg\">fontconfig</cachedir>"
        "<cachedir>~/.fontconfig</cachedir></fontconfig>";
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFolders), FcFalse) ||
        !FcConfigBuildFonts(config)) {
      FcConfigDestroy(config);
      return nullptr;
    }
    return config;
  }

  // The file of the face in `config` (null: the default configuration), or
  // empty when it has none; a bold request answered by the regular style is
  // empty too (the regular face is emboldened instead).
  static std::string Locate(FcConfig* config, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    std::string path;
    if (match) {
      FcChar8* family = nullptr;
      FcChar8* file = nullptr;
      int weight = 0;
      if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
          FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
          std::strcmp(reinterpret_cast<const char*>(family), kFamily) == 0) {
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        if (!bold || weight >= FC_WEIGHT_DEMIBOLD) path = reinterpret_cast<const char*>(file);
      }
      FcPatternDestroy(match);
    }
    return path;
  }

  std::unique_ptr<SizedFace> Open(int em, bool bold) {
    auto f = std::make_unique<SizedFace>();
    if (bold && !bold_.empty()) {
      f->face = OpenChecked(bold_, true);
      // A bold file that is missing or holds something else: the regular
      // face is emboldened instead.
      if (!f->face) bold_.clear();
    } else if (spare_) {
      f->face = std::exchange(spare_, nullptr);
    }
    if (!f->face && FT_New_Face(library_, regular_.c_str(), 0, &f->face) != 0)
      FontMissing("its file " + regular_ + " cannot be read");
    f->synthesiseBold = bold && bold_.empty();
    f->em = em;
    f->weight = bold ? 700 : 400;
    FT_Set_Pixel_Sizes(f->face, 0, FT_UInt(em));
    const FT_Face face = f->face;
    const int64_t upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    int64_t asc = face->ascender, desc = -int64_t(face->descender), gap = face->height - asc - desc;
    int64_t avg = 0;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
      if (os2->usWinAscent + os2->usWinDescent > 0) {
        // The cell of the platform's fonts is the Windows ascent and descent.
        const int64_t hheaTotal = asc + desc;
        asc = os2->usWinAscent;
        desc = os2->usWinDescent;
        gap = std::max<int64_t>(0, face->height - hheaTotal - std::max<int64_t>(0, asc + desc - hheaTotal));
      }
      avg = os2->xAvgCharWidth;
    }
    f->designAscent = asc;
    f->designDescent = desc;
    // Whole pixels that enclose the ink of every glyph of the cell.
    f->ascent = int(CeilDiv(asc * em, upem));
    f->descent = int(CeilDiv(desc * em, upem));
    f->height = f->ascent + f->descent;
    f->internalLeading = std::max(0, f->height - em);
    f->externalLeading = int(RoundDiv(std::max<int64_t>(gap, 0) * em, upem));
    f->aveCharWidth = int(RoundDiv(avg * em, upem));
    f->maxCharWidth = int(CeilDiv((face->bbox.xMax - face->bbox.xMin) * int64_t(em), upem));
    return f;
  }

  std::unique_ptr<Glyph> Render(SizedFace& f, unsigned char c) {
    auto g = std::make_unique<Glyph>();
    const FT_UInt index = FT_Get_Char_Index(f.face, FT_ULong(c));
    // Characters the face lacks (control codes) take no room and show nothing.
    if (index == 0) return g;
    if (FT_Load_Glyph(f.face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return g;
    FT_GlyphSlot slot = f.face->glyph;
    if (f.synthesiseBold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      const FT_Pos strength = FT_MulFix(f.face->units_per_EM, f.face->size->metrics.y_scale) / 24;
      FT_Outline_Embolden(&slot->outline, strength);
      slot->advance.x += strength;
    }
    g->advance = int((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return g;
    g->left = slot->bitmap_left;
    g->top = slot->bitmap_top;
    g->width = int(bm.width);
    g->rows = int(bm.rows);
    g->coverage.resize(size_t(g->width) * size_t(g->rows));
    const int levels = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
    for (int y = 0; y < g->rows; ++y) {
      const unsigned char* src = bm.buffer + int64_t(y) * bm.pitch;
      for (int x = 0; x < g->width; ++x)
        g->coverage[size_t(y * g->width + x)] = uint8_t(levels == 255 ? src[x] : src[x] * 255 / levels);
    }
    return g;
  }

  FT_Library library_ = nullptr;
  FT_Face spare_ = nullptr;  // the regular face the folder probe opened, until a size takes it
  std::string regular_, bold_;
  int64_t upem_ = 2048, designAscent_ = 0, designDescent_ = 0;
  std::map<std::pair<int, bool>, std::unique_ptr<SizedFace>> faces_;
};

// The em height a font's height asks for.
int EmFor(const GdiFont& font, FontSystem& fs) {
  if (font.height < 0) return std::clamp(font.height == INT32_MIN ? kMaxEm : -font.height, 1, kMaxEm);
  if (font.height == 0) return kDefaultEm;
  // A cell height: the largest em whose cell fits in it (at least 1).
  int e = 1;
  while (e < kMaxEm && fs.CellHeight(e + 1) <= font.height) ++e;
  return e;
}

SizedFace& FaceFor(const GdiFont& font) {
  FontSystem& fs = FontSystem::Get();
  return fs.Face(EmFor(font, fs), font.weight >= 600);
}

// ---- Strings -------------------------------------------------------------------------------

// The bytes of a text argument: null gives nothing, a negative length runs to
// the terminator, an explicit length stops at a NUL byte.
std::string_view TextArg(const char* text, int len) {
  if (!text || len == 0) return {};
  if (len < 0) return std::string_view(text);
  const void* nul = std::memchr(text, 0, size_t(len));
  return std::string_view(text, nul ? size_t(static_cast<const char*>(nul) - text) : size_t(len));
}

int64_t Advance(SizedFace& f, unsigned char c) { return FontSystem::Get().GlyphOf(f, c).advance; }

int64_t Width(SizedFace& f, std::string_view s) {
  int64_t w = 0;
  for (unsigned char c : s) w += Advance(f, c);
  return w;
}

int ClampInt(int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// ---- Drawing ---------------------------------------------------------------------------------

// Orientation of the text frame on the surface: the baseline direction and
// the "down" direction of the glyphs, for escapements of 0, 900, 1800, 2700.
struct Frame {
  int bx, by, dx, dy;
};
Frame FrameFor(int escapement) {
  int e = escapement % 3600;
  if (e < 0) e += 3600;
  switch (((e + 450) / 900) % 4) {
    case 1: return {0, -1, 1, 0};
    case 2: return {-1, 0, 0, -1};
    case 3: return {0, 1, -1, 0};
    default: return {1, 0, 0, 1};
  }
}

// Places a text frame on the surface and paints through a clip list.
class Painter {
 public:
  // (x, y) is where the frame point (pu, pv) lands.
  Painter(HDC dc, const Frame& fr, int64_t x, int64_t y, int64_t pu, int64_t pv, const TRect* clip)
      : dc_(dc), fr_(fr), x_(x), y_(y), pu_(pu), pv_(pv) {
    for (const TRect& v : dc->VisibleRects()) {
      TRect r = v;
      if (clip && !IntersectRect(r, v, *clip)) continue;
      rects_.push_back(r);
      UnionRect(bounds_, bounds_, r);
    }
  }

  bool Empty() const { return rects_.empty(); }

  // The surface pixel of the frame pixel (u, v): the one under its centre.
  void Map(int64_t u, int64_t v, int64_t& sx, int64_t& sy) const {
    const int64_t cu = 2 * (u - pu_) + 1, cv = 2 * (v - pv_) + 1;
    sx = (2 * x_ + cu * fr_.bx + cv * fr_.dx) >> 1;
    sy = (2 * y_ + cu * fr_.by + cv * fr_.dy) >> 1;
  }

  // The surface rectangle covering frame pixels [u0, u1) x [v0, v1).
  bool MapRect(int64_t u0, int64_t v0, int64_t u1, int64_t v1, TRect& out) const {
    if (u0 >= u1 || v0 >= v1) return false;
    int64_t ax, ay, bx, by;
    Map(u0, v0, ax, ay);
    Map(u1 - 1, v1 - 1, bx, by);
    const int64_t l = std::max<int64_t>(std::min(ax, bx), bounds_.Left);
    const int64_t t = std::max<int64_t>(std::min(ay, by), bounds_.Top);
    const int64_t r = std::min<int64_t>(std::max(ax, bx) + 1, bounds_.Right);
    const int64_t b = std::min<int64_t>(std::max(ay, by) + 1, bounds_.Bottom);
    if (l >= r || t >= b) return false;
    out = TRect{int(l), int(t), int(r), int(b)};
    return true;
  }

  void Fill(int64_t u0, int64_t v0, int64_t u1, int64_t v1, uint32_t pixel) {
    TRect box, i;
    if (!MapRect(u0, v0, u1, v1, box)) return;
    for (const TRect& r : rects_) {
      if (!IntersectRect(i, r, box)) continue;
      for (int y = i.Top; y < i.Bottom; ++y)
        FillPixels(dc_->Target().ScanLine(y) + i.Left, size_t(i.Right - i.Left), pixel);
    }
  }

  // Blends a glyph whose pen position is frame point (pen, baseline).
  void Blend(const Glyph& g, int64_t pen, int64_t baseline, uint32_t color) {
    if (g.coverage.empty()) return;
    const int64_t u0 = pen + g.left, v0 = baseline - g.top;
    TRect box;
    if (!MapRect(u0, v0, u0 + g.width, v0 + g.rows, box)) return;
    Bitmap& bmp = dc_->Target();
    const bool mono = bmp.Monochrome();
    if (fr_.bx == 1 && fr_.by == 0 && fr_.dx == 0 && fr_.dy == 1) {
      // Unturned text: glyph rows lie on surface rows, so each visible
      // rectangle (they are disjoint) takes its part of the glyph row by row.
      const int64_t left = x_ - pu_ + u0, top = y_ - pv_ + v0;  // the glyph's top left pixel
      for (const TRect& r : rects_) {
        TRect i;
        if (!IntersectRect(i, r, box)) continue;
        for (int y = i.Top; y < i.Bottom; ++y) {
          const uint8_t* a = g.coverage.data() + size_t(y - top) * size_t(g.width) + size_t(i.Left - left);
          uint32_t* d = bmp.ScanLine(y) + i.Left;
          const size_t n = size_t(i.Right - i.Left);
          if (!mono) {
            BlendCoverageRow(d, a, n, color);
            continue;
          }
          for (size_t k = 0; k < n; ++k)
            if (a[k]) d[k] = Mix(d[k], color, a[k], true);
        }
      }
      return;
    }
    for (int gy = 0; gy < g.rows; ++gy)
      for (int gx = 0; gx < g.width; ++gx) {
        const uint32_t a = g.coverage[size_t(gy * g.width + gx)];
        if (a == 0) continue;
        int64_t sx, sy;
        Map(u0 + gx, v0 + gy, sx, sy);
        if (!Inside(sx, sy)) continue;
        uint32_t& d = bmp.ScanLine(int(sy))[sx];
        d = Mix(d, color, a, mono);
      }
  }

 private:
  // Surface pixel d covered a / 255 by colour c.
  static uint32_t Mix(uint32_t d, uint32_t c, uint32_t a, bool mono) {
    const uint32_t out = BlendCoveragePixel(d, c, a);
    return mono ? Bitmap::ToMonoPixel(out) : out;
  }

  bool Inside(int64_t x, int64_t y) const {
    for (const TRect& r : rects_)
      if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return true;
    return false;
  }

  HDC dc_;
  Frame fr_;
  int64_t x_, y_, pu_, pv_;
  std::vector<TRect> rects_;
  TRect bounds_;
};

// One line of text ready to paint: the characters shown and the accelerator
// to underline (-1: none).
struct Line {
  std::string text;
  int underline = -1;
};

// Paints a line whose cell starts at frame point (u, 0): background (when
// opaque), glyphs, accelerator underline and the font's own lines.
void PaintLine(HDC dc, Painter& p, SizedFace& f, const Line& line, int64_t u) {
  FontSystem& fs = FontSystem::Get();
  const int64_t width = Width(f, line.text);
  if (dc->bkMode == OPAQUE) p.Fill(u, 0, u + width, f.height, dc->DevicePixel(dc->bkColor));
  if (dc->textColor == clNone) return;
  const uint32_t color = ColorRefToPixel(dc->textColor & 0xFFFFFF);
  const uint32_t solid = dc->DevicePixel(dc->textColor & 0xFFFFFF);
  int64_t pen = u;
  for (size_t i = 0; i < line.text.size(); ++i) {
    const Glyph& g = fs.GlyphOf(f, static_cast<unsigned char>(line.text[i]));
    p.Blend(g, pen, f.ascent, color);
    if (int(i) == line.underline) p.Fill(pen, f.ascent + 1, pen + g.advance, f.ascent + 2, solid);
    pen += g.advance;
  }
  if (dc->dcFont.underline) p.Fill(u, f.ascent + 1, u + width, f.ascent + 2, solid);
  if (dc->dcFont.strikeOut) {
    const int row = f.ascent - std::max(1, (f.ascent * 3 + 5) / 10);
    p.Fill(u, row, u + width, row + 1, solid);
  }
}

// Removes accelerator prefixes: a single '&' goes and the character after it
// is the accelerator (the last one wins), "&&" shows one '&'.
Line StripPrefixes(std::string_view s) {
  Line line;
  line.text.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&') {
        line.text.push_back('&');
        ++i;
        continue;
      }
      if (i + 1 < s.size()) line.underline = int(line.text.size());
      continue;
    }
    line.text.push_back(s[i]);
  }
  return line;
}

// Shortens a line to fit `room` pixels with "..." at its end, keeping as many
// leading characters as fit; when not even "..." fits, as many dots as fit.
void EndEllipsis(SizedFace& f, Line& line, int64_t room) {
  if (Width(f, line.text) <= room) return;
  const int64_t dot = Advance(f, '.');
  const int64_t dots = 3 * dot;
  if (dots > room) {
    const int64_t n = dot > 0 ? std::clamp<int64_t>(room / dot, 0, 3) : 3;
    line.text.assign(size_t(n), '.');
    line.underline = -1;
    return;
  }
  size_t keep = 0;
  int64_t w = 0;
  while (keep < line.text.size()) {
    const int64_t a = Advance(f, static_cast<unsigned char>(line.text[keep]));
    if (w + a + dots > room) break;
    w += a;
    ++keep;
  }
  line.text.resize(keep);
  line.text += "...";
  if (line.underline >= int(keep)) line.underline = -1;
}

}  // namespace

// ---- The platform's text functions -----------------------------------------------------------

int DrawTextA(HDC dc, const char* text, int len, TRect& r, unsigned format) {
  if (!dc) return 0;
  const std::string_view s = TextArg(text, len);
  std::lock_guard<std::mutex> lock(FontSystem::Get().mutex);
  SizedFace& f = FaceFor(dc->dcFont);
  const int64_t lineHeight = f.height;

  // Lines: one for single-line text, else split at CR LF, LF or CR.
  std::vector<Line> lines;
  auto addLine = [&](std::string_view part) {
    if (format & DT_NOPREFIX) lines.push_back(Line{std::string(part), -1});
    else lines.push_back(StripPrefixes(part));
    if (format & DT_HIDEPREFIX) lines.back().underline = -1;
  };
  if (s.empty()) {
    if (format & DT_CALCRECT) {
      r.Right = r.Left;
      r.Bottom = ClampInt(int64_t(r.Top) + lineHeight);
      return int(lineHeight);
    }
    return 0;
  }
  if (format & DT_SINGLELINE) {
    addLine(s);
  } else {
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
      if (i == s.size() || s[i] == '\n' || s[i] == '\r') {
        addLine(s.substr(start, i - start));
        if (i < s.size() && s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        start = i + 1;
      }
    }
  }

  const int64_t left = r.Left, top = r.Top, right = r.Right, bottom = r.Bottom;
  const int64_t total = lineHeight * int64_t(lines.size());

  if (format & DT_CALCRECT) {
    int64_t widest = 0;
    for (const Line& l : lines) widest = std::max(widest, Width(f, l.text));
    r.Right = ClampInt(left + widest);
    r.Bottom = ClampInt(top + total);
    return ClampInt(total);
  }

  if (format & DT_END_ELLIPSIS)
    for (Line& l : lines) EndEllipsis(f, l, std::max<int64_t>(right - left, 0));

  int64_t y = top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) {
      const int64_t d = bottom - top - lineHeight;
      y = top + (d >= 0 ? d / 2 : -((-d + 1) / 2));
    } else if (format & DT_BOTTOM) {
      y = bottom - lineHeight;
    }
  }

  const TRect clip = r;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    const int64_t w = Width(f, l.text);
    int64_t x = left;
    if (format & DT_CENTER) {
      const int64_t d = right - left - w;
      x = left + (d >= 0 ? d / 2 : -((-d + 1) / 2));
    } else if (format & DT_RIGHT) {
      x = right - w;
    }
    Painter p(dc, Frame{1, 0, 0, 1}, x, y + lineHeight * int64_t(i), 0, 0,
              (format & DT_NOCLIP) ? nullptr : &clip);
    if (!p.Empty()) PaintLine(dc, p, f, l, 0);
  }
  if (format & DT_SINGLELINE && format & (DT_VCENTER | DT_BOTTOM)) return ClampInt(y - top + total);
  return ClampInt(total);
}

bool TextOutA(HDC dc, int x, int y, const char* text, int len) {
  if (!dc) return false;
  const std::string_view s = TextArg(text, len);
  std::lock_guard<std::mutex> lock(FontSystem::Get().mutex);
  SizedFace& f = FaceFor(dc->dcFont);
  const int64_t w = Width(f, s);
  const unsigned align = dc->textAlign;
  int64_t px = x, py = y;
  if (align & TA_UPDATECP) {
    px = dc->penPos_.X;
    py = dc->penPos_.Y;
  }
  int64_t pu = 0;
  if ((align & TA_CENTER) == TA_CENTER) pu = w / 2;
  else if (align & TA_RIGHT) pu = w;
  int64_t pv = 0;
  if ((align & TA_BASELINE) == TA_BASELINE) pv = f.ascent;
  else if (align & TA_BOTTOM) pv = f.height;
  const Frame fr = FrameFor(dc->dcFont.escapement);
  if (!s.empty()) {
    Painter p(dc, fr, px, py, pu, pv, nullptr);
    if (!p.Empty()) PaintLine(dc, p, f, Line{std::string(s), -1}, 0);
  }
  if (align & TA_UPDATECP) {
    // The current position moves along the baseline by the text's width.
    const int64_t move = (align & TA_CENTER) == TA_CENTER ? 0 : (align & TA_RIGHT) ? -w : w;
    dc->penPos_.X = ClampInt(px + move * fr.bx);
    dc->penPos_.Y = ClampInt(py + move * fr.by);
  }
  return true;
}

bool GetTextExtentPoint32(HDC dc, const char* text, int len, TSize* size) {
  if (!dc) {
    if (size) *size = TSize{};
    return false;
  }
  const std::string_view s = TextArg(text, len);
  std::lock_guard<std::mutex> lock(FontSystem::Get().mutex);
  SizedFace& f = FaceFor(dc->dcFont);
  if (size) *size = TSize{ClampInt(Width(f, s)), f.height};
  return true;
}

bool GetTextMetrics(HDC dc, TEXTMETRIC* tm) {
  if (!dc || !tm) {
    if (tm) *tm = TEXTMETRIC{};
    return false;
  }
  std::lock_guard<std::mutex> lock(FontSystem::Get().mutex);
  const SizedFace& f = FaceFor(dc->dcFont);
  tm->tmHeight = f.height;
  tm->tmAscent = f.ascent;
  tm->tmDescent = f.descent;
  tm->tmInternalLeading = f.internalLeading;
  tm->tmExternalLeading = f.externalLeading;
  tm->tmAveCharWidth = f.aveCharWidth;
  tm->tmMaxCharWidth = f.maxCharWidth;
  tm->tmWeight = f.weight;
  return true;
}

unsigned SetTextAlign(HDC dc, unsigned align) {
  if (!dc) return 0;
  const unsigned old = dc->textAlign;
  dc->textAlign = align;
  return old;
}

unsigned GetTextAlign(HDC dc) { return dc ? dc->textAlign : 0; }

bool CheckTextFaces(std::string* error) {
  try {
    FontSystem::Start();
    return true;
  } catch (const FacesMissing& e) {
    if (error) *error = e.message;
    return false;
  }
}

bool FontFaceExists(const std::string& face) { return !face.empty() && face[0] != '@'; }

GdiFont DesktopFont() {
  GdiFont f;
  f.face = "MS Sans Serif";
  f.height = -11;
  f.weight = 400;
  return f;
}

GdiFont SmallCaptionFont() {
  GdiFont f = DesktopFont();
  f.weight = 700;
  return f;
}

}  // namespace zvx
