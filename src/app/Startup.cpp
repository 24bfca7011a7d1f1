#include "app/Startup.h"

#include <exception>

#include "app/AppInit.h"
#include "app/DataFolderSetup.h"
#include "drawings/PDFDrawings.h"
#include "engine/FanDBF.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"
#include "platform/core/DataFolder.h"
#include "platform/qt/Application.h"
#include "platform/qt/MessageBoxQt.h"

namespace app {
namespace {

template <typename T>
void Release(T*& object) {
  delete object;
  object = nullptr;
}

}  // namespace

void InitGlobalObjects() {
  fanDBF = new FanDBF();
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

void StartApplication(const std::filesystem::path& sampleFolder) {
  SetUpDataFolder(platform::DataFolder(), sampleFolder);
  InitGlobalObjects();
  CreateForms();
}

void ShutdownApplication() {
  if (fanDBF) fanDBF->SaveIfAltered();
  DestroyForms();
  ExitGlobalObjects();
}

int WinMain(platform::qt::Application& application, const std::filesystem::path& sampleFolder) {
  InitApplication();
  platform::qt::InstallMessageBoxHandler();
  try {
    StartApplication(sampleFolder);
    RunMainWindow(application);
  } catch (const std::exception& error) {
    platform::qt::Application::ShowException(error);
  }
  ShutdownApplication();
  return 0;
}

}  // namespace app
