// SPDX-License-Identifier: MIT
#include "explorer/qt/AppearancePage.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "explorer/Palette.h"
#include "explorer/qt/ThemeExplorerWindow.h"

namespace zvx {

namespace {

// Builds the Appearance page and keeps its controls in step with an appearance model. A typed
// colour, a dialog choice or a ticked switch goes to the model first, and Sync then copies the
// model back into the controls, so the widgets never hold the state of record. The one exception
// is text that does not parse: it stays in its field, marked by a dynamic property, until it is
// corrected, left or overwritten by a forced Sync. Colour rows are addressed by system colour
// index, switches by their enum value.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The masked pixel is read as 0xRRGGBB, so 0x3366CC gives red 0x33, green 0x66 and blue 0xCC.
// FromQColor packs the bytes in the same order, and the two must change together.
QColor ToQColor(COLORREF c) {
  const uint32_t rgb = ColorRefToPixel(c) & 0xFFFFFF;
  return QColor(int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// Alpha is dropped: only the three 8-bit channels reach the model.
COLORREF FromQColor(const QColor& c) {
  return PixelToColorRef((uint32_t(c.red()) << 16) | (uint32_t(c.green()) << 8) | uint32_t(c.blue()));
}

// "15 COLOR_BTNFACE", or the index alone where the platform has no name.
std::string RowCaption(int index) {
  const std::string name = SystemColorPlatformName(index);
  return std::to_string(index) + (name.empty() ? "" : " " + name);
}

// An outline drawn with this pen covers one pixel more than the size given, hence the minus one:
// 23 by 13 touches the last column and row of the 24 by 14 pixmap. The black edge keeps a swatch
// visible when its colour matches the button.
QIcon SwatchIcon(COLORREF c) {
  QPixmap pixmap(24, 14);
  pixmap.fill(ToQColor(c));
  QPainter p(&pixmap);
  p.setPen(Qt::black);
  p.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
  return QIcon(pixmap);
}

// The order here is the order of the check boxes on the page. Sync walks the same table, so a
// switch left out would get neither a box nor an update.
constexpr AppearanceSwitch kSwitches[kAppearanceSwitchCount] = {
    AppearanceSwitch::FlatMenus, AppearanceSwitch::VisualStyles, AppearanceSwitch::LowColor,
    AppearanceSwitch::WhiteButtonFace, AppearanceSwitch::GradientCaptions};

// Matched to kSwitches by position, so both tables must be reordered together.
const char* const kSwitchObjectNames[kAppearanceSwitchCount] = {
    "chkFlatMenus", "chkVisualStyles", "chkLowColor", "chkWhiteButtonFace", "chkGradientCaptions"};

}  // namespace

// The page is created without a parent; adding it as a tab hands it to the tab widget. The widgets
// are built first and filled last, by one forced Sync.
TAppearancePage::TAppearancePage(TfrmZVXThemeExplorer& window) : window_(window) {
  setObjectName("tsAppearance");
  // Added before the window gives its pages and labels their access keys,
  // with a letter of its own that no label needs.
  window_.PageControl1()->addTab(this, "Appearan&ce");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);

  auto* switchBox = new QGroupBox("System", this);
  switchBox->setObjectName("grpAppearanceSwitches");
  auto* switchLayout = new QVBoxLayout(switchBox);
  switchLayout->setContentsMargins(8, 4, 8, 4);
  switchLayout->setSpacing(0);
  for (int i = 0; i < kAppearanceSwitchCount; ++i) {
    const AppearanceSwitch s = kSwitches[i];
    auto* box = new QCheckBox(AppearanceSwitchCaption(s), switchBox);
    box->setObjectName(kSwitchObjectNames[i]);
    box->setAccessibleName(AppearanceSwitchCaption(s));
    QObject::connect(box, &QCheckBox::toggled, this, [this, s](bool on) {
      // setChecked in Sync emits toggled as well. Without this guard, bringing the boxes up to the
      // model would come back as user edits.
      if (!syncing_) SetSwitch(s, on);
    });
    // Stored by enum value and not by loop position, because SwitchBox and Sync look boxes up that
    // way. The values must therefore stay below kAppearanceSwitchCount.
    switches_[size_t(s)] = box;
    switchLayout->addWidget(box);
  }
  outer->addWidget(switchBox);

  // The colours scroll within the page: 31 lines are taller than the panel.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("scrollAppearanceColors");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Needs no parent here, since setWidget below gives it to the scroll area.
  auto* colors = new QWidget();
  colors->setObjectName("panAppearanceColors");
  auto* grid = new QGridLayout(colors);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(2);
  for (int i = 0; i < COLOR_COUNT; ++i) {
    const std::string caption = RowCaption(i);
    const std::string vclName = SystemColorName(clSystemColor | TColor(i));
    auto* swatch = new QToolButton(colors);
    swatch->setObjectName(Q("btnColor" + std::to_string(i)));
    swatch->setIconSize(QSize(24, 14));
    swatch->setAccessibleName(Q("Choose " + caption));
    QObject::connect(swatch, &QToolButton::clicked, this, [this, i] { ChooseColorInteractive(i); });
    auto* label = new QLabel(Q(caption), colors);
    if (!vclName.empty()) label->setToolTip(Q(vclName));
    auto* edit = new QLineEdit(colors);
    edit->setObjectName(Q("edColor" + std::to_string(i)));
    edit->setMaxLength(16);
    edit->setFixedWidth(64);
    edit->setAccessibleName(Q(caption + " RRGGBB"));
    // textEdited fires for the user's typing but not for setText, so ShowColor can rewrite a field
    // without starting another edit.
    QObject::connect(edit, &QLineEdit::textEdited, this, [this, i](const QString& text) {
      TypeColor(i, text.toStdString());
    });
    // A field left with a bad value shows the colour in force again.
    QObject::connect(edit, &QLineEdit::editingFinished, this, [this, i] {
      if (Invalid(i)) ShowColor(i);
    });
    swatches_[size_t(i)] = swatch;
    edits_[size_t(i)] = edit;
    grid->addWidget(swatch, i, 0);
    grid->addWidget(label, i, 1);
    grid->addWidget(edit, i, 2);
  }
  grid->setColumnStretch(1, 1);
  scroll->setWidget(colors);
  // The stretch gives spare height to the colour list, while the switches and buttons keep their
  // own.
  outer->addWidget(scroll, 1);

  auto* buttons = new QHBoxLayout();
  reset_ = new QPushButton("Reset", this);
  reset_->setObjectName("btnAppearanceReset");
  reset_->setAccessibleName("Reset");
  reset_->setAccessibleDescription("Back to the desktop's own colours and switches");
  QObject::connect(reset_, &QPushButton::clicked, this, [this] { Reset(); });
  save_ = new QPushButton("Save as style file...", this);
  save_->setObjectName("btnAppearanceSave");
  save_->setAccessibleName("Save as style file...");
  save_->setAccessibleDescription("Write the desktop with these colours and switches as a style file");
  QObject::connect(save_, &QPushButton::clicked, this, [this] { SaveInteractive(); });
  buttons->addWidget(reset_);
  buttons->addWidget(save_);
  buttons->addStretch(1);
  outer->addLayout(buttons);
  status_ = new QLabel(this);
  status_->setObjectName("lblAppearanceStatus");
  status_->setTextFormat(Qt::PlainText);
  status_->setWordWrap(true);
  status_->setAccessibleName("Appearance status");
  outer->addWidget(status_);
  // Must come last: Sync dereferences every swatch, field and check box, and the Reset button.
  Sync(true);
}

// While the model follows the current desktop, a half-typed invalid field survives the refresh.
// After a rebase the edits belong to another desktop, so the forced Sync overwrites such fields
// too.
void TAppearancePage::Changed() {
  if (model_.Follows()) {
    Sync(false);
    return;
  }
  model_.Rebase();
  Sync(true);
}

// Runs on each keystroke. Rejected text returns before Sync and stays as typed, with the model
// untouched. For accepted text the mark is cleared first, since Sync(false) skips marked rows and
// would leave the swatch stale.
bool TAppearancePage::TypeColor(int index, const std::string& text) {
  if (index < 0 || index >= COLOR_COUNT) return false;
  const auto color = ParseColorText(text);
  MarkInvalid(index, !color);
  if (!color) return false;
  // Retyping the colour already in force, for instance in another letter case, causes no model
  // change.
  if (*color != model_.Color(index)) model_.SetColor(index, *color);
  Sync(false);
  return true;
}

// Clearing the mark first lets Sync(false) replace invalid text left in this field with the chosen
// colour.
void TAppearancePage::ChooseColor(int index, COLORREF color) {
  if (index < 0 || index >= COLOR_COUNT) return;
  MarkInvalid(index, false);
  model_.SetColor(index, color);
  Sync(false);
}

void TAppearancePage::SetSwitch(AppearanceSwitch s, bool on) {
  model_.SetSwitch(s, on);
  Sync(false);
}

void TAppearancePage::Reset() {
  model_.Reset();
  status_->clear();
  Sync(true);
}

// On failure the model's error text goes to the status line. On success a desktop name is added if
// there is one: path x.ini with name My reads "Saved x.ini (desktop My).".
bool TAppearancePage::SaveTo(const std::string& path) {
  std::string error;
  if (!model_.Save(path, &error)) {
    status_->setText(Q("Cannot save the style file: " + error));
    return false;
  }
  const std::string name = model_.SaveName(path);
  status_->setText(Q("Saved " + path + (name.empty() ? std::string() : " (desktop " + name + ")") + "."));
  return true;
}

void TAppearancePage::SaveInteractive() {
  const QString path =
      QFileDialog::getSaveFileName(this, "Save as style file", QString(), "Style files (*.ini);;All files (*)");
  // A cancelled dialog returns an empty path, and the status line then keeps its last message.
  if (!path.isEmpty()) SaveTo(path.toStdString());
}

void TAppearancePage::ChooseColorInteractive(int index) {
  if (index < 0 || index >= COLOR_COUNT) return;
  const QColor chosen = QColorDialog::getColor(ToQColor(model_.Color(index)), this,
                                               Q("Colour " + RowCaption(index)));
  // Cancelling the dialog yields an invalid QColor, which leaves the colour as it was.
  if (chosen.isValid()) ChooseColor(index, FromQColor(chosen));
}

// The mark lives on the field itself. A field never marked has no such property, which reads as
// false.
bool TAppearancePage::Invalid(int index) const {
  return index >= 0 && index < COLOR_COUNT && edits_[size_t(index)]->property("invalid").toBool();
}

// Does not check the index, so callers must pass one within COLOR_COUNT. The early return spares a
// style sheet change on every keystroke that leaves the verdict the same.
void TAppearancePage::MarkInvalid(int index, bool invalid) {
  QLineEdit* edit = edits_[size_t(index)];
  if (edit->property("invalid").toBool() == invalid) return;
  edit->setProperty("invalid", invalid);
  edit->setStyleSheet(invalid ? "QLineEdit { background: #FFD0D0; }" : "");
  edit->setToolTip(invalid ? "Not a colour: type six hexadecimal digits RRGGBB" : "");
  edit->setAccessibleDescription(invalid ? "invalid: not applied" : "");
}

void TAppearancePage::ShowColor(int index) {
  const COLORREF c = model_.Color(index);
  const std::string hex = ColorText(c);
  QLineEdit* edit = edits_[size_t(index)];
  MarkInvalid(index, false);
  // A field already holding this colour keeps its text (and the cursor).
  if (ParseColorText(edit->text().toStdString()) != c) edit->setText(Q(hex));
  QToolButton* swatch = swatches_[size_t(index)];
  swatch->setIcon(SwatchIcon(c));
  swatch->setToolTip(Q(hex));
  swatch->setAccessibleDescription(Q(hex));
}

// With force false, rows holding invalid text are skipped so that a refresh does not wipe what the
// user is typing. syncing_ stays set until the boxes are updated, which silences their toggled
// handlers.
void TAppearancePage::Sync(bool force) {
  syncing_ = true;
  for (int i = 0; i < COLOR_COUNT; ++i)
    if (force || !Invalid(i)) ShowColor(i);
  for (const AppearanceSwitch s : kSwitches) {
    QCheckBox* box = switches_[size_t(s)];
    // A switch that is unavailable is greyed but still shows the model's value.
    box->setEnabled(model_.SwitchAvailable(s));
    box->setChecked(model_.Switch(s));
  }
  reset_->setEnabled(model_.HasEdits());
  syncing_ = false;
}

}  // namespace zvx
