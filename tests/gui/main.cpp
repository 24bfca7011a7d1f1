// One application object for every GUI test, headless and on a data folder of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "WindowShape.h"

#include "app/AppInit.h"
#include "platform/qt/Application.h"

int main(int argc, char** argv) {
  // Offscreen, on its own screen and a large one beside it that holds every window shape a test
  // names (WindowShape.h). A run given another platform or screens of its own keeps them.
  QTemporaryDir screens;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM") == "offscreen") {
    QFile configuration(screens.filePath(QStringLiteral("screens.json")));
    if (screens.isValid() && configuration.open(QIODevice::WriteOnly) &&
        configuration.write(windowshape::Configuration()) > 0 && configuration.flush()) {
      qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configuration.fileName().toUtf8());
    } else {
      qputenv("QT_QPA_PLATFORM", "offscreen");
    }
  }
  // Never the user's documents: a test that needs other data sets its own folder.
  QTemporaryDir dataRoot;
  if (qEnvironmentVariableIsEmpty("DROVAN_DATA_DIR")) {
    qputenv("DROVAN_DATA_DIR", (dataRoot.path() + "/Drovan").toUtf8());
  }
  // No message box handler is installed: an unexpected message goes to stderr with the safe
  // answer instead of blocking on a box nobody can see. Tests record with MessageRecorder.
  platform::qt::Application application(argc, argv);
  app::InitApplication();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
