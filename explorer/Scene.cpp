// SPDX-License-Identifier: MIT
#include "explorer/Scene.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>

#include "explorer/ExplorerOptions.h"
#include "explorer/PreviewPainter.h"
#include "explorer/StateGrid.h"
#include "framework/ZVXOutside.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"
#include "framework/platform/Region.h"

namespace zvx {
namespace {

// ---- Fixed geometry of the mock window ------------------------------------------------------------
constexpr int kDockHeight = 86;
// The menu bar and two toolbar rows fill the dock exactly: 26 + 30 + 30 = 86. A change to either
// height needs the same change in kDockHeight, where the workspace and the dock panel begin.
constexpr int kMenuBarHeight = 26;
constexpr int kToolbarHeight = 30;
// The toolbars are docked right of where the open popup hangs, so that it hides none of their items.
constexpr int kToolbarLeft = 192;
// The rectangles share edges and must be changed together: the workspace ends at x = 440, where
// the dock panel starts, and both end at y = 396, where the status bar starts. The floating frame,
// 210 x 60, lies wholly inside the workspace.
constexpr TRect kWorkspace{0, kDockHeight, 440, 396};
constexpr TRect kStatusBar{0, 396, kSceneWidth, kSceneHeight};
constexpr TRect kDockPanel{440, kDockHeight, kSceneWidth, 396};
constexpr TRect kFloatingFrame{220, 290, 430, 350};
constexpr int kImageSize = 16;
// Wider than kImageSize, so that an image centred in the column has (22 - 16) / 2 = 3 pixels free
// on either side.
constexpr int kPopupImageColumn = 22;
constexpr int kScrollButtonHeight = 12;
constexpr int kChevronWidth = 13;
constexpr int kMdiWidth = 16, kMdiHeight = 14, kMdiGap = 2;
// The line format carries DT_NOPREFIX and the centred one does not, so an ampersand in a caption
// is drawn as it stands by the first and taken as a prefix character by the second.
constexpr unsigned kLineFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
constexpr unsigned kCenterFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
// Compose multiplies a band's alpha by this value and divides by 255, so the darkest shadow pixel,
// alpha 255, ends at 61, about 24 percent black.
constexpr uint8_t kShadowOpacity = 61;
constexpr int kShadowSize = 4;
// Two colours a scratch copy of a window is filled with before a call runs
// on it again: a pixel that differs from them afterwards was written.
constexpr uint32_t kSentinels[] = {0xFF00FF, 0x01FE02};

// ---- Argument text ----------------------------------------------------------------------------------

std::string Hex(uint32_t v) {
  // The longest result is "0x" with eight digits and the terminator, 11 characters, so 16 bytes
  // hold every 32-bit value.
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%X", v);
  return buf;
}

std::string Bool(bool b) { return b ? "True" : "False"; }

// Only a value equal to a table entry gets a name. A combination of flags is not taken apart: it
// prints as bare hex unless, like the floating normal toolbar, it has an entry of its own.
std::string ViewTypeText(int32_t vt) {
  static const std::pair<int32_t, const char*> names[] = {
      {TVT_NORMALTOOLBAR, "TVT_NORMALTOOLBAR"}, {TVT_MENUSTRIP, "TVT_MENUSTRIP"},
      {TVT_TOOLWINDOW, "TVT_TOOLWINDOW"},       {PVT_POPUPMENU, "PVT_POPUPMENU"},
      {PVT_LISTBOX, "PVT_LISTBOX"},             {PVT_TOOLBOX, "PVT_TOOLBOX"},
      {PVT_CHEVRONMENU, "PVT_CHEVRONMENU"},     {DPVT_NORMAL, "DPVT_NORMAL"},
      {DWVT_NORMAL, "DWVT_NORMAL"},             {VT_STATUSBAR, "VT_STATUSBAR"},
      {TVT_NORMALTOOLBAR | TVT_FLOATING, "TVT_NORMALTOOLBAR|TVT_FLOATING"}};
  for (const auto& [v, n] : names)
    if (v == vt) return Hex(uint32_t(vt)) + " (" + n + ")";
  return Hex(uint32_t(vt));
}

// clNone stands for "no colour", so it is named before the conversion, which would otherwise turn
// it into an RGB value. The others show the raw value first and then the resolved pixel, so that
// two different system colours with the same RGB still compare as different text.
std::string ColorText(TColor c) {
  if (c == clNone) return "clNone";
  return Hex(c) + " (RGB " + Hex(ColorRefToPixel(ColorToRGB(c))) + ")";
}

std::string RectText(const TRect& r) {
  return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom) + ")";
}

// A rectangle relative to the top-left corner of `to`.
std::string RelRectText(const TRect& r, const TRect& to) {
  // Taking the offset out makes the text independent of where the piece lies, so a scene call and
  // a preview row's call can compare equal at different places. For example (10,20,30,40) relative
  // to a corner at (10,15) gives (0,5,20,25).
  TRect m = r;
  OffsetRect(m, -to.Left, -to.Top);
  return RectText(m);
}

std::string PointText(const TPoint& p) { return "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")"; }

// A null pointer gives the bare word null and an empty string gives a pair of quotes, so the two
// stay distinguishable in the record.
std::string TextArg(const char* s) { return s ? "\"" + std::string(s) + "\"" : "null"; }

// Writes the record as "key=value" strings. FindRows splits them at the first '=' and looks them
// up by key, so a key must hold no '=' and must be unique within one call. The two name tables are
// indexed by the enum's value and must keep its order; a value past their end prints "?".
void AddItemFields(std::vector<std::string>& f, const TZVXItemInfo& i) {
  static const char* const hover[] = {"hkNone", "hkKeyboardHover", "hkMouseHover"};
  static const char* const combo[] = {"cpNone", "cpCombo", "cpSplitLeft", "cpSplitRight"};
  f.push_back("ItemInfo.ViewType=" + ViewTypeText(i.ViewType));
  f.push_back("ItemInfo.ItemOptions=" + Hex(uint32_t(i.ItemOptions)));
  f.push_back("ItemInfo.Enabled=" + Bool(i.Enabled));
  f.push_back("ItemInfo.Pushed=" + Bool(i.Pushed));
  f.push_back("ItemInfo.HoverKind=" + std::string(i.HoverKind <= 2 ? hover[i.HoverKind] : "?") + "");
  f.push_back("ItemInfo.Selected=" + Bool(i.Selected));
  f.push_back("ItemInfo.ImageShown=" + Bool(i.ImageShown));
  f.push_back("ItemInfo.ImageWidth=" + std::to_string(i.ImageWidth));
  f.push_back("ItemInfo.ImageHeight=" + std::to_string(i.ImageHeight));
  f.push_back("ItemInfo.IsVertical=" + Bool(i.IsVertical));
  f.push_back("ItemInfo.ComboPart=" + std::string(i.ComboPart <= 3 ? combo[i.ComboPart] : "?"));
  f.push_back("ItemInfo.IsPopupParent=" + Bool(i.IsPopupParent));
  f.push_back("ItemInfo.PopupMargin=" + std::to_string(i.PopupMargin));
}

// The prefix keeps the keys unique when one call records two buttons, as PaintEditFrame does with
// EditInfo.LeftButton and EditInfo.RightButton.
void AddButtonFields(std::vector<std::string>& f, const std::string& prefix, const TZVXEditBtnInfo& b) {
  f.push_back(prefix + ".ButtonType=" + std::to_string(b.ButtonType));
  f.push_back(prefix + ".ButtonState=" + std::to_string(b.ButtonState));
}

// A theme that paints nothing and writes down the arguments of every paint
// call as text; its queries are answered by `answers` (when given), so that a
// preview row asks what it would ask of the real theme.
class ArgsTheme final : public TZVXTheme {
 public:
  // One recorded paint call: its slot number, the rectangle it was asked to paint in the caller's
  // coordinates, and the remaining arguments as "key=value" text.
  struct Call {
    int slot = 0;
    TRect rect;
    std::vector<std::string> fields;
  };
  // The records of the last call that passed each.
  TZVXItemInfo item;
  // The edit and button records have no flag beside them, unlike the other four. FindRows decides
  // from the call's slot whether they were filled, and must not read them for another slot.
  TZVXEditInfo edit;
  TZVXEditBtnInfo button;
  TZVXToolbarInfo toolbar;
  TZVXDockPanelInfo panel;
  TZVXWindowInfo window;
  // Set when a call has filled the matching record. FindRows copies a record into the options only
  // when its flag is set, since an unset one still holds default values.
  bool hasItem = false, hasToolbar = false, hasPanel = false, hasWindow = false;
  // `answers` is borrowed and must outlive this object. With null the queries return neutral
  // defaults, which is enough to capture the arguments of an operation that is already fixed; a
  // preview row that still has to lay itself out needs the real theme's answers.
  explicit ArgsTheme(TZVXTheme* answers) : TZVXTheme("Arguments"), answers_(answers) {}
  std::vector<Call> calls;

  void Dispatch(TMessage&) override {}
  TPoint QueryImageOffset(Canvas& c, const TZVXItemInfo& i, const TImageList* l) override {
    return answers_ ? answers_->QueryImageOffset(c, i, l) : TPoint{};
  }
  TColor QueryItemColor(const TZVXItemInfo& i) override { return answers_ ? answers_->QueryItemColor(i) : clNone; }
  TColor QueryItemTextColor(const TZVXItemInfo& i) override {
    return answers_ ? answers_->QueryItemTextColor(i) : clBtnText;
  }
  TColor QueryItemImageBackground(const TZVXItemInfo& i) override {
    return answers_ ? answers_->QueryItemImageBackground(i) : clNone;
  }
  // The margins are cleared before the real theme is asked, so that the caller sees zeros and not
  // its old contents when there is no theme to answer or the theme leaves them alone.
  void QueryMargins(int32_t id, TZVXMargins& m) override {
    m = TZVXMargins{};
    if (answers_) answers_->QueryMargins(id, m);
  }
  int32_t QueryPopupShadowType() override { return answers_ ? answers_->QueryPopupShadowType() : PSH_NONE; }
  void QueryViewBorder(int32_t vt, TPoint& b) override {
    b = TPoint{};
    if (answers_) answers_->QueryViewBorder(vt, b);
  }
  TColor QueryViewColor(int32_t vt) override { return answers_ ? answers_->QueryViewColor(vt) : clBtnFace; }
  void QueryViewMargins(int32_t vt, TZVXMargins& m) override {
    m = TZVXMargins{};
    if (answers_) answers_->QueryViewMargins(vt, m);
  }
  // A negative result means "no value": ScenePainter::Metric replaces it with its fallback, so -1
  // is the neutral answer here where 0 would be taken as a real size.
  int32_t QueryIntegerMetric(int32_t id) override { return answers_ ? answers_->QueryIntegerMetric(id) : -1; }
  bool QueryBooleanMetric(int32_t id) override { return answers_ && answers_->QueryBooleanMetric(id); }

  // The call's rectangle is ARect. The dock and clip rectangles are stored relative to its corner,
  // so that moving the whole piece does not count as a difference.
  void PaintBackgnd(Canvas&, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override {
    Add(slPaintBackgnd, ARect,
        {"DockRect=" + RelRectText(DockRect, ARect) + " (from ARect's top-left)",
         "ClipRect=" + RelRectText(ClipRect, ARect) + " (from ARect's top-left)", "AColor=" + ColorText(AColor),
         "Transparent=" + Bool(Transparent), "ViewType=" + ViewTypeText(ViewType)});
  }
  void PaintButton(Canvas&, TRect r, const TZVXItemInfo& i) override { Add(slPaintButton, r, {}, &i); }
  void PaintCaption(Canvas&, TRect r, const TZVXItemInfo& i, const std::string& Caption, unsigned Format,
                    bool Rotated) override {
    Add(slPaintCaption, r, {"Caption=\"" + Caption + "\"", "Format=" + Hex(Format), "Rotated=" + Bool(Rotated)}, &i);
  }
  void PaintCheckMark(Canvas&, TRect r, const TZVXItemInfo& i) override { Add(slPaintCheckMark, r, {}, &i); }
  void PaintChevron(Canvas&, TRect r, const TZVXItemInfo& i) override { Add(slPaintChevron, r, {}, &i); }
  // Keeps the whole edit record as well as its text, because FindRows needs the typed values to
  // set the option controls.
  void PaintEditFrame(Canvas&, TRect r, const TZVXItemInfo& i, const TZVXEditInfo& e) override {
    edit = e;
    std::vector<std::string> f{"EditInfo.LeftBtnWidth=" + std::to_string(e.LeftBtnWidth),
                               "EditInfo.RightBtnWidth=" + std::to_string(e.RightBtnWidth)};
    AddButtonFields(f, "EditInfo.LeftButton", e.LeftButton);
    AddButtonFields(f, "EditInfo.RightButton", e.RightButton);
    Add(slPaintEditFrame, r, f, &i);
  }
  // The item record comes in as a non-const reference because a theme may change it. This recorder
  // leaves it as it was.
  void PaintEditButton(Canvas&, TRect r, TZVXItemInfo& i, const TZVXEditBtnInfo& b) override {
    button = b;
    std::vector<std::string> f;
    AddButtonFields(f, "ButtonInfo", b);
    Add(slPaintEditButton, r, f, &i);
  }
  // PaintRect is stored as the call's rectangle, because that is the part being painted.
  // ClientRect, the whole dock, goes into the fields relative to it.
  void PaintDock(Canvas&, TRect ClientRect, TRect PaintRect, int32_t pos) override {
    Add(slPaintDock, PaintRect,
        {"ClientRect=" + RelRectText(ClientRect, PaintRect) + " (from PaintRect's top-left)",
         "DockPosition=" + std::to_string(pos)});
  }
  void PaintDockPanelNCArea(Canvas&, TRect r, const TZVXDockPanelInfo& d) override {
    panel = d;
    hasPanel = true;
    Add(slPaintDockPanelNCArea, r,
        {"DockPanelInfo.ViewType=" + ViewTypeText(d.ViewType), "DockPanelInfo.IsVertical=" + Bool(d.IsVertical),
         "DockPanelInfo.AllowDrag=" + Bool(d.AllowDrag),
         "DockPanelInfo.BorderStyle=" + std::to_string(d.BorderStyle),
         "DockPanelInfo.BorderSize=" + PointText(d.BorderSize),
         "DockPanelInfo.ClientWidth=" + std::to_string(d.ClientWidth),
         "DockPanelInfo.ClientHeight=" + std::to_string(d.ClientHeight),
         "DockPanelInfo.ShowCaption=" + Bool(d.ShowCaption),
         "DockPanelInfo.CloseButtonState=" + std::to_string(d.CloseButtonState),
         "DockPanelInfo.Caption=" + TextArg(d.Caption), "DockPanelInfo.BackColor=" + ColorText(d.BackColor)});
  }
  void PaintDropDownArrow(Canvas&, TRect r, const TZVXItemInfo& i) override { Add(slPaintDropDownArrow, r, {}, &i); }
  void PaintFloatingBorder(Canvas&, TRect r, const TZVXWindowInfo& w) override {
    window = w;
    hasWindow = true;
    Add(slPaintFloatingBorder, r,
        {"WindowInfo.ViewType=" + ViewTypeText(w.ViewType), "WindowInfo.ClientWidth=" + std::to_string(w.ClientWidth),
         "WindowInfo.ClientHeight=" + std::to_string(w.ClientHeight), "WindowInfo.ShowCaption=" + Bool(w.ShowCaption),
         "WindowInfo.FrameBorderSize=" + PointText(w.FrameBorderSize),
         "WindowInfo.CloseButtonState=" + std::to_string(w.CloseButtonState),
         "WindowInfo.PartsToPaint=" + std::to_string(w.PartsToPaint), "WindowInfo.Caption=" + TextArg(w.Caption),
         "WindowInfo.BackColor=" + ColorText(w.BackColor), "WindowInfo.IsActive=" + Bool(w.IsActive)});
  }
  void PaintFrame(Canvas&, TRect r, const TZVXItemInfo& i) override { Add(slPaintFrame, r, {}, &i); }
  // Only the presence of an image list is recorded, not its address: a preview row uses a list
  // object of its own, and comparing pointers would make every image call differ.
  void PaintImage(Canvas&, TRect r, const TZVXItemInfo& i, const TImageList* list, int32_t index) override {
    Add(slPaintImage, r, {std::string("ImageList=") + (list ? "ImageList1" : "null"), "ImageIndex=" + std::to_string(index)},
        &i);
  }
  // The table follows the Win32 values of these flags, 0 for close to 3 for restore, so `kind` can
  // index it directly.
  void PaintMDIButton(Canvas&, TRect r, const TZVXItemInfo& i, unsigned kind) override {
    static const char* const kinds[] = {"DFCS_CAPTIONCLOSE", "DFCS_CAPTIONMIN", "DFCS_CAPTIONMAX",
                                        "DFCS_CAPTIONRESTORE"};
    Add(slPaintMDIButton, r, {"ButtonKind=" + std::string(kind <= 3 ? kinds[kind] : "?")}, &i);
  }
  void PaintMenuItem(Canvas&, TRect r, const TZVXItemInfo& i) override { Add(slPaintMenuItem, r, {}, &i); }
  void PaintMenuItemFrame(Canvas&, TRect r, const TZVXItemInfo& i) override { Add(slPaintMenuItemFrame, r, {}, &i); }
  void PaintPageScrollButton(Canvas&, TRect r, int32_t type, bool hot) override {
    Add(slPaintPageScrollButton, r, {"ButtonType=" + std::to_string(type), "Hot=" + Bool(hot)});
  }
  // ParentItemRect is printed as it comes. PaintPopup has already moved it into the popup's
  // coordinates, so no further offset is taken off.
  void PaintPopupNCArea(Canvas&, TRect r, const TZVXPopupInfo& p) override {
    Add(slPaintPopupNCArea, r,
        {"PopupInfo.ViewType=" + ViewTypeText(p.ViewType), "PopupInfo.ParentItemRect=" + RectText(p.ParentItemRect),
         "PopupInfo.BorderSize=" + PointText(p.BorderSize)});
  }
  void PaintSeparator(Canvas&, TRect r, const TZVXItemInfo& i, bool horizontal, bool line) override {
    Add(slPaintSeparator, r, {"Horizontal=" + Bool(horizontal), "LineSeparator=" + Bool(line)}, &i);
  }
  void PaintToolbarNCArea(Canvas&, TRect r, const TZVXToolbarInfo& t) override {
    toolbar = t;
    hasToolbar = true;
    Add(slPaintToolbarNCArea, r,
        {"ToolbarInfo.ViewType=" + ViewTypeText(t.ViewType), "ToolbarInfo.IsVertical=" + Bool(t.IsVertical),
         "ToolbarInfo.AllowDrag=" + Bool(t.AllowDrag), "ToolbarInfo.BorderStyle=" + std::to_string(t.BorderStyle),
         "ToolbarInfo.BorderSize=" + PointText(t.BorderSize),
         "ToolbarInfo.ClientWidth=" + std::to_string(t.ClientWidth),
         "ToolbarInfo.ClientHeight=" + std::to_string(t.ClientHeight),
         "ToolbarInfo.GripStyle=" + std::to_string(t.GripStyle),
         "ToolbarInfo.CloseButtonState=" + std::to_string(t.CloseButtonState),
         "ToolbarInfo.BackColor=" + ColorText(t.BackColor)});
  }
  void PaintFrameControl(Canvas&, TRect r, int32_t kind, int32_t state, void* params) override {
    Add(slPaintFrameControl, r,
        {"Kind=" + std::to_string(kind), "State=" + std::to_string(state),
         std::string("Params=") + (params ? "set" : "null")});
  }
  void PaintStatusBar(Canvas&, TRect r, int32_t part) override {
    Add(slPaintStatusBar, r, {"Part=" + std::to_string(part)});
  }

 private:
  // Puts the item's fields first and the call's own after them, then appends the record. The
  // parameter hides the member of the same name, hence this->item for the typed copy, which a
  // later call with an item overwrites.
  void Add(int slot, const TRect& r, std::vector<std::string> fields, const TZVXItemInfo* item = nullptr) {
    Call c;
    c.slot = slot;
    c.rect = r;
    if (item) {
      AddItemFields(c.fields, *item);
      this->item = *item;
      hasItem = true;
    }
    for (std::string& f : fields) c.fields.push_back(std::move(f));
    calls.push_back(std::move(c));
  }
  TZVXTheme* answers_;
};

using ThemeOp = std::function<void(TZVXTheme&, Canvas&)>;
using DrawOp = std::function<void(Canvas&)>;

// The preview rows follow the order of the paint slots, starting at slPaintBackgnd, so a
// subtraction gives the row. A slot outside that range has no row and is reported as "framework".
// FindRows uses the same subtraction and must stay in step.
std::string OperationName(int slot) {
  const int row = slot - slPaintBackgnd;
  if (row < 0 || row >= kPreviewRowCount) return "framework";
  return std::string(PreviewRowNames()[size_t(row)]);
}

// ---- Finding the preview row that passes a call's arguments ----------------------------------------

struct BitControl {
  // Ties a check box, under the name ExplorerOptions::SetCheck knows it by, to the bits it
  // contributes. A value may hold several bits and overlap other entries of its table; SetBits
  // deals with that.
  const char* name;
  int32_t value;
};

const std::vector<BitControl> kItemViewTypes = {
    {"chkVT_TOOLBAR", VT_TOOLBAR},         {"chkVT_POPUP", VT_POPUP},
    {"chkVT_DOCKPANEL", VT_DOCKPANEL},     {"chkVT_DOCKWINDOW", VT_DOCKWINDOW},
    {"chkVT_STATUSBAR", VT_STATUSBAR},     {"chkTVT_FLOATING", TVT_FLOATING},
    {"chkTVT_RESIZABLE", TVT_RESIZABLE},   {"chkTVT_EMBEDDED", TVT_EMBEDDED},
    {"chkTVT_NORMALTOOLBAR", TVT_NORMALTOOLBAR}, {"chkTVT_TOOLWINDOW", TVT_TOOLWINDOW},
    {"chkPVT_POPUPMENU", PVT_POPUPMENU},   {"chkPVT_LISTBOX", PVT_LISTBOX},
    {"chkPVT_TOOLBOX", PVT_TOOLBOX},       {"chkPVT_CHEVRONMENU", PVT_CHEVRONMENU},
    {"chkDPVT_FLOATING", DPVT_FLOATING},   {"chkDPVT_RESIZABLE", DPVT_RESIZABLE},
    {"chkDPVT_NORMAL", DPVT_NORMAL},       {"chkDWVT_FLOATING", DWVT_FLOATING},
    {"chkDWVT_RESIZABLE", DWVT_RESIZABLE}, {"chkDWVT_NORMAL", DWVT_NORMAL}};
const std::vector<BitControl> kItemOptions = {
    {"chkIO_TOOLBARSTYLE", IO_TOOLBARSTYLE}, {"chkIO_SUBMENUITEM", IO_SUBMENUITEM}, {"chkIO_COMBO", IO_COMBO},
    {"chkIO_DESIGNING", IO_DESIGNING},       {"chkIO_APPACTIVE", IO_APPACTIVE},     {"chkIO_RADIO", IO_RADIO}};
const std::vector<BitControl> kToolbarViewTypes = {
    {"chkTI_TVT_FLOATING", TVT_FLOATING}, {"chkTI_TVT_RESIZABLE", TVT_RESIZABLE},
    {"chkTI_TVT_EMBEDDED", TVT_EMBEDDED}, {"chkTI_TVT_NORMALTOOLBAR", TVT_NORMALTOOLBAR},
    {"chkTI_TVT_TOOLWINDOW", TVT_TOOLWINDOW}};
const std::vector<BitControl> kPanelViewTypes = {{"chkDPI_DPVT_FLOATING", DPVT_FLOATING},
                                                 {"chkDPI_DPVT_RESIZABLE", DPVT_RESIZABLE},
                                                 {"chkDPI_DPVT_NORMAL", DPVT_NORMAL}};
const std::vector<BitControl> kWindowViewTypes = {
    {"chkWI_TVT_FLOATING", TVT_FLOATING},       {"chkWI_TVT_RESIZABLE", TVT_RESIZABLE},
    {"chkWI_TVT_EMBEDDED", TVT_EMBEDDED},       {"chkWI_TVT_NORMALTOOLBAR", TVT_NORMALTOOLBAR},
    {"chkWI_TVT_TOOLWINDOW", TVT_TOOLWINDOW},   {"chkWI_DPVT_FLOATING", DPVT_FLOATING},
    {"chkWI_DPVT_RESIZABLE", DPVT_RESIZABLE},   {"chkWI_DPVT_NORMAL", DPVT_NORMAL}};

// Checks the boxes whose bits or-ed together give `target` as closely as
// they can (widest values first, each only when it adds bits).
void SetBits(ExplorerOptions& o, const std::vector<BitControl>& controls, int32_t target) {
  // Trying the values with the most bits first picks the named combination before its parts. With
  // boxes 0x3, 0x1 and 0x4 and target 0x7, 0x3 is checked, 0x1 is passed over because it adds
  // nothing, and 0x4 completes the target. The stable sort keeps table order among values with the
  // same number of bits, so the choice is repeatable.
  std::vector<BitControl> order = controls;
  std::stable_sort(order.begin(), order.end(), [](const BitControl& a, const BitControl& b) {
    return std::popcount(uint32_t(a.value)) > std::popcount(uint32_t(b.value));
  });
  // The whole group is cleared first, since a box that is checked by default would otherwise add
  // bits that `target` does not have.
  for (const BitControl& c : controls) o.SetCheck(c.name, false);
  int32_t got = 0;
  for (const BitControl& c : order)
    if ((c.value & ~target) == 0 && (c.value & ~got) != 0) {
      // The condition above lets a box through only if its bits all lie within the target and at
      // least one is still missing. Bits that no box can supply stay unset, and FindRows then
      // reports the view type or options as a difference.
      o.SetCheck(c.name, true);
      got |= c.value;
    }
}

// The combo index whose bit is `state` (a single bit), or -1.
int SingleBitIndex(int32_t state) {
  // For example 1 gives 0, 4 gives 2, and 0 or 6 gives -1. The sign is tested before the cast, so
  // a negative state cannot be mistaken for a single high bit.
  if (state <= 0 || std::popcount(uint32_t(state)) != 1) return -1;
  return std::countr_zero(uint32_t(state));
}

void SetChoice(ExplorerOptions& o, const char* control, int index) {
  try {
    o.SetItemIndex(control, index);
  } catch (const OptionError&) {
    // Not a state the window can choose: the comparison names the difference.
  }
}

void SetItemOptions(ExplorerOptions& o, const TZVXItemInfo& i) {
  // The inverse of reading the window's controls: turns an item record back into the options that
  // would produce it. Bit fields go through SetBits and enums through SetChoice, while plain flags
  // and sizes are assigned directly.
  SetBits(o, kItemViewTypes, i.ViewType);
  SetBits(o, kItemOptions, i.ItemOptions);
  o.chkIIEnabled = i.Enabled;
  o.chkIIPushed = i.Pushed;
  o.chkIISelected = i.Selected;
  o.chkIIImageShown = i.ImageShown;
  o.chkIIIsVertical = i.IsVertical;
  o.chkIIIsPopupParent = i.IsPopupParent;
  SetChoice(o, "cbIIHOverKind", i.HoverKind);
  SetChoice(o, "cbIIComboPart", i.ComboPart);
  o.seIIPopupMargin = i.PopupMargin;
  o.seIIImageWidth = i.ImageWidth;
  o.seIIImageHeight = i.ImageHeight;
}

void SetButtonOptions(ExplorerOptions& o, const TZVXEditBtnInfo& b) {
  // The list of button types starts at the type with value 1, so the index is the value less one.
  // The state goes to one of two lists, because spin buttons and the other types offer different
  // states.
  SetChoice(o, "cbEIButtonType", b.ButtonType - 1);
  const int index = SingleBitIndex(b.ButtonState);
  if (b.ButtonType == EBT_SPIN)
    SetChoice(o, "cbEIButtonStateSpin", index);
  else
    SetChoice(o, "cbEIButtonStateDropDown", index);
}

void SetCloseChoice(ExplorerOptions& o, const char* control, int32_t state) {
  SetChoice(o, control, SingleBitIndex(state));
}

}  // namespace

// ---- The record ---------------------------------------------------------------------------------------

struct SceneRecord::Data {
  // The composed scene, scaled by nothing: the owner and window maps hold one entry per pixel of
  // it, row by row, at y * width + x.
  Bitmap image;
  std::vector<SceneCall> calls;
  // Parallel to `calls`, one entry each. A command is filled only when a preview row passes
  // exactly the same arguments; otherwise the note says why there is none.
  std::vector<std::string> commands, notes;  // per call
  std::vector<int32_t> owner;     // per pixel: call index, -1 unpainted, -2 - k shadow band k
  // Indexes `windows`, which holds the surface names in z-order. A shadow pixel keeps the index of
  // the window beneath it, so Probe can name what the shadow falls on.
  std::vector<int16_t> window;    // per pixel: window index
  std::vector<std::string> windows;
  // Empty when no shadow was shown, otherwise six entries in the order V1, H1, V2, H2, V3, H3. A
  // band that was not placed keeps its default value, so that the owner codes still index
  // correctly.
  std::vector<TShadowBand> bands;
};

// The special members are defined here because Data is complete only in this file and unique_ptr
// needs the full type to destroy it. A record that has been moved from holds no Data, so it may be
// assigned to or destroyed but not queried.
SceneRecord::SceneRecord() : d_(std::make_unique<Data>()) {}
SceneRecord::~SceneRecord() = default;
SceneRecord::SceneRecord(SceneRecord&&) noexcept = default;
SceneRecord& SceneRecord::operator=(SceneRecord&&) noexcept = default;

const Bitmap& SceneRecord::Image() const { return d_->image; }
const std::vector<SceneCall>& SceneRecord::Calls() const { return d_->calls; }
const std::vector<TShadowBand>& SceneRecord::ShadowBands() const { return d_->bands; }

// Returns -1 for a point outside, for an unpainted pixel and for a shadow pixel alike. A caller
// that has to tell them apart uses Probe.
int SceneRecord::OwnerAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= d_->image.Width() || y >= d_->image.Height()) return -1;
  const int32_t o = d_->owner[size_t(y) * size_t(d_->image.Width()) + size_t(x)];
  return o >= 0 ? o : -1;
}

// Explains one pixel in one of four ways: outside the scene, written by a recorded call, part of
// the popup's shadow, or written by no call. The owner code selects among the last three: 0 and
// up, -2 and down, and -1.
SceneProbe SceneRecord::Probe(int x, int y) const {
  SceneProbe p;
  p.At = TPoint{x, y};
  if (x < 0 || y < 0 || x >= d_->image.Width() || y >= d_->image.Height()) {
    p.Operation = "outside";
    p.Note = "the point lies outside the scene";
    return p;
  }
  p.Inside = true;
  const size_t k = size_t(y) * size_t(d_->image.Width()) + size_t(x);
  // The mask drops the top byte, leaving the 24 colour bits that SceneProbe::Text prints as six
  // digits.
  p.Rgb = d_->image.PixelAt(x, y) & 0xFFFFFF;
  const int32_t o = d_->owner[k];
  // The index is valid at every pixel, because it starts at 0, the main window, and the main
  // window covers the whole scene.
  const std::string& window = d_->windows[size_t(d_->window[k])];
  if (o >= 0) {
    const SceneCall& c = d_->calls[size_t(o)];
    p.Call = o;
    p.Slot = c.Slot;
    p.Operation = c.Operation;
    p.Part = c.Part;
    p.Fields = c.Fields;
    p.Command = d_->commands[size_t(o)];
    p.Note = d_->notes[size_t(o)];
  } else if (o <= -2) {
    // The order must match the `slots` array in Compose, where the band numbers come from. The
    // code -2 means band 0, V1, and -7 means band 5, H3.
    static const char* const names[] = {"V1", "H1", "V2", "H2", "V3", "H3"};
    const int band = -2 - o;
    p.Operation = "popup shadow";
    p.Part = std::string("popup shadow band ") + (band < 6 ? names[band] : "?") + " over " + window;
    const TShadowBand& b = d_->bands[size_t(band)];
    p.Fields = {"Bounds=" + RectText(b.Bounds), std::string("Vertical=") + Bool(b.Vertical),
                "Edges=" + std::to_string(b.Edges)};
    // A shadow pixel has no Slot, Call or Command, because no recorded call drew it: Compose
    // blends it in between two windows.
    p.Note = "drawn by the framework, not by a theme operation: the theme chose it with QueryPopupShadowType";
  } else {
    p.Operation = "unpainted";
    p.Part = window;
    p.Note = "no call wrote this pixel of the window's bitmap";
  }
  return p;
}

// Writes one line per fact and leaves out the empty ones, so a framework call prints no slot and a
// call without a matching row prints no "alone" line. A point outside ends after its note.
std::string SceneProbe::Text() const {
  std::string s = "at (" + std::to_string(At.X) + ", " + std::to_string(At.Y) + ")";
  if (!Inside) return s + ": " + Note + "\n";
  // Room for six digits and the terminator, with one byte spare. This relies on Probe having
  // masked Rgb to 24 bits.
  char rgb[8];
  std::snprintf(rgb, sizeof rgb, "%06X", Rgb);
  s += " " + std::string(rgb) + "\n";
  s += "operation: " + Operation + (Slot ? " (slot " + std::to_string(Slot) + ")" : "") + "\n";
  if (!Part.empty()) s += "part: " + Part + "\n";
  for (const std::string& f : Fields) s += "  " + f + "\n";
  if (!Command.empty()) s += "alone: " + Command + "\n";
  if (!Note.empty()) s += "note: " + Note + "\n";
  return s;
}

// ---- The painter ---------------------------------------------------------------------------------------

// Paints the scene window by window; when recording, also notes which call
// wrote which pixel and finds the preview row for each theme call.
class ScenePainter {
 public:
  // Measures the text height once on a one-pixel bitmap, since text metrics need a canvas but not
  // a visible one; the font has to be set before measuring. `theme` is borrowed and may be null,
  // in which case Paint stops after the bare main window.
  ScenePainter(TZVXTheme* theme, bool record) : theme_(theme), record_(record), font_(ListFont()) {
    Bitmap scratch(1, 1);
    Canvas c(scratch);
    c.Font = font_;
    textHeight_ = c.TextHeight("Ag");
    imageList_ = LoadPreviewImageList();
  }

  void Paint();
  // Moves the picture out, so it can be taken once, after Paint has run. TakeRecord moves the same
  // picture and the two exclude each other.
  Bitmap TakeImage() { return std::move(image_); }
  SceneRecord TakeRecord();

 private:
  // A window's own bitmap, drawn from (0, 0) and placed at `rect` when the scene is composed.
  // `owner` holds a call index per pixel, -1 where no call wrote, and stays empty unless the
  // painter is recording.
  struct Surface {
    std::string name;
    TRect rect;  // scene coordinates
    Bitmap bmp;
    std::vector<int32_t> owner;
  };
  // The canvas state a call starts from.
  struct CallState {
    TFont font;
    TBrush brush;
    // While this is false no clip is set at all. An empty `clip` with `clipped` true is something
    // else: it shuts out the whole bitmap.
    bool clipped = false;
    Region clip;
  };
  // One item of a mock toolbar. `state` is only text for the record; what is painted follows from
  // the flags and `hover`, so the two have to be kept consistent by hand. Empty `bounds` mean that
  // the item is hidden, and PaintToolbarItem then skips it.
  struct ToolbarItem {
    enum Kind { Button, Split, DropDown, Label, Separator, Combo, Spin, Chevron } kind = Button;
    std::string caption, state, text;
    bool enabled = true, pushed = false, checked = false, image = false, popupParent = false;
    TZVXHoverKind hover = hkNone;
    int editWidth = 0;
    TRect bounds;
  };
  static ToolbarItem MakeItem(ToolbarItem::Kind kind, std::string caption, std::string state) {
    ToolbarItem it;
    it.kind = kind;
    it.caption = std::move(caption);
    it.state = std::move(state);
    return it;
  }
  // The caller fills in the name, kind, items and the left, top and bottom of `rect`.
  // LayoutToolbar derives the right edge, `info`, `client`, the items' bounds and the chevron, so
  // it has to run before PaintToolbar.
  struct Toolbar {
    std::string name;
    int32_t viewType = TVT_NORMALTOOLBAR;
    bool docked = true, mdiButtons = false, images = false;
    int32_t grip = GRIP_DOUBLE, close = 0;
    TRect rect;  // scene coordinates
    std::vector<ToolbarItem> items;
    ToolbarItem chevron;
    TZVXToolbarInfo info;
    TRect client;  // toolbar coordinates
  };

  // The reference stays good while more surfaces are added, because the vector holds pointers and
  // growing it moves only those.
  Surface& NewSurface(const std::string& name, const TRect& rect);
  CallState State(TColor brushColor = clBtnFace, TBrushStyle style = bsSolid) const;
  static void Clip(CallState& s, const Region& r) {
    s.clipped = true;
    s.clip = r;
  }
  void ThemeCall(Surface& s, const CallState& st, const std::string& part, ThemeOp op);
  void FrameworkCall(Surface& s, const CallState& st, const std::string& part, const TRect& rect,
                     std::vector<std::string> fields, DrawOp op);
  void Run(Surface& s, const CallState& st, int index, const DrawOp& draw);
  void FrameworkFill(Surface& s, const std::string& part, const TRect& r, TColor color);
  void FrameworkText(Surface& s, const CallState& st, const std::string& part, TRect r, const std::string& text,
                     TColor color, unsigned format);

  // A negative answer means that the theme has no value of its own, and the fallback takes its
  // place. Zero is a real answer and is kept.
  int Metric(int32_t id, int fallback) const {
    const int v = theme_->QueryIntegerMetric(id);
    return v < 0 ? fallback : v;
  }
  TZVXMargins Margins(int32_t id) const {
    TZVXMargins m;
    theme_->QueryMargins(id, m);
    return m;
  }
  // Negative borders are raised to 0, so that the client areas computed from them do not grow
  // beyond their windows.
  TPoint Border(int32_t vt) const {
    TPoint b;
    theme_->QueryViewBorder(vt, b);
    return TPoint{std::max(b.X, 0), std::max(b.Y, 0)};
  }
  // Measures with the same font that State gives to the calls, so widths used for layout agree
  // with the captions drawn later.
  int TextWidth(const std::string& s) const {
    Bitmap scratch(1, 1);
    Canvas c(scratch);
    c.Font = font_;
    return c.TextWidth(s);
  }

  int ItemWidth(const ToolbarItem& it) const;
  void LayoutToolbar(Toolbar& tb, int width);
  int ContentWidth(Toolbar& tb);
  TZVXItemInfo ItemInfoFor(const Toolbar& tb, const ToolbarItem& it) const;
  void PaintToolbar(Toolbar& tb);
  void PaintToolbarItem(Surface& window, const Toolbar& tb, const ToolbarItem& it);
  void PaintToolbarItemAt(Surface& s, const Toolbar& tb, const ToolbarItem& it, const TRect& clip);
  // An item is painted into a bitmap of its own that holds the window's
  // pixels beneath it, with its rectangle from (0, 0), and copied back into
  // the window within `visible` (window coordinates).
  Surface BeginItem(const Surface& window, const TRect& bounds);
  void EndItem(Surface& window, const Surface& item, const TRect& visible);
  void PaintEditItem(Surface& s, const CallState& st, const std::string& part, const TRect& frame,
                     const TZVXItemInfo& info, int32_t buttonType, int32_t buttonState, int buttonWidth,
                     const std::string& text);
  TRect PaintPopup(const TRect& parentItem);
  void PaintShadow(const TRect& parentItem, const TRect& popup);
  void PaintDockPanel();
  void PaintFloating();
  void PaintStatusBar();
  void Compose();
  void FindRows();

  TZVXTheme* theme_;
  bool record_;
  TFont font_;
  int textHeight_ = 13;
  std::unique_ptr<TImageList> imageList_;
  std::vector<std::unique_ptr<Surface>> surfaces_;  // in z-order, back first
  // An index into surfaces_, not a pointer: PaintShadow notes the next free index just before the
  // popup's surface is added.
  int shadowBefore_ = -1;                           // the surface the shadow lies under
  Bitmap image_;
  std::vector<SceneCall> calls_;
  std::vector<ThemeOp> ops_;  // per call; empty for the framework's own
  // Maps of the whole scene, filled by Compose and only when recording. They become SceneRecord's
  // owner and window maps.
  std::vector<int32_t> owner_;
  std::vector<int16_t> window_;
  std::vector<TShadowBand> bands_;
  TShadowLayout shadow_;
  TRect shadowParent_, shadowPopup_;
  bool shadowShown_ = false;
  std::vector<std::string> commands_, notes_;
};

ScenePainter::Surface& ScenePainter::NewSurface(const std::string& name, const TRect& rect) {
  auto s = std::make_unique<Surface>();
  s->name = name;
  s->rect = rect;
  s->bmp = Bitmap(rect.Right - rect.Left, rect.Bottom - rect.Top);
  // Every pixel starts as unpainted. Run indexes this map without a check while recording, so its
  // size must match the bitmap.
  if (record_) s->owner.assign(size_t(s->bmp.Width()) * size_t(s->bmp.Height()), -1);
  surfaces_.push_back(std::move(s));
  return *surfaces_.back();
}

// A call gets a fresh state with the list font and the given brush and with no clip, so nothing a
// previous call left on its canvas carries over.
ScenePainter::CallState ScenePainter::State(TColor brushColor, TBrushStyle style) const {
  CallState s;
  s.font = font_;
  s.brush.Color = brushColor;
  s.brush.Style = style;
  return s;
}

// Without recording, the call is drawn once. With recording it runs three times, on the window and
// on two filled scratch bitmaps, so `draw` must give the same result each time and change nothing
// outside its canvas. The results together show which pixels it wrote.
void ScenePainter::Run(Surface& s, const CallState& st, int index, const DrawOp& draw) {
  auto prepare = [&st](Canvas& c) {
    c.Font = st.font;
    c.Brush = st.brush;
    if (st.clipped) c.SetClip(&st.clip);
  };
  // The plain path skips the copy of the bitmap and the two extra runs, which matter only for the
  // ownership map.
  if (!record_) {
    Canvas c(s.bmp);
    prepare(c);
    draw(c);
    return;
  }
  const int w = s.bmp.Width(), h = s.bmp.Height();
  const size_t n = size_t(w) * size_t(h);
  std::vector<uint8_t> written(n, 0);
  {
    // Comparing with a copy taken beforehand finds every visible change on the real background,
    // including changes that depend on the pixels beneath. It cannot see a pixel painted in the
    // colour that was already there; the runs below are for that.
    const Bitmap before = s.bmp;
    Canvas c(s.bmp);
    prepare(c);
    draw(c);
    const uint32_t* a = before.Data();
    const uint32_t* b = s.bmp.Data();
    for (size_t k = 0; k < n; ++k) written[k] = a[k] != b[k];
  }
  // Two colours are needed because a call may paint one of them: a pixel painted 0xFF00FF looks
  // untouched in the first run but differs from 0x01FE02 in the second.
  for (uint32_t sentinel : kSentinels) {
    Bitmap scratch(w, h);
    scratch.Fill(sentinel);
    Canvas c(scratch);
    prepare(c);
    draw(c);
    const uint32_t* b = scratch.Data();
    // The marks are or-ed together, so a pixel counts as written if any of the three runs shows
    // it.
    for (size_t k = 0; k < n; ++k) written[k] |= b[k] != sentinel;
  }
  SceneCall& call = calls_[size_t(index)];
  TRect bounds{};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t k = size_t(y) * size_t(w) + size_t(x);
      if (!written[k]) continue;
      // A later call takes over the pixel, so the map names the topmost writer. The earlier call's
      // Written count is not reduced, which is why it may exceed the number of pixels that the
      // call still owns.
      s.owner[k] = index;
      ++call.Written;
      // Counts pixels written although the clip excludes them. They are still owned by this call
      // and included in Written and in the bounds.
      if (st.clipped && !st.clip.Contains(x, y)) ++call.Stray;
      // The bounds are gathered in scene coordinates, like the call's Rect, from one-pixel
      // rectangles. They stay empty when the call wrote nothing.
      const TRect px{x + s.rect.Left, y + s.rect.Top, x + s.rect.Left + 1, y + s.rect.Top + 1};
      UnionRect(bounds, bounds, px);
    }
  call.WrittenBounds = bounds;
}

// Runs `op` first on a recording theme to learn its arguments and then on the real one to paint.
// Only the first recorded call is kept, so an `op` should make exactly one paint call. FindRows
// runs it again after Paint has returned, so it must capture its locals by value and not by
// reference.
void ScenePainter::ThemeCall(Surface& s, const CallState& st, const std::string& part, ThemeOp op) {
  ArgsTheme args(nullptr);
  Bitmap dummy(1, 1);
  Canvas dc(dummy);
  op(args, dc);
  SceneCall call;
  if (!args.calls.empty()) {
    call.Slot = args.calls[0].slot;
    call.Rect = args.calls[0].rect;
    // The rectangle is moved from the surface's coordinates to the scene's. The text fields are
    // left as the theme receives them.
    OffsetRect(call.Rect, s.rect.Left, s.rect.Top);
    call.Fields = args.calls[0].fields;
  }
  call.Operation = OperationName(call.Slot);
  call.Part = part;
  call.Window = s.name;
  call.WindowRect = s.rect;
  calls_.push_back(std::move(call));
  ops_.push_back(op);
  TZVXTheme& theme = *theme_;
  // Capturing by reference is enough here, because Run is done with the lambda before this
  // function returns. The lasting copy of `op` is the one in ops_.
  Run(s, st, int(calls_.size()) - 1, [&theme, &op](Canvas& c) { op(theme, c); });
}

// The counterpart of ThemeCall for things the window draws itself. The caller supplies the fields,
// as there is no theme call to capture them from, and `rect` is in the surface's coordinates.
void ScenePainter::FrameworkCall(Surface& s, const CallState& st, const std::string& part, const TRect& rect,
                                 std::vector<std::string> fields, DrawOp op) {
  SceneCall call;
  call.Operation = "framework";
  call.Part = part;
  call.Window = s.name;
  call.WindowRect = s.rect;
  call.Rect = rect;
  OffsetRect(call.Rect, s.rect.Left, s.rect.Top);
  call.Fields = std::move(fields);
  calls_.push_back(std::move(call));
  // The empty entry keeps ops_ at the same index as calls_ and tells FindRows that there is no
  // theme call to look up.
  ops_.push_back(nullptr);
  Run(s, st, int(calls_.size()) - 1, op);
}

void ScenePainter::FrameworkFill(Surface& s, const std::string& part, const TRect& r, TColor color) {
  FrameworkCall(s, State(), part, r, {"fill=" + ColorText(color)},
                [r, color](Canvas& c) { FillRectColor(c.Handle(), r, color); });
}

void ScenePainter::FrameworkText(Surface& s, const CallState& st, const std::string& part, TRect r,
                                 const std::string& text, TColor color, unsigned format) {
  FrameworkCall(s, st, part, r, {"text=\"" + text + "\"", "color=" + ColorText(color)},
                [r, text, color, format](Canvas& c) {
                  // DrawText takes the rectangle by reference and may change it, while the
                  // captured one is const and has to serve again when Run repeats the drawing, so
                  // a copy is passed.
                  TRect t = r;
                  c.Font.Color = color;
                  // The clear brush and the transparent background mode leave the pixels between
                  // the letters as they are, so the text does not paint over the edit frame. The
                  // brush is set back to solid afterwards.
                  c.Brush.Style = bsClear;
                  HDC dc = c.Handle();
                  SetBkMode(dc, TRANSPARENT);
                  DrawText(dc, text.c_str(), int(text.size()), t, format);
                  c.Brush.Style = bsSolid;
                });
}

// ---- Toolbars ---------------------------------------------------------------------------------------

int ScenePainter::ItemWidth(const ToolbarItem& it) const {
  const TZVXMargins m = Margins(MID_TOOLBAR_BUTTON);
  // The first 4 pays for the 2-pixel inset that PaintToolbarItemAt takes from both sides, the
  // second is slack around the text, and an image adds its 16 pixels and a gap of 4. With no
  // margins, a 30-pixel caption with an image gives 30 + 8 + 20 = 58. The sums must follow the
  // insets used when painting.
  const int button = TextWidth(it.caption) + m.LeftMargin + m.RightMargin + 4 + 4 + (it.image ? kImageSize + 4 : 0);
  switch (it.kind) {
    case ToolbarItem::Label: return TextWidth(it.caption) + 6;
    case ToolbarItem::Separator: return Metric(IMT_TOOLBAR_SEPARATOR_SIZE, 6);
    case ToolbarItem::Split: return button + Metric(IMT_SPLIT_ARROW_WIDTH, 11);
    case ToolbarItem::DropDown:
      return button + Metric(IMT_DROPDOWN_ARROW_WIDTH, 11) + Metric(IMT_DROPDOWN_ARROW_MARGIN, 0);
    case ToolbarItem::Combo:
    // Edit items have a width fixed by the caller, since their text may be shorter or longer than
    // the box.
    case ToolbarItem::Spin: return it.editWidth;
    case ToolbarItem::Chevron: return kChevronWidth;
    case ToolbarItem::Button: break;
  }
  return button;
}

// The toolbar's record and client area at `width`, its items placed as the
// toolbar places them: those that do not fit whole go behind the chevron.
void ScenePainter::LayoutToolbar(Toolbar& tb, int width) {
  // Only the right edge changes here; left, top and bottom must already be set. The rest is
  // derived from them, so the function can be called again at another width, as ContentWidth
  // relies on.
  tb.rect.Right = tb.rect.Left + width;
  const int height = tb.rect.Bottom - tb.rect.Top;
  TZVXToolbarInfo& ti = tb.info;
  ti = TZVXToolbarInfo{};
  ti.ViewType = tb.viewType;
  ti.IsVertical = false;
  ti.AllowDrag = tb.docked;
  ti.BorderStyle = bsSingle;
  // A floating toolbar gets no border and no grip, because the frame window around it paints
  // those. The client area then fills the whole rectangle.
  ti.BorderSize = tb.docked ? Border(tb.viewType) : TPoint{};
  ti.GripStyle = tb.grip;
  ti.CloseButtonState = tb.close;
  ti.BackColor = theme_->QueryViewColor(tb.viewType);
  // GripSize takes the record itself, so the view type, border, grip style and close button must
  // be filled in before this line.
  const int grip = tb.docked ? GripSize(ti) : 0;
  // The border counts on both sides, the grip only on the left. At width 200 with a border of 2
  // and a grip of 8, the client area is 188 wide and runs from 10 to 198. A toolbar too narrow for
  // these gets width 0 and not a negative one.
  ti.ClientWidth = std::max(width - 2 * ti.BorderSize.X - grip, 0);
  ti.ClientHeight = std::max(height - 2 * ti.BorderSize.Y, 0);
  const int left = ti.BorderSize.X + grip;
  tb.client = TRect{left, ti.BorderSize.Y, left + ti.ClientWidth, ti.BorderSize.Y + ti.ClientHeight};

  TZVXMargins m;
  theme_->QueryViewMargins(tb.viewType, m);
  const int l = tb.client.Left + m.LeftMargin, r = tb.client.Right - m.RightMargin;
  const int top = tb.client.Top + m.TopMargin, bottom = std::max(tb.client.Bottom - m.BottomMargin, top);
  // Room for the three MDI buttons: 3 * 16 + 2 * 2 + 4 = 56. The buttons and gaps take 52,
  // PaintToolbar sets them 2 pixels from the right, and 2 remain free on their left.
  const int reserved = tb.mdiButtons ? 3 * kMdiWidth + 2 * kMdiGap + 4 : 0;
  int total = 0;
  for (ToolbarItem& it : tb.items) total += ItemWidth(it);
  // Overflow is decided from the total before anything is placed, because the chevron takes its 13
  // pixels only when it is needed. With 100 pixels and three items of 40, the total of 120
  // overflows and the limit drops to 87, so two items are placed and the third is hidden.
  const bool overflow = l + total > r - reserved;
  const int limit = overflow ? r - reserved - kChevronWidth : r - reserved;
  int x = l;
  bool full = false;
  for (ToolbarItem& it : tb.items) {
    const int w = ItemWidth(it);
    // Once an item does not fit, those after it are hidden too, even a narrower one that would
    // fit, so the visible items are an unbroken run from the start.
    full = full || x + w > limit;
    it.bounds = full ? TRect{} : TRect{x, top, x + w, bottom};
    if (!full) x += w;
  }
  tb.chevron = ToolbarItem{};
  tb.chevron.kind = ToolbarItem::Chevron;
  tb.chevron.caption = "chevron";
  tb.chevron.state = "normal";
  // Ends at the right edge less the reserved part and has empty bounds when everything fits, which
  // makes PaintToolbarItem skip it.
  tb.chevron.bounds = overflow ? TRect{std::max(limit, l), top, r - reserved, bottom} : TRect{};
}

// The width at which every item of the toolbar fits.
int ScenePainter::ContentWidth(Toolbar& tb) {
  // A trial layout at width 100 shows how much of the width the border and grip take: with a
  // client area of 88 that is 12, to which the margins and the items are added. It leaves the
  // toolbar laid out at 100, so the caller has to call LayoutToolbar again.
  LayoutToolbar(tb, 100);
  TZVXMargins m;
  theme_->QueryViewMargins(tb.viewType, m);
  int w = 100 - (tb.client.Right - tb.client.Left) + m.LeftMargin + m.RightMargin;
  for (ToolbarItem& it : tb.items) w += ItemWidth(it);
  return w;
}

TZVXItemInfo ScenePainter::ItemInfoFor(const Toolbar& tb, const ToolbarItem& it) const {
  TZVXItemInfo ii;
  ii.ViewType = tb.viewType;
  ii.ItemOptions = IO_TOOLBARSTYLE | IO_APPACTIVE;
  ii.Enabled = it.enabled;
  ii.Pushed = it.pushed;
  ii.HoverKind = it.hover;
  ii.Selected = it.checked;
  ii.ImageShown = it.image;
  // The image size belongs to the toolbar and not to the item: an item without an image on a
  // toolbar with images still reports 16 x 16, and only ImageShown tells the two apart.
  ii.ImageWidth = tb.images ? kImageSize : 0;
  ii.ImageHeight = tb.images ? kImageSize : 0;
  ii.IsVertical = false;
  ii.IsPopupParent = it.popupParent;
  return ii;
}

// Paints an edit box in three calls: the frame, the button inside its right edge, and the text,
// which the framework draws. The frame comes first because the other two lie on top of it. Shared
// by toolbar items and the popup's edit line.
void ScenePainter::PaintEditItem(Surface& s, const CallState& st, const std::string& part, const TRect& f,
                                 const TZVXItemInfo& info, int32_t buttonType, int32_t buttonState, int buttonWidth,
                                 const std::string& text) {
  TZVXEditInfo edit;
  edit.RightBtnWidth = buttonWidth;
  edit.RightButton.ButtonType = buttonType;
  edit.RightButton.ButtonState = buttonState;
  ThemeCall(s, st, part + " frame",
            [f, info, edit](TZVXTheme& t, Canvas& c) { t.PaintEditFrame(c, f, info, edit); });
  const int fw = Metric(IMT_EDIT_FRAME_WIDTH, 1);
  TRect b{f.Left + fw, f.Top + fw, f.Right - fw, f.Bottom - fw};
  // The button takes the last buttonWidth pixels inside the frame, but never starts left of it. In
  // an 80-pixel box with a frame of 1 and a button of 11 it covers 68 to 79, and with a margin of
  // 2 the text runs from 3 to 66.
  b.Left = std::max(b.Left, b.Right - buttonWidth);
  const TZVXEditBtnInfo button = edit.RightButton;
  ThemeCall(s, st, part + " button", [b, info, button](TZVXTheme& t, Canvas& c) {
    // PaintEditButton takes the item by non-const reference. A copy made on each run gives the
    // repeated runs in Run, and the later one in FindRows, the same starting record.
    TZVXItemInfo i = info;
    t.PaintEditButton(c, b, i, button);
  });
  const int mh = Metric(IMT_EDIT_TEXT_MARGIN_H, 2), mv = Metric(IMT_EDIT_TEXT_MARGIN_V, 1);
  const TRect t{f.Left + fw + mh, f.Top + fw + mv, f.Right - fw - mh - buttonWidth, f.Bottom - fw - mv};
  FrameworkText(s, st, part + " text", t, text, info.Enabled ? clWindowText : clGrayText, kLineFormat | DT_LEFT);
}

// The pixels beneath are copied in because a theme may leave parts of an item transparent or blend
// with them. The surface takes the window's name and a rectangle in scene coordinates, so calls
// painted on it are recorded as belonging to the window and with the right place.
ScenePainter::Surface ScenePainter::BeginItem(const Surface& window, const TRect& bounds) {
  Surface item;
  item.name = window.name;
  item.rect = bounds;
  OffsetRect(item.rect, window.rect.Left, window.rect.Top);
  const int w = std::max(bounds.Right - bounds.Left, 0), h = std::max(bounds.Bottom - bounds.Top, 0);
  item.bmp = Bitmap(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) item.bmp.SetPixelAt(x, y, window.bmp.PixelAt(bounds.Left + x, bounds.Top + y));
  if (record_) item.owner.assign(size_t(w) * size_t(h), -1);
  return item;
}

void ScenePainter::EndItem(Surface& window, const Surface& item, const TRect& visible) {
  // The distance from the window's corner to the item's, both in scene coordinates; subtracting it
  // turns a window pixel into an item pixel.
  const int dx = item.rect.Left - window.rect.Left, dy = item.rect.Top - window.rect.Top;
  for (int y = visible.Top; y < visible.Bottom; ++y)
    for (int x = visible.Left; x < visible.Right; ++x) {
      const int ix = x - dx, iy = y - dy;
      if (ix < 0 || iy < 0 || ix >= item.bmp.Width() || iy >= item.bmp.Height()) continue;
      if (x < 0 || y < 0 || x >= window.bmp.Width() || y >= window.bmp.Height()) continue;
      window.bmp.SetPixelAt(x, y, item.bmp.PixelAt(ix, iy));
      if (!record_) continue;
      const int32_t o = item.owner[size_t(iy) * size_t(item.bmp.Width()) + size_t(ix)];
      // The colour is copied for the whole visible part, but the owner only where a call wrote.
      // Elsewhere the pixel is the one BeginItem copied, so the window's own call keeps it.
      if (o >= 0) window.owner[size_t(y) * size_t(window.bmp.Width()) + size_t(x)] = o;
    }
}

void ScenePainter::PaintToolbarItem(Surface& window, const Toolbar& tb, const ToolbarItem& it) {
  // Empty bounds mark an item that LayoutToolbar put behind the chevron, or a chevron that is not
  // needed.
  if (IsRectEmpty(it.bounds)) return;
  TRect visible = it.bounds;
  // An item may reach past the client area. The part outside is clipped while painting and is not
  // copied back either, so it cannot spoil the toolbar's border.
  IntersectRect(visible, visible, tb.client);
  Surface item = BeginItem(window, it.bounds);
  TRect clip = visible;
  OffsetRect(clip, -it.bounds.Left, -it.bounds.Top);
  PaintToolbarItemAt(item, tb, it, clip);
  EndItem(window, item, visible);
}

// Paints one item into its own bitmap, with `clip` in that bitmap's coordinates. Labels,
// separators, the chevron and edit items finish inside the switch; the three button kinds go on to
// the shared caption and image code below, after narrowing `content` to keep clear of their
// arrows.
void ScenePainter::PaintToolbarItemAt(Surface& s, const Toolbar& tb, const ToolbarItem& it, const TRect& clip) {
  TZVXItemInfo info = ItemInfoFor(tb, it);
  CallState st = State(tb.info.BackColor);
  Clip(st, Region(clip));
  // The caption's colour travels in the canvas font, so the theme is asked for it here and the
  // answer is stored before any call runs.
  st.font.Color = theme_->QueryItemTextColor(info);
  const std::string part = tb.name + " " + (it.kind == ToolbarItem::Separator ? std::string("separator")
                                                                                : "\"" + it.caption + "\"") +
                           (it.state.empty() ? "" : " (" + it.state + ")");
  // The item's rectangle moved to (0, 0), because BeginItem gave it a bitmap of its own.
  const TRect B{0, 0, it.bounds.Right - it.bounds.Left, it.bounds.Bottom - it.bounds.Top};
  const TZVXMargins m = Margins(MID_TOOLBAR_BUTTON);
  TRect content{B.Left + m.LeftMargin, B.Top + m.TopMargin, B.Right - m.RightMargin, B.Bottom - m.BottomMargin};
  switch (it.kind) {
    case ToolbarItem::Label:
      ThemeCall(s, st, part, [B, info, cap = it.caption](TZVXTheme& t, Canvas& c) {
        t.PaintCaption(c, B, info, cap, kCenterFormat, false);
      });
      return;
    case ToolbarItem::Separator:
      info.Enabled = true;  // not blank
      ThemeCall(s, st, part, [B, info](TZVXTheme& t, Canvas& c) { t.PaintSeparator(c, B, info, false, true); });
      return;
    case ToolbarItem::Chevron:
      ThemeCall(s, st, part, [B, info](TZVXTheme& t, Canvas& c) { t.PaintChevron(c, B, info); });
      return;
    case ToolbarItem::Combo:
    case ToolbarItem::Spin: {
      const bool spin = it.kind == ToolbarItem::Spin;
      const int fw = Metric(IMT_EDIT_FRAME_WIDTH, 1), mv = Metric(IMT_EDIT_TEXT_MARGIN_V, 1);
      // Text height, frame and margin on both sides, and 2 spare pixels: 13 + 2 * (1 + 1) + 2 =
      // 19. The metric then rounds it up to an even or an odd number, here 20 or 19.
      int h = textHeight_ + 2 * (fw + mv) + 2;
      if (theme_->QueryBooleanMetric(BMT_EDIT_EVEN_HEIGHT))
        h += h & 1;
      else
        h |= 1;
      const int avail = std::max(B.Bottom - B.Top, 0);
      // The box may not be taller than the item. This limit comes after the rounding, so in a low
      // toolbar the parity may not hold.
      h = std::min(h, avail);
      const int top = B.Top + (avail - h) / 2;
      const int bw = Metric(IMT_EDIT_BUTTON_WIDTH, 11) + (spin ? 2 : 0);
      PaintEditItem(s, st, part, TRect{B.Left, top, B.Right, top + h}, info, spin ? EBT_SPIN : EBT_DROPDOWN, 0, bw,
                    it.text);
      return;
    }
    case ToolbarItem::Split: {
      // A split button is two PaintButton calls. The left part is given the whole item and the
      // arrow part is then painted over its right end, so their order matters.
      info.ItemOptions |= IO_COMBO;
      info.ComboPart = cpSplitLeft;
      ThemeCall(s, st, part, [B, info](TZVXTheme& t, Canvas& c) { t.PaintButton(c, B, info); });
      const TRect arrow{B.Right - Metric(IMT_SPLIT_ARROW_WIDTH, 11), B.Top, B.Right, B.Bottom};
      TZVXItemInfo right = info;
      right.ComboPart = cpSplitRight;
      // The arrow part is shown neither checked nor pressed, whatever the state of the main part.
      right.Selected = false;
      right.Pushed = false;
      ThemeCall(s, st, part + " arrow part", [arrow, right](TZVXTheme& t, Canvas& c) { t.PaintButton(c, arrow, right); });
      // Keeps the caption off the arrow. The smaller edge wins, because a wide right margin may
      // already end the content further left.
      content.Right = std::min(content.Right, arrow.Left);
      break;
    }
    case ToolbarItem::DropDown: {
      // Unlike a split button this is one button with an arrow drawn on it. The arrow lies inside
      // the right edge by the theme's margin, which ItemWidth has added to the width.
      info.ComboPart = cpCombo;
      ThemeCall(s, st, part, [B, info](TZVXTheme& t, Canvas& c) { t.PaintButton(c, B, info); });
      const int margin = Metric(IMT_DROPDOWN_ARROW_MARGIN, 0);
      const TRect arrow{B.Right - margin - Metric(IMT_DROPDOWN_ARROW_WIDTH, 11), B.Top, B.Right - margin, B.Bottom};
      ThemeCall(s, st, part + " arrow",
                [arrow, info](TZVXTheme& t, Canvas& c) { t.PaintDropDownArrow(c, arrow, info); });
      content.Right = std::min(content.Right, arrow.Left);
      break;
    }
    case ToolbarItem::Button:
      ThemeCall(s, st, part, [B, info](TZVXTheme& t, Canvas& c) { t.PaintButton(c, B, info); });
      break;
  }
  content = Deflated(content, 2);
  TRect text = content;
  // The image's width and gap, 16 + 4, are the same as in ItemWidth. The caption is centred in
  // what is left, not in the whole button.
  if (it.image) text.Left += kImageSize + 4;
  ThemeCall(s, st, part + " caption", [text, info, cap = it.caption](TZVXTheme& t, Canvas& c) {
    t.PaintCaption(c, text, info, cap, kCenterFormat, false);
  });
  if (it.image) {
    const TRect img = Bounds(content.Left, content.Top + (content.Bottom - content.Top - kImageSize) / 2, kImageSize,
                             kImageSize);
    // A plain pointer is captured: the list belongs to the painter and outlives ops_, so FindRows
    // can still run this call.
    const TImageList* list = imageList_.get();
    ThemeCall(s, st, part + " image",
              [img, info, list](TZVXTheme& t, Canvas& c) { t.PaintImage(c, img, info, list, 0); });
  }
}

void ScenePainter::PaintToolbar(Toolbar& tb) {
  // The surface is added here, so the order of the PaintToolbar calls sets the z-order of the
  // toolbars.
  Surface& s = NewSurface(tb.name, tb.rect);
  const int w = s.bmp.Width(), h = s.bmp.Height();
  const TRect R{0, 0, w, h};
  const TZVXToolbarInfo& ti = tb.info;
  const TPoint origin{tb.rect.Left, tb.rect.Top};
  TRect dockRect{};
  bool dockShows = false;
  if (tb.docked) {
    // The whole dock as seen from this toolbar. For a toolbar at (192, 26) it starts at (-192,
    // -26), so a pattern or gradient continues without a seam from the dock into the toolbar.
    dockRect = TRect{-origin.X, -origin.Y, kSceneWidth - origin.X, kDockHeight - origin.Y};
    if (theme_->QueryBooleanMetric(BMT_THEME_PAINTS_DOCK)) {
      dockShows = true;
      // The toolbar's bitmap replaces the dock's pixels when the scene is composed, so the dock's
      // background has to be painted again here for a transparent toolbar to show it.
      ThemeCall(s, State(), tb.name + ": the dock's background", [dockRect, R](TZVXTheme& t, Canvas& c) {
        t.PaintDock(c, dockRect, R, DOCKPOS_TOP);
      });
    }
  }
  // The client area and the border are transparent only if the theme paints docks, and each can be
  // made solid by its own metric.
  const bool transparentClient = dockShows && !theme_->QueryBooleanMetric(BMT_SOLID_TOOLBAR_CLIENT);
  const bool clearNC = dockShows && !theme_->QueryBooleanMetric(BMT_SOLID_TOOLBAR_NC);
  const TRect client = tb.client;
  const TColor back = ti.BackColor;
  const int32_t vt = tb.viewType;
  ThemeCall(s, State(back), tb.name + " background", [=](TZVXTheme& t, Canvas& c) {
    t.PaintBackgnd(c, dockRect, client, client, back, transparentClient, vt);
  });
  if (tb.docked) {
    Region nc(R);
    // The clip leaves the client area out, so the border call cannot cover the background painted
    // just before.
    nc.Subtract(client);
    CallState st = State(back, clearNC ? bsClear : bsSolid);
    Clip(st, nc);
    ThemeCall(s, st, tb.name + " border and grip",
              [R, ti](TZVXTheme& t, Canvas& c) { t.PaintToolbarNCArea(c, R, ti); });
  }
  for (const ToolbarItem& it : tb.items) PaintToolbarItem(s, tb, it);
  // The chevron is not one of tb.items, so it is painted on its own, with the toolbar's view type
  // and a normal state.
  PaintToolbarItem(s, tb, tb.chevron);
  if (tb.mdiButtons) {
    TZVXMargins m;
    theme_->QueryViewMargins(vt, m);
    const int right = client.Right - m.RightMargin - 2;
    const int top = client.Top + (client.Bottom - client.Top - kMdiHeight) / 2;
    // The leftmost button starts 3 * 16 + 2 * 2 = 52 pixels before `right`; the loop then moves on
    // by 18 for each one. This must agree with the space LayoutToolbar reserves.
    TRect b = Bounds(right - 3 * kMdiWidth - 2 * kMdiGap, top, kMdiWidth, kMdiHeight);
    ToolbarItem mdi;
    // A default item gives an enabled button that is neither hot nor pushed, and all three buttons
    // share this record.
    const TZVXItemInfo info = ItemInfoFor(tb, mdi);
    const std::pair<unsigned, const char*> kinds[] = {
        {DFCS_CAPTIONMIN, "minimise"}, {DFCS_CAPTIONRESTORE, "restore"}, {DFCS_CAPTIONCLOSE, "close"}};
    for (const auto& [kind, name] : kinds) {
      TRect visible = b;
      IntersectRect(visible, visible, client);
      // The buttons go through the same separate bitmap as the items, so the theme gets a
      // rectangle that starts at (0, 0).
      Surface item = BeginItem(s, b);
      TRect clip = visible;
      OffsetRect(clip, -b.Left, -b.Top);
      CallState st = State(back);
      Clip(st, Region(clip));
      st.font.Color = theme_->QueryItemTextColor(info);
      const TRect local{0, 0, kMdiWidth, kMdiHeight};
      ThemeCall(item, st, tb.name + " MDI " + name + " button",
                [local, info, k = kind](TZVXTheme& t, Canvas& c) { t.PaintMDIButton(c, local, info, k); });
      EndItem(s, item, visible);
      OffsetRect(b, kMdiWidth + kMdiGap, 0);
    }
  }
}

// ---- The popup ---------------------------------------------------------------------------------------

TRect ScenePainter::PaintPopup(const TRect& parentItem) {
  // Lays out the popup below its parent item, notes its shadow, and then paints the background,
  // the lines, the page-scroll button and the border. `parentItem` is in scene coordinates, as is
  // the returned rectangle.
  const int32_t vt = PVT_POPUPMENU;
  const TPoint b = Border(vt);
  const TZVXMargins m = Margins(MID_MENU_ITEM);
  const int lineH = std::max(textHeight_ + 6 + m.TopMargin + m.BottomMargin, 8);
  const int sepH = Metric(IMT_MENU_SEPARATOR_SIZE, 6);
  const int gap = Metric(IMT_MENU_IMAGE_TEXT_GAP, 0), capL = Metric(IMT_MENU_CAPTION_LEFT, 4),
            capR = Metric(IMT_MENU_CAPTION_RIGHT, 4);
  struct Line {
    std::string caption, shortcut, state;
    bool enabled = true, checked = false, radio = false, image = false, submenu = false, separator = false,
         edit = false;
    TZVXHoverKind hover = hkNone;
  };
  std::vector<Line> lines(9);
  lines[0] = {"Open...", "Ctrl+O", "normal"};
  lines[1] = {"Save", "Ctrl+S", "hot"};
  lines[1].hover = hkMouseHover;
  lines[2] = {"Auto Save", "", "checked"};
  lines[2].checked = true;
  lines[3] = {"Large Icons", "", "radio-checked"};
  lines[3].checked = lines[3].radio = true;
  lines[4] = {"Print...", "Ctrl+P", "disabled"};
  lines[4].enabled = false;
  lines[5] = {"Export", "", "with an image"};
  lines[5].image = true;
  lines[6] = {"Recent Files", "", "with a submenu arrow"};
  lines[6].submenu = true;
  // The separator has no caption, so its record is named by its line number and state alone.
  lines[7].separator = true;
  lines[7].state = "separator";
  lines[8] = {"Zoom", "", "edit combo"};
  lines[8].edit = true;

  int textW = 0, shortW = 0;
  for (const Line& l : lines) {
    textW = std::max(textW, TextWidth(l.caption));
    shortW = std::max(shortW, TextWidth(l.shortcut));
  }
  // The sum of the columns of a line: margins, image column, gap, the widest caption, 24 pixels
  // between, the widest shortcut, and the right inset that the shortcut is drawn with. It is at
  // least 170.
  const int clientW = std::max(m.LeftMargin + m.RightMargin + kPopupImageColumn + gap + capL + textW + 24 + shortW +
                                   capR + 12,
                               170);
  // Starts with the strip for the page-scroll button at the bottom, so the lines end where the
  // button begins.
  int clientH = kScrollButtonHeight;
  for (const Line& l : lines) clientH += l.separator ? sepH : lineH;
  // A theme that joins the popup to its parent gets the popup one pixel higher, over the parent's
  // bottom edge.
  const int overlap = theme_->QueryBooleanMetric(BMT_POPUP_OVERLAPS_PARENT) ? 1 : 0;
  const TRect popup = Bounds(parentItem.Left, parentItem.Bottom - overlap, clientW + 2 * b.X, clientH + 2 * b.Y);
  // Must come before NewSurface, because the shadow is tied to the index that the next surface
  // will get.
  PaintShadow(parentItem, popup);

  Surface& s = NewSurface("menu popup", popup);
  const TRect R{0, 0, popup.Right - popup.Left, popup.Bottom - popup.Top};
  const TRect client{b.X, b.Y, R.Right - b.X, R.Bottom - b.Y};
  const TColor color = theme_->QueryViewColor(vt);
  ThemeCall(s, State(color), "menu popup background", [=](TZVXTheme& t, Canvas& c) {
    t.PaintBackgnd(c, client, client, client, color, false, vt);
  });
  const Region inner(client);
  int y = client.Top;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    const std::string part = "menu popup line " + std::to_string(i) +
                             (l.caption.empty() ? "" : " \"" + l.caption + "\"") + " (" + l.state + ")";
    const TRect line{client.Left, y, client.Right, y + (l.separator ? sepH : lineH)};
    y = line.Bottom;
    // Paints one line into the surface it is given, with the line at (0, 0). A separator and the
    // edit line return early; the others paint the item's background first and put the caption,
    // the shortcut and the image or mark on top.
    auto PaintLine = [&](Surface& is, const TRect& r) {
      TZVXItemInfo info;
      info.ViewType = vt;
      info.ItemOptions = IO_APPACTIVE | (l.submenu ? IO_SUBMENUITEM : 0) | (l.radio ? IO_RADIO : 0);
      info.Enabled = l.enabled;
      info.HoverKind = l.hover;
      info.Selected = l.checked;
      info.ImageShown = l.image;
      info.ImageWidth = kImageSize;
      info.ImageHeight = kImageSize;
      info.PopupMargin = kPopupImageColumn;
      CallState st = State(color);
      st.font.Color = theme_->QueryItemTextColor(info);
      if (l.separator) {
        ThemeCall(is, st, part, [r, info](TZVXTheme& t, Canvas& c) { t.PaintSeparator(c, r, info, true, true); });
        return;
      }
      const TRect content{r.Left + m.LeftMargin, r.Top + m.TopMargin, r.Right - m.RightMargin,
                          r.Bottom - m.BottomMargin};
      TRect caption = content;
      caption.Left += kPopupImageColumn + gap + capL;
      if (l.edit) {
        const int labelRight = caption.Left + TextWidth(l.caption);
        const int indent = Metric(IMT_EDIT_MENU_RIGHT_INDENT, 0);
        TRect frame{r.Left, r.Top, r.Right - indent, r.Bottom};
        // Without the full-select metric the selection frame ends just after the label, so the
        // edit box stands outside it.
        if (!theme_->QueryBooleanMetric(BMT_EDIT_MENU_FULL_SELECT)) frame.Right = labelRight + capR;
        ThemeCall(is, st, part + " selection frame",
                  [frame, info](TZVXTheme& t, Canvas& c) { t.PaintMenuItemFrame(c, frame, info); });
        ThemeCall(is, st, part + " label", [caption, info, cap = l.caption](TZVXTheme& t, Canvas& c) {
          t.PaintCaption(c, caption, info, cap, kLineFormat | DT_LEFT, false);
        });
        const int fw = Metric(IMT_EDIT_FRAME_WIDTH, 1), mv = Metric(IMT_EDIT_TEXT_MARGIN_V, 1);
        // At least one pixel stays free above and below. With text 13 high and no margins the line
        // is 19 high, the box would like 19 as well and is cut to 17, starting at 1.
        int h = std::min(textHeight_ + 2 * (fw + mv) + 2, r.Bottom - r.Top - 2);
        const int top = r.Top + (r.Bottom - r.Top - h) / 2;
        const TRect f{labelRight + gap + 4, top, content.Right - indent, top + h};
        PaintEditItem(is, st, part, f, info, EBT_DROPDOWN, 0, GetSystemMetrics(SM_CXMENUCHECK) + 2, "100%");
        return;
      }
      ThemeCall(is, st, part, [r, info](TZVXTheme& t, Canvas& c) { t.PaintMenuItem(c, r, info); });
      ThemeCall(is, st, part + " caption", [caption, info, cap = l.caption](TZVXTheme& t, Canvas& c) {
        t.PaintCaption(c, caption, info, cap, kLineFormat | DT_LEFT, false);
      });
      if (!l.shortcut.empty()) {
        TRect sc = caption;
        // Ends the shortcut before the right edge by the same capR + 12 that clientW has added.
        sc.Right -= capR + 12;
        ThemeCall(is, st, part + " shortcut", [sc, info, cap = l.shortcut](TZVXTheme& t, Canvas& c) {
          t.PaintCaption(c, sc, info, cap, kLineFormat | DT_RIGHT, false);
        });
      }
      const TRect column{content.Left, content.Top, content.Left + kPopupImageColumn, content.Bottom};
      // An image takes the place of a mark: a checked line with an image gets no separate check
      // mark in the column.
      if (l.image) {
        const TRect img = Bounds(column.Left + (kPopupImageColumn - kImageSize) / 2,
                                 column.Top + (column.Bottom - column.Top - kImageSize) / 2, kImageSize, kImageSize);
        const TImageList* list = imageList_.get();
        ThemeCall(is, st, part + " image",
                  [img, info, list](TZVXTheme& t, Canvas& c) { t.PaintImage(c, img, info, list, 0); });
      } else if (l.checked) {
        ThemeCall(is, st, part + (l.radio ? " radio dot" : " check mark"),
                  [column, info](TZVXTheme& t, Canvas& c) { t.PaintCheckMark(c, column, info); });
      }
    };
    Surface item = BeginItem(s, line);
    const TRect r{0, 0, line.Right - line.Left, line.Bottom - line.Top};
    PaintLine(item, r);
    EndItem(s, item, line);
  }
  {
    const TRect r{client.Left, client.Bottom - kScrollButtonHeight, client.Right, client.Bottom};
    CallState st = State(color);
    // Held to the client area, so the button cannot paint over the border, even though its strip
    // touches it.
    Clip(st, inner);
    ThemeCall(s, st, "menu popup page-scroll button (down, not hot)",
              [r](TZVXTheme& t, Canvas& c) { t.PaintPageScrollButton(c, r, PSB_DOWN, false); });
  }
  TZVXPopupInfo pi;
  pi.ViewType = vt;
  pi.BorderSize = b;
  pi.ParentItemRect = parentItem;
  // The theme is told where the parent lies in the popup's own coordinates. The left edges
  // coincide, so its Left is 0, and its Bottom is the overlap, 0 or 1.
  OffsetRect(pi.ParentItemRect, -popup.Left, -popup.Top);
  Region nc(R);
  nc.Subtract(client);
  CallState st = State(color);
  Clip(st, nc);
  // The border is clipped to the ring around the client area, so painting it last does not touch
  // the lines.
  ThemeCall(s, st, "menu popup border", [R, pi](TZVXTheme& t, Canvas& c) { t.PaintPopupNCArea(c, R, pi); });
  return popup;
}

// Draws nothing: it works out the bands and remembers them, and Compose blends them in once the
// windows below have been put together. Any type other than the two named here leaves the popup
// without a shadow.
void ScenePainter::PaintShadow(const TRect& parentItem, const TRect& popup) {
  const int32_t type = theme_->QueryPopupShadowType();
  if (type != PSH_EXCLUDEPARENT && type != PSH_OWN) return;
  // For PSH_OWN an empty parent is passed on, so the bands follow the popup alone.
  shadowParent_ = type == PSH_EXCLUDEPARENT ? parentItem : TRect{};
  shadowPopup_ = popup;
  shadow_ = PlacePopupShadows(shadowParent_, popup, kShadowSize, LowColorDisplay);
  shadowShown_ = true;
  shadowBefore_ = int(surfaces_.size());  // under the popup, which comes next
}

// ---- Dock panel, floating toolbar, status bar -------------------------------------------------------------

void ScenePainter::PaintDockPanel() {
  Surface& s = NewSurface("dock panel \"Properties\"", kDockPanel);
  const int w = s.bmp.Width(), h = s.bmp.Height();
  const TRect R{0, 0, w, h};
  const int32_t vt = DPVT_NORMAL;
  const TPoint b = Border(vt);
  const int C = GetSystemMetrics(SM_CYSMCAPTION);
  // The caption strip lies at the top between the border and the client area, and is left out of
  // the client area so that the background does not cover it.
  const TRect client{b.X, b.Y + C, w - b.X, h - b.Y};
  TZVXDockPanelInfo info;
  info.ViewType = vt;
  info.IsVertical = true;
  info.AllowDrag = true;
  info.BorderStyle = bsSingle;
  info.BorderSize = b;
  info.ClientWidth = client.Right - client.Left;
  info.ClientHeight = client.Bottom - client.Top;
  info.ShowCaption = true;
  info.CloseButtonState = CDBS_VISIBLE;
  info.Caption = "Properties";
  info.BackColor = theme_->QueryViewColor(vt);
  const TColor back = info.BackColor;
  ThemeCall(s, State(back), "dock panel background", [=](TZVXTheme& t, Canvas& c) {
    t.PaintBackgnd(c, R, client, client, back, false, vt);
  });
  {
    // The border, caption and close button come from a single call whose clip leaves out the
    // client area.
    Region nc(R);
    nc.Subtract(client);
    CallState st = State(back);
    Clip(st, nc);
    ThemeCall(s, st, "dock panel border, caption and close button",
              [R, info](TZVXTheme& t, Canvas& c) { t.PaintDockPanelNCArea(c, R, info); });
  }
  TZVXItemInfo text;
  text.ViewType = vt;
  text.ItemOptions = IO_APPACTIVE;
  text.Enabled = true;
  struct Sample {
    int32_t kind, state;
    const char* caption;
  };
  const Sample samples[] = {{FCK_CHECKBOX, 0, "Unchecked"},           {FCK_CHECKBOX, FCS_CHECKED, "Checked"},
                            {FCK_CHECKBOX, FCS_MIXED, "Mixed"},       {FCK_CHECKBOX, FCS_DISABLED, "Disabled"},
                            {FCK_CHECKBOX, FCS_HOT, "Hot"},           {FCK_RADIOBUTTON, FCS_CHECKED, "Radio checked"},
                            {FCK_RADIOBUTTON, 0, "Radio unchecked"}};
  // The samples are 20 pixels apart: a box of 13 set 2 down, beside a caption 17 high.
  int y = client.Top + 8;
  for (const Sample& sm : samples) {
    CallState st = State(back);
    Clip(st, Region(client));
    const TRect box = Bounds(client.Left + 10, y + 2, 13, 13);
    const std::string kind = sm.kind == FCK_CHECKBOX ? "check box" : "radio button";
    const std::string part = "dock panel " + kind + " \"" + sm.caption + "\"";
    ThemeCall(s, st, part, [box, sm](TZVXTheme& t, Canvas& c) {
      t.PaintFrameControl(c, box, sm.kind, sm.state, nullptr);
    });
    // The caption works on its own copy of the record, so that a disabled sample gets the theme's
    // disabled text colour and the next one starts enabled again.
    TZVXItemInfo ti = text;
    ti.Enabled = !(sm.state & FCS_DISABLED);
    st.font.Color = theme_->QueryItemTextColor(ti);
    const TRect cap{box.Right + 6, y, client.Right - 8, y + 17};
    ThemeCall(s, st, part + " caption", [cap, ti, c = std::string(sm.caption)](TZVXTheme& t, Canvas& cv) {
      t.PaintCaption(cv, cap, ti, c, kLineFormat | DT_LEFT, false);
    });
    y += 20;
  }
  // Seven samples of 20 and the offsets of 8 and 6 put the list 154 pixels below the client area's
  // top. Its two rows are 18 high and start 4 pixels inside the frame.
  y += 6;
  const TRect list{client.Left + 8, y, client.Right - 8, y + 64};
  CallState st = State(back);
  Clip(st, Region(client));
  st.font.Color = theme_->QueryItemTextColor(text);
  ThemeCall(s, st, "dock panel framed list", [list, text](TZVXTheme& t, Canvas& c) { t.PaintFrame(c, list, text); });
  const char* const rows[] = {"Width: 640", "Height: 420"};
  for (int i = 0; i < 2; ++i) {
    const TRect r{list.Left + 6, list.Top + 4 + i * 18, list.Right - 6, list.Top + 4 + (i + 1) * 18};
    ThemeCall(s, st, std::string("dock panel list line \"") + rows[i] + "\"",
              [r, text, c = std::string(rows[i])](TZVXTheme& t, Canvas& cv) {
                t.PaintCaption(cv, r, text, c, kLineFormat | DT_LEFT, false);
              });
  }
}

// Builds the floating toolbar from two windows: a frame with the border and caption, and over it a
// toolbar that fills the frame's inside. The frame has to be added first, as later surfaces cover
// earlier ones.
void ScenePainter::PaintFloating() {
  const int32_t vt = TVT_NORMALTOOLBAR | TVT_FLOATING;
  const TPoint fb = Border(vt);
  const int C = GetSystemMetrics(SM_CYSMCAPTION);
  const int w = kFloatingFrame.Right - kFloatingFrame.Left, h = kFloatingFrame.Bottom - kFloatingFrame.Top;
  const TRect inner{fb.X, fb.Y + C, w - fb.X, h - fb.Y};
  TZVXWindowInfo wi;
  wi.ViewType = vt;
  wi.ClientWidth = w - 2 * fb.X;
  // Takes off only the borders, so this height still contains the caption strip, whereas `inner`
  // begins below it.
  wi.ClientHeight = h - 2 * fb.Y;
  wi.ShowCaption = true;
  wi.FrameBorderSize = fb;
  wi.CloseButtonState = CDBS_VISIBLE;
  wi.PartsToPaint = WRP_BORDER | WRP_CAPTION | WRP_CLOSEBUTTON;
  wi.Caption = "Align";
  wi.BackColor = theme_->QueryViewColor(vt);
  wi.IsActive = true;
  {
    Surface& s = NewSurface("floating window \"Align\"", kFloatingFrame);
    const TRect R{0, 0, w, h};
    Region nc(R);
    nc.Subtract(inner);
    CallState st = State(wi.BackColor);
    Clip(st, nc);
    ThemeCall(s, st, "floating window border, caption and close button",
              [R, wi](TZVXTheme& t, Canvas& c) { t.PaintFloatingBorder(c, R, wi); });
  }
  Toolbar tb;
  tb.name = "floating toolbar \"Align\"";
  tb.viewType = vt;
  // Makes LayoutToolbar leave out border and grip, and PaintToolbar the dock background and border
  // call; the frame above has painted them.
  tb.docked = false;
  tb.rect = inner;
  // `inner` is relative to the frame window, but a toolbar's rectangle has to be in scene
  // coordinates.
  OffsetRect(tb.rect, kFloatingFrame.Left, kFloatingFrame.Top);
  ToolbarItem left = MakeItem(ToolbarItem::Button, "Left", "normal");
  ToolbarItem center = MakeItem(ToolbarItem::Button, "Center", "checked");
  center.checked = true;
  ToolbarItem right = MakeItem(ToolbarItem::Button, "Right", "normal");
  tb.items = {left, center, right};
  LayoutToolbar(tb, inner.Right - inner.Left);
  PaintToolbar(tb);
}

void ScenePainter::PaintStatusBar() {
  Surface& s = NewSurface("status bar", kStatusBar);
  const int w = s.bmp.Width(), h = s.bmp.Height();
  const TRect R{0, 0, w, h};
  // The body covers the whole bar, so it is painted before the panes and the size grip.
  ThemeCall(s, State(), "status bar body", [R](TZVXTheme& t, Canvas& c) { t.PaintStatusBar(c, R, STP_BODY); });
  TZVXItemInfo info;
  info.ViewType = VT_STATUSBAR;
  info.ItemOptions = IO_APPACTIVE;
  info.Enabled = true;
  const TZVXMargins m = Margins(MID_STATUS_PANE);
  struct Pane {
    TRect r;
    int32_t part;
    const char* text;
  };
  // The last pane ends 18 pixels before the right edge and the grip takes the last 16, which
  // leaves 2 pixels between them.
  const Pane panes[] = {{TRect{2, 3, 300, h - 1}, STP_PANE, "Ready"},
                        {TRect{302, 3, 480, h - 1}, STP_PANE, "Ln 12, Col 4"},
                        {TRect{482, 3, w - 18, h - 1}, STP_LASTPANE, "NUM"}};
  for (const Pane& p : panes) {
    const std::string part = std::string("status bar ") + (p.part == STP_LASTPANE ? "last pane" : "pane") + " \"" +
                             p.text + "\"";
    const TRect r = p.r;
    const int32_t kind = p.part;
    ThemeCall(s, State(), part, [r, kind](TZVXTheme& t, Canvas& c) { t.PaintStatusBar(c, r, kind); });
    CallState st = State();
    st.font.Color = theme_->QueryItemTextColor(info);
    const TRect text{r.Left + m.LeftMargin + 2, r.Top + m.TopMargin, r.Right - m.RightMargin - 2,
                     r.Bottom - m.BottomMargin};
    // Text is held to its pane, so a caption too long for it does not run into the next one.
    Clip(st, Region(r));
    ThemeCall(s, st, part + " text", [text, info, c = std::string(p.text)](TZVXTheme& t, Canvas& cv) {
      t.PaintCaption(cv, text, info, c, kLineFormat | DT_LEFT, false);
    });
  }
  const TRect grip{w - 16, h - 16, w, h};
  ThemeCall(s, State(), "status bar size grip", [grip](TZVXTheme& t, Canvas& c) { t.PaintStatusBar(c, grip, STP_GRIP); });
}

// ---- The whole scene ---------------------------------------------------------------------------------------

void ScenePainter::Paint() {
  {
    // Surfaces are stacked in the order they are added, so the main window goes first. It covers
    // the whole scene, which lets Compose start every pixel at window 0.
    Surface& main = NewSurface("main window", TRect{0, 0, kSceneWidth, kSceneHeight});
    FrameworkFill(main, "main window face", TRect{0, 0, kSceneWidth, kSceneHeight}, clBtnFace);
    FrameworkFill(main, "workspace", kWorkspace, clAppWorkSpace);
  }
  // Without a theme only the main window's face and workspace are shown. The return also keeps the
  // rest of the function from using the null pointer.
  if (!theme_) {
    Compose();
    return;
  }
  {
    Surface& dock = NewSurface("top dock", TRect{0, 0, kSceneWidth, kDockHeight});
    const TRect R{0, 0, kSceneWidth, kDockHeight};
    if (theme_->QueryBooleanMetric(BMT_THEME_PAINTS_DOCK))
      ThemeCall(dock, State(), "top dock", [R](TZVXTheme& t, Canvas& c) { t.PaintDock(c, R, R, DOCKPOS_TOP); });
    else
      FrameworkFill(dock, "top dock (the theme leaves docks to the framework)", R, clBtnFace);
  }
  // The menu bar.
  Toolbar menu;
  menu.name = "menu bar";
  menu.viewType = TVT_MENUSTRIP;
  menu.grip = GRIP_NONE;
  menu.mdiButtons = true;
  menu.rect = TRect{0, 0, kSceneWidth, kMenuBarHeight};
  for (const char* c : {"File", "Edit", "View", "Window", "Help"}) {
    ToolbarItem it = MakeItem(ToolbarItem::Button, c, "normal");
    menu.items.push_back(it);
  }
  menu.items[0].hover = hkMouseHover;
  menu.items[0].popupParent = true;
  menu.items[0].state = "hot, its popup open";
  LayoutToolbar(menu, kSceneWidth);
  PaintToolbar(menu);
  // The popup hangs from the "File" item, whose bounds exist only after LayoutToolbar and are
  // relative to the menu bar, so they are moved into the scene.
  TRect fileItem = menu.items[0].bounds;
  OffsetRect(fileItem, menu.rect.Left, menu.rect.Top);

  // "Standard": every state of a button, a split button and a drop-down.
  Toolbar standard;
  standard.name = "toolbar \"Standard\"";
  standard.images = true;
  // The right edge of 0 is a placeholder that LayoutToolbar replaces with left + width.
  standard.rect = TRect{kToolbarLeft, kMenuBarHeight, 0, kMenuBarHeight + kToolbarHeight};
  {
    ToolbarItem open = MakeItem(ToolbarItem::Button, "Open", "normal, with an image");
    open.image = true;
    ToolbarItem add = MakeItem(ToolbarItem::Button, "New", "hot");
    add.hover = hkMouseHover;
    ToolbarItem save = MakeItem(ToolbarItem::Button, "Save", "pushed");
    save.hover = hkMouseHover;
    save.pushed = true;
    ToolbarItem bold = MakeItem(ToolbarItem::Button, "Bold", "checked");
    bold.checked = true;
    ToolbarItem print = MakeItem(ToolbarItem::Button, "Print", "disabled");
    print.enabled = false;
    ToolbarItem sep = MakeItem(ToolbarItem::Separator, "", "");
    ToolbarItem undo = MakeItem(ToolbarItem::Split, "Undo", "split button");
    ToolbarItem zoom = MakeItem(ToolbarItem::DropDown, "Zoom", "drop-down");
    standard.items = {open, add, save, bold, print, sep, undo, zoom};
  }
  // ContentWidth is evaluated first and its trial layout is then replaced by the real one. At
  // exactly this width the items reach the limit but do not pass it, so no chevron appears.
  LayoutToolbar(standard, ContentWidth(standard));

  // "Format": edit items, a close button, and two items behind the chevron.
  Toolbar format;
  format.name = "toolbar \"Format\"";
  format.grip = GRIP_SINGLE;
  format.close = CDBS_VISIBLE;
  format.rect = TRect{kToolbarLeft, kMenuBarHeight + kToolbarHeight, 0, kMenuBarHeight + 2 * kToolbarHeight};
  {
    ToolbarItem label = MakeItem(ToolbarItem::Label, "Font", "");
    ToolbarItem combo = MakeItem(ToolbarItem::Combo, "Font name", "edit combo");
    combo.editWidth = 80;
    combo.text = "Arial";
    ToolbarItem spin = MakeItem(ToolbarItem::Spin, "Font size", "spin edit");
    spin.editWidth = 40;
    spin.text = "10";
    ToolbarItem sep = MakeItem(ToolbarItem::Separator, "", "");
    ToolbarItem italic = MakeItem(ToolbarItem::Button, "Italic", "normal");
    ToolbarItem underline = MakeItem(ToolbarItem::Button, "Underline", "normal");
    ToolbarItem strike = MakeItem(ToolbarItem::Button, "Strike", "normal");
    format.items = {label, combo, spin, sep, italic, underline, strike};
  }
  {
    const int full = ContentWidth(format);
    // The items at 5 and 6, "Underline" and "Strike", are the ones to hide. Taking off their
    // widths and adding the chevron's 13 pixels lets the first five end exactly at the limit.
    // Inserting an item before them means changing these indexes.
    const int hidden = ItemWidth(format.items[5]) + ItemWidth(format.items[6]);
    // The toolbar may not reach past the right edge of the scene; when that limit applies, more
    // items may go behind the chevron.
    const int width = std::min(full - hidden + kChevronWidth, kSceneWidth - format.rect.Left);
    LayoutToolbar(format, std::max(width, 1));
  }
  PaintToolbar(standard);
  PaintToolbar(format);
  PaintStatusBar();
  PaintDockPanel();
  PaintFloating();
  // The popup comes last so that it lies above the other windows, and its shadow falls on what has
  // been painted before it.
  PaintPopup(fileItem);
  Compose();
}

void ScenePainter::Compose() {
  image_ = Bitmap(kSceneWidth, kSceneHeight);
  const size_t n = size_t(kSceneWidth) * size_t(kSceneHeight);
  if (record_) {
    owner_.assign(n, -1);
    window_.assign(n, 0);
  }
  // Puts the surfaces together from back to front. The shadow goes in just before the popup's own
  // surface, so it darkens the windows below and is then covered by the popup.
  for (size_t i = 0; i < surfaces_.size(); ++i) {
    if (int(i) == shadowBefore_ && shadowShown_) {
      const std::optional<TShadowBand>* slots[] = {&shadow_.V1, &shadow_.H1, &shadow_.V2,
                                                   &shadow_.H2, &shadow_.V3, &shadow_.H3};
      // Six places are kept even if some bands are missing, because an owner code of -2 - k refers
      // to place k.
      bands_.assign(6, TShadowBand{});
      for (int k = 0; k < 6; ++k) {
        if (!*slots[k]) continue;
        const TShadowBand& band = **slots[k];
        bands_[size_t(k)] = band;
        const int bw = band.Bounds.Right - band.Bounds.Left, bh = band.Bounds.Bottom - band.Bounds.Top;
        std::vector<uint8_t> alpha(size_t(std::max(bw, 0)) * size_t(std::max(bh, 0)));
        FillAlpha(band.Vertical, band.Edges, bw, bh, alpha.data());
        const uint32_t solid = ColorRefToPixel(ColorToRGB(clBtnShadow));
        for (int y = 0; y < bh; ++y)
          for (int x = 0; x < bw; ++x) {
            const int sx = band.Bounds.Left + x, sy = band.Bounds.Top + y;
            // Bands and windows may reach beyond the scene; what lies outside is dropped.
            if (sx < 0 || sy < 0 || sx >= kSceneWidth || sy >= kSceneHeight) continue;
            uint32_t p = image_.PixelAt(sx, sy), out;
            // The solid style ignores the alpha table and paints the whole band in the button
            // shadow colour.
            if (shadow_.Style == ssSolid) {
              out = solid;
            } else {
              // Source over with premultiplied black at the band's alpha
              // scaled by the shadow's opacity, rounded to nearest.
              const uint32_t a = uint32_t(alpha[size_t(y) * size_t(bw) + size_t(x)]) * kShadowOpacity / 255;
              // The division rounds down, so a band alpha of 4 or less gives 0. Such a pixel is
              // left alone and keeps its earlier owner, as nothing visible was drawn there.
              if (a == 0) continue;
              const uint32_t keep = 255 - a;
              out = 0;
              for (int shift = 0; shift <= 16; shift += 8) out |= (((p >> shift & 0xFF) * keep + 127) / 255) << shift;
            }
            image_.SetPixelAt(sx, sy, out);
            // window_ is left unchanged on purpose of the map's meaning: it goes on naming the
            // window under the shadow.
            if (record_) owner_[size_t(sy) * kSceneWidth + size_t(sx)] = -2 - k;
          }
      }
    }
    const Surface& s = *surfaces_[i];
    for (int y = 0; y < s.bmp.Height(); ++y)
      for (int x = 0; x < s.bmp.Width(); ++x) {
        const int sx = s.rect.Left + x, sy = s.rect.Top + y;
        if (sx < 0 || sy < 0 || sx >= kSceneWidth || sy >= kSceneHeight) continue;
        // Windows are opaque: all pixels of the surface replace what was there, and so do their
        // owners, even -1. An unpainted spot therefore shows as such and not as the window behind
        // it.
        image_.SetPixelAt(sx, sy, s.bmp.PixelAt(x, y));
        if (record_) {
          const size_t k = size_t(sy) * kSceneWidth + size_t(sx);
          owner_[k] = s.owner[size_t(y) * size_t(s.bmp.Width()) + size_t(x)];
          window_[k] = int16_t(i);
        }
      }
  }
}

// ---- Which preview row paints a call alone -----------------------------------------------------------

void ScenePainter::FindRows() {
  // Looks for a command line that paints each theme call by itself. It sets the options that would
  // lead to the call's arguments, lets the preview row run against a recording theme, and compares
  // the two sets of arguments as text. An exact match yields the command; otherwise the note lists
  // the smallest set of differences.
  const std::string themeName = theme_ ? theme_->Name() : "";
  commands_.assign(calls_.size(), "");
  notes_.assign(calls_.size(), "");
  for (size_t i = 0; i < calls_.size(); ++i) {
    const SceneCall& call = calls_[i];
    if (!ops_[i]) {
      notes_[i] = "painted by the framework itself, not by the theme";
      continue;
    }
    // The call's own arguments, captured again in its window's coordinates.
    ArgsTheme own(nullptr);
    {
      // The stored call has only text, while setting the options needs the typed records, so the
      // operation is run once more on a recording theme.
      Bitmap dummy(1, 1);
      Canvas dc(dummy);
      ops_[i](own, dc);
    }
    if (own.calls.empty()) continue;
    const ArgsTheme::Call& mine = own.calls[0];
    const int w = mine.rect.Right - mine.rect.Left, h = mine.rect.Bottom - mine.rect.Top;
    // Fresh options for each call, so that settings made for one call do not show up in the
    // command of the next.
    ExplorerOptions o;
    o.cbiThemes = themeName;
    const int row = call.Slot - slPaintBackgnd;
    // The row has to be larger than the piece by its surroundings: a piece of 60 x 26 with text 13
    // high asks for a row of 80 x 49. If the row paints another size from this, the comparison
    // below reports it.
    int width = w + 20, height = h + 10 + textHeight_;
    if (call.Slot == slPaintMDIButton || call.Slot == slPaintFrameControl) {
      width = kListClientWidth;
      height = kListItemHeight;
    }
    // The options that give the same records, as far as the window has them.
    if (own.hasItem) SetItemOptions(o, own.item);
    if (call.Slot == slPaintEditFrame) {
      o.seEILeftButtonWidth = own.edit.LeftBtnWidth;
      o.seEIRightButtonWidth = own.edit.RightBtnWidth;
      // The options describe one button, so the right one is used when it has a width and the left
      // one otherwise.
      SetButtonOptions(o, own.edit.RightBtnWidth > 0 ? own.edit.RightButton : own.edit.LeftButton);
    }
    if (call.Slot == slPaintEditButton) {
      o.seEILeftButtonWidth = w;
      SetButtonOptions(o, own.button);
    }
    if (own.hasToolbar) {
      SetBits(o, kToolbarViewTypes, own.toolbar.ViewType);
      o.chkTIIsVertical = own.toolbar.IsVertical;
      o.chkTIAllowDrag = own.toolbar.AllowDrag;
      SetChoice(o, "cbTIBorderStyle", own.toolbar.BorderStyle);
      SetCloseChoice(o, "cbTICloseButtonState", own.toolbar.CloseButtonState);
    }
    if (own.hasPanel) {
      SetBits(o, kPanelViewTypes, own.panel.ViewType);
      o.chkDPIIsVertical = own.panel.IsVertical;
      o.chkDPIAllowDrag = own.panel.AllowDrag;
      o.chkDPIShowCaption = own.panel.ShowCaption;
      SetChoice(o, "cbDPIBorderStyle", own.panel.BorderStyle);
      SetCloseChoice(o, "cbDPICloseButtonState", own.panel.CloseButtonState);
    }
    if (own.hasWindow) {
      SetBits(o, kWindowViewTypes, own.window.ViewType);
      o.chkWIShowCaption = own.window.ShowCaption;
      SetCloseChoice(o, "cbWICloseButtonState", own.window.CloseButtonState);
    }
    // The row's bitmap and options are only built for sizes in this range; beyond it the call gets
    // a note and no command.
    if (width < 1 || width > 4096 || height < 1 || height > 1024) {
      notes_[i] = "no preview row paints a piece of this size";
      continue;
    }
    o.seiPreviewHeight = height;
    // Paint the row with a theme that only notes its calls.
    ArgsTheme rowArgs(theme_);
    PreviewPainter painter(width, height);
    painter.SetListFont(font_);
    Bitmap list(width, height);
    painter.PaintRow(list.GetCanvas(), TRect{0, 0, width, height}, row, false, o, &rowArgs);
    // The row's call of the same operation that differs least.
    auto differences = [&mine, w, h](const ArgsTheme::Call& c) {
      // The row's fields are indexed by the text before '='. A field the row does not pass is a
      // difference too, and a differing one reads like "ItemInfo.Pushed: the row passes True".
      // Fields that only the row has are not looked at.
      std::map<std::string, std::string> theirs;
      for (const std::string& s : c.fields) theirs[s.substr(0, s.find('='))] = s;
      std::vector<std::string> diffs;
      for (const std::string& s : mine.fields) {
        const std::string key = s.substr(0, s.find('='));
        auto it = theirs.find(key);
        if (it == theirs.end() || it->second != s)
          diffs.push_back(key + ": the row passes " +
                          (it == theirs.end() ? std::string("nothing") : it->second.substr(key.size() + 1)));
      }
      const int rw = c.rect.Right - c.rect.Left, rh = c.rect.Bottom - c.rect.Top;
      // Only the size is compared, because the scene and the row place the piece at different
      // positions.
      if (rw != w || rh != h)
        diffs.push_back("size: the row paints " + std::to_string(rw) + " x " + std::to_string(rh) + ", the scene " +
                        std::to_string(w) + " x " + std::to_string(h));
      return diffs;
    };
    const ArgsTheme::Call* nearest = nullptr;
    std::vector<std::string> nearestDiffs;
    for (const ArgsTheme::Call& c : rowArgs.calls) {
      if (c.slot != mine.slot) continue;
      std::vector<std::string> diffs = differences(c);
      // Strictly fewer differences are needed to replace the current choice, so among equals the
      // first sample of the row is kept.
      if (!nearest || diffs.size() < nearestDiffs.size()) {
        // The pointer into rowArgs.calls stays valid, since the row has finished painting and the
        // vector no longer grows.
        nearest = &c;
        nearestDiffs = std::move(diffs);
      }
    }
    const bool matched = nearest && nearestDiffs.empty();
    std::string cmd = "zvx-render --theme " + themeName;
    // "Classic" is left out of the command; another environment has to be named, since it may
    // change the result.
    if (CurrentEnvironment().name != "Classic") cmd += " --env " + CurrentEnvironment().name;
    cmd += " --row " + call.Operation + " --width " + std::to_string(width);
    for (const std::string& s : ChangedOptionSets(o)) cmd += " --set " + s;
    cmd += " -o piece.png";
    if (matched) {
      commands_[i] = cmd;
      // The command paints the complete row, so the reader is told when the wanted piece is not
      // alone in the picture.
      if (rowArgs.calls.size() > 1) notes_[i] = "the row paints it among its other samples";
      continue;
    }
    std::string why = "no preview row passes the same arguments";
    if (nearest) {
      why += " (";
      for (size_t k = 0; k < nearestDiffs.size(); ++k) why += (k ? "; " : "") + nearestDiffs[k];
      // Even without a match the closest command is given, together with what it would paint
      // differently.
      why += "); nearest: " + cmd;
    }
    notes_[i] = why;
  }
}

SceneRecord ScenePainter::TakeRecord() {
  // Has to run before the moves below, because it reads calls_ and ops_ and fills the commands and
  // notes. The painter is used up afterwards.
  FindRows();
  SceneRecord r;
  r.d_->image = std::move(image_);
  r.d_->calls = std::move(calls_);
  r.d_->commands = std::move(commands_);
  r.d_->notes = std::move(notes_);
  r.d_->owner = std::move(owner_);
  r.d_->window = std::move(window_);
  // The names are added in the order of surfaces_, which is what the indexes in the window map
  // refer to.
  for (const auto& s : surfaces_) r.d_->windows.push_back(s->name);
  if (shadowShown_) r.d_->bands = bands_;
  return r;
}

// ---- Entry points -----------------------------------------------------------------------------------

Bitmap ScaleScene(const Bitmap& src, int scale) {
  // A scale outside 1 to kMaxSceneScale is brought into that range and not refused, so 0 or a
  // negative value gives the scene at its own size.
  scale = std::clamp(scale, 1, kMaxSceneScale);
  if (scale == 1) return src;
  Bitmap out(src.Width() * scale, src.Height() * scale);
  for (int y = 0; y < out.Height(); ++y) {
    const uint32_t* s = src.ScanLine(y / scale);
    uint32_t* d = out.ScanLine(y);
    // Repeats pixels without smoothing, so that single pixels stay visible: at scale 3 the pixel
    // (5, 7) comes from (1, 2).
    for (int x = 0; x < out.Width(); ++x) d[x] = s[x / scale];
  }
  return out;
}

// Paints without the ownership maps, which spares the extra runs of each call. Scaling happens at
// the end, on the finished picture.
Bitmap PaintScene(TZVXTheme* theme, int scale) {
  ScenePainter p(theme, false);
  p.Paint();
  return ScaleScene(p.TakeImage(), scale);
}

// The record is made at scale 1, so the coordinates given to Probe and OwnerAt are scene pixels
// and not those of an enlarged picture.
SceneRecord RecordScene(TZVXTheme* theme) {
  ScenePainter p(theme, true);
  p.Paint();
  return p.TakeRecord();
}

}  // namespace zvx
