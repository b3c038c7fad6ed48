// SPDX-License-Identifier: MIT
#include "tools/sweep/Sweep.h"

#include <atomic>
#include <chrono>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <condition_variable>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>
#include <tuple>

#include "framework/ZVXOutside.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/CommandLine.h"
#include "framework/platform/CommandLineParser.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"
#include "framework/platform/ImageList.h"
#include "framework/platform/TextFaces.h"
#include "framework/platform/WorkerPool.h"
#include "themes/ZVXThemeList.h"

#ifndef ZVX_VERSION
// Fallback for builds that define no version, so that --version then prints "zvx-sweep 0".
#define ZVX_VERSION "0"
#endif

namespace zvx::sweep {

namespace {

// Highest slot number, not a table size: slots run from 1 to 33 inclusive, and SweepRange draws
// from exactly that range. A new slot needs this raised together with a case in CallSlot and a
// name in SlotName.
constexpr int kSlotCount = 33;

// The slot's name: the queries' here, the paint operations' from their table.
std::string_view SlotName(int slot) {
  // Index 0 is a blank entry so that query slots 1 to 9 index the table directly. Slots 32 and 33
  // lie apart from that run and are named by hand below; an unknown number gives an empty name.
  static const char* const kQueries[] = {"",
                                         "QueryImageOffset", "QueryItemColor", "QueryItemTextColor",
                                         "QueryItemImageBackground", "QueryMargins", "QueryPopupShadowType",
                                         "QueryViewBorder", "QueryViewColor", "QueryViewMargins"};
  if (IsPaintSlot(slot)) return PaintOperation(TZVXPaintSlot(slot)).Name;
  if (slot == 32) return "QueryIntegerMetric";
  if (slot == 33) return "QueryBooleanMetric";
  return slot >= 0 && slot < int(std::size(kQueries)) ? kQueries[slot] : "";
}

// The one source of randomness for an iteration. A failure is reproduced by replaying the same
// draws from the same seed, so adding, removing or reordering a draw changes what an existing seed
// and iteration number stand for. The standard distributions are also free to differ between
// standard libraries, so a seed carries over only within one of them.
class Rng {
 public:
  explicit Rng(uint64_t seed) : gen_(seed) {}
  // Both ends are included, and lo must not be above hi. Callers that compute hi from a size
  // therefore clamp it first.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
  // Int gives one of 100 equally likely values, so Chance(85) is true for 0 to 84 and Chance(0) is
  // never true.
  bool Chance(int percent) { return Int(0, 99) < percent; }
  uint32_t U32() { return uint32_t(gen_()); }
  // An integer that is usually ordinary and sometimes extreme.
  int32_t Wild() {
    static const int32_t special[] = {0, 1, -1, 2, 3, 5, 8, 13, 16, 24, 32, 100, 255, 256, -100,
                                      INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1, 1 << 20, -(1 << 20)};
    // One draw in four takes a listed boundary value, one in four takes 32 arbitrary bits, and the
    // remaining half stays between -20 and 200.
    switch (Int(0, 3)) {
      case 0: return special[Int(0, int(std::size(special)) - 1)];
      case 1: return int32_t(U32());
      default: return Int(-20, 200);
    }
  }
  // A field value for sizes: ordinary most of the time.
  int32_t Size() { return Chance(85) ? Int(0, 64) : Wild(); }
  // The result is cast straight to enum types by the callers, so those fields can also receive
  // bytes far beyond the small values that 70 percent of the draws stay within.
  uint8_t Byte() { return Chance(70) ? uint8_t(Int(0, 4)) : uint8_t(Int(0, 255)); }
  bool Bool() { return Chance(50); }
  TColor Color() {
    // The special colours get one case in six apiece; the default covers the last two cases with
    // an arbitrary 24-bit colour. The system colour index stops at COLOR_COUNT - 1, the highest
    // that ValidColor accepts.
    switch (Int(0, 5)) {
      case 0: return clNone;
      case 1: return clSystemColor | uint32_t(Int(0, COLOR_COUNT - 1));
      case 2: return clBlack;
      case 3: return clWhite;
      default: return U32() & 0xFFFFFF;
    }
  }
  std::mt19937_64& Gen() { return gen_; }

 private:
  std::mt19937_64 gen_;
};

// A rectangle of one of the odd kinds, relative to a w x h canvas.
TRect RandomRect(Rng& r, int w, int h) {
  // A canvas may be 0 x 0. Raising both sides to 1 keeps the ranges below valid and still yields
  // varied rectangles for an empty canvas.
  const int W = std::max(w, 1), H = std::max(h, 1);
  int l = r.Int(0, W), t = r.Int(0, H);
  switch (r.Int(0, 9)) {
    case 0: return TRect{l, t, l, t + r.Int(0, 20)};                     // empty
    case 1: return TRect{l + r.Int(1, 20), t + r.Int(1, 20), l, t};      // inverted
    case 2: return TRect{l, t, l + 1, t + 1};                            // one pixel
    case 3: return TRect{-r.Int(0, 50), -r.Int(0, 50), W + r.Int(0, 50), H + r.Int(0, 50)};  // larger
    case 4: return TRect{l - r.Int(0, 200), t - r.Int(0, 100), l + r.Int(0, 60), t + r.Int(0, 40)};
    // The left edge is at most W + 100 and the right edge at least W + 101, so the width is 1 or
    // more while no column falls on the canvas.
    case 5: return TRect{W + r.Int(0, 100), t, W + r.Int(101, 300), t + r.Int(0, 50)};  // wholly off
    case 6: {                                                                             // huge
      const int k = r.Int(1000, 1000000);
      return TRect{-k, -r.Int(0, k), k, r.Int(0, k)};
    }
    default: {                                                          // ordinary, inside
      // l may equal W, which would leave the range 1 to 0; the inner max turns that into a width
      // of 1. With W = 100 and l = 100 the rectangle spans 100 to 101, just past the right edge.
      const int rw = r.Int(1, std::max(1, W - l)), rh = r.Int(1, std::max(1, H - t));
      return TRect{l, t, l + rw, t + rh};
    }
  }
}

// Fills the thirteen fields that ItemEqual compares. A field added to the struct needs a line in
// both places, or it is neither varied nor checked for changes.
TZVXItemInfo RandomItemInfo(Rng& r) {
  TZVXItemInfo i;
  static const int32_t views[] = {TVT_NORMALTOOLBAR, TVT_MENUSTRIP, TVT_TOOLWINDOW, PVT_POPUPMENU,
                                  PVT_LISTBOX, PVT_TOOLBOX, PVT_CHEVRONMENU, DPVT_NORMAL, DWVT_NORMAL,
                                  VT_STATUSBAR, 0};
  // Four times in five this is a known view type, and 30 percent of those get one extra bit:
  // 0x200, 0x400 or 0x800 for a shift of 0, 1 or 2. The rest are Wild values that need not match a
  // view type.
  i.ViewType = r.Chance(80) ? (views[r.Int(0, int(std::size(views)) - 1)] |
                               (r.Chance(30) ? (0x200 << r.Int(0, 2)) : 0))
                            : r.Wild();
  i.ItemOptions = r.Chance(80) ? r.Int(0, 0x7F) : r.Wild();
  i.Enabled = r.Bool();
  i.Pushed = r.Bool();
  i.HoverKind = TZVXHoverKind(r.Byte());
  i.Selected = r.Bool();
  i.ImageShown = r.Bool();
  i.ImageWidth = r.Size();
  i.ImageHeight = r.Size();
  i.IsVertical = r.Bool();
  i.ComboPart = TZVXComboPart(r.Byte());
  i.IsPopupParent = r.Bool();
  i.PopupMargin = r.Size();
  return i;
}

TZVXEditBtnInfo RandomButton(Rng& r) {
  TZVXEditBtnInfo b;
  b.ButtonType = r.Chance(80) ? r.Int(0, 3) : r.Wild();
  b.ButtonState = r.Chance(80) ? r.Int(0, 15) : r.Wild();
  return b;
}

// May return null on purpose. The panel and window captions receive it as it is, while RandomInput
// replaces it with "" for the plain Caption argument. The strings are literals, so a pointer to
// one stays valid for the life of the process.
const char* RandomCaption(Rng& r) {
  static const char* const captions[] = {nullptr, "", "Caption", "&File", "A && B",
                                         "A very long caption that does not fit anywhere at all", "&"};
  return captions[r.Int(0, int(std::size(captions)) - 1)];
}

TPoint RandomBorder(Rng& r) {
  return r.Chance(80) ? TPoint{r.Int(0, 8), r.Int(0, 8)} : TPoint{r.Wild(), r.Wild()};
}

// Every input of one call: the slot and its arguments.
struct CallInput : TZVXPaintCall {
  // 1 to kSlotCount once SweepRange has drawn it; 0 means not chosen yet, and CallSlot does
  // nothing for it.
  int slot = 0;
};

// Fills the arguments of all operations whichever slot was drawn, so CallSlot can pick what it
// needs. The slot itself is left alone; Images and ImageIndex are set later, in CallSlot.
void RandomInput(Rng& r, CallInput& in, int w, int h) {
  in.Rect = RandomRect(r, w, h);
  // Mostly a copy of the first rectangle, so that the operations taking several see both the
  // matching case and unrelated ones.
  in.Rect2 = r.Chance(70) ? in.Rect : RandomRect(r, w, h);
  in.Rect3 = r.Chance(70) ? in.Rect : RandomRect(r, w, h);
  in.Color = r.Color();
  in.Flag = r.Bool();
  in.Flag2 = r.Bool();
  in.Value = r.Chance(80) ? r.Int(-2, 70) : r.Wild();
  in.Value2 = r.Chance(80) ? r.Int(0, 40) : r.Wild();
  in.Item = RandomItemInfo(r);
  in.Edit.LeftBtnWidth = r.Size();
  in.Edit.RightBtnWidth = r.Size();
  in.Edit.LeftButton = RandomButton(r);
  in.Edit.RightButton = RandomButton(r);
  in.Button = RandomButton(r);
  auto& t = in.Toolbar;
  t.Window = 0;
  t.ViewType = r.Chance(80) ? (TVT_NORMALTOOLBAR | (r.Chance(30) ? 0x800 : 0)) : r.Wild();
  t.IsVertical = r.Bool();
  t.AllowDrag = r.Bool();
  t.BorderStyle = TBorderStyle(r.Byte());
  t.BorderSize = RandomBorder(r);
  t.ClientWidth = r.Size() * 4;
  t.ClientHeight = r.Size();
  t.GripStyle = r.Chance(80) ? r.Int(0, 3) : r.Wild();
  t.CloseButtonState = r.Chance(80) ? r.Int(0, 7) : r.Wild();
  t.BackColor = r.Color();
  auto& p = in.Panel;
  p.ViewType = r.Chance(80) ? (DPVT_NORMAL | (r.Chance(30) ? 0x800 : 0)) : r.Wild();
  p.IsVertical = r.Bool();
  p.AllowDrag = r.Bool();
  p.BorderStyle = TBorderStyle(r.Byte());
  p.BorderSize = RandomBorder(r);
  p.ClientWidth = r.Size() * 4;
  p.ClientHeight = r.Size();
  p.ShowCaption = r.Bool();
  p.CloseButtonState = r.Chance(80) ? r.Int(0, 7) : r.Wild();
  p.Caption = RandomCaption(r);
  p.BackColor = r.Color();
  auto& wi = in.Window;
  wi.ViewType = r.Chance(80) ? (TVT_NORMALTOOLBAR | DPVT_NORMAL) : r.Wild();
  wi.ClientWidth = r.Size() * 4;
  wi.ClientHeight = r.Size();
  wi.ShowCaption = r.Bool();
  wi.FrameBorderSize = RandomBorder(r);
  wi.CloseButtonState = r.Chance(80) ? r.Int(0, 7) : r.Wild();
  wi.PartsToPaint = r.Chance(80) ? r.Int(0, 7) : r.Wild();
  wi.Caption = RandomCaption(r);
  wi.BackColor = r.Color();
  wi.IsActive = r.Bool();
  // Adds 0, 1, 3 or 7 to the popup type: the shift gives 1, 2, 4 or 8 and one is subtracted. A
  // shift of 2, for example, gives (1 << 2) - 1 = 3.
  in.Popup.ViewType = r.Chance(80) ? (PVT_POPUPMENU + (r.Int(0, 3) == 0 ? 0 : (1 << r.Int(0, 3)) - 1)) : r.Wild();
  in.Popup.ParentItemRect = r.Chance(50) ? TRect{} : RandomRect(r, w, h);
  in.Popup.BorderSize = RandomBorder(r);
  const char* c = RandomCaption(r);
  in.Caption = c ? c : "";
  // The random flags leave out DT_CALCRECT, which makes DrawText measure without painting, and
  // DT_MODIFYSTRING, which lets it write into the caption that SweepRange expects to find
  // unchanged.
  in.Format = r.Chance(70) ? (r.Chance(50) ? 0u : unsigned(DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS))
                           : r.U32() & 0x1FFFFF & ~unsigned(DT_CALCRECT | DT_MODIFYSTRING);
}

// Compares field by field through tuples of references, so padding bytes, which a memcmp would
// include, have no influence.
bool ItemEqual(const TZVXItemInfo& a, const TZVXItemInfo& b) {
  return std::tie(a.ViewType, a.ItemOptions, a.Enabled, a.Pushed, a.HoverKind, a.Selected, a.ImageShown,
                  a.ImageWidth, a.ImageHeight, a.IsVertical, a.ComboPart, a.IsPopupParent, a.PopupMargin) ==
         std::tie(b.ViewType, b.ItemOptions, b.Enabled, b.Pushed, b.HoverKind, b.Selected, b.ImageShown,
                  b.ImageWidth, b.ImageHeight, b.IsVertical, b.ComboPart, b.IsPopupParent, b.PopupMargin);
}

bool ValidColor(TColor c) {
  // Tested first because clNone is a marker that need not fit either of the two forms below.
  if (c == clNone) return true;
  // A system colour may carry nothing but the marker bit and an index in the low byte. An index
  // equal to COLOR_COUNT is already refused.
  if (c & clSystemColor) return (c & 0x7FFFFF00u) == 0 && (c & 0xFF) < COLOR_COUNT;
  return c <= 0xFFFFFF;
}

// Both limits are included and apply to the four sides separately. Small negative margins down to
// -100 pass.
bool SaneMargin(const TZVXMargins& m) {
  auto ok = [](int32_t v) { return v >= -100 && v <= 1000; };
  return ok(m.LeftMargin) && ok(m.RightMargin) && ok(m.TopMargin) && ok(m.BottomMargin);
}

// The pen, brush, font and clipping a call starts with. It is drawn once per iteration and applied
// to both passes, so that a difference between the two pictures cannot come from the setup.
struct CanvasState {
  TPen pen;
  TBrush brush;
  TFont font;
  bool clip = false;
  TRect clipRect;
  bool exclude = false;
  TRect excludeRect;
};

CanvasState RandomCanvasState(Rng& r, int w, int h) {
  CanvasState s;
  s.pen.Color = r.Color();
  s.pen.Style = r.Chance(85) ? psSolid : psClear;
  s.brush.Color = r.Color();
  s.brush.Style = r.Chance(70) ? bsSolid : bsClear;
  // Color may return clNone or a system colour, so the masks cut both pattern colours down to
  // plain 24-bit values.
  if (r.Chance(10)) s.brush.Bitmap = AllocPatternBitmap(r.Color() & 0xFFFFFF, r.Color() & 0xFFFFFF);
  s.font.Color = r.Color();
  s.font.Bold = r.Chance(20);
  if (r.Chance(15)) { s.clip = true; s.clipRect = RandomRect(r, w, h); }
  if (r.Chance(15)) { s.exclude = true; s.excludeRect = RandomRect(r, w, h); }
  return s;
}

// The value a pixel holds before the call. It depends on the position, so a fill with one colour
// or a block copied from elsewhere shows up as a change. The products wrap as unsigned numbers and
// the top byte stays 0: (0,0) gives 0x5A3C96 and (1,0) gives 0x6D4527.
uint32_t Sentinel(int x, int y) { return (0x5A3C96u ^ uint32_t(x * 2654435761u) ^ uint32_t(y * 40503u)) & 0xFFFFFF; }

struct Outcome {
  std::string failure;  // empty: passed
};

const TImageList* SweepImages() {
  // Loaded once per thread on first use and freed when that thread ends, so parallel chunks share
  // no image list. If neither bitmap loads, the result is null and the calls run as if no images
  // had been asked for.
  static thread_local std::unique_ptr<TImageList> list = [] {
    auto l = ImageList_LoadBitmap("ImageList1", 16, 0, 0xFFFFFF);
    if (!l) l = ImageList_LoadBitmap("ZVXGLYPHS", 16, 0, 0xFFFFFF);
    return l;
  }();
  return list.get();
}

// Calls one operation. Queries report their result into `query`.
void CallSlot(TZVXTheme& theme, Canvas& cv, CallInput& in, std::string& query, bool useImages) {
  std::ostringstream q;
  const TImageList* images = useImages ? SweepImages() : nullptr;
  // Query answers become text, so that one string comparison can tell whether two passes agree.
  // SweepRange parses the same text back for its range checks, so the comma-separated layouts here
  // must match its sscanf formats. Paint slots leave the text empty.
  switch (in.slot) {
    case 1: { TPoint p = theme.QueryImageOffset(cv, in.Item, images); q << p.X << ',' << p.Y; break; }
    case 2: q << theme.QueryItemColor(in.Item); break;
    case 3: q << theme.QueryItemTextColor(in.Item); break;
    case 4: q << theme.QueryItemImageBackground(in.Item); break;
    // The struct is zeroed first, so a theme that leaves a side unset gives the same answer in
    // both passes rather than stack leftovers.
    case 5: { TZVXMargins m{}; theme.QueryMargins(in.Value, m); q << m.LeftMargin << ',' << m.RightMargin << ',' << m.TopMargin << ',' << m.BottomMargin; break; }
    case 6: q << theme.QueryPopupShadowType(); break;
    case 7: { TPoint p{}; theme.QueryViewBorder(in.Item.ViewType, p); q << p.X << ',' << p.Y; break; }
    case 8: q << theme.QueryViewColor(in.Item.ViewType); break;
    case 9: { TZVXMargins m{}; theme.QueryViewMargins(in.Item.ViewType, m); q << m.LeftMargin << ',' << m.RightMargin << ',' << m.TopMargin << ',' << m.BottomMargin; break; }
    case 32: q << theme.QueryIntegerMetric(in.Value); break;
    case 33: q << theme.QueryBooleanMetric(in.Value); break;
    default:
      if (IsPaintSlot(in.slot)) {
        in.Images = images;
        // Ordinary values of 0 to 40 become indexes 0 to 3. A negative Value2 keeps its sign under
        // %, so -5 becomes -1 and themes also meet negative indexes.
        in.ImageIndex = in.Value2 % 4;
        PaintOperation(TZVXPaintSlot(in.slot)).Call(theme, cv, in);
      }
      break;
  }
  query = q.str();
}

// Expects a fresh canvas: both clip calls can only shrink the region already in place, so applying
// a second state on top would leave the first one's clipping behind. With both set, painting is
// limited to the clip rectangle minus the excluded one.
void ApplyCanvasState(Canvas& cv, const CanvasState& s) {
  cv.Pen = s.pen;
  cv.Brush = s.brush;
  cv.Font = s.font;
  HDC dc = cv.Handle();
  if (s.clip) IntersectClipRect(dc, s.clipRect.Left, s.clipRect.Top, s.clipRect.Right, s.clipRect.Bottom);
  if (s.exclude) ExcludeClipRect(dc, s.excludeRect.Left, s.excludeRect.Top, s.excludeRect.Right, s.excludeRect.Bottom);
}

// Builds the text that identifies a call in failure reports and in the watchdog's message. The
// toolbar, panel, window, popup and caption arguments are not in it; to see those, the iteration
// has to be rerun from its seed.
std::string Describe(const CallInput& in, const CanvasState& s, int w, int h) {
  std::ostringstream o;
  // The rectangle is printed in whatever base the stream is in, which is why each hex stretch
  // below is closed with std::dec.
  auto rect = [&](const TRect& r) { o << '(' << r.Left << ',' << r.Top << ',' << r.Right << ',' << r.Bottom << ')'; };
  o << SlotName(in.slot) << " canvas " << w << 'x' << h << " rect ";
  rect(in.Rect);
  if (in.slot == slPaintBackgnd || in.slot == slPaintDock) { o << " rect2 "; rect(in.Rect2); o << " rect3 "; rect(in.Rect3); }
  o << " value " << in.Value << " value2 " << in.Value2 << " color " << std::hex << in.Color << std::dec
    << " flag " << in.Flag << " flag2 " << in.Flag2;
  const auto& i = in.Item;
  o << " item{vt " << std::hex << i.ViewType << " io " << i.ItemOptions << std::dec << " en " << i.Enabled
    << " pu " << i.Pushed << " hk " << int(i.HoverKind) << " se " << i.Selected << " is " << i.ImageShown
    << " iw " << i.ImageWidth << " ih " << i.ImageHeight << " ve " << i.IsVertical << " cp "
    << int(i.ComboPart) << " pp " << i.IsPopupParent << " pm " << i.PopupMargin << '}';
  o << " pen " << std::hex << s.pen.Color << " brush " << s.brush.Color << std::dec << '/' << int(s.brush.Style)
    << " font " << std::hex << s.font.Color << std::dec;
  if (s.clip) { o << " clip "; rect(s.clipRect); }
  if (s.exclude) { o << " exclude "; rect(s.excludeRect); }
  return o.str();
}

// A watchdog that ends the process when one call runs far too long.
class Watchdog {
 public:
  // The thread starts running Loop during construction. thread_ is declared last so that the
  // mutex, the condition variable and the flags it uses exist by then; moving it up would break
  // that.
  Watchdog() : thread_([this] { Loop(); }) {}
  ~Watchdog() {
    { std::lock_guard<std::mutex> l(m_); stop_ = true; }
    cv_.notify_all();
    thread_.join();
  }
  // Starts the clock for one call. There is a single slot, so a second Arm replaces the first;
  // SweepRange pairs every Arm with a Disarm, also when the call throws.
  void Arm(const std::string& what) {
    std::lock_guard<std::mutex> l(m_);
    what_ = what;
    start_ = std::chrono::steady_clock::now();
    armed_ = true;
  }
  void Disarm() { std::lock_guard<std::mutex> l(m_); armed_ = false; }

 private:
  void Loop() {
    std::unique_lock<std::mutex> l(m_);
    while (!stop_) {
      // Waiting releases the mutex, so Arm and Disarm are not held up. Neither of them notifies;
      // the half-second timeout is what makes the loop look again, so a hang is noticed roughly 60
      // to 60.5 seconds after Arm.
      cv_.wait_for(l, std::chrono::milliseconds(500));
      if (armed_ && std::chrono::steady_clock::now() - start_ > std::chrono::seconds(60)) {
        std::fprintf(stderr, "zvx-sweep: call hangs: %s\n", what_.c_str());
        std::fflush(stderr);
        // The stuck thread can be neither unwound nor joined, so the process leaves without
        // running destructors. Reports of the chunks are still in memory and are lost, which is
        // why the call is written to stderr and flushed first.
        std::_Exit(3);
      }
    }
  }
  std::mutex m_;
  std::condition_variable cv_;
  bool stop_ = false, armed_ = false;
  std::string what_;
  std::chrono::steady_clock::time_point start_;
  std::thread thread_;
};

// A variation of the base environment: random system colours, low colour,
// a white face, or the base itself.
Environment RandomEnvironment(Rng& r, const Environment& base) {
  // Works on a copy, so the block's own environment stays intact for the iterations that follow.
  Environment env = base;
  switch (r.Int(0, 3)) {
    case 0:
      for (auto& c : env.sysColors) c = r.U32() & 0xFFFFFF;
      break;
    case 1: env.bitsPerPixel = 8; break;
    case 2: env.sysColors[COLOR_BTNFACE] = 0xFFFFFF; break;
    default: break;
  }
  return env;
}

// Declared ahead because RunSweep calls it and its body comes later; the reopened unnamed
// namespace is the same one. passed and failed are added to, not reset, so the caller must start
// them at zero.
void SweepRange(const Options& opt, const std::vector<std::string>& names, const std::vector<std::string>& envNames,
                const std::vector<Environment>& envs, int64_t block, int64_t from, int64_t to, std::ostream& out,
                int64_t& passed, int64_t& failed);

}  // namespace

// Settles the themes and environments, sweeps the iterations in parallel chunks and merges the
// results. Environments get equal blocks, rounded up: 10 iterations over 4 environments give a
// block of (10 + 3) / 4 = 3, so they run 3, 3, 3 and 1. Returns the number of failures, or 1 for
// an unknown theme or environment, in which case nothing is swept.
int64_t RunSweep(const Options& opt, std::ostream& out) {
  RegisterAllThemes();
  std::vector<std::string> names;
  ListRegisteredThemes(&names);
  if (opt.theme != "all") {
    if (!IsThemeRegistered(opt.theme)) {
      out << "unknown theme " << opt.theme << '\n';
      return 1;
    }
    names = {opt.theme};
  }
  // Ends before the sweep, whose choice of a theme needs at least one name.
  if (names.empty()) {
    out << "0 passed, 0 failed\n";
    return 0;
  }
  std::vector<std::string> envNames = Environment::Names();
  if (opt.env != "all") envNames = {opt.env};
  std::vector<Environment> envs;
  for (const auto& n : envNames) {
    Environment e;
    if (!Environment::ByName(n, e)) {
      out << "unknown environment " << n << '\n';
      return 1;
    }
    envs.push_back(e);
  }
  // Contiguous blocks, so that each environment is switched to once (plus the
  // random variations), and a failing iteration reproduces with its name.
  const int64_t block = std::max<int64_t>(1, (opt.iterations + int64_t(envs.size()) - 1) / int64_t(envs.size()));
  // The iterations are split into contiguous chunks swept in parallel. Each
  // iteration is self-contained (its own generator, its block's desktop set
  // before it), so a chunk reports what the whole run would for its
  // iterations; the reports are printed in iteration order.
  const int64_t chunks = std::min<int64_t>(opt.iterations, int64_t(WorkerJobs()) * 8);
  // One report and one pair of counters per chunk. A chunk writes to its own elements alone, so
  // the workers need no lock.
  std::vector<std::ostringstream> reports(static_cast<size_t>(chunks));
  std::vector<int64_t> passes(size_t(chunks), 0), failures(size_t(chunks), 0);
  const Environment original = CurrentEnvironment();
  const std::thread::id caller = std::this_thread::get_id();
  // Taken on the calling thread, so that theme classes registered there beyond the built-in ones
  // can be handed to the workers as well.
  const auto classes = RegisteredThemeClasses();
  ParallelFor(int(chunks), [&](int chunk) {
    RegisterAllThemes();
    RegisterMissingThemeClasses(classes);
    // A worker thread has to be given the caller's environment before it sweeps; the calling
    // thread, which may run chunks too, has it already.
    if (std::this_thread::get_id() != caller) SetEnvironment(original);
    // The integer division spreads the remainder without gaps or overlaps, since one chunk's end
    // is the next one's start. Starting at 100 with 10 iterations in 4 chunks gives 100-101,
    // 102-104, 105-106 and 107-109. There are never more chunks than iterations, so none is empty.
    const int64_t from = opt.start + opt.iterations * chunk / chunks;
    const int64_t to = opt.start + opt.iterations * (chunk + 1) / chunks;
    SweepRange(opt, names, envNames, envs, block, from, to, reports[size_t(chunk)], passes[size_t(chunk)],
               failures[size_t(chunk)]);
    // Undoes the last environment of the chunk, so that the next chunk on this thread, or the
    // caller after the run, finds the original again.
    SetEnvironment(original);
  });
  int64_t passed = 0, failed = 0;
  for (int64_t c = 0; c < chunks; ++c) {
    out << reports[size_t(c)].str();
    passed += passes[size_t(c)];
    failed += failures[size_t(c)];
  }
  out << passed << " passed, " << failed << " failed\n";
  return failed;
}

namespace {

// Sweeps iterations `from` to `to` - 1 on this thread's framework; failures
// go to `out`.
void SweepRange(const Options& opt, const std::vector<std::string>& names, const std::vector<std::string>& envNames,
                const std::vector<Environment>& envs, int64_t block, int64_t from, int64_t to, std::ostream& out,
                int64_t& passed, int64_t& failed) {
  // One per chunk, because calls of different chunks run at the same time and each needs its own
  // clock.
  Watchdog watchdog;
  // Every theme stays alive through the sweep, so environment changes reach them all.
  std::map<std::string, TZVXTheme*> themes;
  for (const auto& n : names) themes[n] = AcquireTheme(n);
  // Matches no environment index, so the first iteration is sure to set its environment.
  size_t current = SIZE_MAX;
  bool varied = false;
  for (int64_t it = from; it < to; ++it) {
    // Every iteration gets a generator of its own, which lets it be rerun alone. The factor,
    // wrapping at 64 bits, keeps seeds apart: with a plain sum, seed 1 iteration 5 and seed 2
    // iteration 4 would both start from 6.
    Rng r(opt.seed * 0x9E3779B97F4A7C15ull + uint64_t(it));
    // Each iteration starts from its block's environment; now and then it is
    // a variation of it, which goes through the manager's notification too.
    const size_t e = std::min(envs.size() - 1, size_t((it - opt.start) / block));
    const bool vary = r.Chance(3);
    // Switching notifies the live themes, so it is skipped while the same environment continues.
    // After a variation the base has to be set again even within one block, which is what varied
    // records.
    if (vary) {
      SetEnvironment(RandomEnvironment(r, envs[e]));
    } else if (e != current || varied) {
      SetEnvironment(envs[e]);
    }
    current = e;
    varied = vary;
    const std::string name = names[size_t(r.Int(0, int(names.size()) - 1))];
    TZVXTheme* theme = themes[name];
    CallInput in;
    in.slot = r.Int(1, kSlotCount);
    int w, h;
    // One canvas in ten is empty and one in ten may reach the full size limit, with a height of at
    // most three quarters of it. The rest stay within 160 x 64, which keeps the average iteration
    // cheap.
    switch (r.Int(0, 9)) {
      case 0: w = h = 0; break;
      case 1: w = r.Int(1, opt.maxCanvas); h = r.Int(1, opt.maxCanvas * 3 / 4); break;
      default: w = r.Int(1, 160); h = r.Int(1, 64); break;
    }
    RandomInput(r, in, w, h);
    const CanvasState state = RandomCanvasState(r, w, h);
    const bool useImages = r.Chance(80);
    // Composed before the call, so that a hang or a throw can still be reported with the inputs as
    // they were.
    const std::string what = name + " in " + envNames[e] + " " + Describe(in, state, w, h);

    std::string failure;
    Bitmap results[2];
    std::string queries[2];
    // The same call runs twice on separate bitmaps with equal starting pixels and state. The
    // second run is there to be compared with the first, and is skipped when the first has already
    // failed.
    for (int pass = 0; pass < 2 && failure.empty(); ++pass) {
      Bitmap& bmp = results[pass];
      bmp.SetSize(w, h);
      for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x) bmp.ScanLine(y)[x] = Sentinel(x, y);
      Canvas& cv = bmp.GetCanvas();
      ApplyCanvasState(cv, state);
      // A fresh copy per pass: CallSlot writes the image fields into it and a theme may receive
      // parts of it by reference. The untouched original serves as the yardstick for the checks
      // below.
      CallInput call = in;
      watchdog.Arm(what);
      try {
        CallSlot(*theme, cv, call, queries[pass], useImages);
      } catch (const std::exception& e) {
        failure = std::string("threw: ") + e.what();
      }
      watchdog.Disarm();
      if (!failure.empty()) break;
      // Contract promises.
      if (in.slot == 12 && cv.Brush.Style != bsSolid) failure = "brush style not solid after PaintCaption";
      // The checks are independent and each overwrites the text, so when several promises are
      // broken in one pass the last one is reported.
      if (!ItemEqual(call.Item, in.Item)) failure = "ItemInfo changed by the call";
      if (call.Caption != in.Caption) failure = "caption changed";
      if (in.slot == 32) {
        const int32_t v = std::atoi(queries[pass].c_str());
        // -1 is accepted as an answer besides the range 0 to 1000.
        if (v != -1 && (v < 0 || v > 1000)) failure = "integer metric out of range: " + queries[pass];
      }
      if (in.slot == 2 || in.slot == 3 || in.slot == 4 || in.slot == 8) {
        const TColor c = TColor(std::stoul(queries[pass]));
        if (!ValidColor(c)) failure = "not a colour: " + queries[pass];
      }
      if (in.slot == 5 || in.slot == 9) {
        TZVXMargins m;
        if (std::sscanf(queries[pass].c_str(), "%d,%d,%d,%d", &m.LeftMargin, &m.RightMargin, &m.TopMargin,
                        &m.BottomMargin) != 4 || !SaneMargin(m))
          failure = "margins out of range: " + queries[pass];
      }
      if (in.slot == 7) {
        int x = 0, y = 0;
        if (std::sscanf(queries[pass].c_str(), "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x > 100 || y > 100)
          failure = "view border out of range: " + queries[pass];
      }
    }
    if (failure.empty()) {
      // Nothing outside the given rectangle (plus the table's exceptions).
      const TRect allowed =
          IsPaintSlot(in.slot)
              ? OutsideReach(name, TZVXPaintSlot(in.slot), PaintOperation(TZVXPaintSlot(in.slot)).Given(in))
              : TRect{};
      // Checking the first bitmap is enough, since the second must equal it byte for byte further
      // down. For a query the allowed rectangle is empty, so a query that paints even one pixel
      // fails. Points on the right and bottom edges count as outside, as PtInRect defines it.
      const Bitmap& bmp = results[0];
      for (int y = 0; y < bmp.Height() && failure.empty(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
          if (!PtInRect(allowed, TPoint{x, y}) && bmp.ScanLine(y)[x] != Sentinel(x, y)) {
            failure = "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") outside the rectangle changed";
            break;
          }
    }
    if (failure.empty()) {
      if (queries[0] != queries[1]) failure = "query answered differently twice";
      else if (size_t(w) * size_t(h) > 0 && std::memcmp(results[0].Data(), results[1].Data(), size_t(w) * size_t(h) * 4) != 0)
        failure = "painting twice gave different pixels";
    }
    if (failure.empty()) {
      ++passed;
    } else {
      ++failed;
      out << "FAIL seed " << opt.seed << " iteration " << it << ": " << failure << "\n  " << what
          << "\n  reproduce: zvx-sweep --seed " << opt.seed << " --start " << it << " --iterations 1 --theme "
          << name << " --env " << envNames[e] << " (under the sanitizer build for memory faults)\n";
    }
  }
  for (auto& [n, t] : themes) ReleaseTheme(t);
}

}  // namespace

// ---- Registry and notification stress -------------------------------------------------------

namespace {

// What the probes and the listener saw during one step, in order. The entries are plain text,
// "rebuild NAME" and "listener W/L", and the checks in RunRegistryStress match these exact forms.
struct StressLog {
  std::vector<std::string> events;
};
// Points at a local of RunRegistryStress while it runs and is null otherwise. Probe classes stay
// registered afterwards, so both Dispatch methods test it before they write.
StressLog* g_log = nullptr;

// A theme that only records its colour rebuilds.
class ProbeTheme : public TZVXTheme {
 public:
  // Subscribes for as long as the object lives. The destructor has to undo it, or a later change
  // would be sent to a destroyed theme.
  explicit ProbeTheme(const std::string& name) : TZVXTheme(name) {
    SubscribeSysChange(this);
    ++live;
  }
  ~ProbeTheme() override {
    UnsubscribeSysChange(this);
    --live;
  }
  void Dispatch(TMessage& msg) override {
    if (msg.Msg == KM_SYSCHANGE && msg.WParam == SCN_CHANGE && g_log) g_log->events.push_back("rebuild " + Name());
  }
  // The stress depends on construction, destruction and Dispatch; the overrides from here on
  // return fixed answers and paint nothing, so that the class can be instantiated.
  TPoint QueryImageOffset(Canvas&, const TZVXItemInfo&, const TImageList*) override { return {}; }
  TColor QueryItemColor(const TZVXItemInfo&) override { return clNone; }
  TColor QueryItemTextColor(const TZVXItemInfo&) override { return clBtnText; }
  TColor QueryItemImageBackground(const TZVXItemInfo&) override { return clNone; }
  void QueryMargins(int32_t, TZVXMargins& m) override { m = {}; }
  int32_t QueryPopupShadowType() override { return PSH_NONE; }
  void QueryViewBorder(int32_t, TPoint& b) override { b = {}; }
  TColor QueryViewColor(int32_t) override { return clBtnFace; }
  void QueryViewMargins(int32_t, TZVXMargins& m) override { m = {}; }
  void PaintBackgnd(Canvas&, TRect, TRect, TRect, TColor, bool, int32_t) override {}
  void PaintButton(Canvas&, TRect, const TZVXItemInfo&) override {}
  void PaintCaption(Canvas&, TRect, const TZVXItemInfo&, const std::string&, unsigned, bool) override {}
  void PaintCheckMark(Canvas&, TRect, const TZVXItemInfo&) override {}
  void PaintChevron(Canvas&, TRect, const TZVXItemInfo&) override {}
  void PaintEditFrame(Canvas&, TRect, const TZVXItemInfo&, const TZVXEditInfo&) override {}
  void PaintEditButton(Canvas&, TRect, TZVXItemInfo&, const TZVXEditBtnInfo&) override {}
  void PaintDock(Canvas&, TRect, TRect, int32_t) override {}
  void PaintDockPanelNCArea(Canvas&, TRect, const TZVXDockPanelInfo&) override {}
  void PaintDropDownArrow(Canvas&, TRect, const TZVXItemInfo&) override {}
  void PaintFloatingBorder(Canvas&, TRect, const TZVXWindowInfo&) override {}
  void PaintFrame(Canvas&, TRect, const TZVXItemInfo&) override {}
  void PaintImage(Canvas&, TRect, const TZVXItemInfo&, const TImageList*, int32_t) override {}
  void PaintMDIButton(Canvas&, TRect, const TZVXItemInfo&, unsigned) override {}
  void PaintMenuItem(Canvas&, TRect, const TZVXItemInfo&) override {}
  void PaintMenuItemFrame(Canvas&, TRect, const TZVXItemInfo&) override {}
  void PaintPageScrollButton(Canvas&, TRect, int32_t, bool) override {}
  void PaintPopupNCArea(Canvas&, TRect, const TZVXPopupInfo&) override {}
  void PaintSeparator(Canvas&, TRect, const TZVXItemInfo&, bool, bool) override {}
  void PaintToolbarNCArea(Canvas&, TRect, const TZVXToolbarInfo&) override {}
  void PaintFrameControl(Canvas&, TRect, int32_t, int32_t, void*) override {}
  void PaintStatusBar(Canvas&, TRect, int32_t) override {}
  int32_t QueryIntegerMetric(int32_t) override { return -1; }
  bool QueryBooleanMetric(int32_t) override { return false; }
  static inline int live = 0;
};

// Logs theme notifications with both message parameters. In the checks below, WParam tells the
// pass (1 or 3 are looked for) and LParam is 1 for a theme switch and 0 for an environment change.
class Listener : public TZVXMessageTarget {
 public:
  void Dispatch(TMessage& msg) override {
    if (msg.Msg == KM_THEMECHANGE && g_log)
      g_log->events.push_back("listener " + std::to_string(msg.WParam) + "/" + std::to_string(msg.LParam));
  }
};

}  // namespace

// Runs random acquire, release, switch and notify steps against the real registry while keeping a
// simple model of who holds what, and compares the two after each step. The themes, environment
// and listener are put back at the end. Returns the number of failed steps.
int64_t RunRegistryStress(const Options& opt, std::ostream& out) {
  RegisterAllThemes();
  static const char* const probes[] = {"SweepProbeA", "SweepProbeB", "SweepProbeC"};
  // Registered just once per process, so a second run does not register the same names again. The
  // list of names is read afterwards and therefore includes the probes.
  for (const char* p : probes)
    if (!IsThemeRegistered(p))
      RegisterThemeClass(p, [](const std::string& n) { return std::make_unique<ProbeTheme>(n); });
  std::vector<std::string> names;
  ListRegisteredThemes(&names);
  // Placed before the log and the listener are installed, so this early return has nothing to
  // undo.
  if (!CurrentTheme()) {
    out << "0 passed, 0 failed\n";
    return 0;
  }
  StressLog log;
  g_log = &log;
  Listener listener;
  AddThemeListener(&listener);
  const std::string originalTheme = CurrentThemeName();
  const Environment original = CurrentEnvironment();
  std::map<std::string, std::vector<TZVXTheme*>> held;  // our own references
  int64_t passed = 0, failed = 0;
  Rng r(opt.seed);
  auto fail = [&](int64_t it, const std::string& why) {
    ++failed;
    out << "FAIL seed " << opt.seed << " step " << it << ": " << why << '\n';
  };
  // The model: our own references plus one if the theme is current. Two held references to the
  // current theme make 3.
  auto expectedCount = [&](const std::string& n) {
    return int(held[n].size()) + (CurrentThemeName() == n ? 1 : 0);
  };
  for (int64_t it = 0; it < opt.iterations; ++it) {
    const std::string name = names[size_t(r.Int(0, int(names.size()) - 1))];
    // Out of ten equal values, three acquire, two release, two switch the theme, one changes the
    // environment and two send an activation. Acquiring outweighs releasing, so references build
    // up during the run.
    const int action = r.Int(0, 9);
    // Lets the checks of this step see its own notifications and no earlier ones.
    log.events.clear();
    std::string why;
    try {
      if (action <= 2) {
        TZVXTheme* t = AcquireTheme(name);
        // While we hold a reference the object cannot change.
        if (!held[name].empty() && held[name].front() != t) why = "acquire returned another object for a live theme";
        held[name].push_back(t);
      } else if (action <= 4) {
        if (!held[name].empty()) {
          TZVXTheme* t = held[name].back();
          // Removed from the model before the release, so expectedCount below already gives the
          // count after it. When that is 0, ReleaseTheme is expected to have set t to null.
          held[name].pop_back();
          ReleaseTheme(t);
          if (expectedCount(name) == 0 && t != nullptr) why = "released theme not cleared";
        }
      } else if (action <= 6) {
        SetCurrentTheme(name);
        int ones = 0, threes = 0;
        for (auto& e : log.events) { ones += e == "listener 1/1"; threes += e == "listener 3/1"; }
        // Holds for a switch to the theme that is already current as well, since the name is drawn
        // without regard to it.
        if (ones != 1 || threes != 1) why = "theme switch did not notify once per pass";
      } else if (action == 7) {
        SetEnvironment(r.Chance(50) ? original : RandomEnvironment(r, original));
        // A change that logged nothing is accepted here; the order and the counts are checked once
        // something was sent.
        if (!log.events.empty()) {
          // Every live probe rebuilds once, between the listeners' first and third passes.
          size_t first = log.events.size(), third = 0;
          for (size_t i = 0; i < log.events.size(); ++i) {
            // Keeps the earliest first pass, while the next line keeps the latest third pass. If
            // either is missing, the starting values leave an empty window and any rebuild is
            // reported as outside it.
            if (log.events[i] == "listener 1/0" && first == log.events.size()) first = i;
            if (log.events[i] == "listener 3/0") third = i;
          }
          std::map<std::string, int> rebuilds;
          for (size_t i = 0; i < log.events.size(); ++i)
            if (log.events[i].rfind("rebuild ", 0) == 0) {
              // "rebuild " is 8 characters long, so "rebuild SweepProbeA" yields SweepProbeA.
              ++rebuilds[log.events[i].substr(8)];
              if (i < first || i > third) why = "rebuild outside the change pass";
            }
          for (const char* p : probes)
            if (ThemeRefCount(p) > 0 && rebuilds[p] != 1) why = std::string("probe ") + p + " rebuilt " + std::to_string(rebuilds[p]) + " times";
        }
      } else {
        BroadcastEnvironmentChange(r.Chance(50) ? EnvChange::AppActivate : EnvChange::AppDeactivate);
        for (auto& e : log.events)
          if (e.rfind("rebuild ", 0) == 0) why = "activation rebuilt colours";
      }
    } catch (const std::exception& e) {
      why = std::string("threw: ") + e.what();
    }
    // Invariants: counts match our model; the current theme holds one reference.
    for (const std::string& n : names) {
      // Runs for all names after every step, also one that threw. A mismatch replaces an earlier
      // message, and the model is not adjusted to it, so one wrong count can make later steps fail
      // too.
      const int expected = expectedCount(n);
      if (ThemeRefCount(n) != expected)
        why = "count of " + n + " is " + std::to_string(ThemeRefCount(n)) + ", expected " + std::to_string(expected);
    }
    if (!CurrentTheme() || ThemeRefCount(CurrentThemeName()) < 1) why = "current theme holds no reference";
    if (why.empty()) ++passed;
    else fail(it, why);
  }
  // Our references go first, then the original theme and environment return. The listener and the
  // log are locals, so the listener is removed and g_log cleared before the function ends.
  for (auto& [n, list] : held)
    for (TZVXTheme* t : list) ReleaseTheme(t);
  SetCurrentTheme(originalTheme);
  SetEnvironment(original);
  RemoveThemeListener(&listener);
  g_log = nullptr;
  out << passed << " passed, " << failed << " failed\n";
  return failed;
}

// Checks all arguments before any work starts, then runs one of the two modes. Bad arguments and
// runtime failures arrive as exceptions and become one line on err with their own exit status.
int RunSweepCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options opt;
  CLI::App app{"zvx-sweep", "zvx-sweep"};
  app.set_help_flag();  // the text below is the help
  bool help = false, version = false;
  // Numbers are read as text so that ParseInteger can check the range under the option's name. An
  // empty string leaves the default from Options in place.
  std::string seed, start, iterations, maxCanvas;
  app.add_flag("-h,--help", help);
  app.add_flag("--version", version);
  app.add_option("--seed", seed);
  app.add_option("--start", start);
  app.add_option("--iterations", iterations);
  app.add_option("--max-canvas", maxCanvas);
  app.add_option("--theme", opt.theme);
  app.add_option("--env", opt.env);
  app.add_flag("--registry", opt.registry);
  try {
    cli::ParseArguments(app, args);
    // Handled before the version and the values, so help is printed even when other options hold
    // values that would be refused.
    if (help) {
      out << "zvx-sweep [--seed N] [--start I] [--iterations K] [--theme NAME|all] [--env NAME|all]\n"
             "          [--max-canvas PIXELS] [--registry]\n"
             "zvx-sweep --version\n"
             "Paints every operation of the registered themes with random inputs and checks that\n"
             "nothing is painted outside the given rectangle, the contract's promises hold and\n"
             "painting is repeatable. With --env all (the default) the iterations are split into\n"
             "one block per built-in environment. --registry runs a random stress of the theme\n"
             "registry and its change notification instead. Ends with the line 'N passed, M failed'.\n"
             "  --seed        0 to " << INT64_MAX << " (default 1)\n"
             "  --start       first iteration, 0 to " << kMaxIterations << " (default 0)\n"
             "  --iterations  1 to " << kMaxIterations << " (default 10000); start + iterations at most "
          << kMaxIterations << "\n"
             "  --max-canvas  largest canvas side, " << kMinCanvas << " to " << kMaxCanvas << " (default 1200)\n"
             "  --version     print \"zvx-sweep VERSION\" and exit\n"
             "Exit status: 0 every call passed; 1 some call failed, or a runtime failure (missing\n"
             "text faces); 2 a bad argument; 3 a call hung (the watchdog ended the run).\n";
      return cli::kExitOk;
    }
    if (version) {
      if (args.size() != 1) throw cli::UsageError("--version: give it alone");
      out << "zvx-sweep " << ZVX_VERSION << '\n';
      return cli::kExitOk;
    }
    if (!start.empty()) opt.start = cli::ParseInteger("--start", start, 0, kMaxIterations);
    if (!seed.empty()) opt.seed = uint64_t(cli::ParseInteger("--seed", seed, 0, INT64_MAX));
    if (!iterations.empty()) opt.iterations = cli::ParseInteger("--iterations", iterations, 1, kMaxIterations);
    if (!maxCanvas.empty()) opt.maxCanvas = int(cli::ParseInteger("--max-canvas", maxCanvas, kMinCanvas, kMaxCanvas));
    // Subtracts instead of adding, so the test itself cannot overflow. It also covers the default
    // count: a start 5000 below the limit without --iterations is refused, because 10000
    // iterations would follow.
    if (opt.start > kMaxIterations - opt.iterations)
      throw cli::UsageError("--start " + std::to_string(opt.start) + " and --iterations " +
                            std::to_string(opt.iterations) + " together run past iteration " +
                            std::to_string(kMaxIterations));
    if (opt.theme != "all") {
      // Names can be looked up only after registration. Catching an unknown one here gives status
      // 2 and an error on err, where RunSweep would print to out and count as a failed run.
      RegisterAllThemes();
      if (!IsThemeRegistered(opt.theme)) {
        std::vector<std::string> names;
        ListRegisteredThemes(&names);
        throw cli::UsageError("--theme: " + cli::UnknownTheme(opt.theme, names));
      }
    }
    if (Environment e; opt.env != "all" && !Environment::ByName(opt.env, e))
      throw cli::UsageError("--env: " + cli::UnknownEnvironment(opt.env, Environment::Names()));
    // Needed just for the sweep, which paints text; the registry stress runs without the faces.
    if (std::string why; !opt.registry && !CheckTextFaces(&why)) throw cli::RuntimeError(why);
  } catch (const cli::UsageError& e) {
    err << "zvx-sweep: " << cli::OneLine(e.what()) << '\n';
    return cli::kExitUsage;
  } catch (const cli::RuntimeError& e) {
    err << "zvx-sweep: " << cli::OneLine(e.what()) << '\n';
    return cli::kExitFailure;
  }
  const int64_t failed = opt.registry ? RunRegistryStress(opt, out) : RunSweep(opt, out);
  // The count is reduced to 0 or 1 because exit statuses are commonly cut to 8 bits, where 256
  // failures would read as success.
  return failed == 0 ? cli::kExitOk : cli::kExitFailure;
}

}  // namespace zvx::sweep
