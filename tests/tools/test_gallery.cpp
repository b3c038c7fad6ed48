// SPDX-License-Identifier: MIT
// The web gallery: what it writes, and its report of pictures that differ
// from an older gallery.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "explorer/Compare.h"
#include "explorer/PreviewPainter.h"
#include "explorer/Scene.h"
#include "explorer/StateGrid.h"
#include "explorer/Zoom.h"
#include "tools/render/Gallery.h"
#include "tools/render/RenderCommand.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/Png.h"
#include "themes/ZVXThemeList.h"

namespace zvx {
namespace {

namespace fs = std::filesystem;

class Gallery : public testing::Test {
 protected:
  void SetUp() override {
    RegisterAllThemes();
    root_ = fs::temp_directory_path() / ("zvx-gallery-" + std::to_string(getpid()) + "-" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  GalleryRequest Request(const std::string& dir) {
    GalleryRequest r;
    r.dir = (root_ / dir).string();
    r.envs = {"Classic"};
    r.themes = {"Default", "OfficeXP"};
    r.options.seiPreviewHeight = 20;
    return r;
  }

  static std::string Read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // The value of the first attribute `name` after `from` in `text`.
  static std::string Attribute(const std::string& text, const std::string& name, size_t from = 0) {
    const size_t at = text.find(name + "=\"", from);
    if (at == std::string::npos) return "";
    const size_t start = at + name.size() + 2;
    return text.substr(start, text.find('"', start) - start);
  }

  static Bitmap Picture(const fs::path& p) {
    Bitmap b;
    std::string error;
    EXPECT_TRUE(ReadPng(p.string(), b, &error)) << error;
    return b;
  }

  static int CountPixels(const Bitmap& b, uint32_t rgb) {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) n += (b.PixelAt(x, y) & 0xFFFFFF) == rgb;
    return n;
  }

  fs::path root_;
};

TEST_F(Gallery, WritesEveryPageAndSharesPictures) {
  GalleryResult result;
  std::string error;
  ASSERT_TRUE(WriteGallery(Request("site"), result, &error)) << error;
  const fs::path site = root_ / "site";
  EXPECT_EQ(result.images, 4);  // a state grid and the rows of each theme
  EXPECT_TRUE(fs::is_regular_file(site / "img/Classic/Default-states.png"));
  for (const char* page : {"index.html", "compare.html", "operations.html", "op-0.html", "op-21.html",
                           "theme-Default.html", "theme-OfficeXP.html", "gallery.css", "gallery.js",
                           "gallery-data.js"})
    EXPECT_TRUE(fs::is_regular_file(site / page)) << page;
  EXPECT_FALSE(fs::exists(site / "changed.html"));
  // A row picture is the whole preview of the theme, painted as zvx-render paints it.
  Bitmap rows;
  ASSERT_TRUE(ReadPng((site / "img/Classic/OfficeXP-rows.png").string(), rows, &error)) << error;
  EXPECT_EQ(rows.Width(), 204);
  EXPECT_EQ(rows.Height(), 22 * 20);
  // Pages refer to pictures by relative paths, and no page reaches the network.
  const std::string op = Read(site / "op-3.html");
  EXPECT_NE(op.find("src=\"cell/"), std::string::npos);  // row 3's cells, each a picture of its own
  EXPECT_EQ(op.find("src=\"img/"), std::string::npos);
  for (const auto& entry : fs::directory_iterator(site)) {
    const std::string text = Read(entry.path());
    EXPECT_EQ(text.find("http:"), std::string::npos) << entry.path();
    EXPECT_EQ(text.find("https:"), std::string::npos) << entry.path();
  }
  // The same request writes the same bytes.
  const std::string before = Read(site / "img/Classic/Default-rows.png");
  ASSERT_TRUE(WriteGallery(Request("site"), result, &error)) << error;
  EXPECT_EQ(Read(site / "img/Classic/Default-rows.png"), before);
}

TEST_F(Gallery, BaselineReportListsExactlyTheChangedPictures) {
  GalleryResult result;
  std::string error;
  ASSERT_TRUE(WriteGallery(Request("old"), result, &error)) << error;
  const fs::path old = root_ / "old";
  // Change the baseline on purpose: one pixel of one picture, one picture
  // missing, one picture that the new gallery will not have.
  Bitmap b;
  ASSERT_TRUE(ReadPng((old / "img/Classic/Default-rows.png").string(), b, &error));
  b.SetPixelAt(5, 7, b.PixelAt(5, 7) ^ 0x010203);
  ASSERT_TRUE(WritePng(b, (old / "img/Classic/Default-rows.png").string(), &error));
  fs::remove(old / "img/Classic/OfficeXP-rows.png");
  ASSERT_TRUE(WritePng(b, (old / "img/Classic/Gone-rows.png").string(), &error));

  GalleryRequest request = Request("new");
  request.baseline = old.string();
  ASSERT_TRUE(WriteGallery(request, result, &error)) << error;
  ASSERT_EQ(result.changes.size(), 3u);
  EXPECT_EQ(result.changes[0].path, "img/Classic/Default-rows.png");
  EXPECT_EQ(result.changes[0].kind, GalleryChange::Changed);
  EXPECT_EQ(result.changes[0].pixels, 1);
  EXPECT_EQ(result.changes[1].path, "img/Classic/Gone-rows.png");
  EXPECT_EQ(result.changes[1].kind, GalleryChange::Removed);
  EXPECT_EQ(result.changes[2].path, "img/Classic/OfficeXP-rows.png");
  EXPECT_EQ(result.changes[2].kind, GalleryChange::Added);
  // The state grids were not touched and are not listed.
  const std::string page = Read(root_ / "new/changed.html");
  EXPECT_NE(page.find("3 pictures differ"), std::string::npos);
  EXPECT_NE(page.find("1 pixels differ"), std::string::npos);
  // The marked picture shows the one differing pixel in magenta.
  Bitmap marked;
  ASSERT_TRUE(ReadPng((root_ / "new/changed/0-diff.png").string(), marked, &error)) << error;
  EXPECT_EQ(marked.PixelAt(5, 7), 0xFF00FFu);
  EXPECT_NE(marked.PixelAt(6, 7), 0xFF00FFu);

  // Against an identical gallery nothing is listed.
  request.baseline = (root_ / "new").string();
  request.dir = (root_ / "again").string();
  ASSERT_TRUE(WriteGallery(request, result, &error)) << error;
  EXPECT_TRUE(result.changes.empty());
}

TEST(GalleryMarks, SizesThatDifferCountTheMissingPixels) {
  Bitmap a(2, 2), b(3, 1);
  a.Fill(0x102030);
  b.Fill(0x102030);
  const BitmapDiff diff = CompareBitmaps(a, b);
  const Bitmap& marked = diff.image;
  EXPECT_EQ(diff.differing, 4);  // (2,0) only in b; (0,1), (1,1) only in a; (2,1) in neither
  EXPECT_EQ(marked.Width(), 3);
  EXPECT_EQ(marked.Height(), 2);
  EXPECT_NE(marked.PixelAt(0, 0), 0xFF00FFu);
  EXPECT_EQ(marked.PixelAt(2, 0), 0xFF00FFu);
  EXPECT_EQ(GalleryFileName("Blue Sky/../x"), "Blue_Sky____x");
}

TEST(GalleryCommand, BadArgumentsAreRefused) {
  RegisterAllThemes();
  const fs::path dir = fs::temp_directory_path() / ("zvx-gallery-bad-" + std::to_string(getpid()));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--gallery", dir.string(), "--themes", "Nope"},
        {"--gallery", dir.string(), "--envs", "Mars"},
        {"--gallery", dir.string(), "--themes", "Default,,OfficeXP"},
        {"--envs", "Classic", "-o", (dir / "x.png").string()}}) {
    std::ostringstream out, err;
    EXPECT_EQ(RunRender(args, out, err), 2) << args[1];
    const std::string e = err.str();
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
  }
  EXPECT_FALSE(fs::exists(dir));
}

TEST_F(Gallery, RefusesAFolderThatIsNotAGallery) {
  fs::create_directories(root_ / "notes");
  std::ofstream(root_ / "notes/keep.txt") << "mine";
  GalleryResult result;
  std::string error;
  EXPECT_FALSE(WriteGallery(Request("notes"), result, &error));
  EXPECT_NE(error.find("not a gallery"), std::string::npos) << error;
  EXPECT_EQ(Read(root_ / "notes/keep.txt"), "mine");
  EXPECT_FALSE(fs::exists(root_ / "notes/img"));
  // A gallery is rewritten in place: pictures of themes no longer asked for go.
  ASSERT_TRUE(WriteGallery(Request("site"), result, &error)) << error;
  GalleryRequest fewer = Request("site");
  fewer.themes = {"Default"};
  ASSERT_TRUE(WriteGallery(fewer, result, &error)) << error;
  EXPECT_FALSE(fs::exists(root_ / "site/img/Classic/OfficeXP-rows.png"));
  EXPECT_FALSE(fs::exists(root_ / "site/img/Classic/OfficeXP-states.png"));
  EXPECT_FALSE(fs::exists(root_ / "site/theme-OfficeXP.html"));
  // The baseline cannot be the gallery being written.
  fewer.baseline = (root_ / "site").string();
  EXPECT_FALSE(WriteGallery(fewer, result, &error));
}

// ---- Against a baseline, as a check for scripts and CI ---------------------------------------

// The command's status and its one line: nothing differs, pictures differ,
// bad input.
TEST_F(Gallery, BaselineStatusAndSummary) {
  auto run = [&](std::vector<std::string> more, std::string* out = nullptr, std::string* err = nullptr) {
    std::vector<std::string> args = {"--gallery", (root_ / "new").string(), "--envs", "Classic", "--themes",
                                     "Default,OfficeXP", "--height", "20"};
    args.insert(args.end(), more.begin(), more.end());
    std::ostringstream o, e;
    const int status = RunRender(args, o, e);
    if (out) *out = o.str();
    if (err) *err = e.str();
    return status;
  };
  ASSERT_EQ(RunRender({"--gallery", (root_ / "old").string(), "--envs", "Classic", "--themes", "Default,OfficeXP",
                       "--height", "20"},
                      *std::make_unique<std::ostringstream>(), *std::make_unique<std::ostringstream>()),
            0);
  const std::string old = (root_ / "old").string();
  struct Case {
    std::vector<std::string> more;
    int status;
    std::string out;  // all of standard output
  };
  const std::vector<Case> cases = {
      {{"--baseline", old}, 0, "0 of 4 pictures differ\n"},
      {{"--baseline", old, "--syscolor", "15=FF0000"}, 3, "4 of 4 pictures differ\n"},
      {{"--baseline", old, "--syscolor", "15=FF0000", "--only-changed"}, 3, "4 of 4 pictures differ\n"},
      {{"--baseline", old, "--tolerance", "256"}, 2, ""},
      {{"--baseline", old, "--max-diff-pixels", "-1"}, 2, ""},
      {{"--tolerance", "1"}, 2, ""},
      {{"--only-changed"}, 2, ""},
      {{"--baseline", (root_ / "nowhere").string()}, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.more.back());
    std::string out, err;
    EXPECT_EQ(run(c.more, &out, &err), c.status) << err;
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.status == 2 ? 1 : 0) << err;
  }
  // Only the changes: no full pictures, an index that leads to them.
  EXPECT_FALSE(fs::exists(root_ / "new/img"));
  EXPECT_FALSE(fs::exists(root_ / "new/compare.html"));
  EXPECT_NE(Read(root_ / "new/index.html").find("href=\"changed.html\""), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(root_ / "new/changed/0-after.png"));
}

// changed.json names exactly the pictures a change touched: a system colour
// reaches every desktop, a style property only the desktop it styles.
TEST_F(Gallery, ChangedJsonNamesTheTouchedPictures) {
  const std::string blue = Read(fs::path(ZVX_TEST_DATA) / "../../styles/Blue.ini");
  auto style = [&](const std::string& from, const std::string& to) {
    std::string text = blue;
    text.replace(text.find("Name = Blue"), 11, "Name = Mine");
    if (!from.empty()) text.replace(text.find(from), from.size(), to);
    fs::create_directories(root_);
    const fs::path p = root_ / ("mine-" + std::to_string(std::hash<std::string>{}(to)) + ".ini");
    std::ofstream(p) << text;
    return p.string();
  };
  const std::string plain = style("", "");
  auto gallery = [&](const std::string& dir, const std::string& styleFile, std::vector<std::string> more) {
    std::vector<std::string> args = {"--gallery", (root_ / dir).string(), "--envs", "Classic,Mine", "--themes",
                                     "Default,OfficeXP", "--height", "20", "--style-file", styleFile};
    args.insert(args.end(), more.begin(), more.end());
    std::ostringstream out, err;
    return RunRender(args, out, err);
  };
  ASSERT_EQ(gallery("old", plain, {}), 0);
  const std::string old = (root_ / "old").string();
  struct Case {
    const char* name;
    std::string styleFile;
    std::vector<std::string> more;
    std::vector<std::string> changed;  // the paths, in order
  };
  const std::vector<Case> cases = {
      {"system colour", plain, {"--syscolor", "15=FF0000"},
       {"img/Classic/Default-rows.png", "img/Classic/Default-states.png", "img/Classic/OfficeXP-rows.png",
        "img/Classic/OfficeXP-states.png", "img/Mine/Default-rows.png", "img/Mine/Default-states.png",
        "img/Mine/OfficeXP-rows.png", "img/Mine/OfficeXP-states.png"}},
      {"style property", style("\n15 = ECE9D8", "\n15 = FF0000"), {},
       {"img/Mine/Default-rows.png", "img/Mine/Default-states.png", "img/Mine/OfficeXP-rows.png",
        "img/Mine/OfficeXP-states.png"}},
      {"nothing", plain, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int status = gallery("new", c.styleFile, [&] {
      std::vector<std::string> m = {"--baseline", old};
      m.insert(m.end(), c.more.begin(), c.more.end());
      return m;
    }());
    const std::string json = Read(root_ / "new/changed.json");
    EXPECT_NE(json.find("\"schema\": 1,"), std::string::npos) << json;
    std::vector<std::string> paths;
    for (size_t at = json.find("\"path\": \""); at != std::string::npos; at = json.find("\"path\": \"", at + 1))
      paths.push_back(json.substr(at + 9, json.find('"', at + 9) - at - 9));
    EXPECT_EQ(paths, c.changed);
    EXPECT_EQ(status, paths.empty() ? 0 : 3);
    EXPECT_NE(json.find("\"changed\": " + std::to_string(paths.size()) + ","), std::string::npos);
    EXPECT_NE(json.find("\"compared\": 8,"), std::string::npos);
  }
}

// A tiny change passes within the tolerance or the pixel allowance; past
// them it is one pixel, with its box and row.
TEST_F(Gallery, ToleranceLetsATinyChangePass) {
  GalleryResult result;
  std::string error;
  ASSERT_TRUE(WriteGallery(Request("old"), result, &error)) << error;
  const fs::path old = root_ / "old";
  Bitmap b;
  ASSERT_TRUE(ReadPng((old / "img/Classic/Default-rows.png").string(), b, &error));
  b.SetPixelAt(5, 47, b.PixelAt(5, 47) ^ 0x010203);  // each channel off by at most 3
  ASSERT_TRUE(WritePng(b, (old / "img/Classic/Default-rows.png").string(), &error));
  struct Case {
    int tolerance;
    long long maxDiffPixels;
    size_t changes;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 1}, {2, 0, 1}, {3, 0, 0}, {0, 1, 0}, {255, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.tolerance) + " " + std::to_string(c.maxDiffPixels));
    GalleryRequest request = Request("new");
    request.baseline = old.string();
    request.tolerance = c.tolerance;
    request.maxDiffPixels = c.maxDiffPixels;
    ASSERT_TRUE(WriteGallery(request, result, &error)) << error;
    EXPECT_EQ(result.compared, 4);
    ASSERT_EQ(result.changes.size(), c.changes);
    if (c.changes == 0) continue;
    const GalleryChange& change = result.changes[0];
    EXPECT_EQ(change.pixels, 1);
    EXPECT_EQ(std::vector<int>({change.x, change.y, change.width, change.height}), std::vector<int>({5, 47, 1, 1}));
    EXPECT_EQ(change.rows, std::vector<int>{2});  // 20-pixel rows
    EXPECT_EQ(change.theme, "Default");
    EXPECT_EQ(change.env, "Classic");
    EXPECT_EQ(change.view, "rows");
    const std::string json = Read(root_ / "new/changed.json");
    EXPECT_NE(json.find("\"box\": {\"x\": 5, \"y\": 47, \"width\": 1, \"height\": 1}, \"rows\": [2]"),
              std::string::npos) << json;
    // The changed page shows the picture cropped to the box and a margin.
    Bitmap after;
    ASSERT_TRUE(ReadPng((root_ / "new/changed/0-after.png").string(), after, &error)) << error;
    EXPECT_EQ(after.Width(), 5 + 1 + 8);
    EXPECT_EQ(after.Height(), 8 + 1 + 8);
  }
}

// ---- The pages --------------------------------------------------------------------------------

// An operation page shows every state line of the state grid for that row,
// every theme side by side, each cell a picture of its own cut from the
// theme's state grid; every desktop has its page.
TEST_F(Gallery, OperationPagesShowEveryStateAsCellsOfTheirOwn) {
  GalleryRequest request = Request("site");
  request.envs = {"Classic", "Blue"};
  GalleryResult result;
  std::string error;
  ASSERT_TRUE(WriteGallery(request, result, &error)) << error;
  const fs::path site = root_ / "site";
  const std::string op = Read(site / "op-3.html");  // PaintCheckMark on the main desktop
  EXPECT_TRUE(fs::is_regular_file(site / "op-3-Blue.html"));
  EXPECT_NE(op.find("href=\"op-3-Blue.html\""), std::string::npos);
  for (const char* state : {"normal", "hot (mouse)", "hot (keyboard)", "pushed", "selected", "selected and hot",
                            "disabled", "disabled, keyboard", "popup parent", "focused row"})
    EXPECT_NE(op.find("<th>" + std::string(state) + "</th>"), std::string::npos) << state;
  // The pushed line's first picture (the first theme, Default) is that cell of Default's state grid.
  const StateGridLayout grid = LayoutStateGrid(request.options);
  const StateGridCell* pushed = nullptr;
  for (const StateGridCell& cell : grid.cells)
    if (cell.row == 3 && StateGridSections()[size_t(cell.section)].columns[size_t(cell.column)].label == "pushed")
      pushed = &cell;
  ASSERT_NE(pushed, nullptr);
  const std::string src = Attribute(op, "src", op.find("<th>pushed</th>"));
  ASSERT_EQ(src.rfind("cell/", 0), 0u) << src;
  const Bitmap states = Picture(site / "img/Classic/Default-states.png");
  const Bitmap cut = Picture(site / src);
  ASSERT_EQ(cut.Width(), pushed->rect.Width());
  ASSERT_EQ(cut.Height(), pushed->rect.Height());
  int differing = 0;
  for (int y = 0; y < cut.Height(); ++y)
    for (int x = 0; x < cut.Width(); ++x)
      differing += cut.PixelAt(x, y) != (states.PixelAt(pushed->rect.Left + x, pushed->rect.Top + y) & 0xFFFFFF);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(Attribute(op, "width", op.find("<th>pushed</th>")), std::to_string(pushed->rect.Width()));
}

// The index shows each theme's scene on the main desktop and leads to its
// rows and state grid on every desktop.
TEST_F(Gallery, IndexCoversAreTheScenesAndLeadToTheViews) {
  GalleryRequest request = Request("site");
  request.envs = {"Blue", "Classic"};
  GalleryResult result;
  std::string error;
  ASSERT_TRUE(WriteGallery(request, result, &error)) << error;
  const fs::path site = root_ / "site";
  const std::string index = Read(site / "index.html");
  EXPECT_NE(index.find("src=\"scene/OfficeXP.png\""), std::string::npos);
  const Bitmap scene = RenderOnTarget({"OfficeXP", "Blue"}, [](TZVXTheme* t) { return PaintScene(t); });
  const Bitmap cover = Picture(site / "scene/OfficeXP.png");
  ASSERT_EQ(cover.Width(), kSceneWidth);
  ASSERT_EQ(cover.Height(), kSceneHeight);
  int differing = 0;
  for (int y = 0; y < kSceneHeight; ++y)
    for (int x = 0; x < kSceneWidth; ++x) differing += cover.PixelAt(x, y) != (scene.PixelAt(x, y) & 0xFFFFFF);
  EXPECT_EQ(differing, 0);
  const std::string theme = Read(site / "theme-OfficeXP.html");
  for (const char* anchor : {"rows-Classic", "states-Classic", "rows-Blue", "states-Blue"}) {
    EXPECT_NE(index.find("href=\"theme-OfficeXP.html#" + std::string(anchor) + "\""), std::string::npos) << anchor;
    EXPECT_NE(theme.find("id=\"" + std::string(anchor) + "\""), std::string::npos) << anchor;
  }
  EXPECT_NE(index.find("href=\"compare-OfficeXP.html\""), std::string::npos);
}

// Marking over the desktops' backgrounds: equal pixels fade, pixels the
// themes paint differently are magenta, pixels where each side shows its own
// background are white and counted apart.
TEST(GalleryMarks, BackgroundDifferencesAreCountedApart) {
  struct Case {
    const char* name;
    uint32_t a, backgroundA, b, backgroundB;
    uint32_t shown;
    int differing, background;
  };
  const std::vector<Case> cases = {
      {"equal theme pixels", 0x336699, 0xD4D0C8, 0x336699, 0xECE9D8, 0, 0, 0},
      {"theme pixels differ", 0x336699, 0xD4D0C8, 0x996633, 0xECE9D8, 0xFF00FF, 1, 0},
      {"each its own background", 0xD4D0C8, 0xD4D0C8, 0xECE9D8, 0xECE9D8, 0xFFFFFF, 0, 1},
      {"theme over one background only", 0xD4D0C8, 0xD4D0C8, 0x112233, 0xECE9D8, 0xFF00FF, 1, 0},
      {"same background", 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap a(1, 1), ga(1, 1), b(1, 1), gb(1, 1);
    a.Fill(c.a);
    ga.Fill(c.backgroundA);
    b.Fill(c.b);
    gb.Fill(c.backgroundB);
    const BitmapDiff d = CompareOverBackgrounds(a, ga, b, gb);
    if (c.shown) EXPECT_EQ(d.image.PixelAt(0, 0) & 0xFFFFFF, c.shown);
    else EXPECT_EQ(d.image.PixelAt(0, 0) & 0xFFFFFF, CompareBitmaps(a, b).image.PixelAt(0, 0) & 0xFFFFFF);  // faded
    EXPECT_EQ(d.differing, c.differing);
    EXPECT_EQ(d.background, c.background);
  }
}

// A theme's desktops compared: captions name theme@desktop, the count in the
// heading is the magenta pixels of the marked picture, and a desktop that
// only changes the background (a system colour the theme does not use)
// marks nothing.
TEST_F(Gallery, DesktopsComparedMarkOnlyWhatTheThemePaints) {
  GalleryRequest request = Request("site");
  request.envs = {"Classic", "Blue"};
  request.options.seiPreviewHeight = 48;  // rows tall enough for the theme to paint in
  GalleryResult result;
  std::string error;
  ASSERT_TRUE(WriteGallery(request, result, &error)) << error;
  const fs::path site = root_ / "site";
  const std::string page = Read(site / "compare-OfficeXP.html");
  for (const char* caption : {"<figcaption>OfficeXP@Classic</figcaption>", "<figcaption>OfficeXP@Blue</figcaption>"})
    EXPECT_NE(page.find(caption), std::string::npos) << caption;
  const size_t heading = page.find("<h2 id=\"rows-Blue\">");
  ASSERT_NE(heading, std::string::npos);
  const Bitmap marked = Picture(site / "marked/Blue/OfficeXP-rows.png");
  const int magenta = CountPixels(marked, 0xFF00FF);
  EXPECT_GT(magenta, 0);
  const std::string title = page.substr(heading, page.find("</h2>", heading) - heading);
  EXPECT_NE(title.find(": " + std::to_string(magenta) + " pixels differ (and "), std::string::npos) << title;
  const std::string data = Read(site / "gallery-data.js");
  EXPECT_NE(data.find("\"Blue/OfficeXP/rows\": {file: \"marked/Blue/OfficeXP-rows.png\", pixels: " +
                      std::to_string(magenta)),
            std::string::npos);

  // One desktop: nothing to compare.
  ASSERT_TRUE(WriteGallery(Request("one"), result, &error)) << error;
  EXPECT_FALSE(fs::exists(root_ / "one/marked"));
  EXPECT_NE(Read(root_ / "one/compare-OfficeXP.html").find("one desktop"), std::string::npos);
}

// Every page is crisp: pictures without smoothing, sized as painted whatever
// --scale made them, zoomed by a click, readable on a phone.
TEST_F(Gallery, PagesAreCrispAtEveryScale) {
  GalleryRequest request = Request("site");
  request.scale = 2;
  GalleryResult result;
  std::string error;
  ASSERT_TRUE(WriteGallery(request, result, &error)) << error;
  const fs::path site = root_ / "site";
  EXPECT_NE(Read(site / "gallery.css").find("img { image-rendering: pixelated; }"), std::string::npos);
  EXPECT_NE(Read(site / "gallery.js").find("addEventListener('click'"), std::string::npos);
  EXPECT_EQ(Picture(site / "img/Classic/Default-rows.png").Width(), 2 * 204);
  const std::string theme = Read(site / "theme-Default.html");
  const size_t rows = theme.find("src=\"img/Classic/Default-rows.png\"");
  ASSERT_NE(rows, std::string::npos);
  EXPECT_EQ(Attribute(theme, "width", rows), "204");
  EXPECT_EQ(Attribute(theme, "height", rows), std::to_string(22 * 20));
  EXPECT_NE(Read(site / "gallery-data.js").find("scale: 2,"), std::string::npos);
  for (const auto& entry : fs::directory_iterator(site)) {
    if (entry.path().extension() != ".html") continue;
    const std::string text = Read(entry.path());
    EXPECT_NE(text.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"), std::string::npos)
        << entry.path();
    EXPECT_NE(text.find("<script src=\"gallery.js\"></script>"), std::string::npos) << entry.path();
    EXPECT_EQ(text.find("changedOnly"), std::string::npos) << entry.path();  // no baseline, no filter
  }
}

// With a baseline every page can show only what changed: what did not is
// marked "same", the changed cells are marked on the operation pages, and
// the changed page names the rows.
TEST_F(Gallery, WithABaselineEveryPageFiltersToTheChanges) {
  GalleryResult result;
  std::string error;
  ASSERT_TRUE(WriteGallery(Request("old"), result, &error)) << error;
  const fs::path old = root_ / "old";
  Bitmap b = Picture(old / "img/Classic/Default-rows.png");
  b.SetPixelAt(150, 47, b.PixelAt(150, 47) ^ 0x102030);  // row 2 of 20-pixel rows
  ASSERT_TRUE(WritePng(b, (old / "img/Classic/Default-rows.png").string(), &error));
  GalleryRequest request = Request("new");
  request.baseline = old.string();
  ASSERT_TRUE(WriteGallery(request, result, &error)) << error;
  ASSERT_EQ(result.changes.size(), 1u);
  const fs::path site = root_ / "new";
  for (const auto& entry : fs::directory_iterator(site)) {
    if (entry.path().extension() != ".html") continue;
    EXPECT_NE(Read(entry.path()).find("<input type=\"checkbox\" id=\"changedOnly\">"), std::string::npos)
        << entry.path();
  }
  const std::string index = Read(site / "index.html");
  EXPECT_NE(index.find("<figure><a href=\"theme-Default.html\">"), std::string::npos);
  EXPECT_NE(index.find("<figure class=\"same\"><a href=\"theme-OfficeXP.html\">"), std::string::npos);
  const std::string row = std::string(PreviewRowNames()[2]);
  EXPECT_NE(Read(site / "op-2.html").find("class=\"hit\""), std::string::npos);
  EXPECT_EQ(Read(site / "op-3.html").find("class=\"hit\""), std::string::npos);
  EXPECT_EQ(Read(site / "op-3.html").find("<section>"), std::string::npos);  // every line unchanged
  EXPECT_NE(Read(site / "changed.html").find("row " + row), std::string::npos);
  const std::string theme = Read(site / "theme-Default.html");
  EXPECT_NE(theme.find("<figure id=\"rows-Classic\">"), std::string::npos);
  EXPECT_NE(theme.find("<figure id=\"states-Classic\" class=\"same\">"), std::string::npos);
}

}  // namespace
}  // namespace zvx
