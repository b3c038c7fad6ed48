#include "explorer/RenderCommand.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

#include "explorer/ExplorerOptions.h"
#include "explorer/PreviewPainter.h"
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

constexpr int kMaxWidth = 4096;
constexpr int kMaxHeight = 1024;

using cli::Quote;
using cli::UsageError;

std::string Join(const std::vector<std::string>& items, const char* sep = ", ") {
  std::string s;
  for (const std::string& i : items) {
    if (!s.empty()) s += sep;
    s += i;
  }
  return s;
}

std::optional<int> ParseWhole(std::string_view s) {
  int v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

int ParseBounded(const char* option, const std::string& text, int lo, int hi) {
  return int(cli::ParseInteger(option, text, lo, hi));
}

std::vector<std::string> RowNameList() {
  std::vector<std::string> names;
  for (std::string_view n : PreviewRowNames()) names.emplace_back(n);
  return names;
}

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

std::vector<std::string> RegisteredThemes() {
  std::vector<std::string> names;
  ListRegisteredThemes(&names);
  return names;
}

// The registered spelling of a theme name given in any case.
std::string CheckTheme(const char* option, const std::string& name) {
  for (const std::string& t : RegisteredThemes())
    if (CompareTextIgnoreCase(t, name) == 0) return t;
  const std::vector<std::string> known = BuildThemeList(RegisteredThemes(), "").Items;
  throw UsageError{std::string(option) + ": unknown theme " + Quote(name) + "; registered themes: " +
                   (known.empty() ? std::string("none") : Join(known))};
}

Environment BuildEnvironment(const std::string& name, const std::vector<std::string>& syscolors) {
  Environment env;
  if (!Environment::ByName(name, env))
    throw UsageError{"--env: unknown environment " + Quote(name) + "; expected one of " + Join(Environment::Names())};
  for (const std::string& s : syscolors) {
    const size_t eq = s.find('=');
    const std::string index = s.substr(0, eq == std::string::npos ? s.size() : eq);
    const auto i = ParseWhole(index);
    if (eq == std::string::npos || !i || *i < 0 || *i >= COLOR_COUNT)
      throw UsageError{"--syscolor: " + Quote(s) + " is not INDEX=RRGGBB with INDEX from 0 to " +
                       std::to_string(COLOR_COUNT - 1)};
    std::string_view hex = std::string_view(s).substr(eq + 1);
    uint32_t rgb = 0;
    const auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), rgb, 16);
    if (hex.size() != 6 || ec != std::errc() || p != hex.data() + hex.size())
      throw UsageError{"--syscolor: " + Quote(s) + " has no colour; expected INDEX=RRGGBB (6 hex digits)"};
    env.sysColors[size_t(*i)] = PixelToColorRef(rgb);
  }
  return env;
}

// Every registered theme side by side in the theme list's order, the names
// in a band on top.
Bitmap RenderSheet(const ExplorerOptions& options, const std::vector<int>& rows, int width, bool focused) {
  const std::vector<std::string> themes = BuildThemeList(RegisteredThemes(), "").Items;
  Bitmap probe(1, 1);
  Canvas measure(probe);
  measure.Font = ListFont();
  const int header = measure.TextHeight(std::string(kExplorerCaption)) + 8;
  const int rowHeight = ListItemHeight(options.seiPreviewHeight, kListItemHeight);
  Bitmap sheet(width * int(themes.size()), header + rowHeight * int(rows.size()));
  if (sheet.Empty()) return sheet;
  Canvas& c = sheet.GetCanvas();
  c.Font = ListFont();
  c.Font.Color = clBtnText;
  c.Brush.Color = clBtnFace;
  c.FillRect(TRect{0, 0, sheet.Width(), header});
  for (size_t i = 0; i < themes.size(); ++i) {
    const int left = int(i) * width;
    c.Brush.Style = bsClear;
    HDC dc = c.Handle();
    SetBkMode(dc, TRANSPARENT);
    TRect r{left + 2, 0, left + width - 2, header};
    DrawText(dc, themes[i].c_str(), -1, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SetCurrentTheme(themes[i]);
    const Bitmap column = RenderPreview(options, rows, width, focused, CurrentTheme());
    c.Draw(left, header, column);
  }
  return sheet;
}

void PrintControls(std::ostream& out) {
  for (const ControlInfo& info : ControlTable())
    out << info.name << '\t' << ControlKindName(info.kind) << '\t' << AllowedValues(info) << '\t'
        << info.defaultValue << '\n';
}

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
  --env      the system environment (default Classic).
  --syscolor INDEX=RRGGBB overrides one system colour (INDEX 0 to 30 as the platform numbers them).
  --sheet    every registered theme side by side, one column per theme in the theme list's order,
             names on top; --row, --width, --height, --set, --focused, --env, --syscolor apply.

Output is an 8-bit RGB PNG; the same arguments give the same bytes. A bad argument prints one
line on standard error and exits with status 2 without touching the output file. The output is
written only to a regular file or a new name, never to a folder, device or FIFO; it is written
beside the target under a temporary name and renamed over it when complete.)";

}  // namespace

int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "Render theme preview rows of the ZVX Theme Explorer to a PNG file.\n"
      "  zvx-render [--theme NAME] [--row NAME|INDEX|all] [--width W] [--height H] [--set CONTROL=VALUE]...\n"
      "             [--focused] [--env NAME] [--syscolor INDEX=RRGGBB]... -o FILE.png\n"
      "  zvx-render --sheet -o FILE.png\n"
      "  zvx-render --list-themes | --list-rows | --list-controls",
      "zvx-render"};
  std::string theme, row = "all", width, height, envName = "Classic", output;
  std::vector<std::string> sets, syscolors;
  bool focused = false, sheet = false, listThemes = false, listRows = false, listControls = false;
  app.add_option("--theme", theme, "theme to paint with")->type_name("NAME");
  app.add_option("--row", row, "row to paint")->type_name("NAME|INDEX|all");
  app.add_option("--width", width, "row width")->type_name("W");
  app.add_option("--height", height, "row height")->type_name("H");
  app.add_option("--set", sets, "set an option control (repeatable)")
      ->type_name("CONTROL=VALUE")
      ->allow_extra_args(false);
  app.add_flag("--focused", focused, "paint the rows focused");
  app.add_option("--env", envName, "system environment")->type_name("NAME");
  app.add_option("--syscolor", syscolors, "override a system colour (repeatable)")
      ->type_name("INDEX=RRGGBB")
      ->allow_extra_args(false);
  app.add_option("-o,--output", output, "PNG file to write")->type_name("FILE.png");
  app.add_flag("--sheet", sheet, "every theme side by side");
  app.add_flag("--list-themes", listThemes, "print the registered themes in registration order");
  app.add_flag("--list-rows", listRows, "print the rows: index and name");
  app.add_flag("--list-controls", listControls, "print the option controls: name, kind, allowed values, default");
  app.footer(std::string(kFooter) + "\n\n" + cli::kExitStatusHelp);

  try {
    if (!cli::ParseArguments(app, args)) {
      out << app.help();
      return cli::kExitOk;
    }
    RegisterAllThemes();
    if (listThemes || listRows || listControls) {
      if (listThemes)
        for (const std::string& t : RegisteredThemes()) out << t << '\n';
      if (listRows)
        for (int i = 0; i < kPreviewRowCount; ++i) out << i << ' ' << PreviewRowNames()[size_t(i)] << '\n';
      if (listControls) PrintControls(out);
      errno = 0;
      if (!out.flush())
        throw cli::RuntimeError(std::string("cannot write standard output: ") +
                                (errno ? std::strerror(errno) : "write error"));
      return cli::kExitOk;
    }
    if (app.count("--output") == 0) throw UsageError{"-o: missing output file; expected -o FILE.png"};
    if (const std::string why = CheckOutputPath(output); !why.empty())
      throw UsageError{"-o: cannot write " + Quote(output) + ": " + why};
    if (sheet && app.count("--theme")) throw UsageError{"--theme: not allowed with --sheet, which paints every theme"};

    ExplorerOptions options;
    if (app.count("--theme")) options.cbiThemes = CheckTheme("--theme", theme);
    const std::string themeBeforeSets = options.cbiThemes;
    if (app.count("--height")) options.seiPreviewHeight = ParseBounded("--height", height, 1, kMaxHeight);
    for (const std::string& s : sets) {
      try {
        options.Assign(s);
      } catch (const OptionError& e) {
        throw UsageError{"--set: " + std::string(e.what()) + " (--list-controls shows every control)"};
      }
    }
    if (!sheet)
      options.cbiThemes =
          CheckTheme(options.cbiThemes == themeBeforeSets ? "--theme" : "--set cbiThemes", options.cbiThemes);
    const std::vector<int> rows = ParseRows(row);
    const int w = app.count("--width") ? ParseBounded("--width", width, 1, kMaxWidth) : kListClientWidth;
    const int rowHeight = ListItemHeight(options.seiPreviewHeight, kListItemHeight);
    if (rowHeight > kMaxHeight)
      throw UsageError{"--set seiPreviewHeight: rows of " + std::to_string(rowHeight) + " pixels; at most " +
                       std::to_string(kMaxHeight)};
    const Environment env = BuildEnvironment(envName, syscolors);

    const int64_t columns = sheet ? std::max<int64_t>(1, int64_t(RegisteredThemes().size())) : 1;
    const int64_t totalWidth = columns * w;
    const int64_t totalHeight = int64_t(rowHeight) * int64_t(rows.size()) + (sheet ? 64 : 0);
    if (totalWidth > Bitmap::kMaxSide || totalHeight > Bitmap::kMaxSide ||
        totalWidth * totalHeight > Bitmap::kMaxPixels)
      throw UsageError{"--width/--height: the image would be " + std::to_string(totalWidth) + " x " +
                       std::to_string(totalHeight) + " pixels, more than a bitmap can hold"};
    if (sheet && RegisteredThemes().empty()) throw UsageError{"--sheet: no themes are registered"};
    if (std::string why; !CheckTextFaces(&why)) throw cli::RuntimeError(why);

    SetEnvironment(env);
    Bitmap image;
    if (sheet) {
      image = RenderSheet(options, rows, w, focused);
    } else {
      // A fresh instance of the theme, built for this environment.
      SetCurrentTheme(options.cbiThemes);
      image = RenderPreview(options, rows, w, focused, CurrentTheme());
    }
    if (image.Empty()) throw cli::RuntimeError("-o: the image could not be made (" + std::to_string(totalWidth) +
                                               " x " + std::to_string(totalHeight) + " pixels)");
    std::string error;
    OutputFailure failure = OutputFailure::None;
    if (!WritePng(image, output, &error, &failure)) {
      const std::string message = "-o: cannot write " + Quote(output) + ": " + error;
      if (failure == OutputFailure::Unusable) throw UsageError{message};
      throw cli::RuntimeError(message);
    }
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
