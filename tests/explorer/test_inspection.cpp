// SPDX-License-Identifier: MIT
// The inspection views: the state grid (each cell is the row its labels
// give), compare (exactly the differing pixels are marked), zoom and the
// pixel read-out, the palette dump, and their zvx-render options.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "explorer/Compare.h"
#include "explorer/ExplorerOptions.h"
#include "explorer/Palette.h"
#include "explorer/PreviewPainter.h"
#include "tools/render/RenderCommand.h"
#include "explorer/StateGrid.h"
#include "explorer/Zoom.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Png.h"
#include "themes/ZVXThemeList.h"

namespace zvx {
namespace {

namespace fs = std::filesystem;

// Checks the inspection views by building the expected picture or text a second way and comparing.
// Crop cuts a cell or panel out of a composed picture and SamePixels sets it against the same
// thing rendered alone, both on the low 24 bits of a pixel. The fixture registers the themes,
// gives the test a scratch directory and restores Classic afterwards. The current theme and
// desktop are shared with the commands run through RunRender, so tests set the theme again before
// rendering what a command should have written.
Bitmap Crop(const Bitmap& src, const TRect& r) {
  // Right and Bottom are exclusive: a rectangle from 10 to 50 gives a width of 40.
  Bitmap out(r.Right - r.Left, r.Bottom - r.Top);
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) out.SetPixelAt(x, y, src.PixelAt(r.Left + x, r.Top + y) & 0xFFFFFF);
  return out;
}

// Compares colour only: 0xFF102030 and 0x00102030 differ by 0xFF000000, which the mask removes, so
// they count as equal.
bool SamePixels(const Bitmap& a, const Bitmap& b) {
  // Must come before the loops, which use a's size to read from both bitmaps.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (((a.PixelAt(x, y) ^ b.PixelAt(x, y)) & 0xFFFFFF) != 0) return false;
  return true;
}

// Splits a command line at spaces (the grid's commands hold no quoted words).
std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> words;
  std::istringstream in(s);
  // Extraction skips runs of blanks, so no empty words arise.
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The result points into layout.cells, so it is valid only while that layout lives unchanged; null
// when no cell has these three indices.
const StateGridCell* FindCell(const StateGridLayout& layout, int section, int line, int column) {
  for (const StateGridCell& c : layout.cells)
    if (c.section == section && c.line == line && c.column == column) return &c;
  return nullptr;
}

class Inspection : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before each test of the suite, so registration has to bear being repeated in one
    // process.
    RegisterAllThemes();
    // The process id separates test processes that run at the same time.
    dir = fs::temp_directory_path() / ("zvx-inspect-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed delete from throwing. Files must not carry over: a
    // later test checks that its output file was not created.
    fs::remove_all(dir, ec);
    SetEnvironment(Environment::Classic());
  }
  fs::path dir;
};

// ---- State grid ----------------------------------------------------------------------------------

TEST_F(Inspection, StateColumnsSetTheItemRecordAsTheirNamesSay) {
  // The item record of each state column, starting from an item the window
  // has set pushed, selected and hovered: the grid puts the state back first.
  ExplorerOptions base;
  // Each of these contradicts what the "normal" column expects, so a column that set only its own
  // flag and left the rest would fail.
  base.chkIIPushed = true;
  base.chkIISelected = true;
  base.cbIIHOverKind = 2;
  base.chkIIIsPopupParent = true;
  struct Expect {
    const char* label;
    bool enabled, pushed, selected;
    TZVXHoverKind hover;
    bool popupParent, focused;
  };
  // "pushed" also expects the mouse hover, and "disabled, keyboard" keeps its hover although the
  // item is disabled.
  const Expect expected[] = {
      {"normal", true, false, false, hkNone, false, false},
      {"hot (mouse)", true, false, false, hkMouseHover, false, false},
      {"hot (keyboard)", true, false, false, hkKeyboardHover, false, false},
      {"pushed", true, true, false, hkMouseHover, false, false},
      {"selected", true, false, true, hkNone, false, false},
      {"selected and hot", true, false, true, hkMouseHover, false, false},
      {"disabled", false, false, false, hkNone, false, false},
      {"disabled, keyboard", false, false, false, hkKeyboardHover, false, false},
      {"popup parent", true, false, false, hkNone, true, false},
      {"focused row", true, false, false, hkNone, false, true},
  };
  const GridSection& states = StateGridSections().front();
  // Has to stop the test on a mismatch, because the loop indexes `expected` by the column number.
  ASSERT_EQ(states.columns.size(), std::size(expected));
  for (size_t i = 0; i < states.columns.size(); ++i) {
    const Expect& e = expected[i];
    const GridColumn& column = states.columns[i];
    SCOPED_TRACE(e.label);
    EXPECT_EQ(column.label, e.label);
    // Follows the path to the painter's input: section, line and column turn the base into
    // options, and the options into an item record. The first line serves for the check of the
    // columns.
    const TZVXItemInfo info = BuildItemInfo(StateCellOptions(base, states, states.lines.front(), column));
    EXPECT_EQ(info.Enabled, e.enabled);
    EXPECT_EQ(info.Pushed, e.pushed);
    EXPECT_EQ(info.Selected, e.selected);
    EXPECT_EQ(info.HoverKind, e.hover);
    EXPECT_EQ(info.IsPopupParent, e.popupParent);
    // Focus is not in the item record; the column carries it, and rendering takes it as a separate
    // argument.
    EXPECT_EQ(column.focused, e.focused);
  }
}

TEST_F(Inspection, EditButtonLinesCoverEveryKindAndBitAndCloseColumnsEveryBit) {
  const GridSection& states = StateGridSections()[0];
  std::vector<std::pair<int32_t, int32_t>> buttons;  // type, state
  for (const GridLine& line : states.lines) {
    // The section mixes rows of several paint methods; only the edit-button lines are collected.
    if (line.row != FindPreviewRow("PaintEditButton")) continue;
    TZVXEditInfo ei;
    TZVXEditBtnInfo bi;
    // The "normal" column is used throughout, so any difference between the collected buttons
    // comes from the line.
    BuildEditInfo(StateCellOptions(ExplorerOptions{}, states, line, states.columns[0]), ei, bi);
    buttons.push_back({bi.ButtonType, bi.ButtonState});
  }
  // Vector equality also fixes the order of the lines: three single states for the drop-down, then
  // four for the spin button, seven in all.
  const std::vector<std::pair<int32_t, int32_t>> all = {
      {EBT_DROPDOWN, EBDS_DISABLED}, {EBT_DROPDOWN, EBDS_HOT}, {EBT_DROPDOWN, EBDS_PRESSED},
      {EBT_SPIN, EBSS_DISABLED},     {EBT_SPIN, EBSS_HOT},     {EBT_SPIN, EBSS_UP},
      {EBT_SPIN, EBSS_DOWN}};
  EXPECT_EQ(buttons, all);

  const GridSection& close = StateGridSections()[1];
  for (const GridLine& line : close.lines) {
    std::vector<int32_t> bits;
    for (const GridColumn& column : close.columns) {
      const ExplorerOptions o = StateCellOptions(ExplorerOptions{}, close, line, column);
      // Each kind of window builds its own record, so the line's row picks the builder; a line
      // that is neither dock panel nor floating window is read as a toolbar.
      bits.push_back(line.row == FindPreviewRow("PaintDockPanelNCArea") ? BuildDockPanelInfo(o).CloseButtonState
                     : line.row == FindPreviewRow("PaintFloatingBorder") ? BuildWindowInfo(o).CloseButtonState
                                                                          : BuildToolbarInfo(o).CloseButtonState);
    }
    // Each column holds exactly one value, in this order; a column that combined hot with visible
    // would fail.
    EXPECT_EQ(bits, (std::vector<int32_t>{CDBS_VISIBLE, CDBS_HOT, CDBS_PRESSED}))
        << PreviewRowNames()[size_t(line.row)];
  }
}

TEST_F(Inspection, EachCellIsTheRowItsLabelsGive) {
  // Cells across sections and states, for themes of each family; each is
  // compared with the row painted alone, once through the painter and once
  // through the zvx-render command the cell's labels spell.
  struct Pick {
    int section, line, column;
  };
  // Column 3 is "pushed", 5 "selected and hot", 6 "disabled" and 9 "focused row" in the first
  // section, so {0, 4, 9} also tests that the focus reaches both renderings.
  const Pick picks[] = {{0, 0, 0}, {0, 0, 3}, {0, 2, 6}, {0, 10, 5}, {0, 4, 9}, {1, 0, 0}, {1, 4, 2}, {2, 4, 0}};
  ExplorerOptions base;
  // With these settings the command has to spell out the height, the background switch and the
  // palette colour; if it dropped one that matters, the file would differ from the grid.
  base.seiPreviewHeight = 40;
  base.tbiFillCheckerBackground = false;
  base.ColorPalette = 0x40C0E0;
  for (const char* themeName : {"Default", "Office2003", "Nexos2", "Athen", "Whidbey"}) {
    SCOPED_TRACE(themeName);
    // Both are set because RenderStateGrid is handed the theme itself, while StateCellCommand is
    // handed only the cell and the options.
    base.cbiThemes = themeName;
    SetCurrentTheme(themeName);
    // Layout and picture must get the same options and cell width, or the rectangles would cut the
    // grid in the wrong places.
    const StateGridLayout layout = LayoutStateGrid(base, 120);
    const Bitmap grid = RenderStateGrid(base, CurrentTheme(), 120);
    ASSERT_EQ(grid.Width(), layout.width);
    for (const Pick& p : picks) {
      const StateGridCell* cell = FindCell(layout, p.section, p.line, p.column);
      ASSERT_NE(cell, nullptr);
      SCOPED_TRACE(StateCellCommand(*cell, base));
      // Taken from the rectangle and not assumed to be 120: a frame-control cell is widened to
      // hold its samples.
      const int w = cell->rect.Right - cell->rect.Left;
      const Bitmap alone = RenderPreview(cell->options, {cell->row}, w, cell->focused, CurrentTheme());
      EXPECT_TRUE(SamePixels(Crop(grid, cell->rect), alone));

      std::vector<std::string> args = Words(StateCellCommand(*cell, base));
      ASSERT_EQ(args.front(), "zvx-render");
      // RunRender takes the arguments without the program name.
      args.erase(args.begin());
      // The command ends with its output file. It is replaced after the split, so blanks in the
      // scratch directory's path do no harm.
      args.back() = (dir / "cell.png").string();
      std::ostringstream out, err;
      ASSERT_EQ(RunRender(args, out, err), 0) << err.str();
      Bitmap file;
      std::string error;
      ASSERT_TRUE(ReadPng((dir / "cell.png").string(), file, &error)) << error;
      // The command works on the same process-wide current theme; this puts it back for the next
      // pick, which renders with CurrentTheme().
      SetCurrentTheme(themeName);
      EXPECT_TRUE(SamePixels(Crop(grid, cell->rect), file));
    }
  }
}

TEST_F(Inspection, GridLayoutKeepsCellsApartAndInside) {
  const StateGridLayout layout = LayoutStateGrid(ExplorerOptions{});
  EXPECT_EQ(layout.cellHeight, kListItemHeight);
  for (size_t i = 0; i < layout.cells.size(); ++i) {
    const TRect& a = layout.cells[i].rect;
    // Right and Bottom are exclusive, so they may equal the grid's width and height.
    EXPECT_TRUE(a.Left >= kStateLabelWidth && a.Right <= layout.width && a.Top >= 0 && a.Bottom <= layout.height);
    // Starting at i + 1 tests each pair once and never a cell against itself.
    for (size_t j = i + 1; j < layout.cells.size(); ++j) {
      TRect r;
      // Cells that merely share an edge have no common area and pass.
      EXPECT_FALSE(IntersectRect(r, a, layout.cells[j].rect)) << i << " " << j;
    }
  }
  // The frame-control row's twelve samples fit their cell, whatever the cell width.
  for (const StateGridCell& c : LayoutStateGrid(ExplorerOptions{}, 60).cells) {
    if (c.row == FindPreviewRow("PaintFrameControl")) {
      // 192 pixels in all: the twelfth sample starts 169 into the paint area and is 13 wide, so
      // the 60 asked for is too narrow and the cell must grow.
      EXPECT_GE(c.rect.Right - c.rect.Left, 10 + 169 + 13);
    }
  }
}

// ---- Compare -------------------------------------------------------------------------------------

TEST_F(Inspection, CompareMarksExactlyTheDifferingPixels) {
  struct Case {
    const char* name;
    int wa, ha, wb, hb;
    std::vector<TPoint> changed;  // pixels of b that differ from a
    int64_t expected;
  };
  // A pixel that only one bitmap has counts as differing: "b wider" adds 2 columns of 4 rows, 8
  // pixels; "b shorter, one changed" has 1 changed pixel and 2 missing rows of 5, 11 in all;
  // "empty b" counts all 9 of a.
  const Case cases[] = {
      {"same", 5, 4, 5, 4, {}, 0},
      {"two pixels", 5, 4, 5, 4, {{0, 0}, {4, 3}}, 2},
      {"b wider", 5, 4, 7, 4, {}, 2 * 4},
      {"b shorter, one changed", 5, 4, 5, 2, {{1, 1}}, 1 + 2 * 5},
      {"empty b", 3, 3, 0, 0, {}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap a(c.wa, c.ha), b(c.wb, c.hb);
    // Runs past the edges of all the bitmaps in the table, the widest being 7 by 4, and so needs
    // SetPixelAt to ignore points outside.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // Both bitmaps get the same value at the same place, (1, 1) being 0x102137, so they agree
        // wherever they overlap until the next step.
        a.SetPixelAt(x, y, uint32_t(0x102030 + x * 7 + y * 0x100));
        b.SetPixelAt(x, y, uint32_t(0x102030 + x * 7 + y * 0x100));
      }
    // Flips the lowest colour bit, the smallest possible difference, so a comparison with any
    // tolerance fails.
    for (const TPoint& p : c.changed) b.SetPixelAt(p.X, p.Y, b.PixelAt(p.X, p.Y) ^ 0x000001);
    // The fourth byte is not a colour: it never counts.
    if (c.wb > 0) b.SetPixelAt(2, 0, b.PixelAt(2, 0) | 0xFF000000u);
    const BitmapDiff d = CompareBitmaps(a, b);
    EXPECT_EQ(d.differing, c.expected);
    ASSERT_EQ(d.image.Width(), std::max(c.wa, c.wb));
    ASSERT_EQ(d.image.Height(), std::max(c.ha, c.hb));
    int64_t marked = 0;
    for (int y = 0; y < d.image.Height(); ++y)
      for (int x = 0; x < d.image.Width(); ++x) {
        // Tested first because the || below then skips PixelAt for points that one of the bitmaps
        // does not have.
        const bool inBoth = x < c.wa && y < c.ha && x < c.wb && y < c.hb;
        const bool differs = !inBoth || ((a.PixelAt(x, y) ^ b.PixelAt(x, y)) & 0xFFFFFF) != 0;
        // Checks both directions: a differing pixel carries the mark, and an equal one must not
        // show the mark's colour.
        EXPECT_EQ((d.image.PixelAt(x, y) & 0xFFFFFF) == kDiffMark, differs) << x << "," << y;
        marked += differs;
      }
    // Ties the recomputed count to the table, so that an error in the test's own rule shows up
    // too.
    EXPECT_EQ(marked, c.expected);
  }
  EXPECT_EQ(DifferenceTitle(0), "identical");
  EXPECT_EQ(DifferenceTitle(1), "1 pixel differs");
  EXPECT_EQ(DifferenceTitle(42), "42 pixels differ");
}

TEST_F(Inspection, ComparisonPanelsHoldBothRenderingsAndTheDifference) {
  Bitmap a(30, 20), b(30, 20);
  a.Fill(0xFFFFFF);
  b.Fill(0xFFFFFF);
  b.SetPixelAt(3, 4, 0x000000);
  // The panels come in the order a, b, difference; the last argument asks for the third.
  const Comparison c = ComposeComparison(a, "A", b, "B", true);
  EXPECT_EQ(c.differing, 1);
  EXPECT_TRUE(SamePixels(Crop(c.image, c.panels[0]), a));
  EXPECT_TRUE(SamePixels(Crop(c.image, c.panels[1]), b));
  EXPECT_TRUE(SamePixels(Crop(c.image, c.panels[2]), CompareBitmaps(a, b).image));
  const Comparison plain = ComposeComparison(a, "A", b, "B", false);
  // Without the difference the third rectangle still exists, with zero width, so it can be read in
  // either case.
  EXPECT_EQ(plain.panels[2].Right - plain.panels[2].Left, 0);
  EXPECT_LT(plain.image.Width(), c.image.Width());
}

TEST_F(Inspection, TargetsNameARegisteredThemeAndAKnownDesktop) {
  // The match ignores case and the result carries the registered spelling; without an @ the
  // desktop stays empty.
  EXPECT_EQ(ParseThemeTarget("office2003"), (ThemeTarget{"Office2003", ""}));
  EXPECT_EQ(ParseThemeTarget("Nexos2@classic"), (ThemeTarget{"Nexos2", "Classic"}));
  EXPECT_EQ(ParseThemeTarget("Nexos2@Classic").Label(), "Nexos2@Classic");
  EXPECT_EQ(ParseThemeTargets("Default,Athen@Classic").size(), 2u);
  // The theme part is required, so "@Classic" fails although the desktop is known.
  for (const char* bad : {"NoTheme", "Default@Mars", "", "@Classic"}) EXPECT_THROW(ParseThemeTarget(bad), OptionError) << bad;
  for (const char* bad : {"Default,,Athen", "Default,", ",Default"})
    EXPECT_THROW(ParseThemeTargets(bad), OptionError) << bad;
  // Rendering on a target leaves the current theme and desktop as they were.
  SetCurrentTheme("Default");
  // Compared by address below: the same instance must be current again, not a new one of the same
  // name.
  TZVXTheme* before = CurrentTheme();
  // The lambda runs while the target is in force and returns a bitmap, which outlives the theme it
  // was painted with.
  const Bitmap row = RenderOnTarget(ParseThemeTarget("Office2003@Classic"), [](TZVXTheme* t) {
    EXPECT_EQ(t->Name(), "Office2003");
    return RenderPreview(ExplorerOptions{}, {1}, 100, false, t);
  });
  EXPECT_EQ(row.Width(), 100);
  EXPECT_EQ(CurrentTheme(), before);
  // Nothing may keep holding the borrowed theme once the call is over.
  EXPECT_EQ(ThemeRefCount("Office2003"), 0);
}

// ---- Zoom and read-out ---------------------------------------------------------------------------

TEST_F(Inspection, ZoomMapsEveryPixelToItsBlockWithAGridFromFourTimes) {
  Bitmap src(3, 2);
  // Gives the six pixels the greys 1 to 6, all different, so a block taken from the wrong pixel is
  // noticed.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) src.SetPixelAt(x, y, uint32_t(0x010101 * (x + 3 * y + 1)));
  for (int zoom = 1; zoom <= 8; ++zoom) {
    SCOPED_TRACE(zoom);
    const Bitmap z = ZoomBitmap(src, zoom);
    ASSERT_EQ(z.Width(), 3 * zoom);
    ASSERT_EQ(z.Height(), 2 * zoom);
    for (int y = 0; y < z.Height(); ++y)
      for (int x = 0; x < z.Width(); ++x) {
        // The grid takes the last column and row of each block: at zoom 4 these are x = 3, 7 and
        // 11, leaving 3 by 3 pixels of colour. At zoom 3 and below no pixel is given up.
        const bool gridPixel = zoom >= 4 && (x % zoom == zoom - 1 || y % zoom == zoom - 1);
        const uint32_t expected = gridPixel ? kZoomGridColor : src.PixelAt(x / zoom, y / zoom);
        ASSERT_EQ(z.PixelAt(x, y), expected) << x << "," << y;
        // Grid pixels belong to their block too: x = 3 at zoom 4 maps back to source column 0.
        const auto back = ZoomedToSource(TPoint{x, y}, zoom, 3, 2);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->X, x / zoom);
        EXPECT_EQ(back->Y, y / zoom);
      }
    // 3 * zoom is the first column past the right edge.
    EXPECT_FALSE(ZoomedToSource(TPoint{3 * zoom, 0}, zoom, 3, 2).has_value());
    // Needs a check before the division, since -1 / zoom truncates to 0 for zooms above 1 and
    // would pass as the first column.
    EXPECT_FALSE(ZoomedToSource(TPoint{-1, 0}, zoom, 3, 2).has_value());
  }
  EXPECT_EQ(ZoomBitmap(src, 0).Width(), 3);   // clamped to 1
  EXPECT_EQ(ZoomBitmap(src, 99).Width(), 24);  // clamped to 8
  EXPECT_EQ(ZoomIn(8), 8);
  EXPECT_EQ(ZoomOut(1), 1);
  EXPECT_EQ(ZoomIn(3), 4);
}

TEST_F(Inspection, ReadOutNamesTheSystemColourAPixelEquals) {
  SetEnvironment(Environment::Classic());
  Bitmap view(4, 1);
  // GetSysColor returns 0x00BBGGRR while a bitmap pixel is RGB, so the colour has to be converted
  // before it is stored.
  view.SetPixelAt(0, 0, ColorRefToPixel(GetSysColor(COLOR_BTNFACE)));
  view.SetPixelAt(1, 0, ColorRefToPixel(GetSysColor(COLOR_HIGHLIGHT)));
  // Not a system colour of Classic, so its name is empty until the desktop is changed below.
  view.SetPixelAt(2, 0, 0x123457);
  view.SetPixelAt(3, 0, ColorRefToPixel(GetSysColor(COLOR_BTNSHADOW)));
  const char* names[] = {"clBtnFace", "clHighlight", "", "clBtnShadow"};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(ReadPixel(view, TPoint{x, 0}).systemColor, names[x]) << x;
  const PixelReadout r = ReadPixel(view, TPoint{2, 0});
  EXPECT_EQ(r.rgb, 0x123457u);
  // The position printed is the one passed in, not where the pixel was read, and a colour without
  // a name adds no text after the digits.
  EXPECT_EQ(ReadoutText(r, TPoint{7, 9}), "x 7, y 9  123457");
  EXPECT_EQ(ReadoutText(ReadPixel(view, TPoint{0, 0}), TPoint{0, 0}),
            "x 0, y 0  " + HexRGB(ColorRefToPixel(GetSysColor(COLOR_BTNFACE))) + "  clBtnFace");
  // A changed desktop changes the answer.
  Environment env = Environment::Classic();
  // RGB() packs this as 0x573412, which as a pixel is 0x123457, the value already stored at x = 2.
  env.sysColors[COLOR_BTNFACE] = RGB(0x12, 0x34, 0x57);
  SetEnvironment(env);
  EXPECT_EQ(ReadPixel(view, TPoint{2, 0}).systemColor, "clBtnFace");
}

// ---- Palette -------------------------------------------------------------------------------------

TEST_F(Inspection, PaletteAgreesWithTheThemesQueries) {
  for (const char* name : {"Default", "OfficeXP", "Nexos3", "Office11Adaptive"}) {
    SCOPED_TRACE(name);
    SetCurrentTheme(name);
    TZVXTheme* t = CurrentTheme();
    const std::vector<PaletteEntry> entries = QueryPalette(t);
    // Returns a pointer into `entries`, or null; each use asserts on it before reading.
    auto find = [&](const std::string& id) -> const PaletteEntry* {
      for (const PaletteEntry& e : entries)
        if (e.id == id) return &e;
      return nullptr;
    };
    const PaletteEntry* e = find("QueryViewColor(TVT_NORMALTOOLBAR)");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->color, t->QueryViewColor(TVT_NORMALTOOLBAR));
    e = find("IMT_EDIT_BUTTON_WIDTH");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->value, t->QueryIntegerMetric(IMT_EDIT_BUTTON_WIDTH));
    e = find("BMT_THEME_PAINTS_DOCK");
    ASSERT_NE(e, nullptr);
    // The palette stores a boolean metric as a number, so it is reduced to zero or not zero before
    // the comparison.
    EXPECT_EQ(e->value != 0, t->QueryBooleanMetric(BMT_THEME_PAINTS_DOCK));
    e = find("QueryMargins(MID_MENU_ITEM)");
    ASSERT_NE(e, nullptr);
    TZVXMargins m;
    t->QueryMargins(MID_MENU_ITEM, m);
    EXPECT_EQ(e->margins, m);
    e = find("QueryItemColor(PVT_POPUPMENU, hot (mouse))");
    ASSERT_NE(e, nullptr);
    // Rebuilds the item that the entry's label stands for. The hover alone is not enough: the
    // record must also have IO_APPACTIVE, as the palette's query does.
    TZVXItemInfo hot;
    hot.ViewType = PVT_POPUPMENU;
    hot.ItemOptions = IO_APPACTIVE;
    hot.HoverKind = hkMouseHover;
    EXPECT_EQ(e->color, t->QueryItemColor(hot));
    // Identifiers are unique, so that JSON keys are.
    for (size_t i = 0; i < entries.size(); ++i)
      for (size_t j = i + 1; j < entries.size(); ++j) EXPECT_NE(entries[i].id, entries[j].id);
  }
  EXPECT_EQ(SystemColorName(clBtnFace), "clBtnFace");
  // A fixed colour gets no system name even though it resolves to an RGB value.
  EXPECT_EQ(SystemColorName(clRed), "");
  EXPECT_FALSE(ResolvedRGB(clNone).has_value());
  // The result is in pixel order, so red is in the high byte, unlike in a TColor.
  EXPECT_EQ(ResolvedRGB(clRed), std::optional<uint32_t>(0xFF0000));
}

// ---- zvx-render ----------------------------------------------------------------------------------

TEST_F(Inspection, RenderOptionsRefuseBadInputWithOneLine) {
  const fs::path target = dir / "out.png";
  // The cases cover missing and unknown names, options that exclude each other, options without
  // the mode they belong to, and numbers that are zero or no number.
  const std::vector<std::vector<std::string>> cases = {
      {"--compare", "Default"},
      {"--compare", "Default", "Nope"},
      {"--compare", "Default", "Athen@Mars"},
      {"--compare", "Default", "Athen", "--theme", "Default"},
      {"--compare", "Default", "Athen", "--sheet"},
      {"--sheet", "--themes", "Default,Nope"},
      {"--sheet", "--themes", "Default,,Athen"},
      {"--sheet", "--columns", "0"},
      {"--sheet", "--columns", "x"},
      {"--sheet", "--states"},
      {"--themes", "Default"},
      {"--columns", "2"},
      {"--palette", "Nope"},
      {"--palette", "Default", "--format", "xml"},
      {"--format", "json"},
      {"--states", "--width", "0"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c;
    // Added last, so in the first case "-o" follows "--compare Default" and must not pass for the
    // second theme.
    args.insert(args.end(), {"-o", target.string()});
    SCOPED_TRACE(args[0] + " " + args[1]);
    std::ostringstream out, err;
    // Code 2 is the answer to bad input; the explanation goes to the error stream and the normal
    // output stays empty.
    EXPECT_EQ(RunRender(args, out, err), 2);
    EXPECT_TRUE(out.str().empty());
    const std::string message = err.str();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    // The arguments must be refused before any file is created.
    EXPECT_FALSE(fs::exists(target));
  }
}

TEST_F(Inspection, RenderWritesGridCompareSheetAndPalette) {
  std::ostringstream out, err;
  const fs::path file = dir / "v.png";
  Bitmap image;
  std::string error;

  // The state grid is the grid model's bitmap.
  ASSERT_EQ(RunRender({"--states", "--theme", "Athen", "--width", "100", "-o", file.string()}, out, err), 0)
      << err.str();
  ASSERT_TRUE(ReadPng(file.string(), image, &error)) << error;
  SetCurrentTheme("Athen");
  // The expected grid uses default options and the same width of 100, which is all the command
  // line set.
  EXPECT_TRUE(SamePixels(image, RenderStateGrid(ExplorerOptions{}, CurrentTheme(), 100)));

  // A theme compared with itself is identical; two themes differ.
  out.str("");
  // The second target differs in letter case and names the desktop already in force, so both sides
  // must render alike.
  ASSERT_EQ(RunRender({"--compare", "Nexos2", "nexos2@Classic", "--row", "1", "-o", file.string()}, out, err), 0);
  EXPECT_EQ(out.str(), "identical\n");
  out.str("");
  ASSERT_EQ(RunRender({"--compare", "Default", "Office2003", "--row", "0", "-o", file.string()}, out, err), 0);
  EXPECT_NE(out.str().find("pixels differ"), std::string::npos);
  ASSERT_TRUE(ReadPng(file.string(), image, &error)) << error;
  // With both renderings and the difference side by side the picture is three panels wide, plus 12
  // pixels.
  EXPECT_EQ(image.Width(), 3 * kListClientWidth + 12);

  // A sheet of three themes in two columns: two lines of blocks.
  ASSERT_EQ(RunRender({"--sheet", "--themes", "Default,Athen,Eos", "--columns", "2", "--row", "1", "--width", "60",
                       "-o", file.string()},
                      out, err),
            0);
  ASSERT_TRUE(ReadPng(file.string(), image, &error)) << error;
  // Two columns of 60 pixels.
  EXPECT_EQ(image.Width(), 120);
  // Three themes in two columns need two lines, so the height exceeds two rows; the upper bound
  // allows each line fewer than 40 pixels besides its row.
  EXPECT_GT(image.Height(), 2 * kListItemHeight);
  EXPECT_LT(image.Height(), 2 * (kListItemHeight + 40));

  // The palette prints without -o; text has one line per entry.
  out.str("");
  ASSERT_EQ(RunRender({"--palette", "OfficeXP"}, out, err), 0) << err.str();
  // The expected text is queried from the current theme, so that has to be the one the command was
  // given.
  SetCurrentTheme("OfficeXP");
  EXPECT_EQ(out.str(), PaletteText(QueryPalette(CurrentTheme())));
  out.str("");
  ASSERT_EQ(RunRender({"--palette", "OfficeXP", "--format", "json"}, out, err), 0);
  // The JSON also names the desktop, here Classic, which is in force when no other was chosen.
  EXPECT_EQ(out.str(), PaletteJson("OfficeXP", "Classic", QueryPalette(CurrentTheme())));
  EXPECT_EQ(out.str().front(), '{');
}

}  // namespace
}  // namespace zvx
