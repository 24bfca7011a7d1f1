#pragma once
// The data folder at start: created with its folders when missing, and seeded with the shipped
// sample data when it did not exist at all.
#include <filesystem>

namespace app {

inline constexpr const char* kDataSubfolders[] = {"PDF", "Schedule", "Fan Value", "Excel"};

// The shipped sample data: $DROVAN_SAMPLE_DIR when set, else builtIn.
std::filesystem::path SampleFolder(const std::filesystem::path& builtIn);

// Creates dataFolder and its sub-folders where missing. A data folder that did not exist is
// first filled with a copy of sampleFolder (an existing file is never overwritten; a missing
// sample folder copies nothing). Returns false when a folder could not be created; the reason
// goes to stderr and the start goes on (loading the fan database reports the missing file).
bool SetUpDataFolder(const std::filesystem::path& dataFolder,
                     const std::filesystem::path& sampleFolder);

}  // namespace app
