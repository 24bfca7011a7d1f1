// The reference of the start-up benchmark: a Qt program that only shows an empty window, linked
// with nothing but Qt Widgets. Prints "shown" once the window is on screen and ends at once.
#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget empty;
  empty.resize(800, 600);
  empty.show();
  for (int i = 0; i < 1000; ++i) {
    QApplication::processEvents();
    if (empty.windowHandle() && empty.windowHandle()->isExposed()) break;
  }
  std::printf("shown\n");
  std::fflush(stdout);
  std::_Exit(0);
}
