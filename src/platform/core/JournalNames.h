#pragma once
#include <filesystem>

// A database file keeps its rollback journal beside it, named as the file + "-journal". For a
// file whose name is within 8 bytes of the longest the file system takes, that name is too long
// and the file could be made but never written again. Such a journal is named
// ".drovan-journal." + a digest of the long name instead, the same in every run of the program,
// so that the next open still finds the journal of a save that stopped midway. Every other
// name is left as it is.
namespace platform {

// Makes the database library's default file layer name long journals so, and check every file
// it opens (CheckedOpen.h); once per process, before the first open.
void UseShortJournalNames();

// The file that holds the journal of database: database + "-journal", or the short name above.
std::filesystem::path JournalFileOf(const std::filesystem::path& database);

}  // namespace platform
