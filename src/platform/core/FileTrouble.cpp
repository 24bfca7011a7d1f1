#include "platform/core/FileTrouble.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "platform/core/SystemError.h"

namespace platform {

std::string UserName(uid_t uid) {
  passwd entry{};
  passwd* found = nullptr;
  std::array<char, 4096> buffer{};
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
    return found->pw_name;
  }
  return "user id " + std::to_string(uid);
}

namespace {

// What to do to be let do what with something of owner's: ask them, or allow it oneself.
std::string AskOwner(uid_t owner, const std::string& what) {
  if (owner == ::geteuid()) return "Allow yourself to " + what + ", then try again.";
  return "Ask " + UserName(owner) + " to let you " + what + ", then try again.";
}

// Another user's file that the user may not read or change (what), and whom to ask.
std::string OwnerTrouble(uid_t owner, const std::string& what) {
  return "belongs to another user, " + UserName(owner) + ", and you may not " + what + " it. " +
         AskOwner(owner, what + " it");
}

// The first folder on the way to file that the user may not enter; empty where there is none.
std::filesystem::path ClosedFolderOnTheWay(const std::filesystem::path& file) {
  std::filesystem::path folder;
  for (const std::filesystem::path& part : file.parent_path()) {
    folder /= part;
    if (::access(folder.c_str(), X_OK) != 0 && errno == EACCES) return folder;
  }
  return std::filesystem::path();
}

// AskOwner of folder; where it can not be looked at, the user is taken for its owner.
std::string FolderAdvice(const std::filesystem::path& folder, const std::string& what) {
  struct stat st{};
  return AskOwner(::stat(folder.c_str(), &st) == 0 ? st.st_uid : ::geteuid(), what);
}

}  // namespace

std::string KindTrouble(const struct stat& found) {
  if (S_ISLNK(found.st_mode)) return "is a symbolic link. Remove the link, then try again.";
  if (S_ISDIR(found.st_mode)) return "is a folder. Move or rename that folder, then try again.";
  if (!S_ISREG(found.st_mode)) return "is not a regular file. Move or rename it, then try again.";
  return std::string();
}

std::string LinkToNothingTrouble(const std::filesystem::path& link, const std::string& what,
                                 const std::string& goOn) {
  std::error_code ec;
  return "is a symbolic link to '" + std::filesystem::read_symlink(link, ec).string() +
         "', where nothing is. Remove the link, or put " + what + " where it leads, then " + goOn +
         ".";
}

std::string ReadTrouble(const std::filesystem::path& file, int err) {
  if (err == ENOENT || err == ENOTDIR) return std::string();
  // The open follows the name's links, as the user chose it: so does the look at what is there
  // (a socket or a device refuses the open itself).
  struct stat st{};
  if (::stat(file.c_str(), &st) == 0) {
    if (std::string kind = KindTrouble(st); !kind.empty()) return kind;
    if (err == EACCES && st.st_uid != ::geteuid()) return OwnerTrouble(st.st_uid, "read");
    if (err == EACCES) return "is not readable. Allow yourself to read it, then try again.";
  } else if (errno == EACCES) {
    if (const std::filesystem::path closed = ClosedFolderOnTheWay(file); !closed.empty()) {
      return "lies in the folder '" + closed.string() + "', which you may not enter. " +
             FolderAdvice(closed, "enter it");
    }
  }
  if (err == ELOOP) {
    return "can not be read (Too many levels of symbolic links): its links lead round in a "
           "loop. Remove or change one of them, then try again.";
  }
  return "can not be read (" + FileErrorText(err, file) + ").";
}

std::string FolderTrouble(const std::filesystem::path& folder, int err) {
  if (err == ENOENT) return "its folder '" + folder.string() + "' does not exist.";
  std::string text = "its folder '" + folder.string() + "' does not let you make files (" +
                     FileErrorText(err, folder) + ").";
  if (err == EACCES) text += " " + FolderAdvice(folder, "make files in it");
  return text;
}

std::string WriteTrouble(const std::filesystem::path& file, const struct stat& found) {
  if (::access(file.c_str(), W_OK) == 0) {
    return (found.st_mode & 0222) == 0 ? kReadOnlyTrouble : std::string();
  }
  const int err = errno;
  if (err == EACCES && found.st_uid != ::geteuid()) return OwnerTrouble(found.st_uid, "change");
  if (err == EACCES) return kReadOnlyTrouble;
  return "can not be written (" + FileErrorText(err, file) + ").";
}

}  // namespace platform
