#pragma once
// The next connection that finds a rollback journal under a database file's name plays it into
// that file. A journal the file did not make (left by a deleted file of that name, or put there
// from another file) would turn the file into the other file's content. The journal keeps the
// file's first page as it was before the save; its header tells whose it is: the identity a file
// of ours carries from its first save on, and the count of committed writes, which the save
// raised by one at most.
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace platform {

enum class JournalMaker { ThisFile, OtherFile, Unknown };

// Judges journal beside a database file whose first 100 bytes are header, as the database
// library would play it back into the file: the last copy of the first page it would write
// tells. Unknown for a journal that would play nothing (not hot, no sound first header) or that
// is no regular file; OtherFile also for one that would play without writing the first page.
// Never waits on the journal. *judged (when given) gets the file judged as fstat tells, st_mode
// 0 when no regular file was.
JournalMaker WhoMadeJournal(const std::filesystem::path& journal, const unsigned char* header,
                            struct stat* judged = nullptr);

// Moves journal aside beside itself, under its name + ".unused" (numbered when taken), which no
// database looks at, so that nothing of it is lost. Returns the new name; empty with errno set
// when it could not be moved.
std::filesystem::path MoveJournalAside(const std::filesystem::path& journal);

// Why journal could not be moved aside, err as MoveJournalAside left errno, and what the user
// can do, as a sentence that follows the journal's name: another user's, in a folder that lets
// only a file's owner move it, is named with its owner.
std::string MoveAsideTrouble(const std::filesystem::path& journal, int err);

// The text that tells the user a journal was moved aside.
std::string JournalMovedText(const std::filesystem::path& journal,
                             const std::filesystem::path& database,
                             const std::filesystem::path& aside);

// Why an existing journal keeps the database library from using it (a symbolic link, a folder,
// not a regular file, another user's that may not be changed or removed, read-only, in a folder
// that does not let it be removed) and what the user can do, as a sentence that follows the
// journal's name; empty when there is no journal or nothing wrong with it. Never opens it.
std::string JournalTrouble(const std::filesystem::path& journal);
// The same for the journal found so (its kind, owner and mode as lstat or fstat tell): its kind
// is judged from found alone, whatever is under its name by now.
std::string JournalTrouble(const std::filesystem::path& journal, const struct stat& found);

}  // namespace platform
