// The toolbar's desktop picker: the built-in desktops, any desktop set up
// from a style file, and a last line that asks for a style file.
#include "explorer/qt/ThemeExplorerWindow.h"

#include <QFileDialog>
#include <QMessageBox>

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
}

void TfrmZVXThemeExplorer::cbiEnvironmentItemClick() {
  const int i = cbiEnvironment_->ItemIndex;
  const int n = int(cbiEnvironment_->Strings.size());
  if (i == n - 1) {  // the last line asks for a style file
    FillEnvironmentList();
    toolbar_->InvalidateItem(cbiEnvironment_);
    OpenStyleFileInteractive();
  } else if (i >= 0 && i < n) {
    ChooseEnvironment(cbiEnvironment_->Strings[size_t(i)]);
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
  FillEnvironmentList();
  toolbar_->InvalidateItem(cbiEnvironment_);
  return true;
}

bool TfrmZVXThemeExplorer::LoadStyleFile(const std::string& path) {
  std::string error;
  const std::string name = LoadStyleEnvironment(path, &error);
  // A file that cannot be read changes nothing; the window says why.
  if (name.empty() || !SwitchEnvironment(name, &error)) {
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
  FillEnvironmentList();
  toolbar_->InvalidateItem(cbiEnvironment_);
  return true;
}

void TfrmZVXThemeExplorer::OpenStyleFileInteractive() {
  const QString path =
      QFileDialog::getOpenFileName(this, "Open a style file", QString(), "Style files (*.ini);;All files (*)");
  if (!path.isEmpty()) LoadStyleFile(path.toStdString());
}

}  // namespace zvx
