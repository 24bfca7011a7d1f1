#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/AtomicFile.h"

namespace fs = std::filesystem;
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

TEST(AtomicFile, FailuresLeaveNothingBehind) {
  TempDir dir;
  std::string error;
  fs::create_directory(dir.path / "folder");
  EXPECT_FALSE(WriteFileAtomically(dir.path / "folder", "x", &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos);
  EXPECT_FALSE(WriteFileAtomically(dir.path / "missing" / "data.bin", "x", &error));
  EXPECT_EQ(FilesIn(dir.path), 1);
}
