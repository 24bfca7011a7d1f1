#pragma once
// The data folder at start: created with its folders when missing, and given each shipped
// sample file it lacks.
#include <filesystem>
#include <initializer_list>
#include <string>

namespace app {

inline constexpr const char* kDataSubfolders[] = {"PDF", "Schedule", "Fan Value", "Excel"};

// The shipped sample data: $DROVAN_SAMPLE_DIR when set, else the first of the folders, relative
// to the program's own folder, that exists (empty when none does).
std::filesystem::path ShippedSampleFolder(const std::filesystem::path& programFolder,
                                          std::initializer_list<const char*> relativeFolders);

// Creates dataFolder and its sub-folders where missing, and copies in every file of
// sampleFolder that dataFolder lacks; a file that is there is never overwritten, so a user's
// data stay and files that later versions ship still arrive. A missing sample folder copies
// nothing. The program's temporary files that writes killed midway left behind in these
// folders and in the system's temporary folder, untouched for ten minutes, are removed.
// Returns false when a folder could not be created; the reasons go to stderr, the first folder
// or file that failed with its reason and kDataFolderAdvice to `problem`, and the start goes on
// (loading the fan database reports a missing file).
bool SetUpDataFolder(const std::filesystem::path& dataFolder,
                     const std::filesystem::path& sampleFolder, std::string* problem = nullptr);

inline constexpr const char* kDataFolderAdvice =
    "Set DROVAN_DATA_DIR to a folder you may write and start again.";

}  // namespace app
