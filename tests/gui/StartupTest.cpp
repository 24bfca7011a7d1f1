// Start-up and shutdown without a real event loop: the order of the steps, the messages that
// show before any window, and the two questions at exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QTemporaryDir>
#include <QAction>
#include <QMenu>
#include <QTimer>

#include "app/Startup.h"
#include "engine/FanDBF.h"
#include "engine/FanDbfFile.h"
#include "engine/Schedule.h"
#include "engine/FixedText.h"
#include "inhouse/DataBaseMain.h"
#include "inhouse/RangedCurves.h"
#include "inhouse/TableGenerate.h"
#include "mainwindow/CustomUnits.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "platform/core/MessageBox.h"
#include "platform/core/TemporaryFile.h"
#include "platform/qt/Application.h"
#include "tools/Conversion.h"

namespace fs = std::filesystem;
using platform::Answer;

namespace {

struct Shown {
  std::string text;
  std::string caption;
  bool mainWindowExisted;
};

// Records each message with whether the main window existed at that moment; answers from a
// script, else the safe answer.
class StartupRecorder {
 public:
  StartupRecorder() {
    previous_ = platform::SetMessageHandler(
        [this](const std::string& text, const std::string& caption, platform::Buttons buttons) {
          shown.push_back({text, caption, FormMainWindow != nullptr});
          if (!answers.empty()) {
            Answer a = answers.front();
            answers.pop_front();
            return a;
          }
          return buttons == platform::Buttons::Ok ? Answer::Ok : Answer::No;
        });
  }
  ~StartupRecorder() { platform::SetMessageHandler(std::move(previous_)); }

  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (const auto& s : shown) out.push_back(s.caption);
    return out;
  }

  std::vector<Shown> shown;
  std::deque<Answer> answers;

 private:
  platform::MessageHandler previous_;
};

// A small fan database: one size of type "H" with plausible curves and its derate table, and
// a derate table of a type without fans (cleaned at load). With the marker missing the load
// regenerates the smoothing factors.
std::string SmallFanDatabase(bool withMarker, bool withOrphan = true) {
  const FanDbfHeader header =
      MakeFanDbfHeader(1, withOrphan ? 2 : 1, withMarker ? FanDBF::kSmoothingMarker : 0);

  FanRecord fan{};
  SetFixedText(fan.TypeName, "H");
  fan.Size = 122;
  fan.BaseRPM = 1000;
  for (int i = 0; i < 15; ++i) {
    fan.FlowRate[i] = 1000u * static_cast<uint32_t>(i + 1);
    fan.TestRPM[i] = 1000;
    fan.TestSP[i] = static_cast<float>(6.0 - 0.025 * i * i);
    fan.TestBHP[i] = static_cast<float>(2.0 + 0.5 * i);
  }
  fan.MinCFM = 20;
  fan.MaxCFM = 90;
  fan.MinWidth = 50;
  fan.MaxWidth = 100;
  fan.FanDiameter = 12.25f;
  fan.WOV = 17000;
  for (int c = 0; c < 5; ++c) {
    fan.FanRPM[c] = static_cast<uint16_t>(3000 + 500 * c);
    fan.WheelRPM[c] = static_cast<uint16_t>(3000 + 500 * c);
  }
  fan.SPSmoothing = 0.01;
  fan.BHPSmoothing = 0.01;

  DerateTable own{};
  SetFixedText(own.Name, "H");
  DerateTable orphan{};
  SetFixedText(orphan.Name, "ORPHAN");
  for (auto* table : {&own, &orphan}) {
    for (int m = 0; m < DerateTable::kMetals; ++m) {
      for (int r = 0; r < DerateTable::kRows; ++r) table->Factor[m][r] = 1.0f;
    }
  }

  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes.append(reinterpret_cast<const char*>(&fan), sizeof fan);
  bytes.append(reinterpret_cast<const char*>(&own), sizeof own);
  if (withOrphan) bytes.append(reinterpret_cast<const char*>(&orphan), sizeof orphan);
  return bytes;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    saved_ = std::getenv("DROVAN_DATA_DIR");
    setenv("DROVAN_DATA_DIR", data_.c_str(), 1);
  }
  void TearDown() override {
    // Whatever a failed check left behind goes before the next test.
    {
      StartupRecorder quiet;
      app::ShutdownApplication();
    }
    setenv("DROVAN_DATA_DIR", saved_.c_str(), 1);
  }

  bool AllGlobals() const {
    return fanDBF && plotFanCurves && schedule && pdfFanCurves && pdfDrawings && findSolution;
  }
  bool NoGlobals() const {
    return !fanDBF && !plotFanCurves && !schedule && !pdfFanCurves && !pdfDrawings &&
           !findSolution;
  }

  QTemporaryDir root_;
  fs::path data_ = fs::path(root_.path().toStdString()) / "Drovan";
  fs::path sample_ = fs::path(root_.path().toStdString()) / "sample";
  std::string saved_;
};

}  // namespace

TEST_F(Startup, DatabaseMaintenanceShowsBeforeAnyWindowThenFormsAreCreatedHidden) {
  WriteBytes(data_ / "fandbf.dat", SmallFanDatabase(false));
  StartupRecorder recorder;
  app::StartApplication(sample_);

  ASSERT_EQ(recorder.shown.size(), 2u);
  EXPECT_EQ(recorder.shown[0].text, "ORPHAN");
  EXPECT_EQ(recorder.shown[0].caption, "Cleaning Derate tables");
  EXPECT_EQ(recorder.shown[1].text, "Generating Fan Curve Smoothing Factors -- please wait.");
  EXPECT_EQ(recorder.shown[1].caption, "DBF Maintenance");
  for (const auto& s : recorder.shown) EXPECT_FALSE(s.mainWindowExisted) << s.text;

  EXPECT_TRUE(AllGlobals());
  EXPECT_EQ(fanDBF->FanCount, 1);
  ASSERT_NE(FormMainWindow, nullptr);
  ASSERT_NE(FormUnits, nullptr);
  ASSERT_NE(FormCustomUnits, nullptr);
  EXPECT_EQ(FormMainWindow->windowTitle(), "Drovan2K14-1");
  // Nothing is on screen until the event loop shows the main window.
  EXPECT_FALSE(FormMainWindow->isVisible());
  EXPECT_FALSE(FormUnits->isVisible());
  EXPECT_FALSE(FormCustomUnits->isVisible());

  // Each form exists once: creating again keeps the same windows.
  TFormMainWindow* main = FormMainWindow;
  TFormUnits* units = FormUnits;
  app::CreateForms();
  EXPECT_EQ(FormMainWindow, main);
  EXPECT_EQ(FormUnits, units);
}

TEST_F(Startup, NewDataFolderIsSeededAndLoadsWithoutMessages) {
  const char* savedSample = std::getenv("DROVAN_SAMPLE_DIR");
  const std::string previousSample = savedSample ? savedSample : "";
  unsetenv("DROVAN_SAMPLE_DIR");
  const std::string clean = SmallFanDatabase(true, false);
  WriteBytes(sample_ / "fandbf.dat", clean);

  StartupRecorder recorder;
  app::StartApplication(sample_);
  if (savedSample) setenv("DROVAN_SAMPLE_DIR", previousSample.c_str(), 1);

  EXPECT_TRUE(recorder.shown.empty());
  EXPECT_EQ(ReadBytes(data_ / "fandbf.dat"), clean);
  for (const char* folder : {"PDF", "Schedule", "Fan Value", "Excel"}) {
    EXPECT_TRUE(fs::is_directory(data_ / folder)) << folder;
  }
  ASSERT_TRUE(fanDBF);
  EXPECT_TRUE(fanDBF->IsLoaded);
  EXPECT_EQ(fanDBF->FanCount, 1);
  // The start leaves the file system's kind to the system: /proc's is none known as local.
  EXPECT_TRUE(platform::LocksReachEveryWriter(data_));
  EXPECT_FALSE(platform::LocksReachEveryWriter("/proc"));
}

// A data folder that cannot be made is named with its reason and the variable that moves it, in
// the one box of the start; without HOME the first start says which folder it uses, and later
// starts say nothing.
// Unsets variables and changes the current folder for one scope.
class ScopedPlace {
 public:
  explicit ScopedPlace(std::vector<std::string> names) : names_(std::move(names)) {
    for (const std::string& name : names_) {
      const char* value = std::getenv(name.c_str());
      values_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name.c_str());
    }
  }
  ~ScopedPlace() {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (values_[i]) setenv(names_[i].c_str(), values_[i]->c_str(), 1);
    }
    fs::current_path(current_);
  }

 private:
  std::vector<std::string> names_;
  std::vector<std::optional<std::string>> values_;
  fs::path current_ = fs::current_path();
};

TEST_F(Startup, TheDataFolderIsNamedWhenItCannotBeMadeOrHomeIsNotSet) {
  ScopedPlace noSample({"DROVAN_SAMPLE_DIR"});
  WriteBytes(sample_ / "fandbf.dat", SmallFanDatabase(true, false));
  const fs::path root = root_.path().toStdString();

  WriteBytes(root / "plain", "a file, not a folder");
  const fs::path blocked = root / "plain" / "Drovan";
  setenv("DROVAN_DATA_DIR", blocked.c_str(), 1);
  {
    StartupRecorder recorder;
    app::StartApplication(sample_);
    // Ours alone: the fan database makes no file in a folder that is not there, nor says so.
    ASSERT_EQ(recorder.shown.size(), 1u) << recorder.shown.back().text;
    const Shown& first = recorder.shown[0];
    EXPECT_EQ(first.caption, "Data Folder Error");
    EXPECT_FALSE(first.mainWindowExisted);
    for (const std::string& part : {blocked.string(), std::string("Not a directory"), std::string("DROVAN_DATA_DIR")}) {
      EXPECT_NE(first.text.find(part), std::string::npos) << first.text;
    }
    app::ShutdownApplication();
  }

  ScopedPlace nowhere({"DROVAN_DATA_DIR", "HOME", "XDG_DOCUMENTS_DIR"});
  fs::current_path(root);
  std::vector<std::vector<std::string>> said;
  for (int start = 0; start < 2; ++start) {
    StartupRecorder recorder;
    app::StartApplication(sample_);
    said.emplace_back();
    for (const Shown& s : recorder.shown) said.back().push_back(s.caption + ": " + s.text);
    app::ShutdownApplication();
  }
  EXPECT_EQ(said[0], std::vector<std::string>{"Data Folder: HOME is not set, so the data folder is " +
                                              (root / "Drovan").string() +
                                              ".\nSet DROVAN_DATA_DIR to use another folder."});
  EXPECT_TRUE(said[1].empty());
  EXPECT_TRUE(fs::exists(root / "Drovan" / "fandbf.dat"));
}

// The database question comes while every window is still there; the project question of
// the main window's destroy step can only come after it. No to both writes nothing.
TEST_F(Startup, ShutdownAsksAboutTheDatabaseFirstAndNoWritesNothing) {
  const std::string original = SmallFanDatabase(true);
  WriteBytes(data_ / "fandbf.dat", original);
  StartupRecorder recorder;
  app::StartApplication(sample_);
  ASSERT_TRUE(fanDBF->IsAltered);  // the orphan table was cleaned
  schedule->IsModified = 1;
  recorder.shown.clear();
  // The main window goes with schedule and pdfFanCurves still whole.
  bool globalsWhileMainWindowWent = false;
  QObject::connect(FormMainWindow, &QObject::destroyed, [&] {
    globalsWhileMainWindowWent = AllGlobals() && !FormUnits && !FormCustomUnits;
  });

  recorder.answers = {Answer::No, Answer::No};
  app::ShutdownApplication();

  ASSERT_GE(recorder.shown.size(), 1u);
  EXPECT_EQ(recorder.shown[0].text, "Fan DataBase has been altered.  Save the new Data?");
  EXPECT_EQ(recorder.shown[0].caption, "Confirm");
  EXPECT_TRUE(recorder.shown[0].mainWindowExisted);
  for (size_t i = 1; i < recorder.shown.size(); ++i) {
    EXPECT_EQ(recorder.shown[i].text, "Project has changed. Save before Proceeding?");
  }
  EXPECT_TRUE(globalsWhileMainWindowWent);
  EXPECT_EQ(ReadBytes(data_ / "fandbf.dat"), original);
  EXPECT_TRUE(fs::is_empty(data_ / "Schedule"));
  EXPECT_EQ(FormMainWindow, nullptr);
  EXPECT_EQ(FormUnits, nullptr);
  EXPECT_EQ(FormCustomUnits, nullptr);
  EXPECT_TRUE(NoGlobals());
}

TEST_F(Startup, YesToTheDatabaseQuestionRewritesIt) {
  WriteBytes(data_ / "fandbf.dat", SmallFanDatabase(true));
  {
    StartupRecorder recorder;
    app::StartApplication(sample_);
    recorder.shown.clear();
    recorder.answers = {Answer::Yes};
    app::ShutdownApplication();
    EXPECT_EQ(recorder.Captions(), (std::vector<std::string>{"Confirm"}));
  }
  // The cleaned database was saved: the next start has nothing to clean and asks nothing.
  StartupRecorder recorder;
  app::StartApplication(sample_);
  app::ShutdownApplication();
  EXPECT_TRUE(recorder.shown.empty());
  EXPECT_EQ(ReadBytes(data_ / "fandbf.dat").size(), SmallFanDatabase(true, false).size());
}

TEST_F(Startup, AnUnchangedRunAsksNothingAtExit) {
  WriteBytes(data_ / "fandbf.dat", SmallFanDatabase(true, false));
  StartupRecorder recorder;
  app::StartApplication(sample_);
  app::ShutdownApplication();
  EXPECT_TRUE(recorder.shown.empty());
  EXPECT_TRUE(NoGlobals());
}

TEST(StartupOptions, OnlyTheInHouseOptionAsksForTheMakersTools) {
  struct Case {
    std::vector<const char*> argv;
    bool inHouse;
  } cases[] = {{{"drovan"}, false},
               {{"drovan", "--inhouse"}, true},
               {{"drovan", "project.prj", "--inhouse"}, true},
               {{"drovan", "--INHOUSE"}, false},
               {{"drovan", "--inhouse=1"}, false},
               {{"--inhouse"}, false}};  // the program's own name is no option
  for (const Case& c : cases) {
    EXPECT_EQ(app::InHouseToolsRequested(static_cast<int>(c.argv.size()), c.argv.data()),
              c.inHouse)
        << c.argv.size() << " arguments";
  }
}

TEST_F(Startup, TheInHouseToolsShowOnlyWhenAskedForAndOpenTheirWindows) {
  WriteBytes(data_ / "fandbf.dat", SmallFanDatabase(true, false));
  for (bool inHouse : {false, true}) {
    SCOPED_TRACE(inHouse ? "with the option" : "without it");
    StartupRecorder recorder;
    app::StartApplication(sample_, inHouse);
    TFormMainWindow* w = FormMainWindow;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->InHouse1->menuAction()->isVisible(), inHouse);
    EXPECT_EQ(w->InHouse1->menuAction()->isEnabled(), inHouse);
    EXPECT_EQ(w->ConversionTable2->isVisible(), inHouse);
    if (inHouse) {
      const std::pair<QAction*, QWidget*> commands[] = {{w->FanDatabase1, FormDataBaseView},
                                                        {w->RangedCurves1, FormRangedCurves},
                                                        {w->FanTables1, FormTableGenerator},
                                                        {w->ConversionTable2, FormConversion}};
      for (const auto& [command, window] : commands) {
        ASSERT_NE(window, nullptr) << command->text().toStdString();
        EXPECT_FALSE(window->isVisible());
        command->trigger();
        EXPECT_TRUE(window->isVisible()) << command->text().toStdString();
        window->hide();
      }
    }
    app::ShutdownApplication();
  }
}

TEST_F(Startup, EventLoopEndsWhenTheMainWindowClosesEvenWithAToolWindowOpen) {
  WriteBytes(data_ / "fandbf.dat", SmallFanDatabase(true));
  StartupRecorder recorder;
  app::StartApplication(sample_);
  auto* application = static_cast<platform::qt::Application*>(QCoreApplication::instance());
  bool timedOut = false;
  QTimer::singleShot(0, [] {
    FormUnits->show();
    FormMainWindow->close();
  });
  QTimer guard;  // stops a loop that would never end
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    timedOut = true;
    QCoreApplication::quit();
  });
  guard.start(10000);
  app::RunMainWindow(*application);  // returns only when the loop has ended
  EXPECT_FALSE(timedOut);
  EXPECT_FALSE(FormMainWindow->isVisible());
  EXPECT_TRUE(FormUnits->isVisible());
  FormUnits->hide();
}
