// The program entry.
#include "app/Startup.h"
#include "platform/qt/Application.h"

int main(int argc, char** argv) {
  platform::qt::Application application(argc, argv);
  return app::WinMain(application, DROVAN_SAMPLE_DIR);
}
