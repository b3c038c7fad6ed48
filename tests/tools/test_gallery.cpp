// The web gallery: what it writes, and its report of pictures that differ
// from an older gallery.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

}  // namespace
}  // namespace zvx
