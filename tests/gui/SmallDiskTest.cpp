// The small disk of the full-disk tests keeps its own rules: a mount that fails where the user
// may mount (the super-user, or a user whom the system lets make a user namespace) fails the
// test instead of leaving it out, and work on a disk mounted in a user namespace meets the
// permissions an ordinary user meets, the namespace's rights given up.
#include <fcntl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "SmallDisk.h"
#include "support/AnotherUser.h"

namespace fs = std::filesystem;

namespace {

class SmallDiskRules : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "drovan-small-disk-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // Open to the user whom permissions bind, who works there in one of the tests.
    fs::permissions(folder_, fs::perms(0755));
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  fs::path folder_;
};

int FailingMount(const char*) {
  errno = EPERM;
  return -1;
}

// Work on the small disk as this process's user: "made" where a file could be made in a folder
// of mode 0555 there, "refused" where the permissions held, else why not.
std::string MakeInClosedFolder(const fs::path& folder) {
  std::string said = "no mount";
  std::fflush(stdout);
  int told[2];
  if (::pipe(told) != 0) return "no pipe";
  OnSmallDisk(folder, [&](const SmallDisk& disk) {
    const fs::path closed = disk.Folder() / "closed";
    const bool made = ::mkdir(closed.c_str(), 0555) == 0;
    const int fd = ::open((closed / "file").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    const std::string text = !made ? "no folder" : fd >= 0 ? "made" : errno == EACCES ? "refused"
                                                                                        : "other";
    if (fd >= 0) ::close(fd);
    if (::write(told[1], text.data(), text.size()) < 0) _exit(3);
  });
  ::close(told[1]);
  char buffer[64];
  const ssize_t n = ::read(told[0], buffer, sizeof buffer);
  ::close(told[0]);
  if (n > 0) said.assign(buffer, static_cast<std::size_t>(n));
  return said;
}

}  // namespace

TEST_F(SmallDiskRules, AMountThatFailsWhereTheUserMayMountFailsTheTest) {
  const bool mayMount = SuperUser() || UserNamespacesAllowed();
  ::testing::TestPartResultArray failures;
  DiskRun run = DiskRun::Done;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    run = OnSmallDisk(folder_ / "disk", [](const SmallDisk&) {}, 4096, FailingMount);
  }
  EXPECT_EQ(run, DiskRun::NoMount);
  int mountFailures = 0;
  for (int i = 0; i < failures.size(); ++i) {
    mountFailures += std::string(failures.GetTestPartResult(i).message())
                         .find("could not mount a small disk") != std::string::npos;
  }
  EXPECT_EQ(mountFailures, mayMount ? 1 : 0) << "the user may mount: " << mayMount;
}

// Run as the user whom permissions bind (the super-user's run hands the work to "nobody"), who
// mounts through a user namespace of their own. Where the system lets them make none, there
// is no such disk to check.
TEST_F(SmallDiskRules, WorkOnADiskMountedInAUserNamespaceMeetsTheUsersPermissions) {
  const fs::path disk = folder_ / "disk";
  fs::create_directory(disk);
  HandToBoundUser(disk);
  const std::string said = SaidByChild(true, [&]() -> std::string {
    // A process that changed its user may not map it into a namespace until it is made
    // dumpable again, as a program started as that user is.
    ::prctl(PR_SET_DUMPABLE, 1);
    if (!UserNamespacesAllowed()) return "no user namespace";
    return MakeInClosedFolder(disk);
  });
  if (said == "no user namespace") return;
  EXPECT_EQ(said, "refused");
}
