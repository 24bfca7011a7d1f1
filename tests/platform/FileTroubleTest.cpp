// What a file that can not be read is named for, read by a user whom permissions bind: a folder
// they may enter but not list (mode 0711, as a shared parent often is) is no folder they may not
// enter, so the file in it or the closed folder below it is named; and another user's folder or
// pipe under a file's name is named for its kind before its owner. The other user's things are
// made only by the super-user.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/FileTrouble.h"
#include "support/AnotherUser.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kOther = 65533;

class FileTroubleWho : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "drovan-trouble-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::permissions(folder_, fs::perms(0755));
  }
  void TearDown() override {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder_, ec)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(folder_, ec);
  }
  // A folder of the other user's with mode.
  static void Theirs(const fs::path& path, mode_t mode) {
    ASSERT_EQ(::chown(path.c_str(), kOther, kOther), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
  }
  fs::path folder_;
};

}  // namespace

TEST_F(FileTroubleWho, AFolderOneMayEnterButNotListIsNotClosedAndKindComesBeforeOwner) {
  if (!SuperUser()) GTEST_SKIP() << kNeedsSuperUser;
  const std::string other = "user id 65533";
  struct Case {
    const char* what;
    std::function<fs::path(const fs::path& in)> plant;  // returns the file to read
    std::string said;  // after the file's name; a folder named is said as <folder>
  } cases[] = {
      {"another user's unreadable file in their folder of mode 0711",
       [](const fs::path& in) {
         fs::create_directory(in / "shared");
         std::ofstream(in / "shared" / "file") << "x";
         Theirs(in / "shared" / "file", 0600);
         Theirs(in / "shared", 0711);
         return in / "shared" / "file";
       },
       "belongs to another user, " + other + ", and you may not read it. Ask " + other +
           " to let you read it, then try again."},
      {"a file behind their closed folder in their folder of mode 0711",
       [](const fs::path& in) {
         fs::create_directories(in / "shared" / "closed");
         std::ofstream(in / "shared" / "closed" / "file") << "x";
         Theirs(in / "shared" / "closed", 0700);
         Theirs(in / "shared", 0711);
         return in / "shared" / "closed" / "file";
       },
       "lies in the folder '<shared/closed>', which you may not enter. Ask " + other +
           " to let you enter it, then try again."},
      {"a missing file in their folder of mode 0711",
       [](const fs::path& in) {
         fs::create_directory(in / "shared");
         Theirs(in / "shared", 0711);
         return in / "shared" / "none";
       },
       ""},
      {"their folder of mode 0700 under the file's name",
       [](const fs::path& in) {
         fs::create_directory(in / "file");
         Theirs(in / "file", 0700);
         return in / "file";
       },
       "is a folder. Move or rename that folder, then try again."},
      {"their pipe of mode 0600 under the file's name",
       [](const fs::path& in) {
         EXPECT_EQ(::mkfifo((in / "file").c_str(), 0600), 0);
         Theirs(in / "file", 0600);
         return in / "file";
       },
       "is not a regular file. Move or rename it, then try again."},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path in = folder_ / std::to_string(++made);
    fs::create_directory(in);
    fs::permissions(in, fs::perms(0755));
    const fs::path file = c.plant(in);
    const std::string said = SaidByChild(true, [&] {
      const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        ::close(fd);
        return std::string("opened");
      }
      return platform::ReadTrouble(file, errno);
    });
    std::string expected = c.said;
    if (const std::size_t at = expected.find("<shared/closed>"); at != std::string::npos) {
      expected.replace(at, 15, (in / "shared" / "closed").string());
    }
    EXPECT_EQ(said, expected);
  }
}
