// SPDX-License-Identifier: MIT
// How the desktop knows the window: the program's icon, and a window class
// and application id that match the desktop entry zvx-theme-explorer.
#include "explorer/qt/ThemeExplorerWindow.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#ifdef ZVX_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace zvx {

namespace {

// The icon of the desktop entry when the icon theme has it; otherwise the
// same picture drawn here: a window with a toolbar and one hot button.
QPixmap PaintIcon(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 128.0, size / 128.0);
  p.setPen(QPen(QColor(0x3a, 0x5a, 0x8c), 4));
  p.setBrush(QColor(0xff, 0xff, 0xff));
  p.drawRoundedRect(QRectF(8, 14, 112, 100), 10, 10);
  QLinearGradient bar(0, 16, 0, 44);
  bar.setColorAt(0, QColor(0xfb, 0xfc, 0xfe));
  bar.setColorAt(1, QColor(0xc9, 0xd6, 0xea));
  p.setPen(Qt::NoPen);
  p.setBrush(bar);
  p.drawRect(QRectF(10, 16, 108, 28));
  QLinearGradient hot(0, 20, 0, 40);
  hot.setColorAt(0, QColor(0xff, 0xe7, 0xa6));
  hot.setColorAt(1, QColor(0xf7, 0xb5, 0x44));
  p.setPen(QPen(QColor(0xc0, 0x80, 0x20), 2));
  p.setBrush(hot);
  p.drawRect(QRectF(44, 20, 24, 20));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x3a, 0x5a, 0x8c));
  for (int i = 0; i < 4; ++i) p.drawRect(QRectF(20, 56 + i * 14, 88 - i * 14, 6));
  return pm;
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon = QIcon::fromTheme(kDesktopEntryName);
  if (!icon.isNull()) return icon;
  for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(PaintIcon(size));
  return icon;
}

void TfrmZVXThemeExplorer::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
#ifdef ZVX_HAVE_XCB
  // The window class that X11 desktops match with the desktop entry; set
  // before the window is mapped. The toolkit names it after the program.
  if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
    if (xcb_connection_t* c = x11->connection()) {
      static const char kClass[] = "zvx-theme-explorer\0zvx-theme-explorer";
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(winId()), XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                          sizeof kClass, kClass);
      xcb_flush(c);
    }
  }
#endif
}

}  // namespace zvx
