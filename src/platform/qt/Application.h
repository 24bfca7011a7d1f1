#pragma once
// The application object and the exception display. Handlers are connected through Guarded
// (Handler.h), which shows their errors; notify() is the last net for anything else.
#include <exception>

#include <QApplication>

namespace platform::qt {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Shows the exception's text as it stands, captioned with the application title.
  static void ShowException(const std::exception& error);
  static void ShowUnknownException();
};

}  // namespace platform::qt
