#include "app/DataFolderSetup.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/core/AtomicFile.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Goes to stderr; the first one also to `problem`, for the user.
void Report(const char* what, const fs::path& path, const std::error_code& ec,
            std::string* problem) {
  std::fprintf(stderr, "%s %s: %s\n", what, path.c_str(), ec.message().c_str());
  if (problem && problem->empty()) {
    *problem = std::string(what) + " " + path.string() + ": " + ec.message() + ".\n" +
               kDataFolderAdvice;
  }
}

// Each sample file that the data folder lacks; one failure does not stop the others. The
// copies are the owner's to change, also where the shipped files are read-only.
void CopyMissingSamples(const fs::path& sampleFolder, const fs::path& dataFolder,
                        std::string* problem) {
  std::error_code ec;
  if (sampleFolder.empty() || !fs::is_directory(sampleFolder, ec)) return;
  fs::recursive_directory_iterator it(sampleFolder, ec), end;
  if (ec) return Report("Can not read the sample data in", sampleFolder, ec, problem);
  for (; it != end; it.increment(ec)) {
    if (ec) return Report("Can not read the sample data in", sampleFolder, ec, problem);
    if (!it->is_regular_file(ec)) continue;
    const fs::path target = dataFolder / fs::relative(it->path(), sampleFolder, ec);
    // Anything of that name, even a dangling link, is the user's.
    if (ec || fs::exists(fs::symlink_status(target, ec))) continue;
    fs::create_directories(target.parent_path(), ec);
    if (!ec) fs::copy_file(it->path(), target, fs::copy_options::skip_existing, ec);
    if (!ec) fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write,
                             fs::perm_options::add, ec);
    if (ec) Report("Can not copy the sample file into", target, ec, problem);
  }
}

}  // namespace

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
  CopyMissingSamples(sampleFolder, dataFolder, problem);
  platform::RemoveStaleTemporaries(dataFolder);
  bool ok = true;
  for (const char* name : kDataSubfolders) {
    fs::create_directories(dataFolder / name, ec);
    if (ec) {
      Report("Can not create the folder", dataFolder / name, ec, problem);
      ok = false;
    }
    // A folder that is a link leads out of the data folder's own tree: left alone.
    platform::RemoveStaleTemporaries(dataFolder / name, platform::FolderLink::Skip);
  }
  // The workbook export's scratch file lies in the system's folder for temporary files.
  const fs::path scratchFolder = fs::temp_directory_path(ec);
  if (!ec) platform::RemoveStaleTemporaries(scratchFolder);
  return ok;
}

}  // namespace app
