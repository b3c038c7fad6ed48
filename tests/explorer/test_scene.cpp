// SPDX-License-Identifier: MIT
// The scene: a mock application window painted by a theme with the records
// real components pass, and the record of which call painted each pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <unistd.h>
#include <set>
#include <string>
#include <vector>

#include "explorer/PreviewPainter.h"
#include "tools/render/RenderCommand.h"
#include "explorer/Scene.h"
#include "framework/ZVXOutside.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Png.h"
#include "tests/explorer/RecordingTheme.h"
#include "themes/ZVXThemeList.h"

namespace zvx {
namespace {

using testing::RecordingTheme;

// Resolves a theme colour through ColorToRGB and converts it to the bitmap's pixel form, so that
// it can be compared with PixelAt once the top byte is masked off.
uint32_t Rgb(TColor c) { return ColorRefToPixel(ColorToRGB(c)); }

// Acquires a registered theme on an environment for the length of a test.
class SceneTheme {
 public:
  // The environment is installed before AcquireTheme runs. An unknown name is reported with
  // EXPECT, since gtest's ASSERT macros cannot be used in a constructor; construction then goes on
  // with the default Environment.
  SceneTheme(const std::string& name, const std::string& env) {
    RegisterAllThemes();
    Environment e;
    EXPECT_TRUE(Environment::ByName(env, e)) << env;
    SetEnvironment(e);
    theme_ = AcquireTheme(name);
  }
  // Undoes the constructor in reverse: the theme goes first, then the process-wide environment
  // returns to Classic, so the next test doesn't inherit this one's.
  ~SceneTheme() {
    ReleaseTheme(theme_);
    SetEnvironment(Environment::Classic());
  }
  TZVXTheme* operator->() const { return theme_; }
  TZVXTheme* get() const { return theme_; }

 private:
  TZVXTheme* theme_ = nullptr;
};

// The calls of a recorded scene whose part starts with `part`.
std::vector<const SceneCall*> CallsOf(const SceneRecord& r, const std::string& part) {
  // The pointers refer to elements of r.Calls(), so the record must outlive them. Callers subtract
  // r.Calls().data() from one to get the index that OwnerAt reports.
  std::vector<const SceneCall*> out;
  // Calls stay in paint order. Since only the start of the name is compared, "status bar pane
  // "Ready"" also finds that pane's " text" call; callers take element 0, the earliest match.
  for (const SceneCall& c : r.Calls())
    if (c.Part.rfind(part, 0) == 0) out.push_back(&c);
  return out;
}

// A pixel that the named call painted last.
bool FindOwnedPixel(const SceneRecord& r, const SceneCall* call, TPoint& at) {
  // Works only for a pointer into this record's own call list, as the position in that list is the
  // owner number.
  const int index = int(call - r.Calls().data());
  // Scans row by row from the top left, with Right and Bottom exclusive. The result is false, and
  // `at` untouched, if the rectangle is empty or later calls painted over all of it.
  for (int y = call->Rect.Top; y < call->Rect.Bottom; ++y)
    for (int x = call->Rect.Left; x < call->Rect.Right; ++x)
      if (r.OwnerAt(x, y) == index) {
        at = TPoint{x, y};
        return true;
      }
  return false;
}

// A recording theme that paints docks.
class DockRecordingTheme : public RecordingTheme {
 public:
  // Answers true for this one metric and false for any other id.
  bool QueryBooleanMetric(int32_t id) override { return id == BMT_THEME_PAINTS_DOCK; }
};

TEST(Scene, EveryPaintOperationIsCalledInTheContractsOrder) {
  SetEnvironment(Environment::Classic());
  DockRecordingTheme theme;
  const Bitmap image = PaintScene(&theme);
  EXPECT_EQ(image.Width(), kSceneWidth);
  EXPECT_EQ(image.Height(), kSceneHeight);
  // Collects the distinct operations, so the loop below asks only that each preview row's
  // operation was called at least once, in whatever order.
  std::set<std::string> ops;
  for (const testing::RecordedCall& c : theme.calls) ops.insert(c.op);
  for (std::string_view name : PreviewRowNames()) EXPECT_TRUE(ops.count(std::string(name))) << name;

  // A popup: its background first, its border last; a docked toolbar: its
  // background, then border and grip, then its items.
  auto first = [&](const std::string& op, const std::string& args) {
    // Gives the index of the earliest call of `op` whose arguments contain `args`, or -1 if there
    // is none. An empty `args` matches any call of that operation.
    for (size_t i = 0; i < theme.calls.size(); ++i)
      if (theme.calls[i].op == op && theme.calls[i].args.find(args) != std::string::npos) return int(i);
    return -1;
  };
  const int popupBack = first("PaintBackgnd", "vt=0x2001"), popupLine = first("PaintMenuItem", "");
  const int popupBorder = first("PaintPopupNCArea", "");
  // With the background known to exist, the two strict comparisons below also prove the others
  // were found, since a -1 would fail them.
  ASSERT_GE(popupBack, 0);
  EXPECT_LT(popupBack, popupLine);
  EXPECT_LT(popupLine, popupBorder);
  // The popup's border ends the whole scene, not just the popup. As `first` returns the earliest
  // match, equality here also means PaintPopupNCArea was called exactly once.
  EXPECT_EQ(popupBorder, int(theme.calls.size()) - 1);
  const int toolbarBack = first("PaintBackgnd", "vt=0x1001"), toolbarNC = first("PaintToolbarNCArea", "vt=0x1001");
  ASSERT_GE(toolbarBack, 0);
  EXPECT_EQ(toolbarNC, toolbarBack + 1);
  EXPECT_EQ(theme.calls[size_t(toolbarNC) + 1].op, "PaintButton");

  // A split button: the whole item, then its arrow part unchecked; a
  // drop-down: the button, then its arrow.
  int split = -1;
  // There is no break, so `split` ends up at the last matching button; the arrow is expected in
  // the call straight after it.
  for (size_t i = 0; i < theme.calls.size(); ++i)
    if (theme.calls[i].op == "PaintButton" && theme.calls[i].item.find("cp=2") != std::string::npos) split = int(i);
  ASSERT_GE(split, 0);
  EXPECT_NE(theme.calls[size_t(split) + 1].item.find("cp=3"), std::string::npos);
  EXPECT_NE(theme.calls[size_t(split) + 1].item.find("se=0"), std::string::npos);
}

TEST(Scene, RecordingGivesTheSameBytesEveryTime) {
  SceneTheme theme("Office2003", "Blue");
  // Painted without a record, this is the reference: recording must not change a single pixel, and
  // a second recording must equal the first.
  const Bitmap plain = PaintScene(theme.get());
  const SceneRecord a = RecordScene(theme.get());
  const SceneRecord b = RecordScene(theme.get());
  ASSERT_EQ(plain.Width(), a.Image().Width());
  EXPECT_TRUE(std::equal(plain.Data(), plain.Data() + size_t(plain.Width()) * size_t(plain.Height()),
                         a.Image().Data()));
  EXPECT_TRUE(std::equal(plain.Data(), plain.Data() + size_t(plain.Width()) * size_t(plain.Height()),
                         b.Image().Data()));
  // Owner numbers are indexes into the call lists, so they can be compared between records only if
  // the lists are equally long.
  ASSERT_EQ(a.Calls().size(), b.Calls().size());
  // Samples every seventh row and fifth column rather than the full scene, and stops at the first
  // difference.
  for (int y = 0; y < kSceneHeight; y += 7)
    for (int x = 0; x < kSceneWidth; x += 5) ASSERT_EQ(a.OwnerAt(x, y), b.OwnerAt(x, y)) << x << "," << y;
  // Scaling makes every pixel a block.
  const Bitmap big = PaintScene(theme.get(), 3);
  ASSERT_EQ(big.Width(), 3 * kSceneWidth);
  // At scale 3 the pixel (100, 40) fills columns 300 to 302 and rows 120 to 122; (302, 121) lies
  // in that block, away from its top left corner.
  EXPECT_EQ(big.PixelAt(3 * 100 + 2, 3 * 40 + 1), plain.PixelAt(100, 40));
}

// The colours the theme's queries report are the colours the scene shows
// where the theme fills with them.
TEST(Scene, HighlightsAndStatusBarCarryTheThemesOwnColours) {
  struct Case {
    const char* theme;
    const char* env;
  };
  for (const Case& c : {Case{"OfficeXP", "Classic"}, Case{"OfficeXP", "Blue"}, Case{"Office11XP", "Classic"},
                        Case{"Office11XP", "Blue"}, Case{"Whidbey", "Classic"}, Case{"Whidbey", "Blue"}}) {
    SCOPED_TRACE(std::string(c.theme) + "@" + c.env);
    SceneTheme theme(c.theme, c.env);
    const SceneRecord r = RecordScene(theme.get());
    // Describes a hovered popup line, so that the theme is asked for the highlight colour
    // belonging to that state.
    TZVXItemInfo hot;
    hot.ViewType = PVT_POPUPMENU;
    hot.ItemOptions = IO_APPACTIVE;
    hot.HoverKind = hkMouseHover;
    hot.ImageWidth = hot.ImageHeight = 16;
    hot.PopupMargin = 22;
    const uint32_t menuHot = Rgb(theme->QueryItemColor(hot));
    // The record is reused for the toolbar: only the view type and options change, while the hover
    // state, image size and margin carry over.
    hot.ViewType = TVT_NORMALTOOLBAR;
    hot.ItemOptions = IO_TOOLBARSTYLE | IO_APPACTIVE;
    const uint32_t buttonHot = Rgb(theme->QueryItemColor(hot));
    auto holds = [&](const std::string& part, uint32_t rgb) {
      // at(0) throws if no call has this part, so a renamed part fails the test instead of passing
      // unnoticed.
      const SceneCall* call = CallsOf(r, part).at(0);
      const int index = int(call - r.Calls().data());
      // One matching pixel is enough, because the same call may also paint borders or other
      // colours. Pixels that later calls painted over don't count, and the mask drops the top
      // byte.
      for (int y = call->Rect.Top; y < call->Rect.Bottom; ++y)
        for (int x = call->Rect.Left; x < call->Rect.Right; ++x)
          if (r.OwnerAt(x, y) == index && (r.Image().PixelAt(x, y) & 0xFFFFFF) == rgb) return true;
      return false;
    };
    EXPECT_TRUE(holds("menu popup line 1 \"Save\" (hot)", menuHot));
    EXPECT_TRUE(holds("toolbar \"Standard\" \"New\" (hot)", buttonHot));
    EXPECT_TRUE(holds("status bar body", Rgb(theme->QueryViewColor(VT_STATUSBAR))));
  }
}

TEST(Scene, ProbeNamesTheCallThatPaintedThePixel) {
  SceneTheme theme("OfficeXP", "Classic");
  const SceneRecord r = RecordScene(theme.get());
  struct Case {
    const char* part;
    const char* operation;
  };
  const Case cases[] = {
      {"menu popup line 1 \"Save\" (hot)", "PaintMenuItem"},
      {"menu popup border", "PaintPopupNCArea"},
      {"menu popup page-scroll button", "PaintPageScrollButton"},
      {"menu popup line 2 \"Auto Save\" (checked) check mark", "PaintCheckMark"},
      {"menu popup line 5 \"Export\" (with an image) image", "PaintImage"},
      {"menu popup line 7 (separator)", "PaintSeparator"},
      {"menu bar MDI close button", "PaintMDIButton"},
      {"toolbar \"Standard\" \"Save\" (pushed)", "PaintButton"},
      {"toolbar \"Standard\" border and grip", "PaintToolbarNCArea"},
      {"toolbar \"Standard\" \"Zoom\" (drop-down) arrow", "PaintDropDownArrow"},
      {"toolbar \"Format\" \"Font name\" (edit combo) frame", "PaintEditFrame"},
      {"toolbar \"Format\" \"Font size\" (spin edit) button", "PaintEditButton"},
      {"toolbar \"Format\" \"chevron\"", "PaintChevron"},
      {"dock panel border, caption and close button", "PaintDockPanelNCArea"},
      {"dock panel check box \"Checked\"", "PaintFrameControl"},
      {"floating window border, caption and close button", "PaintFloatingBorder"},
      {"status bar size grip", "PaintStatusBar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    const std::vector<const SceneCall*> calls = CallsOf(r, c.part);
    // Must stop here if nothing matched, as calls[0] is read next.
    ASSERT_FALSE(calls.empty());
    TPoint at;
    // The probe names the last painter of a pixel, so the point has to be one that no later call
    // covered.
    ASSERT_TRUE(FindOwnedPixel(r, calls[0], at));
    const SceneProbe p = r.Probe(at.X, at.Y);
    EXPECT_EQ(p.Operation, c.operation);
    EXPECT_EQ(p.Part, calls[0]->Part);
    EXPECT_EQ(p.Slot, calls[0]->Slot);
    EXPECT_FALSE(p.Fields.empty());
    // A probe has to offer either a command that repaints the piece or a note in its place.
    EXPECT_TRUE(!p.Command.empty() || !p.Note.empty());
  }
  // The workspace is the framework's; outside the scene there is nothing.
  EXPECT_EQ(r.Probe(300, 380).Operation, "framework");
  // Valid columns run from 0 to kSceneWidth - 1, so these two points lie just beyond the left and
  // right edges.
  EXPECT_FALSE(r.Probe(-1, 5).Inside);
  EXPECT_FALSE(r.Probe(kSceneWidth, 5).Inside);
}

// A call that a preview row paints alike gets the command of that row; the
// command paints the same pixels as the scene's call.
TEST(Scene, ProbeCommandPaintsThePieceAlone) {
  SceneTheme theme("OfficeXP", "Classic");
  const SceneRecord r = RecordScene(theme.get());
  const SceneCall* save = CallsOf(r, "toolbar \"Standard\" \"Save\" (pushed)").at(0);
  TPoint at;
  ASSERT_TRUE(FindOwnedPixel(r, save, at));
  const SceneProbe p = r.Probe(at.X, at.Y);
  // The sizes follow from the call's rectangle: 20 is added to the width and 23 to the height. A
  // piece 23 wide and 22 high would give --width 43 and seiPreviewHeight=45.
  EXPECT_EQ(p.Command,
            "zvx-render --theme OfficeXP --row PaintButton --width " +
                std::to_string(save->Rect.Right - save->Rect.Left + 20) + " --set seiPreviewHeight=" +
                std::to_string(save->Rect.Bottom - save->Rect.Top + 10 + 13) +
                " --set chkIIPushed=1 --set cbIIHOverKind=hkMouseHover --set seIIImageWidth=16"
                " --set seIIImageHeight=16 -o piece.png")
      << p.Text();
  // The menu bar's view type is not one the window can set.
  const SceneCall* file = CallsOf(r, "menu bar \"File\"").at(0);
  ASSERT_TRUE(FindOwnedPixel(r, file, at));
  const SceneProbe q = r.Probe(at.X, at.Y);
  EXPECT_TRUE(q.Command.empty());
  EXPECT_NE(q.Note.find("ItemInfo.ViewType: the row passes"), std::string::npos) << q.Note;
}

// The probe's command, run, paints the call's pixels as the scene has them.
TEST(Scene, ProbeCommandRendersTheSamePixels) {
  SceneTheme theme("OfficeXP", "Classic");
  const SceneRecord r = RecordScene(theme.get());
  const SceneCall* save = CallsOf(r, "toolbar \"Standard\" \"Save\" (pushed)").at(0);
  TPoint at;
  ASSERT_TRUE(FindOwnedPixel(r, save, at));
  const std::string command = r.Probe(at.X, at.Y).Command;
  std::istringstream words(command);
  std::vector<std::string> args;
  // Splits on whitespace alone, which holds only while no argument of the command contains a
  // space.
  for (std::string w; words >> w;) args.push_back(w);
  ASSERT_EQ(args.front(), "zvx-render");
  // RunRender takes the arguments without the program name.
  args.erase(args.begin());
  // The process id keeps test processes that run at the same time from sharing a file.
  const std::string png =
      (std::filesystem::temp_directory_path() / ("zvx-scene-" + std::to_string(getpid()) + ".png")).string();
  // The output name is the command's last word, so replacing it sends the image to the temporary
  // path.
  args.back() = png;
  std::ostringstream out, err;
  ASSERT_EQ(RunRender(args, out, err), 0) << err.str();
  Bitmap row;
  std::string error;
  ASSERT_TRUE(ReadPng(png, row, &error)) << error;
  // Deleted before the pixel checks, so a mismatch that ends the test leaves no file behind.
  std::filesystem::remove(png);
  // The row's paint area starts 10 pixels in, below the name.
  const int top = row.Height() - 4 - (save->Rect.Bottom - save->Rect.Top);
  const int index = int(save - r.Calls().data());
  int compared = 0;
  for (int y = save->Rect.Top; y < save->Rect.Bottom; ++y)
    for (int x = save->Rect.Left; x < save->Rect.Right; ++x) {
      // The row shows this call alone, so pixels that other calls painted last in the scene can't
      // be compared.
      if (r.OwnerAt(x, y) != index) continue;
      ++compared;
      ASSERT_EQ(r.Image().PixelAt(x, y) & 0xFFFFFF,
                row.PixelAt(10 + x - save->Rect.Left, top + y - save->Rect.Top) & 0xFFFFFF)
          << x << "," << y;
    }
  // Guards against a pass in which nearly every pixel was skipped.
  EXPECT_GT(compared, 100);
}

// A theme that repaints the status bar's panes in the colour the body already
// has there, and writes the text of the first pane as one pixel past its clip.
class SameColourTheme : public DockRecordingTheme {
 public:
  void PaintStatusBar(Canvas& c, TRect r, int32_t) override { FillRectColor(c.Handle(), r, clBtnFace); }
  void PaintCaption(Canvas& c, TRect r, const TZVXItemInfo& i, const std::string& caption, unsigned format,
                    bool rotated) override {
    // Writes to the target bitmap directly instead of drawing through the canvas, which is how the
    // pixel gets past the clip. (0, 0) is the corner of the status bar's own bitmap, not of the
    // scene.
    if (caption == "Ready") c.Target().SetPixelAt(0, 0, 0x123456);
    DockRecordingTheme::PaintCaption(c, r, i, caption, format, rotated);
  }
};

TEST(Scene, RecordKnowsWritesOfTheColourAlreadyThereAndWritesPastTheClip) {
  SetEnvironment(Environment::Classic());
  SameColourTheme theme;
  const SceneRecord r = RecordScene(&theme);
  const SceneCall* pane = CallsOf(r, "status bar pane \"Ready\"").at(0);
  const SceneProbe p = r.Probe(pane->Rect.Left + 1, pane->Rect.Top + 1);
  EXPECT_EQ(p.Part, pane->Part);
  EXPECT_EQ(p.Operation, "PaintStatusBar");
  // Each pixel of the pane counts as written although its colour didn't change; comparing the
  // image before and after the call would find nothing.
  EXPECT_EQ(pane->Written, (pane->Rect.Right - pane->Rect.Left) * (pane->Rect.Bottom - pane->Rect.Top));
  EXPECT_EQ(CallsOf(r, "status bar body").at(0)->Stray, 0);
  const SceneCall* text = CallsOf(r, "status bar pane \"Ready\" text").at(0);
  EXPECT_EQ(text->Written, 1);
  EXPECT_EQ(text->Stray, 1);
  // The pixel at the bitmap's (0, 0) is reported in scene coordinates, here row 396, with the
  // right and bottom edges exclusive.
  EXPECT_EQ(text->WrittenBounds, (TRect{0, 396, 1, 397}));
}

// Every theme on every built-in environment paints the scene; every call
// writes only inside the clip region a real window would give it.
TEST(Scene, EveryThemeOnEveryEnvironmentPaintsInsideItsWindow) {
  // Needed before the first SceneTheme exists, because the list of names is read here.
  RegisterAllThemes();
  std::vector<std::string> themes;
  ListRegisteredThemes(&themes);
  for (const char* env : {"Classic", "Blue", "Olive", "Silver", "HighContrast", "WhiteFace", "LowColor"}) {
    for (const std::string& name : themes) {
      SCOPED_TRACE(name + "@" + std::string(env));
      SceneTheme theme(name, env);
      const SceneRecord r = RecordScene(theme.get());
      int painted = 0;
      for (const SceneCall& c : r.Calls()) {
        EXPECT_EQ(c.Stray, 0) << c.Part << " " << c.Operation;
        // A call that wrote nothing has no bounds to check; it isn't counted as painted either.
        if (c.Written == 0) continue;
        ++painted;
        EXPECT_GE(c.WrittenBounds.Left, c.WindowRect.Left) << c.Part;
        EXPECT_GE(c.WrittenBounds.Top, c.WindowRect.Top) << c.Part;
        EXPECT_LE(c.WrittenBounds.Right, c.WindowRect.Right) << c.Part;
        EXPECT_LE(c.WrittenBounds.Bottom, c.WindowRect.Bottom) << c.Part;
        if (c.Slot != 0) {
          // Within the rectangle it was given, widened where the theme's
          // rules paint outside it (in its canvas's coordinates).
          TRect local = c.Rect, written = c.WrittenBounds;
          // Moves both rectangles from scene to window coordinates: in a window whose top is at
          // 396, scene row 400 becomes row 4.
          OffsetRect(local, -c.WindowRect.Left, -c.WindowRect.Top);
          OffsetRect(written, -c.WindowRect.Left, -c.WindowRect.Top);
          const TRect reach = OutsideReach(name, TZVXPaintSlot(c.Slot), local);
          EXPECT_TRUE(written.Left >= reach.Left && written.Top >= reach.Top && written.Right <= reach.Right &&
                      written.Bottom <= reach.Bottom)
              << c.Part << " " << c.Operation << " rect " << testing::Str(local) << " wrote " << testing::Str(written);
        }
        EXPECT_GE(c.WindowRect.Left, 0);
        EXPECT_LE(c.WindowRect.Right, kSceneWidth) << c.Part;
        EXPECT_LE(c.WindowRect.Bottom, kSceneHeight) << c.Part;
      }
      // Keeps the checks above from passing on a scene in which few calls painted anything.
      EXPECT_GT(painted, 60);
    }
  }
}

TEST(Scene, PopupShadowFollowsTheThemesShadowType) {
  for (const char* name : {"OfficeXP", "Default"}) {
    SceneTheme theme(name, "Classic");
    const int32_t type = theme->QueryPopupShadowType();
    const SceneRecord r = RecordScene(theme.get());
    // Only these two shadow types make the scene record shadow bands; for any other type the list
    // must be empty.
    const bool own = type == PSH_EXCLUDEPARENT || type == PSH_OWN;
    EXPECT_EQ(!r.ShadowBands().empty(), own) << name;
    for (const TShadowBand& b : r.ShadowBands()) {
      // A band without width has no pixel to probe.
      if (b.Bounds.Right <= b.Bounds.Left) continue;
      // Probes the middle of the band: edges at 10 and 14 give column 12. Shadow pixels are
      // reported under their own name, not under a paint call's.
      const SceneProbe p = r.Probe((b.Bounds.Left + b.Bounds.Right) / 2, (b.Bounds.Top + b.Bounds.Bottom) / 2);
      EXPECT_EQ(p.Operation, "popup shadow") << name;
    }
  }
}

}  // namespace
}  // namespace zvx
