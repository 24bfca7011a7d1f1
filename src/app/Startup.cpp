#include "app/Startup.h"

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "app/AppInit.h"
#include "app/DataFolderSetup.h"
#include "drawings/sheet/PDFDrawings.h"
#include "engine/FanDBF.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"
#include "mainwindow/MainWindow.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"
#include "platform/core/DataFolder.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Application.h"
#include "platform/qt/MessageBoxQt.h"
#include "platform/qt/StartUpWarmUp.h"

namespace app {
namespace {

template <typename T>
void Release(T*& object) {
  delete object;
  object = nullptr;
}

}  // namespace

void InitGlobalObjects(bool fanSampleDue) {
  fanDBF = new FanDBF(fanSampleDue ? FanDBF::WhenMissing::LeaveForTheSample
                                   : FanDBF::WhenMissing::MakeEmpty);
  plotFanCurves = new PlotFanCurves();
  schedule = new Schedule();
  pdfFanCurves = new PDFFanCurves();
  pdfDrawings = new PDFDrawings();
  findSolution = new FindSolution();
}

void ExitGlobalObjects() {
  Release(findSolution);
  Release(pdfDrawings);
  Release(pdfFanCurves);
  Release(schedule);
  Release(plotFanCurves);
  Release(fanDBF);
}

void StartApplication(const std::filesystem::path& sampleFolder, bool inHouseTools) {
  platform::qt::StartUpWarmUp warmUp;
  const std::filesystem::path folder = platform::DataFolder();
  std::error_code ec;
  const bool firstStart = !std::filesystem::exists(folder, ec);
  std::string problem;
  SetUpDataFolder(folder, sampleFolder, &problem);
  // Said before the fan database is loaded, which then reports what is missing.
  const std::string where = platform::DataFolderInCurrentFolder()
                                ? "HOME is not set, so the data folder is " + folder.string() + ".\n"
                                : std::string();
  if (!problem.empty()) {
    platform::ShowMessage(where + problem, "Data Folder Error");
  } else if (firstStart && !where.empty()) {
    platform::ShowMessage(where + "Set DROVAN_DATA_DIR to use another folder.", "Data Folder");
  }
  // A sample fan database that could not be copied in comes at the next start with room; where
  // the folder itself could not be made, its box has said all, and no empty file is tried there.
  const bool fanSampleDue =
      !problem.empty() &&
      (!std::filesystem::is_directory(folder, ec) ||
       (std::filesystem::exists(sampleFolder / FanDBF::kFileName, ec) &&
        !std::filesystem::exists(std::filesystem::symlink_status(folder / FanDBF::kFileName, ec))));
  InitGlobalObjects(fanSampleDue);
  warmUp.Wait();
  CreateForms();
  if (inHouseTools && FormMainWindow) FormMainWindow->ShowInHouseTools();
}

bool InHouseToolsRequested(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] != nullptr && std::string_view(argv[i]) == kInHouseOption) return true;
  }
  return false;
}

void ShutdownApplication() {
  // A loop that ended without the main window's close (an exception) asks here, where nothing
  // can keep the program open any more.
  if (fanDBF && !(FormMainWindow && FormMainWindow->ExitAnswered())) fanDBF->SaveIfAltered();
  DestroyForms();
  ExitGlobalObjects();
}

int WinMain(platform::qt::Application& application, const std::filesystem::path& sampleFolder,
            bool inHouseTools) {
  InitApplication();
  platform::qt::InstallMessageBoxHandler();
  try {
    StartApplication(sampleFolder, inHouseTools);
    RunMainWindow(application);
  } catch (const std::exception& error) {
    platform::qt::Application::ShowException(error);
  }
  ShutdownApplication();
  return 0;
}

}  // namespace app
