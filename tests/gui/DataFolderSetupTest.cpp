// The data folder at start: sub-folders, seeding with the sample data, nothing overwritten.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "SmallDisk.h"
#include "app/DataFolderSetup.h"
#include "support/AnotherUser.h"

namespace fs = std::filesystem;

namespace {

void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Folders {
  QTemporaryDir root;
  fs::path sample = fs::path(root.path().toStdString()) / "sample";
  fs::path data = fs::path(root.path().toStdString()) / "Drovan";

  Folders() {
    WriteText(sample / "fandbf.dat", "sample fans");
    WriteText(sample / "Table.mdb", "template");
    WriteText(sample / "Descriptions" / "H.txt", "airfoil");
  }

  void ExpectSubfolders() const {
    for (const char* name : {"PDF", "Schedule", "Fan Value", "Excel"}) {
      EXPECT_TRUE(fs::is_directory(data / name)) << name;
    }
  }
};

// The shipped sample data, as the program finds them.
fs::path ShippedSamples() {
  const char* sample = std::getenv("DROVAN_SAMPLE_DIR");
  return sample ? fs::path(sample) : fs::path();
}

// Each sample file is at its name in data whole or not at all; returns how many are whole.
int ExpectEachSampleWholeOrAbsent(const fs::path& sample, const fs::path& data) {
  int whole = 0;
  for (const auto& e : fs::recursive_directory_iterator(sample)) {
    if (!e.is_regular_file()) continue;
    const fs::path copy = data / fs::relative(e.path(), sample);
    if (!fs::exists(fs::symlink_status(copy))) continue;
    EXPECT_EQ(ReadText(copy), ReadText(e.path())) << copy;
    ++whole;
  }
  return whole;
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

// The program's temporaries of writes that were killed go at the next start once stale, in the
// data folder, its sub-folders and the system's temporary folder (the workbook export's scratch
// file); a fresh one may be another instance's save and stays; the user's hidden files stay,
// whatever their names look like.
TEST(DataFolderSetup, StaleTemporariesOfKilledWritesAreRemoved) {
  Folders f;
  const fs::path scratchFolder = f.sample.parent_path() / "tmp";
  fs::create_directories(scratchFolder);
  const char* oldTmp = std::getenv("TMPDIR");
  const std::string keptTmp = oldTmp ? oldTmp : "";
  setenv("TMPDIR", scratchFolder.c_str(), 1);
  ASSERT_TRUE(app::SetUpDataFolder(f.data, f.sample));
  const fs::path stale[] = {f.data / ".drovan-tmp-fandbf.dat.x1Y2z3",
                            f.data / "PDF" / ".drovan-tmp-job.PDF.Q9w8E7",
                            f.data / "Excel" / ".drovan-tmp-fans.xlsx.AbCdEf",
                            f.data / "Schedule" / ".drovan-tmp-job1.MDB.AbCdEf-journal",
                            scratchFolder / ".drovan-tmp-workbook.xlsx.Zz9Yy8"};
  const fs::path fresh = f.data / ".drovan-tmp-Convert.dat.k4L5m6";
  const fs::path user[] = {f.data / "Schedule" / ".notes.txt", f.data / ".notes.backup",
                           f.data / "Schedule" / ".job1.MDB.before", f.data / ".fandbf.dat.x1Y2z3",
                           scratchFolder / ".mine.AbCdEf"};
  for (const fs::path& p : stale) WriteText(p, "half");
  WriteText(fresh, "writing");
  for (const fs::path& p : user) WriteText(p, "mine");
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(30);
  for (const fs::path& p : stale) fs::last_write_time(p, old);
  for (const fs::path& p : user) fs::last_write_time(p, old);
  const bool setUp = app::SetUpDataFolder(f.data, f.sample);
  if (oldTmp) {
    setenv("TMPDIR", keptTmp.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  ASSERT_TRUE(setUp);
  for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
  EXPECT_TRUE(fs::exists(fresh));
  for (const fs::path& p : user) EXPECT_EQ(ReadText(p), "mine") << p;
}

// A sub-folder that is a link out of the data folder is not followed, and another user's
// temporary (in a shared folder for temporary files) is not removed.
TEST(DataFolderSetup, TheCleanUpStaysInTheDataFolderAndTakesOnlyTheUsersFiles) {
  Folders f;
  const fs::path outside = f.sample.parent_path() / "elsewhere";
  const fs::path scratchFolder = f.sample.parent_path() / "tmp";
  fs::create_directories(scratchFolder);
  fs::create_directories(f.data);
  fs::create_directory_symlink(outside, f.data / "PDF");
  const fs::path beyondLink = outside / ".drovan-tmp-job.PDF.Q9w8E7";
  const fs::path othersHere = f.data / ".drovan-tmp-fandbf.dat.Ab12Cd";
  const fs::path othersScratch = scratchFolder / ".drovan-tmp-workbook.xlsx.Zz9Yy8";
  const fs::path mine = scratchFolder / ".drovan-tmp-workbook.xlsx.Mm1Nn2";
  for (const fs::path& p : {beyondLink, othersHere, othersScratch, mine}) WriteText(p, "half");
  // Another user's files can be made only by the superuser; otherwise those cases stand aside.
  const bool othersMade = SuperUser() && ::chown(othersHere.c_str(), 65534, 65534) == 0 &&
                          ::chown(othersScratch.c_str(), 65534, 65534) == 0;
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(30);
  for (const fs::path& p : {beyondLink, othersHere, othersScratch, mine})
    fs::last_write_time(p, old);

  const char* oldTmp = std::getenv("TMPDIR");
  const std::string keptTmp = oldTmp ? oldTmp : "";
  setenv("TMPDIR", scratchFolder.c_str(), 1);
  app::SetUpDataFolder(f.data, f.sample);
  if (oldTmp) {
    setenv("TMPDIR", keptTmp.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_TRUE(fs::exists(beyondLink));
  EXPECT_FALSE(fs::exists(mine));
  if (!othersMade) GTEST_SKIP() << kNeedsSuperUser;
  EXPECT_TRUE(fs::exists(othersHere));
  EXPECT_TRUE(fs::exists(othersScratch));
}

TEST(DataFolderSetup, SamplesOfAReadOnlyInstallAreCopiedWritableByTheirOwner) {
  Folders f;
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  for (const char* name : {"fandbf.dat", "Table.mdb", "Descriptions/H.txt"}) {
    fs::permissions(f.sample / name, readOnly);
  }
  ASSERT_TRUE(app::SetUpDataFolder(f.data, f.sample));
  for (const char* name : {"fandbf.dat", "Table.mdb", "Descriptions/H.txt"}) {
    const fs::perms p = fs::status(f.data / name).permissions();
    EXPECT_NE(p & fs::perms::owner_write, fs::perms::none) << name;
    EXPECT_EQ(p & fs::perms::others_write, fs::perms::none) << name;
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
        for (const auto& e : fs::recursive_directory_iterator(data)) {
          EXPECT_EQ(e.path().filename().string().rfind(".drovan-tmp-", 0), std::string::npos)
              << e.path();
        }

        fs::remove(disk.Folder() / "filler");
        problem.clear();
        EXPECT_TRUE(app::SetUpDataFolder(data, sample, &problem));
        EXPECT_EQ(problem, "");
        EXPECT_EQ(ExpectEachSampleWholeOrAbsent(sample, data), SampleCount(sample));
      },
      64 * 1024);
  if (run == DiskRun::NoMount) GTEST_SKIP() << kNeedsSuperUser;
}

// The program ended at any step of a first start's copies (each making, write, flush and
// placing in turn): each sample whole or absent, and the next start completes the folder.
TEST(DataFolderSetup, AFirstStartEndedAtAnyWriteLeavesEachSampleWholeOrAbsent) {
  const fs::path sample = ShippedSamples();
  ASSERT_TRUE(fs::exists(sample / "fandbf.dat")) << "DROVAN_SAMPLE_DIR names no sample data";
  QTemporaryDir root;
  int steps = 0;
  for (int end = 1;; ++end) {
    SCOPED_TRACE("ended before step " + std::to_string(end));
    const fs::path data = fs::path(root.path().toStdString()) / ("start" + std::to_string(end));
    constexpr int kEnded = 9;
    const int status = InChild([&] {
      int step = 0;
      app::SetSampleCopyStepHook([&](const fs::path&) {
        if (++step == end) _exit(kEnded);
      });
      app::SetUpDataFolder(data, sample);
      _exit(0);
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ExpectEachSampleWholeOrAbsent(sample, data);
    std::string problem;
    EXPECT_TRUE(app::SetUpDataFolder(data, sample, &problem));
    EXPECT_EQ(problem, "");
    EXPECT_EQ(ExpectEachSampleWholeOrAbsent(sample, data), SampleCount(sample));
    if (WEXITSTATUS(status) != kEnded) break;
    steps = end;
    ASSERT_LT(end, 1000) << "the copies never end";
  }
  // Each file is made, written, given its mode, flushed and placed.
  EXPECT_GE(steps, 5 * SampleCount(sample));
}

// A file that comes at a sample's name while its copy is made stays, and is not reported.
TEST(DataFolderSetup, AFileThatComesDuringTheCopyIsNeverReplaced) {
  Folders f;
  app::SetSampleCopyStepHook([&](const fs::path& target) {
    if (target.filename() == "fandbf.dat" && !fs::exists(target)) WriteText(target, "my own fans");
  });
  std::string problem;
  const bool setUp = app::SetUpDataFolder(f.data, f.sample, &problem);
  app::SetSampleCopyStepHook(nullptr);
  EXPECT_TRUE(setUp);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(ReadText(f.data / "fandbf.dat"), "my own fans");
  EXPECT_EQ(ReadText(f.data / "Table.mdb"), "template");
  for (const auto& e : fs::directory_iterator(f.data)) {
    EXPECT_EQ(e.path().filename().string().rfind(".drovan-tmp-", 0), std::string::npos)
        << e.path();
  }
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
