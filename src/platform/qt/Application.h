#pragma once
// The application object. Its notify() is the exception display: an exception that leaves an
// event handler is shown in a message box and the event loop goes on.
#include <exception>

#include <QApplication>

namespace platform::qt {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Shows the exception's text as it stands, captioned with the application title.
  static void ShowException(const std::exception& error);
};

}  // namespace platform::qt
