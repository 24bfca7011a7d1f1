#pragma once
// The program's temporary files. Each one's writer holds its lock from its making until it is
// put under its real name or removed, so that a clean-up tells one still being written, by
// whatever program of ours, from one that a write killed midway left behind.
#include <filesystem>
#include <functional>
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
// that any name the file system takes for leaf works) + "." + eight letters and digits among which
// are a capital, a small letter and a digit (a word, as in a user's ".backup", never is), mode
// 0600, and holds it. Earlier versions of the program ended the name in six such letters and
// digits instead, and held no lock while they wrote. Not IsOpen(), with errno set, on failure.
TemporaryFile MakeTemporaryFile(const std::filesystem::path& folder, const std::string& leaf);

// A folder beside a held temporary, named as it + "-parts", for the scratch files a library that
// writes the temporary makes of its own (the spreadsheet library's "tmp." and ten letters and
// digits, each removed by the library as soon as it is open): whatever a write killed midway
// left in it goes with the folder once the temporary is no one's. Mode 0700; empty, with errno
// set, on failure.
std::filesystem::path MakePartsFolder(const TemporaryFile& temporary);

// Removes such a folder with the library's files in it, when the write is over.
void RemovePartsFolder(const std::filesystem::path& folder);

// Whether the clean-up below may reach its folder through a symbolic link.
enum class FolderLink { Follow, Skip };

// A write killed midway leaves its temporary file behind. This removes, directly in folder,
// the temporaries no one holds, with the journal the database library left beside one and the
// parts folder of one: only names MakeTemporaryFile gives or gave (and that name + "-journal",
// or + "-parts" with the library's files in it), only regular files (and parts folders) owned by
// the user running the program, no link followed or removed, nor folder itself read through a
// link with FolderLink::Skip. On a file system whose locks may not reach another machine (a
// network or FUSE one), for a file whose lock can not be tested, and for a name of an earlier
// version, whose writer held no lock, an unheld temporary goes only once ten minutes unchanged
// (with an earlier version's journal, also that journal), unless it has a second name (a copy
// linked to its real name). Returns how many went.
int RemoveDeadTemporaries(const std::filesystem::path& folder,
                          FolderLink link = FolderLink::Follow);

// Whether the locks of the file system holding folder reach every program that can reach its
// files, by the file system's kind: a local one's do; a network or FUSE one's, or one of a kind
// not known, may stay on one machine. False where folder can not be opened.
bool LocksReachEveryWriter(const std::filesystem::path& folder);

// Test seams. Called with each new temporary's path after it is made and before its lock is
// taken, where a clean-up of another program may meet it unheld. Empty for none.
void SetTemporaryMadeHook(std::function<void(const std::filesystem::path& made)> hook);

// Says whether the locks of the file system holding a folder reach every program that can reach
// its files, in place of the file system's kind (LocksReachEveryWriter). Empty for the kind, as
// the program leaves it.
void SetLocksReachHook(std::function<bool(const std::filesystem::path& folder)> hook);

}  // namespace platform
