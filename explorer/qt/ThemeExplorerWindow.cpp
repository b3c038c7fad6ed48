// SPDX-License-Identifier: MIT
#include "explorer/qt/ThemeExplorerWindow.h"

#include "explorer/qt/Accessibility.h"
#include "explorer/qt/AppearancePage.h"
#include "explorer/qt/InspectionViews.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>
#include <QTabWidget>

#include <algorithm>
#include <vector>

namespace zvx {

QRect FitWindowToScreen(QSize size, const QMargins& frame, const QRect& avail, const QPoint* at) {
  const QSize room(std::max(avail.width() - frame.left() - frame.right(), 1),
                   std::max(avail.height() - frame.top() - frame.bottom(), 1));
  size = size.boundedTo(room);
  const QSize outer(size.width() + frame.left() + frame.right(), size.height() + frame.top() + frame.bottom());
  QPoint topLeft = at ? *at : avail.topLeft() + QPoint((avail.width() - outer.width()) / 2, (avail.height() - outer.height()) / 2);
  topLeft.setX(std::clamp(topLeft.x(), avail.left(), avail.left() + avail.width() - outer.width()));
  topLeft.setY(std::clamp(topLeft.y(), avail.top(), avail.top() + avail.height() - outer.height()));
  return QRect(topLeft + QPoint(frame.left(), frame.top()), size);
}

// ---- The window ----------------------------------------------------------------------------------------

TfrmZVXThemeExplorer::TfrmZVXThemeExplorer(QWidget* parent) : QWidget(parent) {
  InstallAccessibility();
  setObjectName("frmZVXThemeExplorer");
  setWindowTitle(QString::fromUtf8(kExplorerCaption));
  setWindowIcon(ProgramIcon());
  // The application id by which desktops match the window with its entry.
  QGuiApplication::setDesktopFileName(kDesktopEntryName);
  QFont font("Liberation Sans");
  font.setPixelSize(11);
  setFont(font);
  // The form's stored settings: the switcher's theme is applied first.
  switcher_.SetTheme("Default");

  BuildToolbar();
  // Below the dock a splitter holds the option pages (left) and the preview
  // (right); both panels keep a 4-pixel border. The pages scroll when the
  // window is smaller than their controls.
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName("splitter");
  splitter_->setHandleWidth(0);  // the panels' borders are the grip
  splitter_->setChildrenCollapsible(false);
  panOptions_ = new QWidget(splitter_);
  panOptions_->setObjectName("panOptions");
  panPreview_ = new QWidget(splitter_);
  panPreview_->setObjectName("panPreview");
  auto* optionsLayout = new QVBoxLayout(panOptions_);
  optionsLayout->setContentsMargins(4, 4, 4, 4);
  optionsScroll_ = new QScrollArea(panOptions_);
  optionsScroll_->setObjectName("optionsScroll");
  optionsScroll_->setFrameShape(QFrame::NoFrame);
  optionsScroll_->setWidgetResizable(true);
  optionsScroll_->setFocusPolicy(Qt::NoFocus);
  optionsLayout->addWidget(optionsScroll_);
  pages_ = new QTabWidget();
  pages_->setObjectName("PageControl1");
  BuildPages();
  // Every control of the pages shows whole at this size or larger.
  pages_->setMinimumSize(361, 520);
  optionsScroll_->setWidget(pages_);
  painter_ = std::make_unique<PreviewPainter>(kListClientWidth, kListItemHeight);
  auto* previewLayout = new QVBoxLayout(panPreview_);
  previewLayout->setContentsMargins(4, 4, 4, 4);
  list_ = new TDrawListBox(panPreview_, *painter_, options_);
  previewLayout->addWidget(list_);
  panOptions_->setMinimumWidth(kMinOptionsWidth);
  panPreview_->setMinimumWidth(kMinPreviewWidth);
  splitter_->setStretchFactor(0, 0);  // a wider window widens the preview
  splitter_->setStretchFactor(1, 1);
  setMinimumSize(kMinOptionsWidth + kMinPreviewWidth, kMinHeight);

  // The client area of a 609 x 587 window with the platform's 4-pixel frame
  // and caption bar: the dock and the two panels fill it exactly.
  resize(601, 553);
  splitter_->setSizes({369, 601 - 369});
  // Centred on the screen, and smaller where the screen is (a small one or a
  // large scale factor): caption bar and toolbar always in sight.
  FitToScreen(true);
  LayoutPanels();
  switcher_.OnThemeChange = [this](int code) {
    if (code == SCN_AFTER) ThemeChanged();
  };
  FormCreate();
  inspector_ = new TInspector(*this);
  // Its tab carries an access key of its own, kept when the others are given.
  appearance_ = new TAppearancePage(*this);
  InstallKeys();
  // The theme list has the keyboard at start, shown as the selected item.
  setFocusProxy(nullptr);
  toolbar_->setFocus(Qt::TabFocusReason);

  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
    const bool active = state == Qt::ApplicationActive;
    if (active != ApplicationActive())
      BroadcastEnvironmentChange(active ? EnvChange::AppActivate : EnvChange::AppDeactivate);
  });
}

TfrmZVXThemeExplorer::~TfrmZVXThemeExplorer() {
  delete inspector_;
  inspector_ = nullptr;
  switcher_.OnThemeChange = nullptr;
  appearance_ = nullptr;  // freed with the page control
  FormDestroy();
}

void TfrmZVXThemeExplorer::BuildToolbar() {
  dock_ = new TZVXDock(this);
  dock_->setObjectName("ZVXDock1");
  dock_->AllowDrag = false;
  dock_->setGeometry(0, 0, 601, 25);
  toolbar_ = new TZVXToolbar(dock_, "ZVXToolbar1");
  toolbar_->FullSize = true;

  toolbar_->Add(std::make_unique<TZVXLabelItem>("ZVXLabelItem1", "Theme"));
  auto combo = std::make_unique<TZVXComboBoxItem>("cbiThemes", "");
  combo->EditWidth = 100;
  combo->DropDownList = true;
  combo->ExtendedAccept = true;
  combo->MaxVisibleItems = 16;
  combo->FitStrings = true;  // long theme names show whole
  combo->OnItemClick = [this] { cbiThemesItemClick(); };
  cbiThemes_ = toolbar_->Add(std::move(combo));
  toolbar_->Add(std::make_unique<TZVXSeparatorItem>("ZVXSeparatorItem1"));
  toolbar_->Add(std::make_unique<TZVXLabelItem>("ZVXLabelItem2", "Preview Height"));
  auto spin = std::make_unique<TZVXSpinEditItem>("seiPreviewHeight", "");
  spin->EditWidth = 56;
  spin->ExtendedAccept = true;
  spin->SpaceAfterPrefix = false;
  spin->SpaceBeforePostfix = false;
  spin->SetValue(options_.seiPreviewHeight);
  spin->OnValueChange = [this] { seiPreviewHeightValueChange(); };
  seiPreviewHeight_ = toolbar_->Add(std::move(spin));
  toolbar_->Add(std::make_unique<TZVXSeparatorItem>("ZVXSeparatorItem2"));
  toolbar_->Add(std::make_unique<TZVXLabelItem>("ZVXLabelItem3", "Background Color"));
  auto dd = std::make_unique<TZVXDropDownItem>("ddiColor", "");
  dd->EditWidth = 100;
  dd->Text = "White";
  dd->DefaultCaption = "Default";
  dd->OnDefaultClick = [this] { ciDefaultClick(); };
  dd->Palette = &palette_;
  palette_.OnChange = [this] { ColorPaletteChange(); };
  ddiColor_ = toolbar_->Add(std::move(dd));
  toolbar_->Add(std::make_unique<TZVXSeparatorItem>("ZVXSeparatorItem4", true));
  auto button = std::make_unique<TZVXButtonItem>("tbiFillCheckerBackground", "Checker Background");
  button->AutoCheck = true;
  button->SetChecked(true);
  button->OnClick = [this] { tbiFillCheckerBackgroundClick(); };
  tbiFillCheckerBackground_ = toolbar_->Add(std::move(button));
  BuildDesktopPicker();
}
void TfrmZVXThemeExplorer::LayoutPanels() {
  dock_->setGeometry(0, 0, width(), 25);
  // The message bar, while it has something to say, sits between the dock
  // and the panels.
  int top = 25;
  if (messageBar_ && !messageBar_->isHidden()) {
    const int h = messageBar_->heightForWidth(width());
    messageBar_->setGeometry(0, top, width(), h > 0 ? h : messageBar_->sizeHint().height());
    top += messageBar_->height();
  }
  splitter_->setGeometry(0, top, width(), std::max(height() - top, 0));
}

void TfrmZVXThemeExplorer::FitToScreen(bool centre) {
  QScreen* screen = centre ? nullptr : QGuiApplication::screenAt(frameGeometry().center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen || isMaximized() || isFullScreen()) return;
  const QRect g = geometry(), f = frameGeometry();
  // Until the window manager reports the frame, a new window allows for the
  // usual one; a restored geometry was saved with its frame known.
  QMargins frame = centre ? QMargins(kFrameBorder, kFrameCaption, kFrameBorder, kFrameBorder) : QMargins();
  if (testAttribute(Qt::WA_WState_Created) && f != g)
    frame = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
  const QRect avail = screen->availableGeometry();
  const QPoint at = f.topLeft();
  const QRect fit = FitWindowToScreen(size(), frame, avail, centre ? nullptr : &at);
  setMinimumSize(minimumSize().boundedTo(fit.size()));
  resize(fit.size());
  // A window's position is its frame's.
  move(fit.topLeft() - QPoint(frame.left(), frame.top()));
}

void TfrmZVXThemeExplorer::resizeEvent(QResizeEvent*) { LayoutPanels(); }

void TfrmZVXThemeExplorer::FormCreate() {
  // The theme list: registration order, then sorted ignoring case, with the
  // switcher's theme selected.
  std::vector<std::string> names;
  const int count = switcher_.ThemeCount();
  for (int i = 0; i < count; ++i) names.push_back(switcher_.ThemeName(i));
  const ThemeListModel model = BuildThemeList(names, switcher_.Theme());
  cbiThemes_->Strings = model.Items;
  cbiThemes_->MaxVisibleItems = count;
  cbiThemes_->ItemIndex = model.ItemIndex;
  if (model.ItemIndex >= 0) options_.cbiThemes = model.Items[size_t(model.ItemIndex)];
  // The preview bitmaps exist with the painter; the palette starts white.
  palette_.SetColor(clWhite);
  ddiColor_->DefaultChecked = palette_.Color() == clWhite;
  toolbar_->Relayout();
}

void TfrmZVXThemeExplorer::FormDestroy() {}

void TfrmZVXThemeExplorer::cbiThemesItemClick() {
  const int i = cbiThemes_->ItemIndex;
  if (i < 0 || i >= int(cbiThemes_->Strings.size())) return;
  options_.cbiThemes = cbiThemes_->Strings[size_t(i)];
  // The change notification's after pass repaints the preview and the views.
  switcher_.SetTheme(options_.cbiThemes);
  list_->viewport()->update();
}

void TfrmZVXThemeExplorer::seiPreviewHeightValueChange() {
  const double v = seiPreviewHeight_->Value();
  options_.seiPreviewHeight = v;
  painter_->SetPreviewHeight(v);  // truncated; heights below 1 are ignored
  list_->ItemHeightChanged();
  if (inspector_) inspector_->Changed();
}

void TfrmZVXThemeExplorer::ciDefaultClick() {
  palette_.SetColor(clWhite);
  ddiColor_->DefaultChecked = true;
  toolbar_->InvalidateItem(ddiColor_);
  if (!tbiFillCheckerBackground_->Checked()) RepaintPreview();
}

void TfrmZVXThemeExplorer::ColorPaletteChange() {
  options_.ColorPalette = palette_.Color();
  ddiColor_->DefaultChecked = palette_.Color() == clWhite;
  ddiColor_->Text = palette_.ColorName();
  toolbar_->InvalidateItem(ddiColor_);
  if (!tbiFillCheckerBackground_->Checked()) RepaintPreview();
}

void TfrmZVXThemeExplorer::tbiFillCheckerBackgroundClick() {
  options_.tbiFillCheckerBackground = tbiFillCheckerBackground_->Checked();
  RepaintPreview();
}

void TfrmZVXThemeExplorer::RefreshDrawListBox() { RepaintPreview(); }

void TfrmZVXThemeExplorer::RepaintPreview() {
  list_->viewport()->update();
  if (inspector_) inspector_->Changed();
}

bool TfrmZVXThemeExplorer::ChooseTheme(const std::string& name) {
  const auto& items = cbiThemes_->Strings;
  for (size_t i = 0; i < items.size(); ++i)
    if (CompareTextIgnoreCase(items[i], name) == 0) {
      cbiThemes_->ChooseItem(int(i));
      return true;
    }
  return false;
}

void TfrmZVXThemeExplorer::ThemeChanged() {
  // A theme switch and a system change (colours, desktop) alike.
  list_->viewport()->update();
  // While the compare view renders on another desktop, the notifications
  // are its own.
  if (!inspector_ || inspector_->Rendering()) return;
  FillEnvironmentList();
  toolbar_->InvalidateItem(cbiEnvironment_);
  inspector_->Changed();
  if (appearance_) appearance_->Changed();
}

}  // namespace zvx
