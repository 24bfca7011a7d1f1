#pragma once
// The next connection that finds a rollback journal under a database file's name plays it into
// that file. A journal the file did not make (left by a deleted file of that name, or put there
// from another file) would turn the file into the other file's content. The journal keeps the
// file's first page as it was before the save; its header tells whose it is: the identity a file
// of ours carries from its first save on, and the count of committed writes, which the save
// raised by one at most.
#include <filesystem>
#include <string>

namespace platform {

enum class JournalMaker { ThisFile, OtherFile, Unknown };

// Judges journal beside a database file whose first 100 bytes are header. Unknown for a journal
// that would play nothing (empty, not yet whole) or keeps no copy of the first page, and for one
// that can not be read as a regular file.
JournalMaker WhoMadeJournal(const std::filesystem::path& journal, const unsigned char* header);

// Moves journal aside beside itself, under its name + ".unused" (numbered when taken), which no
// database looks at, so that nothing of it is lost. Returns the new name; empty with errno set
// when it could not be moved.
std::filesystem::path MoveJournalAside(const std::filesystem::path& journal);

// The text that tells the user a journal was moved aside.
std::string JournalMovedText(const std::filesystem::path& journal,
                             const std::filesystem::path& database,
                             const std::filesystem::path& aside);

// Why an existing journal keeps the database library from using it: a symbolic link, not a
// regular file, another user's, or the system's reason; empty when there is no journal or
// nothing wrong with it.
std::string JournalTrouble(const std::filesystem::path& journal);

}  // namespace platform
