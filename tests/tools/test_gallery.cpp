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
  EXPECT_NE(op.find("src=\"img/Classic/OfficeXP-rows.png\""), std::string::npos);
  EXPECT_NE(op.find("margin-top:-60px"), std::string::npos);  // row 3 of 20-pixel rows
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

}  // namespace
}  // namespace zvx
