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
// nothing. The copies are made while their folders' locks are held, the locks a save of a file
// not yet there takes; the program's temporary files named after a sample still missing that lie
// beside it when the lock is taken were left by a start or a save ended midway, and go at once,
// before any copy, which may need their room. Other temporary files of the program that writes
// killed midway left behind in these folders and in the system's temporary folder go once
// untouched for ten minutes. Returns false when a folder could not be created; the reasons go to
// stderr, the first folder or file that failed with its reason and what to do to `problem` (a
// full disk: free space and start again; anything else kDataFolderAdvice), and the start goes on
// (loading the fan database reports a missing file).
bool SetUpDataFolder(const std::filesystem::path& dataFolder,
                     const std::filesystem::path& sampleFolder, std::string* problem = nullptr);

// The steps of one sample copy that change the disk, in their order: making the temporary
// file, each write, its mode, its flush, placing it under its name, flushing its folder.
enum class SampleCopyStep { MakeTemporary, Write, SetMode, Flush, Place, FlushFolder };

// Called with the copy's target before each step: lets a test end the program at any of them,
// act between them, or fail one with the errno it returns, as the system would (0: the step goes
// on). Empty for none.
void SetSampleCopyStepHook(
    std::function<int(const std::filesystem::path& target, SampleCopyStep step)> hook);

inline constexpr const char* kDataFolderAdvice =
    "Set DROVAN_DATA_DIR to a folder you may write and start again.";

}  // namespace app
