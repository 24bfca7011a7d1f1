#pragma once
// A socket file under any name: bound by its own short name from inside its folder, so the
// length of the folder's path (a long temporary folder) does not matter. The binding runs in a
// child process, whose change of working folder leaves the test's own as it is; the file stays
// when the child ends.
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/AnotherUser.h"

// Whether a socket file now stands at path.
inline bool MakeSocketFile(const std::filesystem::path& path) {
  const int status = InChild([&] {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.filename().string();
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (name.size() >= sizeof address.sun_path || ::chdir(folder.c_str()) != 0) _exit(1);
    std::memcpy(address.sun_path, name.data(), name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    _exit(fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
              ? 0
              : 1);
  });
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
