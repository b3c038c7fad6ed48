// zvx-explorer: the theme explorer window.
//   zvx-explorer [--theme NAME] [--env NAME] [--screenshot FILE.png]
// --screenshot starts the window as usual, lets it paint, saves an image of
// the whole window and exits; it works on the offscreen platform too.
#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <string>
#include <vector>

#include "explorer/qt/ExplorerCommandLine.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "framework/platform/Environment.h"
#include "themes/ZVXThemeList.h"

namespace {

int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "zvx-explorer: %s\n", message.c_str());
  return status;
}

// Keeps the toolkit's notes about the session (a missing runtime folder and
// the like) off the terminal, so that an error is one line.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& msg) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  if (type == QtWarningMsg && msg.startsWith("QStandardPaths:")) return;
  std::fprintf(stderr, "%s\n", msg.toLocal8Bit().constData());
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
    std::printf("%s\n", zvx::kExplorerUsage);
    return 0;
  }

  zvx::RegisterAllThemes();
  std::optional<std::string> envName = cl->Env;
  if (cl->StyleFile) {
    const std::string loaded = zvx::LoadStyleEnvironment(*cl->StyleFile, &error);
    if (loaded.empty()) return Fail("--style-file: " + error, 2);
    if (!envName) envName = loaded;
  }
  if (envName && !zvx::SwitchEnvironment(*envName, &error)) return Fail("--env: " + error, 2);
  if (cl->Theme && !zvx::IsThemeRegistered(*cl->Theme))
    return Fail("unknown theme '" + *cl->Theme + "'", 2);

  int status = 0;
  {
    zvx::TfrmZVXThemeExplorer window;
    if (cl->Theme) window.ChooseTheme(*cl->Theme);
    window.show();
    if (cl->Screenshot) {
      QCoreApplication::processEvents();
      const QPixmap shot = window.grab();
      if (!shot.toImage().save(QString::fromStdString(*cl->Screenshot), "PNG"))
        status = Fail("cannot write '" + *cl->Screenshot + "'", 1);
    } else {
      status = app.exec();
    }
  }
  zvx::FinalizeFramework();
  return status;
}
