// One application object for every GUI test, headless and on a data folder of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <QByteArray>
#include <QTemporaryDir>

#include "app/AppInit.h"
#include "platform/qt/Application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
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
