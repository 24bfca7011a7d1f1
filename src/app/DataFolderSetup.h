#pragma once
// The data folder at start: created with its folders when missing, and given each shipped
// sample file it lacks.
#include <filesystem>
#include <functional>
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
// data stay and files that later versions ship still arrive. Each copy is put under its name
// whole or not at all, so a start that can not finish (a full disk, the program ended midway)
// leaves nothing half-made and the next one completes the folder. A missing sample folder copies
// nothing. The copies are made while their folders' locks are held (the locks a save of a file
// not yet there takes, waited for a short while). The program's temporary files that no one
// holds (platform::RemoveDeadTemporaries) go from the data folder and the samples' folders
// before any copy, which may need their room, then from the kDataSubfolders and the system's
// temporary folder. Returns false when a folder could not be created; the reasons go to stderr,
// the first folder or file that failed with its reason and what to do to `problem` (a full disk:
// free space and start again; anything else kDataFolderAdvice), and the start goes on
// (loading the fan database reports a missing file).
bool SetUpDataFolder(const std::filesystem::path& dataFolder,
                     const std::filesystem::path& sampleFolder, std::string* problem = nullptr);

// The steps of one sample copy that change the disk, in their order: making the temporary
// file, each write, its mode, its flush, placing it under its name, flushing its folder. Where
// the file system can not rename without replacing, the copy is linked to its name instead and
// its temporary name removed after Place (failed: the name stays).
enum class SampleCopyStep { MakeTemporary, Write, SetMode, Flush, Place, FlushFolder,
                            RemoveTemporaryName };

// Called with the copy's target before each step: lets a test end the program at any of them,
// act between them, or fail one with the errno it returns, as the system would (0: the step goes
// on). Empty for none.
void SetSampleCopyStepHook(
    std::function<int(const std::filesystem::path& target, SampleCopyStep step)> hook);

inline constexpr const char* kDataFolderAdvice =
    "Set DROVAN_DATA_DIR to a folder you may write and start again.";

}  // namespace app
