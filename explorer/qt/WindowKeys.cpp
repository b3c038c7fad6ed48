// The window's keyboard: shortcuts for the theme and the program, the
// mnemonics of the pages and labels, and the list of keys shown by F1.
#include "explorer/qt/ThemeExplorerWindow.h"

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
  for (int i = 0; i < pages_->count(); ++i) {
    std::set<QChar> taken = global;
    for (QLabel* label : pages_->widget(i)->findChildren<QLabel*>())
      if (label->buddy()) label->setText(WithMnemonic(label->text(), taken));
  }
}

void TfrmZVXThemeExplorer::InstallKeys() {
  AssignMnemonics();
  auto key = [this](const QKeySequence& seq, auto slot) {
    auto* s = new QShortcut(seq, this);
    QObject::connect(s, &QShortcut::activated, this, slot);
  };
  key(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { StepTheme(1); });
  key(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { StepTheme(-1); });
  // Alt+Down and Alt+Up keep their standard meaning on a combo box (open and
  // close its list); elsewhere, the toolbar included (whose drop-downs open
  // with Down, Enter or Space), they step the theme.
  const auto altArrow = [this](int step) {
    QWidget* focus = QApplication::focusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(focus)) {
      if (step > 0)
        combo->showPopup();
      else
        combo->hidePopup();
      return;
    }
    StepTheme(step);
  };
  key(QKeySequence(Qt::ALT | Qt::Key_Down), [altArrow] { altArrow(1); });
  key(QKeySequence(Qt::ALT | Qt::Key_Up), [altArrow] { altArrow(-1); });
  key(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
  key(QKeySequence(Qt::Key_F1), [this] { ShowKeys(); });
  // The toolbar's labels name the item after them; the button its own caption.
  auto focusItem = [this](TZVXItem* item) {
    toolbar_->setFocus(Qt::ShortcutFocusReason);
    toolbar_->Select(item, false);
  };
  key(QKeySequence(Qt::ALT | Qt::Key_T), [this, focusItem] { focusItem(cbiThemes_); });
  key(QKeySequence(Qt::ALT | Qt::Key_H), [this, focusItem] { focusItem(seiPreviewHeight_); });
  key(QKeySequence(Qt::ALT | Qt::Key_B), [this, focusItem] { focusItem(ddiColor_); });
  key(QKeySequence(Qt::ALT | Qt::Key_K), [this, focusItem] {
    focusItem(tbiFillCheckerBackground_);
    tbiFillCheckerBackground_->Click();
  });
  // The preview: Alt+L, the list or the zoomed view, whichever shows.
  key(QKeySequence(Qt::ALT | Qt::Key_L), [this] { FocusPreview(); });
  key(QKeySequence(Qt::Key_F5), [this] { ReloadStyleFile(); });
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

namespace {

struct KeyLine {
  const char* keys;
  const char* action;
};
constexpr KeyLine kKeys[] = {
    {"Tab, Shift+Tab", "the next or previous control, the toolbar's items included"},
    {"Left, Right", "the previous or next toolbar item"},
    {"Ctrl+PageDown, Alt+Down", "the next theme (on a list: Alt+Down opens it)"},
    {"Ctrl+PageUp, Alt+Up", "the previous theme (on a list: Alt+Up closes it)"},
    {"Alt+T", "the theme list (Enter or Down opens it)"},
    {"Alt+H", "the preview height (type a number and Enter; Up and Down step it)"},
    {"Alt+B", "the background colour"},
    {"Alt+K", "the checker background on or off"},
    {"Alt+L", "the preview (arrows, PageUp and PageDown scroll a zoomed view)"},
    {"Alt+underlined letter", "a page, or the control beside a label"},
    {"Home, End, letters", "the first, the last or the named entry of a list"},
    {"Escape", "closes a popup"},
    {"Ctrl+plus, Ctrl+minus, Ctrl+0", "zoom the preview in, out, back to 1x"},
    {"Ctrl+S", "save the current view as PNG"},
    {"F1", "this list"},
    {"F5", "reads the style file in use again"},
    {"Ctrl+Q", "quits"},
};

}  // namespace

QString TfrmZVXThemeExplorer::KeysText() {
  QString text;
  for (const KeyLine& k : kKeys) text += QString("%1: %2\n").arg(k.keys, k.action);
  return text;
}

void TfrmZVXThemeExplorer::ShowKeys() {
  if (!keysHelp_) {
    QString html = "<table cellspacing=4>";
    for (const KeyLine& k : kKeys)
      html += QString("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(QString(k.keys).toHtmlEscaped(),
                                                                   QString(k.action).toHtmlEscaped());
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
