// The data folder at start: sub-folders, seeding with the sample data, nothing overwritten.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
