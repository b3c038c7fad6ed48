// A minimal Qt window with the explorer's kinds of widgets (toolbar, theme
// list, preview list, option pages), shown and grabbed to a PNG after its
// first frame: the floor for the explorer window's start-up cost.
//
//   zvx-qt-minimal FILE.png
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMainWindow>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>

#include <cstdlib>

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
  window.resize(800, 600);
  window.show();
  // The first frame is painted (the window is exposed and drawn) before the
  // grab, as the explorer's --screenshot does.
  QCoreApplication::processEvents();
  // Like the explorer's --screenshot, it ends without tearing the window down.
  const bool saved = window.grab().save(file);
  std::_Exit(saved ? 0 : 1);
}
