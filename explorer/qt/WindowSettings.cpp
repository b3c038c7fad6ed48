// What the window remembers between runs: the theme, the environment, the
// view with its zoom and compare partner, the window's geometry and the
// splitter. Saved values that no longer apply (a theme or environment that
// does not exist, an unknown view, a zoom out of range, damaged geometry)
// are ignored with one line on standard error; the rest is still taken.
#include "explorer/qt/ThemeExplorerWindow.h"

#include <QSettings>
#include <QSplitter>

#include <cstdio>

#include "explorer/Zoom.h"
#include "explorer/qt/ExplorerCommandLine.h"
#include "explorer/qt/InspectionViews.h"
#include "framework/platform/Environment.h"

namespace zvx {

namespace {

constexpr const char* kTheme = "theme";
constexpr const char* kEnvironment = "environment";
constexpr const char* kGeometry = "geometry";
constexpr const char* kSplitter = "splitter";
constexpr const char* kView = "view";
constexpr const char* kZoom = "zoom";
constexpr const char* kCompareWith = "compareWith";
constexpr const char* kExportFolder = "exportFolder";

void Ignored(const char* what, const QString& value = {}) {
  const std::string quoted = value.isEmpty() ? "" : " " + QuoteArgument(value.toStdString());
  std::fprintf(stderr, "zvx-explorer: ignoring the saved %s%s\n", what, quoted.c_str());
}

}  // namespace

void TfrmZVXThemeExplorer::RestoreSettings(QSettings& settings, bool restoreEnvironment) {
  startedFromSettings_ = true;
  if (restoreEnvironment && settings.contains(kEnvironment)) {
    const QString name = settings.value(kEnvironment).toString();
    Environment env;
    if (Environment::ByName(name.toStdString(), env)) {
      if (env.name != CurrentEnvironment().name) SetEnvironment(env);
    } else {
      Ignored("environment", name);
    }
  }
  if (settings.contains(kTheme)) {
    const QString name = settings.value(kTheme).toString();
    if (!ChooseTheme(name.toStdString())) Ignored("theme", name);
  }
  if (inspector_) {
    if (settings.contains(kCompareWith)) {
      const QString target = settings.value(kCompareWith).toString();
      if (!inspector_->SetCompareWith(target.toStdString())) Ignored("compare partner", target);
    }
    if (settings.contains(kView)) {
      const QString name = settings.value(kView).toString();
      if (const auto view = ParseExplorerView(name.toStdString()))
        inspector_->SetView(*view);
      else
        Ignored("view", name);
    }
    if (settings.contains(kZoom)) {
      const QString text = settings.value(kZoom).toString();
      bool ok = false;
      const int zoom = text.toInt(&ok);
      if (ok && zoom >= kMinZoom && zoom <= kMaxZoom)
        inspector_->SetZoom(zoom);
      else
        Ignored("zoom", text);
    }
    if (settings.contains(kExportFolder)) inspector_->SetExportFolder(settings.value(kExportFolder).toString());
  }
  if (settings.contains(kGeometry)) {
    if (!restoreGeometry(settings.value(kGeometry).toByteArray())) Ignored("window geometry");
    // Saved on other screens or at another scale: kept within the screens of now.
    FitToScreen(false);
  }
  if (settings.contains(kSplitter) && !splitter_->restoreState(settings.value(kSplitter).toByteArray()))
    Ignored("splitter");
}

void TfrmZVXThemeExplorer::SaveSettings(QSettings& settings) const {
  // A window that started from the defaults instead of the saved settings
  // (a one-off clean start) leaves them as they are.
  if (!startedFromSettings_ && !settings.allKeys().isEmpty()) return;
  settings.setValue(kTheme, QString::fromStdString(options_.cbiThemes));
  settings.setValue(kEnvironment, QString::fromStdString(CurrentEnvironment().name));
  if (inspector_) {
    settings.setValue(kView, QString::fromUtf8(ExplorerViewName(inspector_->View())));
    settings.setValue(kZoom, inspector_->Zoom());
    settings.setValue(kCompareWith, QString::fromStdString(inspector_->CompareWith().Label()));
    if (!inspector_->ExportFolder().isEmpty()) settings.setValue(kExportFolder, inspector_->ExportFolder());
  }
  settings.setValue(kGeometry, saveGeometry());
  settings.setValue(kSplitter, splitter_->saveState());
}

}  // namespace zvx
