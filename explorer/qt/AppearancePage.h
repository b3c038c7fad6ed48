// SPDX-License-Identifier: MIT
// The page "Appearance": every system colour of the current desktop as a
// swatch with its name and RRGGBB, and the switches of the shared system
// state the themes read. Each change is applied at once as a system change,
// so every theme rebuilds its colours and the window repaints. "Reset" goes
// back to the desktop's own values; "Save as style file..." writes the
// edited desktop as a style file. Choosing another desktop (the picker, a
// style file saved again, F5) drops the edits: the page then shows that
// desktop's own values.
#pragma once

#include <QWidget>

#include <array>
#include <string>

#include "explorer/Appearance.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zvx {

class TfrmZVXThemeExplorer;

class TAppearancePage : public QWidget {
 public:
  // Adds the page to the window's page control.
  explicit TAppearancePage(TfrmZVXThemeExplorer& window);

  // The after pass of a theme or desktop change: a desktop changed from
  // elsewhere becomes the new base (the edits are dropped); the controls
  // follow.
  void Changed();

  // What the controls do.
  // Applies `text` typed into colour `index`'s field: a valid RRGGBB is
  // applied; anything else marks the field invalid and changes nothing.
  bool TypeColor(int index, const std::string& text);
  // Applies a colour chosen for `index` (the colour dialog's choice).
  void ChooseColor(int index, COLORREF color);
  void SetSwitch(AppearanceSwitch s, bool on);
  void Reset();
  // Writes the edited desktop to `path`; false (and the page says why) when
  // it cannot.
  bool SaveTo(const std::string& path);
  void SaveInteractive();
  void ChooseColorInteractive(int index);

  const AppearanceModel& Model() const { return model_; }
  QLineEdit* ColorEdit(int index) const { return edits_[size_t(index)]; }
  QToolButton* Swatch(int index) const { return swatches_[size_t(index)]; }
  QCheckBox* SwitchBox(AppearanceSwitch s) const { return switches_[size_t(s)]; }
  QPushButton* ResetButton() const { return reset_; }
  QPushButton* SaveButton() const { return save_; }
  // The last save's outcome or fault.
  QLabel* Status() const { return status_; }
  // Whether the field of `index` holds a value that is not a colour.
  bool Invalid(int index) const;

 private:
  // Brings the controls up to the model; `force` also rewrites fields
  // holding an invalid value.
  void Sync(bool force);
  void ShowColor(int index);
  void MarkInvalid(int index, bool invalid);

  TfrmZVXThemeExplorer& window_;
  AppearanceModel model_;
  std::array<QToolButton*, COLOR_COUNT> swatches_{};
  std::array<QLineEdit*, COLOR_COUNT> edits_{};
  std::array<QCheckBox*, kAppearanceSwitchCount> switches_{};
  QPushButton* reset_ = nullptr;
  QPushButton* save_ = nullptr;
  QLabel* status_ = nullptr;
  bool syncing_ = false;
};

}  // namespace zvx
