#include "app/DataFolderSetup.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

fs::path SampleFolder(const fs::path& builtIn) {
  if (const char* dir = std::getenv("DROVAN_SAMPLE_DIR"); dir && *dir) return dir;
  return builtIn;
}

bool SetUpDataFolder(const fs::path& dataFolder, const fs::path& sampleFolder) {
  std::error_code ec;
  const bool isNew = !fs::exists(dataFolder, ec);
  fs::create_directories(dataFolder, ec);
  if (ec) {
    std::fprintf(stderr, "Can not create the data folder %s: %s\n", dataFolder.c_str(),
                 ec.message().c_str());
    return false;
  }
  if (isNew && !sampleFolder.empty() && fs::is_directory(sampleFolder, ec)) {
    fs::copy(sampleFolder, dataFolder, fs::copy_options::recursive | fs::copy_options::skip_existing,
             ec);
    if (ec) {
      std::fprintf(stderr, "Can not copy the sample data from %s: %s\n", sampleFolder.c_str(),
                   ec.message().c_str());
    }
  }
  bool ok = true;
  for (const char* name : kDataSubfolders) {
    fs::create_directories(dataFolder / name, ec);
    if (ec) {
      std::fprintf(stderr, "Can not create the folder %s: %s\n", (dataFolder / name).c_str(),
                   ec.message().c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace app
