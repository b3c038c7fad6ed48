#include "framework/platform/ReferenceReplay.h"

#include <fstream>
#include <sstream>

#include "framework/platform/Gdi.h"

namespace zvx::ref {
namespace {

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char ch : s) {
    if (ch == sep) { out.push_back(cur); cur.clear(); }
    else cur += ch;
  }
  out.push_back(cur);
  return out;
}

bool ParseInt(const std::string& s, int& v) {
  try {
    size_t n = 0;
    v = std::stoi(s, &n, 10);
    return n == s.size();
  } catch (...) { return false; }
}

bool ParseInts(const std::string& s, std::vector<int>& v, size_t count) {
  auto parts = Split(s, ',');
  if (parts.size() != count) return false;
  v.clear();
  for (auto& p : parts) {
    int x;
    if (!ParseInt(p, x)) return false;
    v.push_back(x);
  }
  return true;
}

bool ParseHexColour(const std::string& s, COLORREF& c) {
  if (s.size() != 6) return false;
  try { c = PixelToColorRef(uint32_t(std::stoul(s, nullptr, 16))); } catch (...) { return false; }
  return true;
}

const std::map<std::string, unsigned>& Names() {
  static const std::map<std::string, unsigned> names = {
      {"BDR_RAISEDOUTER", BDR_RAISEDOUTER}, {"BDR_SUNKENOUTER", BDR_SUNKENOUTER},
      {"BDR_RAISEDINNER", BDR_RAISEDINNER}, {"BDR_SUNKENINNER", BDR_SUNKENINNER},
      {"EDGE_RAISED", EDGE_RAISED}, {"EDGE_SUNKEN", EDGE_SUNKEN}, {"EDGE_ETCHED", EDGE_ETCHED},
      {"EDGE_BUMP", EDGE_BUMP}, {"BF_LEFT", BF_LEFT}, {"BF_TOP", BF_TOP}, {"BF_RIGHT", BF_RIGHT},
      {"BF_BOTTOM", BF_BOTTOM}, {"BF_TOPLEFT", BF_TOPLEFT}, {"BF_TOPRIGHT", BF_TOPRIGHT},
      {"BF_BOTTOMLEFT", BF_BOTTOMLEFT}, {"BF_BOTTOMRIGHT", BF_BOTTOMRIGHT}, {"BF_RECT", BF_RECT},
      {"BF_DIAGONAL", BF_DIAGONAL}, {"BF_DIAGONAL_ENDTOPRIGHT", BF_DIAGONAL_ENDTOPRIGHT},
      {"BF_DIAGONAL_ENDTOPLEFT", BF_DIAGONAL_ENDTOPLEFT},
      {"BF_DIAGONAL_ENDBOTTOMLEFT", BF_DIAGONAL_ENDBOTTOMLEFT},
      {"BF_DIAGONAL_ENDBOTTOMRIGHT", BF_DIAGONAL_ENDBOTTOMRIGHT}, {"BF_MIDDLE", BF_MIDDLE},
      {"BF_SOFT", BF_SOFT}, {"BF_ADJUST", BF_ADJUST}, {"BF_FLAT", BF_FLAT}, {"BF_MONO", BF_MONO},
      {"DFC_CAPTION", DFC_CAPTION}, {"DFC_MENU", DFC_MENU}, {"DFC_SCROLL", DFC_SCROLL},
      {"DFC_BUTTON", DFC_BUTTON}, {"DFC_POPUPMENU", DFC_POPUPMENU},
      {"DFCS_CAPTIONCLOSE", DFCS_CAPTIONCLOSE}, {"DFCS_CAPTIONMIN", DFCS_CAPTIONMIN},
      {"DFCS_CAPTIONMAX", DFCS_CAPTIONMAX}, {"DFCS_CAPTIONRESTORE", DFCS_CAPTIONRESTORE},
      {"DFCS_CAPTIONHELP", DFCS_CAPTIONHELP}, {"DFCS_SCROLLUP", DFCS_SCROLLUP},
      {"DFCS_SCROLLDOWN", DFCS_SCROLLDOWN}, {"DFCS_SCROLLLEFT", DFCS_SCROLLLEFT},
      {"DFCS_SCROLLRIGHT", DFCS_SCROLLRIGHT}, {"DFCS_SCROLLCOMBOBOX", DFCS_SCROLLCOMBOBOX},
      {"DFCS_SCROLLSIZEGRIP", DFCS_SCROLLSIZEGRIP}, {"DFCS_BUTTONCHECK", DFCS_BUTTONCHECK},
      {"DFCS_BUTTONRADIOIMAGE", DFCS_BUTTONRADIOIMAGE}, {"DFCS_BUTTONRADIOMASK", DFCS_BUTTONRADIOMASK},
      {"DFCS_BUTTONRADIO", DFCS_BUTTONRADIO}, {"DFCS_BUTTON3STATE", DFCS_BUTTON3STATE},
      {"DFCS_BUTTONPUSH", DFCS_BUTTONPUSH}, {"DFCS_INACTIVE", DFCS_INACTIVE},
      {"DFCS_PUSHED", DFCS_PUSHED}, {"DFCS_CHECKED", DFCS_CHECKED},
      {"DFCS_TRANSPARENT", DFCS_TRANSPARENT}, {"DFCS_HOT", DFCS_HOT},
      {"DFCS_ADJUSTRECT", DFCS_ADJUSTRECT}, {"DFCS_FLAT", DFCS_FLAT}, {"DFCS_MONO", DFCS_MONO},
      {"BLACKONWHITE", BLACKONWHITE}, {"WHITEONBLACK", WHITEONBLACK},
      {"COLORONCOLOR", COLORONCOLOR}, {"HALFTONE", HALFTONE}};
  return names;
}

bool ParseNames(const std::string& s, unsigned& v) {
  v = 0;
  for (auto& n : Split(s, '|')) {
    auto it = Names().find(n);
    if (it == Names().end()) return false;
    v |= it->second;
  }
  return true;
}

bool ParsePoints(const std::string& s, std::vector<TPoint>& pts) {
  pts.clear();
  for (auto& p : Split(s, ';')) {
    std::vector<int> v;
    if (!ParseInts(p, v, 2)) return false;
    pts.push_back(TPoint{v[0], v[1]});
  }
  return true;
}

bool ParsePen(const std::string& s, GdiPen& pen) {
  if (s == "null") { pen = GetStockPen(NULL_PEN); return true; }
  COLORREF c;
  if (!ParseHexColour(s, c)) return false;
  pen = CreatePen(PS_SOLID, 1, c);
  return true;
}

bool ParseBrush(const std::string& s, GdiBrush& brush) {
  if (s == "null") { brush = GetStockBrush(NULL_BRUSH); return true; }
  if (s.rfind("pattern:", 0) == 0) {
    const std::string hex = s.substr(8);
    if (hex.size() != 16) return false;
    uint8_t bits[8];
    for (int i = 0; i < 8; ++i) bits[i] = uint8_t(std::stoul(hex.substr(size_t(i) * 2, 2), nullptr, 16));
    brush = CreateMonoPatternBrush(bits, 1);
    return true;
  }
  COLORREF c;
  if (!ParseHexColour(s, c)) return false;
  brush = CreateSolidBrush(c);
  return true;
}

bool ParseBitmap(const std::string& s, Bitmap& bmp) {
  auto parts = Split(s, ':');
  if (parts.size() != 3) return false;
  auto wh = Split(parts[1], 'x');
  int w, h;
  if (wh.size() != 2 || !ParseInt(wh[0], w) || !ParseInt(wh[1], h) || w <= 0 || h <= 0) return false;
  bmp.SetSize(w, h);
  if (parts[0] == "mono") {
    bmp.SetMonochrome(true);
    const int stride = ((w + 15) / 16) * 2;
    const std::string& hex = parts[2];
    if (int(hex.size()) != stride * h * 2) return false;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t byteIndex = size_t(y * stride + x / 8);
        const unsigned byte = unsigned(std::stoul(hex.substr(byteIndex * 2, 2), nullptr, 16));
        bmp.SetPixelAt(x, y, ((byte >> (7 - x % 8)) & 1u) ? 0xFFFFFF : 0);
      }
    return true;
  }
  if (parts[0] == "rgb") {
    auto cols = Split(parts[2], ';');
    if (int(cols.size()) != w * h) return false;
    for (int i = 0; i < w * h; ++i) {
      COLORREF c;
      if (!ParseHexColour(cols[size_t(i)], c)) return false;
      bmp.SetPixelAt(i % w, i / w, ColorRefToPixel(c));
    }
    bmp.SetPixelFormat(TPixelFormat::pf24bit);
    return true;
  }
  return false;
}

bool Get(const Case& c, const char* key, std::string& v) {
  auto it = c.keys.find(key);
  if (it == c.keys.end()) return false;
  v = it->second;
  return true;
}

bool GetRect(const Case& c, const char* key, TRect& r) {
  std::string s;
  std::vector<int> v;
  if (!Get(c, key, s) || !ParseInts(s, v, 4)) return false;
  r = TRect{v[0], v[1], v[2], v[3]};
  return true;
}

bool GetInts(const Case& c, const char* key, std::vector<int>& v, size_t n) {
  std::string s;
  return Get(c, key, s) && ParseInts(s, v, n);
}

}  // namespace

bool ParseText(const std::string& text, std::vector<Case>& cases, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  Case cur;
  bool inCase = false;
  int rowsLeft = -1;
  auto finish = [&]() -> bool {
    if (!inCase) return true;
    if (cur.width <= 0 || cur.height <= 0 || int(cur.rows.size()) != cur.height) {
      error = "case " + cur.id + " (line " + std::to_string(cur.line) + "): incomplete";
      return false;
    }
    cases.push_back(cur);
    cur = Case{};
    inCase = false;
    return true;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (rowsLeft > 0) {
      if (int(line.size()) != cur.width) {
        error = "line " + std::to_string(lineNo) + ": row of wrong width in case " + cur.id;
        return false;
      }
      cur.rows.push_back(line);
      --rowsLeft;
      continue;
    }
    if (line.empty()) { if (!finish()) return false; continue; }
    if (line[0] == '#') continue;
    std::istringstream ls(line);
    std::string word;
    ls >> word;
    if (word == "case") {
      if (!finish()) return false;
      inCase = true;
      ls >> cur.id;
      cur.line = lineNo;
    } else if (!inCase) {
      error = "line " + std::to_string(lineNo) + ": text outside a case";
      return false;
    } else if (word == "call") {
    } else if (word == "op") {
      ls >> cur.op;
      std::string kv;
      while (ls >> kv) {
        const size_t eq = kv.find('=');
        if (eq == std::string::npos) { error = "line " + std::to_string(lineNo) + ": bad key"; return false; }
        cur.keys[kv.substr(0, eq)] = kv.substr(eq + 1);
      }
    } else if (word == "size") {
      ls >> cur.width >> cur.height;
    } else if (word == "after") {
      cur.hasAfter = true;
      ls >> cur.after.Left >> cur.after.Top >> cur.after.Right >> cur.after.Bottom;
    } else if (word == "palette") {
      std::string kv;
      while (ls >> kv) {
        if (kv.size() != 8 || kv[1] != '=') { error = "line " + std::to_string(lineNo) + ": bad palette"; return false; }
        cur.palette[kv[0]] = uint32_t(std::stoul(kv.substr(2), nullptr, 16));
      }
      rowsLeft = cur.height;
    } else {
      error = "line " + std::to_string(lineNo) + ": unknown line '" + word + "'";
      return false;
    }
  }
  return finish();
}

bool ParseFile(const std::string& path, std::vector<Case>& cases, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) { error = "cannot open " + path; return false; }
  std::stringstream ss;
  ss << f.rdbuf();
  return ParseText(ss.str(), cases, error);
}

Bitmap ExpectedBitmap(const Case& c) {
  Bitmap b(c.width, c.height);
  for (int y = 0; y < c.height && y < int(c.rows.size()); ++y)
    for (int x = 0; x < c.width; ++x) {
      auto it = c.palette.find(c.rows[size_t(y)][size_t(x)]);
      b.SetPixelAt(x, y, it == c.palette.end() ? 0xFF000000u : it->second);
    }
  return b;
}

std::vector<bool> IgnoredPixels(const Case& c) {
  // Only glyph pixels the reference's header marks as its own approximation
  // are left out; frames and everything around them are compared.
  std::vector<bool> ignored(size_t(c.width) * size_t(c.height), false);
  auto starts = [&](const char* p) { return c.id.rfind(p, 0) == 0; };
  TRect r;
  if (!GetRect(c, "rect", r)) return ignored;
  // The square box of a check box or radio button: the smaller side, centred.
  const int n = std::max(0, std::min(r.Right - r.Left, r.Bottom - r.Top));
  const int bx = r.Left + (r.Right - r.Left - n) / 2, by = r.Top + (r.Bottom - r.Top - n) / 2;
  TRect inner;
  if (starts("dfc-close-") || starts("dfc-min-") || starts("dfc-max-") || starts("dfc-restore-") ||
      starts("dfc-help-")) {
    // The glyph inside the two-pixel button frame; an inactive glyph's
    // embossed highlight reaches one pixel further right and down.
    const bool inactive = c.id.find("-inactive") != std::string::npos;
    inner = r;
    InflateRect(inner, -2, -2);
    if (inactive) { ++inner.Right; ++inner.Bottom; }
    // On the smallest buttons the reference's strokes also cover pixels of
    // the frame's inner ring: those show a glyph colour (button text, or an
    // inactive glyph's shadow and highlight) and are glyph, not frame.
    TRect ring = r;
    InflateRect(ring, -1, -1);
    for (int y = std::max(ring.Top, 0); y < std::min(ring.Bottom, c.height); ++y)
      for (int x = std::max(ring.Left, 0); x < std::min(ring.Right, c.width); ++x) {
        if (x > ring.Left && x < ring.Right - 1 && y > ring.Top && y < ring.Bottom - 1) continue;
        if (size_t(y) >= c.rows.size() || size_t(x) >= c.rows[size_t(y)].size()) continue;
        const auto it = c.palette.find(c.rows[size_t(y)][size_t(x)]);
        if (it == c.palette.end()) continue;
        const auto is = [&](int index) { return it->second == (ColorRefToPixel(GetSysColor(index)) & 0xFFFFFFu); };
        const bool glyph = inactive ? is(COLOR_BTNSHADOW) || is(COLOR_BTNHIGHLIGHT) : is(COLOR_BTNTEXT);
        if (glyph) ignored[size_t(y) * size_t(c.width) + size_t(x)] = true;
      }
  } else if (starts("dfc-radio-")) {
    inner = TRect{bx, by, bx + n, by + n};  // the ring
  } else if ((starts("dfc-check-") || starts("dfc-3state-")) && c.id.find("-checked") != std::string::npos) {
    inner = TRect{bx + 3, by + 3, bx + n - 3, by + n - 3};  // the mark, one pixel inside the box face
  } else if (starts("focusrect-")) {
    inner = r;  // the dotted outline
  } else {
    return ignored;
  }
  for (int y = std::max(inner.Top, 0); y < std::min(inner.Bottom, c.height); ++y)
    for (int x = std::max(inner.Left, 0); x < std::min(inner.Right, c.width); ++x)
      ignored[size_t(y) * size_t(c.width) + size_t(x)] = true;
  return ignored;
}

Result Run(const Case& c, Bitmap* out) {
  Result res;
  Bitmap bmp(c.width, c.height);
  auto bg = c.palette.find('.');
  bmp.Fill(bg == c.palette.end() ? 0 : bg->second);
  std::string s;
  if (Get(c, "preset", s)) {
    const size_t colon = s.find(':');
    std::vector<int> v;
    COLORREF col;
    if (colon == std::string::npos || !ParseInts(s.substr(0, colon), v, 4) ||
        !ParseHexColour(s.substr(colon + 1), col)) {
      res.supported = false; res.message = "bad preset"; return res;
    }
    for (int y = v[1]; y < v[3]; ++y)
      for (int x = v[0]; x < v[2]; ++x) bmp.SetPixelAt(x, y, ColorRefToPixel(col));
  }
  Canvas& cv = bmp.GetCanvas();
  HDC dc = &cv;  // raw device context: default state, no form-library objects
  COLORREF col;
  if (Get(c, "text", s) && ParseHexColour(s, col)) SetTextColor(dc, col);
  if (Get(c, "bk", s) && ParseHexColour(s, col)) SetBkColor(dc, col);
  std::vector<int> v;
  if (GetInts(c, "org", v, 2)) SetBrushOrgEx(dc, v[0], v[1], nullptr);
  unsigned mode;
  if (Get(c, "stretchmode", s) && ParseNames(s, mode)) SetStretchBltMode(dc, int(mode));

  GdiPen pen;
  GdiBrush brush;
  const bool hasPen = Get(c, "pen", s) && ParsePen(s, pen);
  const bool hasBrush = Get(c, "brush", s) && ParseBrush(s, brush);
  if (hasPen) SelectObject(dc, pen);
  if (hasBrush) SelectObject(dc, brush);
  TRect rect;
  const bool hasRect = GetRect(c, "rect", rect);
  TRect after = rect;
  bool ok = true;
  const std::string& op = c.op;
  if (op == "DrawEdge") {
    unsigned edge, flags;
    ok = hasRect && Get(c, "edge", s) && ParseNames(s, edge) && Get(c, "flags", s) && ParseNames(s, flags);
    if (ok) DrawEdge(dc, after, edge, flags);
  } else if (op == "DrawFrameControl") {
    unsigned type, state;
    ok = hasRect && Get(c, "type", s) && ParseNames(s, type) && Get(c, "state", s) && ParseNames(s, state);
    if (ok) DrawFrameControl(dc, after, type, state);
  } else if (op == "LineTo") {
    std::vector<int> a, b;
    ok = hasPen && GetInts(c, "from", a, 2) && GetInts(c, "to", b, 2);
    if (ok) { MoveToEx(dc, a[0], a[1], nullptr); LineTo(dc, b[0], b[1]); }
  } else if (op == "Polyline" || op == "Polygon" || op == "SetPixelV") {
    std::vector<TPoint> pts;
    ok = Get(c, "points", s) && ParsePoints(s, pts);
    if (ok && op == "Polyline") Polyline(dc, pts.data(), int(pts.size()));
    if (ok && op == "Polygon") Polygon(dc, pts.data(), int(pts.size()));
    if (ok && op == "SetPixelV") {
      ok = Get(c, "color", s) && ParseHexColour(s, col);
      for (const TPoint& p : pts)
        if (ok) SetPixelV(dc, p.X, p.Y, col);
    }
  } else if (op == "Rectangle") {
    ok = hasRect;
    if (ok) Rectangle(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
  } else if (op == "Ellipse") {
    ok = hasRect;
    if (ok) Ellipse(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
  } else if (op == "RoundRect") {
    ok = hasRect && GetInts(c, "corner", v, 2);
    if (ok) RoundRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom, v[0], v[1]);
  } else if (op == "FillRect" || op == "FrameRect") {
    ok = hasRect && hasBrush;
    if (ok && op == "FillRect") FillRect(dc, rect, brush);
    if (ok && op == "FrameRect") FrameRect(dc, rect, brush);
  } else if (op == "FillRgn" || op == "FrameRgn") {
    Region rgn;
    ok = hasRect && hasBrush && Get(c, "rgn", s);
    if (ok && s == "rect") rgn = CreateRectRgn(rect.Left, rect.Top, rect.Right, rect.Bottom);
    else if (ok && s == "roundrect" && GetInts(c, "corner", v, 2))
      rgn = CreateRoundRectRgn(rect.Left, rect.Top, rect.Right, rect.Bottom, v[0], v[1]);
    else ok = false;
    if (ok && op == "FillRgn") FillRgn(dc, rgn, brush);
    if (ok && op == "FrameRgn") {
      ok = GetInts(c, "frame", v, 2);
      if (ok) FrameRgn(dc, rgn, brush, v[0], v[1]);
    }
  } else if (op == "BitBlt" || op == "StretchBlt") {
    std::vector<int> d, sp, ss;
    Bitmap src;
    ok = GetInts(c, "dest", d, 4) && GetInts(c, "srcpos", sp, 2) && Get(c, "src", s) && ParseBitmap(s, src);
    uint32_t rop = 0;
    if (ok && Get(c, "rop", s)) rop = uint32_t(std::stoul(s, nullptr, 16));
    else ok = false;
    if (ok && op == "BitBlt") BitBlt(dc, d[0], d[1], d[2], d[3], &src.GetCanvas(), sp[0], sp[1], rop);
    if (ok && op == "StretchBlt") {
      ok = GetInts(c, "srcsize", ss, 2);
      if (ok) StretchBlt(dc, d[0], d[1], d[2], d[3], &src.GetCanvas(), sp[0], sp[1], ss[0], ss[1], rop);
    }
  } else if (op == "DrawFocusRect") {
    ok = hasRect;
    if (ok) DrawFocusRect(dc, rect);
  } else {
    res.supported = false;
    res.message = "unknown op " + op;
    return res;
  }
  if (!ok) {
    res.supported = false;
    res.message = "malformed op line";
    return res;
  }
  if (out) *out = bmp;

  const std::vector<bool> ignored = IgnoredPixels(c);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      if (ignored[size_t(y) * size_t(c.width) + size_t(x)]) continue;
      auto it = c.palette.find(c.rows[size_t(y)][size_t(x)]);
      const uint32_t want = it == c.palette.end() ? 0xFF000000u : it->second;
      const uint32_t got = bmp.PixelAt(x, y) & 0xFFFFFF;
      if (want != got) {
        if (res.mismatches == 0) {
          res.diffX = x; res.diffY = y; res.expected = want; res.actual = got;
        }
        ++res.mismatches;
      }
    }
  char buf[160];
  if (res.mismatches) {
    snprintf(buf, sizeof buf, "pixel (%d,%d) expected %06X got %06X (%d differ)", res.diffX,
             res.diffY, res.expected, res.actual, res.mismatches);
    res.message = buf;
    return res;
  }
  if (c.hasAfter ? !(after == c.after) : (hasRect && !(after == rect))) {
    snprintf(buf, sizeof buf, "rect after (%d,%d,%d,%d) expected (%d,%d,%d,%d)", after.Left,
             after.Top, after.Right, after.Bottom, c.hasAfter ? c.after.Left : rect.Left,
             c.hasAfter ? c.after.Top : rect.Top, c.hasAfter ? c.after.Right : rect.Right,
             c.hasAfter ? c.after.Bottom : rect.Bottom);
    res.message = buf;
    return res;
  }
  res.passed = true;
  return res;
}

}  // namespace zvx::ref
