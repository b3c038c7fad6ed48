// SPDX-License-Identifier: MIT
// The scene view of the window on the offscreen platform: chosen in the view
// list, zoomed, read out with what painted each pixel, recorded anew on a
// change of theme or desktop, and compared with another theme's scene.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <string>

#include "explorer/Scene.h"
#include "explorer/qt/InspectionViews.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "framework/platform/Environment.h"
#include "tests/gui/GuiTestSupport.h"

namespace zvx {
namespace {

bool SameImage(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.PixelAt(x, y) != b.PixelAt(x, y)) return false;
  return true;
}

class SceneWindow : public testing::ExplorerWindowTest {
 protected:
  void SetUp() override {
    SetEnvironment(Environment::Classic());
    ASSERT_TRUE(OpenWindow(false));
    Flush();
    inspector = window->Inspector();
    ASSERT_NE(inspector, nullptr);
    // Chosen as a person chooses it: in the view list of the views page.
    auto* views = window->findChild<QComboBox*>("cbView");
    ASSERT_NE(views, nullptr);
    const int index = views->findText("scene");
    ASSERT_GE(index, 0);
    views->setCurrentIndex(index);
    Flush();
    ASSERT_EQ(inspector->View(), ExplorerView::Scene);
  }
  TInspector* inspector = nullptr;
};

TEST_F(SceneWindow, ShownZoomedAtItsSize) {
  TZoomView* view = inspector->ViewWidget();
  ASSERT_TRUE(view->isVisible());
  EXPECT_FALSE(window->DrawListBox()->isVisible());
  EXPECT_EQ(view->SourceWidth(), kSceneWidth);
  EXPECT_EQ(view->SourceHeight(), kSceneHeight);
  for (int zoom : {1, 2}) {
    SCOPED_TRACE(zoom);
    inspector->SetZoom(zoom);
    Flush();
    const Bitmap image = inspector->CurrentImage();
    EXPECT_EQ(image.Width(), kSceneWidth * zoom);
    EXPECT_EQ(image.Height(), kSceneHeight * zoom);
  }
  // At zoom 1 the view is the scene zvx-render paints.
  inspector->SetZoom(1);
  EXPECT_TRUE(SameImage(inspector->ViewImage(), PaintScene(CurrentTheme())));
}

TEST_F(SceneWindow, ReadOutNamesTheOperationUnderTheMouse) {
  inspector->SetZoom(2);
  Flush();
  TZoomView* view = inspector->ViewWidget();
  const SceneRecord record = RecordScene(CurrentTheme());
  // The mouse over scene pixel (3, 4), in the menu bar: what the record says painted it.
  QTest::mouseMove(view->viewport(), QPoint(2 * 3 + 1, 2 * 4 + 1));
  const SceneProbe corner = record.Probe(3, 4);
  EXPECT_EQ(inspector->Readout().rfind(corner.Operation, 0), 0u) << inspector->Readout();
  EXPECT_EQ(inspector->ProbeText(), corner.Text());
  // The workspace is the framework's fill.
  inspector->ReadAt(TPoint{300, 380});
  EXPECT_EQ(inspector->Readout().rfind("framework", 0), 0u) << inspector->Readout();
  // The size grip: a theme call, its part, fields and command in the probe text.
  inspector->ReadAt(TPoint{636, 416});
  const SceneProbe grip = record.Probe(636, 416);
  EXPECT_EQ(grip.Operation, "PaintStatusBar");
  EXPECT_EQ(inspector->Readout().rfind("PaintStatusBar: " + grip.Part, 0), 0u) << inspector->Readout();
  EXPECT_EQ(inspector->ProbeText(), grip.Text());
  EXPECT_EQ(view->viewport()->toolTip().toStdString(), grip.Text());
  // Leaving the picture clears the read-out.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view, &leave);
  EXPECT_EQ(inspector->Readout(), "");
  EXPECT_EQ(inspector->ProbeText(), "");
}

TEST_F(SceneWindow, RecordedAnewOnThemeAndDesktopChange) {
  const Bitmap before = inspector->ViewImage();
  window->cbiThemes()->ChooseItem(window->cbiThemes()->ItemIndex == 0 ? 1 : 0);
  Flush();
  const Bitmap otherTheme = inspector->ViewImage();
  EXPECT_TRUE(SameImage(otherTheme, PaintScene(CurrentTheme())));
  EXPECT_FALSE(SameImage(otherTheme, before));
  ASSERT_TRUE(window->ChooseEnvironment("HighContrast"));
  Flush();
  const Bitmap otherDesktop = inspector->ViewImage();
  EXPECT_TRUE(SameImage(otherDesktop, PaintScene(CurrentTheme())));
  EXPECT_FALSE(SameImage(otherDesktop, otherTheme));
  // The read-out probes the new recording.
  inspector->ReadAt(TPoint{300, 380});
  EXPECT_EQ(inspector->Readout().rfind("framework", 0), 0u) << inspector->Readout();
}

TEST_F(SceneWindow, CompareSetsTwoScenesSideBySide) {
  ASSERT_TRUE(inspector->SetCompareWith("OfficeXP@Blue"));
  inspector->SetView(ExplorerView::Compare);
  Flush();
  const int rowsWidth = inspector->ViewWidget()->SourceWidth();
  auto* scenes = window->findChild<QCheckBox*>("chkCompareScenes");
  ASSERT_NE(scenes, nullptr);
  scenes->setChecked(true);
  Flush();
  EXPECT_TRUE(inspector->CompareScenes());
  EXPECT_NE(inspector->ViewWidget()->SourceWidth(), rowsWidth);
  EXPECT_EQ(inspector->ViewWidget()->SourceWidth(), kSceneWidth * 3 + 12);
  EXPECT_GT(inspector->ViewWidget()->SourceHeight(), kSceneHeight);
  EXPECT_EQ(inspector->ViewImage().Width(), kSceneWidth * 3 + 12);
}

}  // namespace
}  // namespace zvx
