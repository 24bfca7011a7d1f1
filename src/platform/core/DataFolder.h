#pragma once
#include <filesystem>

namespace platform {

// The program's data folder: $DROVAN_DATA_DIR when set, else the user's documents folder
// followed by "Drovan". The path ends without a separator.
std::filesystem::path DataFolder();
// True when nothing names the data folder (no DROVAN_DATA_DIR, XDG_DOCUMENTS_DIR or HOME), so
// that it lies in the current folder.
bool DataFolderInCurrentFolder();

// What to do with a file at a shipped sample's name in the data folder that can not be what it
// is named (left empty or cut short): the start copies the sample in where nothing is.
inline constexpr const char* kSampleBackAdvice =
    "Move it out of the data folder, then start the program again: the shipped sample is "
    "copied in.";

}  // namespace platform
