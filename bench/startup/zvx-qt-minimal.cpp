// SPDX-License-Identifier: MIT
// A minimal Qt window with the explorer's kinds of widgets (toolbar, theme
// list, preview list, option pages), shown and grabbed to a PNG after its
// first frame: the floor for the explorer window's start-up cost. It has the
// explorer's default size and is saved as the explorer's --screenshot saves:
// rendered straight into a bitmap and written by the same PNG writer.
//
//   zvx-qt-minimal FILE.png
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMainWindow>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>

#include <QImage>

#include <cstdlib>
#include <string>
#include <utility>

#include "framework/platform/Bitmap.h"
#include "framework/platform/Png.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  const QString file = QString::fromLocal8Bit(argv[1]);
  QMainWindow window;
  QToolBar* toolbar = window.addToolBar("Toolbar");
  for (const char* name : {"Open", "Save", "Copy", "Paste"}) toolbar->addAction(name);
  auto* themes = new QComboBox;
  themes->addItems({"First", "Second", "Third"});
  toolbar->addWidget(themes);
  auto* split = new QSplitter;
  auto* list = new QListWidget;
  for (int i = 0; i < 22; ++i) list->addItem(QString("Row %1").arg(i));
  auto* pages = new QTabWidget;
  pages->addTab(new QListWidget, "Options");
  pages->addTab(new QListWidget, "Environment");
  split->addWidget(list);
  split->addWidget(pages);
  window.setCentralWidget(split);
  window.resize(601, 553);
  window.show();
  // The first frame is painted (the window is exposed and drawn) before the
  // grab, as the explorer's --screenshot does.
  QCoreApplication::processEvents();
  // Like the explorer's --screenshot, it ends without tearing the window down.
  zvx::Bitmap bmp(window.width(), window.height());
  {
    QImage view(reinterpret_cast<uchar*>(bmp.Data()), bmp.Width(), bmp.Height(), qsizetype(bmp.Width()) * 4,
                QImage::Format_RGB32);
    window.render(&view, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  uint32_t* p = bmp.Data();
  for (size_t i = 0, n = size_t(bmp.Width()) * size_t(bmp.Height()); i < n; ++i) p[i] &= 0xFFFFFF;
  std::string error;
  const bool saved = zvx::WritePng(std::move(bmp), file.toStdString(), &error);
  std::_Exit(saved ? 0 : 1);
}
