#pragma once
// Every database file and journal the database library opens through our file layer is opened
// without waiting and checked on the descriptor it got, before the library uses it: anything but
// a regular file (a pipe, a device, a folder, or a symbolic link under a journal's name) is
// closed and the open fails. A check by name before the library's own open would leave a moment
// in which another user swaps a pipe in under a journal's name, and the library would wait on it
// for good. What a refused open met is kept per thread, so that the message that follows names
// the file and what it was, whatever is under its name by then.
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Makes every open of the library's unix file layer go through the check; once per process.
void UseCheckedOpens(sqlite3_vfs* layer);

// base's xOpen for name, a database file or a journal (flags tell which), with every open of name
// it makes checked.
int OpenChecked(sqlite3_vfs* base, const char* name, sqlite3_file* file, int flags,
                int* outFlags);

// What the latest refused open of this thread met: its file, whether that is a journal, and
// its kind and owner.
struct RefusedOpen {
  std::filesystem::path file;
  bool journal = false;
  struct stat found {};
  // A regular file, but not the journal judged before (JudgeJournal below).
  bool replaced = false;
};
std::optional<RefusedOpen> LatestRefusedOpen();
// Forgets it: called before each open of a database and each save.
void ForgetRefusedOpens();

// The journal under name as judged on the descriptor found (null: none was judged, or none was
// there), before the library opens it again by name to play it back. Until ForgetJudgedJournal,
// this thread's checked opens of name refuse any file but that one: a journal swapped in after the
// judgement is never played into the database file. The library's open of the journal it makes
// for a write of its own (an open that creates) is let through: that journal is written, not
// played.
void JudgeJournal(const std::filesystem::path& name, const struct stat* found);
void ForgetJudgedJournal();

// Called with the name right before each checked open: the moment at which another user's swap
// would land. Tests make such a swap happen there. Returns the hook it replaces.
using CheckedOpenHook = std::function<void(const std::filesystem::path& file)>;
CheckedOpenHook SetCheckedOpenHook(CheckedOpenHook hook);

}  // namespace platform
