// SPDX-License-Identifier: MIT
// The theme registry, the system-change manager, the current theme and the
// geometry helpers of the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/ZVXThemes.h"
#include "framework/platform/Environment.h"
#include "framework/platform/StyleData.h"

namespace zvx {
namespace {

// ---- Test doubles --------------------------------------------------------------------------------

// One log shared by every fake, so that the order across objects can be checked.
std::vector<std::string>& Events() {
  // The function-local static is built on first use and outlives each test. The log would
  // therefore carry over from one test to the next if SetUp did not clear it.
  static std::vector<std::string> events;
  return events;
}

// Counts constructions over the whole run and is not reset between tests, so a test may compare
// serials with each other but not with fixed numbers. A construction that throws uses up a number
// too.
int& Serial() {
  static int serial = 0;
  return serial;
}

// Destructor runs by theme name. Reading a name with operator[] inserts it with count 0, so a test
// that checks empty() must not look up a name first.
std::map<std::string, int>& Destroyed() {
  static std::map<std::string, int> destroyed;
  return destroyed;
}

// One-shot switch: the next FakeTheme constructor that sees it set clears it and throws.
bool& FailNextConstruction() {
  static bool fail = false;
  return fail;
}

// A theme that paints nothing and records what happens to it.
class FakeTheme : public TZVXCustomTheme {
 public:
  // The serial is taken in the initializer list, before the failure check. When the body throws,
  // the base part is destroyed but ~FakeTheme does not run, so a failed construction leaves no
  // entry in Destroyed().
  explicit FakeTheme(const std::string& name) : TZVXCustomTheme(name), serial_(++Serial()) {
    if (FailNextConstruction()) {
      // Cleared before the throw, otherwise the following attempt to build a theme would fail as
      // well.
      FailNextConstruction() = false;
      throw std::runtime_error("construction failed");
    }
    // During construction the virtual call resolves to this class's own override. The member
    // initializers have already run, so setups goes from 0 to 1 and a theme that was never rebuilt
    // shows exactly 1.
    SetupColorCache();
  }
  // The base part is still alive while this body runs, so Name() can still be read here.
  ~FakeTheme() override { ++Destroyed()[Name()]; }

  // The message is copied and logged before the base class handles it, so a log entry such as
  // "Default:sys:2" stands ahead of whatever that handling adds. The fake itself calls
  // SetupColorCache only from its constructor; a later rise in setups comes from framework code,
  // which is why the message must be passed on.
  void Dispatch(TMessage& msg) override {
    messages.push_back(msg);
    if (msg.Msg == KM_SYSCHANGE) Events().push_back(Name() + ":sys:" + std::to_string(msg.WParam));
    TZVXCustomTheme::Dispatch(msg);
  }
  // Copies the global display flags as they stand at the moment of the rebuild. This lets a test
  // tell whether the flags were refreshed before the theme was asked to rebuild, which reading the
  // globals afterwards could not show.
  void SetupColorCache() override {
    ++setups;
    sawWhiteFace = WhiteButtonFace;
    sawLowColor = LowColorDisplay;
    Events().push_back(Name() + ":setup");
  }

  int serial() const { return serial_; }
  int setups = 0;
  bool sawWhiteFace = false;
  bool sawLowColor = false;
  std::vector<TMessage> messages;

  // From here on the overrides give fixed neutral answers and the painters have empty bodies, so
  // the results of the tests depend on the registry and not on any drawing.
  TPoint QueryImageOffset(Canvas&, const TZVXItemInfo&, const TImageList*) override { return {}; }
  TColor QueryItemColor(const TZVXItemInfo&) override { return clNone; }
  TColor QueryItemTextColor(const TZVXItemInfo&) override { return clBtnText; }
  TColor QueryItemImageBackground(const TZVXItemInfo&) override { return clNone; }
  // The out parameters are overwritten with {}, so nothing the caller had in them is left behind.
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

 private:
  int serial_;
};

// Each call of the returned factory builds a new object and hands it over in a unique_ptr. The
// theme takes the name the factory is called with, so Name() shows which spelling the registry
// passed.
TZVXThemeClass FakeClass() {
  return [](const std::string& name) { return std::make_unique<FakeTheme>(name); };
}

// Gives null for a null pointer or a theme of another class. The tests mostly use the result
// unchecked, which holds as long as they register nothing but FakeClass().
FakeTheme* AsFake(TZVXTheme* t) { return dynamic_cast<FakeTheme*>(t); }

// A listener or subscriber that records what it receives.
class Recorder : public TZVXMessageTarget {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  // The log entry is tag, message, first and second parameter joined by colons. A first-pass theme
  // change caused by the system reaches listener "L" as "L:1338:1:0", the string the ordering test
  // looks up, so a change of format must be made there too.
  void Dispatch(TMessage& msg) override {
    received.push_back(msg);
    Events().push_back(tag_ + ":" + std::to_string(msg.Msg) + ":" + std::to_string(msg.WParam) + ":" +
                       std::to_string(msg.LParam));
  }
  // (code, second parameter) pairs of one message kind.
  std::vector<std::pair<intptr_t, intptr_t>> Codes(int msgId) const {
    // Keeps the order of arrival, so comparing the result with a list checks the sequence of the
    // codes as well as their number.
    std::vector<std::pair<intptr_t, intptr_t>> out;
    for (const auto& m : received)
      if (m.Msg == msgId) out.emplace_back(m.WParam, m.LParam);
    return out;
  }
  std::vector<TMessage> received;

 private:
  std::string tag_;
};

using Codes = std::vector<std::pair<intptr_t, intptr_t>>;

// Compares whole strings, so "Default:sys" would not count "Default:sys:2".
size_t CountOf(const std::string& event) {
  return size_t(std::count(Events().begin(), Events().end(), event));
}
// Gives the position of the first match, or the size of the log when there is none. A missing
// event would thus pass a "greater than" check, so callers should establish first that the event
// is there.
size_t IndexOf(const std::string& event) {
  return size_t(std::find(Events().begin(), Events().end(), event) - Events().begin());
}

// Only theme errors are turned into text; an exception of another type passes through and fails
// the test. The final text stands in for a call that did not throw, so a comparison with an
// expected message fails readably.
std::string ThemeError(const std::function<void()>& f) {
  try {
    f();
  } catch (const EZVXThemeError& e) {
    return e.what();
  }
  return "(no exception)";
}

// Starts from an empty vector on each call, because ListRegisteredThemes appends to what it is
// given.
std::vector<std::string> Registered() {
  std::vector<std::string> names;
  ListRegisteredThemes(&names);
  return names;
}

// Every test starts from a freshly started framework with "Default" current,
// in the Classic environment, and leaves nothing behind.
class RegistryTest : public ::testing::Test {
 protected:
  // The order matters. The log and the counters are cleared after the reset and the environment
  // change, both of which may touch themes left from before, and the failure switch is cleared
  // before InitializeFramework builds "Default". A test body therefore starts with the events of
  // that one construction already in the log.
  void SetUp() override {
    ResetRegistryForTests();
    SetEnvironment(Environment::Classic());
    Events().clear();
    Destroyed().clear();
    FailNextConstruction() = false;
    InitializeFramework("Default", FakeClass());
  }
  // The locals of the test body are gone by now, including recorders still on the listener list
  // and variables captured by the hooks. The registry and the hooks are therefore cleared before
  // SetEnvironment, which could otherwise call into them.
  void TearDown() override {
    ResetRegistryForTests();
    SetSystemRefreshHooks(nullptr, nullptr);
    SetToolbarStyleColorsHook(nullptr);
    SetEnvironment(Environment::Classic());
  }
  // Edits a copy of the current environment and sets it as a whole. Successive calls build on each
  // other: a field changed by one call stays changed in the next until a test sets Classic again.
  static void ChangeEnvironment(const std::function<void(Environment&)>& edit) {
    Environment env = CurrentEnvironment();
    edit(env);
    SetEnvironment(env);
  }
};

// ---- Registration ---------------------------------------------------------------------------------

TEST_F(RegistryTest, RegistrationFailuresCarryTheirMessagesAndChangeNothing) {
  // The duplicate check ignores ASCII case, and the message repeats the spelling of the rejected
  // call, not the registered "Default".
  EXPECT_EQ(ThemeError([] { RegisterThemeClass("default", FakeClass()); }),
            "Theme default is already registered");
  EXPECT_EQ(ThemeError([] { RegisterThemeClass("DEFAULT", FakeClass()); }),
            "Theme DEFAULT is already registered");
  EXPECT_EQ(ThemeError([] { RegisterThemeClass("", FakeClass()); }), "Cannot register theme");
  EXPECT_EQ(ThemeError([] { RegisterThemeClass("Stripes", nullptr); }), "Cannot register theme");
  EXPECT_EQ(Registered(), std::vector<std::string>{"Default"});
  EXPECT_FALSE(IsThemeRegistered("Stripes"));
}

TEST_F(RegistryTest, NamesFoldOnlyAsciiLettersAndKeepTheirRegisteredSpelling) {
  RegisterThemeClass("OfficeXP", FakeClass());
  EXPECT_TRUE(IsThemeRegistered("officexp"));
  EXPECT_TRUE(IsThemeRegistered("OFFICEXP"));
  // A trailing space counts as part of the name; lookups do not trim.
  EXPECT_FALSE(IsThemeRegistered("OfficeXP "));
  EXPECT_FALSE(IsThemeRegistered(""));

  TZVXTheme* t = AcquireTheme("OFFICEXP");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Name(), "OfficeXP");
  EXPECT_EQ(AcquireTheme("officeXp"), t);
  // The two acquires used different spellings but count on the same entry.
  EXPECT_EQ(ThemeRefCount("OfficeXP"), 2);

  // Letters outside ASCII are compared byte for byte: these two are different names.
  RegisterThemeClass("\xC3\x84ra", FakeClass());   // capital A with diaeresis
  // The two names differ only in their second byte, 0x84 against 0xA4. These are 0x20 apart, the
  // same distance as between ASCII capitals and small letters, so a fold reaching beyond ASCII
  // could join them. The hex escape ends before "r" because that is not a hex digit; a letter from
  // a to f there would be read as part of it.
  RegisterThemeClass("\xC3\xA4ra", FakeClass());   // small a with diaeresis
  EXPECT_EQ(Registered(), (std::vector<std::string>{"Default", "OfficeXP", "\xC3\x84ra", "\xC3\xA4ra"}));
}

TEST_F(RegistryTest, NamesAreCutTo255Characters) {
  const std::string longName(300, 'n');
  RegisterThemeClass(longName, FakeClass());
  const auto names = Registered();
  // One entry is "Default", the other the name cut from 300 characters to 255.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[1], std::string(255, 'n'));
  // The same cut applies to a looked-up name, so there is never a second entry.
  EXPECT_TRUE(IsThemeRegistered(longName));
  // Cutting and case folding work together: 255 capitals find the entry made from 300 small
  // letters, and the next check shows that they are refused as a duplicate.
  EXPECT_TRUE(IsThemeRegistered(std::string(255, 'N')));
  EXPECT_EQ(ThemeError([] { RegisterThemeClass(std::string(255, 'N'), FakeClass()); }),
            "Theme " + std::string(255, 'N') + " is already registered");
  EXPECT_EQ(AcquireTheme(longName)->Name(), std::string(255, 'n'));
}

TEST_F(RegistryTest, ListingAppendsInRegistrationOrder) {
  for (const char* n : {"Zezio", "Xito", "Whidbey"}) RegisterThemeClass(n, FakeClass());
  // The element already in the list must survive, which shows that listing appends and does not
  // clear.
  std::vector<std::string> list{"kept"};
  ListRegisteredThemes(&list);
  EXPECT_EQ(list, (std::vector<std::string>{"kept", "Default", "Zezio", "Xito", "Whidbey"}));
  EXPECT_THROW(ListRegisteredThemes(nullptr), EAssertionFailed);
  // EXPECT_THROW checks only the type, so the call is repeated to compare the text.
  try {
    ListRegisteredThemes(nullptr);
  } catch (const EAssertionFailed& e) {
    EXPECT_STREQ(e.what(), "Assertion failure");
  }
}

// ---- Acquire and release ----------------------------------------------------------------------------

TEST_F(RegistryTest, AcquiringAnUnknownNameFailsAndChangesNothing) {
  EXPECT_EQ(ThemeError([] { AcquireTheme("Nope"); }), "Unknown theme Nope");
  EXPECT_EQ(ThemeError([] { AcquireTheme(""); }), "Unknown theme ");
  EXPECT_EQ(Registered(), std::vector<std::string>{"Default"});
  // The single reference is the one the framework holds for the current theme; the failed lookups
  // added none.
  EXPECT_EQ(ThemeRefCount("Default"), 1);
}

TEST_F(RegistryTest, TwoAcquiresShareOneObjectFreedBySecondRelease) {
  RegisterThemeClass("OfficeXP", FakeClass());
  EXPECT_EQ(ThemeRefCount("OfficeXP"), 0);
  TZVXTheme* a = AcquireTheme("OfficeXP");
  TZVXTheme* b = AcquireTheme("OfficeXP");
  EXPECT_EQ(a, b);
  EXPECT_EQ(AsFake(a)->setups, 1);  // built once
  EXPECT_EQ(ThemeRefCount("OfficeXP"), 2);

  // ReleaseTheme takes the pointer by reference. It sets it to null only when the last reference
  // goes, so after this first release both a and b still point to a live object.
  ReleaseTheme(a);
  EXPECT_EQ(a, b) << "the caller's reference is kept while others hold the theme";
  EXPECT_EQ(Destroyed()["OfficeXP"], 0);
  EXPECT_EQ(ThemeRefCount("OfficeXP"), 1);

  ReleaseTheme(b);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(Destroyed()["OfficeXP"], 1);
  EXPECT_EQ(ThemeRefCount("OfficeXP"), 0);

  // Acquiring again builds a new object.
  TZVXTheme* c = AcquireTheme("OfficeXP");
  EXPECT_EQ(AsFake(c)->setups, 1);
  // Serial() holds the number of the latest construction, so equality proves that c was newly
  // built. Comparing addresses would not do, as the allocator may reuse the freed block.
  EXPECT_EQ(AsFake(c)->serial(), Serial());
}

TEST_F(RegistryTest, ReleasingWhatNoEntryHoldsFails) {
  RegisterThemeClass("OfficeXP", FakeClass());
  RegisterThemeClass("Stripes", FakeClass());
  // Built directly on the stack, so the registry has no entry for it and must not delete it. The
  // pointer has to come back unchanged after the refusal.
  FakeTheme stray("Stray");
  TZVXTheme* p = &stray;
  EXPECT_EQ(ThemeError([&] { ReleaseTheme(p); }), "Cannot release theme");
  EXPECT_EQ(p, &stray);

  // A null theme matches the first entry without an instance, whose count is 0.
  TZVXTheme* none = nullptr;
  EXPECT_EQ(ThemeError([&] { ReleaseTheme(none); }), "Cannot release theme OfficeXP");
  // "Default" has an instance from start-up, so the null pointer matched "OfficeXP" first. Giving
  // that entry an instance moves the match on to "Stripes"; once all three hold one, nothing
  // matches and the message carries no name.
  AcquireTheme("OfficeXP");
  EXPECT_EQ(ThemeError([&] { ReleaseTheme(none); }), "Cannot release theme Stripes");
  AcquireTheme("Stripes");
  EXPECT_EQ(ThemeError([&] { ReleaseTheme(none); }), "Cannot release theme");

  EXPECT_EQ(ThemeRefCount("Default"), 1);
  EXPECT_EQ(ThemeRefCount("OfficeXP"), 1);
  EXPECT_EQ(ThemeRefCount("Stripes"), 1);
  // Works only because this test never reads Destroyed() by name, which would insert an entry.
  EXPECT_TRUE(Destroyed().empty());
}

TEST_F(RegistryTest, ANewInstanceIsToldWhetherTheApplicationIsActive) {
  RegisterThemeClass("OfficeXP", FakeClass());
  RegisterThemeClass("Stripes", FakeClass());
  ASSERT_TRUE(ApplicationActive());
  auto* a = AsFake(AcquireTheme("OfficeXP"));
  // The acquire sends exactly one message, whose first parameter is 1 for an active application
  // and 0 for an inactive one. It shares its message kind with the system-change passes, so the
  // value 1 here must not cause a colour rebuild; setups stays at 1.
  ASSERT_EQ(a->messages.size(), 1u);
  EXPECT_EQ(a->messages[0].Msg, KM_SYSCHANGE);
  EXPECT_EQ(a->messages[0].WParam, 1);
  EXPECT_EQ(a->messages[0].LParam, 0);
  EXPECT_EQ(a->setups, 1) << "only the change code rebuilds colours";

  BroadcastEnvironmentChange(EnvChange::AppDeactivate);
  EXPECT_FALSE(ApplicationActive());
  // This theme is created after the broadcast, so it learns of the inactive state only from its
  // own first message.
  auto* b = AsFake(AcquireTheme("Stripes"));
  ASSERT_EQ(b->messages.size(), 1u);
  EXPECT_EQ(b->messages[0].WParam, 0);

  BroadcastEnvironmentChange(EnvChange::AppActivate);
  EXPECT_TRUE(ApplicationActive());
}

TEST_F(RegistryTest, AFailingConstructorLeavesTheRegistryUnchanged) {
  RegisterThemeClass("OfficeXP", FakeClass());
  // Set only now, after start-up has built "Default", so that it hits the construction of
  // "OfficeXP".
  FailNextConstruction() = true;
  // The constructor's own exception comes through unchanged; it is not turned into a theme error.
  EXPECT_THROW(AcquireTheme("OfficeXP"), std::runtime_error);
  EXPECT_EQ(ThemeRefCount("OfficeXP"), 0);
  // The half-built object left the subscriber list: a system change reaches only live objects.
  ChangeEnvironment([](Environment& e) { e.sysColors[COLOR_BTNFACE] = RGB(1, 2, 3); });
  TZVXTheme* t = AcquireTheme("OfficeXP");
  EXPECT_EQ(ThemeRefCount("OfficeXP"), 1);
  // The object was built after the colour change, so it has its construction setup and no rebuild.
  EXPECT_EQ(AsFake(t)->setups, 1);
}

// ---- Current theme -----------------------------------------------------------------------------------

TEST_F(RegistryTest, StartUpMakesTheDefaultThemeCurrent) {
  ASSERT_NE(CurrentTheme(), nullptr);
  EXPECT_EQ(CurrentThemeName(), "Default");
  EXPECT_EQ(ThemeRefCount("Default"), 1);
  EXPECT_EQ(AsFake(CurrentTheme())->setups, 1);
}

TEST_F(RegistryTest, SwitchingTellsListenersInThreePassesAndFreesTheOldTheme) {
  RegisterThemeClass("OfficeXP", FakeClass());
  Recorder listener("L");
  AddThemeListener(&listener);
  SetCurrentTheme("officexp");
  EXPECT_EQ(CurrentThemeName(), "OfficeXP");
  EXPECT_EQ(Destroyed()["Default"], 1);
  EXPECT_EQ(ThemeRefCount("Default"), 0);
  EXPECT_EQ(ThemeRefCount("OfficeXP"), 1);
  // The second parameter is 1 for a theme switch and 0 when the passes come from a system change,
  // which lets a listener tell the two apart.
  EXPECT_EQ(listener.Codes(KM_THEMECHANGE), (Codes{{1, 1}, {2, 1}, {3, 1}}));
  EXPECT_TRUE(listener.Codes(KM_SYSCHANGE).empty());
}

TEST_F(RegistryTest, ReselectingTheCurrentThemeBuildsAFreshInstance) {
  // The number is saved, not the pointer, because the old object is destroyed by the switch and a
  // new one might land at the same address.
  const int firstSerial = AsFake(CurrentTheme())->serial();
  Recorder listener("L");
  AddThemeListener(&listener);
  SetCurrentTheme("Default");
  auto* now = AsFake(CurrentTheme());
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now->serial(), firstSerial);
  EXPECT_EQ(now->setups, 1);
  // The old reference must be released before the new one is acquired. The other way round the
  // count would go from 1 to 2 and back, and the old instance would stay.
  EXPECT_EQ(Destroyed()["Default"], 1);
  EXPECT_EQ(ThemeRefCount("Default"), 1);
  EXPECT_EQ(listener.Codes(KM_THEMECHANGE), (Codes{{1, 1}, {2, 1}, {3, 1}}));
}

TEST_F(RegistryTest, ReselectingAThemeHeldElsewhereKeepsTheInstance) {
  // With this second holder the count goes from 2 to 1 and back to 2 during the switch, so it
  // never reaches zero and the instance survives.
  TZVXTheme* extra = AcquireTheme("Default");
  const int serial = AsFake(extra)->serial();
  SetCurrentTheme("Default");
  EXPECT_EQ(CurrentTheme(), extra);
  EXPECT_EQ(AsFake(CurrentTheme())->serial(), serial);
  EXPECT_EQ(ThemeRefCount("Default"), 2);
}

TEST_F(RegistryTest, AnUnregisteredNameLeavesTheCurrentThemeAndSendsNothing) {
  Recorder listener("L");
  AddThemeListener(&listener);
  TZVXTheme* before = CurrentTheme();
  // Unlike AcquireTheme, which throws for an unknown name, this call returns quietly.
  SetCurrentTheme("Nope");
  SetCurrentTheme("");
  EXPECT_EQ(CurrentTheme(), before);
  EXPECT_EQ(AsFake(before)->setups, 1);
  EXPECT_TRUE(listener.received.empty());
  EXPECT_EQ(ThemeRefCount("Default"), 1);
}

TEST_F(RegistryTest, ListenersAreKeptOnceAndCanLeave) {
  Recorder a("A"), b("B");
  AddThemeListener(&a);
  // The second add of the same listener and the null one are ignored. One switch sends three
  // codes, so a receives 3 messages and not 6.
  AddThemeListener(&a);
  AddThemeListener(&b);
  AddThemeListener(nullptr);
  SetCurrentTheme("Default");
  EXPECT_EQ(a.Codes(KM_THEMECHANGE).size(), 3u);
  EXPECT_EQ(b.Codes(KM_THEMECHANGE).size(), 3u);
  RemoveThemeListener(&a);
  RemoveThemeListener(&a);  // not there any more: nothing happens
  SetCurrentTheme("Default");
  EXPECT_EQ(a.Codes(KM_THEMECHANGE).size(), 3u);
  // Two switches of three codes each, while a stays at the 3 it had before it left.
  EXPECT_EQ(b.Codes(KM_THEMECHANGE).size(), 6u);
}

// ---- System changes ----------------------------------------------------------------------------------

struct EnvironmentChangeCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table of cases must not capture anything.
  void (*edit)(Environment&);
};

TEST_F(RegistryTest, AnEnvironmentChangeRefreshesThenRebuildsEveryLiveThemeOnceBetweenPasses) {
  const EnvironmentChangeCase cases[] = {
      {"system colours", [](Environment& e) { e.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255); }},
      {"display mode", [](Environment& e) { e.bitsPerPixel = 8; }},
      {"visual style", [](Environment& e) { e.visualStyles = true; }},
  };
  RegisterThemeClass("OfficeXP", FakeClass());
  // Registered but never acquired: it has no instance, so it takes no part in the passes.
  RegisterThemeClass("Stripes", FakeClass());
  auto* other = AsFake(AcquireTheme("OfficeXP"));
  auto* current = AsFake(CurrentTheme());
  Recorder listener("L");
  AddThemeListener(&listener);
  SetSystemRefreshHooks([] { Events().push_back("rebuild"); }, [] { Events().push_back("reset"); });

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from Classic so that only its own edit is measured. This step may itself
    // notify and rebuild, so the log is cleared and the setup counts are read after it.
    SetEnvironment(Environment::Classic());
    Events().clear();
    listener.received.clear();
    const int currentSetups = current->setups, otherSetups = other->setups;

    ChangeEnvironment(c.edit);

    EXPECT_EQ(current->setups, currentSetups + 1);
    EXPECT_EQ(other->setups, otherSetups + 1);
    EXPECT_EQ(listener.Codes(KM_THEMECHANGE), (Codes{{1, 0}, {2, 0}, {3, 0}}));
    // Refresh (scratch objects first), cache reset, then the passes.
    ASSERT_EQ(CountOf("rebuild"), 1u);
    ASSERT_EQ(CountOf("reset"), 1u);
    EXPECT_LT(IndexOf("rebuild"), IndexOf("reset"));
    EXPECT_LT(IndexOf("reset"), IndexOf("L:1338:1:0"));
    // Both live themes must rebuild after the listener's first code and before its third. CountOf
    // comes first because IndexOf would give a misleading position for a missing event.
    for (const char* setup : {"Default:setup", "OfficeXP:setup"}) {
      ASSERT_EQ(CountOf(setup), 1u) << setup;
      EXPECT_GT(IndexOf(setup), IndexOf("L:1338:1:0")) << setup;
      EXPECT_LT(IndexOf(setup), IndexOf("L:1338:3:0")) << setup;
    }
    // Each pass reaches everyone before the next code starts.
    size_t lastOfCode[4] = {0, 0, 0, 0}, firstOfCode[4] = {SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX};
    // Finds the last and first log position of each code across themes and listener. A code that
    // never appeared would keep its starting values and could slip through the comparisons, so the
    // Codes check above is needed as well.
    for (size_t i = 0; i < Events().size(); ++i)
      for (int code = 1; code <= 3; ++code) {
        const std::string& e = Events()[i];
        const std::string tail = ":" + std::to_string(code);
        // Themes log the code at the end and the listener logs it before the second parameter. For
        // code 2, "Default:sys:2" matches the first form and "L:1338:2:0" the second, while
        // "rebuild", "reset" and the setup entries match neither.
        const bool isCode = e.ends_with(":sys" + tail) || e.ends_with(tail + ":0");
        if (isCode) {
          lastOfCode[code] = std::max(lastOfCode[code], i);
          firstOfCode[code] = std::min(firstOfCode[code], i);
        }
      }
    EXPECT_LT(lastOfCode[1], firstOfCode[2]);
    EXPECT_LT(lastOfCode[2], firstOfCode[3]);
    EXPECT_EQ(CountOf("Default:sys:2"), 1u);
    EXPECT_EQ(CountOf("OfficeXP:sys:2"), 1u);
  }
}

TEST_F(RegistryTest, ThemesSeeTheRefreshedStateWhenTheyRebuild) {
  auto* theme = AsFake(CurrentTheme());
  EXPECT_FALSE(theme->sawWhiteFace);
  EXPECT_FALSE(NoColorBlending);
  ChangeEnvironment([](Environment& e) { e.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255); });
  // The theme's own copy is checked, not just the global: it proves that the flag was already
  // refreshed when the theme rebuilt.
  EXPECT_TRUE(theme->sawWhiteFace);
  EXPECT_TRUE(WhiteButtonFace);
  EXPECT_TRUE(NoColorBlending);
  EXPECT_FALSE(LowColorDisplay);

  SetEnvironment(Environment::Classic());
  EXPECT_FALSE(WhiteButtonFace);
  ChangeEnvironment([](Environment& e) { e.bitsPerPixel = 8; });
  EXPECT_TRUE(theme->sawLowColor);
  EXPECT_TRUE(NoColorBlending);
  // 11 bits in total is still low colour; 12 is not.
  ChangeEnvironment([](Environment& e) { e.bitsPerPixel = 11; });
  EXPECT_TRUE(LowColorDisplay);
  // Depth is bits per pixel times planes: 4 * 3 = 12, which is no longer low colour although 4
  // bits alone would be.
  ChangeEnvironment([](Environment& e) { e.bitsPerPixel = 4; e.planes = 3; });
  EXPECT_FALSE(LowColorDisplay);
}

TEST_F(RegistryTest, ActivationIsDispatchedOnceWithoutARefresh) {
  Recorder sub("S"), listener("L");
  SubscribeSysChange(&sub);
  AddThemeListener(&listener);
  int refreshes = 0;
  SetSystemRefreshHooks([&] { ++refreshes; }, nullptr);
  BroadcastEnvironmentChange(EnvChange::AppDeactivate);
  BroadcastEnvironmentChange(EnvChange::AppActivate);
  // Each activation change sends a single code, 5 for leaving and 4 for returning. Subscribers and
  // listeners get the same codes under different message kinds.
  EXPECT_EQ(sub.Codes(KM_SYSCHANGE), (Codes{{5, 0}, {4, 0}}));
  EXPECT_EQ(listener.Codes(KM_THEMECHANGE), (Codes{{5, 0}, {4, 0}}));
  EXPECT_EQ(AsFake(CurrentTheme())->setups, 1);
  EXPECT_EQ(refreshes, 0);
  // The registry keeps a pointer to the local recorder, so it is taken out before the recorder
  // goes out of scope.
  UnsubscribeSysChange(&sub);
}

TEST_F(RegistryTest, SubscriptionsAllowDuplicatesAndRemoveTheFirst) {
  Recorder sub("S");
  SubscribeSysChange(&sub);
  // Unlike theme listeners, a subscriber added twice is kept twice. One broadcast then gives 2
  // messages; after one removal the next adds 1, making 3, and after the second removal the total
  // stays there.
  SubscribeSysChange(&sub);
  BroadcastEnvironmentChange(EnvChange::AppActivate);
  EXPECT_EQ(sub.Codes(KM_SYSCHANGE).size(), 2u);
  UnsubscribeSysChange(&sub);
  BroadcastEnvironmentChange(EnvChange::AppActivate);
  EXPECT_EQ(sub.Codes(KM_SYSCHANGE).size(), 3u);
  UnsubscribeSysChange(&sub);
  UnsubscribeSysChange(&sub);  // no longer there
  BroadcastEnvironmentChange(EnvChange::AppActivate);
  EXPECT_EQ(sub.Codes(KM_SYSCHANGE).size(), 3u);
}

// A subscriber that leaves during a pass, against the rules: nothing breaks.
class Leaver : public TZVXMessageTarget {
 public:
  // Removes itself while the list is being walked. The object belongs to the test and outlives the
  // call, so counting afterwards is still valid.
  void Dispatch(TMessage&) override { UnsubscribeSysChange(this); ++calls; }
  int calls = 0;
};

TEST_F(RegistryTest, LeavingDuringAPassDoesNotReadPastTheList) {
  Leaver leaver;
  SubscribeSysChange(&leaver);
  ChangeEnvironment([](Environment& e) { e.sysColors[COLOR_WINDOW] = RGB(1, 1, 1); });
  // It leaves during the first pass, so codes 2 and 3 no longer reach it. The theme must still get
  // its code 2: 1 setup from construction plus 1 rebuild makes the 2 expected next.
  EXPECT_EQ(leaver.calls, 1);
  EXPECT_EQ(AsFake(CurrentTheme())->setups, 2);
}

TEST_F(RegistryTest, SystemOptionsNotifyOnlyWhenTheValueChanges) {
  Recorder sub("S");
  SubscribeSysChange(&sub);
  EXPECT_EQ(GetSystemOption(1), 0);
  EXPECT_EQ(GetSystemOption(2), 0);
  // Options 1 and 2 exist; for other ids the getter returns -1 and the setter does nothing.
  EXPECT_EQ(GetSystemOption(0), -1);
  EXPECT_EQ(GetSystemOption(3), -1);

  SetSystemOption(1, 0);  // equal: nothing
  SetSystemOption(2, 0);
  SetSystemOption(3, 1);  // unknown id
  SetSystemOption(1, 7);  // not a flat-menu style
  EXPECT_TRUE(sub.received.empty());
  EXPECT_EQ(GetSystemOption(1), 0);

  SetSystemOption(1, 2);
  EXPECT_EQ(GetSystemOption(1), 2);
  // A changed option runs the same three passes as a change of the environment, and the theme
  // rebuilds once.
  EXPECT_EQ(sub.Codes(KM_SYSCHANGE), (Codes{{1, 0}, {2, 0}, {3, 0}}));
  EXPECT_EQ(AsFake(CurrentTheme())->setups, 2);

  sub.received.clear();
  SetSystemOption(2, 5);  // any nonzero value switches styles off
  EXPECT_EQ(GetSystemOption(2), 1);
  EXPECT_EQ(sub.Codes(KM_SYSCHANGE).size(), 3u);
  // The 5 was stored as 1, so setting 1 now is no change and the count stays at 3.
  SetSystemOption(2, 1);  // still off: nothing
  EXPECT_EQ(sub.Codes(KM_SYSCHANGE).size(), 3u);
  SetSystemOption(2, 0);
  EXPECT_EQ(GetSystemOption(2), 0);
  EXPECT_EQ(sub.Codes(KM_SYSCHANGE).size(), 6u);
  UnsubscribeSysChange(&sub);
}

TEST_F(RegistryTest, FlatMenuColoursFollowTheSystemAndTheStyle) {
  struct Case {
    bool systemFlat;
    int32_t style;
    bool active;
    TColor back, text;
  };
  // Style 0 follows the system, 1 switches flat menus off and 2 switches them on. The menu colours
  // apply when the result agrees with the system; flat forced on gives window colours, flat forced
  // off gives button-face colours.
  const Case cases[] = {
      {true, 0, true, clMenu, clMenuText},         {true, 2, true, clMenu, clMenuText},
      {true, 1, false, clBtnFace, clBtnText},      {false, 2, true, clWindow, clWindowText},
      {false, 0, false, clMenu, clMenuText},       {false, 1, false, clMenu, clMenuText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "system flat " << c.systemFlat << ", style " << c.style);
    ChangeEnvironment([&](Environment& e) { e.flatMenus = c.systemFlat; });
    SetSystemOption(1, c.style);
    // Checked only after both settings are in place. Between the two calls the new system flag is
    // still combined with the style of the previous row.
    EXPECT_EQ(FlatMenusActive, c.active);
    EXPECT_EQ(MenuBackColor, c.back);
    EXPECT_EQ(MenuTextColor, c.text);
  }
}

TEST_F(RegistryTest, VisualStylesNeedThePlatformAndTheOption) {
  EXPECT_FALSE(VisualStylesActive);  // the Classic environment has none
  EXPECT_EQ(ToolbarColor, clBtnFace);
  EXPECT_EQ(ToolbarTextColor, clBtnText);

  const TColor styleFill = RGB(10, 20, 30), styleText = RGB(40, 50, 60);
  // The hook refers to the two local colours by reference, so it must not stay installed after the
  // test; TearDown removes it.
  SetToolbarStyleColorsHook([&](TColor& fill, TColor& text) {
    fill = styleFill;
    text = styleText;
    return true;
  });
  ChangeEnvironment([](Environment& e) { e.visualStyles = true; e.flatMenus = true; });
  EXPECT_TRUE(VisualStylesActive);
  EXPECT_EQ(ToolbarColor, styleFill);
  EXPECT_EQ(ToolbarTextColor, styleText);
  // Flat menus switched off take the toolbar colours.
  SetSystemOption(1, 1);
  EXPECT_EQ(MenuBackColor, styleFill);
  EXPECT_EQ(MenuTextColor, styleText);

  // Flat menus are still forced off by option 1, so the menu colours keep following the toolbar.
  // With styles off, that means back to button face and button text.
  SetSystemOption(2, 1);
  EXPECT_FALSE(VisualStylesActive);
  EXPECT_EQ(ToolbarColor, clBtnFace);
  EXPECT_EQ(MenuBackColor, clBtnFace);
  EXPECT_EQ(MenuTextColor, clBtnText);
}

TEST_F(RegistryTest, SwitchingTheEnvironmentRefreshesTheStateAndNotifiesOnce) {
  // The toolbar colours of the styled desktops come from their files.
  auto toolbarFill = [](const std::string& name) {
    std::string error;
    const auto style = LoadStyleFile(ShippedStylesDirectory() + "/" + name + ".ini", &error);
    // This expectation records a failure but does not stop the lambda, so the null check on the
    // next line is still needed.
    EXPECT_TRUE(style) << error;
    const StyleProps* p = style ? style->FindClass("TOOLBAR")->Find(0, 0) : nullptr;
    // A style without a fill colour yields clNone, which then shows up as a mismatch in the
    // comparison with ToolbarColor.
    return p && p->fillColor ? TColor(*p->fillColor) : clNone;
  };
  struct Case {
    const char* name;
    bool styles, lowColor, whiteFace, flatMenus;
  };
  // The order of the rows matters: each starts from the environment of the one before. Going from
  // Silver to HighContrast is what shows that open styles are closed.
  const Case cases[] = {
      {"Blue", true, false, false, true},      {"Olive", true, false, false, true},
      {"Silver", true, false, false, true},    {"HighContrast", false, false, false, false},
      {"WhiteFace", false, false, true, false}, {"LowColor", false, true, false, false},
      {"Classic", false, false, false, false},
  };
  Recorder listener("L");
  AddThemeListener(&listener);
  auto* theme = AsFake(CurrentTheme());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    listener.received.clear();
    const int setups = theme->setups;
    std::string error;
    // An assertion, because the checks below would mean nothing if the switch had failed.
    ASSERT_TRUE(SwitchEnvironment(c.name, &error)) << error;
    EXPECT_EQ(CurrentEnvironment().name, c.name);
    EXPECT_EQ(listener.Codes(KM_THEMECHANGE), (Codes{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(theme->setups, setups + 1);
    EXPECT_EQ(VisualStylesActive, c.styles);
    EXPECT_EQ(LowColorDisplay, c.lowColor);
    EXPECT_EQ(WhiteButtonFace, c.whiteFace);
    // Blending is off for either reason alone, low colour or a white button face.
    EXPECT_EQ(NoColorBlending, c.lowColor || c.whiteFace);
    EXPECT_EQ(FlatMenusActive, c.flatMenus);
    EXPECT_EQ(ToolbarColor, c.styles ? toolbarFill(c.name) : clBtnFace);
    // The classes the shipped files define are open while styles are on, and
    // every handle is closed again when they go off.
    for (HTHEME h : {StyleHandles.Button, StyleHandles.Rebar, StyleHandles.Toolbar, StyleHandles.Window,
                     StyleHandles.Combobox, StyleHandles.Status, StyleHandles.Spin})
      EXPECT_EQ(h != 0, c.styles);
    EXPECT_EQ(StyleHandles.Scrollbar, 0);
    // The seven handles listed above, and no more. Going from Blue to Olive would show 14 if the
    // old handles were left open.
    EXPECT_EQ(OpenThemeDataCount(), c.styles ? 7 : 0);
  }

  // Switching visual styles off keeps the desktop's colours but closes its styles.
  ASSERT_TRUE(SwitchEnvironment("Blue"));
  SetSystemOption(2, 1);
  EXPECT_FALSE(VisualStylesActive);
  EXPECT_EQ(OpenThemeDataCount(), 0);
  EXPECT_EQ(ToolbarColor, clBtnFace);
  SetSystemOption(2, 0);
  EXPECT_TRUE(VisualStylesActive);

  // An unknown name changes nothing and notifies nobody.
  listener.received.clear();
  std::string error;
  EXPECT_FALSE(SwitchEnvironment("Mars", &error));
  EXPECT_NE(error.find("unknown environment 'Mars'"), std::string::npos) << error;
  // The failed switch keeps "Blue", the last environment that was set, not Classic.
  EXPECT_EQ(CurrentEnvironment().name, "Blue");
  EXPECT_TRUE(listener.received.empty());
  RemoveThemeListener(&listener);
}

TEST_F(RegistryTest, HotLightColourDependsOnTheSystemBrush) {
  EXPECT_EQ(HotLightColor, clHotLight);
  // Start-up is repeated by hand with the brush flag already cleared, so the check covers the
  // colour chosen when the framework starts.
  ResetRegistryForTests();
  Environment env = Environment::Classic();
  env.hotLightBrush = false;
  SetEnvironment(env);
  InitializeFramework("Default", FakeClass());
  EXPECT_EQ(HotLightColor, clHighlight);
}

TEST_F(RegistryTest, ShutDownFreesTheCurrentThemeAndStopsNotifications) {
  RegisterThemeClass("OfficeXP", FakeClass());
  // Its reference is still held at shut-down. The theme must be destroyed all the same, so a
  // pointer kept from AcquireTheme is not valid after FinalizeFramework.
  AcquireTheme("OfficeXP");  // never released: freed with the registry
  Recorder listener("L");
  AddThemeListener(&listener);
  FinalizeFramework();
  EXPECT_EQ(CurrentTheme(), nullptr);
  EXPECT_EQ(CurrentThemeName(), "");
  EXPECT_EQ(Destroyed()["Default"], 1);
  EXPECT_EQ(Destroyed()["OfficeXP"], 1);
  EXPECT_TRUE(Registered().empty());
  // The listener was never removed by the test, so silence here shows that shut-down itself cut it
  // off.
  ChangeEnvironment([](Environment& e) { e.sysColors[COLOR_BTNFACE] = RGB(9, 9, 9); });
  EXPECT_TRUE(listener.received.empty());
  FinalizeFramework();  // a second shut-down is harmless
}

// ---- Geometry helpers ---------------------------------------------------------------------------------

TEST_F(RegistryTest, CaptionAndCloseButtonRectangles) {
  TZVXWindowInfo wi;
  wi.ClientWidth = 100;
  wi.FrameBorderSize = {3, 4};
  // Small-caption height 16 (the Classic environment).
  EXPECT_EQ(CaptionRect(wi, false, false), Rect(0, 0, 100, 15));
  // The caption is one less than the metric, 16 - 1 = 15. The close button is a square of that
  // side at the right end, so the caption stops at 100 - 15 = 85 and the button takes 85 to 100.
  EXPECT_EQ(CaptionRect(wi, false, true), Rect(0, 0, 85, 15));
  EXPECT_EQ(CloseButtonRect(wi, false), Rect(85, 0, 100, 15));
  // With the second argument true, the rectangles move by the frame border (3, 4): 0..100 becomes
  // 3..103 and 0..15 becomes 4..19. The split for the button moves along, to 103 - 15 = 88.
  EXPECT_EQ(CaptionRect(wi, true, false), Rect(3, 4, 103, 19));
  EXPECT_EQ(CaptionRect(wi, true, true), Rect(3, 4, 88, 19));
  EXPECT_EQ(CloseButtonRect(wi, true), Rect(88, 4, 103, 19));

  ChangeEnvironment([](Environment& e) { e.metrics[SM_CYSMCAPTION] = 20; });
  // A metric of 20 gives a side of 19, and 100 - 19 = 81.
  EXPECT_EQ(CaptionRect(wi, false, true), Rect(0, 0, 81, 19));
  EXPECT_EQ(CloseButtonRect(wi, false), Rect(81, 0, 100, 19));
}

TEST_F(RegistryTest, GripSizeTable) {
  struct Case {
    bool allowDrag;
    int32_t grip;
    int32_t closeState;
    int32_t size;
  };
  // Without dragging the size is 0 whatever else is set. A visible close button gives 14 for each
  // grip style; otherwise a double grip takes 9, a single one 6 and none 0. The hot or pressed
  // flag without the visible flag does not count as a button.
  const Case cases[] = {
      {false, GRIP_DOUBLE, 0, 0},  {false, GRIP_SINGLE, CDBS_VISIBLE, 0}, {false, GRIP_NONE, CDBS_VISIBLE, 0},
      {true, GRIP_DOUBLE, 0, 9},   {true, GRIP_NONE, 0, 0},               {true, GRIP_SINGLE, 0, 6},
      {true, GRIP_DOUBLE, CDBS_VISIBLE, 14}, {true, GRIP_NONE, CDBS_VISIBLE, 14},
      {true, GRIP_SINGLE, CDBS_VISIBLE | CDBS_HOT, 14},
      {true, GRIP_DOUBLE, CDBS_HOT, 9},     {true, GRIP_SINGLE, CDBS_PRESSED, 6},
      // Styles the framework never sends get no grip.
      {true, 3, 0, 0},                      {true, -1, 0, 0},
  };
  for (const auto& c : cases) {
    TZVXToolbarInfo ti;
    ti.AllowDrag = c.allowDrag;
    ti.GripStyle = c.grip;
    ti.CloseButtonState = c.closeState;
    EXPECT_EQ(GripSize(ti), c.size) << "drag " << c.allowDrag << " grip " << c.grip << " close " << c.closeState;
  }
}

TEST_F(RegistryTest, ToolbarCloseButtonSitsAtTheGripEnd) {
  TZVXToolbarInfo ti;
  ti.AllowDrag = true;
  ti.CloseButtonState = CDBS_VISIBLE;
  ti.BorderSize = {2, 3};
  ti.ClientWidth = 50;
  // Side 13 = grip 14 less 1.
  EXPECT_EQ(ToolbarCloseButtonRect(ti), Rect(2, 3, 15, 16));
  ti.IsVertical = true;
  // On a vertical toolbar the button moves to the right end of the client width: 2 + 50 = 52 is
  // its right edge and 52 - 13 = 39 its left. The top stays at the border, 3.
  EXPECT_EQ(ToolbarCloseButtonRect(ti), Rect(2 + 50 - 13, 3, 2 + 50, 16));
}

}  // namespace
}  // namespace zvx
