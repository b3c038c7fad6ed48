// zvx-explorer: the theme explorer window.
//   zvx-explorer [--theme NAME] [--env NAME] [--screenshot FILE.png]
// --screenshot starts the window as usual, lets it paint, saves an image of
// the whole window and exits; it works on the offscreen platform too. Exit
// status: 0 success, 1 a runtime failure (a write error, a full disk, missing
// text faces), 2 a bad argument or an output path that cannot take a file.
#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <string>
#include <vector>

#include "explorer/qt/ExplorerCommandLine.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "framework/platform/CommandLine.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"
#include "framework/platform/Png.h"
#include "framework/platform/TextFaces.h"
#include "themes/ZVXThemeList.h"

namespace {

int Fail(const std::string& message, int status) {
  zvx::cli::PrintError("zvx-explorer", message);
  return status;
}

// Keeps the toolkit's notes about the session (a missing runtime folder and
// the like) off the terminal, so that an error is one line.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& msg) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  if (type == QtWarningMsg && msg.startsWith("QStandardPaths:")) return;
  std::fprintf(stderr, "%s\n", msg.toLocal8Bit().constData());
}

// Saves the window's image with the same writer as zvx-render: atomically,
// only to a regular file or a new name, with the same exit statuses.
int WriteScreenshot(const QImage& shot, const std::string& path) {
  const QImage rgb = shot.convertToFormat(QImage::Format_RGB32);
  zvx::Bitmap bmp(rgb.width(), rgb.height());
  if (bmp.Empty()) return Fail("--screenshot: the window has no pixels to save", 1);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(rgb.constScanLine(y));
    uint32_t* dst = bmp.ScanLine(y);
    for (int x = 0; x < rgb.width(); ++x) dst[x] = src[x] & 0xFFFFFF;
  }
  std::string error;
  zvx::OutputFailure failure = zvx::OutputFailure::None;
  if (zvx::WritePng(bmp, path, &error, &failure)) return 0;
  return Fail("--screenshot: cannot write " + zvx::cli::Quote(path) + ": " + error,
              failure == zvx::OutputFailure::Unusable ? 2 : 1);
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(QuietMessages);
  // Whole device-pixel ratios only: the themes' pixels are scaled by an
  // integer factor and never blurred.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication app(argc, argv);

  std::vector<std::string> args;
  const QStringList qargs = QCoreApplication::arguments();
  for (qsizetype i = 1; i < qargs.size(); ++i) args.push_back(qargs[i].toStdString());
  std::string error;
  const auto cl = zvx::ParseExplorerCommandLine(args, error);
  if (!cl) return Fail(error, 2);
  if (cl->Help) {
    std::printf("%s\n%s\n", zvx::kExplorerUsage, zvx::cli::kExitStatusHelp);
    return 0;
  }

  zvx::RegisterAllThemes();
  if (cl->Env) {
    zvx::Environment env;
    if (!zvx::Environment::ByName(*cl->Env, env)) {
      std::string names;
      for (const std::string& n : zvx::Environment::Names()) names += (names.empty() ? "" : ", ") + n;
      return Fail("unknown environment '" + *cl->Env + "' (known: " + names + ")", 2);
    }
    zvx::SetEnvironment(env);
  }
  if (cl->Theme && !zvx::IsThemeRegistered(*cl->Theme))
    return Fail("unknown theme '" + *cl->Theme + "'", 2);
  if (cl->Screenshot)
    if (const std::string why = zvx::CheckOutputPath(*cl->Screenshot); !why.empty())
      return Fail("--screenshot: cannot write " + zvx::cli::Quote(*cl->Screenshot) + ": " + why, 2);
  if (std::string why; !zvx::CheckTextFaces(&why)) return Fail(why, 1);

  int status = 0;
  {
    zvx::TfrmZVXThemeExplorer window;
    if (cl->Theme) window.ChooseTheme(*cl->Theme);
    window.show();
    if (cl->Screenshot) {
      QCoreApplication::processEvents();
      status = WriteScreenshot(window.grab().toImage(), *cl->Screenshot);
    } else {
      status = app.exec();
    }
  }
  zvx::FinalizeFramework();
  return status;
}
