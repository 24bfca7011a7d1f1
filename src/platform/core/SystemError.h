#pragma once
// The reason a failed file operation gives the user. A full disk is named as such, also where
// the file system reports it as an input/output error because only a few blocks are left.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

inline constexpr const char* kDiskFullText = "The disk is full";

// Whether err, met while writing somewhere under where (a file or a folder, which need not
// exist yet), means the disk is full.
bool IsDiskFull(int err, const std::filesystem::path& where);

// kDiskFullText for a full disk, otherwise the system's text of err.
std::string FileErrorText(int err, const std::filesystem::path& where);

// What is said of a full disk after the name of what could not be written and a colon, with
// what to do: free some space, then goOn ("try again", "start the program again").
std::string DiskFullTrouble(std::string_view goOn = "try again");

// "Can not write 'file': " and why, err as the failed write (under where, file when empty) left
// it: a full disk as above, another cause as the system gives it.
std::string CanNotWriteText(const std::filesystem::path& file, int err,
                            const std::filesystem::path& where = {});

}  // namespace platform
