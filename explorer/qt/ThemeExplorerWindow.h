// SPDX-License-Identifier: MIT
// The explorer's main window: the toolbar in which the theme, the preview
// height and the background are chosen, the page control with the option
// controls, and the owner-drawn preview list painted row by row by the
// current theme.
#pragma once

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QKeySequence>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "explorer/ExplorerOptions.h"
#include "explorer/PreviewPainter.h"
#include "explorer/qt/TypeAhead.h"
#include "explorer/qt/ZVXSwitcher.h"
#include "explorer/qt/ZVXToolbar.h"
#include "framework/platform/Environment.h"

class QFileSystemWatcher;
class QIcon;
class QLabel;
class QMessageBox;
class QTimer;
class QScrollArea;
class QSettings;
class QSplitter;
class QTabWidget;

namespace zvx {

class TAppearancePage;
class TInspector;

// The owner-drawn list of the 22 preview rows: fixed row height, one current
// row (tinted and outlined while the list has the focus), keyboard and mouse
// navigation. Rows are painted by the preview painter through its one row
// bitmap into one reused list surface.
class TDrawListBox : public QAbstractScrollArea {
 public:
  TDrawListBox(QWidget* parent, PreviewPainter& painter, const ExplorerOptions& options);

  int Count() const { return kPreviewRowCount; }
  int ItemHeight() const { return painter_.ItemHeight(); }
  // Takes the painter's row height over (after a preview-height change).
  void ItemHeightChanged();
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  int TopIndex() const;
  // Number of times the list has been painted.
  int Paints = 0;
  // The last painted list surface.
  const Bitmap& Surface() const { return surface_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  void scrollContentsBy(int, int) override { viewport()->update(); }

 private:
  void UpdateScrollBar();
  void EnsureVisible(int index);
  int VisibleRows() const;
  PreviewPainter& painter_;
  const ExplorerOptions& options_;
  int itemIndex_ = 0;
  Bitmap surface_;
  TypeAhead typeAhead_;
};

// The name of the program's desktop entry and icon.
constexpr const char* kDesktopEntryName = "zvx-theme-explorer";
// The program's icon.
QIcon ProgramIcon();

// Where a window of client size `size` with `frame` around it goes on a
// screen whose free area is `avail`: shrunk to fit the area, frame included,
// and wholly inside it; centred on it, or with the frame's top-left at `at`
// moved only as far as needed to fit. Returns the client geometry.
QRect FitWindowToScreen(QSize size, const QMargins& frame, const QRect& avail, const QPoint* at = nullptr);

class TfrmZVXThemeExplorer : public QWidget {
 public:
  // Creates the window: the switcher's theme "Default" is applied first,
  // then the form's creation fills the theme list and the preview bitmaps.
  explicit TfrmZVXThemeExplorer(QWidget* parent = nullptr);
  ~TfrmZVXThemeExplorer() override;

  // ---- Event handlers -------------------------------------------------------------------------
  void FormCreate();
  void FormDestroy();
  void cbiThemesItemClick();
  void seiPreviewHeightValueChange();
  void ciDefaultClick();
  void ColorPaletteChange();
  void tbiFillCheckerBackgroundClick();
  void RefreshDrawListBox();

  void cbiEnvironmentItemClick();

  // Selects a theme in the list by name (case ignored) as a click in the list
  // does. Returns false when the list has no such name.
  bool ChooseTheme(const std::string& name);

  // ---- Desktop picker --------------------------------------------------------------------------
  // Switches the desktop as the picker does; false for an unknown name.
  bool ChooseEnvironment(const std::string& name);
  // The picker's last line: a style file becomes a desktop of its own and is
  // chosen. A file that cannot be loaded changes nothing; a message in the
  // window names the file and the fault (false then).
  static constexpr const char* kOpenStyleFileLine = "Style file...";
  bool LoadStyleFile(const std::string& path);
  // A style file already loaded as the desktop `name` (given on the command
  // line): offered by the picker and, while its desktop is in use, watched
  // like a file opened from the picker.
  void AdoptStyleFile(const std::string& path, const std::string& name);
  void OpenStyleFileInteractive();
  // The last load's fault ("" after a success) and the window showing it.
  const std::string& StyleError() const { return styleError_; }
  QMessageBox* StyleMessage() const { return styleMessage_; }

  // ---- The style file in use ------------------------------------------------------------------
  // The style file whose desktop is in use (or was asked for and failed) is
  // watched with its folder; a save re-applies it after a short pause, as
  // choosing the desktop does. A file that does not load changes nothing and
  // the message bar names the file and line; the next good save clears it.
  static constexpr int kStyleReloadDelayMs = 200;
  // Reads the watched file again now (F5); false when it does not load or no
  // file is watched.
  bool ReloadStyleFile();
  const std::string& WatchedStyleFile() const { return watchedStyleFile_; }
  // The non-modal message bar above the panels ("" and hidden when all is well).
  QLabel* MessageBar() const { return messageBar_; }
  // Style files opened, newest first, at most kMaxRecentStyleFiles; the
  // picker offers those whose desktop is not loaded as lines of their own.
  static constexpr int kMaxRecentStyleFiles = 5;
  const std::vector<std::string>& RecentStyleFiles() const { return recentStyleFiles_; }

  // ---- Parts, for the program and the tests -------------------------------------------------
  const ExplorerOptions& Options() const { return options_; }
  TZVXDock* ZVXDock1() const { return dock_; }
  TZVXToolbar* ZVXToolbar1() const { return toolbar_; }
  TZVXComboBoxItem* cbiThemes() const { return cbiThemes_; }
  TZVXSpinEditItem* seiPreviewHeight() const { return seiPreviewHeight_; }
  TZVXDropDownItem* ddiColor() const { return ddiColor_; }
  TZVXButtonItem* tbiFillCheckerBackground() const { return tbiFillCheckerBackground_; }
  TZVXComboBoxItem* cbiEnvironment() const { return cbiEnvironment_; }
  TZVXColorPalette& ColorPalette() { return palette_; }
  bool ciDefaultChecked() const { return ddiColor_->DefaultChecked; }
  TDrawListBox* DrawListBox() const { return list_; }
  QTabWidget* PageControl1() const { return pages_; }
  PreviewPainter& Painter() { return *painter_; }
  // The view bar, the state grid, compare, zoom, answers page and export.
  TInspector* Inspector() const { return inspector_; }
  // The page of system colours and switches.
  TAppearancePage* AppearancePage() const { return appearance_; }

  // ---- Keyboard ------------------------------------------------------------------------------
  // Chooses the theme `step` places after the current one in the list,
  // wrapping at either end.
  void StepTheme(int step);
  // Gives the keyboard to the preview: the list, or the zoomed view when it
  // shows (Alt+L).
  void FocusPreview();
  // Shows the window listing the keys (F1).
  void ShowKeys();
  QMessageBox* KeysHelp() const { return keysHelp_; }
  // The text of that window.
  static QString KeysText();
  // The keys: what the window binds and lists alike. An entry without an
  // action is a control's own key, listed only (its `text` names it); the
  // others are named after their sequences.
  enum class KeyScope { Window, Picture };
  struct KeyBinding {
    std::vector<QKeySequence> keys;
    const char* text;
    const char* action;
    void (*act)(TfrmZVXThemeExplorer&);
    KeyScope scope = KeyScope::Window;
  };
  static const std::vector<KeyBinding>& KeyTable();
  static QString KeyText(const KeyBinding& k);

  // ---- Settings -------------------------------------------------------------------------------
  // Takes the saved theme, environment (unless told not to), view, zoom and
  // compare partner, export folder, window geometry and splitter over;
  // values that no longer make sense are ignored.
  void RestoreSettings(QSettings& settings, bool restoreEnvironment = true);
  // Writes them back, unless the window started without them (from the
  // defaults) and there are saved settings to keep.
  void SaveSettings(QSettings& settings) const;

  // Shrinks and moves the window to fit the screen it is on (centred on the
  // primary screen when `centre`, with the usual frame allowed for until the
  // real one is known).
  void FitToScreen(bool centre);
  // The frame allowed for before the window manager reports one: a 4-pixel
  // border and a caption bar.
  static constexpr int kFrameBorder = 4, kFrameCaption = 30;

  QSplitter* Splitter() const { return splitter_; }
  QScrollArea* OptionsScroll() const { return optionsScroll_; }

  static constexpr int kMinOptionsWidth = 180, kMinPreviewWidth = 160, kMinHeight = 240;

 protected:
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;

 private:
  void BuildToolbar();
  void BuildDesktopPicker();
  void FillEnvironmentList();
  // Loads a style file and makes its desktop current; "" or the fault.
  std::string ApplyStyleFile(const std::string& path);
  void WatchStyleFile(const std::string& path);
  void StyleFileTouched();
  void RememberStyleFile(const std::string& path);
  void ShowMessage(const std::string& text);
  // The after pass of a theme or desktop change: the preview, the picker and
  // the inspection views follow, once per change.
  void ThemeChanged();
  void BuildPages();
  void LayoutPanels();
  void InstallKeys();
  void AssignMnemonics();
  void AltArrow(int step);
  void FocusItem(TZVXItem* item);
  // The preview list and the inspection views repaint.
  void RepaintPreview();

  ExplorerOptions options_;
  TZVXSwitcher switcher_;
  TZVXColorPalette palette_;
  std::unique_ptr<PreviewPainter> painter_;
  TZVXDock* dock_ = nullptr;
  TZVXToolbar* toolbar_ = nullptr;
  TZVXComboBoxItem* cbiThemes_ = nullptr;
  TZVXSpinEditItem* seiPreviewHeight_ = nullptr;
  TZVXDropDownItem* ddiColor_ = nullptr;
  TZVXButtonItem* tbiFillCheckerBackground_ = nullptr;
  TZVXComboBoxItem* cbiEnvironment_ = nullptr;
  // Desktops the picker offers beyond the built-in ones (a style file given
  // at start), by name.
  std::map<std::string, Environment> extraEnvironments_;
  std::string styleError_;
  // The picker's lines that open a remembered style file, by line.
  std::map<std::string, std::string> recentLines_;
  // The file each desktop loaded from a style file came from, by name.
  std::map<std::string, std::string> styleFiles_;
  std::vector<std::string> recentStyleFiles_;
  std::string watchedStyleFile_;
  QByteArray watchedBytes_;  // the bytes last read from it
  QFileSystemWatcher* watcher_ = nullptr;
  QTimer* reloadTimer_ = nullptr;
  QLabel* messageBar_ = nullptr;
  QMessageBox* styleMessage_ = nullptr;  // owned by the window
  bool startedFromSettings_ = false;
  QWidget* panOptions_ = nullptr;
  QWidget* panPreview_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QScrollArea* optionsScroll_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QMessageBox* keysHelp_ = nullptr;
  TDrawListBox* list_ = nullptr;
  TInspector* inspector_ = nullptr;
  TAppearancePage* appearance_ = nullptr;
};

}  // namespace zvx
