#pragma once
// A small file system of the test's own, filled to a few KB: what a full disk does to a save.
// It is a tmpfs mounted in a mount namespace of the calling thread, so nothing outside the test
// sees it and it goes with the process. Needs the right to mount (root, as in CI); without it
// Reason() says why and the test skips.
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

class SmallDisk {
 public:
  // Mounts on folder (made when missing) and leaves about freeBytes free.
  explicit SmallDisk(const std::filesystem::path& folder, std::size_t freeBytes = 4096)
      : folder_(folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (::unshare(CLONE_NEWNS) != 0) {
      reason_ = std::string("no mount namespace: ") + std::strerror(errno);
      return;
    }
    // Mounts made here stay here.
    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=512k") != 0) {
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
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Ready() const { return mounted_; }
  const std::string& Reason() const { return reason_; }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string reason_;
};
