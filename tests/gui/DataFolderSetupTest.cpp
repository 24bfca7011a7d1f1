// The data folder at start: sub-folders, seeding with the sample data, nothing overwritten.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "DataFolders.h"
#include "SmallDisk.h"
#include "app/DataFolderSetup.h"
#include "support/AnotherUser.h"
#include "support/TemporaryWriter.h"

namespace fs = std::filesystem;

namespace {

// The shipped sample data, as the program finds them.
fs::path ShippedSamples() {
  const char* sample = std::getenv("DROVAN_SAMPLE_DIR");
  return sample ? fs::path(sample) : fs::path();
}

// The file mode creation mask, for the test's length.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;
  ~ScopedUmask() { ::umask(old_); }

 private:
  mode_t old_;
};

mode_t ModeOf(const fs::path& file) {
  struct stat st{};
  return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Each sample file is at its name in data whole or not at all, whole with the mode the umask
// gives it and writable by its owner; returns how many are whole.
int ExpectEachSampleWholeOrAbsent(const fs::path& sample, const fs::path& data) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  int whole = 0;
  for (const auto& e : fs::recursive_directory_iterator(sample)) {
    if (!e.is_regular_file()) continue;
    const fs::path copy = data / fs::relative(e.path(), sample);
    if (!fs::exists(fs::symlink_status(copy))) continue;
    EXPECT_EQ(ReadText(copy), ReadText(e.path())) << copy;
    EXPECT_EQ(ModeOf(copy), (ModeOf(e.path()) & 0777 & ~mask) | 0600) << copy;
    ++whole;
  }
  return whole;
}

// Nothing of the program's temporaries is left in folder or below.
void ExpectNoTemporaries(const fs::path& folder) {
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    EXPECT_EQ(e.path().filename().string().rfind(".drovan-tmp-", 0), std::string::npos) << e.path();
  }
}

int SampleCount(const fs::path& sample) {
  int count = 0;
  for (const auto& e : fs::recursive_directory_iterator(sample)) count += e.is_regular_file();
  return count;
}

}  // namespace

TEST(DataFolderSetup, NewDataFolderIsSeededWithTheSampleData) {
  Folders f;
  ASSERT_TRUE(app::SetUpDataFolder(f.data, f.sample));
  f.ExpectSubfolders();
  EXPECT_EQ(ReadText(f.data / "fandbf.dat"), "sample fans");
  EXPECT_EQ(ReadText(f.data / "Table.mdb"), "template");
  EXPECT_EQ(ReadText(f.data / "Descriptions" / "H.txt"), "airfoil");
  EXPECT_EQ(ReadText(f.sample / "fandbf.dat"), "sample fans");
}

// Files a later version ships reach an old folder; nothing of the user's is overwritten.
TEST(DataFolderSetup, ExistingDataFolderGetsOnlyWhatItLacks) {
  Folders f;
  WriteText(f.data / "fandbf.dat", "my own fans");
  WriteText(f.data / "PDF" / "job.PDF", "a result");
  fs::create_directories(f.data / "Descriptions");
  fs::create_symlink("nowhere", f.data / "Table.mdb");  // even a dangling link is the user's
  ASSERT_TRUE(app::SetUpDataFolder(f.data, f.sample));
  f.ExpectSubfolders();
  EXPECT_EQ(ReadText(f.data / "fandbf.dat"), "my own fans");
  EXPECT_EQ(ReadText(f.data / "PDF" / "job.PDF"), "a result");
  EXPECT_EQ(ReadText(f.data / "Descriptions" / "H.txt"), "airfoil");
  EXPECT_TRUE(fs::is_symlink(f.data / "Table.mdb"));
  EXPECT_FALSE(fs::exists(f.data / "nowhere"));

  // A second start changes nothing; a file deleted since comes back.
  WriteText(f.data / "Descriptions" / "H.txt", "edited");
  fs::remove(f.data / "fandbf.dat");
  ASSERT_TRUE(app::SetUpDataFolder(f.data, f.sample));
  EXPECT_EQ(ReadText(f.data / "Descriptions" / "H.txt"), "edited");
  EXPECT_EQ(ReadText(f.data / "fandbf.dat"), "sample fans");
}

// The copies of a read-only install are writable by their owner and readable by whom the user's
// umask lets read a new file.
TEST(DataFolderSetup, SamplesOfAReadOnlyInstallAreCopiedWithTheModeTheUmaskGives) {
  for (const auto& [mask, mode] : {std::pair<mode_t, mode_t>{077, 0600}, {022, 0644}}) {
    SCOPED_TRACE("umask " + std::to_string(mask));
    Folders f;
    for (const char* name : {"fandbf.dat", "Table.mdb", "Descriptions/H.txt"}) {
      ::chmod((f.sample / name).c_str(), 0444);
    }
    const ScopedUmask umask(mask);
    ASSERT_TRUE(app::SetUpDataFolder(f.data, f.sample));
    for (const char* name : {"fandbf.dat", "Table.mdb", "Descriptions/H.txt"}) {
      EXPECT_EQ(ModeOf(f.data / name), mode) << name;
    }
  }
}

TEST(DataFolderSetup, MissingSampleFolderStillGivesTheFolders) {
  Folders f;
  ASSERT_TRUE(app::SetUpDataFolder(f.data, f.sample / "nowhere"));
  f.ExpectSubfolders();
  EXPECT_FALSE(fs::exists(f.data / "fandbf.dat"));
}

TEST(DataFolderSetup, FolderThatCannotBeMadeIsReportedNotThrown) {
  Folders f;
  WriteText(f.data, "a file where the folder should be");
  EXPECT_FALSE(app::SetUpDataFolder(f.data, f.sample));
  EXPECT_EQ(ReadText(f.data), "a file where the folder should be");
}

// Beside the program in the build tree, under share/ once installed, wherever either was moved.
TEST(DataFolderSetup, SampleFolderIsFoundRelativeToTheProgram) {
  const char* saved = std::getenv("DROVAN_SAMPLE_DIR");
  const std::string previous = saved ? saved : "";
  unsetenv("DROVAN_SAMPLE_DIR");
  QTemporaryDir root;
  const fs::path prefix = fs::path(root.path().toStdString()) / "moved";
  const std::initializer_list<const char*> places = {"sample-data/files",
                                                     "../share/drovan/sample-data"};
  EXPECT_EQ(app::ShippedSampleFolder(prefix / "bin", places), fs::path());
  fs::create_directories(prefix / "share" / "drovan" / "sample-data");
  fs::create_directories(prefix / "bin");
  EXPECT_EQ(app::ShippedSampleFolder(prefix / "bin", places),
            prefix / "share" / "drovan" / "sample-data");
  fs::create_directories(prefix / "build" / "sample-data" / "files");
  EXPECT_EQ(app::ShippedSampleFolder(prefix / "build", places),
            prefix / "build" / "sample-data" / "files");

  setenv("DROVAN_SAMPLE_DIR", "/env/samples", 1);
  EXPECT_EQ(app::ShippedSampleFolder(prefix / "bin", places), fs::path("/env/samples"));
  unsetenv("DROVAN_SAMPLE_DIR");
  if (saved) setenv("DROVAN_SAMPLE_DIR", previous.c_str(), 1);
}

// A first start on a disk that fills midway: every sample whole or absent, nothing of ours left
// beside them, the full disk named with what to do (not the folder's rights); once room is made
// the next start completes the folder.
TEST(DataFolderSetup, AFirstStartOnAFullDiskLeavesEachSampleWholeOrAbsent) {
  const fs::path sample = ShippedSamples();
  ASSERT_TRUE(fs::exists(sample / "fandbf.dat")) << "DROVAN_SAMPLE_DIR names no sample data";
  QTemporaryDir root;
  const DiskRun run = OnSmallDisk(
      fs::path(root.path().toStdString()) / "small",
      [&](const SmallDisk& disk) {
        const fs::path data = disk.Folder() / "Drovan";
        std::string problem;
        app::SetUpDataFolder(data, sample, &problem);
        EXPECT_NE(problem.find("': the disk is full. Free some space on it, then start the "
                               "program again."),
                  std::string::npos)
            << problem;
        EXPECT_EQ(problem.rfind("Can not copy the sample file into '" + data.string(), 0), 0u)
            << problem;
        EXPECT_EQ(problem.find("DROVAN_DATA_DIR"), std::string::npos) << problem;
        EXPECT_LT(ExpectEachSampleWholeOrAbsent(sample, data), SampleCount(sample));
        ExpectNoTemporaries(data);

        fs::remove(disk.Folder() / "filler");
        problem.clear();
        EXPECT_TRUE(app::SetUpDataFolder(data, sample, &problem));
        EXPECT_EQ(problem, "");
        EXPECT_EQ(ExpectEachSampleWholeOrAbsent(sample, data), SampleCount(sample));
      },
      64 * 1024);
  if (run == DiskRun::NoMount) GTEST_SKIP() << kNeedsSuperUser;
}

// A start ended midway that left the temporary of the largest sample, whole, beside it: the next
// start, right after it, finds its room on a disk that holds the samples with little to spare.
TEST(DataFolderSetup, AStartRightAfterOneEndedMidwayHasTheRoomItsCopyHeld) {
  const fs::path sample = ShippedSamples();
  ASSERT_TRUE(fs::exists(sample / "fandbf.dat")) << "DROVAN_SAMPLE_DIR names no sample data";
  constexpr std::uintmax_t kSlack = 32 * 1024;
  ASSERT_LT(kSlack, fs::file_size(sample / "fandbf.dat")) << "the slack would hold its copy";
  std::uintmax_t room = kSlack;
  for (const auto& e : fs::recursive_directory_iterator(sample)) {
    if (e.is_regular_file()) room += (e.file_size() + 4095) / 4096 * 4096;
  }
  QTemporaryDir root;
  const DiskRun run = OnSmallDisk(
      fs::path(root.path().toStdString()) / "small",
      [&](const SmallDisk& disk) {
        const fs::path data = disk.Folder() / "Drovan";
        constexpr int kEnded = 9;
        const int status = InChild([&] {
          app::SetSampleCopyStepHook([](const fs::path& target, app::SampleCopyStep step) {
            if (target.filename() == "fandbf.dat" && step == app::SampleCopyStep::Place) {
              _exit(kEnded);
            }
            return 0;
          });
          app::SetUpDataFolder(data, sample);
          _exit(0);
        });
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kEnded) << status;
        int left = 0;
        for (const auto& e : fs::directory_iterator(data)) {
          left += e.path().filename().string().rfind(".drovan-tmp-fandbf.dat.", 0) == 0 &&
                  e.file_size() == fs::file_size(sample / "fandbf.dat");
        }
        ASSERT_EQ(left, 1) << "the ended start left no whole temporary";

        std::string problem;
        EXPECT_TRUE(app::SetUpDataFolder(data, sample, &problem));
        EXPECT_EQ(problem, "");
        EXPECT_EQ(ExpectEachSampleWholeOrAbsent(sample, data), SampleCount(sample));
        ExpectNoTemporaries(data);
      },
      room);
  if (run == DiskRun::NoMount) GTEST_SKIP() << kNeedsSuperUser;
}

// The program ended before any step of a first start's copies: each sample whole, with its mode,
// or absent, and the next start, right after it, completes the folder and leaves no temporary.
TEST(DataFolderSetup, AFirstStartEndedAtAnyStepLeavesEachSampleWholeOrAbsent) {
  const fs::path sample = ShippedSamples();
  ASSERT_TRUE(fs::exists(sample / "fandbf.dat")) << "DROVAN_SAMPLE_DIR names no sample data";
  // A mask under which a copy readable by its owner only stands out.
  const ScopedUmask umask(022);
  QTemporaryDir root;
  const fs::path rootFolder = root.path().toStdString();
  // The steps of a whole start: each copy made, written, given its mode, flushed, placed and its
  // folder flushed, in turn.
  std::vector<std::pair<fs::path, app::SampleCopyStep>> steps;
  app::SetSampleCopyStepHook([&](const fs::path& target, app::SampleCopyStep step) {
    steps.emplace_back(fs::relative(target, rootFolder / "whole"), step);
    return 0;
  });
  const bool setUp = app::SetUpDataFolder(rootFolder / "whole", sample);
  app::SetSampleCopyStepHook(nullptr);
  ASSERT_TRUE(setUp);
  std::map<fs::path, std::string> stepsOf;
  for (const auto& [copy, step] : steps) stepsOf[copy] += "MWSFPDR"[static_cast<int>(step)];
  EXPECT_EQ(stepsOf.size(), static_cast<std::size_t>(SampleCount(sample)));
  for (const auto& [copy, letters] : stepsOf) {
    EXPECT_TRUE(std::regex_match(letters, std::regex("MW+SFPD"))) << copy << ": " << letters;
  }

  for (std::size_t end = 0; end < steps.size(); ++end) {
    const auto& [copy, step] = steps[end];
    SCOPED_TRACE("ended before step " + std::to_string(static_cast<int>(step)) + " of " +
                 copy.string());
    const fs::path data = rootFolder / ("start" + std::to_string(end));
    constexpr int kEnded = 9;
    const int status = InChild([&] {
      std::size_t made = 0;
      app::SetSampleCopyStepHook([&](const fs::path&, app::SampleCopyStep) {
        if (made++ == end) _exit(kEnded);
        return 0;
      });
      app::SetUpDataFolder(data, sample);
      _exit(0);
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kEnded) << status;
    ExpectEachSampleWholeOrAbsent(sample, data);
    EXPECT_EQ(fs::exists(data / copy), step == app::SampleCopyStep::FlushFolder);
    std::string problem;
    EXPECT_TRUE(app::SetUpDataFolder(data, sample, &problem));
    EXPECT_EQ(problem, "");
    EXPECT_EQ(ExpectEachSampleWholeOrAbsent(sample, data), SampleCount(sample));
    ExpectNoTemporaries(data);
  }
}

// Where the file system can not rename without replacing, a copy is linked to its name and its
// temporary name goes: one name, whole.
TEST(DataFolderSetup, ACopyLinkedToItsNameLeavesNoTemporaryTwin) {
  for (const int err : {EINVAL, ENOSYS}) {
    SCOPED_TRACE("rename without replacing fails with " + std::to_string(err));
    Folders f;
    app::SetSampleCopyStepHook([&](const fs::path&, app::SampleCopyStep step) {
      return step == app::SampleCopyStep::Place ? err : 0;
    });
    std::string problem;
    const bool setUp = app::SetUpDataFolder(f.data, f.sample, &problem);
    app::SetSampleCopyStepHook(nullptr);
    EXPECT_TRUE(setUp);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(ExpectEachSampleWholeOrAbsent(f.sample, f.data), 3);
    for (const char* name : {"fandbf.dat", "Table.mdb", "Descriptions/H.txt"}) {
      EXPECT_EQ(fs::hard_link_count(f.data / name), 1u) << name;
    }
    ExpectNoTemporaries(f.data);
  }
}

// What a start's clean-up meets while others write into the data folder: a save of a file that
// came meanwhile (it locks that file, not the folder), a project saved as a sample still missing,
// a save of a missing sample, a file of a sample's own folder. Each writer's temporary stays and
// is put in place after the start.
TEST(DataFolderSetup, TheTemporariesOfEveryWriterStayThroughAStart) {
  Folders f;
  WriteText(f.sample / "Convert.dat", "sample tables");
  WriteText(f.sample / "Excel.mdb", "sample project");
  WriteText(f.data / "Convert.dat", "my tables");
  fs::create_directories(f.data / "Descriptions");
  const fs::path targets[] = {f.data / "Convert.dat", f.data / "Excel.mdb", f.data / "fandbf.dat",
                              f.data / "Descriptions" / "H.txt"};
  TemporaryWriter writer(std::vector<fs::path>(std::begin(targets), std::end(targets)));
  std::string problem;
  EXPECT_TRUE(app::SetUpDataFolder(f.data, f.sample, &problem));
  EXPECT_EQ(problem, "");
  for (const fs::path& p : writer.Temporaries()) EXPECT_TRUE(fs::exists(p)) << p;
  EXPECT_EQ(ReadText(f.data / "Table.mdb"), "template");
  EXPECT_TRUE(writer.Finish());
  for (const fs::path& p : targets) EXPECT_EQ(ReadText(p), kSecondWriterBytes) << p;
  ExpectNoTemporaries(f.data);
}

// A start that waited its while for the folder's lock, which a third start kept, copies beside
// it; a second start that gets the lock meanwhile leaves its copy's temporary alone, and both
// finish without a word.
TEST(DataFolderSetup, AStartCopyingWithoutTheFolderLockKeepsItsTemporaryThroughAnother) {
  Folders f;
  fs::create_directories(f.data);
  const int third = ::open(f.data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(third, LOCK_EX), 0);
  int paused[2];
  int go[2];
  ASSERT_EQ(::pipe(paused), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    ::alarm(60);
    bool told = false;
    app::SetSampleCopyStepHook([&](const fs::path& target, app::SampleCopyStep step) {
      if (!told && target.filename() == "Table.mdb" && step == app::SampleCopyStep::Write) {
        told = true;
        char word = 0;
        if (::write(paused[1], "p", 1) != 1 || ::read(go[0], &word, 1) != 1) _exit(3);
      }
      return 0;
    });
    std::string said;
    app::SetUpDataFolder(f.data, f.sample, &said);
    _exit(said.empty() && ReadText(f.data / "Table.mdb") == "template" ? 0 : 1);
  }
  char word = 0;
  ASSERT_EQ(::read(paused[0], &word, 1), 1);
  ::flock(third, LOCK_UN);
  ::close(third);
  std::string problem;
  EXPECT_TRUE(app::SetUpDataFolder(f.data, f.sample, &problem));
  EXPECT_EQ(problem, "");
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  int status = -1;
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  for (const int fd : {paused[0], paused[1], go[0], go[1]}) ::close(fd);
  EXPECT_EQ(ExpectEachSampleWholeOrAbsent(f.sample, f.data), 3);
  ExpectNoTemporaries(f.data);
}

// A start ended between linking a copy to its name and removing its temporary name (a file
// system that can not rename without replacing) leaves that second name; the next start removes
// it at once, and the copy keeps one name.
TEST(DataFolderSetup, AStartEndedBetweenTheLinkAndTheUnlinkLeavesATwinTheNextRemoves) {
  Folders f;
  constexpr int kEnded = 9;
  const int status = InChild([&] {
    app::SetSampleCopyStepHook([](const fs::path& target, app::SampleCopyStep step) {
      if (target.filename() != "fandbf.dat") return 0;
      if (step == app::SampleCopyStep::RemoveTemporaryName) _exit(kEnded);
      return step == app::SampleCopyStep::Place ? EINVAL : 0;
    });
    app::SetUpDataFolder(f.data, f.sample);
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kEnded) << status;
  ASSERT_EQ(fs::hard_link_count(f.data / "fandbf.dat"), 2u);
  std::string problem;
  EXPECT_TRUE(app::SetUpDataFolder(f.data, f.sample, &problem));
  EXPECT_EQ(problem, "");
  EXPECT_EQ(ReadText(f.data / "fandbf.dat"), "sample fans");
  EXPECT_EQ(fs::hard_link_count(f.data / "fandbf.dat"), 1u);
  ExpectNoTemporaries(f.data);
}

// A folder's lock that a save of a file not yet there holds half a second is waited for: the
// copies go in after it is let go, and the temporary that a start killed midway left there
// still goes first, its room to the copies.
TEST(DataFolderSetup, TheCopiesWaitForAFolderLockHeldHalfASecond) {
  Folders f;
  fs::create_directories(f.data);
  const fs::path killed = f.data / ".drovan-tmp-fandbf.dat.Ki1Ld2Ed";
  WriteText(killed, "half");
  const fs::path letGo = f.sample.parent_path() / "let go";
  std::atomic<bool> holding = false;
  std::thread save([&] {
    const int fd = ::open(f.data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::flock(fd, LOCK_EX);
    holding = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    WriteText(letGo, "");
    ::close(fd);
  });
  while (!holding) std::this_thread::yield();
  bool copiedAfter = false;
  app::SetSampleCopyStepHook([&](const fs::path& target, app::SampleCopyStep step) {
    if (target.filename() == "fandbf.dat" && step == app::SampleCopyStep::MakeTemporary) {
      copiedAfter = fs::exists(letGo);
    }
    return 0;
  });
  std::string problem;
  const bool setUp = app::SetUpDataFolder(f.data, f.sample, &problem);
  app::SetSampleCopyStepHook(nullptr);
  save.join();
  EXPECT_TRUE(setUp);
  EXPECT_EQ(problem, "");
  EXPECT_TRUE(copiedAfter);
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_EQ(ExpectEachSampleWholeOrAbsent(f.sample, f.data), 3);
}

// A file that comes at a sample's name while its copy is made stays, and is not reported.
TEST(DataFolderSetup, AFileThatComesDuringTheCopyIsNeverReplaced) {
  Folders f;
  app::SetSampleCopyStepHook([&](const fs::path& target, app::SampleCopyStep) {
    if (target.filename() == "fandbf.dat" && !fs::exists(target)) WriteText(target, "my own fans");
    return 0;
  });
  std::string problem;
  const bool setUp = app::SetUpDataFolder(f.data, f.sample, &problem);
  app::SetSampleCopyStepHook(nullptr);
  EXPECT_TRUE(setUp);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(ReadText(f.data / "fandbf.dat"), "my own fans");
  EXPECT_EQ(ReadText(f.data / "Table.mdb"), "template");
  ExpectNoTemporaries(f.data);
}

// A data folder the user may not write is named as that, with the advice to move it, and never
// taken for a full disk.
TEST(DataFolderSetup, ADataFolderTheUserMayNotWriteIsNamedAsThat) {
  Folders f;
  ::chmod(f.root.path().toStdString().c_str(), 0755);
  fs::create_directories(f.data);
  HandToBoundUser(f.data);
  ::chmod(f.data.c_str(), 0555);
  const std::string problem = SaidByChild(true, [&] {
    std::string said;
    app::SetUpDataFolder(f.data, f.sample, &said);
    return said;
  });
  ::chmod(f.data.c_str(), 0755);
  EXPECT_EQ(problem.rfind("Can not copy the sample file into '" + f.data.string() + "/", 0), 0u)
      << problem;
  EXPECT_NE(problem.find("': its folder '" + f.data.string() +
                         "' does not let you make files (Permission denied). Allow yourself to "
                         "make files in it, then try again.\n" +
                         app::kDataFolderAdvice),
            std::string::npos)
      << problem;
  EXPECT_EQ(problem.find("disk"), std::string::npos) << problem;
  EXPECT_FALSE(fs::exists(f.data / "fandbf.dat"));
}
