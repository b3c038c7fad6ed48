// SPDX-License-Identifier: MIT
// What the window remembers between runs: the theme, the environment, the
// view with its zoom (fitted to the width or not) and compare partner, the
// window's geometry and the splitter. Saved values that no longer apply (a theme or environment that
// does not exist, an unknown view, a zoom out of range, damaged geometry)
// are ignored with one line on standard error; the rest is still taken.
#include "explorer/qt/ThemeExplorerWindow.h"

#include <QFileInfo>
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
constexpr const char* kFitWidth = "fitWidth";
constexpr const char* kCompareWith = "compareWith";
constexpr const char* kExportFolder = "exportFolder";
constexpr const char* kStyleFile = "styleFile";
constexpr const char* kRecentStyleFiles = "recentStyleFiles";

void Ignored(const char* what, const QString& value = {}) {
  const std::string quoted = value.isEmpty() ? "" : " " + QuoteArgument(value.toStdString());
  std::fprintf(stderr, "zvx-explorer: ignoring the saved %s%s\n", what, quoted.c_str());
}

}  // namespace

void TfrmZVXThemeExplorer::RestoreSettings(QSettings& settings, bool restoreEnvironment) {
  startedFromSettings_ = true;
  // Style files opened before; one that has gone is said in the window.
  std::vector<std::string> problems;
  recentStyleFiles_.clear();
  const QString styleFile = settings.value(kStyleFile).toString();
  for (const QString& path : settings.value(kRecentStyleFiles).toStringList()) {
    // The one in use comes first again below, once it has loaded.
    if (path.isEmpty() || (restoreEnvironment && path == styleFile)) continue;
    if (recentStyleFiles_.size() >= size_t(kMaxRecentStyleFiles)) break;
    if (QFileInfo::exists(path))
      recentStyleFiles_.push_back(path.toStdString());
    else
      problems.push_back("The style file " + QuoteArgument(path.toStdString()) + " opened before is missing.");
  }
  if (restoreEnvironment && !styleFile.isEmpty()) {
    // The desktop of the style file in use at the last quit. One that does
    // not load leaves the desktop as it is and stays watched: it applies
    // as soon as it is good again.
    const std::string error = ApplyStyleFile(styleFile.toStdString());
    if (!error.empty()) problems.push_back("Cannot load the style file in use at the last quit: " + error);
    WatchStyleFile(styleFile.toStdString());
    FillEnvironmentList();
  } else if (restoreEnvironment && settings.contains(kEnvironment)) {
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
    // After the zoom, which would end it.
    if (settings.contains(kFitWidth)) inspector_->SetFit(settings.value(kFitWidth).toBool());
    if (settings.contains(kExportFolder)) inspector_->SetExportFolder(settings.value(kExportFolder).toString());
  }
  if (settings.contains(kGeometry)) {
    if (!restoreGeometry(settings.value(kGeometry).toByteArray())) Ignored("window geometry");
    // Saved on other screens or at another scale: kept within the screens of now.
    FitToScreen(false);
  }
  if (settings.contains(kSplitter) && !splitter_->restoreState(settings.value(kSplitter).toByteArray()))
    Ignored("splitter");
  std::string message;
  for (const std::string& p : problems) message += (message.empty() ? "" : "\n") + p;
  if (!message.empty()) ShowMessage(message);
}

void TfrmZVXThemeExplorer::SaveSettings(QSettings& settings) const {
  // A window that started from the defaults instead of the saved settings
  // (a one-off clean start) leaves them as they are.
  if (!startedFromSettings_ && !settings.allKeys().isEmpty()) return;
  settings.setValue(kTheme, QString::fromStdString(options_.cbiThemes));
  settings.setValue(kEnvironment, QString::fromStdString(CurrentEnvironment().name));
  // The style file in use (or, while it does not load, the one awaited).
  if (!watchedStyleFile_.empty())
    settings.setValue(kStyleFile, QString::fromStdString(watchedStyleFile_));
  else
    settings.remove(kStyleFile);
  QStringList recent;
  for (const std::string& path : recentStyleFiles_) recent << QString::fromStdString(path);
  settings.setValue(kRecentStyleFiles, recent);
  if (inspector_) {
    settings.setValue(kView, QString::fromUtf8(ExplorerViewName(inspector_->View())));
    settings.setValue(kZoom, inspector_->Zoom());
    settings.setValue(kFitWidth, inspector_->Fit());
    settings.setValue(kCompareWith, QString::fromStdString(inspector_->CompareWith().Label()));
    if (!inspector_->ExportFolder().isEmpty()) settings.setValue(kExportFolder, inspector_->ExportFolder());
  }
  settings.setValue(kGeometry, saveGeometry());
  settings.setValue(kSplitter, splitter_->saveState());
}

}  // namespace zvx
