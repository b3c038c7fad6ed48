// The window's inspection tools on the offscreen platform: the state grid
// and compare views, zoom keys and the pixel read-out, the desktop picker,
// the palette page, export (equal to zvx-render's file) and the command line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <functional>
#include <vector>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "explorer/Palette.h"
#include "explorer/PreviewPainter.h"
#include "tools/render/RenderCommand.h"
#include "explorer/StateGrid.h"
#include "explorer/Zoom.h"
#include "explorer/qt/InspectionViews.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Png.h"
#include "themes/ZVXThemeList.h"
#include "tests/gui/GuiTestSupport.h"

namespace zvx {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class InspectionWindow : public testing::ExplorerWindowTest {
 protected:
  void SetUp() override {
    SetEnvironment(Environment::Classic());
    ASSERT_TRUE(OpenWindow(false));
    Flush();
    inspector = window->Inspector();
    ASSERT_NE(inspector, nullptr);
  }
  std::string Render(std::vector<std::string> args, const std::string& file) {
    args.insert(args.end(), {"-o", file});
    std::ostringstream out, err;
    EXPECT_EQ(RunRender(args, out, err), 0) << err.str();
    return ReadFile(file);
  }

  TInspector* inspector = nullptr;
  QTemporaryDir dir;
};

TEST_F(InspectionWindow, EachViewShowsItsPicture) {
  TDrawListBox* list = window->DrawListBox();
  TZoomView* view = inspector->ViewWidget();
  EXPECT_TRUE(list->isVisible());
  EXPECT_FALSE(view->isVisible());

  inspector->SetView(ExplorerView::States);
  Flush();
  EXPECT_FALSE(list->isVisible());
  ASSERT_TRUE(view->isVisible());
  const StateGridLayout layout = LayoutStateGrid(window->Options());
  EXPECT_EQ(view->SourceWidth(), layout.width);
  EXPECT_EQ(view->SourceHeight(), layout.height);
  EXPECT_GT(view->Paints, 0);
  // What shows is the grid from its top-left.
  const Bitmap grid = RenderStateGrid(window->Options(), CurrentTheme());
  for (const TPoint& p : {TPoint{0, 0}, TPoint{10, 60}, TPoint{150, 100}}) {
    ASSERT_LT(p.X, view->Surface().Width());
    EXPECT_EQ(view->Surface().PixelAt(p.X, p.Y), grid.PixelAt(p.X, p.Y) & 0xFFFFFF) << p.X << "," << p.Y;
  }

  ASSERT_TRUE(inspector->SetCompareWith("office2003"));
  EXPECT_EQ(inspector->CompareWith().theme, "Office2003");
  EXPECT_FALSE(inspector->SetCompareWith("NoSuchTheme"));
  const int renders = inspector->CompareRenders;
  inspector->SetView(ExplorerView::Compare);
  Flush();
  EXPECT_GT(inspector->CompareRenders, renders);
  EXPECT_EQ(CurrentThemeName(), "Default");  // the other theme is painted without becoming current
  // The difference panel follows the toggle.
  const int wide = view->SourceWidth();
  inspector->SetMarkDifferences(false);
  EXPECT_LT(view->SourceWidth(), wide);
  inspector->SetMarkDifferences(true);
  EXPECT_EQ(view->SourceWidth(), wide);
  // A theme chosen in the window is compared afresh.
  const int before = inspector->CompareRenders;
  ASSERT_TRUE(window->ChooseTheme("Nexos2"));
  Flush();
  EXPECT_GT(inspector->CompareRenders, before);

  inspector->SetView(ExplorerView::Rows);
  Flush();
  EXPECT_TRUE(list->isVisible());
  EXPECT_FALSE(view->isVisible());
}

// Every way of switching the theme or the desktop refreshes the compare view
// exactly once: the change notification's after pass is the one refresh.
TEST_F(InspectionWindow, OneSwitchIsOneRefresh) {
  ASSERT_TRUE(inspector->SetCompareWith("Office2003"));
  inspector->SetView(ExplorerView::Compare);
  Flush();
  const struct {
    const char* what;
    std::function<void()> act;
  } switches[] = {
      {"theme by name", [&] { ASSERT_TRUE(window->ChooseTheme("Nexos2")); }},
      {"theme list click", [&] { window->cbiThemes()->ChooseItem(0); }},
      {"next theme key", [&] { window->StepTheme(1); }},
      {"desktop picker", [&] { ASSERT_TRUE(window->ChooseEnvironment("Olive")); }},
      {"desktop back", [&] { ASSERT_TRUE(window->ChooseEnvironment("Classic")); }},
  };
  for (const auto& s : switches) {
    SCOPED_TRACE(s.what);
    const int before = inspector->CompareRenders;
    s.act();
    Flush();
    EXPECT_EQ(inspector->CompareRenders, before + 1);
  }
}

TEST_F(InspectionWindow, ExportAtZoomOneEqualsTheRenderersFile) {
  const std::string w = std::to_string(window->Painter().ListClientWidth());
  const std::string mine = dir.filePath("mine.png").toStdString(), theirs = dir.filePath("theirs.png").toStdString();
  ASSERT_TRUE(window->ChooseTheme("Athen"));
  ASSERT_TRUE(inspector->SetCompareWith("Eos@Classic"));
  struct Case {
    ExplorerView view;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {ExplorerView::Rows, {"--theme", "Athen", "--width", w}},
      {ExplorerView::States, {"--states", "--theme", "Athen"}},
      {ExplorerView::Compare, {"--compare", "Athen", "Eos@Classic", "--width", w}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ExplorerViewName(c.view));
    inspector->SetView(c.view);
    std::string error;
    ASSERT_TRUE(inspector->Export(mine, &error)) << error;
    EXPECT_EQ(ReadFile(mine), Render(c.args, theirs));
  }
  // At zoom 3 the export is the view three times as large, grid-free.
  inspector->SetView(ExplorerView::Rows);
  const Bitmap one = inspector->ViewImage();
  inspector->SetZoom(3);
  std::string error;
  ASSERT_TRUE(inspector->Export(mine, &error)) << error;
  Bitmap zoomed;
  ASSERT_TRUE(ReadPng(mine, zoomed, &error)) << error;
  ASSERT_EQ(zoomed.Width(), 3 * one.Width());
  ASSERT_EQ(zoomed.Height(), 3 * one.Height());
  EXPECT_EQ(zoomed.PixelAt(3 * 50 + 2, 3 * 60 + 1) & 0xFFFFFF, one.PixelAt(50, 60) & 0xFFFFFF);
}

TEST_F(InspectionWindow, ZoomKeysStepWithinOneToEight) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  struct Step {
    int key;
    int expected;
  };
  const Step steps[] = {{Qt::Key_Plus, 2}, {Qt::Key_Equal, 3}, {Qt::Key_Minus, 2}, {Qt::Key_0, 1},
                        {Qt::Key_Minus, 1}};
  for (const Step& s : steps) {
    QTest::keyClick(window.get(), Qt::Key(s.key), Qt::ControlModifier);
    EXPECT_EQ(inspector->Zoom(), s.expected) << s.key;
  }
  for (int i = 0; i < 10; ++i) QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(inspector->Zoom(), kMaxZoom);
  // Zoomed rows are shown in the zoom view, with the grid from 4x.
  EXPECT_TRUE(inspector->ViewWidget()->isVisible());
  EXPECT_FALSE(window->DrawListBox()->isVisible());
  Flush();
  EXPECT_EQ(inspector->ViewWidget()->Surface().PixelAt(kMaxZoom - 1, 0), kZoomGridColor);
}

TEST_F(InspectionWindow, ReadOutNamesPositionColourAndSystemColour) {
  inspector->SetZoom(4);
  Flush();
  TZoomView* view = inspector->ViewWidget();
  // Pixel (1, 1) of the first row lies in the checker's light square, which
  // is button highlight; pixel (9, 1) in its dark square, button face.
  QTest::mouseMove(view->viewport(), QPoint(4 * 1 + 2, 4 * 1 + 1));
  EXPECT_EQ(inspector->Readout(), "PaintBackgnd  x 1, y 1  " +
                                      HexRGB(ColorRefToPixel(GetSysColor(COLOR_BTNHIGHLIGHT))) + "  clBtnHighlight");
  QTest::mouseMove(view->viewport(), QPoint(4 * 9, 4 * 49));
  EXPECT_EQ(inspector->Readout(),
            "PaintButton  x 9, y 1  " + HexRGB(ColorRefToPixel(GetSysColor(COLOR_BTNFACE))) + "  clBtnFace");
  // The list at zoom 1 reads its own surface.
  inspector->SetZoom(1);
  Flush();
  QTest::mouseMove(window->DrawListBox()->viewport(), QPoint(9, 49));
  EXPECT_NE(inspector->Readout().find("PaintButton  x 9, y 1"), std::string::npos) << inspector->Readout();
  // The state grid names the cell.
  inspector->SetView(ExplorerView::States);
  Flush();
  const StateGridLayout layout = LayoutStateGrid(window->Options());
  const StateGridCell& cell = layout.cells[1];  // PaintButton, hot (mouse)
  inspector->ReadAt(TPoint{cell.rect.Left + 3, cell.rect.Top + 2});
  EXPECT_EQ(inspector->Readout().rfind("PaintButton [hot (mouse)]  x 3, y 2  ", 0), 0u) << inspector->Readout();
}

TEST_F(InspectionWindow, DesktopPickerListsTheDesktopsAndSwitchesLive) {
  TZVXComboBoxItem* picker = window->cbiEnvironment();
  ASSERT_NE(picker, nullptr);
  // The desktops, then the line that opens a style file.
  std::vector<std::string> lines = Environment::Names();
  lines.push_back(TfrmZVXThemeExplorer::kOpenStyleFileLine);
  EXPECT_EQ(picker->Strings, lines);
  EXPECT_EQ(picker->DisplayText(), "Classic");
  window.reset();

  // A desktop set up before the window (as a style file is) gets an entry
  // of its own and can be chosen again after another.
  Environment custom = Environment::Classic();
  custom.name = "Custom desktop";
  custom.sysColors[COLOR_BTNFACE] = RGB(0x20, 0x40, 0x60);
  SetEnvironment(custom);
  window = std::make_unique<TfrmZVXThemeExplorer>();
  window->show();
  Flush();
  inspector = window->Inspector();
  picker = window->cbiEnvironment();
  ASSERT_EQ(picker->Strings[picker->Strings.size() - 2], "Custom desktop");
  EXPECT_EQ(picker->DisplayText(), "Custom desktop");

  const int toolbarPaints = window->ZVXToolbar1()->Paints, listPaints = window->DrawListBox()->Paints;
  picker->ChooseItem(0);  // Classic
  Flush();
  EXPECT_EQ(CurrentEnvironment().name, "Classic");
  EXPECT_EQ(picker->DisplayText(), "Classic");
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), Environment::Classic().sysColors[COLOR_BTNFACE]);
  EXPECT_GT(window->ZVXToolbar1()->Paints, toolbarPaints);
  EXPECT_GT(window->DrawListBox()->Paints, listPaints);
  ASSERT_TRUE(window->ChooseEnvironment("Custom desktop"));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(0x20, 0x40, 0x60));
  EXPECT_FALSE(window->ChooseEnvironment("Mars"));
  EXPECT_EQ(CurrentEnvironment().name, "Custom desktop");
}

TEST_F(InspectionWindow, PalettePageShowsTheSwatchesOfTheCurrentTheme) {
  ASSERT_TRUE(window->ChooseTheme("OfficeXP"));
  window->PageControl1()->setCurrentWidget(inspector->PalettePage());
  Flush();
  const Bitmap page = RenderPaletteSwatches(QueryPalette(CurrentTheme()), 560);
  const QPixmap shown = inspector->PaletteLabel()->pixmap();
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.width(), page.Width());
  EXPECT_EQ(shown.height(), page.Height());
  EXPECT_EQ(shown.toImage(), ToQImage(page).convertToFormat(shown.toImage().format()));
}

TEST_F(InspectionWindow, PaletteJsonParsesAndAgreesWithTheQueries) {
  for (const char* name : {"Default", "Office2003", "Nexos5", "Whidbey"}) {
    SCOPED_TRACE(name);
    SetCurrentTheme(name);
    TZVXTheme* t = CurrentTheme();
    const std::string json = PaletteJson(name, "Classic", QueryPalette(t));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject o = doc.object();
    EXPECT_EQ(o["theme"].toString().toStdString(), name);
    const QJsonObject colors = o["colors"].toObject();
    const QJsonObject toolbar = colors["QueryViewColor(TVT_NORMALTOOLBAR)"].toObject();
    EXPECT_EQ(toolbar["rgb"].toString().toStdString(), HexRGB(*ResolvedRGB(t->QueryViewColor(TVT_NORMALTOOLBAR))));
    EXPECT_EQ(o["integers"].toObject()["IMT_DROPDOWN_ARROW_WIDTH"].toInt(),
              t->QueryIntegerMetric(IMT_DROPDOWN_ARROW_WIDTH));
    EXPECT_EQ(o["booleans"].toObject()["BMT_POPUP_OVERLAPS_PARENT"].toBool(),
              t->QueryBooleanMetric(BMT_POPUP_OVERLAPS_PARENT));
    TZVXMargins m;
    t->QueryMargins(MID_TOOLBAR_BUTTON, m);
    const QJsonObject margins = o["margins"].toObject()["QueryMargins(MID_TOOLBAR_BUTTON)"].toObject();
    EXPECT_EQ(margins["left"].toInt(), m.LeftMargin);
    EXPECT_EQ(margins["bottom"].toInt(), m.BottomMargin);
    TPoint border;
    t->QueryViewBorder(PVT_POPUPMENU, border);
    EXPECT_EQ(o["borders"].toObject()["QueryViewBorder(PVT_POPUPMENU)"].toObject()["x"].toInt(), border.X);
  }
  SetCurrentTheme("Default");
}

TEST_F(InspectionWindow, ProgramTakesTheViewOptions) {
  const QString shot = dir.filePath("shot.png");
  QProcess p;
  p.setProcessEnvironment([] {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    return e;
  }());
  p.start(ZVX_EXPLORER_BIN, {"--view", "compare", "--compare-with", "Nexos2@Classic", "--zoom", "2", "--screenshot",
                             shot});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  EXPECT_TRUE(QFile::exists(shot));

  const std::vector<QStringList> bad = {{"--view", "grid"},           {"--zoom", "9"}, {"--zoom", "0"},
                                        {"--compare-with", "Nope"},   {"--compare-with", "Default@Mars"},
                                        {"--view", "states", "--view", "rows"}};
  for (const QStringList& args : bad) {
    QProcess q;
    q.setProcessEnvironment(p.processEnvironment());
    q.start(ZVX_EXPLORER_BIN, args + QStringList{"--screenshot", dir.filePath("bad.png")});
    ASSERT_TRUE(q.waitForFinished(60000));
    EXPECT_EQ(q.exitCode(), 2) << args.join(' ').toStdString();
    const QString err = QString::fromLocal8Bit(q.readAllStandardError());
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("bad.png")));
  }
  QProcess help;
  help.start(ZVX_EXPLORER_BIN, {"--help"});
  ASSERT_TRUE(help.waitForFinished(60000));
  const QString text = QString::fromLocal8Bit(help.readAllStandardOutput());
  for (const char* word : {"--view", "states", "compare", "--compare-with", "--zoom", "Ctrl+S"})
    EXPECT_TRUE(text.contains(word)) << word;
}

}  // namespace
}  // namespace zvx
