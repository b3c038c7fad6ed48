// SPDX-License-Identifier: MIT
// Geometry helpers on the records, the registry of theme classes, the
// system-change manager with the shared system state, and the current theme
// with its listeners (the nexus).
#include "framework/ZVXThemes.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "framework/platform/Environment.h"

namespace zvx {

// ---- Geometry helpers ---------------------------------------------------------------------

TRect CaptionRect(const TZVXWindowInfo& WindowInfo, bool AdjustForBorder, bool LessCloseButton) {
  TRect r{0, 0, WindowInfo.ClientWidth, WrapSub(GetSystemMetrics(SM_CYSMCAPTION), 1)};
  if (LessCloseButton) r.Right = WrapSub(r.Right, r.Bottom);
  if (AdjustForBorder) OffsetRect(r, WindowInfo.FrameBorderSize.X, WindowInfo.FrameBorderSize.Y);
  return r;
}

TRect CloseButtonRect(const TZVXWindowInfo& WindowInfo, bool AdjustForBorder) {
  TRect r = CaptionRect(WindowInfo, AdjustForBorder, false);
  r.Left = WrapSub(r.Right, WrapSub(r.Bottom, r.Top));
  return r;
}

int32_t GripSize(const TZVXToolbarInfo& ToolbarInfo) {
  if (!ToolbarInfo.AllowDrag) return 0;
  if (ToolbarInfo.CloseButtonState & CDBS_VISIBLE) return 14;
  switch (ToolbarInfo.GripStyle) {
    case GRIP_DOUBLE: return 9;
    case GRIP_SINGLE: return 6;
    default: return 0;  // no grip, or a style the framework never sends
  }
}

TRect ToolbarCloseButtonRect(const TZVXToolbarInfo& ToolbarInfo) {
  const int32_t side = GripSize(ToolbarInfo) - 1;
  int32_t x = ToolbarInfo.BorderSize.X;
  if (ToolbarInfo.IsVertical) x = WrapSub(WrapAdd(x, ToolbarInfo.ClientWidth), side);
  const int32_t y = ToolbarInfo.BorderSize.Y;
  return TRect{x, y, WrapAdd(x, side), WrapAdd(y, side)};
}

// ---- Shared state ------------------------------------------------------------------------------

thread_local bool LowColorDisplay = false;
thread_local bool WhiteButtonFace = false;
thread_local bool NoColorBlending = false;
thread_local bool VisualStylesActive = false;
thread_local TColor ToolbarColor = clBtnFace;
thread_local TColor ToolbarTextColor = clBtnText;
thread_local bool FlatMenusActive = false;
thread_local TColor MenuBackColor = clMenu;
thread_local TColor MenuTextColor = clMenuText;
thread_local TColor HotLightColor = clHotLight;
thread_local TZVXStyleHandles StyleHandles;

namespace {

constexpr size_t kMaxThemeName = 255;

struct TThemeEntry {
  std::string ThemeName;
  TZVXThemeClass ThemeClass;
  std::unique_ptr<TZVXTheme> Instance;
  int32_t RefCount = 0;
};

// Relays system changes to the framework's listeners and holds the current theme.
class TZVXNexus : public TZVXMessageTarget {
 public:
  void Dispatch(TMessage& msg) override;
};

// The unit's whole state. Kept on the heap and never destroyed, so that a theme
// still alive at program exit never reaches a subscriber list that is gone.
struct TUnitState {
  // Registry.
  std::vector<TThemeEntry> Entries;
  // Manager.
  bool ManagerCreated = false;
  bool EnableVisualStyles = true;
  int32_t FlatMenuStyle = 0;
  std::vector<TZVXMessageTarget*> Notifies;
  bool AppActive = true;
  std::function<void()> RebuildScratch;
  std::function<void()> ResetCaches;
  TToolbarStyleColors ToolbarStyleColors;
  // Current theme and the nexus.
  TZVXTheme* Current = nullptr;
  std::unique_ptr<TZVXNexus> Nexus;
  std::vector<TZVXMessageTarget*> Listeners;
};

TUnitState& S() {
  static thread_local TUnitState* state = new TUnitState;
  return *state;
}

std::string CutName(const std::string& name) {
  return name.size() > kMaxThemeName ? name.substr(0, kMaxThemeName) : name;
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

// Index of the entry registered under `name`, or -1.
ptrdiff_t FindEntry(const std::string& name) {
  const std::string key = CutName(name);
  auto& entries = S().Entries;
  for (size_t i = 0; i < entries.size(); ++i)
    if (SameName(entries[i].ThemeName, key)) return ptrdiff_t(i);
  return -1;
}

// Sends one message to every object of `list`, walking by index over the
// count taken at the start. An object that (against the rules) leaves the list
// during the pass ends the walk early instead of reading past its end.
void DispatchToAll(const std::vector<TZVXMessageTarget*>& list, int msgId, intptr_t code, intptr_t second) {
  const size_t count = list.size();
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    TMessage msg{msgId, code, second};
    list[i]->Dispatch(msg);
  }
}

void NotifySubscribers(intptr_t code) { DispatchToAll(S().Notifies, KM_SYSCHANGE, code, 0); }

void NotifyListeners(intptr_t code, intptr_t switched) {
  DispatchToAll(S().Listeners, KM_THEMECHANGE, code, switched);
}

void TZVXNexus::Dispatch(TMessage& msg) {
  if (msg.Msg == KM_SYSCHANGE) NotifyListeners(msg.WParam, 0);
}

// ---- Manager -----------------------------------------------------------------------------------

// The manager's hidden window: what the environment reports.
void ManagerWindowProc(EnvChange change) {
  switch (change) {
    case EnvChange::SysColors:
    case EnvChange::DisplayMode:
    case EnvChange::VisualStyle:
      RefreshSystemState();
      if (S().ResetCaches) S().ResetCaches();
      if (!S().Notifies.empty())
        for (intptr_t code : {SCN_BEFORE, SCN_CHANGE, SCN_AFTER}) NotifySubscribers(code);
      break;
    case EnvChange::AppActivate:
      S().AppActive = true;
      NotifySubscribers(SCN_APPACTIVATE);
      break;
    case EnvChange::AppDeactivate:
      S().AppActive = false;
      NotifySubscribers(SCN_APPDEACTIVATE);
      break;
  }
}

void CloseStyleHandles() {
  TZVXStyleHandles& h = StyleHandles;
  for (HTHEME* p : {&h.Button, &h.Scrollbar, &h.Rebar, &h.Toolbar, &h.Window, &h.Combobox, &h.Explorerbar,
                    &h.Status, &h.Spin}) {
    CloseThemeData(*p);
    *p = 0;
  }
}

void CreateManager() {
  TUnitState& s = S();
  s.EnableVisualStyles = true;
  s.FlatMenuStyle = 0;
  s.Notifies.clear();
  s.ManagerCreated = true;
  RefreshSystemState();
  SetEnvironmentListener(ManagerWindowProc);
}

void FreeManager() {
  TUnitState& s = S();
  if (!s.ManagerCreated) return;
  SetEnvironmentListener(nullptr);
  CloseStyleHandles();
  VisualStylesActive = false;
  s.Notifies.clear();
  s.ManagerCreated = false;
}

void FreeNexus() {
  TUnitState& s = S();
  if (s.Nexus) {
    UnsubscribeSysChange(s.Nexus.get());
    s.Nexus.reset();
  }
  // Shutting down never throws: a current theme the registry no longer knows
  // is simply dropped (the registry frees what it still holds).
  if (s.Current) {
    try {
      ReleaseTheme(s.Current);
    } catch (const EZVXThemeError&) {
    }
  }
  s.Current = nullptr;
  s.Listeners.clear();
}

// Frees every instance still held, then forgets the entries. Instances are
// moved out first, so a destructor that looks at the registry finds it sound.
void ClearRegistry() {
  std::vector<TThemeEntry> entries = std::move(S().Entries);
  S().Entries.clear();
  for (auto& e : entries) e.Instance.reset();
}

}  // namespace

// ---- Registry ----------------------------------------------------------------------------------

void RegisterThemeClass(const std::string& Name, TZVXThemeClass ThemeClass) {
  if (Name.empty() || !ThemeClass) throw EZVXThemeError("Cannot register theme");
  if (FindEntry(Name) >= 0) throw EZVXThemeError("Theme " + Name + " is already registered");
  S().Entries.push_back(TThemeEntry{CutName(Name), std::move(ThemeClass), nullptr, 0});
}

bool IsThemeRegistered(const std::string& Name) { return FindEntry(Name) >= 0; }

std::vector<std::pair<std::string, TZVXThemeClass>> RegisteredThemeClasses() {
  std::vector<std::pair<std::string, TZVXThemeClass>> classes;
  for (const auto& e : S().Entries) classes.emplace_back(e.ThemeName, e.ThemeClass);
  return classes;
}

void RegisterMissingThemeClasses(const std::vector<std::pair<std::string, TZVXThemeClass>>& Classes) {
  for (const auto& [name, themeClass] : Classes)
    if (FindEntry(name) < 0) RegisterThemeClass(name, themeClass);
}

void ListRegisteredThemes(std::vector<std::string>* List) {
  if (!List) throw EAssertionFailed();
  for (const auto& e : S().Entries) List->push_back(e.ThemeName);
}

TZVXTheme* AcquireTheme(const std::string& Name) {
  const ptrdiff_t index = FindEntry(Name);
  if (index < 0) throw EZVXThemeError("Unknown theme " + Name);
  if (S().Entries[size_t(index)].RefCount == 0) {
    if (S().Entries[size_t(index)].Instance) throw EAssertionFailed();
    // Copies: the constructor may register or acquire other themes.
    const std::string registered = S().Entries[size_t(index)].ThemeName;
    const TZVXThemeClass themeClass = S().Entries[size_t(index)].ThemeClass;
    std::unique_ptr<TZVXTheme> theme = themeClass(registered);
    if (!theme) throw EAssertionFailed();
    TZVXTheme* raw = theme.get();
    S().Entries[size_t(index)].Instance = std::move(theme);
    try {
      TMessage msg{KM_SYSCHANGE, S().AppActive ? 1 : 0, 0};
      raw->Dispatch(msg);
    } catch (...) {
      std::unique_ptr<TZVXTheme> failed = std::move(S().Entries[size_t(index)].Instance);
      throw;
    }
  }
  TThemeEntry& entry = S().Entries[size_t(index)];
  ++entry.RefCount;
  return entry.Instance.get();
}

void ReleaseTheme(TZVXTheme*& Theme) {
  auto& entries = S().Entries;
  auto it = std::find_if(entries.begin(), entries.end(),
                         [&](const TThemeEntry& e) { return e.Instance.get() == Theme; });
  if (it == entries.end()) throw EZVXThemeError("Cannot release theme");
  if (it->RefCount < 1) throw EZVXThemeError("Cannot release theme " + it->ThemeName);
  if (--it->RefCount == 0) {
    std::unique_ptr<TZVXTheme> freed = std::move(it->Instance);
    Theme = nullptr;
    freed.reset();  // the theme's destructor runs with the entry already cleared
  }
}

int32_t ThemeRefCount(const std::string& Name) {
  const ptrdiff_t index = FindEntry(Name);
  return index < 0 ? 0 : S().Entries[size_t(index)].RefCount;
}

// ---- Manager -----------------------------------------------------------------------------------

void SubscribeSysChange(TZVXMessageTarget* Obj) {
  if (Obj) S().Notifies.push_back(Obj);
}

void UnsubscribeSysChange(TZVXMessageTarget* Obj) {
  auto& list = S().Notifies;
  auto it = std::find(list.begin(), list.end(), Obj);
  if (it != list.end()) list.erase(it);
}

int32_t GetSystemOption(int32_t Id) {
  switch (Id) {
    case 1: return S().FlatMenuStyle;
    case 2: return S().EnableVisualStyles ? 0 : 1;
    default: return -1;
  }
}

void SetSystemOption(int32_t Id, int32_t Value) {
  TUnitState& s = S();
  switch (Id) {
    case 1:
      // Only the three styles exist; anything else is ignored.
      if (Value < 0 || Value > 2 || Value == s.FlatMenuStyle) return;
      s.FlatMenuStyle = Value;
      break;
    case 2: {
      const bool enable = Value == 0;
      if (enable == s.EnableVisualStyles) return;
      s.EnableVisualStyles = enable;
      break;
    }
    default:
      return;
  }
  RefreshSystemState();
  for (intptr_t code : {SCN_BEFORE, SCN_CHANGE, SCN_AFTER}) NotifySubscribers(code);
}

void RefreshSystemState() {
  TUnitState& s = S();
  // 1. The drawing helpers' scratch bitmaps and caption font.
  if (s.RebuildScratch) s.RebuildScratch();
  // 2. Screen depth and button face.
  LowColorDisplay = GetDeviceBitsPerPixel() * GetDevicePlanes() < 12;
  WhiteButtonFace = GetSysColor(COLOR_BTNFACE) == 0xFFFFFF;
  NoColorBlending = LowColorDisplay || WhiteButtonFace;
  // 3 and 4. Style data is closed and reopened: active only when the platform
  // reports styles in force for the application and they are not switched off.
  CloseStyleHandles();
  VisualStylesActive = s.EnableVisualStyles && IsThemeActive() && IsAppThemed();
  if (VisualStylesActive) {
    TZVXStyleHandles& h = StyleHandles;
    h.Button = OpenThemeData("BUTTON");
    h.Scrollbar = OpenThemeData("SCROLLBAR");
    h.Rebar = OpenThemeData("REBAR");
    h.Toolbar = OpenThemeData("TOOLBAR");
    h.Window = OpenThemeData("WINDOW");
    h.Combobox = OpenThemeData("COMBOBOX");
    h.Explorerbar = OpenThemeData("EXPLORERBAR");
    h.Status = OpenThemeData("STATUS");
    h.Spin = OpenThemeData("SPIN");
  }
  // 5. Toolbar colours.
  ToolbarColor = clBtnFace;
  ToolbarTextColor = clBtnText;
  if (VisualStylesActive) {
    TColor fill = clBtnFace, text = clBtnText;
    if (s.ToolbarStyleColors) {
      if (!s.ToolbarStyleColors(fill, text)) fill = clBtnFace, text = clBtnText;
    } else {
      COLORREF c = 0;
      if (SUCCEEDED(GetThemeColor(StyleHandles.Toolbar, 0, 0, TMT_FILLCOLOR, &c))) fill = c;
      if (SUCCEEDED(GetThemeColor(StyleHandles.Toolbar, 0, 0, TMT_TEXTCOLOR, &c))) text = c;
    }
    ToolbarColor = fill;
    ToolbarTextColor = text;
  }
  // 6. Menu colours.
  const bool systemFlat = GetFlatMenu();
  if (systemFlat && s.FlatMenuStyle != 1) {
    FlatMenusActive = true;
    MenuBackColor = clMenu;
    MenuTextColor = clMenuText;
  } else if (systemFlat) {
    FlatMenusActive = false;
    MenuBackColor = ToolbarColor;
    MenuTextColor = ToolbarTextColor;
  } else if (s.FlatMenuStyle == 2) {
    FlatMenusActive = true;
    MenuBackColor = clWindow;
    MenuTextColor = clWindowText;
  } else {
    FlatMenusActive = false;
    MenuBackColor = clMenu;
    MenuTextColor = clMenuText;
  }
}

void SetSystemRefreshHooks(std::function<void()> rebuildScratch, std::function<void()> resetCaches) {
  S().RebuildScratch = std::move(rebuildScratch);
  S().ResetCaches = std::move(resetCaches);
}

void SetToolbarStyleColorsHook(TToolbarStyleColors hook) { S().ToolbarStyleColors = std::move(hook); }

bool ApplicationActive() { return S().AppActive; }

// ---- Current theme -----------------------------------------------------------------------------

TZVXTheme* CurrentTheme() { return S().Current; }

void SetCurrentTheme(const std::string& Name) {
  if (!IsThemeRegistered(Name)) return;
  TUnitState& s = S();
  // Release first: re-selecting the current theme builds a fresh instance.
  if (s.Current) ReleaseTheme(s.Current);
  s.Current = nullptr;
  s.Current = AcquireTheme(Name);
  for (intptr_t code : {SCN_BEFORE, SCN_CHANGE, SCN_AFTER}) NotifyListeners(code, 1);
}

std::string CurrentThemeName() { return S().Current ? S().Current->Name() : std::string(); }

void AddThemeListener(TZVXMessageTarget* Obj) {
  auto& list = S().Listeners;
  if (Obj && std::find(list.begin(), list.end(), Obj) == list.end()) list.push_back(Obj);
}

void RemoveThemeListener(TZVXMessageTarget* Obj) {
  auto& list = S().Listeners;
  auto it = std::find(list.begin(), list.end(), Obj);
  if (it != list.end()) list.erase(it);
}

// ---- Start-up and shut-down ----------------------------------------------------------------------

void InitializeFramework(const std::string& defaultName, TZVXThemeClass defaultClass) {
  FinalizeFramework();
  TUnitState& s = S();
  // The registry unit: hot-light colour, empty registry, the manager.
  HotLightColor = CurrentEnvironment().hotLightBrush ? clHotLight : clHighlight;
  ClearRegistry();
  CreateManager();
  // The framework: the default theme, current from the start, then the nexus.
  s.Current = nullptr;
  RegisterThemeClass(defaultName, std::move(defaultClass));
  s.Current = AcquireTheme(defaultName);
  s.Nexus = std::make_unique<TZVXNexus>();
  SubscribeSysChange(s.Nexus.get());
}

void FinalizeFramework() {
  FreeNexus();
  FreeManager();
  ClearRegistry();
}

void ResetRegistryForTests() {
  FinalizeFramework();
  TUnitState& s = S();
  s.Notifies.clear();
  s.Listeners.clear();
  s.EnableVisualStyles = true;
  s.FlatMenuStyle = 0;
  s.AppActive = true;
}

}  // namespace zvx
