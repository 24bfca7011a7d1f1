#include "app/AppInit.h"

#include <clocale>

#include <QApplication>
#include <QString>

#include "platform/qt/DeferredIconStyle.h"
#include "platform/qt/ScreenFit.h"

namespace app {

void InitApplication() {
  // QApplication takes the user's locale for LC_NUMERIC; printf-style formatting must not.
  std::setlocale(LC_NUMERIC, "C");
  // The application name, not the display name: a display name would be appended to every
  // window title, message box captions included.
  QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
    QApplication::setStyle(new platform::qt::DeferredIconStyle);
    platform::qt::FitFormsToScreen();
  }
}

}  // namespace app
