// The program's temporaries: held by their writers, removed by a clean-up only when dead and
// only where the name and the file are the program's.
#include <fcntl.h>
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
#include "support/AnotherUser.h"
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

void ChangedMinutesAgo(const fs::path& file, int minutes) {
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(minutes));
}

// The test seams of the temporaries, set for the test's length.
struct Seams {
  explicit Seams(bool locksReach) {
    platform::SetLocksReachHook([locksReach](const fs::path&) { return locksReach; });
  }
  Seams(const Seams&) = delete;
  Seams& operator=(const Seams&) = delete;
  ~Seams() {
    platform::SetLocksReachHook(nullptr);
    platform::SetTemporaryMadeHook(nullptr);
  }
};

// A lock of the whole file, which keeps out every lock of any of its bytes.
bool LockWhole(int fd) {
  struct flock lock{};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether someone waits for a lock of the file st is, as the system lists the locks.
bool LockWaitedFor(const struct stat& st) {
  std::ifstream locks("/proc/locks");
  const std::string inode = ":" + std::to_string(st.st_ino) + " ";
  for (std::string line; std::getline(locks, line);) {
    if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos) return true;
  }
  return false;
}

// A temporary held by its writer under its own name.
void ExpectHeldUnderItsName(const platform::TemporaryFile& made) {
  ASSERT_TRUE(made.IsOpen());
  struct stat held{};
  struct stat named{};
  ASSERT_EQ(::fstat(made.Descriptor(), &held), 0);
  ASSERT_EQ(::lstat(made.Path().c_str(), &named), 0) << made.Path();
  EXPECT_EQ(held.st_ino, named.st_ino);
  const int other = ::open(made.Path().c_str(), O_RDWR | O_CLOEXEC);
  EXPECT_FALSE(LockWhole(other));
  ::close(other);
}

}  // namespace

// Only the names the program gives its temporaries (and the database library's journal of one)
// are taken, and of those only regular files: a user's file shaped like one, as a backup of the
// fan database whose end is a word or has seven letters and digits, a link (nor what it leads
// to), a folder or a pipe stay. The user's files are as long unchanged as an earlier version's
// temporary that goes, so that none stays only for its age.
TEST(TemporaryFile, OnlyTheProgramsDeadTemporariesGo) {
  Folder dir;
  const fs::path elsewhere = dir.path / "elsewhere";
  fs::create_directory(elsewhere);
  std::string longName(40, 'n');  // its hint cut short
  longName += ".PDF";
  const fs::path dead[] = {Dead(dir.path, "fandbf.dat"), Dead(dir.path, "job1.MDB"),
                           Dead(dir.path, longName)};
  const fs::path journals[] = {dead[1].string() + "-journal",  // with its database
                               dir.path / ".drovan-tmp-job2.MDB.Jo1Jo2Jo-journal"};  // alone
  for (const fs::path& p : journals) Write(p, "journal");
  const fs::path earlier = dir.path / ".drovan-tmp-fandbf.dat.Ol1Dd2";
  Write(earlier, "half");
  ChangedMinutesAgo(earlier, 11);
  const std::string users[] = {".drovan-tmp-fandbf.dat.backup",
                               ".drovan-tmp-fandbf.dat.Ab12Cd.old",
                               ".drovan-tmp-fandbf.dat.ab12cd",
                               ".drovan-tmp-fandbf.dat.AB12CD",
                               ".drovan-tmp-fandbf.dat.AbCdEf",
                               ".drovan-tmp-fandbf.dat.Ab12C",
                               ".drovan-tmp-fandbf.dat.Ab-2Cd",
                               ".drovan-tmp-.Ab12Cd",
                               ".drovan-tmp-fandbf.dat.backup-journal",
                               ".drovan-tmp-" + std::string(17, 'h') + ".Ab12Cd",
                               ".drovan-tmp-fandbf.dat.ab12cd34",
                               ".drovan-tmp-fandbf.dat.Ab12Cd3",
                               ".drovan-tmp-fandbf.dat.Ab12Cd345",
                               ".drovan-tmp-fandbf.dat.Ab12Cd34Ef",
                               ".drovan-tmp-" + std::string(17, 'h') + ".Ab12Cd34",
                               ".drovan-tmp-fandbf.dat.Ab12Cd34.old",
                               ".drovan-tmp-fandbf.dat.Ab12Cd34-parts",
                               ".drovan-tmp-",
                               "drovan-tmp-fandbf.dat.Ab12Cd34",
                               ".fandbf.dat.Ab12Cd34",
                               "fandbf.dat"};
  for (const std::string& name : users) {
    Write(dir.path / name, "mine");
    ChangedMinutesAgo(dir.path / name, 11);
  }
  const fs::path target = Dead(elsewhere, "fandbf.dat");
  const fs::path link = dir.path / ".drovan-tmp-fandbf.dat.Li1Nk2Li";
  fs::create_symlink(target, link);
  const fs::path folder = dir.path / ".drovan-tmp-fandbf.dat.Fo1Ld2Fo";
  fs::create_directory(folder);
  const fs::path pipe = dir.path / ".drovan-tmp-fandbf.dat.Pi1Pe2Pi";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

  EXPECT_EQ(RemoveDeadTemporaries(dir.path), 6);
  EXPECT_FALSE(fs::exists(earlier));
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

// The file system's kind is asked of the system, as the program leaves its seam: the folder of
// the system's temporary files is on a local one here, whose locks reach every writer; /proc's
// kind is none the clean-up knows as local.
TEST(TemporaryFile, TheFileSystemsKindIsAskedOfTheSystem) {
  Folder dir;
  EXPECT_TRUE(platform::LocksReachEveryWriter(dir.path));
  EXPECT_FALSE(platform::LocksReachEveryWriter("/proc"));
  EXPECT_FALSE(platform::LocksReachEveryWriter(dir.path / "missing"));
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

// A clean-up of another program may meet a new temporary in the moment before its writer's lock:
// when it removes the file, or removes it and another writer makes a file of that name, the
// writer makes another and holds that under its own name.
TEST(TemporaryFile, AWriterWhoseNewFileWasTakenBeforeItsLockMakesAnother) {
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "removed");
    Folder dir;
    const Seams seams(true);
    fs::path taken;
    platform::SetTemporaryMadeHook([&](const fs::path& made) {
      if (!taken.empty()) return;
      taken = made;
      EXPECT_EQ(RemoveDeadTemporaries(dir.path), 1);
      if (replaced) Write(made, "another writer's");
    });
    const platform::TemporaryFile made = platform::MakeTemporaryFile(dir.path, "fandbf.dat");
    ExpectHeldUnderItsName(made);
    EXPECT_NE(made.Path(), taken);
    EXPECT_EQ(fs::exists(taken) ? Read(taken) : "gone", replaced ? "another writer's" : "gone");
  }
}

// A clean-up that holds the new temporary's lock in that moment, about to remove it as dead, is
// waited for: the writer makes another once the lock is let go, and holds that.
TEST(TemporaryFile, AWriterWaitsForTheLockOfACleanUpThatHoldsItsNewFile) {
  Folder dir;
  const Seams seams(true);
  std::atomic<bool> returned = false;
  std::atomic<bool> waitedFor = false;
  std::thread cleanUp;
  platform::SetTemporaryMadeHook([&](const fs::path& made) {
    if (cleanUp.joinable()) return;
    const int fd = ::open(made.c_str(), O_RDWR | O_CLOEXEC);
    struct stat st{};
    ASSERT_TRUE(fd >= 0 && ::fstat(fd, &st) == 0 && LockWhole(fd));
    cleanUp = std::thread([&returned, &waitedFor, made, fd, st] {
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!returned && !(waitedFor = LockWaitedFor(st)) &&
             std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ::unlink(made.c_str());
      ::close(fd);
    });
  });
  const platform::TemporaryFile made = platform::MakeTemporaryFile(dir.path, "fandbf.dat");
  returned = true;
  ASSERT_TRUE(cleanUp.joinable());
  cleanUp.join();
  EXPECT_TRUE(waitedFor);
  ExpectHeldUnderItsName(made);
}

// On a file system whose locks may not reach another machine (a network or FUSE one), an unheld
// temporary may be one a writer elsewhere holds: it goes only once ten minutes unchanged. Where
// the locks reach every writer, the same go at once.
TEST(TemporaryFile, WhereLocksMayNotReachAnotherMachineAnUnheldTemporaryWaitsTenMinutes) {
  Folder dir;
  const fs::path recent = Dead(dir.path, "fandbf.dat");
  const fs::path nineMinutes = Dead(dir.path, "Convert.dat");
  const fs::path old = Dead(dir.path, "job1.MDB");
  ChangedMinutesAgo(nineMinutes, 9);
  ChangedMinutesAgo(old, 11);
  {
    const Seams seams(false);
    EXPECT_EQ(RemoveDeadTemporaries(dir.path), 1);
  }
  EXPECT_TRUE(fs::exists(recent));
  EXPECT_TRUE(fs::exists(nineMinutes));
  EXPECT_FALSE(fs::exists(old));
  const Seams seams(true);
  EXPECT_EQ(RemoveDeadTemporaries(dir.path), 2);
}

// The folder of the spreadsheet library's own scratch files beside a temporary goes with what a
// write killed midway left in it once the temporary is no one's; while it is held, or where the
// folder holds a file of another name, the folder stays.
TEST(TemporaryFile, APartsFolderGoesWithItsDeadTemporary) {
  Folder dir;
  const Seams seams(true);
  platform::TemporaryFile held = platform::MakeTemporaryFile(dir.path, "workbook.xlsx");
  const fs::path heldParts = platform::MakePartsFolder(held);
  platform::TemporaryFile dead = platform::MakeTemporaryFile(dir.path, "workbook.xlsx");
  const fs::path deadParts = platform::MakePartsFolder(dead);
  dead.Placed();
  dead = {};
  const fs::path goneParts = dir.path / ".drovan-tmp-workbook.xlsx.Go1Ne2Go-parts";
  const fs::path usersParts = dir.path / ".drovan-tmp-workbook.xlsx.Us1Er2Us-parts";
  fs::create_directory(goneParts);
  fs::create_directory(usersParts);
  for (const fs::path& parts : {heldParts, deadParts, goneParts, usersParts}) {
    ASSERT_TRUE(fs::is_directory(parts)) << parts;
    Write(parts / "tmp.Ab12Cd34Ef", "");
    Write(parts / "tmp.0123456789", "");
  }
  Write(usersParts / "notes.txt", "mine");
  EXPECT_EQ(RemoveDeadTemporaries(dir.path), 3);
  EXPECT_TRUE(fs::exists(heldParts / "tmp.Ab12Cd34Ef"));
  EXPECT_FALSE(fs::exists(deadParts));
  EXPECT_FALSE(fs::exists(goneParts));
  EXPECT_EQ(Read(usersParts / "notes.txt"), "mine");
  platform::RemovePartsFolder(heldParts);
  EXPECT_FALSE(fs::exists(heldParts));
}

// Another user's file under a journal's name (in a shared folder for temporary files) is not the
// clean-up's, also for the super-user: beside a dead temporary, which goes, or alone.
TEST(TemporaryFile, AnotherUsersJournalStays) {
  if (!SuperUser()) GTEST_SKIP() << kNeedsSuperUser;
  Folder dir;
  const Seams seams(true);
  const fs::path dead = Dead(dir.path, "job1.MDB");
  const fs::path journals[] = {dead.string() + "-journal",
                               dir.path / ".drovan-tmp-job2.MDB.Jo1Jo2Jo-journal"};
  for (const fs::path& journal : journals) {
    Write(journal, "theirs");
    ASSERT_EQ(::chown(journal.c_str(), kNobody, kNobody), 0);
  }
  EXPECT_EQ(RemoveDeadTemporaries(dir.path), 1);
  EXPECT_FALSE(fs::exists(dead));
  for (const fs::path& journal : journals) EXPECT_EQ(Read(journal), "theirs") << journal;
}
