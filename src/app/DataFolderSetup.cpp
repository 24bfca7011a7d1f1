#include "app/DataFolderSetup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/DatabaseTrouble.h"
#include "platform/core/FileTrouble.h"
#include "platform/core/SystemError.h"
#include "platform/core/TemporaryFile.h"

namespace app {

namespace fs = std::filesystem;

namespace {

std::function<int(const fs::path&, SampleCopyStep)>& StepHook() {
  static std::function<int(const fs::path&, SampleCopyStep)> hook;
  return hook;
}

// 0 when the step may go on, else the errno the test hook fails it with.
int Step(const fs::path& target, SampleCopyStep step) {
  return StepHook() ? StepHook()(target, step) : 0;
}

// Why what failed at path (err as the system left it), with what to do: a full disk is named
// as such; anything else ends in kDataFolderAdvice.
std::string Trouble(const std::string& what, const fs::path& path, int err,
                    const std::string& reason) {
  if (platform::IsDiskFull(err, path)) {
    return what + ": " + platform::DiskFullTrouble("start the program again");
  }
  return what + ": " + reason + "\n" + kDataFolderAdvice;
}

// Goes to stderr; the first one also to `problem`, for the user.
void Report(const std::string& text, std::string* problem) {
  std::fprintf(stderr, "%s\n", text.c_str());
  if (problem && problem->empty()) *problem = text;
}

void Report(const char* what, const fs::path& path, const std::error_code& ec,
            std::string* problem) {
  Report(Trouble(std::string(what) + " " + platform::QuotedName(path), path, ec.value(),
                 ec.message() + "."),
         problem);
}

// Closes a descriptor when it goes.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Copies source to a temporary beside target, held and flushed to disk; 0 or the failure's
// errno.
int CopyToTemporary(const fs::path& source, const fs::path& target, platform::TemporaryFile* temp) {
  const Descriptor in{::open(source.c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat st{};
  if (in.fd < 0 || ::fstat(in.fd, &st) != 0) return errno;
  if (const int err = Step(target, SampleCopyStep::MakeTemporary)) return err;
  *temp = platform::MakeTemporaryFile(target.parent_path(), target.filename().string());
  if (!temp->IsOpen()) return errno;
  const int out = temp->Descriptor();
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(in.fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      if (const int err = Step(target, SampleCopyStep::Write)) return err;
      const ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return errno;
      done += w;
    }
  }
  // The copy is the owner's to change, also where the shipped file is read-only.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (const int err = Step(target, SampleCopyStep::SetMode)) return err;
  if (::fchmod(out, ((st.st_mode & 0777) & ~mask) | S_IRUSR | S_IWUSR) != 0) return errno;
  if (const int err = Step(target, SampleCopyStep::Flush)) return err;
  if (::fsync(out) != 0) return errno;
  return 0;
}

// Puts temp under target's name unless something came there meanwhile, which then stays.
// 0, EEXIST where something came, or the failure's errno.
int PlaceWithoutReplacing(platform::TemporaryFile& temp, const fs::path& target) {
  const char* name = temp.Path().c_str();
  int err = Step(target, SampleCopyStep::Place);
  if (err == 0) {
    if (::renameat2(AT_FDCWD, name, AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      temp.Placed();
      return 0;
    }
    err = errno;
  }
  if (err != EINVAL && err != ENOSYS) return err;
  // A file system that can not rename so: a second name, then the temporary one goes.
  if (::link(name, target.c_str()) != 0) return errno;
  temp.Placed();
  if (Step(target, SampleCopyStep::RemoveTemporaryName) == 0) ::unlink(name);
  return 0;
}

// One sample file put in place whole or not at all; nothing at target's name is replaced.
void CopySample(const fs::path& source, const fs::path& target, std::string* problem) {
  platform::TemporaryFile temp;
  int err = CopyToTemporary(source, target, &temp);
  if (err == 0) err = PlaceWithoutReplacing(temp, target);
  if (err == 0) {
    // The new name reaches the disk with the folder's entry.
    if (Step(target, SampleCopyStep::FlushFolder) != 0) return;
    const Descriptor folder{::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY)};
    if (folder.fd >= 0) ::fsync(folder.fd);
    return;
  }
  if (err == EEXIST) return;  // the user's file came meanwhile
  const bool made = temp.IsOpen();
  temp = {};  // its room counts where the failure is judged
  const std::string what = "Can not copy the sample file into " + platform::QuotedName(target);
  std::string reason = std::string(std::strerror(err)) + ".";
  if (!made && (err == EACCES || err == EPERM || err == EROFS)) {
    reason = platform::FolderTrouble(target.parent_path(), err);
  }
  Report(Trouble(what, target, err, reason), problem);
}

// The folders the sample copies go into, each locked while they are made, as a save of a file
// not yet there locks it.
class FolderLocks {
 public:
  FolderLocks() = default;
  FolderLocks(const FolderLocks&) = delete;
  FolderLocks& operator=(const FolderLocks&) = delete;
  ~FolderLocks() {
    for (const auto& [folder, fd] : held_) {
      if (fd >= 0) ::close(fd);
    }
  }

  // Whether folder's lock is held, taken at the first asking where the folder is. Another
  // program that keeps it past a short wait may be copying too: the copies then go on beside
  // it, as they may (nothing is replaced), and its lock is not waited for again.
  bool Hold(const fs::path& folder) {
    if (const auto it = held_.find(folder); it != held_.end()) return it->second >= 0;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    if (!platform::LockWithinWait(fd)) {
      ::close(fd);
      held_.emplace(folder, -1);
      return false;
    }
    held_.emplace(folder, fd);
    return true;
  }

 private:
  std::map<fs::path, int> held_;
};

// Each sample file that the data folder lacks; one failure does not stop the others. The
// temporaries no one holds go first from the folders the copies go into, which may need their
// room.
void CopyMissingSamples(const fs::path& sampleFolder, const fs::path& dataFolder,
                        std::string* problem) {
  std::error_code ec;
  if (sampleFolder.empty() || !fs::is_directory(sampleFolder, ec)) return;
  std::vector<std::pair<fs::path, fs::path>> missing;  // each sample with its copy's name
  fs::recursive_directory_iterator it(sampleFolder, ec), end;
  if (ec) return Report("Can not read the sample data in", sampleFolder, ec, problem);
  for (; it != end; it.increment(ec)) {
    if (ec) {
      Report("Can not read the sample data in", sampleFolder, ec, problem);
      break;
    }
    const fs::path target = dataFolder / fs::relative(it->path(), sampleFolder, ec);
    if (ec) continue;
    // A sub-folder that is a link leads out of the data folder's own tree: left alone.
    if (it->is_directory(ec)) platform::RemoveDeadTemporaries(target, platform::FolderLink::Skip);
    if (!it->is_regular_file(ec)) continue;
    // Anything of that name, even a dangling link, is the user's.
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    missing.emplace_back(it->path(), target);
  }
  FolderLocks locks;
  for (const auto& [source, target] : missing) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
      Report("Can not create the folder", target.parent_path(), ec, problem);
      continue;
    }
    locks.Hold(target.parent_path());
    CopySample(source, target, problem);
  }
}

}  // namespace

void SetSampleCopyStepHook(std::function<int(const fs::path& target, SampleCopyStep step)> hook) {
  StepHook() = std::move(hook);
}

fs::path ShippedSampleFolder(const fs::path& programFolder,
                             std::initializer_list<const char*> relativeFolders) {
  if (const char* dir = std::getenv("DROVAN_SAMPLE_DIR"); dir && *dir) return dir;
  for (const char* relative : relativeFolders) {
    const fs::path folder = (programFolder / relative).lexically_normal();
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return folder;
  }
  return {};
}

bool SetUpDataFolder(const fs::path& dataFolder, const fs::path& sampleFolder,
                     std::string* problem) {
  std::error_code ec;
  fs::create_directories(dataFolder, ec);
  if (ec) {
    Report("Can not create the data folder", dataFolder, ec, problem);
    return false;
  }
  // Temporaries no one holds go before new copies are made, which may need their room.
  platform::RemoveDeadTemporaries(dataFolder);
  CopyMissingSamples(sampleFolder, dataFolder, problem);
  bool ok = true;
  for (const char* name : kDataSubfolders) {
    fs::create_directories(dataFolder / name, ec);
    if (ec) {
      Report("Can not create the folder", dataFolder / name, ec, problem);
      ok = false;
    }
    // A folder that is a link leads out of the data folder's own tree: left alone.
    platform::RemoveDeadTemporaries(dataFolder / name, platform::FolderLink::Skip);
  }
  // The workbook export's scratch file lies in the system's folder for temporary files.
  const fs::path scratchFolder = fs::temp_directory_path(ec);
  if (!ec) platform::RemoveDeadTemporaries(scratchFolder);
  return ok;
}

}  // namespace app
