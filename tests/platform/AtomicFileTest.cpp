#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/AtomicFile.h"
#include "support/AnotherUser.h"
#include "support/TemporaryWriter.h"

namespace fs = std::filesystem;
using platform::RemoveDeadTemporaries;
using platform::WriteFileAtomically;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    std::string t = (fs::temp_directory_path() / "drovan-atomic-XXXXXX").string();
    path = mkdtemp(t.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
};

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int FilesIn(const fs::path& dir) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

}  // namespace

TEST(AtomicFile, WritesNewAndReplacesKeepingMode) {
  TempDir dir;
  fs::path file = dir.path / "data.bin";
  ASSERT_TRUE(WriteFileAtomically(file, std::string("one\0two", 7)));
  EXPECT_EQ(Read(file), std::string("one\0two", 7));
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(file, "three"));
  EXPECT_EQ(Read(file), "three");
  struct stat st{};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(FilesIn(dir.path), 1);  // no temporary file left
}

TEST(AtomicFile, SymlinkStaysAndTargetIsUpdated) {
  TempDir dir;
  fs::create_directory(dir.path / "real");
  fs::path target = dir.path / "real" / "data.bin";
  ASSERT_TRUE(WriteFileAtomically(target, "old"));
  fs::path link = dir.path / "data.bin";
  fs::create_symlink("real/data.bin", link);
  ASSERT_TRUE(WriteFileAtomically(link, "new"));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(Read(target), "new");
}

TEST(AtomicFile, RefusesWhatItMustNotReplace) {
  TempDir dir;
  fs::path file = dir.path / "data.bin";
  ASSERT_TRUE(WriteFileAtomically(file, "kept"));
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(file, "lost", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Read(file), "kept");
}

// What keeps a file from being saved is named as a project save names it: the file's own
// trouble, or its folder and what to do; the same for a new name in that folder. Saved by a
// user whom permissions bind; another user's file only where the super-user hands it over.
TEST(AtomicFile, WhatKeepsAFileFromBeingSavedIsNamed) {
  TempDir dir;
  fs::permissions(dir.path, fs::perms(0755));
  const auto folderWith = [&](const std::string& name, fs::perms fileMode, fs::perms folderMode,
                              bool ours) {
    const fs::path folder = dir.path / name;
    fs::create_directory(folder);
    const fs::path file = folder / "data.bin";
    EXPECT_TRUE(WriteFileAtomically(file, "kept"));
    if (ours) {
      HandToBoundUser(file);
      HandToBoundUser(folder);
    }
    fs::permissions(file, fileMode);
    fs::permissions(folder, folderMode);
    return file;
  };
  const auto rw = fs::perms(0644);
  const auto open = fs::perms(0755);
  const std::string locked = "' does not let you make files (Permission denied). Allow yourself "
                             "to make files in it, then try again.";
  struct Case {
    fs::path file;
    std::string said;  // after the file's quoted name; a "|" stands for its folder
    bool onlyForTheSuperUser = false;
  } cases[] = {
      {folderWith("readonly", fs::perms(0444), open, true),
       "is read-only. Allow yourself to write it, then try again."},
      {folderWith("theirs", rw, open, false),
       "belongs to another user, root, and you may not change it. Ask root to let you change "
       "it, then try again.",
       true},
      {folderWith("locked", rw, fs::perms(0555), true), "can not be saved: its folder '|" + locked},
      {dir.path / "locked" / "new.bin", "can not be saved: its folder '|" + locked},
      {dir.path / "nowhere" / "new.bin", "can not be saved: its folder '|' does not exist."},
      {folderWith("closed", rw, fs::perms::none, true),
       "lies in the folder '|', which you may not enter. Allow yourself to enter it, then try "
       "again."},
  };
  for (const Case& c : cases) {
    if (c.onlyForTheSuperUser && !SuperUser()) continue;
    const std::string said = SaidByChild(true, [&] {
      std::string error;
      return WriteFileAtomically(c.file, "lost", &error) ? std::string("written") : error;
    });
    std::string expected = "'" + c.file.string() + "' " + c.said;
    if (const auto at = expected.find('|'); at != std::string::npos) {
      expected.replace(at, 1, c.file.parent_path().string());
    }
    EXPECT_EQ(said, expected);
  }
  // A save that first compares what the file holds, of a file the user may write but not read.
  const fs::path writeOnly = folderWith("writeonly", fs::perms(0200), open, true);
  EXPECT_EQ(SaidByChild(true,
                        [&] {
                          std::string error;
                          platform::ReplaceFileIfAgreed(writeOnly, "lost", {}, {}, &error);
                          return error;
                        }),
            "'" + writeOnly.string() + "' is not readable. Allow yourself to read it, then try "
                                       "again.");
  for (const char* name : {"locked", "closed"}) {
    fs::permissions(dir.path / name, fs::perms::owner_all);
  }
  EXPECT_FALSE(fs::exists(dir.path / "locked" / "new.bin"));
  EXPECT_EQ(FilesIn(dir.path / "locked"), 1);
  EXPECT_EQ(Read(dir.path / "closed" / "data.bin"), "kept");
  EXPECT_EQ(Read(dir.path / "locked" / "data.bin"), "kept");
  if (!SuperUser()) GTEST_SKIP() << kNeedsSuperUser;
}

TEST(AtomicFile, FailuresLeaveNothingBehind) {
  TempDir dir;
  std::string error;
  fs::create_directory(dir.path / "folder");
  EXPECT_FALSE(WriteFileAtomically(dir.path / "folder", "x", &error));
  EXPECT_EQ(error, "'" + (dir.path / "folder").string() +
                       "' is a folder. Move or rename that folder, then try again.");
  EXPECT_FALSE(WriteFileAtomically(dir.path / "missing" / "data.bin", "x", &error));
  EXPECT_EQ(FilesIn(dir.path), 1);
}

TEST(AtomicFile, AWriteKilledMidwayLeavesATemporaryThatTheCleanUpRemovesAtOnce) {
  TempDir dir;
  const fs::path file = dir.path / "fandbf.dat";
  ASSERT_TRUE(WriteFileAtomically(file, "old"));
  // A child dies hard inside the write: past its file-size limit the system kills it, as
  // kill -9 would, before the rename.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit noCore{0, 0};
    const rlimit small{4096, 4096};
    setrlimit(RLIMIT_CORE, &noCore);
    setrlimit(RLIMIT_FSIZE, &small);
    std::signal(SIGXFSZ, SIG_DFL);
    WriteFileAtomically(file, std::string(1 << 20, 'n'));
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(Read(file), "old");
  fs::path left;
  for (const auto& e : fs::directory_iterator(dir.path)) {
    if (e.path() != file) left = e.path();
  }
  ASSERT_FALSE(left.empty());
  EXPECT_EQ(left.filename().string().rfind(".drovan-tmp-fandbf.dat.", 0), 0u) << left;

  // Beside it: a save of the same file still running, in another program.
  TemporaryWriter running({file});
  ASSERT_EQ(running.Temporaries().size(), 1u);
  EXPECT_EQ(RemoveDeadTemporaries(dir.path), 1);
  EXPECT_FALSE(fs::exists(left));
  EXPECT_EQ(Read(file), "old");
  EXPECT_TRUE(running.Finish());
  EXPECT_EQ(Read(file), kSecondWriterBytes);
  EXPECT_EQ(FilesIn(dir.path), 1);
}

// A temporary name does not grow with its file's: every name the file system takes is written,
// also one of 255 bytes and one whose long start is cut inside a character of two bytes.
TEST(AtomicFileNames, EveryNameTheFileSystemTakesIsWritten) {
  TempDir dir;
  const std::string twoByte = "\xC3\xA9";  // é
  const std::string names[] = {std::string(255, 'n'), std::string(240, 'p') + ".PDF",
                               "a" + twoByte + std::string(252 - 3, 'x'), "x"};
  for (const std::string& name : names) {
    std::string error;
    EXPECT_TRUE(WriteFileAtomically(dir.path / name, "bytes", &error)) << name.size() << error;
    EXPECT_EQ(Read(dir.path / name), "bytes");
  }
  // A long name's temporary is cut between whole characters.
  const platform::TemporaryFile made =
      platform::MakeTemporaryFile(dir.path, std::string(15, 'a') + twoByte + "zz");
  ASSERT_TRUE(made.IsOpen());
  EXPECT_EQ(made.Path().filename().string().rfind(".drovan-tmp-" + std::string(15, 'a') + ".", 0),
            0u)
      << made.Path();
}
