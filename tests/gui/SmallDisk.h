#pragma once
// A small file system of the test's own, filled to a few KB: what a full disk does to a save.
// It is a tmpfs mounted in a mount namespace of a child process, so nothing outside the test
// sees it and it goes with the child. The super-user mounts it as it is; anyone else first
// makes a user namespace of their own where they may mount (as `unshare -r -m` does), and gives
// up the rights it lends them once the disk is filled, so the work meets the permissions an
// ordinary user meets.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "support/AnotherUser.h"

// The mount of the small tmpfs on folder, as mount(2) answers: 0, or -1 with errno set. A test
// of the rules below puts a mount that fails in its place.
using SmallDiskMount = int (*)(const char* folder);
inline int MountSmallTmpfs(const char* folder) {
  return ::mount("tmpfs", folder, "tmpfs", 0, "size=512k");
}

class SmallDisk {
 public:
  // Mounts on folder (made when missing) and leaves about freeBytes free. Changes the calling
  // thread's namespaces: made in a child process only (OnSmallDisk).
  explicit SmallDisk(const std::filesystem::path& folder, std::size_t freeBytes = 4096,
                     SmallDiskMount mountStep = MountSmallTmpfs)
      : folder_(folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const bool lent = ::unshare(CLONE_NEWNS) != 0;
    if (lent && !OwnUserNamespace()) return;
    // Mounts made here stay here.
    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    if (mountStep(folder_.c_str()) != 0) {
      reason_ = std::string("can not mount a small tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
    // Filled to the brim, then a little room made again.
    const std::filesystem::path filler = folder_ / "filler";
    {
      std::ofstream out(filler, std::ios::binary);
      const std::string block(4096, 'f');
      while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
      }
    }
    const auto size = std::filesystem::file_size(filler, ec);
    if (!ec && size > freeBytes) std::filesystem::resize_file(filler, size - freeBytes, ec);
    if (lent && !DropRights()) {
      mounted_ = false;
      reason_ = std::string("can not give up the namespace's rights: ") + std::strerror(errno);
    }
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Ready() const { return mounted_; }
  const std::string& Reason() const { return reason_; }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  // A user and mount namespace of this process's own, its user and group mapped to themselves.
  bool OwnUserNamespace() {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
      reason_ = std::string("no user namespace to mount in: ") + std::strerror(errno);
      return false;
    }
    if (!WriteProc("/proc/self/setgroups", "deny") ||
        !WriteProc("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !WriteProc("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
      reason_ = std::string("can not map the user into its namespace: ") + std::strerror(errno);
      return false;
    }
    return true;
  }
  static bool WriteProc(const char* file, const std::string& text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
  }
  // Every capability the user namespace gave, given up for good.
  static bool DropRights() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[2]{};
    return ::syscall(SYS_capset, &header, none) == 0;
  }

  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string reason_;
};

// How work on a small disk ended.
enum class DiskRun { Done, NoMount };

// Whether the system lets this user make a user namespace, where they may mount.
inline bool UserNamespacesAllowed() {
  const int status = InChild([] { _exit(::unshare(CLONE_NEWUSER) == 0 ? 0 : 1); });
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs work(disk) in a child process with a small disk on folder; its failures fail the test.
// NoMount where the system lets this user mount nowhere: a failure for the super-user, who
// always may, and for a user whom the system lets make a user namespace.
template <typename F>
DiskRun OnSmallDisk(const std::filesystem::path& folder, F&& work, std::size_t freeBytes = 4096,
                    SmallDiskMount mountStep = MountSmallTmpfs) {
  constexpr int kNoMount = 77;
  std::fflush(stdout);
  const int status = InChild([&] {
    ::alarm(60);
    const SmallDisk disk(folder, freeBytes, mountStep);
    if (!disk.Ready()) {
      std::printf("%s\n", disk.Reason().c_str());
      std::fflush(stdout);
      _exit(kNoMount);
    }
    work(disk);
    std::fflush(stdout);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  });
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoMount) {
    EXPECT_FALSE(SuperUser() || UserNamespacesAllowed()) << "could not mount a small disk";
    return DiskRun::NoMount;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the work on the small disk failed (see above): " << status;
  return DiskRun::Done;
}
