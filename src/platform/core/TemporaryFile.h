#pragma once
// The program's temporary files. Each one's writer holds its lock from its making until it is
// put under its real name or removed, so that a clean-up tells one still being written, by
// whatever program of ours, from one that a write killed midway left behind.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Every temporary file of the program begins with this, so that the clean-up below never
// meets a user's file.
inline constexpr const char* kTemporaryPrefix = ".drovan-tmp-";

// A temporary file of the program, open for reading and writing, held from its making: no
// clean-up removes it while this lives. When this goes the name is removed, unless Placed()
// said that the file was put under its real name; the lock goes with the descriptor.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(TemporaryFile&& other) noexcept;
  TemporaryFile& operator=(TemporaryFile&& other) noexcept;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }
  const std::filesystem::path& Path() const { return path_; }
  // The file now has its real name (renamed, or linked to it and its own name removed).
  void Placed() { placed_ = true; }

 private:
  friend TemporaryFile MakeTemporaryFile(const std::filesystem::path& folder,
                                         const std::string& leaf);
  int fd_ = -1;
  std::filesystem::path path_;
  bool placed_ = false;
};

// Makes a new file in folder named kTemporaryPrefix + the start of leaf (at most 16 bytes, so
// that any name the file system takes for leaf works) + "." + six letters and digits among which
// are a capital, a small letter and a digit (a word, as in a user's ".backup", never is), mode
// 0600, and holds it. Not IsOpen(), with errno set, on failure.
TemporaryFile MakeTemporaryFile(const std::filesystem::path& folder, const std::string& leaf);

// Whether the clean-up below may reach its folder through a symbolic link.
enum class FolderLink { Follow, Skip };

// A write killed midway leaves its temporary file behind. This removes, directly in folder,
// the temporaries no one holds, with the journal the database library left beside one: only
// names MakeTemporaryFile gives (and that name + "-journal"), only regular files owned by the
// user running the program, no link followed or removed, nor folder itself read through a link
// with FolderLink::Skip. On a file system whose locks may not reach another machine (a network
// or FUSE one), or for a file whose lock can not be tested, an unheld temporary goes only once
// ten minutes unchanged, unless it has a second name (a copy linked to its real name). Returns
// how many went.
int RemoveDeadTemporaries(const std::filesystem::path& folder,
                          FolderLink link = FolderLink::Follow);

}  // namespace platform
