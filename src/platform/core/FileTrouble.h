#pragma once
// Why a file under a name can not be used, as the user is told: a sentence that follows the
// file's quoted name, saying what is there and what the user can do about it.
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace platform {

// The login name of uid, or "user id N" where the system knows none.
std::string UserName(uid_t uid);

// found (as lstat or fstat tell it) where it is no regular file: a symbolic link, a folder, or
// anything else (a pipe, a socket, a device). Empty for a regular file.
std::string KindTrouble(const struct stat& found);

// What is said of a file the user may not write that is theirs to allow.
inline constexpr const char* kReadOnlyTrouble =
    "is read-only. Allow yourself to write it, then try again.";

// What is said of link, a symbolic link whose links lead to nothing: where it leads, and to
// remove the link or put what ("a workbook") where it leads, then goOn ("try again").
std::string LinkToNothingTrouble(const std::filesystem::path& link, const std::string& what,
                                 const std::string& goOn = "try again");

// Why file could not be opened for reading, err as the open left it: what is under its name
// (another user's file names its owner; one in a folder the user may not enter names that
// folder), else the system's reason. Empty where nothing is.
std::string ReadTrouble(const std::filesystem::path& file, int err);

// Why no file may be made in folder, err as the failed making (or the look at the folder) left
// it: "its folder '...' does not let you make files (reason).", and where the user may not
// write it, whom to ask or that they may allow it themselves; a folder that is not there is
// said not to exist.
std::string FolderTrouble(const std::filesystem::path& folder, int err);

// Why file, a regular file found so (as stat tells), may not be written: another user's names
// its owner; one that allows no one to write it is read-only, also for the super-user whom the
// system lets through; else the system's reason. Empty where it may be written.
std::string WriteTrouble(const std::filesystem::path& file, const struct stat& found);

}  // namespace platform
