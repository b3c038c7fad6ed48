// SPDX-License-Identifier: MIT
// The toolbar's desktop picker: the built-in desktops, any desktop set up
// from a style file, the style files opened before, and a last line that
// asks for a style file. The style file in use is watched and re-applied
// when it is saved.
#include "explorer/qt/ThemeExplorerWindow.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>

#include "explorer/qt/InspectionViews.h"

namespace zvx {

void TfrmZVXThemeExplorer::BuildDesktopPicker() {
  toolbar_->Add(std::make_unique<TZVXSeparatorItem>("ZVXSeparatorItemEnv"));
  toolbar_->Add(std::make_unique<TZVXLabelItem>("ZVXLabelItemEnv", "Desktop"));
  auto combo = std::make_unique<TZVXComboBoxItem>("cbiEnvironment", "");
  combo->EditWidth = 90;
  combo->DropDownList = true;
  combo->ExtendedAccept = true;
  combo->OnItemClick = [this] { cbiEnvironmentItemClick(); };
  cbiEnvironment_ = toolbar_->Add(std::move(combo));
  FillEnvironmentList();

  messageBar_ = new QLabel(this);
  messageBar_->setObjectName("lblMessage");
  messageBar_->setTextFormat(Qt::PlainText);
  messageBar_->setWordWrap(true);
  messageBar_->setStyleSheet("QLabel { background: #FFFFE1; color: black; border-bottom: 1px solid #A0A0A0; padding: 3px; }");
  messageBar_->hide();
  // Editors save by writing the file in place or by renaming a new file over
  // it; the folder's changes catch the second. Several signals of one save
  // become one reload.
  watcher_ = new QFileSystemWatcher(this);
  reloadTimer_ = new QTimer(this);
  reloadTimer_->setSingleShot(true);
  reloadTimer_->setInterval(kStyleReloadDelayMs);
  QObject::connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { StyleFileTouched(); });
  QObject::connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { StyleFileTouched(); });
  QObject::connect(reloadTimer_, &QTimer::timeout, this, [this] {
    QFile f(QString::fromStdString(watchedStyleFile_));
    // A change in the folder that leaves the file as it was is not a save.
    if (f.open(QIODevice::ReadOnly) && f.readAll() == watchedBytes_) return;
    ReloadStyleFile();
  });
}

void TfrmZVXThemeExplorer::cbiEnvironmentItemClick() {
  const int i = cbiEnvironment_->ItemIndex;
  const int n = int(cbiEnvironment_->Strings.size());
  if (i == n - 1) {  // the last line asks for a style file
    FillEnvironmentList();
    toolbar_->InvalidateItem(cbiEnvironment_);
    OpenStyleFileInteractive();
  } else if (i >= 0 && i < n) {
    const std::string& line = cbiEnvironment_->Strings[size_t(i)];
    if (auto it = recentLines_.find(line); it != recentLines_.end()) {
      const std::string path = it->second;
      FillEnvironmentList();
      toolbar_->InvalidateItem(cbiEnvironment_);
      LoadStyleFile(path);
    } else {
      ChooseEnvironment(line);
    }
  }
}

void TfrmZVXThemeExplorer::FillEnvironmentList() {
  std::vector<std::string> names = Environment::Names();
  // A desktop set up at start from outside the built-in list (a style file)
  // is offered too, so that it can be chosen again.
  const Environment& now = CurrentEnvironment();
  if (std::find(names.begin(), names.end(), now.name) == names.end()) extraEnvironments_[now.name] = now;
  for (const auto& [name, env] : extraEnvironments_)
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  const auto it = std::find(names.begin(), names.end(), now.name);
  cbiEnvironment_->ItemIndex = it == names.end() ? -1 : int(it - names.begin());
  // Style files opened before whose desktop is not loaded now: one line each.
  recentLines_.clear();
  for (const std::string& path : recentStyleFiles_) {
    bool loaded = false;
    for (const auto& [name, file] : styleFiles_)
      if (file == path && std::find(names.begin(), names.end(), name) != names.end()) loaded = true;
    if (loaded || std::find(names.begin(), names.end(), path) != names.end()) continue;
    names.push_back(path);
    recentLines_[path] = path;
  }
  names.push_back(kOpenStyleFileLine);
  cbiEnvironment_->Strings = names;
  cbiEnvironment_->MaxVisibleItems = std::max(int(names.size()), 1);
}

bool TfrmZVXThemeExplorer::ChooseEnvironment(const std::string& name) {
  Environment env;
  if (auto it = extraEnvironments_.find(name); it != extraEnvironments_.end())
    env = it->second;
  else if (!Environment::ByName(name, env))
    return false;
  // The three passes of the change notification repaint the toolbar, the
  // preview and the views, and bring the picker up to date.
  SetEnvironment(env);
  // A desktop from a style file is watched; any other ends the watch.
  const auto file = styleFiles_.find(env.name);
  WatchStyleFile(file == styleFiles_.end() ? std::string() : file->second);
  FillEnvironmentList();
  toolbar_->InvalidateItem(cbiEnvironment_);
  return true;
}

std::string TfrmZVXThemeExplorer::ApplyStyleFile(const std::string& path) {
  std::string error;
  const std::string name = LoadStyleEnvironment(path, &error);
  // The desktop changes as when it is chosen: the change manager's three
  // passes repaint the toolbar, the preview and the views.
  if (name.empty() || !SwitchEnvironment(name, &error)) return error.empty() ? path + ": cannot be loaded" : error;
  const std::string full = QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
  styleFiles_[name] = full;
  RememberStyleFile(full);
  FillEnvironmentList();
  toolbar_->InvalidateItem(cbiEnvironment_);
  return {};
}

void TfrmZVXThemeExplorer::RememberStyleFile(const std::string& path) {
  std::erase(recentStyleFiles_, path);
  recentStyleFiles_.insert(recentStyleFiles_.begin(), path);
  if (recentStyleFiles_.size() > size_t(kMaxRecentStyleFiles)) recentStyleFiles_.resize(kMaxRecentStyleFiles);
}

void TfrmZVXThemeExplorer::WatchStyleFile(const std::string& path) {
  const std::string full = path.empty() ? path : QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
  if (full == watchedStyleFile_) return;
  reloadTimer_->stop();
  if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
  if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
  watchedStyleFile_ = full;
  watchedBytes_.clear();
  if (full.empty()) return;
  const QFileInfo info(QString::fromStdString(full));
  if (info.dir().exists()) watcher_->addPath(info.absolutePath());
  if (info.exists()) watcher_->addPath(info.absoluteFilePath());
  QFile f(info.absoluteFilePath());
  if (f.open(QIODevice::ReadOnly)) watchedBytes_ = f.readAll();
}

void TfrmZVXThemeExplorer::StyleFileTouched() {
  // A file replaced by a rename is a new file: watched again.
  const QString path = QString::fromStdString(watchedStyleFile_);
  if (path.isEmpty()) return;
  if (!watcher_->files().contains(path) && QFileInfo::exists(path)) watcher_->addPath(path);
  reloadTimer_->start();
}

bool TfrmZVXThemeExplorer::ReloadStyleFile() {
  reloadTimer_->stop();
  if (watchedStyleFile_.empty()) return false;
  QFile f(QString::fromStdString(watchedStyleFile_));
  watchedBytes_ = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  // A broken or half-written file changes nothing: the last good desktop
  // stays and the message bar says why until a good save.
  const std::string error = ApplyStyleFile(watchedStyleFile_);
  if (!error.empty()) {
    styleError_ = "Cannot load the style file: " + error;
    ShowMessage(styleError_);
    return false;
  }
  styleError_.clear();
  ShowMessage({});
  return true;
}

void TfrmZVXThemeExplorer::ShowMessage(const std::string& text) {
  messageBar_->setText(QString::fromStdString(text));
  messageBar_->setVisible(!text.empty());
  LayoutPanels();
}

bool TfrmZVXThemeExplorer::LoadStyleFile(const std::string& path) {
  const std::string error = ApplyStyleFile(path);
  // A file that cannot be read changes nothing; the window says why.
  if (!error.empty()) {
    styleError_ = "Cannot load the style file: " + error;
    if (!styleMessage_) {
      styleMessage_ = new QMessageBox(QMessageBox::Warning, "Style file", QString(), QMessageBox::Ok, this);
      styleMessage_->setObjectName("msgStyleFile");
    }
    styleMessage_->setText(QString::fromStdString(styleError_));
    styleMessage_->open();
    return false;
  }
  styleError_.clear();
  if (styleMessage_) styleMessage_->hide();
  ShowMessage({});
  WatchStyleFile(path);
  return true;
}

void TfrmZVXThemeExplorer::AdoptStyleFile(const std::string& path, const std::string& name) {
  if (path.empty() || name.empty()) return;
  const std::string full = QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
  styleFiles_[name] = full;
  RememberStyleFile(full);
  if (CurrentEnvironment().name == name) WatchStyleFile(full);
  FillEnvironmentList();
  toolbar_->InvalidateItem(cbiEnvironment_);
}

void TfrmZVXThemeExplorer::OpenStyleFileInteractive() {
  const QString path =
      QFileDialog::getOpenFileName(this, "Open a style file", QString(), "Style files (*.ini);;All files (*)");
  if (!path.isEmpty()) LoadStyleFile(path.toStdString());
}

}  // namespace zvx
