// The program's temporaries: held by their writers, removed by a clean-up only when dead and
// only where the name and the file are the program's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/TemporaryFile.h"
#include "support/TemporaryWriter.h"

namespace fs = std::filesystem;
using platform::RemoveDeadTemporaries;

namespace {

struct Folder {
  fs::path path;
  Folder() {
    std::string t = (fs::temp_directory_path() / "drovan-temporaries-XXXXXX").string();
    path = ::mkdtemp(t.data());
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A temporary whose writer was killed: made and let go without its name being removed.
fs::path Dead(const fs::path& folder, const std::string& leaf) {
  platform::TemporaryFile made = platform::MakeTemporaryFile(folder, leaf);
  made.Placed();
  return made.Path();
}

}  // namespace

// Only the names the program gives its temporaries (and the database library's journal of one)
// are taken, and of those only regular files: a user's file shaped like one, as a backup of the
// fan database whose end is a word, a link (nor what it leads to), a folder or a pipe stay.
TEST(TemporaryFile, OnlyTheProgramsDeadTemporariesGo) {
  Folder dir;
  const fs::path elsewhere = dir.path / "elsewhere";
  fs::create_directory(elsewhere);
  std::string longName(40, 'n');  // its hint cut short
  longName += ".PDF";
  const fs::path dead[] = {Dead(dir.path, "fandbf.dat"), Dead(dir.path, "job1.MDB"),
                           Dead(dir.path, longName)};
  const fs::path journals[] = {dead[1].string() + "-journal",  // with its database
                               dir.path / ".drovan-tmp-job2.MDB.Jo1Jo2-journal"};  // alone
  for (const fs::path& p : journals) Write(p, "journal");
  const std::string users[] = {
      ".drovan-tmp-fandbf.dat.backup", ".drovan-tmp-fandbf.dat.Ab12Cd.old",
      ".drovan-tmp-fandbf.dat.ab12cd", ".drovan-tmp-fandbf.dat.AB12CD",
      ".drovan-tmp-fandbf.dat.AbCdEf", ".drovan-tmp-fandbf.dat.Ab12C",
      ".drovan-tmp-fandbf.dat.Ab-2Cd", ".drovan-tmp-.Ab12Cd",
      ".drovan-tmp-fandbf.dat.backup-journal", ".drovan-tmp-" + std::string(17, 'h') + ".Ab12Cd",
      ".drovan-tmp-", "drovan-tmp-fandbf.dat.Ab12Cd", ".fandbf.dat.Ab12Cd", "fandbf.dat"};
  for (const std::string& name : users) Write(dir.path / name, "mine");
  const fs::path target = Dead(elsewhere, "fandbf.dat");
  const fs::path link = dir.path / ".drovan-tmp-fandbf.dat.Li1Nk2";
  fs::create_symlink(target, link);
  const fs::path folder = dir.path / ".drovan-tmp-fandbf.dat.Fo1Ld2";
  fs::create_directory(folder);
  const fs::path pipe = dir.path / ".drovan-tmp-fandbf.dat.Pi1Pe2";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

  EXPECT_EQ(RemoveDeadTemporaries(dir.path), 5);
  for (const fs::path& p : dead) EXPECT_FALSE(fs::exists(p)) << p;
  for (const fs::path& p : journals) EXPECT_FALSE(fs::exists(p)) << p;
  for (const std::string& name : users) EXPECT_EQ(Read(dir.path / name), "mine") << name;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::exists(target));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_fifo(pipe));
  // Nor is a folder reached through a link where it may not be.
  const fs::path linkedFolder = dir.path / "linked";
  fs::create_directory_symlink(elsewhere, linkedFolder);
  EXPECT_EQ(RemoveDeadTemporaries(linkedFolder, platform::FolderLink::Skip), 0);
  EXPECT_TRUE(fs::exists(target));
  EXPECT_EQ(RemoveDeadTemporaries(linkedFolder), 1);
}

// Held by a writer in another program, a temporary stays with its journal, whatever its age, and
// is put in place after the clean-up; every name the program makes is one it takes for its own.
TEST(TemporaryFile, AHeldTemporaryStaysWhateverItsAge) {
  Folder dir;
  TemporaryWriter writer({dir.path / "fandbf.dat", dir.path / "Excel.mdb"});
  ASSERT_EQ(writer.Temporaries().size(), 2u);
  const fs::path journal = writer.Temporaries()[1].string() + "-journal";
  Write(journal, "journal");
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  for (const fs::path& p : writer.Temporaries()) fs::last_write_time(p, old);
  fs::last_write_time(journal, old);
  EXPECT_EQ(RemoveDeadTemporaries(dir.path), 0);
  for (const fs::path& p : writer.Temporaries()) EXPECT_TRUE(fs::exists(p)) << p;
  EXPECT_TRUE(fs::exists(journal));
  EXPECT_TRUE(writer.Finish());
  EXPECT_EQ(Read(dir.path / "fandbf.dat"), kSecondWriterBytes);
  EXPECT_EQ(Read(dir.path / "Excel.mdb"), kSecondWriterBytes);
  // Its writer gone, the journal of a temporary no longer there goes.
  EXPECT_EQ(RemoveDeadTemporaries(dir.path), 1);
  EXPECT_FALSE(fs::exists(journal));
}

// Saves beside a clean-up that runs over and over, as starts of other instances may: every
// save is written, none of them fails for a temporary taken from under it.
TEST(TemporaryFile, SavesBesideACleanUpRunningOverAndOverAreAllWritten) {
  Folder dir;
  std::atomic<bool> saving = true;
  std::thread cleanUp([&] {
    while (saving) RemoveDeadTemporaries(dir.path);
  });
  int written = 0;
  for (int i = 0; i < 100; ++i) {
    std::string error;
    written += platform::WriteFileAtomically(dir.path / "Convert.dat", std::to_string(i), &error);
    EXPECT_EQ(error, "") << i;
  }
  saving = false;
  cleanUp.join();
  EXPECT_EQ(written, 100);
  EXPECT_EQ(Read(dir.path / "Convert.dat"), "99");
}
