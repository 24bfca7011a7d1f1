#pragma once
// Project files: the stored fans of the schedule as rows of the table "SCHEDULE" of a database
// made from the template "Table.mdb". Writing is all or nothing; reading checks the whole file
// before anything of the open project changes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/core/AtomicFile.h"

class Schedule;

namespace projectfile {

// What tells one state of a project file from another: everything it holds, which takes in the
// database's own count of committed writes. A save that was undone holds what it held before.
struct FileStamp {
  std::uint32_t changes = 0;
  platform::ContentStamp content;
  bool operator==(const FileStamp& other) const { return content == other.content; }
};

// Asked with no lock held when the file no longer holds the state expected: whether the state
// it holds now may be replaced. False leaves the file as it is.
using ReplaceCheck = std::function<bool(const FileStamp& now)>;

// Writes the stored fans of schedule into file. A file that does not exist is made from the
// template under a temporary name and put in place only once it is whole (a file that appeared
// meanwhile is refused); where the name's links lead to nothing, it is made where they lead.
// The rows of an existing file are replaced in one transaction that holds the file's write
// lock, so a failure leaves the file as it was and no other program writes in between. With
// expected given, the rows are replaced only while the file, under that lock, still is in that
// state; otherwise the lock is let go, mayReplace asked, and on true the file compared again
// with the state agreed to, kMostReplaceQuestions times at most before the file counts as in
// use. What keeps Read from reading the file is named as Read names it; a file the user may not
// write (or nobody may) is refused with why. A new file is put in place only after a journal
// of its name, which it did not make, was moved aside.
// Throws with a message for the user. Returns the stamp of the state written (one that
// matches no file when another program wrote right after), nothing when mayReplace declined.
std::optional<FileStamp> Write(const Schedule& schedule, const std::filesystem::path& file,
                               const std::filesystem::path& templatePath,
                               const std::optional<FileStamp>& expected = {},
                               const ReplaceCheck& mayReplace = {});

// Whether something is under file's name as Open and Write find it: anything Open would name,
// also what it can not read; not a name whose links lead to nothing, where Write makes the file
// they lead to.
bool Exists(const std::filesystem::path& file);

// Reads the project of file into schedule: its stored fans, customer and job location, with a
// copy of the last stored fan as the working entry, the project titled and unmodified. Fields
// without a column keep what the slots held. The whole file is read in one read transaction,
// so a save of another program never shows half. A file that is no project of ours, or whose
// rows do not make a whole project, throws with a message and leaves schedule untouched.
// Returns the stamp of the state read.
FileStamp Read(const std::filesystem::path& file, Schedule& schedule);

}  // namespace projectfile
