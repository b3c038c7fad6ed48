// SPDX-License-Identifier: MIT
// Popup shadows with and without a compositing display: translucent bands
// that the compositor blends, or opaque bands blended into a copy of what
// lies beneath them, where a band of alpha a at the window opacity 61 keeps
// 1 - a x 61 / 255^2 of the colour underneath (about 76 % at a = 255).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "explorer/qt/ThemeExplorerWindow.h"
#ifdef ZVX_HAVE_XCB
#include <QScreen>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif
#include "framework/platform/Environment.h"
#include "themes/ZVXThemeList.h"
#include "tests/gui/GuiTestSupport.h"

namespace zvx {
namespace {

// A channel under a shadow pixel of alpha `a` at opacity 61.
double Kept(int channel, int a) { return channel * (1.0 - a * 61.0 / (255.0 * 255.0)); }

// The middle rows of a horizontal band of height 4 and the middle columns of
// a vertical band of width 4.
constexpr int kBandAlpha[] = {255, 191, 127, 63};

TEST(ShadowBlend, BandOverAPlainColourKeepsTheSharesOfTheAlphaTable) {
  testing::GuiApp();
  const TShadowBand band{false, TRect{0, 0, 40, 4}, 0};  // no corners: every column is a middle one
  QImage beneath(40, 4, QImage::Format_RGB32);
  beneath.fill(QColor(200, 100, 50));
  const QImage out = BlendShadow(band, 61, beneath);
  ASSERT_EQ(out.size(), QSize(40, 4));
  for (int y = 0; y < 4; ++y) {
    const QRgb px = out.pixel(20, y);
    EXPECT_NEAR(qRed(px), Kept(200, kBandAlpha[y]), 1.0) << y;
    EXPECT_NEAR(qGreen(px), Kept(100, kBandAlpha[y]), 1.0) << y;
    EXPECT_NEAR(qBlue(px), Kept(50, kBandAlpha[y]), 1.0) << y;
    EXPECT_EQ(qAlpha(px), 255);
  }
  // The darkest row keeps about 76 %; white stays far from black.
  EXPECT_NEAR(qRed(out.pixel(20, 0)) / 200.0, 0.76, 0.01);
  beneath.fill(Qt::white);
  EXPECT_GE(qRed(BlendShadow(band, 61, beneath).pixel(0, 0)), 192);
}

class PopupShadows : public testing::ExplorerWindowTest {
 protected:
  void SetUp() override {
    SetEnvironment(Environment::Classic());
    SetCurrentTheme("Default");
    ASSERT_TRUE(OpenWindow());
    ASSERT_TRUE(window->ChooseTheme("OfficeXP"));  // a theme that asks for the framework's shadows
    QApplication::processEvents();
  }
  void TearDown() override {
    ForceDisplayComposites(-1);
    ExplorerWindowTest::TearDown();
  }
  // Opens the colour drop-down and returns its shadow windows.
  std::vector<TZVXShadowWindow*> OpenWithShadows() {
    TZVXDropDownItem* dd = window->ddiColor();
    const TRect& b = dd->Bounds;
    QTest::mouseClick(window->ZVXToolbar1(), Qt::LeftButton, {}, Centre(b));
    QApplication::processEvents();
    std::vector<TZVXShadowWindow*> shadows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = dynamic_cast<TZVXShadowWindow*>(w); s && s->isVisible()) shadows.push_back(s);
    return shadows;
  }
};

TEST_F(PopupShadows, OffscreenDisplayCountsAsNotCompositing) {
  ForceDisplayComposites(-1);
  EXPECT_FALSE(DisplayComposites());
  ForceDisplayComposites(1);
  EXPECT_TRUE(DisplayComposites());
}

TEST_F(PopupShadows, CompositingDisplayGetsTranslucentBands) {
  ForceDisplayComposites(1);
  const auto shadows = OpenWithShadows();
  ASSERT_FALSE(shadows.empty());
  for (TZVXShadowWindow* s : shadows) {
    EXPECT_EQ(s->Style(), ssLayered);
    EXPECT_TRUE(s->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(s->Image(), ShadowImage(s->Band(), 61));
  }
}

TEST_F(PopupShadows, WithoutCompositorBandsDarkenWhatLiesBeneath) {
  ForceDisplayComposites(0);
  const QImage screenBefore = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint origin = window->geometry().topLeft();
  const auto shadows = OpenWithShadows();
  ASSERT_FALSE(shadows.empty());
  int checked = 0;
  for (TZVXShadowWindow* s : shadows) {
    EXPECT_EQ(s->Style(), ssBlended);
    EXPECT_FALSE(s->testAttribute(Qt::WA_TranslucentBackground));
    const TShadowBand& band = s->Band();
    const QRect r(band.Bounds.Left, band.Bounds.Top, band.Bounds.Right - band.Bounds.Left,
                  band.Bounds.Bottom - band.Bounds.Top);
    ASSERT_EQ(s->Image().size(), r.size());
    if (!window->geometry().contains(r)) continue;  // beneath it lies something other than the window
    // The middle of the band: the alpha of the row (or column) from the table.
    const int len = band.Vertical ? r.height() : r.width();
    for (int along = 4; along < len - 4; along += 7)
      for (int across = 0; across < 4; ++across) {
        const QPoint p = band.Vertical ? QPoint(across, along) : QPoint(along, across);
        const QRgb under = screenBefore.pixel(r.topLeft() + p - origin);
        const QRgb shown = s->Image().pixel(p);
        SCOPED_TRACE(::testing::Message() << (band.Vertical ? "vertical" : "horizontal") << " at " << p.x() << ","
                                        << p.y());
        EXPECT_NEAR(qRed(shown), Kept(qRed(under), kBandAlpha[across]), 1.0);
        EXPECT_NEAR(qGreen(shown), Kept(qGreen(under), kBandAlpha[across]), 1.0);
        EXPECT_NEAR(qBlue(shown), Kept(qBlue(under), kBandAlpha[across]), 1.0);
        ++checked;
      }
  }
  EXPECT_GT(checked, 40);
}

// ---- On a real X display (run under Xvfb, which has no compositing manager) ----

#ifdef ZVX_HAVE_XCB
TEST(X11Display, CompositingManagerIsFoundByItsSelection) {
  testing::GuiApp();
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X display";
  ForceDisplayComposites(-1);
  EXPECT_FALSE(DisplayComposites());
  // Another client takes the selection a compositing manager owns.
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  ASSERT_FALSE(xcb_connection_has_error(c));
  int display = 0, screen = 0;
  if (char* host = nullptr; xcb_parse_display(nullptr, &host, &display, &screen)) std::free(host);
  xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screen; ++i) xcb_screen_next(&roots);
  const xcb_window_t owner = xcb_generate_id(c);
  xcb_create_window(c, 0, owner, roots.data->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    roots.data->root_visual, 0, nullptr);
  const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.c_str()), nullptr);
  ASSERT_NE(atom, nullptr);
  xcb_set_selection_owner(c, owner, atom->atom, XCB_CURRENT_TIME);
  std::free(atom);
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // the server has it now
  EXPECT_TRUE(DisplayComposites());
  xcb_disconnect(c);  // the selection goes with its owner
  QTest::qWait(50);
  EXPECT_FALSE(DisplayComposites());
}

TEST(X11Display, ShadowsWithoutCompositorShowTheWindowBeneathDarkened) {
  testing::GuiApp();
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X display";
  RegisterAllThemes();
  ForceDisplayComposites(-1);
  SetEnvironment(Environment::Classic());
  SetCurrentTheme("Default");
  auto window = std::make_unique<TfrmZVXThemeExplorer>();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  ASSERT_TRUE(window->ChooseTheme("OfficeXP"));
  QTest::qWait(300);
  const QImage before = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint origin = window->mapToGlobal(QPoint(0, 0));
  const TRect& b = window->ddiColor()->Bounds;
  QTest::mouseClick(window->ZVXToolbar1(), Qt::LeftButton, {}, QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
  QTest::qWait(300);
  int checked = 0, shadows = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* s = dynamic_cast<TZVXShadowWindow*>(w);
    if (!s || !s->isVisible()) continue;
    ++shadows;
    EXPECT_EQ(s->Style(), ssBlended);
    const TShadowBand& band = s->Band();
    const QRect r(band.Bounds.Left, band.Bounds.Top, band.Bounds.Right - band.Bounds.Left,
                  band.Bounds.Bottom - band.Bounds.Top);
    if (!QRect(origin, window->size()).contains(r)) continue;
    // What the screen now shows there is the band as blended, never black.
    const QImage shown = s->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
    const int len = band.Vertical ? r.height() : r.width();
    for (int along = 4; along < len - 4; along += 9)
      for (int across = 0; across < 4; ++across) {
        const QPoint p = band.Vertical ? QPoint(across, along) : QPoint(along, across);
        const QRgb under = before.pixel(r.topLeft() + p - origin);
        const QRgb px = shown.pixel(p);
        SCOPED_TRACE(::testing::Message() << "at " << p.x() << "," << p.y());
        EXPECT_NEAR(qRed(px), Kept(qRed(under), kBandAlpha[across]), 1.0);
        EXPECT_NEAR(qGreen(px), Kept(qGreen(under), kBandAlpha[across]), 1.0);
        EXPECT_NEAR(qBlue(px), Kept(qBlue(under), kBandAlpha[across]), 1.0);
        ++checked;
      }
  }
  EXPECT_GT(shadows, 0);
  EXPECT_GT(checked, 20);
  window.reset();
  QApplication::processEvents();
}
#endif

}  // namespace
}  // namespace zvx
