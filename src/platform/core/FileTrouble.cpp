#include "platform/core/FileTrouble.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cerrno>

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

// Another user's file that the user may not read or change (what), and whom to ask.
std::string OwnerTrouble(uid_t owner, const std::string& what) {
  const std::string name = UserName(owner);
  return "belongs to another user, " + name + ", and you may not " + what + " it. Ask " + name +
         " to let you " + what + " it, then try again.";
}

}  // namespace

std::string KindTrouble(const struct stat& found) {
  if (S_ISLNK(found.st_mode)) return "is a symbolic link. Remove the link, then try again.";
  if (S_ISDIR(found.st_mode)) return "is a folder. Move or rename that folder, then try again.";
  if (!S_ISREG(found.st_mode)) return "is not a regular file. Move or rename it, then try again.";
  return std::string();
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
  }
  return "can not be read (" + FileErrorText(err, file) + ").";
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
