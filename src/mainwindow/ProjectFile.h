#pragma once
// Project files: the stored fans of the schedule as rows of the table "SCHEDULE" of a database
// made from the template "Table.mdb". Writing is all or nothing; reading checks the whole file
// before anything of the open project changes.
#include <cstdint>
#include <filesystem>

class Schedule;

namespace projectfile {

// Writes the stored fans of schedule into file, first copying the template when the file does
// not exist. The rows are replaced in one transaction, so a failure leaves the file as it was
// (a file made for this save is removed again). A file nobody may write is refused. Throws
// with a message for the user.
void Write(const Schedule& schedule, const std::filesystem::path& file,
           const std::filesystem::path& templatePath);

// Reads the project of file into schedule: its stored fans, customer and job location, with a
// copy of the last stored fan as the working entry, the project titled and unmodified. Fields
// without a column keep what the slots held. A file that is no project of ours, or whose rows
// do not make a whole project, throws with a message and leaves schedule untouched.
void Read(const std::filesystem::path& file, Schedule& schedule);

// What tells one state of a project file from another: where it lies, its size, its time of
// change and the database's own count of committed writes.
struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified = 0;  // nanoseconds
  std::uint32_t changes = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::filesystem::path& file);

}  // namespace projectfile
