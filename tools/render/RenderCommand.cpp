// SPDX-License-Identifier: MIT
#include "tools/render/RenderCommand.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "explorer/Compare.h"
#include "explorer/ExplorerOptions.h"
#include "explorer/PartSheet.h"
#include "explorer/Palette.h"
#include "explorer/Scene.h"
#include "explorer/PreviewPainter.h"
#include "explorer/StateGrid.h"
#include "explorer/ViewText.h"
#include "explorer/Zoom.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/CommandLine.h"
#include "framework/platform/CommandLineParser.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"
#include "framework/platform/OutputFile.h"
#include "framework/platform/StyleCheck.h"
#include "framework/platform/StyleExport.h"
#include "framework/platform/TextFaces.h"
#include "framework/platform/WorkerPool.h"
#include "themes/ZVXThemeList.h"
#include "tools/render/Gallery.h"
#include "tools/render/RenderRequest.h"

#ifndef ZVX_VERSION
// Fallback for a build that does not define ZVX_VERSION; --version then prints "zvx-render 0".
#define ZVX_VERSION "0"
#endif

namespace zvx {
namespace {

// kMaxWidth limits --width, for a row and for a state grid cell alike. kMaxHeight is applied
// twice: to --height in ApplySettings, and in Start to the row height that results once the --set
// values are in.
constexpr int kMaxWidth = 4096;
constexpr int kMaxHeight = 1024;

using cli::Quote;
using cli::UsageError;

// The separator goes in once `s` holds text, so an empty list gives "" and empty strings at the
// front of the list add no separator.
std::string Join(const std::vector<std::string>& items, const char* sep = ", ") {
  std::string s;
  for (const std::string& i : items) {
    if (!s.empty()) s += sep;
    s += i;
  }
  return s;
}

// Accepts the text only if from_chars consumes all of it: "12" gives 12, while "", "12x", "+5", "
// 5" and a number too large for int give nullopt. "-1" parses, so callers check the range
// themselves.
std::optional<int> ParseWhole(std::string_view s) {
  int v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// The narrowing to int relies on cli::ParseInteger holding the result between `lo` and `hi`, which
// are ints themselves.
int ParseBounded(const char* option, const std::string& text, int lo, int hi) {
  return int(cli::ParseInteger(option, text, lo, hi));
}

// Splits at commas and refuses an empty name, so ",A" and "A,,B" throw. std::getline yields no
// further item after a final comma, so "A,B," gives the two names A and B.
std::vector<std::string> SplitList(const char* option, const std::string& text) {
  std::vector<std::string> items;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) {
    if (item.empty()) throw UsageError{std::string(option) + ": empty name in " + Quote(text)};
    items.push_back(item);
  }
  // Reached for an empty text alone: even "," yields one empty item, which the loop has already
  // refused.
  if (items.empty()) throw UsageError{std::string(option) + ": expected NAME,NAME,..."};
  return items;
}

// Copies the string views into strings, which is the element type Join takes for the message in
// ParseRows.
std::vector<std::string> RowNameList() {
  std::vector<std::string> names;
  for (std::string_view n : PreviewRowNames()) names.emplace_back(n);
  return names;
}

// Tries three readings in turn: "all" in any case, an index, then a row name. A number outside 0
// to kPreviewRowCount - 1, such as "-1", is not refused at once but falls through to the name
// lookup and gets the message that lists what is expected. The result holds at least one row
// whenever the function returns normally and there are rows at all.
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

// Asks the registry anew on each call, so the answer depends on what is registered by then. Start
// and RunBatch call RegisterAllThemes before anything that looks up a name.
std::vector<std::string> RegisteredThemes() {
  std::vector<std::string> names;
  ListRegisteredThemes(&names);
  return names;
}

// The registered spelling of a theme name given in any case.
std::string FindTheme(const char* option, const std::string& name) {
  // `t` refers into the temporary list, which lives as long as the loop; returning a std::string
  // by value copies the name out before that list is destroyed.
  for (const std::string& t : RegisteredThemes())
    if (CompareTextIgnoreCase(t, name) == 0) return t;
  throw UsageError{std::string(option) + ": " + cli::UnknownTheme(name, RegisteredThemes())};
}

// The system colours of --syscolor: (index, colour) in the order given.
std::vector<std::pair<int, uint32_t>> ParseSysColors(const std::vector<std::string>& syscolors) {
  // An index given twice is kept twice. The users of the list assign its entries in order, so the
  // last colour given for an index is the one that takes effect.
  std::vector<std::pair<int, uint32_t>> colors;
  for (const std::string& s : syscolors) {
    // Without an '=' the whole text is taken as the index. The check below still refuses it
    // because `eq` is npos, even when the text is a valid number such as "5".
    const size_t eq = s.find('=');
    const std::string index = s.substr(0, eq == std::string::npos ? s.size() : eq);
    const auto i = ParseWhole(index);
    // The order of the tests matters: `i` may be dereferenced only after !i has been ruled out.
    // COLOR_COUNT is excluded, because the index is later used as a subscript into an
    // environment's sysColors.
    if (eq == std::string::npos || !i || *i < 0 || *i >= COLOR_COUNT)
      throw UsageError{"--syscolor: " + Quote(s) + " is not INDEX=RRGGBB with INDEX from 0 to " +
                       std::to_string(COLOR_COUNT - 1)};
    // `eq` is a real position from here on. With nothing after the '=' the view is empty, which
    // the length test below refuses.
    std::string_view hex = std::string_view(s).substr(eq + 1);
    uint32_t rgb = 0;
    const auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), rgb, 16);
    // from_chars alone would accept "FF" or stop quietly at a wrong character, so the length must
    // be 6 and the parse must end at the last digit. Base 16 takes no "0x" prefix. For "5=FF8000"
    // the index is 5 and `rgb` becomes 0xFF8000.
    if (hex.size() != 6 || ec != std::errc() || p != hex.data() + hex.size())
      throw UsageError{"--syscolor: " + Quote(s) + " has no colour; expected INDEX=RRGGBB (6 hex digits)"};
    // The digits were read in the order red, green, blue, while the list holds COLORREF values,
    // hence the conversion.
    colors.push_back({*i, PixelToColorRef(rgb)});
  }
  return colors;
}

// The named desktop (case ignored), with the system colours of --syscolor
// on top.
Environment FindEnvironment(const char* option, const std::string& name,
                            const std::vector<std::string>& syscolors = {}) {
  // ByName fills this local object, and the overrides below are written into it, not into the list
  // of environments; the caller gets the changed desktop by value.
  Environment env;
  if (!Environment::ByName(name, env))
    throw UsageError{std::string(option) + ": " + cli::UnknownEnvironment(name, Environment::Names())};
  // The subscript needs no check here, because ParseSysColors has already limited each index to 0
  // to COLOR_COUNT - 1. Colours are applied in the order given, so a repeated index ends with its
  // last colour.
  for (const auto& [index, color] : ParseSysColors(syscolors)) env.sysColors[size_t(index)] = color;
  return env;
}

// --height, then every --set in order, on `options`.
void ApplySettings(ExplorerOptions& options, const std::string& height, const std::vector<std::string>& sets) {
  // --height goes first so that a later --set seiPreviewHeight=H overrides it. Only the --height
  // value is bounded here; a height that arrives through --set is checked in Start, on the row
  // height computed from it.
  if (!height.empty()) options.seiPreviewHeight = ParseBounded("--height", height, 1, kMaxHeight);
  for (const std::string& s : sets) {
    // OptionError is turned into UsageError because RunRender catches UsageError and
    // cli::RuntimeError, and would let an OptionError through. Settings applied before the failing
    // one stay in `options`, but the throw ends the command.
    try {
      options.Assign(s);
    } catch (const OptionError& e) {
      throw UsageError{"--set: " + std::string(e.what()) + " (--list-controls shows every control)"};
    }
  }
}

// The finished picture with every pixel made a `scale` x `scale` block;
// refused when no bitmap can hold the result.
Bitmap Scaled(Bitmap image, int scale) {
  // An empty input is handed back as it is, so an empty result after ReplicatePixels can only mean
  // that the enlarged size was refused. At scale 1 the picture passes through without being
  // replicated.
  if (scale == 1 || image.Empty()) return image;
  Bitmap out = ReplicatePixels(image, scale);
  if (out.Empty())
    throw UsageError{"--scale: the image would be " + std::to_string(int64_t(image.Width()) * scale) + " x " +
                     std::to_string(int64_t(image.Height()) * scale) + " pixels, more than a bitmap can hold"};
  return out;
}

// A failed face check is a failure of the machine's setup and not of the arguments, so it is a
// RuntimeError and ends with kExitFailure instead of kExitUsage.
void RequireTextFaces() {
  if (std::string why; !CheckTextFaces(&why)) throw cli::RuntimeError(why);
}

// ---- Painting ------------------------------------------------------------------------------

// Runs paint(i) for every i from 0 to count - 1 on the worker threads. Each
// thread paints on the desktop in force on the calling thread, with the themes
// registered there: a pool thread starts the framework, registers the calling
// thread's theme classes it lacks and takes that desktop once per call.
void PaintInParallel(int count, const std::function<void(int)>& paint) {
  // Gives each call its own number, starting at 1. A thread's `prepared` starts at 0 and so
  // matches no call until that thread has been set up. The counter is atomic because calls may
  // come from different threads.
  static std::atomic<uint64_t> calls{0};
  const uint64_t call = ++calls;
  // The desktop and the theme classes are read here, on the calling thread, before any work is
  // handed out; read inside the lambda they would be those of the pool thread.
  const Environment env = CurrentEnvironment();
  const auto classes = RegisteredThemeClasses();
  const std::thread::id caller = std::this_thread::get_id();
  // The lambda captures `env`, `classes` and `paint` by reference, so it may run only while this
  // call is still on the stack. ParallelFor may also run items on the calling thread, which the
  // test on `caller` allows for.
  ParallelFor(count, [&](int i) {
    // Remembers, per thread, the last call the thread was set up for. If call 7 hands a pool
    // thread three items, the first finds another number and does the setup, and the other two
    // find 7 and go straight to painting. Call 8 sets the thread up again, since its desktop may
    // differ.
    thread_local uint64_t prepared = 0;
    // The calling thread is left out because it already has the desktop and the classes that were
    // read from it above.
    if (std::this_thread::get_id() != caller && prepared != call) {
      RegisterAllThemes();
      RegisterMissingThemeClasses(classes);
      SetEnvironment(env);
      // Set last, so that an exception during the setup leaves the thread marked as unprepared and
      // its next item repeats the setup instead of painting on a half-prepared thread.
      prepared = call;
    }
    paint(i);
  });
}

// The name band on top of a block of a sheet: the band's background and the
// target's name centred in it.
void PaintSheetLabel(Bitmap& sheet, const TRect& band, const std::string& label) {
  // Each call makes its own Canvas on the shared sheet, so blocks painted at the same time share
  // no font or brush state. The band is filled first and the text drawn over it.
  Canvas c(sheet);
  c.Brush.Color = clBtnFace;
  c.FillRect(band);
  // The whole font is assigned before its colour; the other way round, the assignment would
  // overwrite the colour.
  c.Font = ListFont();
  c.Font.Color = clBtnText;
  c.Brush.Style = bsClear;
  HDC dc = c.Handle();
  // Keeps the text from painting a background box over the band that was just filled.
  SetBkMode(dc, TRANSPARENT);
  TRect r{band.Left + 2, band.Top, band.Right - 2, band.Bottom};
  // The length -1 means the text ends at its null character. DT_VCENTER has an effect only
  // together with DT_SINGLELINE, DT_NOPREFIX prints an '&' in a name literally, and
  // DT_END_ELLIPSIS shortens a name wider than the band less 2 pixels on each side.
  DrawText(dc, label.c_str(), -1, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// The blocks of the last line that no target fills.
void FillEmptyBlocks(Bitmap& sheet, int count, int columns, int blockWidth, int blockHeight) {
  // A full last line, or no targets at all, leaves nothing to fill. `columns` must be at least 1,
  // as both callers ensure by clamping it, or the remainder would divide by zero.
  if (count % columns == 0) return;
  Canvas c(sheet);
  c.Brush.Color = clBtnFace;
  c.FillRect(TRect{(count % columns) * blockWidth, (count / columns) * blockHeight, sheet.Width(), sheet.Height()});
}

// The targets side by side, `columns` to a line of blocks, each block with
// the target's name in a band on top. The blocks are painted in parallel,
// each through canvases of its own; every pixel is painted once.
Bitmap RenderSheet(const RenderRequest& request, const std::vector<ThemeTarget>& targets, int columns,
                   const EnvironmentAdjust& adjust) {
  const int width = request.width;
  // The name band takes one line of text and 8 pixels more. RenderSceneSheet uses the same sum, so
  // both kinds of sheet have bands of equal height.
  const int header = ViewLineHeight() + 8;
  const int rowHeight = ListItemHeight(request.options.seiPreviewHeight, kListItemHeight);
  const int count = int(targets.size());
  // No more columns than targets, so the sheet has no empty columns on the right. The inner max
  // keeps the upper bound at 1 or more, because std::clamp needs lo <= hi, and it also keeps the
  // divisions below from dividing by zero.
  columns = std::clamp(columns, 1, std::max(count, 1));
  // Division rounded up: 7 targets in 3 columns give (7 + 2) / 3 = 3 lines, the last with one
  // block in it.
  const int lines = (count + columns - 1) / columns;
  const int blockHeight = header + rowHeight * int(request.rows.size());
  Bitmap sheet(width * columns, blockHeight * lines);
  // An empty sheet has no pixels to paint into. It goes back to the caller as it is, before any
  // work is given to the threads.
  if (sheet.Empty()) return sheet;
  PaintInParallel(count, [&](int i) {
    const int left = (i % columns) * width, top = (i / columns) * blockHeight;
    PaintSheetLabel(sheet, TRect{left, top, left + width, top + header}, targets[size_t(i)].Label());
    // The column is painted in place, through a canvas of its own in the
    // state a fresh preview bitmap's canvas starts in.
    RenderOnTarget(targets[size_t(i)], [&](TZVXTheme* theme) {
      Canvas column(sheet);
      PaintPreview(column, left, top + header, request.options, request.rows, width, request.focused, theme);
      // RenderOnTarget wants a bitmap from its callback, but the rows are already in the sheet, so
      // an empty one is returned and the result is ignored.
      return Bitmap();
    }, adjust);
  });
  // Runs after the parallel part and covers just the blocks that no index maps to. Without it
  // those pixels would be the one area of the sheet that nothing paints.
  FillEmptyBlocks(sheet, count, columns, width, blockHeight);
  return sheet;
}

// The scenes of the targets side by side, `columns` to a line, each with the
// target's name in a band on top; painted in parallel as the rows are.
Bitmap RenderSceneSheet(const std::vector<ThemeTarget>& targets, int columns, const EnvironmentAdjust& adjust) {
  // The layout arithmetic is that of RenderSheet, with the scene's fixed size in place of the row
  // width and the stacked rows. A change to the block layout in one function belongs in the other
  // and in CheckPictureSize as well.
  const int header = ViewLineHeight() + 8;
  const int count = int(targets.size());
  columns = std::clamp(columns, 1, std::max(count, 1));
  const int lines = (count + columns - 1) / columns;
  const int blockHeight = header + kSceneHeight;
  Bitmap sheet(kSceneWidth * columns, blockHeight * lines);
  if (sheet.Empty()) return sheet;
  PaintInParallel(count, [&](int i) {
    const int left = (i % columns) * kSceneWidth, top = (i / columns) * blockHeight;
    // Unlike the rows, which are painted straight into the sheet, the scene is painted into a
    // bitmap of its own and then copied below the name band. Each index therefore holds one more
    // scene-sized picture in memory while it is being worked on.
    const Bitmap scene = RenderOnTarget(targets[size_t(i)], [](TZVXTheme* theme) { return PaintScene(theme); }, adjust);
    PaintSheetLabel(sheet, TRect{left, top, left + kSceneWidth, top + header}, targets[size_t(i)].Label());
    Canvas c(sheet);
    c.Draw(left, top + header, scene);
  });
  FillEmptyBlocks(sheet, count, columns, kSceneWidth, blockHeight);
  return sheet;
}

// The view a target is shown in: the scene, the rows, or the state grid.
Bitmap RenderView(const RenderRequest& request, TZVXTheme* theme) {
  // Both RunView and RunCompare paint through this function, so a panel of a comparison shows what
  // the single picture would show. The scene is tested first, but the order decides nothing in
  // practice, as CheckModeOptions refuses --scene with --states.
  if (request.scene) return PaintScene(theme);
  if (request.states) return RenderStateGrid(request.options, theme, request.width);
  return RenderPreview(request.options, request.rows, request.width, request.focused, theme);
}

// Writes four fields to a line with tabs between them, so the output can be split by scripts even
// where the allowed values contain blanks. The caller flushes and checks the stream.
void PrintControls(std::ostream& out) {
  for (const ControlInfo& info : ControlTable())
    out << info.name << '\t' << ControlKindName(info.kind) << '\t' << AllowedValues(info) << '\t'
        << info.defaultValue << '\n';
}

// The numbers in this text are typed by hand: 22 rows, widths to 4096, heights to 1024, the
// defaults 204, 48 and 150, the 640 x 420 scene, scales to 8. They do not follow the constants
// that the checks use, so a changed limit or an added row must be changed here too.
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
             on top of the environment, and of the desktop of every THEME@ENV target.
  --parts    the part sheet instead of rows: every class, part and state of the environment's
             visual style in a labelled grid.
  --gallery  DIR: a static web site of every theme on every desktop (an index of the themes'
             scenes, a page per theme, a page per operation and desktop with every state of the
             state grid, a compare page and a page per theme of its desktops compared); --envs and
             --themes narrow it (the first desktop is the main one); --baseline OTHERDIR adds a page
             of the pictures that differ from an older gallery. Open DIR/index.html.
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
             "N pixels differ" or "identical". Works with the rows, --states and --scene.
  --scene    the scene instead of rows: a mock application window (menu bar, toolbars, open popup,
             dock panel, floating toolbar, status bar), 640 x 420, every part painted by the theme
             in fixed states; --theme, --env, --syscolor, --style-file apply. With --compare or
             --sheet, scenes are compared or put side by side.
  --probe    X,Y (with --scene, no -o): prints what painted that pixel of the scene: the
             operation, the part, the record fields and the zvx-render command that paints the
             piece alone. X 0 to 639, Y 0 to 419.
  --check-style FILE  checks a style file as --style-file reads it: prints each error
             ("FILE:LINE: ...") and each doubtful line ("warning: FILE:LINE: ..."), one a line;
             exits 2 when there is any error, else 0.
  --export-style ENV  writes the desktop ENV as a style file to -o FILE, under --style-name NAME
             (default: its own name, or a built-in one's with "Copy" after it); the file loads
             back with --style-file to the same desktop.
  --scale    N: every pixel of the finished picture becomes an N x N block of the same colour (1 to
             8, default 1; no smoothing), for the rows, --states, --scene, --sheet, --compare,
             --parts, the --palette swatches and every picture of --gallery.
  --version  prints "zvx-render VERSION" and exits.
  --batch    FILE or - (standard input): one zvx-render command line per line (without the
             program's name; blank lines and # comments skipped; words quoted as a shell's simple
             words with '...' and "..."), run one after the other in this process, each from the
             state a fresh start has (desktop, theme, options, style files). Prints one line per
             command: "ok FILE" (or "ok") or "error STATUS: message". Exit status 0 when every
             command succeeded, 1 when any failed, 2 when FILE cannot be read. --batch and
             --gallery are refused inside a batch.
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

// ---- The command line ----------------------------------------------------------------------

// The arguments as given, before any is checked.
struct RenderArguments {
  // Numbers and names stay text here and are converted in Start and its helpers, which name the
  // option in the error. For most of these an empty string counts as not given; `row` and `format`
  // start with their defaults instead, so only `given` tells whether the user wrote them.
  std::string theme, row = "all", width, height, env, output, styleFile, themes, columns, palette, format = "text",
                     gallery, envs, baseline, probe, tolerance, maxDiffPixels, checkStyle, exportStyle, styleName,
                     scale;
  bool onlyChanged = false;
  // The order of `sets` and `syscolors` is that of the command line, and it matters: a later
  // assignment to the same control or colour index wins.
  std::vector<std::string> sets, syscolors, compare;
  bool focused = false, sheet = false, states = false, parts = false, scene = false;
  bool listThemes = false, listRows = false, listControls = false, listEnvs = false;
  // `hasOutput` is filled by RunRender after parsing and not by AddOptions. It keeps an -o with an
  // empty name, which is then put through the path check, apart from no -o at all.
  bool hasOutput = false, version = false;
  // Long names with their dashes, so -o appears as "--output". The lists in CheckUsedOptions must
  // spell the options the same way.
  std::vector<std::string> given;  // the options given, by their long names
};

// View stands for three pictures: the rows, the state grid and the scene. Which one is painted is
// decided by the flags in RenderRequest, and Compare and Sheet read the same request.
enum class RenderMode { Listing, Gallery, Parts, Palette, Sheet, Compare, View, Version, CheckStyle, ExportStyle };

// A checked command: everything its mode paints and writes.
struct RenderJob {
  RenderMode mode = RenderMode::View;
  RenderRequest request;
  Environment env;
  std::string output;                // the PNG file; empty for --palette without -o
  std::vector<ThemeTarget> targets;  // of --sheet and --compare
  // For a sheet this is the number of targets unless --columns says otherwise, which puts them all
  // on one line. The painters reduce a larger value to the number of targets.
  int columns = 1;                   // blocks per line of --sheet
  std::optional<TPoint> probe;       // the scene pixel of --probe
  std::string format = "text";       // of --palette
  GalleryRequest gallery;
  std::string styleName;             // of --export-style
  // `env` already includes the --syscolor colours, but a THEME@ENV target brings a desktop of its
  // own without them. RenderOnTarget therefore gets this function to apply to such a desktop. It
  // stays empty when no --syscolor was given.
  EnvironmentAdjust adjust;          // --syscolor on a target's own desktop
};

// The parser keeps references to the fields of `a` and writes into them while parsing, so `a` must
// stay alive, and in place, until parsing is over. A new option also needs an entry in
// CheckUsedOptions, or each mode will refuse it.
void AddOptions(CLI::App& app, RenderArguments& a) {
  app.add_option("--theme", a.theme, "theme to paint with")->type_name("NAME");
  app.add_option("--row", a.row, "row to paint")->type_name("NAME|INDEX|all");
  app.add_option("--width", a.width, "row width (cell width with --states)")->type_name("W");
  app.add_option("--height", a.height, "row height")->type_name("H");
  // An option bound to a vector would otherwise go on taking the words after its value as more
  // values. With extra arguments off, each --set takes one assignment and is repeated for the
  // next; --syscolor is set up the same way.
  app.add_option("--set", a.sets, "set an option control (repeatable)")
      ->type_name("CONTROL=VALUE")
      ->allow_extra_args(false);
  app.add_flag("--focused", a.focused, "paint the rows focused");
  app.add_option("--env", a.env, "system environment")->type_name("NAME");
  app.add_option("--style-file", a.styleFile, "load a style file as an extra environment and select it")
      ->type_name("FILE");
  app.add_flag("--parts", a.parts, "every part of the environment's visual style");
  app.add_flag("--list-envs", a.listEnvs, "print the environments, one a line");
  app.add_option("--syscolor", a.syscolors, "override a system colour (repeatable)")
      ->type_name("INDEX=RRGGBB")
      ->allow_extra_args(false);
  app.add_option("-o,--output", a.output, "PNG file to write")->type_name("FILE.png");
  app.add_option("--scale", a.scale, "every pixel of the picture made an N x N block (1 to 8)")->type_name("N");
  app.add_flag("--scene", a.scene, "the scene: a mock application window painted by the theme");
  app.add_option("--probe", a.probe, "print what painted this pixel of the scene")->type_name("X,Y");
  app.add_flag("--states", a.states, "the state grid: every state of every row side by side");
  // Exactly two values are demanded by the parser, which is why RunCompare can use targets[0] and
  // targets[1] without checking the count.
  app.add_option("--compare", a.compare, "two themes (or desktops) side by side and their difference")
      ->type_name("THEME[@ENV] THEME[@ENV]")
      ->expected(2);
  app.add_flag("--sheet", a.sheet, "many themes side by side");
  app.add_option("--themes", a.themes, "the themes of --sheet or --gallery (default: every theme)")
      ->type_name("THEME[@ENV],...");
  app.add_option("--columns", a.columns, "blocks per line of --sheet (default: all on one line)")->type_name("N");
  app.add_option("--palette", a.palette, "print the theme's colours, metrics and margins")->type_name("THEME");
  app.add_option("--format", a.format, "output of --palette")->type_name("text|json");
  app.add_option("--gallery", a.gallery, "write a web gallery of every theme and desktop")->type_name("DIR");
  app.add_option("--envs", a.envs, "environments of the gallery")->type_name("E,...");
  app.add_option("--baseline", a.baseline, "an older gallery to list changed pictures against")->type_name("OTHERDIR");
  app.add_option("--tolerance", a.tolerance, "with --baseline: a channel differing by at most N counts as equal")->type_name("N");
  app.add_option("--max-diff-pixels", a.maxDiffPixels, "with --baseline: a picture with at most N differing pixels is unchanged")->type_name("N");
  app.add_flag("--only-changed", a.onlyChanged, "with --baseline: write only the changed pictures' pages");
  app.add_option("--check-style", a.checkStyle, "check a style file: its errors and warnings")->type_name("FILE");
  app.add_option("--export-style", a.exportStyle, "write a desktop as a style file to -o FILE")->type_name("ENV");
  app.add_option("--style-name", a.styleName, "the [Style] Name of --export-style")->type_name("NAME");
  app.add_flag("--version", a.version, "print the version and exit");
  app.add_flag("--list-themes", a.listThemes, "print the registered themes in registration order");
  app.add_flag("--list-rows", a.listRows, "print the rows: index and name");
  app.add_flag("--list-controls", a.listControls, "print the option controls: name, kind, allowed values, default");
  app.footer(std::string(kFooter) + "\n\n" + cli::kExitStatusHelp);
}

// The order of the tests is an order of precedence. When options of several modes are given, the
// first match decides and CheckUsedOptions then refuses the others: "--version --gallery d" is
// Version and fails with "--gallery is not used with --version". --scene and --states select no
// mode of their own; they change what View, Sheet or Compare paints, as far as the checks let
// them.
RenderMode ModeOf(const RenderArguments& a) {
  if (a.version) return RenderMode::Version;
  if (!a.checkStyle.empty()) return RenderMode::CheckStyle;
  if (!a.exportStyle.empty()) return RenderMode::ExportStyle;
  if (a.listThemes || a.listRows || a.listControls || a.listEnvs) return RenderMode::Listing;
  if (!a.gallery.empty()) return RenderMode::Gallery;
  if (a.parts) return RenderMode::Parts;
  if (!a.palette.empty()) return RenderMode::Palette;
  if (a.sheet) return RenderMode::Sheet;
  if (!a.compare.empty()) return RenderMode::Compare;
  return RenderMode::View;
}

// The options no mode but the gallery reads, and the combinations of modes
// and options that are refused.
void CheckModeOptions(const RenderArguments& a) {
  // Start returns for a gallery before it calls this function, so these two options are out of
  // place in whatever mode gets here.
  if (!a.envs.empty() || !a.baseline.empty()) throw UsageError{"--envs and --baseline go with --gallery"};
  const bool comparing = !a.compare.empty(), paletteDump = !a.palette.empty();
  // Counts the modes asked for. ModeOf would quietly pick the first of them; this message names
  // the conflict instead.
  if (int(a.sheet) + int(comparing) + int(paletteDump) > 1)
    throw UsageError{"--sheet, --compare and --palette: give at most one of them"};
  if (a.format != "text" && a.format != "json")
    throw UsageError{"--format: " + Quote(a.format) + " is not text or json"};
  // An explicit "--format text" without --palette equals the default and passes this test.
  // CheckUsedOptions refuses it afterwards, because it looks at which options were given and not
  // at their values.
  if (!paletteDump && a.format != "text") throw UsageError{"--format: only with --palette"};
  if (!a.sheet && (!a.themes.empty() || !a.columns.empty()))
    throw UsageError{std::string(!a.themes.empty() ? "--themes" : "--columns") + ": only with --sheet or --gallery"};
  if (!a.probe.empty() && !a.scene) throw UsageError{"--probe: only with --scene"};
  if (!a.probe.empty() && (a.sheet || comparing)) throw UsageError{"--probe: not allowed with --sheet or --compare"};
  if (!a.probe.empty() && a.hasOutput) throw UsageError{"-o is not used with --probe, which prints text"};
  // Looks in `given`, because the value alone cannot tell an absent --scale from an empty one. A
  // command that prints text has no picture to enlarge.
  if (std::find(a.given.begin(), a.given.end(), "--scale") != a.given.end() && !a.hasOutput)
    throw UsageError{"--scale: only with -o, which writes a picture"};
  if (a.scene && (a.states || a.parts || paletteDump))
    throw UsageError{"--scene: not allowed with --states, --parts or --palette"};
  // --palette and --probe are the two exceptions, because their result is text.
  if (!a.hasOutput && !paletteDump && a.probe.empty()) throw UsageError{"-o: missing output file; expected -o FILE.png"};
  // The path is checked before any painting, so an unusable one costs no rendering time. An empty
  // answer from CheckOutputPath means there is no objection.
  if (a.hasOutput)
    if (const std::string why = CheckOutputPath(a.output); !why.empty())
      throw UsageError{"-o: cannot write " + Quote(a.output) + ": " + why};
  if (a.sheet && !a.theme.empty()) throw UsageError{"--theme: not allowed with --sheet, which paints every theme"};
  if (a.parts && (a.sheet || comparing || paletteDump || a.states))
    throw UsageError{"--parts: not allowed with --sheet, --compare, --palette or --states"};
  if (comparing && !a.theme.empty()) throw UsageError{"--theme: not allowed with --compare, which names its themes"};
  if (paletteDump && !a.theme.empty()) throw UsageError{"--theme: not allowed with --palette, which names its theme"};
  if (a.sheet && a.states) throw UsageError{"--states: not allowed with --sheet"};
}

// Every option given takes effect in the mode, or is refused: "--X is not
// used with --MODE".
void CheckUsedOptions(const RenderArguments& a, RenderMode mode) {
  // The options shared by the modes that paint rows. Sheet, Compare and View start from this list
  // and add their own, and --states and --scene then take some away.
  const std::vector<std::string> painting = {"--row", "--width", "--height", "--set", "--focused", "--env",
                                             "--syscolor", "--style-file", "--output", "--scale"};
  std::vector<std::string> used;
  std::string name;
  switch (mode) {
    case RenderMode::Listing:
      // All four lists may be asked for in one command, since RunListing prints each one
      // requested. --style-file is accepted because it adds an environment, which --list-envs then
      // shows.
      used = {"--list-themes", "--list-rows", "--list-controls", "--list-envs", "--style-file"};
      // Used in the error message only. With several lists requested, it names the first in this
      // fixed order, not the first on the command line.
      name = a.listThemes ? "--list-themes" : a.listRows ? "--list-rows" : a.listControls ? "--list-controls" : "--list-envs";
      break;
    case RenderMode::Gallery:
      used = {"--gallery", "--envs", "--themes", "--baseline", "--tolerance", "--max-diff-pixels", "--only-changed", "--height", "--set", "--width", "--syscolor", "--style-file", "--scale"};
      name = "--gallery";
      break;
    case RenderMode::Parts:
      used = {"--parts", "--env", "--style-file", "--syscolor", "--output", "--scale"};
      name = "--parts";
      break;
    case RenderMode::Palette:
      used = {"--palette", "--env", "--style-file", "--syscolor", "--format", "--output", "--scale"};
      name = "--palette";
      break;
    case RenderMode::Sheet:
      used = painting;
      used.insert(used.end(), {"--sheet", "--themes", "--columns"});
      name = "--sheet";
      break;
    case RenderMode::Compare:
    case RenderMode::View:
      // View and Compare share one list. It holds --compare, which View cannot meet because ModeOf
      // would have chosen Compare, and --theme, which CheckModeOptions has already refused for
      // Compare.
      used = painting;
      used.insert(used.end(), {"--compare", "--theme", "--states"});
      name = mode == RenderMode::Compare ? "--compare" : "the rows";
      if (a.states) {
        // The state grid paints every row, focused and not.
        std::erase(used, "--row");
        std::erase(used, "--focused");
        name = "--states";
      }
      break;
    case RenderMode::Version:
      used = {"--version"};
      name = "--version";
      break;
    case RenderMode::CheckStyle:
      used = {"--check-style"};
      name = "--check-style";
      break;
    case RenderMode::ExportStyle:
      used = {"--export-style", "--style-name", "--style-file", "--output"};
      name = "--export-style";
      break;
  }
  // --scene and --probe enter the list here and nowhere else, so in the other modes the loop at
  // the end refuses them: "--gallery d --scene" fails with "--scene is not used with --gallery".
  if (a.scene && (mode == RenderMode::View || mode == RenderMode::Sheet || mode == RenderMode::Compare)) {
    // The scene has fixed states and size: no rows, widths or option controls.
    for (const char* rowOption : {"--row", "--width", "--height", "--set", "--focused"}) std::erase(used, rowOption);
    used.insert(used.end(), {"--scene", "--probe"});
    if (mode == RenderMode::View) name = "--scene";
  }
  // Goes through the options in `given` and stops at the first that is not in the mode's list:
  // "--parts --row 3 -o p.png" gives "--row is not used with --parts". Nothing is dropped
  // silently.
  for (const std::string& option : a.given)
    if (std::find(used.begin(), used.end(), option) == used.end())
      throw UsageError{option + " is not used with " + name};
}

// --scale: 1 when not given.
int ParseScale(const RenderArguments& a) {
  // Decides by `given` and not by an empty value, so that --scale with an empty text goes to
  // ParseBounded instead of counting as absent.
  const bool given = std::find(a.given.begin(), a.given.end(), "--scale") != a.given.end();
  return given ? ParseBounded("--scale", a.scale, 1, kMaxOutputScale) : 1;
}

// The gallery's request: its folder, desktops, themes (each once, as
// registered) and options.
GalleryRequest StartGallery(const RenderArguments& a) {
  GalleryRequest request;
  request.dir = a.gallery;
  if (!a.envs.empty())
    for (const std::string& e : SplitList("--envs", a.envs)) {
      // The name is replaced by the environment's own spelling before duplicates are looked for,
      // so "blue,Blue" adds one entry. The order of first mention is kept, and it matters: the
      // first desktop is the gallery's main one.
      const std::string name = FindEnvironment("--envs", e).name;
      if (std::find(request.envs.begin(), request.envs.end(), name) == request.envs.end())
        request.envs.push_back(name);
    }
  if (!a.themes.empty())
    for (const std::string& t : SplitList("--themes", a.themes)) {
      // Themes get the same treatment: the registered spelling first, then the test for
      // duplicates. An empty list is left empty, which GalleryRequest reads as all themes.
      const std::string name = FindTheme("--themes", t);
      if (std::find(request.themes.begin(), request.themes.end(), name) == request.themes.end())
        request.themes.push_back(name);
    }
  // A gallery paints on many desktops, so the colours are passed on as a list to be laid over each
  // of them, instead of being written into one Environment as FindEnvironment does.
  request.sysColors = ParseSysColors(a.syscolors);
  request.baseline = a.baseline;
  // These three options only qualify a comparison, so without an older gallery they would have no
  // effect and are refused.
  if ((!a.tolerance.empty() || !a.maxDiffPixels.empty() || a.onlyChanged) && a.baseline.empty())
    throw UsageError{"--tolerance, --max-diff-pixels and --only-changed go with --baseline"};
  if (!a.tolerance.empty()) request.tolerance = ParseBounded("--tolerance", a.tolerance, 0, 255);
  // The upper bound 1 << 30 is 1073741824, which still fits the int that ParseBounded returns.
  if (!a.maxDiffPixels.empty()) request.maxDiffPixels = ParseBounded("--max-diff-pixels", a.maxDiffPixels, 0, 1 << 30);
  request.onlyChanged = a.onlyChanged;
  request.scale = ParseScale(a);
  ApplySettings(request.options, a.height, a.sets);
  request.width = a.width.empty() ? kListClientWidth : ParseBounded("--width", a.width, 1, kMaxWidth);
  // Its pictures: every row, and the state grid.
  const int rowHeight = ListItemHeight(request.options.seiPreviewHeight, kListItemHeight);
  // Laid out without a width argument, so the grid has its default cell width; in a gallery
  // --width changes the rows and not the grids.
  const StateGridLayout grid = LayoutStateGrid(request.options);
  // Checks the rows, the state grid and the scene at the requested scale; at --scale 8 a 640 x 420
  // scene is 5120 x 3360. The sides are 64-bit and tested before their product, so the
  // multiplication takes place only with both sides within kMaxSide. `w` and `h` are copies, which
  // the condition itself scales, so the message shows the enlarged size.
  for (auto [w, h] : {std::pair<int64_t, int64_t>{request.width, int64_t(rowHeight) * kPreviewRowCount},
                       std::pair<int64_t, int64_t>{grid.width, grid.height},
                       std::pair<int64_t, int64_t>{kSceneWidth, kSceneHeight}})
    if (w *= request.scale, h *= request.scale; w > Bitmap::kMaxSide || h > Bitmap::kMaxSide || w * h > Bitmap::kMaxPixels)
      throw UsageError{"--width/--height: a picture of the gallery would be " + std::to_string(w) + " x " +
                       std::to_string(h) + " pixels" +
                       (request.scale > 1 ? " at --scale " + std::to_string(request.scale) : "") +
                       ", more than a bitmap can hold"};
  return request;
}

// The size of the one picture of a painting mode, refused when no bitmap
// can hold it.
void CheckPictureSize(const RenderJob& job, int rowHeight) {
  const RenderRequest& r = job.request;
  // Both stay 0 for --palette, whose page size is not known here, and so pass every limit. An
  // enlarged swatch page that is too big is caught later by Scaled. The 64-bit type keeps the
  // products below from overflowing an int.
  int64_t totalWidth = 0, totalHeight = 0;
  if (r.scene) {
    totalWidth = kSceneWidth;
    totalHeight = kSceneHeight;
  } else if (r.states) {
    const StateGridLayout layout = LayoutStateGrid(r.options, r.width);
    totalWidth = layout.width;
    totalHeight = layout.height;
  } else if (job.mode != RenderMode::Palette) {
    totalWidth = r.width;
    totalHeight = int64_t(rowHeight) * int64_t(r.rows.size());
  }
  // A comparison is three panels wide plus 12 pixels, and 64 pixels higher than one panel. For the
  // 640 x 420 scene that makes 1932 x 484.
  if (job.mode == RenderMode::Compare) totalWidth = totalWidth * 3 + 12, totalHeight += 64;
  if (job.mode == RenderMode::Sheet) {
    // Limits the columns as the sheet painters do, and the inner max keeps the division from
    // dividing by zero when there are no targets; Start refuses an empty sheet only after this
    // check. For 7 scenes with --columns 3 the result is 3 to a line, 3 lines, 1920 x (420 + 64) *
    // 3 = 1452 pixels.
    const int perLine = std::min(job.columns, std::max(int(job.targets.size()), 1));
    const int64_t lines = (int64_t(job.targets.size()) + perLine - 1) / perLine;
    totalWidth *= perLine;
    totalHeight = (totalHeight + 64) * lines;
  }
  // The scale is applied last, to the whole picture with its bands and gaps, because Scaled
  // enlarges the finished image.
  totalWidth *= r.scale;
  totalHeight *= r.scale;
  // The sides are tested first, so the product is formed only from sides within kMaxSide.
  if (totalWidth > Bitmap::kMaxSide || totalHeight > Bitmap::kMaxSide ||
      totalWidth * totalHeight > Bitmap::kMaxPixels)
    throw UsageError{"--width/--height: the image would be " + std::to_string(totalWidth) + " x " +
                     std::to_string(totalHeight) + " pixels" + (r.scale > 1 ? " at --scale " + std::to_string(r.scale) : "") +
                     ", more than a bitmap can hold"};
}

// --export-style: the desktop, its name and the output file are checked, and
// the file's text made once, before anything is written.
RenderJob StartExportStyle(const RenderArguments& a) {
  // Start branches off to here before CheckModeOptions, so the check for -o and its path is
  // repeated below, with a message that asks for an .ini file instead of a PNG.
  CheckUsedOptions(a, RenderMode::ExportStyle);
  RenderJob job;
  job.mode = RenderMode::ExportStyle;
  job.env = FindEnvironment("--export-style", a.exportStyle);
  job.styleName = a.styleName;
  // A user's file may not take a built-in name: it would not load back.
  for (const std::string& builtIn : BuiltInEnvironmentNames())
    if (CompareTextIgnoreCase(builtIn, a.styleName) == 0)
      throw UsageError{"--style-name: Name '" + a.styleName + "' is a built-in environment; choose another"};
  if (!a.hasOutput) throw UsageError{"-o: missing output file; expected -o FILE.ini"};
  if (const std::string why = CheckOutputPath(a.output); !why.empty())
    throw UsageError{"-o: cannot write " + Quote(a.output) + ": " + why};
  job.output = a.output;
  // A trial run: the text is built and thrown away to find out whether the desktop can be written
  // under this name. A problem thus ends as a usage error with the output file untouched, before
  // RunExportStyle writes it.
  if (std::string error; StyleFileText(job.env, job.styleName, "", &error).empty())
    throw UsageError{"--export-style: " + error};
  return job;
}

// The one start of every mode: the themes and desktops are registered and
// looked up, every option is checked, the output path is checked without
// creating anything and the text faces are found. Throws UsageError (exit
// status 2) or cli::RuntimeError (exit status 1) before anything is written.
RenderJob Start(RenderArguments& a) {
  // The modes that read no desktop and paint nothing.
  if (const RenderMode mode = ModeOf(a); mode == RenderMode::Version || mode == RenderMode::CheckStyle) {
    // No theme is registered and no desktop looked up on this path. RunRender passes the arguments
    // themselves to RunCheckStyle, so the job needs nothing but its mode.
    CheckUsedOptions(a, mode);
    RenderJob job;
    job.mode = mode;
    return job;
  }
  // Must come before the name lookups below: FindTheme and the default target list of --sheet read
  // the registry.
  RegisterAllThemes();
  if (!a.styleFile.empty()) {
    std::string error;
    // Loading adds the file's environment and returns its name. It happens before the modes part,
    // so --list-envs, --envs, --export-style and THEME@ENV targets can all use the new name.
    const std::string loaded = LoadStyleEnvironment(a.styleFile, &error);
    if (loaded.empty()) throw UsageError{"--style-file: " + error};
    // An explicit --env wins over the loaded desktop, which then merely becomes available by name.
    // `a` is changed here and just below, which is why Start takes it by non-const reference.
    if (a.env.empty()) a.env = loaded;
  }
  if (a.env.empty()) a.env = "Classic";
  RenderJob job;
  job.mode = ModeOf(a);
  if (job.mode == RenderMode::Listing) {
    CheckUsedOptions(a, job.mode);
    return job;
  }
  if (job.mode == RenderMode::Gallery) {
    CheckUsedOptions(a, job.mode);
    job.gallery = StartGallery(a);
    RequireTextFaces();
    return job;
  }
  if (job.mode == RenderMode::ExportStyle) return StartExportStyle(a);
  // Runs before CheckUsedOptions so that the more specific message wins: --themes without --sheet
  // is told "only with --sheet or --gallery" and not merely that the rows do not use it.
  CheckModeOptions(a);
  CheckUsedOptions(a, job.mode);
  job.output = a.output;
  job.format = a.format;
  job.request.scale = ParseScale(a);
  if (job.mode == RenderMode::Parts) {
    job.env = FindEnvironment("--env", a.env, a.syscolors);
    RequireTextFaces();
    return job;
  }

  RenderRequest& request = job.request;
  ExplorerOptions& options = request.options;
  if (!a.theme.empty()) options.cbiThemes = FindTheme("--theme", a.theme);
  if (job.mode == RenderMode::Palette) options.cbiThemes = FindTheme("--palette", a.palette);
  // Remembered so that a bad theme name can be blamed on the right option. If the --set values
  // leave cbiThemes as it was, the error below says "--theme"; if they changed it, "--set
  // cbiThemes".
  const std::string themeBeforeSets = options.cbiThemes;
  ApplySettings(options, a.height, a.sets);
  // The name is looked up after the --set values, since one of them may have replaced it, and is
  // stored in its registered spelling. Sheet and Compare skip this, because they paint their
  // targets' themes.
  if (job.mode != RenderMode::Sheet && job.mode != RenderMode::Compare)
    options.cbiThemes =
        FindTheme(options.cbiThemes == themeBeforeSets ? "--theme" : "--set cbiThemes", options.cbiThemes);
  // The target parsers report a bad THEME@ENV with OptionError, which RunRender does not catch;
  // the handler adds the option's name and turns it into a UsageError.
  try {
    if (job.mode == RenderMode::Compare)
      for (const std::string& t : a.compare) job.targets.push_back(ParseThemeTarget(t));
    // Without --themes the sheet takes the items of BuildThemeList, in that list's order, and
    // leaves each target's desktop empty so that it is painted on the one from --env.
    if (job.mode == RenderMode::Sheet && !a.themes.empty()) job.targets = ParseThemeTargets(a.themes);
    else if (job.mode == RenderMode::Sheet)
      for (const std::string& t : BuildThemeList(RegisteredThemes(), "").Items) job.targets.push_back({t, {}});
  } catch (const OptionError& e) {
    throw UsageError{std::string(job.mode == RenderMode::Compare ? "--compare: " : "--themes: ") + e.what()};
  }
  request.rows = ParseRows(a.row);
  request.focused = a.focused;
  request.states = a.states;
  request.scene = a.scene;
  if (!a.probe.empty()) {
    const size_t comma = a.probe.find(',');
    if (comma == std::string::npos) throw UsageError{"--probe: " + Quote(a.probe) + " is not X,Y"};
    // Both coordinates are zero-based, so the last valid ones are one less than the scene's size:
    // 639 and 419.
    const int x = ParseBounded("--probe X", a.probe.substr(0, comma), 0, kSceneWidth - 1);
    const int y = ParseBounded("--probe Y", a.probe.substr(comma + 1), 0, kSceneHeight - 1);
    job.probe = TPoint{x, y};
  }
  const int defaultWidth = a.states ? kStateCellWidth : kListClientWidth;
  request.width = a.width.empty() ? defaultWidth : ParseBounded("--width", a.width, 1, kMaxWidth);
  // Repeats the limit of --height for a value that came in through --set. It tests the computed
  // row height, because that is what the picture is made of.
  const int rowHeight = ListItemHeight(options.seiPreviewHeight, kListItemHeight);
  if (rowHeight > kMaxHeight)
    throw UsageError{"--set seiPreviewHeight: rows of " + std::to_string(rowHeight) + " pixels; at most " +
                     std::to_string(kMaxHeight)};
  job.env = FindEnvironment("--env", a.env, a.syscolors);
  // The colours are parsed once and moved into the function, which therefore stays valid after `a`
  // is gone and can be called for any number of targets.
  if (!a.syscolors.empty())
    job.adjust = [colors = ParseSysColors(a.syscolors)](Environment& env) {
      for (const auto& [index, color] : colors) env.sysColors[size_t(index)] = color;
    };
  // The default puts all targets on one line. The max keeps the value at 1 for the modes without
  // targets and for an empty sheet.
  job.columns = std::max(int(job.targets.size()), 1);
  if (!a.columns.empty()) job.columns = ParseBounded("--columns", a.columns, 1, 1000);
  // Needs the mode, targets, columns, scale and rows, so it must stay below the lines that set
  // them.
  CheckPictureSize(job, rowHeight);
  if (job.mode == RenderMode::Sheet && job.targets.empty()) throw UsageError{"--sheet: no themes are registered"};
  // Placed after the argument checks, so a wrong option is reported as such even on a machine
  // where the faces cannot be found.
  RequireTextFaces();
  return job;
}

// ---- The modes -----------------------------------------------------------------------------

int RunListing(const RenderArguments& a, std::ostream& out) {
  // The lists come out in this fixed order whatever the order on the command line, with no heading
  // between them.
  if (a.listEnvs)
    for (const std::string& e : Environment::Names()) out << e << '\n';
  if (a.listThemes)
    for (const std::string& t : RegisteredThemes()) out << t << '\n';
  if (a.listRows)
    for (int i = 0; i < kPreviewRowCount; ++i) out << i << ' ' << PreviewRowNames()[size_t(i)] << '\n';
  if (a.listControls) PrintControls(out);
  // Cleared first so that the message cannot report an error left over from an earlier call. If
  // the failed flush sets none, the text falls back to "write error".
  errno = 0;
  if (!out.flush())
    throw cli::RuntimeError(std::string("cannot write standard output: ") +
                            (errno ? std::strerror(errno) : "write error"));
  return cli::kExitOk;
}

int RunParts(const RenderJob& job) {
  // Depends on the desktop and not on the arguments' form, so it is tested here and not in Start.
  // SetEnvironment has not been called yet, so a refusal leaves the desktop in force unchanged.
  if (!job.env.style || !job.env.visualStyles)
    throw UsageError{"--parts: the environment " + job.env.name +
                     " has no visual style; choose Blue, Olive, Silver or a --style-file"};
  SetEnvironment(job.env);
  Bitmap image = RenderPartSheet();
  // A style with very many parts and states lays out a sheet larger than a
  // picture can be.
  if (image.Empty())
    throw UsageError{"--parts: the part sheet of " + job.env.name +
                     " is too large for one picture (too many parts or states)"};
  cli::WritePicture("-o", Scaled(std::move(image), job.request.scale), job.output);
  return cli::kExitOk;
}

int RunPalette(const RenderJob& job, std::ostream& out) {
  // The desktop is set before the theme, so that the theme instance is made for it; the palette is
  // then what this theme answers on this desktop.
  SetEnvironment(job.env);
  const std::string& theme = job.request.options.cbiThemes;
  SetCurrentTheme(theme);
  const std::vector<PaletteEntry> entries = QueryPalette(CurrentTheme());
  const std::string report =
      job.format == "json" ? PaletteJson(theme, job.env.name, entries) : PaletteText(entries);
  // The picture is written before the report is printed, so a failed write ends the command with
  // an error and no report on standard output.
  if (!job.output.empty())
    cli::WritePicture("-o", Scaled(RenderPaletteSwatches(entries, 640), job.request.scale), job.output);
  out << report;
  return cli::kExitOk;
}

int RunSheet(const RenderJob& job) {
  // Must precede the painting: PaintInParallel reads the desktop in force on this thread and hands
  // it to the worker threads.
  SetEnvironment(job.env);
  cli::WritePicture("-o",
                    Scaled(job.request.scene ? RenderSceneSheet(job.targets, job.columns, job.adjust)
                                             : RenderSheet(job.request, job.targets, job.columns, job.adjust),
                           job.request.scale),
                    job.output);
  return cli::kExitOk;
}

int RunCompare(const RenderJob& job, std::ostream& out) {
  SetEnvironment(job.env);
  // One function for both sides, so the two pictures differ only through their targets and not
  // through rows, width or focus.
  const auto view = [&](TZVXTheme* t) { return RenderView(job.request, t); };
  const Bitmap a = RenderOnTarget(job.targets[0], view, job.adjust);
  const Bitmap b = RenderOnTarget(job.targets[1], view, job.adjust);
  Comparison c = ComposeComparison(a, job.targets[0].Label(), b, job.targets[1].Label(), true);
  // Only the image is moved out of `c`; its count of differing pixels is still needed for the line
  // printed next. Differences do not change the exit status, unlike with a gallery's baseline.
  cli::WritePicture("-o", Scaled(std::move(c.image), job.request.scale), job.output);
  out << DifferenceTitle(c.differing) << '\n';
  return cli::kExitOk;
}

int RunView(const RenderJob& job, std::ostream& out) {
  SetEnvironment(job.env);
  // A fresh instance of the theme, built for this environment.
  SetCurrentTheme(job.request.options.cbiThemes);
  // Prints text and returns without painting or writing a file, which is why CheckModeOptions
  // refuses -o together with --probe.
  if (job.probe) {
    out << RecordScene(CurrentTheme()).Probe(job.probe->X, job.probe->Y).Text();
    return cli::kExitOk;
  }
  cli::WritePicture("-o", Scaled(RenderView(job.request, CurrentTheme()), job.request.scale), job.output);
  return cli::kExitOk;
}

void FlushOutput(std::ostream& out) {
  // Output is buffered, so a full disk or a closed pipe may show up only at the flush. Checking it
  // here makes the command fail instead of reporting success for text that did not arrive.
  errno = 0;
  if (!out.flush())
    throw cli::RuntimeError(std::string("cannot write standard output: ") +
                            (errno ? std::strerror(errno) : "write error"));
}

int RunVersion(std::ostream& out) {
  out << "zvx-render " << ZVX_VERSION << '\n';
  FlushOutput(out);
  return cli::kExitOk;
}

// Every error as the checker words it, then every warning, one a line.
int RunCheckStyle(const RenderArguments& a, std::ostream& out) {
  // OneLine keeps each finding on one line, as scripts that read the list expect. Errors in the
  // style file are results and not exceptions: they go to `out`, and only the exit status marks
  // the failure.
  const StyleCheckResult result = CheckStyleFile(a.checkStyle);
  for (const std::string& e : result.errors) out << cli::OneLine(e) << '\n';
  for (const std::string& w : result.warnings) out << "warning: " << cli::OneLine(w) << '\n';
  FlushOutput(out);
  return result.errors.empty() ? cli::kExitOk : cli::kExitUsage;
}

int RunExportStyle(const RenderJob& job) {
  // StartExportStyle has already checked the name and built the text once, so a failure here is
  // treated as a problem with writing the file and becomes a RuntimeError.
  std::string error;
  if (!WriteStyleFile(job.env, job.output, job.styleName, &error)) throw cli::RuntimeError("-o: " + error);
  return cli::kExitOk;
}

// With a baseline: pictures differ from it (a status of its own, for scripts and CI).
constexpr int kExitChanged = 3;

int RunGallery(const GalleryRequest& request, std::ostream& out, std::ostream& err) {
  // Progress only on a terminal; quiet in scripts and logs.
  const bool terminal = isatty(2) == 1;
  // Left empty when standard error is not a terminal, which WriteGallery accepts, as its default
  // argument is empty too.
  GalleryProgress progress;
  if (terminal)
    progress = [&err](int done, int total, int themesDone, int themes) {
      // The carriage return puts each report over the one before, and the flush is needed because
      // no newline follows.
      err << "\rzvx-render: gallery: " << done << "/" << total << " images, " << themesDone << "/" << themes
          << " themes" << std::flush;
    };
  GalleryResult result;
  std::string error;
  const bool ok = WriteGallery(request, result, &error, progress);
  // Ends the progress line whether or not the gallery succeeded, so that an error message starts
  // on a line of its own.
  if (terminal) err << '\n';
  if (!ok) {
    // `badRequest` decides the exit status: a folder or baseline that cannot be used counts as a
    // usage error, anything else as a failure at run time.
    if (result.badRequest) throw UsageError{error};
    throw cli::RuntimeError(error);
  }
  if (terminal) {
    // The summary goes to `err`, so `out` carries nothing but the comparison line below.
    err << "zvx-render: gallery: " << result.images << " images in " << request.dir << "/index.html";
    if (!request.baseline.empty()) err << ", " << result.changes.size() << " changed against the baseline";
    err << '\n';
  }
  if (request.baseline.empty()) return cli::kExitOk;
  // One line always, for a log or a CI job; changed.json has the details.
  out << result.changes.size() << " of " << result.compared << " pictures differ" << std::endl;
  if (!out) throw cli::RuntimeError("cannot write to standard output");
  // Status 3 is returned only when the gallery was written and pictures differ, so a script can
  // tell that apart from a failure, which throws above.
  return result.changes.empty() ? cli::kExitOk : kExitChanged;
}

// ---- Batches -------------------------------------------------------------------------------

// The words of one batch line, split as a shell splits simple words: blanks
// separate, '...' keeps everything, "..." keeps everything but \" and \\,
// a backslash outside quotes keeps the next character, and a word starting
// with # begins a comment. Throws UsageError for an unterminated quote.
std::vector<std::string> SplitBatchLine(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  // Tells an empty quoted word from no word at all: '' sets it without adding a character, and the
  // empty word is still pushed, so an option can be given an empty value.
  bool inWord = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // A carriage return counts as a blank, so files with CRLF line ends work.
    if (c == ' ' || c == '\t' || c == '\r') {
      // std::exchange hands the finished word over and leaves `word` empty for the next one.
      if (inWord) words.push_back(std::exchange(word, {}));
      inWord = false;
    } else if (c == '#' && !inWord) {
      break;
    } else if (c == '\'') {
      const size_t end = line.find('\'', i + 1);
      if (end == std::string::npos) throw UsageError{"unterminated ' quote"};
      // Quoted text is appended to the current word and does not end it, so a'b c'd gives the one
      // word "ab cd". The count end - i - 1 leaves out both quotes.
      word.append(line, i + 1, end - i - 1);
      i = end;
      inWord = true;
    } else if (c == '"') {
      size_t j = i + 1;
      for (; j < line.size() && line[j] != '"'; ++j) {
        // Steps over the backslash only before a quote or another backslash: "a\"b" gives a"b,
        // while in "a\nb" the backslash stays. The test of j + 1 keeps the look ahead inside the
        // line.
        if (line[j] == '\\' && j + 1 < line.size() && (line[j + 1] == '"' || line[j + 1] == '\\')) ++j;
        word += line[j];
      }
      if (j >= line.size()) throw UsageError{"unterminated \" quote"};
      // Leaves `i` on the closing quote, and the loop's ++i then moves past it.
      i = j;
      inWord = true;
    } else if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  // The last word has no blank after it to end it, so it is pushed here.
  if (inWord) words.push_back(word);
  return words;
}

// The file a command writes (its -o), or "" when it writes none.
std::string OutputOf(const std::vector<std::string>& words) {
  std::string output;
  for (size_t i = 0; i < words.size(); ++i) {
    // Reads the words themselves, since RunRender does not return what it parsed. If the option
    // appears more than once, the last one is kept. The 9 below is the length of "--output=".
    if ((words[i] == "-o" || words[i] == "--output") && i + 1 < words.size()) output = words[i + 1];
    else if (words[i].rfind("--output=", 0) == 0) output = words[i].substr(9);
  }
  return output;
}

// Puts the process back in the state a fresh zvx-render starts in: the
// framework stays started (faces, registry), but the desktop is Classic
// again, "Default" is the current theme and no style file is loaded.
void ResetRenderState() {
  // The theme is set last, so that "Default" is made for the Classic desktop and not for the one
  // the previous command used.
  ForgetLoadedEnvironments();
  SetEnvironment(Environment::Classic());
  SetCurrentTheme("Default");
}

// --batch: runs one command a line in this process, each from the state a
// fresh start has, and prints "ok FILE" (or "ok") or "error N: message" per
// command. Returns 0 when every command succeeded, 1 when any failed.
int RunBatch(const std::string& path, std::ostream& out) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    // The type is checked before opening, because a folder can be opened without an error on some
    // systems and opening a FIFO would wait for a writer.
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) throw UsageError{"--batch: cannot read " + Quote(path) + ": " + std::strerror(errno)};
    if (!S_ISREG(st.st_mode)) throw UsageError{"--batch: " + Quote(path) + " is not a regular file"};
    file.open(path);
    if (!file) throw UsageError{"--batch: cannot read " + Quote(path) + ": " + std::strerror(errno)};
    in = &file;
  }
  // Needed even though Start registers the themes too: a first command such as --version returns
  // without doing so, and ResetRenderState then selects "Default".
  RegisterAllThemes();
  bool failed = false;
  for (std::string line; std::getline(*in, line);) {
    // Each command gets a stream of its own for errors, so its message can be put on the result
    // line instead of going to standard error.
    std::ostringstream errors;
    int status = cli::kExitOk;
    std::vector<std::string> words;
    try {
      words = SplitBatchLine(line);
    } catch (const UsageError& e) {
      errors << "zvx-render: " << e.what() << '\n';
      status = cli::kExitUsage;
    }
    // Skips blank and comment lines without a result line. The status is tested as well because a
    // line with an open quote also leaves `words` empty and must be reported.
    if (status == cli::kExitOk && words.empty()) continue;
    // Looks at each word, not just the first, and so also refuses a line where such a word is
    // another option's value. The test of `status` limits the message to the first hit.
    for (const std::string& w : words)
      if (status == cli::kExitOk && (w == "--batch" || w.rfind("--batch=", 0) == 0 || w == "--gallery" ||
                                     w.rfind("--gallery=", 0) == 0)) {
        errors << "zvx-render: " << (w.rfind("--batch", 0) == 0 ? "--batch" : "--gallery")
               << " is not allowed inside a batch\n";
        status = cli::kExitUsage;
      }
    if (status == cli::kExitOk) {
      // Calls back into RunRender, which goes no deeper because --batch was refused above. Text
      // the command prints goes directly to `out`, ahead of its "ok" or "error" line.
      status = RunRender(words, out, errors);
      // Done after a failed command too, since it may have loaded a style file or changed the
      // desktop before it failed.
      ResetRenderState();
    }
    if (status == cli::kExitOk) {
      const std::string output = OutputOf(words);
      out << (output.empty() ? "ok" : "ok " + cli::OneLine(output)) << '\n';
    } else {
      std::string message = errors.str();
      // Removes the program's name, 12 characters with the colon and blank, since the result line
      // has its own form: "error 2: --gallery is not allowed inside a batch".
      if (message.rfind("zvx-render: ", 0) == 0) message.erase(0, 12);
      while (!message.empty() && message.back() == '\n') message.pop_back();
      // A command can fail without a message: --check-style prints its findings to `out` and
      // returns status 2, which gives "error 2: failed".
      out << "error " << status << ": " << cli::OneLine(message.empty() ? "failed" : message) << '\n';
      failed = true;
    }
    // Flushed after each command, so a program that feeds commands through a pipe can read each
    // result before it sends the next line.
    FlushOutput(out);
  }
  // The loop ends at the end of the input and on a read error alike; bad() tells the second case,
  // which must not pass for a completed batch.
  if (in->bad()) throw cli::RuntimeError("--batch: cannot read " + Quote(path));
  return failed ? cli::kExitFailure : cli::kExitOk;
}

}  // namespace

// The entry for a single command and, through RunBatch, for each line of a batch. UsageError
// becomes kExitUsage and cli::RuntimeError kExitFailure, each with one line on `err`; other
// exceptions pass on to the caller.
int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "Render theme preview rows of the ZVX Theme Explorer to a PNG file.\n"
      "  zvx-render [--theme NAME] [--row NAME|INDEX|all] [--width W] [--height H] [--set CONTROL=VALUE]...\n"
      "             [--focused] [--env NAME] [--syscolor INDEX=RRGGBB]... -o FILE.png\n"
      "  zvx-render --scene [--theme NAME] [--env NAME] [--probe X,Y] [-o FILE.png]\n"
      "  zvx-render --states [--theme NAME] [--width CELL] ... -o FILE.png\n"
      "  zvx-render --compare THEME[@ENV] THEME[@ENV] [--states|--scene] ... -o FILE.png\n"
      "  zvx-render --sheet [--themes THEME[@ENV],...] [--columns N] [--scene] ... -o FILE.png\n"
      "  zvx-render --palette THEME [--env NAME] [--format text|json] [-o FILE.png]\n"
      "  zvx-render --gallery DIR [--envs E,...] [--themes A,...] [--scale N] [--baseline OTHERDIR [--tolerance N]\n"
      "             [--max-diff-pixels N] [--only-changed]]  (exit status 3: pictures differ from OTHERDIR)\n"
      "  zvx-render --parts [--env NAME|--style-file FILE] -o FILE.png\n"
      "  zvx-render --check-style FILE\n"
      "  zvx-render --batch FILE|-  (one command a line, run in this process)\n"
      "  zvx-render --export-style ENV [--style-file FILE] [--style-name NAME] -o FILE.ini\n"
      "  zvx-render --list-themes | --list-rows | --list-controls | --list-envs | --version",
      "zvx-render"};
  // Holds the values the parser writes through references. A fresh object for each call means that
  // nothing from one batch line reaches the next.
  RenderArguments a;
  AddOptions(app, a);
  try {
    // --batch is not registered with the parser, so it must be found and handled before parsing.
    // The scan covers all words, in order to refuse it next to other options with a message of its
    // own.
    for (size_t i = 0; i < args.size(); ++i)
      if (args[i] == "--batch" || args[i].rfind("--batch=", 0) == 0) {
        const bool joined = args[i] != "--batch";
        // The joined form "--batch=FILE" must be the single argument; the form in two words needs
        // exactly two with --batch first, so "FILE --batch" is refused.
        if (args.size() != (joined ? 1u : 2u) || (!joined && i != 0))
          throw UsageError{"--batch: give it alone, with its FILE or - (standard input)"};
        const std::string path = joined ? args[i].substr(8) : args[1];
        if (path.empty()) throw UsageError{"--batch: expected FILE or -"};
        return RunBatch(path, out);
      }
    // False means that the help was asked for, which is a success and goes to `out`.
    if (!cli::ParseArguments(app, args)) {
      out << app.help();
      return cli::kExitOk;
    }
    a.hasOutput = app.count("--output") > 0;
    // Records each option that appeared, under its long name. This list, and not the values, is
    // what CheckUsedOptions works from, so an option set to its default value is still noticed.
    for (const CLI::Option* option : app.get_options())
      if (option->count() > 0) a.given.push_back(option->get_name());
    // All checks take place here, before the switch. Start may also fill in a.env, so it has to
    // run before `a` is passed to a mode.
    const RenderJob job = Start(a);
    switch (job.mode) {
      case RenderMode::Listing: return RunListing(a, out);
      case RenderMode::Gallery: return RunGallery(job.gallery, out, err);
      case RenderMode::Parts: return RunParts(job);
      case RenderMode::Palette: return RunPalette(job, out);
      case RenderMode::Sheet: return RunSheet(job);
      case RenderMode::Compare: return RunCompare(job, out);
      case RenderMode::View: return RunView(job, out);
      case RenderMode::Version: return RunVersion(out);
      case RenderMode::CheckStyle: return RunCheckStyle(a, out);
      case RenderMode::ExportStyle: return RunExportStyle(job);
    }
    // Each RenderMode returns in the switch above, so this line only gives the function an end for
    // a value outside the enumerators.
    return cli::kExitOk;
  } catch (const UsageError& e) {
    err << "zvx-render: " << cli::OneLine(e.what()) << '\n';
    return cli::kExitUsage;
  } catch (const cli::RuntimeError& e) {
    err << "zvx-render: " << cli::OneLine(e.what()) << '\n';
    return cli::kExitFailure;
  }
}

}  // namespace zvx
