// SPDX-License-Identifier: MIT
#include "framework/platform/ReferenceReplay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>

#include "framework/platform/CommandLine.h"
#include "framework/platform/Gdi.h"

namespace zvx::ref {
namespace {

// Turns a text of recorded drawing cases into Case records, replays each one on an in-memory
// bitmap through GDI-style calls, and compares the pixels and the resulting rectangle with the
// recorded ones. ParseFile loads the text and passes it to ParseText, which hands every finished
// case to CheckCase before storing it. Run parses the stored key strings again with the same small
// parsers that CheckCase validated them with, so both must accept the same syntax. IgnoredPixels
// tells Run which pixels to leave out of the comparison. Parsers report failure by returning
// false, and their output is then not to be used.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char ch : s) {
    if (ch == sep) { out.push_back(cur); cur.clear(); }
    else cur += ch;
  }
  // The last piece is added even when it is empty, so the result has at least one element: ""
  // gives one empty string and "1,2," gives three pieces. The callers' exact counts and per-piece
  // checks rely on this to reject stray separators.
  out.push_back(cur);
  return out;
}

// Accepts a whole string that is one decimal int. from_chars takes a leading minus but no plus
// sign or blanks, and reports a value out of range through ec. The end pointer check refuses
// trailing text: "12x" returns false although v is already 12.
bool ParseInt(const std::string& s, int& v) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Requires exactly `count` comma-separated integers. A wrong number of pieces leaves v as it was,
// while a bad piece further on leaves the earlier ones in it.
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

// Exactly `digits` hex digits (no sign, no prefix).
bool ParseHex(std::string_view s, size_t digits, uint32_t& v) {
  // The limit of eight digits keeps the value within 32 bits, which is why the conversion below
  // needs no overflow check. v is untouched on every false return.
  if (s.size() != digits || digits == 0 || digits > 8) return false;
  for (char ch : s)
    if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
  std::from_chars(s.data(), s.data() + s.size(), v, 16);
  return true;
}

// The text has red first, which read as one number is the pixel layout 0x00RRGGBB. A COLORREF
// keeps red in the low byte, so "FF8000" becomes the pixel 0xFF8000 and then the COLORREF
// 0x0080FF.
bool ParseHexColour(const std::string& s, COLORREF& c) {
  uint32_t v = 0;
  if (!ParseHex(s, 6, v)) return false;
  c = PixelToColorRef(v);
  return true;
}

// One table serves the keys edge, flags, type, state and stretchmode. It does not record which key
// a name belongs to, and names of different families may share a value. It is built on first use
// and then shared by all callers.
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

// One mix mode name: R2_COPYPEN, R2_XORPEN, ...
bool ParseRop2(const std::string& s, int& v) {
  static const std::map<std::string, int> modes = {
      {"R2_BLACK", R2_BLACK},         {"R2_NOTMERGEPEN", R2_NOTMERGEPEN}, {"R2_MASKNOTPEN", R2_MASKNOTPEN},
      {"R2_NOTCOPYPEN", R2_NOTCOPYPEN}, {"R2_MASKPENNOT", R2_MASKPENNOT}, {"R2_NOT", R2_NOT},
      {"R2_XORPEN", R2_XORPEN},       {"R2_NOTMASKPEN", R2_NOTMASKPEN},   {"R2_MASKPEN", R2_MASKPEN},
      {"R2_NOTXORPEN", R2_NOTXORPEN}, {"R2_NOP", R2_NOP},                 {"R2_MERGENOTPEN", R2_MERGENOTPEN},
      {"R2_COPYPEN", R2_COPYPEN},     {"R2_MERGEPENNOT", R2_MERGEPENNOT}, {"R2_MERGEPEN", R2_MERGEPEN},
      {"R2_WHITE", R2_WHITE}};
  // A mix mode is looked up as a single name and not joined with '|', because the R2_ values are
  // consecutive numbers rather than bits: OR-ing two of them would give some other mode.
  const auto it = modes.find(s);
  if (it == modes.end()) return false;
  v = it->second;
  return true;
}

bool ParseBkMode(const std::string& s, int& v) {
  if (s == "OPAQUE") v = OPAQUE;
  else if (s == "TRANSPARENT") v = TRANSPARENT;
  else return false;
  return true;
}

// A pen width: a whole number from 0 to the largest case side.
bool ParsePenWidth(const std::string& s, int& v) { return ParseInt(s, v) && v >= 0 && v <= kMaxCaseSide; }

// ORs the named constants together: "BF_LEFT|BF_TOP" is 1 | 2 = 3. An empty value splits into one
// empty name, which the table lacks, so it fails. A zero has to be written with a name whose value
// is zero, such as DFCS_BUTTONCHECK.
bool ParseNames(const std::string& s, unsigned& v) {
  v = 0;
  for (auto& n : Split(s, '|')) {
    auto it = Names().find(n);
    if (it == Names().end()) return false;
    v |= it->second;
  }
  return true;
}

// Reads "x,y;x,y". Success means at least one point, because an empty string or a trailing ';'
// yields an empty piece that ParseInts refuses.
bool ParsePoints(const std::string& s, std::vector<TPoint>& pts) {
  pts.clear();
  for (auto& p : Split(s, ';')) {
    std::vector<int> v;
    if (!ParseInts(p, v, 2)) return false;
    pts.push_back(TPoint{v[0], v[1]});
  }
  return true;
}

// The width applies to a coloured pen and has no effect on "null". The default of 1 lets
// ValidValue check the colour without knowing the case's penwidth key, and equals the width Run
// uses when that key is absent.
bool ParsePen(const std::string& s, GdiPen& pen, int width = 1) {
  if (s == "null") { pen = GetStockPen(NULL_PEN); return true; }
  COLORREF c;
  if (!ParseHexColour(s, c)) return false;
  pen = CreatePen(PS_SOLID, width, c);
  return true;
}

// Tries the forms in turn: "null", the two prefixed forms, then a plain RRGGBB colour. A value
// with a known prefix is settled in its own branch, so a malformed hatch or pattern does not fall
// through to the colour.
bool ParseBrush(const std::string& s, GdiBrush& brush) {
  if (s == "null") { brush = GetStockBrush(NULL_BRUSH); return true; }
  if (s.rfind("hatch:", 0) == 0) {
    static const std::map<std::string, int> styles = {
        {"HS_HORIZONTAL", HS_HORIZONTAL}, {"HS_VERTICAL", HS_VERTICAL}, {"HS_FDIAGONAL", HS_FDIAGONAL},
        {"HS_BDIAGONAL", HS_BDIAGONAL},   {"HS_CROSS", HS_CROSS},       {"HS_DIAGCROSS", HS_DIAGCROSS}};
    const auto parts = Split(s, ':');
    COLORREF c;
    // The style is looked up here before at() is used below, so at() cannot throw. The
    // short-circuit on the number of parts also protects the two index accesses.
    if (parts.size() != 3 || !styles.count(parts[1]) || !ParseHexColour(parts[2], c)) return false;
    brush = CreateHatchBrush(styles.at(parts[1]), c);
    return true;
  }
  if (s.rfind("pattern:", 0) == 0) {
    const std::string hex = s.substr(8);
    // Sixteen digits are eight bytes. Byte i comes from digits 2i and 2i + 1, so bits[3] is read
    // from digits 6 and 7.
    if (hex.size() != 16) return false;
    uint8_t bits[8];
    for (size_t i = 0; i < 8; ++i) {
      uint32_t byte = 0;
      if (!ParseHex(std::string_view(hex).substr(i * 2, 2), 2, byte)) return false;
      bits[i] = uint8_t(byte);
    }
    brush = CreateMonoPatternBrush(bits, 1);
    return true;
  }
  COLORREF c;
  if (!ParseHexColour(s, c)) return false;
  brush = CreateSolidBrush(c);
  return true;
}

// Reads "mono:WxH:<hex>" or "rgb:WxH:<colours>". All data is parsed into a temporary vector before
// the bitmap is resized, so a failed parse leaves bmp unchanged.
bool ParseBitmap(const std::string& s, Bitmap& bmp) {
  auto parts = Split(s, ':');
  if (parts.size() != 3) return false;
  auto wh = Split(parts[1], 'x');
  int w, h;
  // The sides are bounded before anything is allocated from them. The product is taken in 64 bits
  // so that it cannot overflow before it is compared with the pixel limit.
  if (wh.size() != 2 || !ParseInt(wh[0], w) || !ParseInt(wh[1], h) || w <= 0 || h <= 0 || w > kMaxCaseSide ||
      h > kMaxCaseSide || int64_t(w) * h > kMaxCasePixels)
    return false;
  if (parts[0] == "mono") {
    // Monochrome rows are padded to whole 16-bit words, as in GDI bitmap data. A width of 17 gives
    // (17 + 15) / 16 = 2 words, or 4 bytes a row; a width of 8 still takes 2 bytes.
    const size_t stride = size_t((w + 15) / 16) * 2;
    const std::string& hex = parts[2];
    // Two digits per byte, padding included: a 17x2 bitmap needs 4 * 2 * 2 = 16 digits. An exact
    // match keeps the substr calls below within the string.
    if (hex.size() != stride * size_t(h) * 2) return false;
    std::vector<uint8_t> bytes(stride * size_t(h));
    for (size_t i = 0; i < bytes.size(); ++i) {
      uint32_t byte = 0;
      if (!ParseHex(std::string_view(hex).substr(i * 2, 2), 2, byte)) return false;
      bytes[i] = uint8_t(byte);
    }
    bmp.SetSize(w, h);
    bmp.SetMonochrome(true);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The leftmost pixel is the highest bit of its byte. For x = 10 this is byte 1 of the row,
        // shifted right by 7 - 2 = 5. A set bit becomes white and a clear one black.
        const unsigned byte = bytes[size_t(y) * stride + size_t(x / 8)];
        bmp.SetPixelAt(x, y, ((byte >> (7 - x % 8)) & 1u) ? 0xFFFFFF : 0);
      }
    return true;
  }
  if (parts[0] == "rgb") {
    auto cols = Split(parts[2], ';');
    if (int64_t(cols.size()) != int64_t(w) * h) return false;
    std::vector<uint32_t> pixels(cols.size());
    for (size_t i = 0; i < cols.size(); ++i) {
      COLORREF c;
      if (!ParseHexColour(cols[i], c)) return false;
      pixels[i] = ColorRefToPixel(c);
    }
    bmp.SetSize(w, h);
    // The colours are listed row by row from the top: with w = 5, entry 7 goes to x = 2, y = 1.
    for (size_t i = 0; i < pixels.size(); ++i) bmp.SetPixelAt(int(i % size_t(w)), int(i / size_t(w)), pixels[i]);
    bmp.SetPixelFormat(TPixelFormat::pf24bit);
    return true;
  }
  return false;
}

// Leaves v alone when the key is absent. Run reuses one string for many keys, so a value may be
// parsed only after Get returned true, which the && chains there ensure.
bool Get(const Case& c, const char* key, std::string& v) {
  auto it = c.keys.find(key);
  if (it == c.keys.end()) return false;
  v = it->second;
  return true;
}

// Fills r only on success. The order of the edges is not checked, so Right may be less than Left;
// code that derives sizes from the result has to cope with that.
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

// What each key's value must be.
enum class ValueKind { Rect, Pair, Points, Colour, Pen, Brush, Names, Region, Bitmap, Rop, Preset, PenWidth, Rop2, BkMode };

// Ties each permitted key to the syntax of its value, whatever the operation. CheckCase refuses a
// key missing from this table. A new ValueKind also needs a branch in ValidValue, which otherwise
// refuses the value, and one in ValueHint for the message.
const std::map<std::string, ValueKind>& KeyKinds() {
  static const std::map<std::string, ValueKind> kinds = {
      {"rect", ValueKind::Rect},     {"dest", ValueKind::Rect},       {"from", ValueKind::Pair},
      {"to", ValueKind::Pair},       {"org", ValueKind::Pair},        {"corner", ValueKind::Pair},
      {"frame", ValueKind::Pair},    {"srcpos", ValueKind::Pair},     {"srcsize", ValueKind::Pair},
      {"points", ValueKind::Points}, {"color", ValueKind::Colour},    {"text", ValueKind::Colour},
      {"bk", ValueKind::Colour},     {"pen", ValueKind::Pen},         {"brush", ValueKind::Brush},
      {"edge", ValueKind::Names},    {"flags", ValueKind::Names},     {"type", ValueKind::Names},
      {"state", ValueKind::Names},   {"stretchmode", ValueKind::Names}, {"rgn", ValueKind::Region},
      {"src", ValueKind::Bitmap},    {"rop", ValueKind::Rop},         {"preset", ValueKind::Preset},
      {"penwidth", ValueKind::PenWidth}, {"rop2", ValueKind::Rop2},   {"bkmode", ValueKind::BkMode}};
  return kinds;
}

// The keys each operation needs.
const std::map<std::string, std::vector<std::string>>& RequiredKeys() {
  // This table doubles as the list of known operations for CheckCase. Its names must match the
  // chain of comparisons in Run: one that appears only here would pass the check and then be
  // reported by Run as unknown.
  static const std::map<std::string, std::vector<std::string>> keys = {
      {"DrawEdge", {"rect", "edge", "flags"}},
      {"DrawFrameControl", {"rect", "type", "state"}},
      {"LineTo", {"pen", "from", "to"}},
      {"Polyline", {"points"}},
      {"Polygon", {"points"}},
      {"SetPixelV", {"points", "color"}},
      {"Rectangle", {"rect"}},
      {"Ellipse", {"rect"}},
      {"RoundRect", {"rect", "corner"}},
      {"FillRect", {"rect", "brush"}},
      {"FrameRect", {"rect", "brush"}},
      {"FillRgn", {"rect", "brush", "rgn"}},
      {"FrameRgn", {"rect", "brush", "rgn", "frame"}},
      {"BitBlt", {"dest", "srcpos", "src", "rop"}},
      {"StretchBlt", {"dest", "srcpos", "srcsize", "src", "rop"}},
      {"DrawFocusRect", {"rect"}}};
  return keys;
}

// The texts complete CheckCase's sentence "<key>=<value> is not ...", so they are worded as noun
// phrases.
const char* ValueHint(ValueKind kind) {
  switch (kind) {
    case ValueKind::Rect: return "l,t,r,b";
    case ValueKind::Pair: return "two whole numbers x,y";
    case ValueKind::Points: return "points x,y;x,y;...";
    case ValueKind::Colour: return "RRGGBB (six hex digits)";
    case ValueKind::Pen: return "RRGGBB or null";
    case ValueKind::Brush: return "RRGGBB, null, pattern:<16 hex digits> or hatch:HS_<style>:RRGGBB";
    case ValueKind::Names: return "known constant names joined by '|'";
    case ValueKind::Region: return "rect or roundrect";
    case ValueKind::Bitmap: return "mono:WxH:<hex> or rgb:WxH:RRGGBB;... of a bounded size";
    case ValueKind::Rop: return "a raster operation of 1 to 8 hex digits";
    case ValueKind::Preset: return "l,t,r,b:RRGGBB";
    // The number is written out here while ParsePenWidth compares with kMaxCaseSide, so a change
    // of that constant has to be repeated in this text.
    case ValueKind::PenWidth: return "a pen width from 0 to 4096";
    case ValueKind::Rop2: return "a mix mode name (R2_COPYPEN, R2_XORPEN, ...)";
    case ValueKind::BkMode: return "OPAQUE or TRANSPARENT";
  }
  return "";
}

// Checks a value by running the parser that Run uses later and dropping the result. Pens, brushes
// and bitmaps are really built here and released again on return.
bool ValidValue(ValueKind kind, const std::string& v) {
  std::vector<int> ints;
  std::vector<TPoint> pts;
  COLORREF colour;
  unsigned names;
  int number;
  switch (kind) {
    case ValueKind::Rect: return ParseInts(v, ints, 4);
    case ValueKind::Pair: return ParseInts(v, ints, 2);
    case ValueKind::Points: return ParsePoints(v, pts) && pts.size() <= size_t(kMaxCaseSide) * 4;
    case ValueKind::Colour: return ParseHexColour(v, colour);
    case ValueKind::Pen: { GdiPen pen; return ParsePen(v, pen); }
    case ValueKind::Brush: { GdiBrush brush; return ParseBrush(v, brush); }
    case ValueKind::Names: return ParseNames(v, names);
    case ValueKind::Region: return v == "rect" || v == "roundrect";
    case ValueKind::Bitmap: { Bitmap b; return ParseBitmap(v, b); }
    case ValueKind::Rop: {
      uint32_t rop = 0;
      // The value's own length is passed as the digit count, so shorter codes need no leading
      // zeros: "CC0020" is checked as six digits.
      return !v.empty() && v.size() <= 8 && ParseHex(v, v.size(), rop);
    }
    case ValueKind::Preset: {
      // Splits at the first colon, as Run does: "0,0,8,8:FF0000" is a rectangle and the colour it
      // is filled with.
      const size_t colon = v.find(':');
      return colon != std::string::npos && ParseInts(v.substr(0, colon), ints, 4) &&
             ParseHexColour(v.substr(colon + 1), colour);
    }
    case ValueKind::PenWidth: return ParsePenWidth(v, number);
    case ValueKind::Rop2: return ParseRop2(v, number);
    case ValueKind::BkMode: return ParseBkMode(v, number);
  }
  return false;
}

}  // namespace

// Checks the operation first, then each key given, then the keys the operation needs, and stops at
// the first problem. `error` is written only on failure. A known key that the operation does not
// need is accepted, since pens, colours and modes are optional settings.
bool CheckCase(const Case& c, std::string& error) {
  // Points at the op line when there is one, because the keys stand there; otherwise at the start
  // of the case.
  const std::string at = "line " + std::to_string(c.opLine > 0 ? c.opLine : c.line) + ": ";
  const auto required = RequiredKeys().find(c.op);
  if (required == RequiredKeys().end()) {
    error = at + "unknown operation " + cli::Quote(c.op) + " in case " + cli::Quote(c.id);
    return false;
  }
  for (const auto& [key, value] : c.keys) {
    const auto kind = KeyKinds().find(key);
    if (kind == KeyKinds().end()) {
      error = at + "unknown key " + cli::Quote(key) + " in case " + cli::Quote(c.id);
      return false;
    }
    if (!ValidValue(kind->second, value)) {
      error = at + key + "=" + cli::Quote(value) + " is not " + ValueHint(kind->second) + " (case " +
              cli::Quote(c.id) + ")";
      return false;
    }
  }
  for (const std::string& key : required->second)
    if (!c.keys.count(key)) {
      error = at + c.op + " needs " + key + "= (case " + cli::Quote(c.id) + ")";
      return false;
    }
  const auto rgn = c.keys.find("rgn");
  // The corner size depends on a value and not just on the operation, so the table of required
  // keys cannot express it.
  if (rgn != c.keys.end() && rgn->second == "roundrect" && !c.keys.count("corner")) {
    error = at + "rgn=roundrect needs corner= (case " + cli::Quote(c.id) + ")";
    return false;
  }
  return true;
}

// Reads line by line, collecting one case in `cur`. A case ends at an empty line, at the next
// "case" line or at the end of the text. Finished cases are appended to `cases`, so those before
// an error stay in it. A "call" line inside a case is accepted and has no effect.
bool ParseText(const std::string& text, std::vector<Case>& cases, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  Case cur;
  bool inCase = false;
  // Pixel rows still to come: -1 before a palette line, the case's height right after it, and 0
  // once all are read. While it is above zero, lines are taken as pixels and not as keywords.
  int rowsLeft = -1;
  auto fail = [&](int at, const std::string& why) {
    error = "line " + std::to_string(at) + ": " + why;
    return false;
  };
  // Closes the current case and resets the state for the next one. With no case open it succeeds,
  // so repeated empty lines do no harm. The size, op and rows may only be judged here, because
  // their lines are not tied to a fixed order.
  auto finish = [&]() -> bool {
    if (!inCase) return true;
    if (cur.op.empty()) return fail(cur.line, "case " + cli::Quote(cur.id) + " has no op line");
    if (cur.width <= 0 || cur.height <= 0) return fail(cur.line, "case " + cli::Quote(cur.id) + " has no size line");
    if (int(cur.rows.size()) != cur.height)
      return fail(cur.line, "case " + cli::Quote(cur.id) + " has " + std::to_string(cur.rows.size()) + " of " +
                                std::to_string(cur.height) + " rows");
    if (!CheckCase(cur, error)) return false;
    cases.push_back(cur);
    cur = Case{};
    inCase = false;
    rowsLeft = -1;
    return true;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Rows are handled before the tests for empty lines, comments and keywords, so a row may begin
    // with '#' or look like a keyword. An empty line among the rows fails the width test instead
    // of ending the case.
    if (rowsLeft > 0) {
      if (int64_t(line.size()) != cur.width)
        return fail(lineNo, "a row of " + std::to_string(line.size()) + " characters in case " + cli::Quote(cur.id) +
                                " of width " + std::to_string(cur.width));
      // Checking every character here means that the palette lookups in the comparison succeed for
      // parsed cases.
      for (char ch : line)
        if (!cur.palette.count(ch))
          return fail(lineNo, "the row uses " + cli::Quote(std::string(1, ch)) + ", which the palette lacks");
      cur.rows.push_back(line);
      --rowsLeft;
      continue;
    }
    if (line.empty()) { if (!finish()) return false; continue; }
    if (line[0] == '#') continue;
    std::istringstream ls(line);
    std::vector<std::string> words;
    for (std::string w; ls >> w;) words.push_back(w);
    // A line of spaces is not empty and gives no words; without this check words[0] below would be
    // out of range.
    if (words.empty()) return fail(lineNo, "a line of blanks only");
    const std::string& word = words[0];
    if (word == "case") {
      // Finishing the previous case first lets cases follow each other without an empty line, and
      // leaves `cur` blank for the new id.
      if (!finish()) return false;
      if (words.size() != 2) return fail(lineNo, "expected: case <id>");
      inCase = true;
      cur.id = words[1];
      cur.line = lineNo;
    } else if (!inCase) {
      return fail(lineNo, "text outside a case");
    } else if (word == "call") {
    } else if (word == "op") {
      if (words.size() < 2 || !cur.op.empty()) return fail(lineNo, "expected one line: op <Name> <key>=<value> ...");
      cur.op = words[1];
      cur.opLine = lineNo;
      for (size_t i = 2; i < words.size(); ++i) {
        const std::string& kv = words[i];
        // Splits at the first '=', so a value may itself contain one. It cannot contain blanks,
        // because the line was already split at them.
        const size_t eq = kv.find('=');
        if (eq == std::string::npos || eq == 0) return fail(lineNo, cli::Quote(kv) + " is not <key>=<value>");
        // emplace keeps an existing entry and reports it through `second`, which turns a repeated
        // key into an error instead of a silent choice between two values.
        if (!cur.keys.emplace(kv.substr(0, eq), kv.substr(eq + 1)).second)
          return fail(lineNo, "key " + cli::Quote(kv.substr(0, eq)) + " given twice");
      }
    } else if (word == "size") {
      int w = 0, h = 0;
      if (words.size() != 3 || !ParseInt(words[1], w) || !ParseInt(words[2], h) || w <= 0 || h <= 0 ||
          w > kMaxCaseSide || h > kMaxCaseSide || int64_t(w) * h > kMaxCasePixels)
        return fail(lineNo, "expected: size <w> <h>, each 1 to " + std::to_string(kMaxCaseSide) + " and at most " +
                                std::to_string(kMaxCasePixels) + " pixels");
      cur.width = w;
      cur.height = h;
    } else if (word == "after") {
      std::vector<int> v(4);
      for (size_t i = 0; i < 4; ++i)
        if (words.size() != 5 || !ParseInt(words[i + 1], v[i])) return fail(lineNo, "expected: after <l> <t> <r> <b>");
      cur.hasAfter = true;
      cur.after = TRect{v[0], v[1], v[2], v[3]};
    } else if (word == "palette") {
      // The height must be known by now, since it sets how many of the following lines are pixel
      // rows.
      if (cur.height <= 0) return fail(lineNo, "palette before size");
      for (size_t i = 1; i < words.size(); ++i) {
        const std::string& kv = words[i];
        uint32_t rgb = 0;
        // Eight characters are one palette character, '=' and six digits, as in "a=FF0000". The
        // length test comes first, so the index and substr after it stay in range.
        if (kv.size() != 8 || kv[1] != '=' || !ParseHex(std::string_view(kv).substr(2), 6, rgb))
          return fail(lineNo, "palette entry " + cli::Quote(kv) + " is not <c>=RRGGBB");
        cur.palette[kv[0]] = rgb;
      }
      // Row reading starts with the very next line, so the whole palette has to stand on one line.
      rowsLeft = cur.height;
    } else {
      return fail(lineNo, "unknown line " + cli::Quote(word));
    }
  }
  // Reported before finish() so that the message points at the end of the text rather than at the
  // start of the case.
  if (rowsLeft > 0 && inCase) return fail(lineNo, "the file ends inside the rows of case " + cli::Quote(cur.id));
  return finish();
}

// Reads the whole input into memory and parses it. The descriptor is closed on each path before
// parsing begins.
bool ParseFile(const std::string& path, std::vector<Case>& cases, std::string& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open " + cli::Quote(path) + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  // Opening a folder for reading succeeds, and the error would come from read instead; this gives
  // a clearer message.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    error = "cannot read " + cli::Quote(path) + ": it is a folder";
    return false;
  }
  // Read at most one byte more than allowed, so that an endless input
  // (/dev/zero) is refused instead of filling the memory.
  std::string text;
  char buf[65536];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    // A signal can interrupt read before any data arrives; that is no failure, and the read is
    // repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The message is built before close, which may change errno.
      error = "cannot read " + cli::Quote(path) + ": " + std::strerror(errno);
      close(fd);
      return false;
    }
    if (n == 0) break;
    text.append(buf, size_t(n));
    // Tested after each block, so the text exceeds the limit by at most one buffer of 65536 bytes
    // before it is refused. An input of exactly kMaxFileBytes is accepted.
    if (text.size() > kMaxFileBytes) {
      close(fd);
      error = "cannot read " + cli::Quote(path) + ": larger than " + std::to_string(kMaxFileBytes) + " bytes";
      return false;
    }
  }
  close(fd);
  return ParseText(text, cases, error);
}

// Paints the recorded rows through the palette, giving an image of what Run compares against.
Bitmap ExpectedBitmap(const Case& c) {
  Bitmap b(c.width, c.height);
  for (int y = 0; y < c.height && y < int(c.rows.size()); ++y)
    for (int x = 0; x < c.width; ++x) {
      auto it = c.palette.find(c.rows[size_t(y)][size_t(x)]);
      // A character without a palette entry gets 0xFF000000, a value no parsed entry can have
      // because six digits reach at most 0xFFFFFF. Run uses the same marker, so such a pixel
      // counts as a mismatch.
      b.SetPixelAt(x, y, it == c.palette.end() ? 0xFF000000u : it->second);
    }
  return b;
}

// Returns one flag per pixel, row by row, with true meaning "do not compare". The choice rests on
// the case's id, so renaming a case can change which of its pixels are tested.
std::vector<bool> IgnoredPixels(const Case& c) {
  // Only glyph pixels the reference's header marks as its own approximation
  // are left out; frames and everything around them are compared.
  std::vector<bool> ignored(size_t(c.width) * size_t(c.height), false);
  auto starts = [&](const char* p) { return c.id.rfind(p, 0) == 0; };
  TRect r;
  if (!GetRect(c, "rect", r)) return ignored;
  // The square box of a check box or radio button: the smaller side, centred.
  const int n = std::max(0, std::min(r.Right - r.Left, r.Bottom - r.Top));
  // A rectangle 0,0,20,13 gives n = 13, bx = 0 + 7 / 2 = 3 and by = 0: the box is centred across
  // and fills the height.
  const int bx = r.Left + (r.Right - r.Left - n) / 2, by = r.Top + (r.Bottom - r.Top - n) / 2;
  TRect inner;
  if (starts("dfc-close-") || starts("dfc-min-") || starts("dfc-max-") || starts("dfc-restore-") ||
      starts("dfc-help-")) {
    // The glyph inside the two-pixel button frame; an inactive glyph's
    // embossed highlight reaches one pixel further right and down.
    const bool inactive = c.id.find("-inactive") != std::string::npos;
    inner = r;
    // A button 0,0,16,14 leaves 2,2,14,12 for the glyph; for an inactive one the next step makes
    // it 2,2,15,13.
    InflateRect(inner, -2, -2);
    if (inactive) { ++inner.Right; ++inner.Bottom; }
    // On the smallest buttons the reference's strokes also cover pixels of
    // the frame's inner ring: those show a glyph colour (button text, or an
    // inactive glyph's shadow and highlight) and are glyph, not frame.
    TRect ring = r;
    InflateRect(ring, -1, -1);
    for (int y = std::max(ring.Top, 0); y < std::min(ring.Bottom, c.height); ++y)
      for (int x = std::max(ring.Left, 0); x < std::min(ring.Right, c.width); ++x) {
        // Skips the interior so that just the one-pixel outline of `ring` is examined. For the
        // button 0,0,16,14 that is x = 1 or 14 and y = 1 or 12.
        if (x > ring.Left && x < ring.Right - 1 && y > ring.Top && y < ring.Bottom - 1) continue;
        if (size_t(y) >= c.rows.size() || size_t(x) >= c.rows[size_t(y)].size()) continue;
        const auto it = c.palette.find(c.rows[size_t(y)][size_t(x)]);
        if (it == c.palette.end()) continue;
        // The test looks at the expected colour, not the drawn one, so a wrongly drawn glyph
        // colour on a frame pixel is still reported. The palette has to hold the current system
        // colours for a match.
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
  // Clipped to the canvas, because the rectangle comes from the case and may reach outside it; the
  // flag index would otherwise leave the vector. Right and Bottom are exclusive.
  for (int y = std::max(inner.Top, 0); y < std::min(inner.Bottom, c.height); ++y)
    for (int x = std::max(inner.Left, 0); x < std::min(inner.Right, c.width); ++x)
      ignored[size_t(y) * size_t(c.width) + size_t(x)] = true;
  return ignored;
}

// Prepares the canvas, applies the optional settings, performs the one operation and compares.
// `supported` is false when the case cannot be carried out; otherwise `passed` tells the outcome
// and `message` describes a difference. The case must have `height` rows of `width` characters, as
// ParseText ensures, since the comparison indexes them directly.
Result Run(const Case& c, Bitmap* out) {
  Result res;
  Bitmap bmp(c.width, c.height);
  auto bg = c.palette.find('.');
  // The palette entry for '.' is the background the operation draws on; without one the canvas
  // starts black.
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
    // Only the part on the canvas: the loop is bounded by the canvas, not the value.
    for (int y = std::max(v[1], 0); y < std::min(v[3], c.height); ++y)
      for (int x = std::max(v[0], 0); x < std::min(v[2], c.width); ++x) bmp.SetPixelAt(x, y, ColorRefToPixel(col));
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
  int number = 0;
  if (Get(c, "bkmode", s) && ParseBkMode(s, number)) SetBkMode(dc, number);
  if (Get(c, "rop2", s) && ParseRop2(s, number)) SetROP2(dc, number);
  int penWidth = 1;
  // Read before the pen is parsed, because the width is fixed when ParsePen creates it.
  if (Get(c, "penwidth", s)) ParsePenWidth(s, penWidth);

  GdiPen pen;
  GdiBrush brush;
  // When the key is absent nothing is selected, and the operation draws with the device context's
  // default pen or brush.
  const bool hasPen = Get(c, "pen", s) && ParsePen(s, pen, penWidth);
  const bool hasBrush = Get(c, "brush", s) && ParseBrush(s, brush);
  if (hasPen) SelectObject(dc, pen);
  if (hasBrush) SelectObject(dc, brush);
  TRect rect;
  const bool hasRect = GetRect(c, "rect", rect);
  // A working copy for DrawEdge and DrawFrameControl, the two calls here that receive it and may
  // adjust it. `rect` keeps the original for the check at the end.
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
    // LineTo starts at the current position, so that has to be set first.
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
    // The order matters: `s` must hold the src value when ParseBitmap runs, and it is overwritten
    // with the rop value just below.
    ok = GetInts(c, "dest", d, 4) && GetInts(c, "srcpos", sp, 2) && Get(c, "src", s) && ParseBitmap(s, src);
    uint32_t rop = 0;
    ok = ok && Get(c, "rop", s) && !s.empty() && ParseHex(s, s.size(), rop);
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
  // Copied before the comparison, so the caller gets the drawn image for a failing case too. It is
  // not written when the case could not be carried out.
  if (out) *out = bmp;

  const std::vector<bool> ignored = IgnoredPixels(c);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      if (ignored[size_t(y) * size_t(c.width) + size_t(x)]) continue;
      auto it = c.palette.find(c.rows[size_t(y)][size_t(x)]);
      const uint32_t want = it == c.palette.end() ? 0xFF000000u : it->second;
      // The top byte is masked off, so just the colour is compared. The marker 0xFF000000 keeps
      // its top byte and therefore differs from any drawn pixel.
      const uint32_t got = bmp.PixelAt(x, y) & 0xFFFFFF;
      if (want != got) {
        // Keeps the first difference in row order for the message, while the counter goes on
        // through the whole image.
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
  // Reached only when the pixels agree. With an "after" line the adjusted rectangle must equal it;
  // without one it must be unchanged. DrawEdge with EDGE_RAISED, BF_RECT and BF_ADJUST on
  // 0,0,20,20 takes two pixels off each side, so such a case needs "after 2 2 18 18".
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
