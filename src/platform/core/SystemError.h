#pragma once
// The reason a failed file operation gives the user. A full disk is named as such, also where
// the file system reports it as an input/output error because only a few blocks are left.
#include <filesystem>
#include <string>

namespace platform {

inline constexpr const char* kDiskFullText = "The disk is full";

// Whether err, met while writing somewhere under where (a file or a folder, which need not
// exist yet), means the disk is full.
bool IsDiskFull(int err, const std::filesystem::path& where);

// kDiskFullText for a full disk, otherwise the system's text of err.
std::string FileErrorText(int err, const std::filesystem::path& where);

}  // namespace platform
