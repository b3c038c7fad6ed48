/*
 * Turns the arguments of zvx-render into a PNG, a gallery folder or printed text, and returns the
 * exit status. RunRender parses the options, lets the listings, the gallery and the part sheet
 * branch off early, and for the remaining modes checks names, ranges and the final image size
 * before it paints. The helpers report a bad argument by throwing UsageError, which RunRender
 * alone catches and turns into one line on the error stream. The painting code reads shared state,
 * so the environment has to be set before the current theme is selected. Printed reports come
 * last, after the picture has been written.
 */
#include "explorer/RenderCommand.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <sstream>
#include <utility>

#include <unistd.h>

#include "explorer/Compare.h"
#include "explorer/ExplorerOptions.h"
#include "explorer/PartSheet.h"
#include "explorer/Palette.h"
#include "explorer/Gallery.h"
#include "explorer/PreviewPainter.h"
#include "explorer/StateGrid.h"
#include "explorer/ViewText.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/CommandLine.h"
#include "framework/platform/CommandLineParser.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"
#include "framework/platform/Png.h"
#include "framework/platform/TextFaces.h"
#include "themes/ZVXThemeList.h"

namespace zvx {
namespace {

// Both limits apply to one row or cell, not to the finished picture; RunRender checks the total
// size separately against the limits of Bitmap.
constexpr int kMaxWidth = 4096;
// Enforced twice: on the text of --height, and again in RunRender on the resulting row height,
// because --set seiPreviewHeight reaches the same option without passing through ParseBounded.
constexpr int kMaxHeight = 1024;

using cli::Quote;
using cli::UsageError;

// The separator goes in front of an item once the result holds text, so {"a", "b"} gives "a, b"
// and an empty list gives an empty string, which CheckTheme replaces by "none".
std::string Join(const std::vector<std::string>& items, const char* sep = ", ") {
  std::string s;
  for (const std::string& i : items) {
    if (!s.empty()) s += sep;
    s += i;
  }
  return s;
}

// Accepts the text only when the number takes up all of it: "12" gives 12, while "12x", " 12",
// "+12", an empty text and a value too large for int give nullopt. A minus sign is accepted, so
// callers have to test the lower bound themselves.
std::optional<int> ParseWhole(std::string_view s) {
  int v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// The bounds used in this program reach 4096 at most, so a value within them survives the cast to
// int.
int ParseBounded(const char* option, const std::string& text, int lo, int hi) {
  return int(cli::ParseInteger(option, text, lo, hi));
}

// Splits at commas without trimming blanks, so "A, B" yields "A" and " B". An empty name at the
// start or in the middle, as in "A,,B", is refused; a single comma at the very end adds no item,
// because getline finds nothing after it.
std::vector<std::string> SplitList(const char* option, const std::string& text) {
  std::vector<std::string> items;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) {
    if (item.empty()) throw UsageError{std::string(option) + ": empty name in " + Quote(text)};
    items.push_back(item);
  }
  // Reached for an empty text alone: any other text makes getline deliver at least one item.
  if (items.empty()) throw UsageError{std::string(option) + ": expected NAME,NAME,..."};
  return items;
}

// Copies the string views into strings because Join takes a vector of strings.
std::vector<std::string> RowNameList() {
  std::vector<std::string> names;
  for (std::string_view n : PreviewRowNames()) names.emplace_back(n);
  return names;
}

// Tries "all", then an index, then a row name. A number outside the range, such as "-1", is not
// refused at once: it falls through to the name search and ends in the error that lists the
// accepted forms.
std::vector<int> ParseRows(const std::string& text) {
  std::vector<int> rows;
  if (CompareTextIgnoreCase(text, "all") == 0) {
    for (int i = 0; i < kPreviewRowCount; ++i) rows.push_back(i);
    return rows;
  }
  if (const auto i = ParseWhole(text); i && *i >= 0 && *i < kPreviewRowCount) return {*i};
  if (const int i = FindPreviewRow(text); i >= 0) return {i};
  throw UsageError{"--row: unknown row " + Quote(text) + "; expected all, 0 to " + std::to_string(kPreviewRowCount - 1) +
                   ", or one of " + Join(RowNameList())};
}

// The list has entries only after RegisterAllThemes has run, which RunRender does right after
// parsing. The order is that of registration; the theme list's own order comes from
// BuildThemeList.
std::vector<std::string> RegisteredThemes() {
  std::vector<std::string> names;
  ListRegisteredThemes(&names);
  return names;
}

// The registered spelling of a theme name given in any case.
std::string CheckTheme(const char* option, const std::string& name) {
  // Returning the registered spelling instead of the typed one lets "default" and "Default" lead
  // to the same name in options, labels and reports.
  for (const std::string& t : RegisteredThemes())
    if (CompareTextIgnoreCase(t, name) == 0) return t;
  // Needed for the error text alone, which shows the names as the theme list orders them.
  const std::vector<std::string> known = BuildThemeList(RegisteredThemes(), "").Items;
  throw UsageError{std::string(option) + ": unknown theme " + Quote(name) + "; registered themes: " +
                   (known.empty() ? std::string("none") : Join(known))};
}

// Starts from the named environment and applies the overrides in the order given, so the later of
// two for the same index wins. It changes a local copy and leaves the active environment alone,
// which lets RunRender reject bad values before SetEnvironment.
Environment BuildEnvironment(const std::string& name, const std::vector<std::string>& syscolors) {
  Environment env;
  std::string error;
  if (!Environment::ByName(name, env, &error)) throw UsageError{"--env: " + error};
  for (const std::string& s : syscolors) {
    const size_t eq = s.find('=');
    // Without an equals sign the whole text is taken as the index, which keeps substr valid; the
    // test below then refuses the entry whatever the index was.
    const std::string index = s.substr(0, eq == std::string::npos ? s.size() : eq);
    const auto i = ParseWhole(index);
    if (eq == std::string::npos || !i || *i < 0 || *i >= COLOR_COUNT)
      throw UsageError{"--syscolor: " + Quote(s) + " is not INDEX=RRGGBB with INDEX from 0 to " +
                       std::to_string(COLOR_COUNT - 1)};
    // The view points into `s`, which outlives it. At this point an equals sign is known to exist,
    // so eq + 1 is a valid start, at worst the end of the text.
    std::string_view hex = std::string_view(s).substr(eq + 1);
    uint32_t rgb = 0;
    // For an unsigned target from_chars takes neither a sign nor a 0x prefix. Together with the
    // length test this leaves exactly six hex digits: "FFF" and "0xFF00" are both refused.
    const auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), rgb, 16);
    if (hex.size() != 6 || ec != std::errc() || p != hex.data() + hex.size())
      throw UsageError{"--syscolor: " + Quote(s) + " has no colour; expected INDEX=RRGGBB (6 hex digits)"};
    // The digits put red in the high byte while a COLORREF keeps it in the low byte, hence the
    // conversion: FF8000 becomes 0x000080FF.
    env.sysColors[size_t(*i)] = PixelToColorRef(rgb);
  }
  return env;
}

// The targets side by side, `columns` to a line of blocks, each block with
// the target's name in a band on top.
Bitmap RenderSheet(const ExplorerOptions& options, const std::vector<int>& rows, int width, bool focused,
                   const std::vector<ThemeTarget>& targets, int columns) {
  // The band's height follows the measured line height, so the labels fit whatever font the views
  // use.
  const int header = ViewLineHeight() + 8;
  // Must be worked out as in RunRender, whose size check relies on the same row height. A preview
  // height below 1 gives kListItemHeight.
  const int rowHeight = ListItemHeight(options.seiPreviewHeight, kListItemHeight);
  const int count = int(targets.size());
  // The inner max keeps the upper bound at 1 when there are no targets; clamp requires low <=
  // high, and the division below needs a nonzero divisor.
  columns = std::clamp(columns, 1, std::max(count, 1));
  // Rounds up so that a partly filled last line gets its space: 5 targets in 2 columns give (5 + 2
  // - 1) / 2 = 3 lines.
  const int lines = (count + columns - 1) / columns;
  const int blockHeight = header + rowHeight * int(rows.size());
  Bitmap sheet(width * columns, blockHeight * lines);
  // With no targets there are no lines and the height is 0, so the function leaves before it asks
  // for a canvas.
  if (sheet.Empty()) return sheet;
  Canvas& c = sheet.GetCanvas();
  // Filling the whole sheet first gives the name bands their background and covers the unused
  // places of an incomplete last line.
  c.Brush.Color = clBtnFace;
  c.FillRect(TRect{0, 0, sheet.Width(), sheet.Height()});
  for (int i = 0; i < count; ++i) {
    // Blocks run left to right, then down: with 2 columns, i = 3 lands at left = width, top =
    // blockHeight.
    const int left = (i % columns) * width, top = (i / columns) * blockHeight;
    // Font and brush are set anew for each block, since the end of the loop body leaves the brush
    // solid.
    c.Font = ListFont();
    c.Font.Color = clBtnText;
    c.Brush.Style = bsClear;
    HDC dc = c.Handle();
    // Text is drawn without a background box, so the button face filled in above stays visible
    // around the letters.
    SetBkMode(dc, TRANSPARENT);
    // The 2 pixels on each side keep neighbouring labels apart; a name too long for the remaining
    // width is cut with an ellipsis.
    TRect r{left + 2, top, left + width - 2, top + header};
    const std::string label = targets[size_t(i)].Label();
    DrawText(dc, label.c_str(), -1, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    c.Brush.Style = bsSolid;
    // The column is painted in place, through a canvas of its own in the
    // state a fresh preview bitmap's canvas starts in.
    RenderOnTarget(targets[size_t(i)], [&](TZVXTheme* theme) {
      Canvas column(sheet);
      PaintPreview(column, left, top + header, options, rows, width, focused, theme);
      // The pixels are already in `sheet`. The empty bitmap merely gives the callback a result to
      // return, and what RenderOnTarget hands back is dropped.
      return Bitmap();
    });
  }
  return sheet;
}

// The view a target is shown in: the rows, or the state grid.
Bitmap RenderView(const ExplorerOptions& options, const std::vector<int>& rows, int width, bool focused,
                  bool states, TZVXTheme* theme) {
  // The grid takes neither `rows` nor `focused`, so --row and --focused have no effect on it;
  // `width` here means the width of one cell.
  if (states) return RenderStateGrid(options, theme, width);
  return RenderPreview(options, rows, width, focused, theme);
}

// Fields are separated by tabs and each control takes one line, so scripts can split the output.
void PrintControls(std::ostream& out) {
  for (const ControlInfo& info : ControlTable())
    out << info.name << '\t' << ControlKindName(info.kind) << '\t' << AllowedValues(info) << '\t'
        << info.defaultValue << '\n';
}

// The numbers in this text (22 rows, 0 to 21, 204, 48, 4096, 1024) are typed by hand and do not
// follow the constants, so a change to a limit, a default or the row count has to be repeated
// here.
const char* kFooter = R"(Rows are painted as the explorer's preview list paints them: background (checker or
palette colour), focus tint, the operation's name, then one call of the theme.

  --row      all (default: the 22 rows stacked top to bottom), a row index 0 to 21 or a row
             name (see --list-rows).
  --width    row width in pixels, 1 to 4096 (default 204, the preview list's client width).
  --height   row height in pixels, 1 to 1024 (default 48). Same as --set seiPreviewHeight=H.
  --theme    a registered theme, case ignored (default "Default"). Same as --set cbiThemes=NAME.
  --set      CONTROL=VALUE for any option control of the explorer window, applied in order after
             --theme and --height; --list-controls shows each control's kind, values and default.
             check: 0|1; choice: one of its items; spin: a whole number; number: a number;
             color: RRGGBB; theme: a registered name.
  --focused  paint every row as the focused row of the list.
  --env      the system environment (default Classic); THEME@ENV in --compare and --themes
             paints that theme on the named desktop instead.
  --style-file FILE  reads a style file, adds its environment under its [Style] Name and selects
             it (unless --env names another); a broken file is refused naming file and line.
  --list-envs  prints the environments, one a line.
  --syscolor INDEX=RRGGBB overrides one system colour (INDEX 0 to 30 as the platform numbers them),
             on top of the environment.
  --parts    the part sheet instead of rows: every class, part and state of the environment's
             visual style in a labelled grid.
  --gallery  DIR: a static web site of every theme on every desktop (index, a page per theme and
             per operation, a compare page); --envs and --themes narrow it; --baseline OTHERDIR
             adds a page of the pictures that differ from an older gallery. Open DIR/index.html.
  --sheet    every registered theme side by side, one column per theme in the theme list's order,
             names on top; --row, --width, --height, --set, --focused, --env, --syscolor apply.
  --themes   THEME[@ENV],... : the themes of --sheet, in this order (@ENV paints that one on the
             named desktop).
  --columns  N: blocks per line of --sheet, 1 to 1000 (default: all on one line).
  --states   the state grid: one line per operation (and per button kind, bit or vertical), one
             labelled column per state: normal, hot (mouse), hot (keyboard), pushed, selected,
             selected and hot, disabled, disabled under the keyboard, popup parent, focused row.
             The labels are --set assignments: --row ROW --width W with a cell's --set values (and
             --focused for the focused row) paint that cell alone. --width is the cell width
             (default 150); the other options apply as set.
  --compare  THEME[@ENV] THEME[@ENV]: both renderings side by side and a third panel in which
             every differing pixel is magenta (FF00FF) and equal pixels are faded grey; prints
             "N pixels differ" or "identical". Works with the rows and with --states.
  --palette  THEME: prints what the theme answers on the desktop of --env: view and item
             colours per state (RRGGBB, the system colour answered or equalled), view borders
             and margins, item margins, the popup shadow type, integer and boolean metrics,
             each under its query or identifier. --format json prints one JSON object with
             "theme", "environment", "colors", "integers", "booleans", "margins" and "borders"
             (each keyed by identifier); -o also writes the swatch page as PNG.

Output is an 8-bit RGB PNG; the same arguments give the same bytes. A bad argument prints one
line on standard error and exits with status 2 without touching the output file. The output is
written only to a regular file or a new name, never to a folder, device or FIFO; it is written
beside the target under a temporary name and renamed over it when complete.)";

// Builds the request from raw option texts, where an empty text means the option was not given,
// and returns the exit status. Bad arguments throw UsageError before WriteGallery is called, so
// they leave the target folder untouched.
int RunGallery(const std::string& dir, const std::string& envList, const std::string& themeList,
               const std::string& baseline, const std::string& height, const std::vector<std::string>& sets,
               const std::string& width, std::ostream& err) {
  GalleryRequest request;
  request.dir = dir;
  if (!envList.empty()) {
    // The environment is looked up just to check the name; the request stores the name as typed,
    // and the local object is discarded.
    for (const std::string& e : SplitList("--envs", envList)) {
      Environment env;
      if (!Environment::ByName(e, env))
        throw UsageError{"--envs: unknown environment " + Quote(e) + "; expected one of " + Join(Environment::Names())};
      request.envs.push_back(e);
    }
  }
  // Names are compared as a whole, so the THEME@ENV form that --sheet accepts is not split here.
  if (!themeList.empty())
    for (const std::string& t : SplitList("--themes", themeList)) request.themes.push_back(CheckTheme("--themes", t));
  request.baseline = baseline;
  // Applied before the --set assignments, so a later --set seiPreviewHeight overrides --height.
  if (!height.empty()) request.options.seiPreviewHeight = ParseBounded("--height", height, 1, kMaxHeight);
  for (const std::string& s : sets) {
    // OptionError is translated here because RunRender's outer handlers name UsageError and
    // RuntimeError, and the user should see which option was at fault.
    try {
      request.options.Assign(s);
    } catch (const OptionError& e) {
      throw UsageError{"--set: " + std::string(e.what()) + " (--list-controls shows every control)"};
    }
  }
  request.width = width.empty() ? kListClientWidth : ParseBounded("--width", width, 1, kMaxWidth);
  // Progress only on a terminal; quiet in scripts and logs.
  const bool terminal = isatty(2) == 1;
  // Stays an empty function unless standard error is a terminal.
  GalleryProgress progress;
  if (terminal)
    progress = [&err](int done, int total, int themesDone, int themes) {
      // The carriage return overwrites the previous count in place; without a newline the text
      // needs an explicit flush to appear.
      err << "\rzvx-render: gallery: " << done << "/" << total << " images, " << themesDone << "/" << themes
          << " themes" << std::flush;
    };
  GalleryResult result;
  std::string error;
  const bool ok = WriteGallery(request, result, &error, progress);
  // Ends the progress line, so that an error or the summary starts on a line of its own.
  if (terminal) err << '\n';
  if (!ok) {
    err << "zvx-render: " << error << '\n';
    // Separates a request that cannot be met as given (2) from a failure while carrying it out
    // (1).
    return result.badRequest ? 2 : 1;
  }
  if (terminal) {
    err << "zvx-render: gallery: " << result.images << " images in " << dir << "/index.html";
    if (!baseline.empty()) err << ", " << result.changes.size() << " changed against the baseline";
    err << '\n';
  }
  return 0;
}

}  // namespace

// The order of the steps matters: themes are registered before names are checked, a style file is
// loaded before the default environment is chosen, and in the ordinary modes painting starts after
// the arguments and the image size have passed.
int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "Render theme preview rows of the ZVX Theme Explorer to a PNG file.\n"
      "  zvx-render [--theme NAME] [--row NAME|INDEX|all] [--width W] [--height H] [--set CONTROL=VALUE]...\n"
      "             [--focused] [--env NAME] [--syscolor INDEX=RRGGBB]... -o FILE.png\n"
      "  zvx-render --states [--theme NAME] [--width CELL] ... -o FILE.png\n"
      "  zvx-render --compare THEME[@ENV] THEME[@ENV] [--states] ... -o FILE.png\n"
      "  zvx-render --sheet [--themes THEME[@ENV],...] [--columns N] ... -o FILE.png\n"
      "  zvx-render --palette THEME [--env NAME] [--format text|json] [-o FILE.png]\n"
      "  zvx-render --gallery DIR [--envs E,...] [--themes A,...] [--baseline OTHERDIR]\n"
      "  zvx-render --parts [--env NAME|--style-file FILE] -o FILE.png\n"
      "  zvx-render --list-themes | --list-rows | --list-controls | --list-envs",
      "zvx-render"};
  // Numbers are kept as text so that an empty string can mean "not given" and ParseBounded can
  // check them later with the limits of the chosen mode.
  std::string theme, row = "all", width, height, envName, output, styleFile, themesList, columnsText, palette,
                     format = "text", galleryDir, envList, baseline;
  std::vector<std::string> sets, syscolors, compare;
  bool focused = false, sheet = false, states = false, listThemes = false, listRows = false, listControls = false;
  bool listEnvs = false, parts = false;
  app.add_option("--theme", theme, "theme to paint with")->type_name("NAME");
  app.add_option("--row", row, "row to paint")->type_name("NAME|INDEX|all");
  app.add_option("--width", width, "row width (cell width with --states)")->type_name("W");
  app.add_option("--height", height, "row height")->type_name("H");
  // A vector option would otherwise take several values after one --set and swallow what follows;
  // this way each --set takes exactly one.
  app.add_option("--set", sets, "set an option control (repeatable)")
      ->type_name("CONTROL=VALUE")
      ->allow_extra_args(false);
  app.add_flag("--focused", focused, "paint the rows focused");
  app.add_option("--env", envName, "system environment")->type_name("NAME");
  app.add_option("--style-file", styleFile, "load a style file as an extra environment and select it")
      ->type_name("FILE");
  app.add_flag("--parts", parts, "every part of the environment's visual style");
  app.add_flag("--list-envs", listEnvs, "print the environments, one a line");
  app.add_option("--syscolor", syscolors, "override a system colour (repeatable)")
      ->type_name("INDEX=RRGGBB")
      ->allow_extra_args(false);
  app.add_option("-o,--output", output, "PNG file to write")->type_name("FILE.png");
  app.add_flag("--states", states, "the state grid: every state of every row side by side");
  // The fixed count of two is what makes targets[0] and targets[1] valid further down whenever
  // `compare` is not empty.
  app.add_option("--compare", compare, "two themes (or desktops) side by side and their difference")
      ->type_name("THEME[@ENV] THEME[@ENV]")
      ->expected(2);
  app.add_flag("--sheet", sheet, "many themes side by side");
  app.add_option("--themes", themesList, "the themes of --sheet or --gallery (default: every theme)")
      ->type_name("THEME[@ENV],...");
  app.add_option("--columns", columnsText, "blocks per line of --sheet (default: all on one line)")->type_name("N");
  app.add_option("--palette", palette, "print the theme's colours, metrics and margins")->type_name("THEME");
  app.add_option("--format", format, "output of --palette")->type_name("text|json");
  app.add_option("--gallery", galleryDir, "write a web gallery of every theme and desktop")->type_name("DIR");
  app.add_option("--envs", envList, "environments of the gallery")->type_name("E,...");
  app.add_option("--baseline", baseline, "an older gallery to list changed pictures against")->type_name("OTHERDIR");
  app.add_flag("--list-themes", listThemes, "print the registered themes in registration order");
  app.add_flag("--list-rows", listRows, "print the rows: index and name");
  app.add_flag("--list-controls", listControls, "print the option controls: name, kind, allowed values, default");
  app.footer(std::string(kFooter) + "\n\n" + cli::kExitStatusHelp);

  try {
    // A false result means there is nothing to run but the help text, which counts as success.
    if (!cli::ParseArguments(app, args)) {
      out << app.help();
      return cli::kExitOk;
    }
    // CheckTheme and BuildThemeList work on the registered names, so this has to come before any
    // use of them.
    RegisterAllThemes();
    // Loaded before the listings so that --list-envs includes the new environment. An explicit
    // --env keeps priority, and Classic is the default when neither option names one.
    if (!styleFile.empty()) {
      std::string error;
      const std::string loaded = LoadStyleEnvironment(styleFile, &error);
      if (loaded.empty()) throw UsageError{"--style-file: " + error};
      if (envName.empty()) envName = loaded;
    }
    if (envName.empty()) envName = "Classic";
    // Several listings may be asked for together; they print in the fixed order environments,
    // themes, rows, controls, and return before the demand for -o.
    if (listThemes || listRows || listControls || listEnvs) {
      if (listEnvs)
        for (const std::string& e : Environment::Names()) out << e << '\n';
      if (listThemes)
        for (const std::string& t : RegisteredThemes()) out << t << '\n';
      if (listRows)
        for (int i = 0; i < kPreviewRowCount; ++i) out << i << ' ' << PreviewRowNames()[size_t(i)] << '\n';
      if (listControls) PrintControls(out);
      // Cleared so that a value left by an earlier call is not reported as the cause. The flush
      // brings out write errors, such as a full disk, that buffering would hide behind a success
      // status.
      errno = 0;
      if (!out.flush())
        throw cli::RuntimeError(std::string("cannot write standard output: ") +
                                (errno ? std::strerror(errno) : "write error"));
      return cli::kExitOk;
    }
    // Leaves before the checks below because a gallery writes into a folder and needs no -o.
    if (!galleryDir.empty()) return RunGallery(galleryDir, envList, themesList, baseline, height, sets, width, err);
    // With --gallery the function has already returned, so either option found here was given
    // without it.
    if (!envList.empty() || !baseline.empty()) throw UsageError{"--envs and --baseline go with --gallery"};
    const bool comparing = !compare.empty();
    const bool paletteDump = !palette.empty();
    // Each bool counts as 0 or 1, so a sum above 1 means two modes were asked for at once.
    if (int(sheet) + int(comparing) + int(paletteDump) > 1)
      throw UsageError{"--sheet, --compare and --palette: give at most one of them"};
    if (format != "text" && format != "json")
      throw UsageError{"--format: " + Quote(format) + " is not text or json"};
    // Compares the value, not the presence of the option: a spelled-out "--format text" passes
    // without --palette because it equals the default.
    if (!paletteDump && format != "text") throw UsageError{"--format: only with --palette"};
    if (!sheet && (!themesList.empty() || !columnsText.empty()))
      throw UsageError{std::string(!themesList.empty() ? "--themes" : "--columns") + ": only with --sheet or --gallery"};
    // Counting occurrences tells a missing -o from one given with an empty name; the latter goes
    // on to CheckOutputPath. The palette may do without a file because it prints its report.
    if (app.count("--output") == 0 && !paletteDump) throw UsageError{"-o: missing output file; expected -o FILE.png"};
    if (app.count("--output"))
      if (const std::string why = CheckOutputPath(output); !why.empty())
        throw UsageError{"-o: cannot write " + Quote(output) + ": " + why};
    if (sheet && !theme.empty()) throw UsageError{"--theme: not allowed with --sheet, which paints every theme"};
    // Handled apart from the other modes because it shows the environment's visual style and
    // involves no theme or row options. The environment must be active before RenderPartSheet, and
    // an empty image is taken to mean that it has no visual style.
    if (parts) {
      if (sheet || comparing || paletteDump || states)
        throw UsageError{"--parts: not allowed with --sheet, --compare, --palette or --states"};
      SetEnvironment(BuildEnvironment(envName, syscolors));
      Bitmap image = RenderPartSheet();
      if (image.Empty())
        throw UsageError{"--parts: the environment " + envName +
                         " has no visual style; choose Blue, Olive, Silver or a --style-file"};
      std::string error;
      if (!WritePng(std::move(image), output, &error)) throw UsageError{"-o: cannot write '" + output + "': " + error};
      return 0;
    }
    if (comparing && !theme.empty()) throw UsageError{"--theme: not allowed with --compare, which names its themes"};
    if (paletteDump && !theme.empty()) throw UsageError{"--theme: not allowed with --palette, which names its theme"};
    if (sheet && states) throw UsageError{"--states: not allowed with --sheet"};

    ExplorerOptions options;
    if (!theme.empty()) options.cbiThemes = CheckTheme("--theme", theme);
    if (paletteDump) options.cbiThemes = CheckTheme("--palette", palette);
    // Remembered so that an unknown name found after the assignments can be blamed on the right
    // option: if the name has changed since, it came from --set cbiThemes.
    const std::string themeBeforeSets = options.cbiThemes;
    // Comes before the assignments, so in "--height 20 --set seiPreviewHeight=30" the rows are 30
    // pixels high.
    if (!height.empty()) options.seiPreviewHeight = ParseBounded("--height", height, 1, kMaxHeight);
    for (const std::string& s : sets) {
      try {
        options.Assign(s);
      } catch (const OptionError& e) {
        throw UsageError{"--set: " + std::string(e.what()) + " (--list-controls shows every control)"};
      }
    }
    // Checks the name again because an assignment may have replaced it, and stores the registered
    // spelling. A sheet or comparison takes its themes from the targets, so the name in `options`
    // is not checked there.
    if (!sheet && !comparing)
      options.cbiThemes =
          CheckTheme(options.cbiThemes == themeBeforeSets ? "--theme" : "--set cbiThemes", options.cbiThemes);
    std::vector<ThemeTarget> targets;
    // One handler serves both modes: they exclude each other, so `comparing` is enough to name the
    // option in the message.
    try {
      if (comparing)
        for (const std::string& t : compare) targets.push_back(ParseThemeTarget(t));
      if (sheet && !themesList.empty()) targets = ParseThemeTargets(themesList);
      else if (sheet)
        for (const std::string& t : BuildThemeList(RegisteredThemes(), "").Items) targets.push_back({t, {}});
    } catch (const OptionError& e) {
      throw UsageError{std::string(comparing ? "--compare: " : "--themes: ") + e.what()};
    }
    const std::vector<int> rows = ParseRows(row);
    const int defaultWidth = states ? kStateCellWidth : kListClientWidth;
    const int w = width.empty() ? defaultWidth : ParseBounded("--width", width, 1, kMaxWidth);
    // This is the height the rows really get, after truncation and the fallback for values below
    // 1; --set seiPreviewHeight=2000 is caught here.
    const int rowHeight = ListItemHeight(options.seiPreviewHeight, kListItemHeight);
    if (rowHeight > kMaxHeight)
      throw UsageError{"--set seiPreviewHeight: rows of " + std::to_string(rowHeight) + " pixels; at most " +
                       std::to_string(kMaxHeight)};
    // Built before anything is painted, so a bad --env or --syscolor stops the run while the
    // active environment is still unchanged.
    const Environment env = BuildEnvironment(envName, syscolors);

    // The default puts all targets on one line; the minimum of 1 covers modes without targets.
    int columns = std::max(int(targets.size()), 1);
    if (!columnsText.empty()) columns = ParseBounded("--columns", columnsText, 1, 1000);
    // Works out the picture's size in 64 bits before any bitmap is made, so large requests end in
    // a message instead of an overflow. A palette keeps 0 x 0 and passes the test.
    int64_t totalWidth = 0, totalHeight = 0;
    if (states) {
      const StateGridLayout layout = LayoutStateGrid(options, w);
      totalWidth = layout.width;
      totalHeight = layout.height;
    } else if (!paletteDump) {
      totalWidth = w;
      totalHeight = int64_t(rowHeight) * int64_t(rows.size());
    }
    // A comparison has three panels. With the default width and 22 rows of 48 pixels, 204 x 1056
    // becomes 204 * 3 + 12 = 624 by 1056 + 64 = 1120.
    if (comparing) totalWidth = totalWidth * 3 + 12, totalHeight += 64;
    if (sheet) {
      // Mirrors the arithmetic of RenderSheet, with a fixed 64 pixels per line of blocks where
      // that function adds its measured name band. Five themes at --columns 2 and default rows
      // count as 408 wide and (1056 + 64) * 3 = 3360 high.
      const int perLine = std::min(columns, std::max(int(targets.size()), 1));
      const int64_t lines = (int64_t(targets.size()) + perLine - 1) / perLine;
      totalWidth *= perLine;
      totalHeight = (totalHeight + 64) * lines;
    }
    // The sides are tested first, so the product is formed only from values that are each within
    // kMaxSide.
    if (totalWidth > Bitmap::kMaxSide || totalHeight > Bitmap::kMaxSide ||
        totalWidth * totalHeight > Bitmap::kMaxPixels)
      throw UsageError{"--width/--height: the image would be " + std::to_string(totalWidth) + " x " +
                       std::to_string(totalHeight) + " pixels, more than a bitmap can hold"};
    if (sheet && targets.empty()) throw UsageError{"--sheet: no themes are registered"};
    // A problem with the text faces is no fault of the arguments, hence RuntimeError and the
    // failure status. It is found before painting starts.
    if (std::string why; !CheckTextFaces(&why)) throw cli::RuntimeError(why);

    // Must precede SetCurrentTheme in the branches below, because a theme is built for the
    // environment active at that moment.
    SetEnvironment(env);
    Bitmap image;
    std::string report;
    if (paletteDump) {
      SetCurrentTheme(options.cbiThemes);
      const std::vector<PaletteEntry> entries = QueryPalette(CurrentTheme());
      report = format == "json" ? PaletteJson(options.cbiThemes, env.name, entries) : PaletteText(entries);
      // The swatch page is painted only when a file was asked for; otherwise `image` stays empty
      // and the write step is skipped.
      if (!output.empty()) image = RenderPaletteSwatches(entries, 640);
    } else if (sheet) {
      image = RenderSheet(options, rows, w, focused, targets, columns);
    } else if (comparing) {
      // Both targets are painted through the same callback with the same options, rows and width,
      // so a difference in pixels comes from the theme or its desktop.
      const auto view = [&](TZVXTheme* t) { return RenderView(options, rows, w, focused, states, t); };
      const Bitmap a = RenderOnTarget(targets[0], view);
      const Bitmap b = RenderOnTarget(targets[1], view);
      const Comparison c = ComposeComparison(a, targets[0].Label(), b, targets[1].Label(), true);
      image = c.image;
      report = DifferenceTitle(c.differing) + '\n';
    } else {
      // A fresh instance of the theme, built for this environment.
      SetCurrentTheme(options.cbiThemes);
      image = RenderView(options, rows, w, focused, states, CurrentTheme());
    }
    if (!output.empty()) {
      // An empty image is reported as a failure here, before WritePng could touch the output file.
      if (image.Empty()) throw cli::RuntimeError("-o: the image could not be made");
      std::string error;
      OutputFailure failure = OutputFailure::None;
      // `failure` tells a path that cannot be used, which counts as a bad argument, from an error
      // while writing, which gives the failure status.
      if (!WritePng(std::move(image), output, &error, &failure)) {
        const std::string message = "-o: cannot write " + Quote(output) + ": " + error;
        if (failure == OutputFailure::Unusable) throw UsageError{message};
        throw cli::RuntimeError(message);
      }
    }
    // Printed after the file is written, so a failed write leaves no report on standard output.
    // For plain rows, states and sheets the text is empty.
    out << report;
    return cli::kExitOk;
  } catch (const UsageError& e) {
    // OneLine keeps the message to a single line even when it quotes an argument containing line
    // breaks.
    err << "zvx-render: " << cli::OneLine(e.what()) << '\n';
    return cli::kExitUsage;
  } catch (const cli::RuntimeError& e) {
    err << "zvx-render: " << cli::OneLine(e.what()) << '\n';
    return cli::kExitFailure;
  }
}

}  // namespace zvx
