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

// Why file could not be opened for reading, err as the open left it: what is under its name
// (another user's file names its owner), else the system's reason. Empty where nothing is.
std::string ReadTrouble(const std::filesystem::path& file, int err);

}  // namespace platform
