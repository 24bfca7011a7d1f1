#pragma once
#include <filesystem>

namespace platform {

// The program's data folder: $DROVAN_DATA_DIR when set, else the user's documents folder
// followed by "Drovan". The path ends without a separator.
std::filesystem::path DataFolder();
// True when nothing names the data folder (no DROVAN_DATA_DIR, XDG_DOCUMENTS_DIR or HOME), so
// that it lies in the current folder.
bool DataFolderInCurrentFolder();

}  // namespace platform
