#pragma once
// A command run inside the program's own event loop, as the user's click runs: the loop has to
// end by itself once the main window has closed.
#include <QCoreApplication>
#include <QTimer>
#include <functional>
#include <ostream>

#include "app/Startup.h"
#include "mainwindow/MainWindow.h"
#include "platform/qt/Application.h"

enum class LoopEnd {
  KeptOpen,  // the main window stayed open; the loop was left for the test to go on
  Ended,     // the main window closed and the program ended its loop
  Hung,      // the main window closed and the loop went on
};

inline void PrintTo(LoopEnd end, std::ostream* os) {
  const char* names[] = {"KeptOpen", "Ended", "Hung"};
  *os << names[static_cast<int>(end)];
}

// `graceMs` is how long the loop may take to end once the window has closed: a bound that marks
// a loop that would never end, not a speed.
inline LoopEnd RunInProgramLoop(const std::function<void()>& command, int graceMs = 5000) {
  auto* application = static_cast<platform::qt::Application*>(QCoreApplication::instance());
  LoopEnd end = LoopEnd::Ended;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&end] {
    end = LoopEnd::Hung;
    QCoreApplication::exit(0);
  });
  QTimer::singleShot(0, application, [&] {
    command();
    if (FormMainWindow != nullptr && FormMainWindow->isVisible()) {
      end = LoopEnd::KeptOpen;
      QCoreApplication::exit(0);
      return;
    }
    guard.start(graceMs);
  });
  app::RunMainWindow(*application);
  guard.stop();
  return end;
}
