#pragma once
// The program's database tables (project files, the exchange database) are SQLite files read and
// written through this small cursor: open a file and a table by name, move first and next, test
// for the end, append, edit, post, delete the current row, count the rows, get and set a field by
// name. Every value is bound; the file name only ever reaches the database library as a path,
// and table and column names are checked against the file's own schema before use.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/DatabaseTrouble.h"

struct sqlite3;
struct sqlite3_file;

namespace platform {

// What a file holds, judged by its first bytes: nothing under its name; something the program
// can not read (another user's file, a folder, a pipe, a socket, a device), *trouble (when
// given) telling what and what the user can do (FileTrouble.h); a database, an old Jet file or
// anything else. Never waits.
enum class DatabaseKind { Missing, Unreadable, SQLite, OldJet, Other };
DatabaseKind ProbeDatabaseFile(const std::filesystem::path& file, std::string* trouble = nullptr);

// Why a regular file can be no whole database, as a sentence that follows its quoted name: it is
// empty, it ends before the pages its header counts, or it is no database of this program's
// kind. Empty for a database whole by its length, and for a file that can not be read.
std::string DatabaseShapeTrouble(const std::filesystem::path& file);

// One field value: empty (NULL), an integer, a floating point number or a text.
class FieldValue {
 public:
  FieldValue() = default;
  FieldValue(long long v) : value_(v) {}
  FieldValue(int v) : value_(static_cast<long long>(v)) {}
  FieldValue(unsigned v) : value_(static_cast<long long>(v)) {}
  FieldValue(bool v) : value_(static_cast<long long>(v ? 1 : 0)) {}
  FieldValue(double v) : value_(v) {}
  FieldValue(std::string v) : value_(std::move(v)) {}
  FieldValue(const char* v) : value_(std::string(v)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  // Numbers as their general text; empty text for NULL.
  std::string AsString() const;
  // Texts through the platform's conversions, so an empty or wrong cell raises the platform's
  // conversion error like any typed number.
  double AsFloat() const;
  long long AsInteger() const;
  bool AsBoolean() const;

  const std::variant<std::monostate, long long, double, std::string>& Raw() const {
    return value_;
  }

 private:
  std::variant<std::monostate, long long, double, std::string> value_;
};

class TableCursor {
 public:
  enum class Mode { ReadOnly, ReadWrite };

  TableCursor() = default;
  ~TableCursor();
  TableCursor(const TableCursor&) = delete;
  TableCursor& operator=(const TableCursor&) = delete;

  // Opens table of file and moves to its first row. A missing file, one that can not be read
  // (named with the reason), a file that is no SQLite database (an old Jet file among them), a
  // damaged file or a missing table raise a DatabaseError and leave the cursor closed. A file
  // that another connection keeps locked past a short wait is reported as in use. A save that
  // stopped midway is undone first, also for reading, so the file opens with its last committed
  // contents; a journal that another file made is never played into it, but moved aside and the
  // user told. A journal that can not be used (anything but a regular file, which is never
  // waited on, also where one is swapped in while the file opens, or one of another user's) is
  // named with the reason, its owner and what the user can do. Each later time the cursor
  // takes the file's lock afresh (a transaction's start, a read or write outside one) the
  // journal is judged again, so that one put there after the open is played back only where it
  // is the file's own.
  void Open(const std::filesystem::path& file, const std::string& table, Mode mode);
  // Moves to another table of the same file and to its first row, within a running
  // transaction too; a pending append or edit is dropped. A missing table raises DatabaseError
  // and leaves the cursor where it was.
  void SelectTable(const std::string& table);
  // Closes the table; an unfinished transaction is rolled back, a pending edit dropped.
  void Close();
  bool Active() const { return db_ != nullptr; }
  const std::vector<std::string>& FieldNames() const { return columns_; }
  bool HasField(const std::string& name) const;

  void First();
  void Next();
  // Past the last row (or an empty table).
  bool Eof() const;
  int RecordCount() const { return static_cast<int>(rows_.size()); }

  // A new row, written by Post.
  void Append();
  // Changes to the current row, written by Post.
  void Edit();
  void Post();
  // Drops the pending append or edit.
  void Cancel();
  // Removes the current row; the cursor then stands on the row that followed it.
  void Delete();
  // Removes every row of the table in one statement; a pending append or edit is dropped.
  void DeleteAll();

  // The current row's value (with its pending changes); an unknown column raises DatabaseError.
  FieldValue FieldByName(const std::string& name) const;
  // Needs Append or Edit first.
  void SetField(const std::string& name, const FieldValue& value);

  // All writes between these go to the file together or not at all. A file without an
  // identity gets one, by which the journal of a save that stops midway tells whose it is
  // (see JournalCheck.h). A journal left beside the file that this save could not write or
  // remove refuses the save before anything is written.
  void StartTransaction();
  // A read transaction: every read until Close (or Commit) sees one committed state of the
  // file, as its writers are kept out meanwhile. Moves to the first row.
  void StartReading();
  // The file's count of committed writes (kept in its header), which every commit raises by
  // one; read inside a transaction, it belongs to the state that transaction sees.
  std::uint32_t ChangeCounter();
  // What the file holds, read through the connection's own descriptor like ChangeCounter.
  ContentStamp Content();
  void Commit();
  void Rollback();

  // Called with the file each time a transaction of a cursor has ended (committed, rolled back
  // or closed) and its locks are let go: the very moment at which another program's write can
  // land first. Tests make such a write happen there. Returns the hook it replaces.
  using TransactionEndHook = std::function<void(const std::filesystem::path& file)>;
  static TransactionEndHook SetTransactionEndHook(TransactionEndHook hook);
  // Called with the file each time StartTransaction is about to take the file's write lock: the
  // last moment at which another program's write lands before ours.
  static TransactionEndHook SetWriteLockHook(TransactionEndHook hook);

 private:
  enum class State { Browse, Insert, Edit };
  // A read-only connection met the journal of a save that stopped midway.
  class UnfinishedSave : public DatabaseError {
   public:
    using DatabaseError::DatabaseError;
  };
  // How long a lock another connection holds is waited for.
  static constexpr int kBusyMilliseconds = 2000;
  // While one lives, the library plays back only the journal judged last (CheckedOpen.h).
  // The outermost one of a cursor outside a transaction judges the journal afresh where the
  // cursor is connected: the library looks for a journal to play each time it takes the lock.
  class JudgedJournal {
   public:
    explicit JudgedJournal(TableCursor& cursor);
    ~JudgedJournal();
    JudgedJournal(const JudgedJournal&) = delete;
    JudgedJournal& operator=(const JudgedJournal&) = delete;

   private:
    TableCursor* outermost_ = nullptr;
  };
  void Connect(const std::filesystem::path& file, Mode mode);
  void SetAsideForeignJournal();
  // Before a save writes anything: a journal it could not write or remove refuses it.
  void RefuseUnusableJournal();
  sqlite3_file* FileHandle() const;
  std::int32_t ReadIdentity();
  void RollBackUnfinishedSave(const std::filesystem::path& file);
  void Require(bool condition, const char* what) const;
  void LoadRow();
  void LoadTable(const std::string& table);
  [[noreturn]] void Fail(const std::string& what) const;
  // "'file' can not be <done>: its journal 'journal' <trouble>".
  std::string JournalTroubleText(const char* done, const std::filesystem::path& journal,
                                 const std::string& trouble) const;
  void Exec(const char* sql);

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  std::filesystem::path journal_;  // as the library names it
  std::string table_;          // as stored in the file
  std::string quotedTable_;    // ready for a statement
  std::vector<std::string> columns_;
  std::vector<std::int64_t> rows_;  // rowids in file order
  std::size_t position_ = 0;
  std::map<std::string, FieldValue> current_;  // the current row, column -> value
  std::map<std::string, FieldValue> pending_;  // changes waiting for Post
  State state_ = State::Browse;
  bool inTransaction_ = false;
  bool judging_ = false;  // a JudgedJournal lives
  void TransactionEnded(const std::filesystem::path& file) const;
  void WriteLockComing(const std::filesystem::path& file) const;
};

// A new database file is about to be put in place as file: a journal of that name is left by
// another file (one deleted since) and would be played into the new one, so it is moved aside
// and the user told. Throws DatabaseError when it can not be moved.
void SetAsideLeftoverJournal(const std::filesystem::path& file);

}  // namespace platform
