// SPDX-License-Identifier: MIT
// zvx-explorer: the theme explorer window (see --help).
// The command line is parsed before the toolkit starts: --help, --version
// and bad arguments need no display. --screenshot starts the window as
// usual, lets it paint, saves an image of the whole window and exits; it
// reads and writes no settings, so its pixels depend on the arguments alone,
// and writes its PNG like zvx-render: atomically, only to a regular file or
// a new name (status 2 otherwise), status 1 when writing fails on the way.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "explorer/qt/ExplorerCommandLine.h"
#include "explorer/qt/InspectionViews.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "framework/platform/Bitmap.h"
#include "framework/platform/CommandLine.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Png.h"
#include "framework/platform/TextFaces.h"
#include "themes/ZVXThemeList.h"

namespace {

int Fail(const std::string& message, int status) {
  zvx::cli::PrintError("zvx-explorer", message);
  return status;
}

// Whether the toolkit said it has no platform plugin of the name asked for
// (a bad argument) rather than that the plugin could not start (no display).
bool platformUnknown = false;
bool started = false;

// Keeps the toolkit's notes about the session (a missing runtime folder and
// the like) off the terminal, so that an error is one line; a failure to
// start the platform becomes one line of ours and an exit status instead of
// an abort.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  if (type == QtWarningMsg && msg.startsWith("QStandardPaths:")) return;
  if (!started && type != QtFatalMsg && context.category && QByteArray(context.category).startsWith("qt.qpa")) {
    if (msg.contains("Could not find the Qt platform plugin")) platformUnknown = true;
    return;
  }
  if (type == QtFatalMsg && !started) {
    QString available;
    if (const qsizetype at = msg.indexOf("Available platform plugins are:"); at >= 0)
      available = msg.mid(at + 31).trimmed().remove('\n');
    if (available.endsWith('.')) available.chop(1);
    if (platformUnknown)
      Fail("unknown platform plugin (available: " + available.toStdString() + ")", 2);
    else
      Fail("cannot open the window: no display (set DISPLAY, or use -platform offscreen)", 1);
    std::fflush(stderr);
    _exit(platformUnknown ? 2 : 1);
  }
  std::fprintf(stderr, "%s\n", msg.toLocal8Bit().constData());
}

// Saves the window's image with the same writer as zvx-render. The window is
// painted as grab() paints it into a pixmap, but straight into the bitmap the
// encoder reads: no pixmap, no converted copy.
int WriteScreenshot(QWidget& window, const std::string& path) {
  const qreal ratio = window.devicePixelRatioF();
  const QSize size = window.size() * ratio;
  zvx::Bitmap bmp(size.width(), size.height());
  if (bmp.Empty()) return Fail("--screenshot: the window has no pixels to save", 1);
  const int w = bmp.Width(), h = bmp.Height();
  {
    QImage view(reinterpret_cast<uchar*>(bmp.Data()), w, h, qsizetype(w) * 4, QImage::Format_RGB32);
    view.setDevicePixelRatio(ratio);
    window.render(&view, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  // The image's opaque alpha byte is not part of a bitmap pixel.
  uint32_t* p = bmp.Data();
  for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i) p[i] &= 0xFFFFFF;
  return zvx::cli::RunMain("zvx-explorer", [&] {
    zvx::cli::WritePicture("--screenshot", std::move(bmp), path);
    return zvx::cli::kExitOk;
  });
}

// The files the saved settings are read from that are not regular files
// (a FIFO or a device would block or never end the read): the first one,
// or nothing when every one that exists is a regular file.
std::optional<std::string> UnreadableSettingsFile() {
  for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
    for (const char* name : {"/zvx/zvx-explorer.conf", "/zvx.conf"}) {
      const std::string path = (dir + name).toStdString();
      struct stat st {};
      if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return path;
    }
  return std::nullopt;
}

// Everything checked before the toolkit starts: the command line, the
// themes and desktops it names, the screenshot's path and the text faces.
// Throws cli::UsageError (status 2) or cli::RuntimeError (status 1).
void Start(const zvx::ExplorerCommandLine& cl, zvx::Environment& env, std::optional<std::string>& envName,
           std::string& styleName) {
  zvx::RegisterAllThemes();
  if (cl.Theme && !zvx::IsThemeRegistered(*cl.Theme)) {
    std::vector<std::string> names;
    zvx::ListRegisteredThemes(&names);
    throw zvx::cli::UsageError("--theme: " + zvx::cli::UnknownTheme(*cl.Theme, names));
  }
  if (cl.CompareWith) {
    try {
      zvx::ParseThemeTarget(*cl.CompareWith);
    } catch (const zvx::OptionError& e) {
      throw zvx::cli::UsageError(std::string("--compare-with: ") + e.what());
    }
  }
  // A style file becomes an extra environment, chosen unless --env names one.
  envName = cl.Env;
  if (cl.StyleFile) {
    std::string error;
    const std::string loaded = zvx::LoadStyleEnvironment(*cl.StyleFile, &error);
    if (loaded.empty()) throw zvx::cli::UsageError("--style-file: " + error);
    styleName = loaded;
    if (!envName) envName = loaded;
  }
  if (envName && !zvx::Environment::ByName(*envName, env))
    throw zvx::cli::UsageError("--env: " + zvx::cli::UnknownEnvironment(*envName, zvx::Environment::Names()));
  if (cl.Screenshot)
    if (const std::string why = zvx::CheckOutputPath(*cl.Screenshot); !why.empty())
      throw zvx::cli::UsageError("--screenshot: cannot write " + zvx::QuoteArgument(*cl.Screenshot) + ": " + why);
  if (std::string why; !zvx::CheckTextFaces(&why)) throw zvx::cli::RuntimeError(why);
}

}  // namespace

int main(int argc, char** argv) {
  zvx::KeepFreedPixelMemory();
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto cl = zvx::ParseExplorerCommandLine(args, error);
  if (!cl) return Fail(error, 2);
  if (cl->Keys)
    return zvx::cli::RunMain("zvx-explorer", [&] {
      std::fputs(zvx::TfrmZVXThemeExplorer::KeysText().toStdString().c_str(), stdout);
      return zvx::cli::kExitOk;
    });
  if (cl->Help || cl->Version)
    return zvx::cli::RunMain("zvx-explorer", [&] {
      std::fputs(cl->Help ? zvx::ExplorerHelpText().c_str() : (zvx::ExplorerVersionText() + "\n").c_str(), stdout);
      return zvx::cli::kExitOk;
    });

  zvx::Environment env;
  std::optional<std::string> envName;
  std::string styleName;
  if (const int status = zvx::cli::RunMain("zvx-explorer", [&] {
        Start(*cl, env, envName, styleName);
        return zvx::cli::kExitOk;
      });
      status != zvx::cli::kExitOk)
    return status;

  // The toolkit sees the program's name and its own options only.
  std::vector<char*> qtArgv{argv[0]};
  for (const std::string& a : cl->ToolkitArgs) qtArgv.push_back(const_cast<char*>(a.c_str()));
  qtArgv.push_back(nullptr);
  int qtArgc = int(qtArgv.size()) - 1;

  qInstallMessageHandler(QuietMessages);
  // Whole device-pixel ratios only: the themes' pixels are scaled by an
  // integer factor and never blurred.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication app(qtArgc, qtArgv.data());
  started = true;
  QCoreApplication::setOrganizationName("zvx");
  QCoreApplication::setApplicationName("zvx-explorer");

  if (envName) zvx::SetEnvironment(env);

  int status = 0;
  {
    zvx::TfrmZVXThemeExplorer window;
    // Settings: none at all for a screenshot; the saved ones unless the
    // defaults are asked for; the command line wins over both.
    std::unique_ptr<QSettings> settings;
    if (!cl->Screenshot) {
      if (const auto odd = UnreadableSettingsFile())
        zvx::cli::PrintError("zvx-explorer", "ignoring the saved settings: " + zvx::QuoteArgument(*odd) +
                                                 " is not a regular file");
      else
        settings = std::make_unique<QSettings>();
    }
    // A desktop named on the command line wins over the saved one.
    if (settings && !cl->Defaults) window.RestoreSettings(*settings, /*restoreEnvironment=*/!cl->Env && !cl->StyleFile);
    // The style file of the command line is watched like one opened from the picker.
    if (cl->StyleFile) window.AdoptStyleFile(*cl->StyleFile, styleName);
    if (cl->Theme) window.ChooseTheme(*cl->Theme);
    zvx::TInspector& inspector = *window.Inspector();
    if (cl->CompareWith) inspector.SetCompareWith(*cl->CompareWith);
    if (cl->View) inspector.SetView(*zvx::ParseExplorerView(*cl->View));
    if (cl->Zoom) {
      if (*cl->Zoom == "fit")
        inspector.SetFit(true);
      else
        inspector.SetZoom(std::stoi(*cl->Zoom));
    }
    window.show();
    if (cl->Screenshot) {
      QCoreApplication::processEvents();
      zvx::cli::FinishProcess(WriteScreenshot(window, *cl->Screenshot));
    } else {
      status = app.exec();
      if (settings) {
        window.SaveSettings(*settings);
        settings->sync();
      }
    }
  }
  zvx::FinalizeFramework();
  return status;
}
