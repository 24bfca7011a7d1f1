#include "DataFolder.h"

#include <cstdlib>

namespace platform {

std::filesystem::path DataFolder() {
  if (const char* dir = std::getenv("DROVAN_DATA_DIR"); dir && *dir) return dir;
  std::filesystem::path docs;
  if (const char* xdg = std::getenv("XDG_DOCUMENTS_DIR"); xdg && *xdg) {
    docs = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    docs = std::filesystem::path(home) / "Documents";
  } else {
    docs = std::filesystem::current_path();
  }
  return docs / "Drovan";
}

}  // namespace platform
