// SPDX-License-Identifier: MIT
// The theme contract: records, flags, enumerations and metric ids, the
// abstract theme, the registry of theme classes by name, the system-change
// manager with its shared state, and the current theme with its listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/platform/Canvas.h"
#include "framework/platform/ImageList.h"
#include "framework/platform/Types.h"
#include "framework/platform/VisualStyles.h"

namespace zvx {

using HWND = uintptr_t;

// ---- View types --------------------------------------------------------------------
constexpr int32_t VT_TOOLBAR = 0x1000;
constexpr int32_t VT_POPUP = 0x2000;
constexpr int32_t VT_DOCKPANEL = 0x4000;
constexpr int32_t VT_DOCKWINDOW = 0x8000;
constexpr int32_t VT_STATUSBAR = 0x10000;
constexpr int32_t TVT_NORMALTOOLBAR = 0x1001;
constexpr int32_t TVT_MENUSTRIP = 0x1002;
constexpr int32_t TVT_TOOLWINDOW = 0x1004;
constexpr int32_t TVT_EMBEDDED = 0x200;
constexpr int32_t TVT_RESIZABLE = 0x400;
constexpr int32_t TVT_FLOATING = 0x800;
constexpr int32_t PVT_POPUPMENU = 0x2001;
constexpr int32_t PVT_LISTBOX = 0x2002;
constexpr int32_t PVT_TOOLBOX = 0x2004;
constexpr int32_t PVT_CHEVRONMENU = 0x2008;
constexpr int32_t DPVT_FLOATING = 0x800;
constexpr int32_t DPVT_RESIZABLE = 0x400;
constexpr int32_t DPVT_NORMAL = 0x4001;
constexpr int32_t DWVT_FLOATING = 0x800;
constexpr int32_t DWVT_RESIZABLE = 0x400;
constexpr int32_t DWVT_NORMAL = 0x8001;

// The masks by which themes test view kinds.
inline bool HasAllBits(int32_t v, int32_t mask) { return (v & mask) == mask; }
inline bool IsNormalToolbar(int32_t vt) { return HasAllBits(vt, TVT_NORMALTOOLBAR); }
inline bool IsMenuStrip(int32_t vt) { return HasAllBits(vt, TVT_MENUSTRIP); }
inline bool IsToolWindow(int32_t vt) { return HasAllBits(vt, TVT_TOOLWINDOW); }
inline bool IsPopupMenu(int32_t vt) { return HasAllBits(vt, PVT_POPUPMENU); }
inline bool IsToolbox(int32_t vt) { return HasAllBits(vt, PVT_TOOLBOX); }
inline bool IsEmbeddedToolbar(int32_t vt) { return HasAllBits(vt, VT_TOOLBAR | TVT_EMBEDDED); }

// ---- Item options --------------------------------------------------------------------
constexpr int32_t IO_TOOLBARSTYLE = 0x01;
constexpr int32_t IO_SUBMENUITEM = 0x04;
constexpr int32_t IO_COMBO = 0x08;
constexpr int32_t IO_DESIGNING = 0x10;
constexpr int32_t IO_APPACTIVE = 0x20;
constexpr int32_t IO_RADIO = 0x40;

// ---- Enumerations (one byte; any byte value can arrive) ---------------------------
enum TZVXHoverKind : uint8_t { hkNone = 0, hkKeyboardHover = 1, hkMouseHover = 2 };
enum TZVXComboPart : uint8_t { cpNone = 0, cpCombo = 1, cpSplitLeft = 2, cpSplitRight = 3 };
enum TBorderStyle : uint8_t { bsNone = 0, bsSingle = 1 };

constexpr int32_t EBT_DROPDOWN = 1, EBT_SPIN = 2;
constexpr int32_t EBDS_DISABLED = 1, EBDS_HOT = 2, EBDS_PRESSED = 4;
constexpr int32_t EBSS_DISABLED = 1, EBSS_HOT = 2, EBSS_UP = 4, EBSS_DOWN = 8;
constexpr int32_t CDBS_VISIBLE = 1, CDBS_HOT = 2, CDBS_PRESSED = 4;
constexpr int32_t DOCKPOS_TOP = 1, DOCKPOS_BOTTOM = 2, DOCKPOS_LEFT = 3, DOCKPOS_RIGHT = 4;
constexpr int32_t GRIP_DOUBLE = 0, GRIP_NONE = 1, GRIP_SINGLE = 2;
constexpr int32_t PSB_UP = 1, PSB_DOWN = 2, PSB_LEFT = 3, PSB_RIGHT = 4;
constexpr int32_t FCK_CHECKBOX = 1, FCK_RADIOBUTTON = 2;
constexpr int32_t FCS_CHECKED = 1, FCS_MIXED = 2, FCS_DISABLED = 4, FCS_HOT = 8, FCS_PUSHED = 16;
constexpr int32_t STP_BODY = 0, STP_PANE = 1, STP_LASTPANE = 2, STP_GRIP = 3;
constexpr int32_t PSH_NONE = 0, PSH_SYSTEM = 1, PSH_EXCLUDEPARENT = 2, PSH_OWN = 3;
constexpr int32_t WRP_BORDER = 1, WRP_CAPTION = 2, WRP_CLOSEBUTTON = 4;

// ---- Margin and metric ids -------------------------------------------------------------
constexpr int32_t MID_TOOLBAR_BUTTON = 1, MID_MENU_ITEM = 2, MID_STATUS_PANE = 3;
constexpr int32_t IMT_SPLIT_ARROW_WIDTH = 10;
constexpr int32_t IMT_DROPDOWN_ARROW_WIDTH = 20;
constexpr int32_t IMT_DROPDOWN_ARROW_MARGIN = 21;
constexpr int32_t IMT_MENU_IMAGE_TEXT_GAP = 32;
constexpr int32_t IMT_MENU_CAPTION_LEFT = 33;
constexpr int32_t IMT_MENU_CAPTION_RIGHT = 34;
constexpr int32_t IMT_MENU_SEPARATOR_SIZE = 35;
constexpr int32_t IMT_RESERVED_36 = 36;
constexpr int32_t IMT_RESERVED_37 = 37;
constexpr int32_t IMT_TOOLBAR_SEPARATOR_SIZE = 50;
constexpr int32_t IMT_EDIT_FRAME_WIDTH = 60;
constexpr int32_t IMT_EDIT_TEXT_MARGIN_H = 61;
constexpr int32_t IMT_EDIT_TEXT_MARGIN_V = 62;
constexpr int32_t IMT_EDIT_BUTTON_WIDTH = 65;
constexpr int32_t IMT_EDIT_MENU_RIGHT_INDENT = 66;
constexpr int32_t BMT_POPUP_OVERLAPS_PARENT = 1;
constexpr int32_t BMT_EDIT_MENU_FULL_SELECT = 3;
constexpr int32_t BMT_EDIT_EVEN_HEIGHT = 4;
constexpr int32_t BMT_THEME_PAINTS_DOCK = 5;
constexpr int32_t BMT_SOLID_TOOLBAR_NC = 6;
constexpr int32_t BMT_SOLID_TOOLBAR_CLIENT = 7;

// ---- Notifications -----------------------------------------------------------------------
constexpr int KM_SYSCHANGE = 1336;
constexpr int KM_THEMECHANGE = 1338;
constexpr int SCN_BEFORE = 1, SCN_CHANGE = 2, SCN_AFTER = 3, SCN_APPACTIVATE = 4, SCN_APPDEACTIVATE = 5;

// ---- Records -------------------------------------------------------------------------------
struct TZVXItemInfo {
  int32_t ViewType = 0;
  int32_t ItemOptions = 0;
  bool Enabled = true;
  bool Pushed = false;
  TZVXHoverKind HoverKind = hkNone;
  bool Selected = false;
  bool ImageShown = false;
  int32_t ImageWidth = 0;
  int32_t ImageHeight = 0;
  bool IsVertical = false;
  TZVXComboPart ComboPart = cpNone;
  bool IsPopupParent = false;
  int32_t PopupMargin = 0;
};

struct TZVXEditBtnInfo {
  int32_t ButtonType = 0;
  int32_t ButtonState = 0;
};

struct TZVXEditInfo {
  int32_t LeftBtnWidth = 0;
  int32_t RightBtnWidth = 0;
  TZVXEditBtnInfo LeftButton;
  TZVXEditBtnInfo RightButton;
};

struct TZVXToolbarInfo {
  HWND Window = 0;
  int32_t ViewType = 0;
  bool IsVertical = false;
  bool AllowDrag = false;
  TBorderStyle BorderStyle = bsNone;
  TPoint BorderSize;
  int32_t ClientWidth = 0;
  int32_t ClientHeight = 0;
  int32_t GripStyle = 0;
  int32_t CloseButtonState = 0;
  TColor BackColor = clBtnFace;
};

struct TZVXDockPanelInfo {
  HWND Window = 0;
  int32_t ViewType = 0;
  bool IsVertical = false;
  bool AllowDrag = false;
  TBorderStyle BorderStyle = bsNone;
  TPoint BorderSize;
  int32_t ClientWidth = 0;
  int32_t ClientHeight = 0;
  bool ShowCaption = false;
  int32_t CloseButtonState = 0;
  const char* Caption = nullptr;  // may be null: then no text is written
  TColor BackColor = clBtnFace;
};

struct TZVXWindowInfo {
  HWND FrameWindow = 0;
  HWND Window = 0;
  int32_t ViewType = 0;
  int32_t ClientWidth = 0;
  int32_t ClientHeight = 0;
  bool ShowCaption = false;
  TPoint FrameBorderSize;
  int32_t CloseButtonState = 0;
  int32_t PartsToPaint = 0;
  const char* Caption = nullptr;  // may be null
  TColor BackColor = clBtnFace;
  bool IsActive = false;
};

struct TZVXPopupInfo {
  HWND Window = 0;
  int32_t ViewType = 0;
  TRect ParentItemRect;
  TPoint BorderSize;
};

struct TZVXMargins {
  int32_t LeftMargin = 0;
  int32_t RightMargin = 0;
  int32_t TopMargin = 0;
  int32_t BottomMargin = 0;
  friend bool operator==(const TZVXMargins&, const TZVXMargins&) = default;
};

// A message dispatched synchronously to an object's handler.
struct TMessage {
  int Msg = 0;
  intptr_t WParam = 0;
  intptr_t LParam = 0;
};

// Anything that can be subscribed to notifications.
class TZVXMessageTarget {
 public:
  virtual ~TZVXMessageTarget() = default;
  virtual void Dispatch(TMessage& msg) = 0;
};

// ---- The theme -------------------------------------------------------------------------------

class TZVXTheme : public TZVXMessageTarget {
 public:
  // Slot 0. Concrete themes subscribe to the system-change notification and
  // build their colours in their own constructors.
  explicit TZVXTheme(const std::string& name) : name_(name) {}
  ~TZVXTheme() override = default;
  TZVXTheme(const TZVXTheme&) = delete;
  TZVXTheme& operator=(const TZVXTheme&) = delete;

  const std::string& Name() const { return name_; }

  // Slots 1 to 33, in slot order.
  virtual TPoint QueryImageOffset(Canvas& Canvas, const TZVXItemInfo& ItemInfo, const TImageList* ImageList) = 0;
  virtual TColor QueryItemColor(const TZVXItemInfo& ItemInfo) = 0;
  virtual TColor QueryItemTextColor(const TZVXItemInfo& ItemInfo) = 0;
  virtual TColor QueryItemImageBackground(const TZVXItemInfo& ItemInfo) = 0;
  virtual void QueryMargins(int32_t MarginId, TZVXMargins& Margins) = 0;
  virtual int32_t QueryPopupShadowType() = 0;
  virtual void QueryViewBorder(int32_t ViewType, TPoint& Border) = 0;
  virtual TColor QueryViewColor(int32_t ViewType) = 0;
  virtual void QueryViewMargins(int32_t ViewType, TZVXMargins& Margins) = 0;
  virtual void PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor,
                            bool Transparent, int32_t ViewType) = 0;
  virtual void PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) = 0;
  virtual void PaintCaption(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const std::string& Caption,
                            unsigned Format, bool Rotated) = 0;
  virtual void PaintCheckMark(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) = 0;
  virtual void PaintChevron(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) = 0;
  virtual void PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                              const TZVXEditInfo& EditInfo) = 0;
  // May change ItemInfo.Pushed while painting a spin half; restores it before returning.
  virtual void PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& ItemInfo,
                               const TZVXEditBtnInfo& ButtonInfo) = 0;
  virtual void PaintDock(Canvas& Canvas, TRect ClientRect, TRect PaintRect, int32_t DockPosition) = 0;
  virtual void PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DockPanelInfo) = 0;
  virtual void PaintDropDownArrow(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) = 0;
  virtual void PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) = 0;
  virtual void PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) = 0;
  virtual void PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const TImageList* ImageList,
                          int32_t ImageIndex) = 0;
  virtual void PaintMDIButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, unsigned ButtonKind) = 0;
  virtual void PaintMenuItem(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) = 0;
  virtual void PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) = 0;
  virtual void PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) = 0;
  virtual void PaintPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PopupInfo) = 0;
  virtual void PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                              bool LineSeparator) = 0;
  virtual void PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) = 0;
  virtual void PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void* Params) = 0;
  virtual void PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) = 0;
  virtual int32_t QueryIntegerMetric(int32_t Id) = 0;
  virtual bool QueryBooleanMetric(int32_t Id) = 0;

 private:
  std::string name_;
};

// ---- Geometry helpers ---------------------------------------------------------------------
TRect CaptionRect(const TZVXWindowInfo& WindowInfo, bool AdjustForBorder, bool LessCloseButton);
TRect CloseButtonRect(const TZVXWindowInfo& WindowInfo, bool AdjustForBorder);
int32_t GripSize(const TZVXToolbarInfo& ToolbarInfo);
TRect ToolbarCloseButtonRect(const TZVXToolbarInfo& ToolbarInfo);

// ---- Registry --------------------------------------------------------------------------------

// A theme class: the virtual constructor, given the registered name.
using TZVXThemeClass = std::function<std::unique_ptr<TZVXTheme>(const std::string& Name)>;

// Registry failures carry the platform's message texts.
class EZVXThemeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// An internal consistency check failed ("Assertion failure").
class EAssertionFailed : public std::logic_error {
 public:
  EAssertionFailed() : std::logic_error("Assertion failure") {}
};

// Names are kept as given, cut to 255 characters, and compared with ASCII case
// folding (the cut applies to looked-up names too).
void RegisterThemeClass(const std::string& Name, TZVXThemeClass ThemeClass);
bool IsThemeRegistered(const std::string& Name);
void ListRegisteredThemes(std::vector<std::string>* List);
// The registered names with their classes, in registration order, and the
// step that registers those a thread lacks: a worker thread paints the themes
// the thread that started the work registered, besides the built-in ones.
std::vector<std::pair<std::string, TZVXThemeClass>> RegisteredThemeClasses();
void RegisterMissingThemeClasses(const std::vector<std::pair<std::string, TZVXThemeClass>>& Classes);
TZVXTheme* AcquireTheme(const std::string& Name);
void ReleaseTheme(TZVXTheme*& Theme);
// Number of live references to the named theme (0 when not created).
int32_t ThemeRefCount(const std::string& Name);

// ---- System-change manager and shared state ------------------------------------------------
extern thread_local bool LowColorDisplay;
extern thread_local bool WhiteButtonFace;
extern thread_local bool NoColorBlending;
extern thread_local bool VisualStylesActive;
extern thread_local TColor ToolbarColor;
extern thread_local TColor ToolbarTextColor;
extern thread_local bool FlatMenusActive;
extern thread_local TColor MenuBackColor;
extern thread_local TColor MenuTextColor;
extern thread_local TColor HotLightColor;

// The visual-style data of the nine classes, opened by every refresh while
// VisualStylesActive and closed by the next one (0 when closed or when the
// style lacks the class). Themes draw and query with these.
struct TZVXStyleHandles {
  HTHEME Button = 0, Scrollbar = 0, Rebar = 0, Toolbar = 0, Window = 0, Combobox = 0, Explorerbar = 0,
         Status = 0, Spin = 0;
};
extern thread_local TZVXStyleHandles StyleHandles;

void SubscribeSysChange(TZVXMessageTarget* Obj);
void UnsubscribeSysChange(TZVXMessageTarget* Obj);
void SetSystemOption(int32_t Id, int32_t Value);
int32_t GetSystemOption(int32_t Id);
// Runs the manager's refresh of the shared state (also done at start-up).
void RefreshSystemState();
// Called by the drawing-helper unit to rebuild its scratch objects and reset
// its gradient caches on a system change (set once at start-up).
void SetSystemRefreshHooks(std::function<void()> rebuildScratch, std::function<void()> resetCaches);
// Source of the toolbar fill and text colours while visual styles are active.
// Unset (the normal case): the style data's toolbar class, part 0, state 0.
// A hook replaces that source (tests); returning false keeps clBtnFace and
// clBtnText.
using TToolbarStyleColors = std::function<bool(TColor& Fill, TColor& Text)>;
void SetToolbarStyleColorsHook(TToolbarStyleColors hook);
// Whether the application is active, as the last activate/deactivate told it
// (active until told otherwise).
bool ApplicationActive();

// A concrete theme's common part: it subscribes to the system-change
// notification for its whole life and rebuilds its colours on the change pass.
// Every concrete theme calls SetupColorCache at the end of its own constructor
// (a theme class that others derive from builds its colours once per level of
// construction unless it offers its subclasses a constructor that skips it).
class TZVXCustomTheme : public TZVXTheme {
 public:
  explicit TZVXCustomTheme(const std::string& Name) : TZVXTheme(Name) { SubscribeSysChange(this); }
  ~TZVXCustomTheme() override { UnsubscribeSysChange(this); }

  void Dispatch(TMessage& msg) override {
    if (msg.Msg == KM_SYSCHANGE && msg.WParam == SCN_CHANGE) SetupColorCache();
  }
  // Rebuilds the colour cache from the system colours and the shared state.
  virtual void SetupColorCache() = 0;
};

// ---- Current theme -------------------------------------------------------------------------------
TZVXTheme* CurrentTheme();
void SetCurrentTheme(const std::string& Name);
std::string CurrentThemeName();
void AddThemeListener(TZVXMessageTarget* Obj);
void RemoveThemeListener(TZVXMessageTarget* Obj);

// Starts the framework (once): the manager and its first refresh, then
// `defaultName` registered with `defaultClass` and made the current theme.
// The other themes are registered afterwards by the theme list
// (themes/ZVXThemeList.h), which fixes the start-up order.
void InitializeFramework(const std::string& defaultName, TZVXThemeClass defaultClass);
// Shuts down: releases the current theme, removes the environment listener,
// empties the registry (freeing any instance still held). Safe to call twice.
void FinalizeFramework();
// Brings the whole unit back to its state before start-up, for tests: shuts
// down, forgets every registration, subscriber and listener, and resets the
// options and the application-active state. Hooks are kept.
void ResetRegistryForTests();

}  // namespace zvx
