// SPDX-License-Identifier: MIT
// What the window tests share: one application per process, whichever suite
// starts first, a teardown that closes the windows a test left open, and the
// fixture of a fresh explorer window per test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPoint>
#include <QTest>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

#include "explorer/qt/ThemeExplorerWindow.h"
#include "explorer/qt/ZVXPopup.h"
#include "explorer/qt/ZVXShadows.h"
#include "framework/platform/Environment.h"
#include "themes/ZVXThemeList.h"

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

// Every theme registered once per suite, a fresh explorer window per test;
// afterwards the windows the test left open are closed and the desktop is
// Classic again. A suite sets its desktop and theme, then opens the window.
class ExplorerWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    GuiApp();
    RegisterAllThemes();
  }
  // Creates and shows the window and waits until it is exposed; `activate`
  // also waits until it is the active window.
  bool OpenWindow(bool activate = true) {
    window = std::make_unique<TfrmZVXThemeExplorer>();
    if (activate) return ShowActive(window.get());
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return false;
    QApplication::processEvents();
    return true;
  }
  void TearDown() override {
    CloseOtherTopLevels(window.get());
    window.reset();
    QApplication::processEvents();
    SetEnvironment(Environment::Classic());
  }
  static void Flush() {
    QApplication::processEvents();
    QApplication::processEvents();
  }
  static QPoint Centre(const TRect& r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

  std::unique_ptr<TfrmZVXThemeExplorer> window;
};

}  // namespace zvx::testing
