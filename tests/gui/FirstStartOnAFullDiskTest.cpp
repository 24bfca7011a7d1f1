// The whole program's first start on a disk that fills midway, a second start on the still full
// disk, and the next one once room is made: the full disk is named each time, the fan database
// waits for its sample, and then the folder is complete and a selection, a Save As and a PDF work.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "SampleDuty.h"
#include "SmallDisk.h"
#include "app/Startup.h"
#include "engine/FanDBF.h"
#include "engine/FindSolution.h"
#include "mainwindow/MainWindow.h"
#include "output/GlobalObjects.h"
#include "platform/core/MessageRecorder.h"
#include "platform/qt/Desktop.h"
#include "support/AnotherUser.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kFreshProcess = "DROVAN_FIRST_START_ALONE";
}  // namespace

TEST(DataFolderSetup, AProgramFirstStartedOnAFullDiskWorksOnceRoomIsMade) {
  // Run again in a process of its own: threads that earlier tests' windows left in this one may
  // hold locks that the forked child of the small disk could never take.
  if (!qEnvironmentVariableIsSet(kFreshProcess)) {
    QProcess alone;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kFreshProcess, QStringLiteral("1"));
    alone.setProcessEnvironment(environment);
    alone.setProcessChannelMode(QProcess::MergedChannels);
    alone.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=DataFolderSetup."
                                "AProgramFirstStartedOnAFullDiskWorksOnceRoomIsMade")});
    ASSERT_TRUE(alone.waitForFinished(120000));
    const std::string output = alone.readAll().toStdString();
    ASSERT_EQ(alone.exitCode(), 0) << output;
    if (output.find(kNeedsSuperUser) != std::string::npos) GTEST_SKIP() << kNeedsSuperUser;
    return;
  }
  const char* sample = std::getenv("DROVAN_SAMPLE_DIR");
  ASSERT_TRUE(sample && fs::exists(fs::path(sample) / "fandbf.dat"));
  QTemporaryDir root;
  const DiskRun run = OnSmallDisk(
      fs::path(root.path().toStdString()) / "small",
      [&](const SmallDisk& disk) {
        const fs::path data = disk.Folder() / "Drovan";
        setenv("DROVAN_DATA_DIR", data.c_str(), 1);
        // The first start and one more on the still full disk: the fan database's name is
        // left free for its sample each time.
        for (int start = 1; start <= 2; ++start) {
          SCOPED_TRACE("start " + std::to_string(start) + " on the full disk");
          platform::MessageRecorder messages;
          app::StartApplication(sample);
          ASSERT_FALSE(messages.Messages().empty());
          EXPECT_EQ(messages.Messages()[0].caption, "Data Folder Error");
          EXPECT_NE(messages.Texts()[0].find(
                        "the disk is full. Free some space on it, then start the program again."),
                    std::string::npos)
              << messages.Texts()[0];
          EXPECT_FALSE(fs::exists(fs::symlink_status(data / FanDBF::kFileName)));
          app::ShutdownApplication();
        }
        fs::remove(disk.Folder() / "filler");
        platform::MessageRecorder messages;
        app::StartApplication(sample);
        EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
        ASSERT_TRUE(fanDBF && fanDBF->IsLoaded && fanDBF->FanCount > 0);
        TFormMainWindow& w = *FormMainWindow;
        w.show();
        QApplication::processEvents();
        SampleDuty{}.Prepare(w);
        w.ButtonMakeASelectionClick();
        EXPECT_GT(findSolution->SolutionCount, 0);
        w.AddFanButtonClick();

        std::optional<QString> answer;
        platform::qt::DesktopHooks hooks = platform::qt::Desktop();
        hooks.saveFileDialog = [&](const platform::qt::FileDialogRequest&) { return answer; };
        const platform::qt::ScopedDesktopHooks scoped(hooks);
        answer = QString::fromStdString((data / "Schedule" / "job").string());
        w.SaveAs1Click();
        EXPECT_TRUE(fs::is_regular_file(data / "Schedule" / "job.MDB"));
        w.TabControl->setCurrentIndex(PageProposal);
        answer = QString::fromStdString((data / "PDF" / "proposal").string());
        w.ToolButton6Click();
        EXPECT_GT(fs::file_size(data / "PDF" / "proposal.PDF"), 1000u);
        EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();

        // Full again: the PDF names the disk once, with what to do.
        std::ofstream(disk.Folder() / "more", std::ios::binary)
            << std::string(fs::space(disk.Folder()).available - 512, 'm');
        const fs::path again = data / "PDF" / "again.PDF";
        answer = QString::fromStdString(again.string());
        w.ToolButton6Click();
        EXPECT_EQ(messages.Texts(),
                  std::vector<std::string>{"The PDF file could not be written.\nCan not write '" +
                                           again.string() +
                                           "': the disk is full. Free some space on it, then "
                                           "try again."});
        EXPECT_FALSE(fs::exists(again));
        messages.Clear();
        app::ShutdownApplication();
      },
      64 * 1024);
  if (run == DiskRun::NoMount) GTEST_SKIP() << kNeedsSuperUser;
}
