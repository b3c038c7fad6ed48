// SPDX-License-Identifier: MIT
// The window's inspection tools on the offscreen platform: the state grid
// and compare views, zoom keys and the pixel read-out, the desktop picker,
// the palette page, export (equal to zvx-render's file) and the command line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTreeWidget>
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

// Opened in binary mode so that PNG bytes arrive unchanged for an exact comparison. A file that
// cannot be opened yields an empty string rather than an error.
std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  // Stream-buffer iterators take the raw bytes, whereas formatted extraction would skip bytes that
  // look like white space.
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Fixture that opens the window on the Classic desktop and keeps a borrowed pointer to its
// inspector. A test that replaces the window has to fetch the inspector again, because the old
// pointer dies with the old window.
class InspectionWindow : public testing::ExplorerWindowTest {
 protected:
  void SetUp() override {
    // The desktop is set before the window is built, so every test starts from the same system
    // colours and from "Classic" in the picker.
    SetEnvironment(Environment::Classic());
    ASSERT_TRUE(OpenWindow(false));
    Flush();
    inspector = window->Inspector();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the
    // inspector without checking it again.
    ASSERT_NE(inspector, nullptr);
  }
  // Runs the renderer in this process and returns the bytes of the file it wrote. The arguments
  // are taken by value because the output option is appended to them. The exit status is checked
  // with EXPECT, since ASSERT cannot be used in a function that returns a value.
  std::string Render(std::vector<std::string> args, const std::string& file) {
    args.insert(args.end(), {"-o", file});
    std::ostringstream out, err;
    EXPECT_EQ(RunRender(args, out, err), 0) << err.str();
    return ReadFile(file);
  }

  TInspector* inspector = nullptr;
  // Removed together with its files when the fixture object goes. Each test has its own fixture,
  // so no output carries over from one test to the next.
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
  // Computed here from the same options, so the size of the view is checked against the layout
  // itself rather than against fixed numbers.
  const StateGridLayout layout = LayoutStateGrid(window->Options());
  EXPECT_EQ(view->SourceWidth(), layout.width);
  EXPECT_EQ(view->SourceHeight(), layout.height);
  EXPECT_GT(view->Paints, 0);
  // What shows is the grid from its top-left.
  const Bitmap grid = RenderStateGrid(window->Options(), CurrentTheme());
  for (const TPoint& p : {TPoint{0, 0}, TPoint{10, 60}, TPoint{150, 100}}) {
    ASSERT_LT(p.X, view->Surface().Width());
    // The mask drops the top byte of the grid pixel only, so the surface has to deliver plain RGB
    // with that byte at zero.
    EXPECT_EQ(view->Surface().PixelAt(p.X, p.Y), grid.PixelAt(p.X, p.Y) & 0xFFFFFF) << p.X << "," << p.Y;
  }

  // The lower-case name must find the theme and be stored in its registered spelling, as the next
  // check shows.
  ASSERT_TRUE(inspector->SetCompareWith("office2003"));
  EXPECT_EQ(inspector->CompareWith().theme, "Office2003");
  EXPECT_FALSE(inspector->SetCompareWith("NoSuchTheme"));
  // Counted after the other theme is chosen, so that only renders caused by entering the compare
  // view or painting it can raise the number.
  const int renders = inspector->CompareRenders;
  inspector->SetView(ExplorerView::Compare);
  Flush();
  EXPECT_GT(inspector->CompareRenders, renders);
  EXPECT_EQ(CurrentThemeName(), "Default");  // the other theme is painted without becoming current
  // The difference panel follows the toggle.
  const int wide = view->SourceWidth();
  inspector->SetMarkDifferences(false);
  // The width is read straight after the toggle with no flush between, so the source size has to
  // change at once and not with the next paint.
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
  // The steps run in this order on one window, each starting from what the last one left.
  // "Classic" is a real change only because "Olive" comes before it.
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
    // Counted anew for each step, and compared only after the flush, so a second refresh that was
    // merely queued would show up as before + 2.
    const int before = inspector->CompareRenders;
    // A failed ASSERT inside one of the lambdas leaves only that lambda; the loop still goes on to
    // the count below and to the next step.
    s.act();
    Flush();
    EXPECT_EQ(inspector->CompareRenders, before + 1);
  }
}

TEST_F(InspectionWindow, ExportAtZoomOneEqualsTheRenderersFile) {
  // The renderer gets the client width of the list for rows and compare, since both files must be
  // laid out equally wide to match. The state grid is rendered without a width.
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
    // Compares whole files, not decoded pixels, so size, pixel format and PNG encoding must all
    // agree. Both paths are written over in each round.
    EXPECT_EQ(ReadFile(mine), Render(c.args, theirs));
  }
  // At zoom 3 the export is the view three times as large, grid-free.
  inspector->SetView(ExplorerView::Rows);
  // Taken before the zoom changes, as the unscaled picture to measure the enlarged export against.
  const Bitmap one = inspector->ViewImage();
  inspector->SetZoom(3);
  std::string error;
  ASSERT_TRUE(inspector->Export(mine, &error)) << error;
  Bitmap zoomed;
  ASSERT_TRUE(ReadPng(mine, zoomed, &error)) << error;
  ASSERT_EQ(zoomed.Width(), 3 * one.Width());
  ASSERT_EQ(zoomed.Height(), 3 * one.Height());
  // Source pixel (50, 60) becomes the 3 x 3 block from (150, 180) to (152, 182). The sample at
  // (152, 181) is in the last column of that block, the column in which the window draws its grid
  // lines at higher zooms.
  EXPECT_EQ(zoomed.PixelAt(3 * 50 + 2, 3 * 60 + 1) & 0xFFFFFF, one.PixelAt(50, 60) & 0xFFFFFF);
}

TEST_F(InspectionWindow, ZoomKeysStepWithinOneToEight) {
  window->activateWindow();
  // Qt matches window shortcuts only in the active window, so the keys must wait until activation
  // has taken place.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  struct Step {
    int key;
    int expected;
  };
  // From zoom 1 the keys lead to 2, 3, 2 and back to 1. The last minus is pressed at the lower
  // limit and must leave 1 as it is. The equals key zooms in just as plus does.
  const Step steps[] = {{Qt::Key_Plus, 2}, {Qt::Key_Equal, 3}, {Qt::Key_Minus, 2}, {Qt::Key_0, 1},
                        {Qt::Key_Minus, 1}};
  for (const Step& s : steps) {
    QTest::keyClick(window.get(), Qt::Key(s.key), Qt::ControlModifier);
    EXPECT_EQ(inspector->Zoom(), s.expected) << s.key;
  }
  // Ten steps up from 1 go past the upper limit, so this shows that the zoom stops there instead
  // of running on or wrapping.
  for (int i = 0; i < 10; ++i) QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(inspector->Zoom(), kMaxZoom);
  // Zoomed rows are shown in the zoom view, with the grid from 4x.
  EXPECT_TRUE(inspector->ViewWidget()->isVisible());
  EXPECT_FALSE(window->DrawListBox()->isVisible());
  Flush();
  // At the largest zoom the first source pixel covers columns 0 to kMaxZoom - 1, and the grid line
  // lies in the last of them.
  EXPECT_EQ(inspector->ViewWidget()->Surface().PixelAt(kMaxZoom - 1, 0), kZoomGridColor);
}

TEST_F(InspectionWindow, ReadOutNamesPositionColourAndSystemColour) {
  inspector->SetZoom(4);
  Flush();
  TZoomView* view = inspector->ViewWidget();
  // Pixel (1, 1) of the first row lies in the checker's light square, which
  // is button highlight; pixel (9, 1) in its dark square, button face.
  QTest::mouseMove(view->viewport(), QPoint(4 * 1 + 2, 4 * 1 + 1));
  // The mouse is at view point (6, 5), which at zoom 4 divides down to source pixel (1, 1).
  EXPECT_EQ(inspector->Readout(), "PaintBackgnd  x 1, y 1  " +
                                      HexRGB(ColorRefToPixel(GetSysColor(COLOR_BTNHIGHLIGHT))) + "  clBtnHighlight");
  // View point (36, 196) is source pixel (9, 49). The read-out gives y 1 because it counts from
  // the top of the row under the mouse, here 48 lines down.
  QTest::mouseMove(view->viewport(), QPoint(4 * 9, 4 * 49));
  EXPECT_EQ(inspector->Readout(),
            "PaintButton  x 9, y 1  " + HexRGB(ColorRefToPixel(GetSysColor(COLOR_BTNFACE))) + "  clBtnFace");
  // The list at zoom 1 reads its own surface.
  inspector->SetZoom(1);
  Flush();
  // The same source pixel (9, 49) as above, but given unscaled since the list is shown at zoom 1.
  // The row and position must come out the same.
  QTest::mouseMove(window->DrawListBox()->viewport(), QPoint(9, 49));
  EXPECT_NE(inspector->Readout().find("PaintButton  x 9, y 1"), std::string::npos) << inspector->Readout();
  // The state grid names the cell.
  inspector->SetView(ExplorerView::States);
  Flush();
  const StateGridLayout layout = LayoutStateGrid(window->Options());
  const StateGridCell& cell = layout.cells[1];  // PaintButton, hot (mouse)
  // ReadAt takes picture coordinates, not view coordinates, so scrolling and zoom do not matter
  // here. The offsets 3 and 2 from the corner of the cell are what the read-out must show.
  inspector->ReadAt(TPoint{cell.rect.Left + 3, cell.rect.Top + 2});
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test. The colour that follows is left open.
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
  // The old window goes before the desktop changes. From here on inspector and picker point into a
  // destroyed window, until both are fetched again from the new one.
  window.reset();

  // A desktop set up before the window (as a style file is) gets an entry
  // of its own and can be chosen again after another.
  Environment custom = Environment::Classic();
  // A copy of Classic with a new name and a single changed colour, so the button face alone tells
  // which of the two desktops is in force.
  custom.name = "Custom desktop";
  custom.sysColors[COLOR_BTNFACE] = RGB(0x20, 0x40, 0x60);
  SetEnvironment(custom);
  window = std::make_unique<TfrmZVXThemeExplorer>();
  window->show();
  Flush();
  inspector = window->Inspector();
  picker = window->cbiEnvironment();
  // The last line opens a style file, so an added desktop belongs just before it.
  ASSERT_EQ(picker->Strings[picker->Strings.size() - 2], "Custom desktop");
  EXPECT_EQ(picker->DisplayText(), "Custom desktop");

  // Paint counts from before the switch, to prove that both the toolbar and the list are painted
  // again without further prompting.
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
  // An unknown name is refused and must leave the desktop chosen before it in force.
  EXPECT_EQ(CurrentEnvironment().name, "Custom desktop");
}

TEST_F(InspectionWindow, StateGridKeepsItsHeaderAndLabelsInSightWhileScrolling) {
  window->resize(900, 700);
  inspector->SetView(ExplorerView::States);
  Flush();
  TZoomView* view = inspector->ViewWidget();
  const StateGridLayout layout = LayoutStateGrid(window->Options());
  const Bitmap grid = RenderStateGrid(window->Options(), CurrentTheme());
  ASSERT_GE(layout.bands.size(), 2u);
  const TRect band = layout.bands[0];
  const int bandHeight = band.Bottom - band.Top;
  // The vertical offset lies 50 lines past the first header band, so the band would be out of
  // sight if it scrolled with the cells.
  const int hs = 200, vs = band.Bottom + 50;
  view->horizontalScrollBar()->setValue(hs);
  view->verticalScrollBar()->setValue(vs);
  view->viewport()->repaint();
  // Scroll bars clamp to their range. If either offset were cut short, the source positions worked
  // out below would be wrong, so the test stops here.
  ASSERT_EQ(view->horizontalScrollBar()->value(), hs);
  ASSERT_EQ(view->verticalScrollBar()->value(), vs);
  const Bitmap& shown = view->Surface();
  // The label column is limited to a third of the view, so in a view 300 pixels wide it would take
  // at most 100. The samples for header and cells lie 10 pixels to the right of it.
  const int left = std::min(kStateLabelWidth, shown.Width() / 3);
  ASSERT_GT(shown.Width(), left + 20);
  const auto gridAt = [&](int x, int y) { return grid.PixelAt(x, y) & 0xFFFFFF; };
  struct Case {
    const char* part;
    QPoint at;       // in the view
    TPoint source;   // in the grid
  };
  // Header points move with the horizontal offset only, label points with the vertical only, the
  // corner with neither and the cells with both. With hs at 200, view column left + 10 shows grid
  // column left + 210 in the header and in the cells.
  const Case cases[] = {
      {"header band, scrolled with the columns", {left + 10, 3}, {left + 10 + hs, band.Top + 3}},
      {"label column, scrolled with the lines", {5, bandHeight + 20}, {5, bandHeight + 20 + vs}},
      {"corner: title of the section", {5, 3}, {5, band.Top + 3}},
      {"cells", {left + 10, bandHeight + 20}, {left + 10 + hs, bandHeight + 20 + vs}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    // The painted pixel and the mapping from view to picture are checked at the same point,
    // because a kept band that is painted in one place but read as another would give wrong
    // read-outs.
    EXPECT_EQ(shown.PixelAt(c.at.x(), c.at.y()), gridAt(c.source.X, c.source.Y));
    const auto at = view->SourceAt(c.at);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->X, c.source.X);
    EXPECT_EQ(at->Y, c.source.Y);
  }
  // Scrolled into the second section, its own band is the one kept.
  const TRect second = layout.bands[1];
  view->verticalScrollBar()->setValue(second.Top + 10);
  view->viewport()->repaint();
  // If the grid ends too soon, the bar clamps below this value and the position does not hold, so
  // the check is made only when the offset was reached.
  if (view->verticalScrollBar()->value() == second.Top + 10) {
    const auto at = view->SourceAt(QPoint(left + 10, 2));
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->Y, second.Top + 2);
  }
}

TEST_F(InspectionWindow, FitShowsTheWholeWidthAndAZoomStepEndsIt) {
  // Rows come last because the check after the loop expects the list to be back, and only the rows
  // view shows the list.
  for (ExplorerView v : {ExplorerView::States, ExplorerView::Compare, ExplorerView::Scene, ExplorerView::Rows}) {
    SCOPED_TRACE(ExplorerViewName(v));
    inspector->SetView(v);
    inspector->SetFit(true);
    Flush();
    TZoomView* view = inspector->ViewWidget();
    ASSERT_TRUE(view->isVisible());
    EXPECT_TRUE(view->Fit());
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    const int w = view->viewport()->width();
    // A picture wider than the view is shrunk to fill it within one pixel. A narrower one may be
    // enlarged, but must not grow past the view.
    if (view->SourceWidth() > w) {
      EXPECT_LT(view->Scale(), 1.0);
      EXPECT_NEAR(view->Scale() * view->SourceWidth(), w, 1.0);
    } else {
      EXPECT_GE(view->Scale(), 1.0);
      EXPECT_LE(view->Scale() * view->SourceWidth(), w);
    }
    // The right edge of the view reads the picture's last column.
    const auto last = view->SourceAt(QPoint(int(view->Scale() * view->SourceWidth()) - 1, 1));
    ASSERT_TRUE(last.has_value());
    // One view pixel spans 1 / scale source columns, so the last one may fall a little short. For
    // a picture 1000 wide at scale 0.5, view column 499 reads about column 998, and the limit is
    // 1000 - 1 - 2 = 997.
    EXPECT_GE(last->X, view->SourceWidth() - 1 - int(1 / view->Scale()));
    // Ctrl+plus ends fitting at the zoom step.
    QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_FALSE(inspector->Fit());
    EXPECT_FALSE(view->Fit());
    // The step counts from the stored zoom of 1, not from the scale that fitting had reached.
    EXPECT_EQ(inspector->Zoom(), 2);
    // Back to 1 so that the next view also steps to 2, and so that the rows view ends up in the
    // list.
    inspector->SetZoom(1);
  }
  // Rows fitted at zoom 1 are the list again once fitting ends.
  EXPECT_TRUE(window->DrawListBox()->isVisible());
}

TEST_F(InspectionWindow, PixelCursorMovesWithTheKeysDrivesTheReadOutAndCopies) {
  for (ExplorerView v : {ExplorerView::Rows, ExplorerView::States, ExplorerView::Compare, ExplorerView::Scene}) {
    SCOPED_TRACE(ExplorerViewName(v));
    inspector->SetView(v);
    // Zoom 2 puts the rows into the zoom view as well, so all four views go through the same
    // widget.
    inspector->SetZoom(2);
    Flush();
    TZoomView* view = inspector->ViewWidget();
    ASSERT_TRUE(view->isVisible());
    window->FocusPreview();
    ASSERT_EQ(QApplication::focusWidget(), view);
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(view->Cursor().has_value());
    // Indexed below with the cursor position unscaled: the image holds one pixel for each picture
    // pixel even though the view is zoomed.
    const Bitmap image = inspector->ViewImage();
    // Looks for the colour alone, since the words around it differ between the views.
    const auto expectRead = [&](const TPoint& p) {
      const std::string hex = HexRGB(image.PixelAt(p.X, p.Y) & 0xFFFFFF);
      EXPECT_NE(inspector->Readout().find(hex), std::string::npos) << inspector->Readout();
    };
    TPoint p = *view->Cursor();
    expectRead(p);
    const int hs = view->horizontalScrollBar()->value();
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(view->horizontalScrollBar()->value(), hs);  // moved, not scrolled
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    // Right moves by one and Shift with Down by eight, so a cursor at (10, 20) would now be at
    // (11, 28).
    p = TPoint{p.X + 1, p.Y + 8};
    ASSERT_TRUE(view->Cursor().has_value());
    EXPECT_EQ(view->Cursor()->X, p.X);
    EXPECT_EQ(view->Cursor()->Y, p.Y);
    expectRead(p);
    // The mouse leaving the picture gives the read-out back to the cursor.
    view->OnHover(std::nullopt);
    expectRead(p);
    // Emptied first, so that text copied in an earlier round cannot pass for the result of this
    // one.
    QApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), HexRGB(image.PixelAt(p.X, p.Y) & 0xFFFFFF));
    // Far down the picture: the view scrolls to keep the cursor in sight.
    for (int i = 0; i < 40; ++i) QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    // Forty steps of 8 are up to 320 picture lines, or 640 view pixels at zoom 2. The rectangle is
    // that of the single cursor pixel, right and bottom exclusive, and must be visible as a whole.
    const QRect r = view->ViewRect(TRect{view->Cursor()->X, view->Cursor()->Y, view->Cursor()->X + 1,
                                         view->Cursor()->Y + 1});
    EXPECT_TRUE(view->viewport()->rect().contains(r)) << r.y();
    // Escape ends it; the arrows scroll again.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(view->Cursor().has_value());
    // Put at the left end so that the arrow key has room to scroll and any movement shows as a
    // value above 0.
    view->horizontalScrollBar()->setValue(0);
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_GT(view->horizontalScrollBar()->value(), 0);
  }
}

TEST_F(InspectionWindow, AnswersPageListsEveryAnswerWithFullColoursAndSwatches) {
  ASSERT_TRUE(window->ChooseTheme("OfficeXP"));
  // The page has to be the current tab before the flush, otherwise the list is hidden and has no
  // final column widths to check.
  window->PageControl1()->setCurrentWidget(inspector->PalettePage());
  Flush();
  QTreeWidget* list = inspector->AnswerList();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  // Every answer in its group, in the order of the queries, with the value
  // the text listing gives; a colour shows its whole RRGGBB and a swatch of it.
  const std::vector<PaletteEntry> entries = QueryPalette(CurrentTheme());
  // The two-level tree is flattened group by group, so that line i can be held against query entry
  // i. This works only while the list keeps the order of the queries.
  std::vector<QTreeWidgetItem*> lines;
  for (int g = 0; g < list->topLevelItemCount(); ++g)
    for (int i = 0; i < list->topLevelItem(g)->childCount(); ++i) lines.push_back(list->topLevelItem(g)->child(i));
  ASSERT_EQ(lines.size(), entries.size());
  int colours = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const PaletteEntry& e = entries[i];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(lines[i]->parent()->text(0).toStdString(), e.group);
    EXPECT_EQ(lines[i]->text(0).toStdString(), e.id);
    const std::string text = PaletteText({e});
    // The listing of one entry is id, tab, value, newline, and this cuts out the value. For
    // "A\t12\n" the size is 5 and the tab is at 1, so it takes 5 - 1 - 2 = 2 characters from
    // position 2, which is "12".
    EXPECT_EQ(lines[i]->text(1).toStdString(), text.substr(text.find('\t') + 1, text.size() - text.find('\t') - 2));
    if (e.kind != PaletteKind::Color) continue;
    const auto rgb = ResolvedRGB(e.color);
    // A colour that resolves to no RGB value has no digits or swatch to compare.
    if (!rgb) continue;
    ++colours;
    EXPECT_TRUE(lines[i]->text(1).startsWith(QString::fromStdString(HexRGB(*rgb))));
    EXPECT_EQ(lines[i]->text(1).section(' ', 0, 0).size(), 6);
    const QImage swatch = lines[i]->icon(1).pixmap(list->iconSize()).toImage();
    ASSERT_FALSE(swatch.isNull());
    // Sampled in the middle, away from any edge of the swatch.
    EXPECT_EQ(swatch.pixel(swatch.width() / 2, swatch.height() / 2) & 0xFFFFFF, *rgb);
  }
  // Makes sure the colour checks were really reached and not skipped entry by entry.
  EXPECT_GT(colours, 10);
  // At the default size every value shows whole, swatch included, inside the list.
  EXPECT_LE(list->columnViewportPosition(1) + list->columnWidth(1), list->viewport()->width());
  const QAbstractItemModel* model = list->model();
  for (int g = 0; g < model->rowCount(); ++g)
    for (int i = 0; i < model->rowCount(model->index(g, 0)); ++i) {
      const QModelIndex value = model->index(i, 1, model->index(g, 0));
      EXPECT_LE(list->sizeHintForIndex(value).width(), list->columnWidth(1)) << value.data().toString().toStdString();
    }
}

TEST_F(InspectionWindow, PaletteJsonParsesAndAgreesWithTheQueries) {
  for (const char* name : {"Default", "Office2003", "Nexos5", "Whidbey"}) {
    SCOPED_TRACE(name);
    SetCurrentTheme(name);
    // Fetched after the switch, so the direct queries below ask the same theme that the JSON was
    // written from.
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
  // The current theme is shared by the whole process, so it is put back for the tests that follow.
  SetCurrentTheme("Default");
}

TEST_F(InspectionWindow, ProgramTakesTheViewOptions) {
  const QString shot = dir.filePath("shot.png");
  QProcess p;
  // The child keeps the environment of the test run, with only the platform plugin replaced so
  // that it needs no display.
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
  for (const QStringList& args : {QStringList{"--view", "scene"}, QStringList{"--view", "states", "--zoom", "fit"}}) {
    QProcess q;
    q.setProcessEnvironment(p.processEnvironment());
    const QString file = dir.filePath("good.png");
    // Both rounds use the same file name, so the earlier picture is removed lest it count as the
    // output of this run.
    QFile::remove(file);
    q.start(ZVX_EXPLORER_BIN, args + QStringList{"--screenshot", file});
    ASSERT_TRUE(q.waitForFinished(60000));
    EXPECT_EQ(q.exitCode(), 0) << args.join(' ').toStdString() << q.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(file)) << args.join(' ').toStdString();
  }

  // Values just outside the zoom range on both sides, words that are not accepted, an unknown
  // theme, a known theme on an unknown desktop, and an option given twice.
  const std::vector<QStringList> bad = {{"--view", "grid"},           {"--zoom", "9"}, {"--zoom", "0"}, {"--zoom", "fits"},
                                        {"--compare-with", "Nope"},   {"--compare-with", "Default@Mars"},
                                        {"--view", "states", "--view", "rows"}};
  for (const QStringList& args : bad) {
    QProcess q;
    q.setProcessEnvironment(p.processEnvironment());
    q.start(ZVX_EXPLORER_BIN, args + QStringList{"--screenshot", dir.filePath("bad.png")});
    ASSERT_TRUE(q.waitForFinished(60000));
    // A usage error means exit status 2, exactly one line on the error output and no screenshot,
    // so the arguments must be rejected before any picture is written.
    EXPECT_EQ(q.exitCode(), 2) << args.join(' ').toStdString();
    const QString err = QString::fromLocal8Bit(q.readAllStandardError());
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("bad.png")));
  }
  QProcess help;
  help.start(ZVX_EXPLORER_BIN, {"--help"});
  ASSERT_TRUE(help.waitForFinished(60000));
  const QString text = QString::fromLocal8Bit(help.readAllStandardOutput());
  // The help has to name the accepted values and a keyboard shortcut too, not just the options.
  for (const char* word : {"--view", "states", "compare", "--compare-with", "--zoom", "fit", "Ctrl+S"})
    EXPECT_TRUE(text.contains(word)) << word;
}

}  // namespace
}  // namespace zvx
