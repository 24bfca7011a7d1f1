// The built program as a user runs it: on an X server of its own, its windows closed from
// outside as a window manager's close box closes them. Once the main window has closed, whatever
// was asked on the way, the process ends.
#include "ProgramOnScreen.h"

namespace {

using namespace onscreen;

// The sample's fan database without its smoothing mark: loading it makes the factors again,
// says so on a box, and leaves the database altered, so that closing the main window asks
// whether to save it.
TEST(ProgramExit, TheProcessEndsOnceItsMainWindowClosedAfterTheExitQuestion) {
  std::string database;
  ProgramOnScreen run;
  run.Start([&database](const fs::path& data) {
    database = ReadBytes(fs::path(std::getenv("DROVAN_SAMPLE_DIR")) / "fandbf.dat");
    ASSERT_GT(database.size(), 23u);
    // The header: a 15-byte signature, two 16-bit counts, then the 32-bit smoothing mark.
    for (std::size_t at = 19; at < 23; ++at) database[at] = 0;
    std::ofstream(data / "fandbf.dat", std::ios::binary) << database;
  });
  ASSERT_FALSE(::testing::Test::HasFatalFailure());

  // Generous bounds: each only tells a step that never comes from a slow one.
  WindowManagerStandIn& screen = *run.screen;
  const Window maintenance = screen.WaitFor("DBF Maintenance", seconds(60));
  ASSERT_NE(maintenance, 0u) << "no box about the smoothing factors";
  screen.Close(maintenance);
  const Window mainWindow = screen.WaitFor("Drovan2K14-1", seconds(60));
  ASSERT_NE(mainWindow, 0u) << "no main window";
  screen.Close(mainWindow);
  const Window question = screen.WaitFor("Confirm", seconds(30));
  ASSERT_NE(question, 0u) << "no question about the altered fan database";
  screen.Close(question);  // a question closed without a button counts as No

  run.ExpectEndsWithin(seconds(30));
  EXPECT_EQ(ReadBytes(run.data / "fandbf.dat"), database);  // No writes nothing
}

// Minimised, then closed from the task bar: the process ends as from a window on show.
TEST(ProgramExit, TheProcessEndsWhenItsWindowIsClosedWhileMinimised) {
  ProgramOnScreen run;
  run.Start([](const fs::path&) {});
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  WindowManagerStandIn& screen = *run.screen;
  const Window mainWindow = screen.WaitFor("Drovan2K14-1", seconds(60));
  ASSERT_NE(mainWindow, 0u) << "no main window";
  screen.Minimise(mainWindow);
  // The program takes the window for minimised before the close comes, as after a user's click.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  screen.Close(mainWindow);
  run.ExpectEndsWithin(seconds(30));
}

}  // namespace
