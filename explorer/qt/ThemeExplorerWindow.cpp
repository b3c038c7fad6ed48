#include "explorer/qt/ThemeExplorerWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include "framework/platform/Gdi.h"

namespace zvx {

// ---- The preview list ----------------------------------------------------------------------------

TDrawListBox::TDrawListBox(QWidget* parent, PreviewPainter& painter, const ExplorerOptions& options)
    : QAbstractScrollArea(parent), painter_(painter), options_(options) {
  setObjectName("DrawListBox");
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  verticalScrollBar()->setSingleStep(1);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  UpdateScrollBar();
}

int TDrawListBox::VisibleRows() const {
  return std::max(viewport()->height() / std::max(ItemHeight(), 1), 1);
}

int TDrawListBox::TopIndex() const { return verticalScrollBar()->value(); }

void TDrawListBox::UpdateScrollBar() {
  QScrollBar* bar = verticalScrollBar();
  const int max = std::max(Count() - VisibleRows(), 0);
  bar->setRange(0, max);
  bar->setPageStep(VisibleRows());
}

void TDrawListBox::ItemHeightChanged() {
  UpdateScrollBar();
  viewport()->update();
}

void TDrawListBox::EnsureVisible(int index) {
  QScrollBar* bar = verticalScrollBar();
  if (index < bar->value())
    bar->setValue(index);
  else if (index >= bar->value() + VisibleRows())
    bar->setValue(index - VisibleRows() + 1);
}

void TDrawListBox::SetItemIndex(int index) {
  index = std::clamp(index, 0, Count() - 1);
  if (index == itemIndex_) return;
  itemIndex_ = index;
  EnsureVisible(index);
  viewport()->update();
}

void TDrawListBox::paintEvent(QPaintEvent*) {
  ++Paints;
  const int w = viewport()->width(), h = viewport()->height();
  if (surface_.Width() != w || surface_.Height() != h) surface_.SetSize(w, h);
  Canvas& c = surface_.GetCanvas();
  FillRectColor(c.Handle(), TRect{0, 0, w, h}, clWindow);
  painter_.SetListClientWidth(w);
  const int ih = std::max(ItemHeight(), 1);
  // A change of width or row height makes the painter resize its row
  // bitmap and ask for a repaint of the whole list: done here at once.
  for (int attempt = 0; attempt < 3; ++attempt) {
    bool done = true;
    for (int row = TopIndex(), y = 0; row < Count() && y < h; ++row, y += ih) {
      const bool focused = hasFocus() && row == itemIndex_;
      if (!painter_.PaintRow(c, TRect{0, y, w, y + ih}, row, focused, options_)) {
        done = false;
        break;
      }
    }
    if (done) break;
  }
  QPainter p(viewport());
  DrawBitmap(p, 0, 0, surface_);
}

void TDrawListBox::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollBar();
}

void TDrawListBox::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Up: SetItemIndex(itemIndex_ - 1); return;
    case Qt::Key_Down: SetItemIndex(itemIndex_ + 1); return;
    case Qt::Key_PageUp: SetItemIndex(itemIndex_ - std::max(VisibleRows() - 1, 1)); return;
    case Qt::Key_PageDown: SetItemIndex(itemIndex_ + std::max(VisibleRows() - 1, 1)); return;
    case Qt::Key_Home: SetItemIndex(0); return;
    case Qt::Key_End: SetItemIndex(Count() - 1); return;
    default: QAbstractScrollArea::keyPressEvent(e);
  }
}

void TDrawListBox::mousePressEvent(QMouseEvent* e) {
  const int row = TopIndex() + int(e->position().y()) / std::max(ItemHeight(), 1);
  if (row >= 0 && row < Count()) SetItemIndex(row);
  setFocus(Qt::MouseFocusReason);
}

void TDrawListBox::focusInEvent(QFocusEvent*) { viewport()->update(); }
void TDrawListBox::focusOutEvent(QFocusEvent*) { viewport()->update(); }

// ---- Placement of the option controls --------------------------------------------------------------

namespace {

struct Place {
  int x, y, w, h;
  int labelX = -1, labelY = -1;  // the label beside the control, if any
};

struct GroupPlace {
  const char* name;
  const char* caption;
  int x, y, w, h;
};

const std::vector<GroupPlace>& Groups() {
  static const std::vector<GroupPlace> groups{
      {"grpVT", "View types", 4, 4, 169, 109},
      {"grpTVT", "Toolbar view types", 4, 116, 169, 109},
      {"drpPVT", "Popup view types", 4, 228, 169, 93},
      {"grpDPVT", "Dockable panel view types", 4, 328, 169, 77},
      {"grpDWVT", "Dockable window view types", 4, 412, 169, 77},
      {"grpItemOptions", "Item options", 180, 4, 169, 125},
      {"GroupBox1", "Dockable panel view types", 4, 4, 169, 77},
      {"GroupBox2", "Toolbar view types", 4, 4, 169, 109},
      {"GroupBox3", "Dockable panel view types", 4, 120, 169, 77},
      {"GroupBox4", "Toolbar view types", 4, 4, 169, 109},
  };
  return groups;
}

// Controls outside the group boxes.
const std::map<std::string_view, Place>& Places() {
  static const std::map<std::string_view, Place> places{
      {"chkIIEnabled", {180, 136, 97, 17}},
      {"chkIIPushed", {180, 152, 97, 17}},
      {"chkIISelected", {180, 168, 97, 17}},
      {"chkIIImageShown", {180, 184, 97, 17}},
      {"chkIIIsVertical", {180, 200, 97, 17}},
      {"chkIIIsPopupParent", {180, 216, 97, 17}},
      {"cbIIHOverKind", {240, 236, 109, 21, 180, 240}},
      {"cbIIComboPart", {240, 260, 109, 21, 180, 264}},
      {"seIIPopupMargin", {248, 288, 97, 22, 180, 292}},
      {"seIIImageWidth", {248, 312, 97, 22, 180, 316}},
      {"seIIImageHeight", {248, 336, 97, 22, 180, 340}},
      {"seEILeftButtonWidth", {132, 8, 97, 22, 8, 12}},
      {"seEIRightButtonWidth", {132, 32, 97, 22, 8, 36}},
      {"cbEIButtonType", {132, 60, 145, 21, 8, 64}},
      {"cbEIButtonStateDropDown", {132, 84, 145, 21, 8, 88}},
      {"cbEIButtonStateSpin", {132, 108, 145, 21, 8, 112}},
      {"chkDPIIsVertical", {4, 88, 97, 17}},
      {"chkDPIAllowDrag", {4, 104, 97, 17}},
      {"chkDPIShowCaption", {4, 120, 97, 17}},
      {"cbDPIBorderStyle", {92, 140, 145, 21, 4, 144}},
      {"cbDPICloseButtonState", {92, 164, 145, 21, 4, 168}},
      {"chkWIShowCaption", {4, 200, 97, 17}},
      {"cbWICloseButtonState", {92, 220, 145, 21, 4, 224}},
      {"chkTIIsVertical", {4, 120, 97, 17}},
      {"chkTIAllowDrag", {4, 136, 97, 17}},
      {"cbTIBorderStyle", {92, 164, 145, 21, 4, 168}},
      {"cbTICloseButtonState", {92, 188, 145, 21, 4, 192}},
  };
  return places;
}

struct PageDef {
  const char* objectName;
  const char* caption;
};
const PageDef kPages[] = {
    {"tsItemInfo", "ItemInfo"},         {"tsEditInfo", "EditInfo/EditBtnInfo"},
    {"tsDockPanelInfo", "DockPanelInfo"}, {"tsWindowInfo", "WindowInfo"},
    {"tsPopupInfo", "PopupInfo"},       {"tsToolbarInfo", "ToolbarInfo"},
};

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

// ---- The window ----------------------------------------------------------------------------------------

TfrmZVXThemeExplorer::TfrmZVXThemeExplorer(QWidget* parent) : QWidget(parent) {
  setObjectName("frmZVXThemeExplorer");
  setWindowTitle(Q(kExplorerCaption));
  QFont font("Liberation Sans");
  font.setPixelSize(11);
  setFont(font);
  // The form's stored settings: the switcher's theme is applied first.
  switcher_.SetTheme("Default");

  BuildToolbar();
  panOptions_ = new QWidget(this);
  panOptions_->setObjectName("panOptions");
  panPreview_ = new QWidget(this);
  panPreview_->setObjectName("panPreview");
  pages_ = new QTabWidget(panOptions_);
  pages_->setObjectName("PageControl1");
  BuildPages();
  painter_ = std::make_unique<PreviewPainter>(kListClientWidth, kListItemHeight);
  list_ = new TDrawListBox(panPreview_, *painter_, options_);

  // The client area of a 609 x 587 window with the platform's 4-pixel frame
  // and caption bar: the dock and the two panels fill it exactly.
  resize(601, 553);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect avail = screen->availableGeometry();
    move(avail.center() - rect().center());
  }
  LayoutPanels();
  AddThemeListener(this);
  FormCreate();
  pages_->setFocus();  // the option pages have the keyboard at start

  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
    const bool active = state == Qt::ApplicationActive;
    if (active != ApplicationActive())
      BroadcastEnvironmentChange(active ? EnvChange::AppActivate : EnvChange::AppDeactivate);
  });
}

TfrmZVXThemeExplorer::~TfrmZVXThemeExplorer() {
  RemoveThemeListener(this);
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
}

void TfrmZVXThemeExplorer::BuildPages() {
  std::map<std::string_view, QWidget*> pageByCaption;
  for (const PageDef& def : kPages) {
    auto* page = new QWidget();
    page->setObjectName(def.objectName);
    pages_->addTab(page, def.caption);
    pageByCaption[def.caption] = page;
  }
  pages_->setCurrentIndex(0);

  std::map<std::string_view, QGroupBox*> groups;
  std::map<std::string_view, int> rowInGroup;
  for (const ControlInfo& info : ControlTable()) {
    auto pageIt = pageByCaption.find(info.page);
    if (pageIt == pageByCaption.end()) continue;  // toolbar controls
    QWidget* page = pageIt->second;
    QWidget* parent = page;
    Place place{0, 0, 97, 17};
    if (!info.group.empty()) {
      QGroupBox*& box = groups[info.group];
      if (!box) {
        const auto g = std::find_if(Groups().begin(), Groups().end(),
                                    [&](const GroupPlace& gp) { return info.group == gp.name; });
        box = new QGroupBox(g != Groups().end() ? g->caption : "", page);
        box->setObjectName(Q(info.group));
        if (g != Groups().end()) box->setGeometry(g->x, g->y, g->w, g->h);
      }
      parent = box;
      const int row = rowInGroup[info.group]++;
      place = Place{12, 20 + 16 * row, 149, 17};
    } else if (auto p = Places().find(info.name); p != Places().end()) {
      place = p->second;
    }
    const std::string name(info.name);
    QWidget* control = nullptr;
    switch (info.kind) {
      case ControlKind::Check: {
        auto* box = new QCheckBox(Q(info.caption), parent);
        box->setChecked(options_.GetCheck(name));
        QObject::connect(box, &QCheckBox::toggled, this, [this, name](bool on) {
          options_.SetCheck(name, on);
          RefreshDrawListBox();
        });
        control = box;
        break;
      }
      case ControlKind::Choice: {
        auto* combo = new QComboBox(parent);
        for (std::string_view item : info.items) combo->addItem(Q(item));
        combo->setCurrentIndex(options_.GetItemIndex(name));
        QObject::connect(combo, &QComboBox::currentIndexChanged, this, [this, name](int index) {
          if (index < 0) return;
          options_.SetItemIndex(name, index);
          RefreshDrawListBox();
        });
        control = combo;
        break;
      }
      case ControlKind::Spin: {
        auto* spin = new QSpinBox(parent);
        spin->setRange(INT_MIN, INT_MAX);  // MinValue = MaxValue = 0: no limits
        spin->setValue(options_.GetValue(name));
        QObject::connect(spin, &QSpinBox::valueChanged, this, [this, name](int v) {
          options_.SetValue(name, v);
          RefreshDrawListBox();
        });
        control = spin;
        break;
      }
      default: break;
    }
    if (!control) continue;
    control->setObjectName(Q(info.name));
    control->setGeometry(place.x, place.y, place.w, place.h);
    if (place.labelX >= 0) {
      auto* label = new QLabel(Q(info.caption), parent);
      label->setGeometry(place.labelX, place.labelY, std::max(place.x - place.labelX - 2, 40), 14);
      label->setBuddy(control);
    }
  }
}

void TfrmZVXThemeExplorer::LayoutPanels() {
  const int w = width(), h = height();
  dock_->setGeometry(0, 0, w, 25);
  panOptions_->setGeometry(0, 25, 369, std::max(h - 25, 0));
  panPreview_->setGeometry(369, 25, std::max(w - 369, 0), std::max(h - 25, 0));
  // Both panels have a 4-pixel border; their one child fills the rest.
  pages_->setGeometry(panOptions_->rect().adjusted(4, 4, -4, -4));
  if (list_) list_->setGeometry(panPreview_->rect().adjusted(4, 4, -4, -4));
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
  switcher_.SetTheme(options_.cbiThemes);
  list_->viewport()->update();
}

void TfrmZVXThemeExplorer::seiPreviewHeightValueChange() {
  const double v = seiPreviewHeight_->Value();
  options_.seiPreviewHeight = v;
  painter_->SetPreviewHeight(v);  // truncated; heights below 1 are ignored
  list_->ItemHeightChanged();
}

void TfrmZVXThemeExplorer::ciDefaultClick() {
  palette_.SetColor(clWhite);
  ddiColor_->DefaultChecked = true;
  toolbar_->InvalidateItem(ddiColor_);
  if (!tbiFillCheckerBackground_->Checked()) list_->viewport()->update();
}

void TfrmZVXThemeExplorer::ColorPaletteChange() {
  options_.ColorPalette = palette_.Color();
  ddiColor_->DefaultChecked = palette_.Color() == clWhite;
  ddiColor_->Text = palette_.ColorName();
  toolbar_->InvalidateItem(ddiColor_);
  if (!tbiFillCheckerBackground_->Checked()) list_->viewport()->update();
}

void TfrmZVXThemeExplorer::tbiFillCheckerBackgroundClick() {
  options_.tbiFillCheckerBackground = tbiFillCheckerBackground_->Checked();
  list_->viewport()->update();
}

void TfrmZVXThemeExplorer::RefreshDrawListBox() { list_->viewport()->update(); }

bool TfrmZVXThemeExplorer::ChooseTheme(const std::string& name) {
  const auto& items = cbiThemes_->Strings;
  for (size_t i = 0; i < items.size(); ++i)
    if (CompareTextIgnoreCase(items[i], name) == 0) {
      cbiThemes_->ChooseItem(int(i));
      return true;
    }
  return false;
}

void TfrmZVXThemeExplorer::Dispatch(TMessage& msg) {
  // A system change (colours, environment) repaints the preview too.
  if (msg.Msg == KM_THEMECHANGE && msg.WParam == SCN_AFTER && list_) list_->viewport()->update();
}

}  // namespace zvx
