#include "app/AppInit.h"

#include <clocale>

#include <QCoreApplication>
#include <QString>

namespace app {

void InitApplication() {
  // QApplication takes the user's locale for LC_NUMERIC; printf-style formatting must not.
  std::setlocale(LC_NUMERIC, "C");
  // The application name, not the display name: a display name would be appended to every
  // window title, message box captions included.
  QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
}

}  // namespace app
