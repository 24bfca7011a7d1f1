#pragma once
// Start-up and shutdown of the program. The steps are separate functions so that a test can run
// them without an event loop:
//   StartApplication: data folder, the six global objects, the main window (hidden)
//   WinMain: the above, then the main window shown and the event loop until it closes
//   ShutdownApplication: the fan database's save step, the forms, the global objects
#include <filesystem>
#include <vector>

namespace platform::qt {
class Application;
}

namespace app {

// Builds fanDBF, plotFanCurves, schedule, pdfFanCurves, pdfDrawings and findSolution in this
// order. Building fanDBF loads the fan database, whose messages may show before any window; where
// the shipped sample fan database is due (its copy, or the data folder, failed this start) a
// missing file is left for it rather than made empty.
void InitGlobalObjects(bool fanSampleDue = false);
// Releases them in reverse order; every pointer is null afterwards.
void ExitGlobalObjects();

// One form of the program and the step that creates it (when it is not there yet; a form made on
// use only once CreateForms has run).
struct FormStep {
  const char* name;
  void (*create)();
  // Made by CreateForms; the others are made when first used.
  bool atStart = false;
};
// The forms in the program's order, the main window first.
const std::vector<FormStep>& FormSteps();

// Creates the main window (hidden) and lets every other form be made when first used.
void CreateForms();
// Destroys the forms that were made, the main window last; its destroy step may ask about the
// project. No form is made from here on.
void DestroyForms();

// Shows the main window (its first show starts an empty project) and runs the event loop until
// the main window is closed, even while tool windows are still open.
void RunMainWindow(platform::qt::Application& application);

// Needs the application object (InitApplication done). The data folder gets each file of the
// sample folder that it lacks. inHouseTools shows the maker's own tools for the whole run.
void StartApplication(const std::filesystem::path& sampleFolder, bool inHouseTools = false);

// The command-line option that shows the maker's own tools.
inline constexpr const char* kInHouseOption = "--inhouse";
// Whether the program's arguments (the program's name first) ask for those tools.
bool InHouseToolsRequested(int argc, const char* const* argv);
// The fan database's question first, then the forms (the project's question), then the globals.
void ShutdownApplication();

// The whole run: application set-up, message boxes on screen, start, event loop, shutdown.
// Returns the exit code, 0.
int WinMain(platform::qt::Application& application, const std::filesystem::path& sampleFolder,
            bool inHouseTools = false);

}  // namespace app
