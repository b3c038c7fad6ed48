// What the window tests share: one application per process, whichever suite
// starts first, and a teardown that closes the windows a test left open.
#pragma once

#include <QApplication>
#include <QTest>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace zvx::testing {

inline QApplication& GuiApp() {
  static int argc = 1;
  static char name[] = "test_gui";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QCoreApplication::instance());
}

// Shows the window and waits until it is exposed and active.
inline bool ShowActive(QWidget* window) {
  window->show();
  if (!QTest::qWaitForWindowExposed(window)) return false;
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) return false;
  QApplication::processEvents();
  return true;
}

// Closes every visible top-level window but `keep`. Closing a popup frees its
// shadow windows, so the list is held through guarded pointers.
inline void CloseOtherTopLevels(const QWidget* keep) {
  std::vector<QPointer<QWidget>> tops;
  for (QWidget* w : QApplication::topLevelWidgets()) tops.emplace_back(w);
  for (const QPointer<QWidget>& w : tops)
    if (w && w != keep && w->isVisible()) w->close();
}

}  // namespace zvx::testing
