// TableCursor's connections and the journals beside their files: a save that stopped midway is
// undone, a journal another file made is moved aside, and one that can not be used is named
// with the reason, also where the database library met it first.
#include <sqlite3.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

#include "platform/core/CheckedOpen.h"
#include "platform/core/FileTrouble.h"
#include "platform/core/JournalCheck.h"
#include "platform/core/JournalNames.h"
#include "platform/core/MessageBox.h"
#include "platform/core/SystemError.h"
#include "platform/core/TableCursor.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// The journal the checked open refused on this thread, when it is journal.
std::optional<RefusedOpen> RefusedJournal(const fs::path& journal) {
  std::optional<RefusedOpen> refused = LatestRefusedOpen();
  if (refused && (!refused->journal || refused->file != journal)) refused.reset();
  return refused;
}

// Why the checked open refused journal.
std::string RefusedTrouble(const fs::path& journal, const RefusedOpen& refused) {
  if (refused.replaced) {
    return "was replaced by another file after it was checked. Try again.";
  }
  return JournalTrouble(journal, refused.found);
}

}  // namespace

TableCursor::JudgedJournal::JudgedJournal(TableCursor& cursor) {
  if (cursor.judging_) return;
  outermost_ = &cursor;
  cursor.judging_ = true;
  // In a transaction the cursor's lock keeps every other journal from being played.
  if (cursor.db_ == nullptr || cursor.inTransaction_) return;
  try {
    ForgetRefusedOpens();
    cursor.SetAsideForeignJournal();
  } catch (...) {
    ForgetJudgedJournal();
    cursor.judging_ = false;
    throw;
  }
}

TableCursor::JudgedJournal::~JudgedJournal() {
  if (outermost_ == nullptr) return;
  ForgetJudgedJournal();
  outermost_->judging_ = false;
}

void TableCursor::Open(const fs::path& file, const std::string& table, Mode mode) {
  Close();
  std::string trouble;
  switch (ProbeDatabaseFile(file, &trouble)) {
    case DatabaseKind::Missing: {
      // A name that is a link is there: it is named with where it leads, as Import names it.
      struct stat st{};
      if (::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        throw DatabaseError(QuotedName(file) + " " + LinkToNothingTrouble(file, "a database"));
      }
      throw DatabaseError(QuotedName(file) + " does not exist.");
    }
    case DatabaseKind::Unreadable:
      throw DatabaseError(QuotedName(file) + " " + trouble);
    case DatabaseKind::OldJet:
      throw DatabaseError(QuotedName(file) +
                          " is a Jet database of the old format, which this program can not read.");
    case DatabaseKind::Other:
      throw DatabaseError(QuotedName(file) + " is not a database file.");
    case DatabaseKind::SQLite:
      break;
  }
  ForgetRefusedOpens();
  journal_.clear();
  // Until the open ends, the library plays back only the journal Connect judges.
  const JudgedJournal judged(*this);
  try {
    try {
      Connect(file, mode);
      LoadTable(table);
    } catch (const UnfinishedSave&) {
      // A save that stopped midway left its rollback journal: a writing connection puts the
      // last committed state back, then the file is opened as asked.
      Close();
      RollBackUnfinishedSave(file);
      try {
        Connect(file, mode);
        LoadTable(table);
      } catch (const UnfinishedSave&) {
        Close();
        throw DatabaseError(QuotedName(file) + " holds a save that stopped midway and can not "
                            "be undone, as the file may not be written.");
      }
    }
  } catch (const DatabaseError&) {
    Close();
    // However the library took it (a journal it could not open counts as one to play back), a
    // journal the checked open refused is what stopped the open.
    if (const auto refused = RefusedJournal(journal_)) {
      throw DatabaseError(JournalTroubleText("used", journal_, RefusedTrouble(journal_, *refused)));
    }
    throw;
  } catch (...) {
    Close();
    throw;
  }
}

void TableCursor::Connect(const fs::path& file, Mode mode) {
  UseShortJournalNames();
  // An absolute path is never taken for a URI.
  std::error_code ec;
  const fs::path absolute = fs::absolute(file, ec);
  const int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((ec ? file : absolute).c_str(), &db, flags, nullptr) != SQLITE_OK) {
    const std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw DatabaseError("Can not open " + QuotedName(file) + ": " + reason);
  }
  db_ = db;
  file_ = file;
  // As the library names it: beside the file the user's links lead to.
  const char* name = sqlite3_db_filename(db_, "main");
  journal_ = JournalFileOf(fs::path(name != nullptr ? name : ""));
  sqlite3_busy_timeout(db_, kBusyMilliseconds);
  sqlite3_extended_result_codes(db_, 1);
  SetAsideForeignJournal();
  if (mode == Mode::ReadWrite) {
    // A rollback journal whose removal reaches the disk too: a committed write survives a
    // power loss, an unfinished one is undone by the next open.
    Exec("PRAGMA journal_mode = DELETE");
    Exec("PRAGMA synchronous = EXTRA");
  }
}

// Before the library reads the file, which plays a journal it finds back into it.
void TableCursor::SetAsideForeignJournal() {
  // Until one is judged below, none is: the library plays no journal put here meanwhile.
  JudgeJournal(journal_, nullptr);
  struct stat st{};
  if (::lstat(journal_.c_str(), &st) != 0) return;
  // Plainly no journal: named before any lock is taken (the library would take a link to
  // nothing for no journal at all). One swapped in later is refused by the checked open.
  if (!S_ISREG(st.st_mode)) {
    throw DatabaseError(JournalTroubleText("used", journal_, JournalTrouble(journal_, st)));
  }
  // The file's shared lock keeps every other connection from playing the journal back
  // meanwhile; with no writer's reserved lock, the journal is no running save's.
  sqlite3_file* handle = FileHandle();
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyMilliseconds);
  int rc;
  while ((rc = handle->pMethods->xLock(handle, SQLITE_LOCK_SHARED)) == SQLITE_BUSY &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (rc == SQLITE_BUSY) throw DatabaseError(BusyText(file_));
  if (rc != SQLITE_OK) return;  // the library's own read reports it
  int reserved = 1;
  JournalMaker maker = JournalMaker::Unknown;
  std::array<unsigned char, 100> header{};
  if (handle->pMethods->xCheckReservedLock(handle, &reserved) == SQLITE_OK && reserved == 0 &&
      handle->pMethods->xRead(handle, header.data(), header.size(), 0) == SQLITE_OK) {
    struct stat judged{};
    maker = WhoMadeJournal(journal_, header.data(), &judged);
    // One moved aside is no longer there.
    if (maker != JournalMaker::OtherFile) JudgeJournal(journal_, &judged);
  }
  fs::path aside;
  int err = 0;
  if (maker == JournalMaker::OtherFile) {
    aside = MoveJournalAside(journal_);
    err = errno;
  }
  handle->pMethods->xUnlock(handle, SQLITE_LOCK_NONE);
  if (maker != JournalMaker::OtherFile) return;
  if (aside.empty()) {
    throw DatabaseError(JournalTroubleText(
        "used", journal_, "was not made by it and " + MoveAsideTrouble(journal_, err)));
  }
  // No lock is held while the message waits.
  ShowMessage(JournalMovedText(journal_, file_, aside), "Warning");
}

void SetAsideLeftoverJournal(const fs::path& file) {
  UseShortJournalNames();
  std::error_code ec;
  const fs::path journal = JournalFileOf(fs::absolute(file, ec));
  struct stat st{};
  if (::lstat(journal.c_str(), &st) != 0) return;
  const fs::path aside = MoveJournalAside(journal);
  if (aside.empty()) {
    const int err = errno;
    throw DatabaseError("Can not create " + QuotedName(file) + ": the journal " +
                        QuotedName(journal) + " of an earlier file of that name " +
                        MoveAsideTrouble(journal, err));
  }
  ShowMessage(JournalMovedText(journal, file, aside), "Warning");
}

void TableCursor::RollBackUnfinishedSave(const fs::path& file) {
  Connect(file, Mode::ReadWrite);
  // The first read of a writing connection plays the journal back.
  Exec("SELECT count(*) FROM sqlite_master");
  Close();
}

void TableCursor::RefuseUnusableJournal() {
  // A journal left here (one the library does not play) is written by this save and removed
  // at its commit: one that can not be is refused before anything is written, or the
  // committed save would stay behind a journal that undoes it.
  if (const std::string trouble = JournalTrouble(journal_); !trouble.empty()) {
    Rollback();
    throw DatabaseError(JournalTroubleText("saved", journal_, trouble));
  }
}

void TableCursor::Fail(const std::string& what) const {
  if (!db_) throw DatabaseError(what);
  switch (TroubleOf(sqlite3_extended_errcode(db_), sqlite3_system_errno(db_), file_)) {
    case DatabaseTrouble::Busy:
      // Another connection holds the file's lock: the file is sound, only busy.
      throw DatabaseError(BusyText(file_));
    case DatabaseTrouble::DiskFull:
      throw DatabaseError(what + ": " + DiskFullTrouble());
    case DatabaseTrouble::FileAccess: {
      // A journal the library could not open, write or remove: the user learns which and why,
      // as the checked open found it when it refused it.
      const auto refused = RefusedJournal(journal_);
      const std::string trouble =
          refused ? RefusedTrouble(journal_, *refused) : JournalTrouble(journal_);
      if (!trouble.empty()) throw DatabaseError(JournalTroubleText("used", journal_, trouble));
      break;
    }
    case DatabaseTrouble::Other:
      break;
  }
  const std::string text = what + ": " + sqlite3_errmsg(db_);
  if (sqlite3_extended_errcode(db_) == SQLITE_READONLY_ROLLBACK) throw UnfinishedSave(text);
  throw DatabaseError(text);
}

std::string TableCursor::JournalTroubleText(const char* done, const fs::path& journal,
                                            const std::string& trouble) const {
  return QuotedName(file_) + " can not be " + done + ": its journal " + QuotedName(journal) +
         " " + trouble;
}

}  // namespace platform
