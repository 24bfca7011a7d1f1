// The data folder at start: sub-folders, seeding with the sample data, nothing overwritten.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <QTemporaryDir>

#include "app/DataFolderSetup.h"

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

TEST(DataFolderSetup, ExistingDataFolderOnlyGetsItsMissingFolders) {
  Folders f;
  WriteText(f.data / "fandbf.dat", "my own fans");
  fs::create_directories(f.data / "PDF");
  WriteText(f.data / "PDF" / "job.PDF", "a result");
  ASSERT_TRUE(app::SetUpDataFolder(f.data, f.sample));
  f.ExpectSubfolders();
  EXPECT_EQ(ReadText(f.data / "fandbf.dat"), "my own fans");
  EXPECT_EQ(ReadText(f.data / "PDF" / "job.PDF"), "a result");
  // Sample files are for a new folder only: a user's deleted template does not come back.
  EXPECT_FALSE(fs::exists(f.data / "Table.mdb"));
  // A second start changes nothing.
  ASSERT_TRUE(app::SetUpDataFolder(f.data, f.sample));
  EXPECT_EQ(ReadText(f.data / "fandbf.dat"), "my own fans");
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

TEST(DataFolderSetup, SampleFolderComesFromTheEnvironmentFirst) {
  const char* saved = std::getenv("DROVAN_SAMPLE_DIR");
  const std::string previous = saved ? saved : "";
  setenv("DROVAN_SAMPLE_DIR", "/env/samples", 1);
  EXPECT_EQ(app::SampleFolder("/built/in"), fs::path("/env/samples"));
  unsetenv("DROVAN_SAMPLE_DIR");
  EXPECT_EQ(app::SampleFolder("/built/in"), fs::path("/built/in"));
  if (saved) setenv("DROVAN_SAMPLE_DIR", previous.c_str(), 1);
}
