/*
 * Derives the folder from environment variables, read afresh on each call; nothing here creates it
 * or checks that it exists.
 */
#include "DataFolder.h"

#include <cstdlib>

namespace platform {

namespace {

const char* NonEmptyVariable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

std::filesystem::path DataFolder() {
  // Taken as it stands, without "Drovan" added.
  if (const char* dir = NonEmptyVariable("DROVAN_DATA_DIR")) return dir;
  std::filesystem::path docs;
  if (const char* xdg = NonEmptyVariable("XDG_DOCUMENTS_DIR")) {
    docs = xdg;
  } else if (const char* home = NonEmptyVariable("HOME")) {
    docs = std::filesystem::path(home) / "Documents";
  } else {
    docs = std::filesystem::current_path();
  }
  return docs / "Drovan";
}

bool DataFolderInCurrentFolder() {
  // Has to test the same variables as DataFolder, or the two would disagree.
  return !NonEmptyVariable("DROVAN_DATA_DIR") && !NonEmptyVariable("XDG_DOCUMENTS_DIR") &&
         !NonEmptyVariable("HOME");
}

}  // namespace platform
