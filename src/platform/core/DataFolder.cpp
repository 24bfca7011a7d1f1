#include "DataFolder.h"

#include <cstdlib>

namespace platform {

namespace {

const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

std::filesystem::path DataFolder() {
  if (const char* dir = Variable("DROVAN_DATA_DIR")) return dir;
  std::filesystem::path docs;
  if (const char* xdg = Variable("XDG_DOCUMENTS_DIR")) {
    docs = xdg;
  } else if (const char* home = Variable("HOME")) {
    docs = std::filesystem::path(home) / "Documents";
  } else {
    docs = std::filesystem::current_path();
  }
  return docs / "Drovan";
}

bool DataFolderInCurrentFolder() {
  return !Variable("DROVAN_DATA_DIR") && !Variable("XDG_DOCUMENTS_DIR") && !Variable("HOME");
}

}  // namespace platform
