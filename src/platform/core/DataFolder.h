#pragma once
#include <filesystem>

namespace platform {

// The program's data folder: $DROVAN_DATA_DIR when set, else the user's documents folder
// followed by "Drovan". The path ends without a separator.
std::filesystem::path DataFolder();

}  // namespace platform
