#pragma once
// What goes wrong with a database file, as the user is told: the error every table operation
// raises, what an error of the database library means to the user, and the texts they share.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace platform {

// A database that cannot be opened, read or written; the text is shown to the user as it stands.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What an error of the database library means to the user, judged by its class (also for an
// extended code) and the system's error number: the file is busy, the disk is full (also where
// the system reported an input/output error), a file could not be opened, read or written.
enum class DatabaseTrouble { Busy, DiskFull, FileAccess, Other };
DatabaseTrouble TroubleOf(int code, int systemError, const std::filesystem::path& file);

// A file's name between single quotes, as messages name files.
std::string QuotedName(const std::filesystem::path& file);

// "'file' is in use by another program. Try again later."
std::string BusyText(const std::filesystem::path& file);

}  // namespace platform
