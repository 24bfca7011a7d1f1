// The program entry.
#include <QCoreApplication>

#include "app/DataFolderSetup.h"
#include "app/Startup.h"
#include "platform/qt/Application.h"

int main(int argc, char** argv) {
  platform::qt::Application application(argc, argv);
  // The sample data sit beside the program in the build tree and under share/ once installed.
  const std::filesystem::path programFolder =
      QCoreApplication::applicationDirPath().toStdString();
  return app::WinMain(application,
                      app::ShippedSampleFolder(programFolder,
                                               {DROVAN_SAMPLE_FROM_BUILD, DROVAN_SAMPLE_FROM_BIN}),
                      app::InHouseToolsRequested(argc, argv));
}
