// SPDX-License-Identifier: MIT
// The window's keyboard: shortcuts for the theme and the program, the
// mnemonics of the pages and labels, and the list of keys shown by F1.
#include "explorer/qt/ThemeExplorerWindow.h"

#include "explorer/Zoom.h"
#include "explorer/qt/InspectionViews.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

#include <set>

namespace zvx {

namespace {

// Letters taken by the toolbar's labels and button and by the preview list,
// for every page.
constexpr const char* kToolbarLetters = "THBKL";

// Puts '&' before the first letter of `text` not in `taken` (word starts
// first), adds the letter to `taken` and returns the new text; the text
// unchanged when every letter is taken.
QString WithMnemonic(const QString& text, std::set<QChar>& taken) {
  // A letter chosen beforehand stays.
  if (const qsizetype at = text.indexOf('&'); at >= 0 && at + 1 < text.size() && text[at + 1].isLetter()) {
    taken.insert(text[at + 1].toUpper());
    return text;
  }
  auto pick = [&](bool wordStartsOnly) -> qsizetype {
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar c = text[i].toUpper();
      if (!c.isLetter() || taken.count(c)) continue;
      const bool wordStart = i == 0 || !text[i - 1].isLetter() || text[i].isUpper();
      if (!wordStartsOnly || wordStart) return i;
    }
    return -1;
  };
  qsizetype at = pick(true);
  if (at < 0) at = pick(false);
  if (at < 0) return text;
  taken.insert(text[at].toUpper());
  return text.left(at) + '&' + text.mid(at);
}

}  // namespace

void TfrmZVXThemeExplorer::AssignMnemonics() {
  std::set<QChar> global;
  for (const char* c = kToolbarLetters; *c; ++c) global.insert(QChar(*c));
  for (int i = 0; i < pages_->count(); ++i) pages_->setTabText(i, WithMnemonic(pages_->tabText(i), global));
  // The bar above the preview is always in sight: its letters are taken on
  // every page.
  if (inspector_)
    for (QLabel* label : inspector_->ViewBar()->findChildren<QLabel*>())
      if (label->buddy()) label->setText(WithMnemonic(label->text(), global));
  for (int i = 0; i < pages_->count(); ++i) {
    std::set<QChar> taken = global;
    for (QLabel* label : pages_->widget(i)->findChildren<QLabel*>())
      if (label->buddy()) label->setText(WithMnemonic(label->text(), taken));
  }
}

void TfrmZVXThemeExplorer::InstallKeys() {
  AssignMnemonics();
  // Every key of the table that the window binds: on the window, or on the
  // zoomed view while it has the keyboard.
  for (const KeyBinding& k : KeyTable()) {
    if (!k.act) continue;
    QWidget* owner = this;
    Qt::ShortcutContext context = Qt::WindowShortcut;
    if (k.scope == KeyScope::Picture) {
      owner = inspector_->ViewWidget();
      context = Qt::WidgetShortcut;
    }
    for (const QKeySequence& seq : k.keys) {
      auto* s = new QShortcut(seq, owner);
      s->setContext(context);
      const auto act = k.act;
      QObject::connect(s, &QShortcut::activated, this, [this, act] { act(*this); });
    }
  }
}

// Alt+Down and Alt+Up keep their standard meaning on a combo box (open and
// close its list); elsewhere, the toolbar included (whose drop-downs open
// with Down, Enter or Space), they step the theme.
void TfrmZVXThemeExplorer::AltArrow(int step) {
  if (auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget())) {
    if (step > 0)
      combo->showPopup();
    else
      combo->hidePopup();
    return;
  }
  StepTheme(step);
}

void TfrmZVXThemeExplorer::FocusItem(TZVXItem* item) {
  toolbar_->setFocus(Qt::ShortcutFocusReason);
  toolbar_->Select(item, false);
}

void TfrmZVXThemeExplorer::FocusPreview() {
  QWidget* view = inspector_ ? static_cast<QWidget*>(inspector_->ViewWidget()) : nullptr;
  (view && view->isVisible() ? view : static_cast<QWidget*>(list_))->setFocus(Qt::ShortcutFocusReason);
}

void TfrmZVXThemeExplorer::StepTheme(int step) {
  const int n = int(cbiThemes_->Strings.size());
  if (n == 0) return;
  const int from = cbiThemes_->ItemIndex < 0 ? (step > 0 ? -1 : 0) : cbiThemes_->ItemIndex;
  cbiThemes_->ChooseItem(((from + step) % n + n) % n);
}

const std::vector<TfrmZVXThemeExplorer::KeyBinding>& TfrmZVXThemeExplorer::KeyTable() {
  using W = TfrmZVXThemeExplorer;
  using K = QKeySequence;
  // Keys without an action are the controls' own: listed, bound by them.
  static const std::vector<KeyBinding> table{
      {{}, "Tab, Shift+Tab", "the next or previous control, the toolbar's items included", nullptr},
      {{}, "Left, Right", "the previous or next toolbar item", nullptr},
      {{K(Qt::CTRL | Qt::Key_PageDown)}, nullptr, "the next theme", [](W& w) { w.StepTheme(1); }},
      {{K(Qt::CTRL | Qt::Key_PageUp)}, nullptr, "the previous theme", [](W& w) { w.StepTheme(-1); }},
      {{K(Qt::ALT | Qt::Key_Down)}, nullptr, "the next theme (on a list: opens it)", [](W& w) { w.AltArrow(1); }},
      {{K(Qt::ALT | Qt::Key_Up)}, nullptr, "the previous theme (on a list: closes it)", [](W& w) { w.AltArrow(-1); }},
      {{K(Qt::ALT | Qt::Key_T)}, nullptr, "the theme list (Enter or Down opens it)",
       [](W& w) { w.FocusItem(w.cbiThemes_); }},
      {{K(Qt::ALT | Qt::Key_H)}, nullptr, "the preview height (type a number and Enter; Up and Down step it)",
       [](W& w) { w.FocusItem(w.seiPreviewHeight_); }},
      {{K(Qt::ALT | Qt::Key_B)}, nullptr, "the background colour", [](W& w) { w.FocusItem(w.ddiColor_); }},
      {{K(Qt::ALT | Qt::Key_K)}, nullptr, "the checker background on or off",
       [](W& w) {
         w.FocusItem(w.tbiFillCheckerBackground_);
         w.tbiFillCheckerBackground_->Click();
       }},
      {{K(Qt::ALT | Qt::Key_L)}, nullptr, "the preview: the list, or the zoomed view when it shows",
       [](W& w) { w.FocusPreview(); }},
      {{}, "Up, Down, PageUp, PageDown", "in the preview: the row, or scroll a zoomed view", nullptr},
      {{K(Qt::Key_Return), K(Qt::Key_Enter)}, nullptr,
       "in a zoomed view: the pixel cursor on or off (the arrows then move it, Shift+arrows 8 pixels; a click "
       "puts it on a pixel)",
       [](W& w) { w.inspector_->TogglePixelCursor(); }, KeyScope::Picture},
      {{K(Qt::CTRL | Qt::Key_C)}, nullptr, "in a zoomed view: copy the colour under the pixel cursor as RRGGBB",
       [](W& w) { w.inspector_->CopyCursorColor(); }, KeyScope::Picture},
      {{}, "Alt+underlined letter", "a page, or the control beside a label", nullptr},
      {{}, "Home, End, letters", "the first, the last or the named entry of a list", nullptr},
      {{}, "Escape", "closes a popup; in a zoomed view, ends the pixel cursor", nullptr},
      {{K(Qt::CTRL | Qt::Key_Plus), K(Qt::CTRL | Qt::Key_Equal)}, nullptr, "zoom the preview in",
       [](W& w) { w.inspector_->SetZoom(ZoomIn(w.inspector_->Zoom())); }},
      {{K(Qt::CTRL | Qt::Key_Minus)}, nullptr, "zoom the preview out",
       [](W& w) { w.inspector_->SetZoom(ZoomOut(w.inspector_->Zoom())); }},
      {{K(Qt::CTRL | Qt::Key_0)}, nullptr, "zoom back to 1x", [](W& w) { w.inspector_->SetZoom(1); }},
      {{K(Qt::CTRL | Qt::Key_9)}, nullptr, "fit the picture to the view's width, or not",
       [](W& w) { w.inspector_->SetFit(!w.inspector_->Fit()); }},
      {{K(Qt::CTRL | Qt::Key_S)}, nullptr, "save the current view as PNG",
       [](W& w) { w.inspector_->ExportInteractive(); }},
      {{K(Qt::Key_F1)}, nullptr, "this list", [](W& w) { w.ShowKeys(); }},
      {{K(Qt::Key_F5)}, nullptr, "reads the style file in use again", [](W& w) { w.ReloadStyleFile(); }},
      {{K(Qt::CTRL | Qt::Key_Q)}, nullptr, "quits", [](W& w) { w.close(); }},
  };
  return table;
}

QString TfrmZVXThemeExplorer::KeyText(const KeyBinding& k) {
  if (k.keys.empty()) return QString::fromUtf8(k.text);
  QStringList names;
  for (const QKeySequence& seq : k.keys) {
    QString name = seq.toString(QKeySequence::PortableText);
    name.replace("PgDown", "PageDown").replace("PgUp", "PageUp").replace("Return", "Enter");
    if (name.endsWith("++")) name = name.chopped(1) + "plus";
    if (name.endsWith("+-")) name = name.chopped(1) + "minus";
    if (!names.contains(name)) names << name;
  }
  return names.join(", ");
}

QString TfrmZVXThemeExplorer::KeysText() {
  QString text;
  for (const KeyBinding& k : KeyTable()) text += QString("%1: %2\n").arg(KeyText(k), QString::fromUtf8(k.action));
  return text;
}

void TfrmZVXThemeExplorer::ShowKeys() {
  if (!keysHelp_) {
    QString html = "<table cellspacing=4>";
    for (const KeyBinding& k : KeyTable())
      html += QString("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(KeyText(k).toHtmlEscaped(),
                                                                   QString::fromUtf8(k.action).toHtmlEscaped());
    html += "</table>";
    keysHelp_ = new QMessageBox(QMessageBox::NoIcon, "Keys", html, QMessageBox::Close, this);
    keysHelp_->setTextFormat(Qt::RichText);
    keysHelp_->setObjectName("keysHelp");
    keysHelp_->setModal(false);
  }
  keysHelp_->show();
  keysHelp_->raise();
  keysHelp_->activateWindow();
}

}  // namespace zvx
