#include "platform/qt/Application.h"

#include "platform/core/MessageBox.h"

namespace platform::qt {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  // The handler's remaining steps are skipped; what it changed before the throw stays changed.
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {  // ConvertError and every other error
    ShowException(error);
  } catch (...) {
    ShowUnknownException();
  }
  return false;
}

void Application::ShowException(const std::exception& error) {
  ShowMessage(error.what(), applicationName().toStdString());
}

}  // namespace platform::qt

namespace platform::qt {

void Application::ShowUnknownException() {
  ShowMessage("Unknown exception", applicationName().toStdString());
}

}  // namespace platform::qt
