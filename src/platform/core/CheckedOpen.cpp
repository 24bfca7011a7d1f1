#include "platform/core/CheckedOpen.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

namespace platform {

namespace {

// The open system call as the library's unix file layer calls it.
using OpenCall = int (*)(const char* path, int flags, int mode);

std::atomic<OpenCall> realOpen{nullptr};

// The name whose opens are checked while this thread is in OpenChecked, and whether it is a
// journal's.
thread_local const char* checkedName = nullptr;
thread_local bool checkedJournal = false;
thread_local std::optional<RefusedOpen> refused;

// The journal judged on this thread: its name, and the file found (st_mode 0: none).
struct Judged {
  std::string name;
  struct stat found {};
};
thread_local std::optional<Judged> judged;

// Whether found is the file judged: the same one, not written since.
bool AsJudged(const struct stat& found) {
  const struct stat& was = judged->found;
  return S_ISREG(was.st_mode) && found.st_dev == was.st_dev && found.st_ino == was.st_ino &&
         found.st_size == was.st_size && found.st_mtim.tv_sec == was.st_mtim.tv_sec &&
         found.st_mtim.tv_nsec == was.st_mtim.tv_nsec;
}

std::mutex hookGuard;
CheckedOpenHook& TheHook() {
  static CheckedOpenHook hook;
  return hook;
}
std::atomic<bool> hookSet{false};

void Refuse(const char* path, const struct stat& found, bool replaced = false) {
  refused = RefusedOpen{std::filesystem::path(path), checkedJournal, found, replaced};
}

// Closes fd and fails the open with err.
int Failed(int fd, int err) {
  ::close(fd);
  errno = err;
  return -1;
}

int CheckedOpenCall(const char* path, int flags, int mode) {
  const OpenCall open = realOpen.load();
  // The file layer's other opens (its folder, for a sync; the system's random source) are left
  // as they are.
  if (checkedName == nullptr || path == nullptr || std::strcmp(path, checkedName) != 0) {
    return open(path, flags, mode);
  }
  if (hookSet.load()) {
    CheckedOpenHook hook;
    {
      const std::lock_guard<std::mutex> lock(hookGuard);
      hook = TheHook();
    }
    if (hook) hook(std::filesystem::path(path));
  }
  // A journal is never reached through a link; the database file's own name comes with its
  // links resolved, as the user chose them.
  if (checkedJournal) flags |= O_NOFOLLOW;
  // Without O_NONBLOCK an open of a pipe waits until someone opens its other end.
  const int fd = open(path, flags | O_NONBLOCK, mode);
  if (fd < 0) {
    // What the system refused by itself: a link, or a folder opened for writing.
    const int err = errno;
    if ((err == ELOOP && (flags & O_NOFOLLOW) != 0) || err == EISDIR) {
      struct stat found{};
      found.st_mode = err == EISDIR ? S_IFDIR : S_IFLNK;
      Refuse(path, found);
    }
    errno = err;
    return fd;
  }
  struct stat found{};
  if (::fstat(fd, &found) != 0) return Failed(fd, errno);
  if (!S_ISREG(found.st_mode)) {
    Refuse(path, found);
    return Failed(fd, S_ISDIR(found.st_mode) ? EISDIR : ENXIO);
  }
  if (checkedJournal && (flags & O_CREAT) == 0 && judged && judged->name == path &&
      !AsJudged(found)) {
    Refuse(path, found, true);
    return Failed(fd, ENXIO);
  }
  if ((flags & O_NONBLOCK) == 0) {
    const int status = ::fcntl(fd, F_GETFL);
    if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
      return Failed(fd, errno);
    }
  }
  return fd;
}

}  // namespace

void UseCheckedOpens(sqlite3_vfs* layer) {
  static std::once_flag once;
  std::call_once(once, [layer] {
    if (layer == nullptr || layer->iVersion < 3 || layer->xGetSystemCall == nullptr ||
        layer->xSetSystemCall == nullptr) {
      return;
    }
    const sqlite3_syscall_ptr current = layer->xGetSystemCall(layer, "open");
    if (current == nullptr) return;
    realOpen.store(reinterpret_cast<OpenCall>(current));
    if (layer->xSetSystemCall(layer, "open", reinterpret_cast<sqlite3_syscall_ptr>(
                                                  &CheckedOpenCall)) != SQLITE_OK) {
      realOpen.store(nullptr);
    }
  });
}

int OpenChecked(sqlite3_vfs* base, const char* name, sqlite3_file* file, int flags,
                int* outFlags) {
  if (realOpen.load() == nullptr || name == nullptr) {
    return base->xOpen(base, name, file, flags, outFlags);
  }
  const char* outerName = std::exchange(checkedName, name);
  const bool outerJournal = std::exchange(checkedJournal, (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0);
  const int rc = base->xOpen(base, name, file, flags, outFlags);
  checkedName = outerName;
  checkedJournal = outerJournal;
  return rc;
}

std::optional<RefusedOpen> LatestRefusedOpen() { return refused; }

void ForgetRefusedOpens() { refused.reset(); }

void JudgeJournal(const std::filesystem::path& name, const struct stat* found) {
  judged = Judged{name.string(), {}};
  if (found != nullptr) judged->found = *found;
}

void ForgetJudgedJournal() { judged.reset(); }

CheckedOpenHook SetCheckedOpenHook(CheckedOpenHook hook) {
  const std::lock_guard<std::mutex> lock(hookGuard);
  std::swap(TheHook(), hook);
  hookSet.store(static_cast<bool>(TheHook()));
  return hook;
}

}  // namespace platform
