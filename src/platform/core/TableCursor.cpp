/*
 * Walks and edits one SQLite table row by row. LoadTable reads the column names, First takes a
 * snapshot of the row ids, and LoadRow fetches the row at position_ into current_. Append or Edit
 * opens a change, SetField gathers values in pending_, and Post writes them as one statement; Next
 * and Commit post an open change, while First, SelectTable and Rollback drop it. StartTransaction
 * and Commit or Rollback enclose a save and call process-wide hooks. Two free functions judge a
 * file by its header without a database connection.
 */
#include "platform/core/TableCursor.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "platform/core/CheckedOpen.h"
#include "platform/core/Convert.h"
#include "platform/core/FileTrouble.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// A prepared statement that finalises itself.
class Statement {
 public:
  // A failed prepare leaves the object empty instead of throwing, so callers test Ok() before they
  // bind or step. Finalising an empty one does nothing.
  Statement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
      stmt_ = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }

  void Bind(int index, const FieldValue& value) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::monostate>) {
            sqlite3_bind_null(stmt_, index);
          } else if constexpr (std::is_same_v<T, long long>) {
            sqlite3_bind_int64(stmt_, index, v);
          } else if constexpr (std::is_same_v<T, double>) {
            sqlite3_bind_double(stmt_, index, v);
          } else {
            // SQLITE_TRANSIENT makes SQLite copy the text, so the value need not outlive this
            // call.
            sqlite3_bind_text(stmt_, index, v.data(), static_cast<int>(v.size()),
                              SQLITE_TRANSIENT);
          }
        },
        value.Raw());
  }

  FieldValue Column(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
      case SQLITE_INTEGER:
        return FieldValue(static_cast<long long>(sqlite3_column_int64(stmt_, index)));
      case SQLITE_FLOAT:
        return FieldValue(sqlite3_column_double(stmt_, index));
      case SQLITE_NULL:
        return FieldValue();
      default: {
        // The text is fetched before its size, because fetching may convert the value and the size
        // must be that of the result. Blobs come this way too, and the explicit size keeps zero
        // bytes inside them.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        const int size = sqlite3_column_bytes(stmt_, index);
        return FieldValue(std::string(text ? text : "", static_cast<std::size_t>(size)));
      }
    }
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Names can't be bound as parameters, so they go into the SQL text in quotes with each inner quote
// doubled: a"b becomes "a""b".
std::string QuoteIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + '"';
}

// Comparing the sizes first keeps std::equal from reading past the end of b. The bytes are taken
// as unsigned char because tolower is undefined for most negative values.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

}  // namespace

// Tells the kind of file from its first 20 bytes. got stays -1 on every path that read nothing, so
// a single test below turns them all into Unreadable with the reason in why. An empty or very
// short file is read without error and ends as Other.
DatabaseKind ProbeDatabaseFile(const fs::path& file, std::string* trouble) {
  std::string why;
  // Never waits: a pipe under the file's name is no database.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st{};
  std::array<char, 20> head{};
  ssize_t got = -1;
  if (fd < 0) {
    why = ReadTrouble(file, errno);
    // No reason at all counts as a missing file, and trouble is then left untouched.
    if (why.empty()) return DatabaseKind::Missing;
  } else if (::fstat(fd, &st) != 0) {
    why = ReadTrouble(file, errno);
  } else if (!S_ISREG(st.st_mode)) {
    why = KindTrouble(st);
  } else {
    // A signal may interrupt the read before it got anything; it is then simply repeated.
    while ((got = ::pread(fd, head.data(), head.size(), 0)) < 0 && errno == EINTR) {
    }
    if (got < 0) why = ReadTrouble(file, errno);
  }
  if (fd >= 0) ::close(fd);
  if (got < 0) {
    if (trouble != nullptr) *trouble = why;
    return DatabaseKind::Unreadable;
  }
  const auto size = static_cast<std::size_t>(got);
  static constexpr char kSQLite[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  if (size >= sizeof kSQLite && std::memcmp(head.data(), kSQLite, sizeof kSQLite) == 0) {
    return DatabaseKind::SQLite;
  }
  static constexpr char kJet[] = "Standard Jet DB";
  // The mark starts at byte 4 and is compared without its terminating zero, so at least 4 + 15 =
  // 19 bytes must have been read.
  if (size >= 4 + sizeof kJet - 1 && std::memcmp(head.data() + 4, kJet, sizeof kJet - 1) == 0) {
    return DatabaseKind::OldJet;
  }
  return DatabaseKind::Other;
}

// Returns the rest of a sentence that begins with the file's name, or an empty string. Empty also
// covers a file that can't be opened or read or isn't a regular file, so it does not prove that
// the file is usable.
std::string DatabaseShapeTrouble(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::string();
  struct stat st{};
  std::array<unsigned char, 100> head{};
  ssize_t got = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    while ((got = ::pread(fd, head.data(), head.size(), 0)) < 0 && errno == EINTR) {
    }
  }
  ::close(fd);
  if (got < 0) return std::string();
  if (st.st_size == 0) return "is empty.";
  static constexpr char kSQLite[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  if (static_cast<std::size_t>(got) < sizeof kSQLite ||
      std::memcmp(head.data(), kSQLite, sizeof kSQLite) != 0) {
    // An old Jet file is a database of another kind, so it gets no complaint here.
    return ProbeDatabaseFile(file) == DatabaseKind::OldJet ? std::string()
                                                           : "is not a database file.";
  }
  // The SQLite header takes 100 bytes, and the fields read below reach up to byte 95.
  if (got < static_cast<ssize_t>(head.size())) {
    return "is cut short: it ends before the pages its header counts.";
  }
  // SQLite stores header numbers with the highest byte first: 0x10 0x00 at byte 16 gives 16 * 256
  // = 4096.
  const auto bigEndian = [&](std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | head[at + static_cast<std::size_t>(i)];
    return value;
  };
  // The page size (1 stands for 65536); the count of pages, kept only where the header's
  // change counter matches the one it was written at.
  std::uint64_t pageSize = bigEndian(16, 2);
  if (pageSize == 1) pageSize = 65536;
  const std::uint64_t pages = bigEndian(24, 4) == bigEndian(92, 4) ? bigEndian(28, 4) : 0;
  const auto size = static_cast<std::uint64_t>(st.st_size);
  // With pages of 4096 bytes and a count of 10, the file needs 40960 bytes: 36864 fails the first
  // test, and 41000 fails the second with 40 bytes over. More whole pages than counted are
  // accepted, and a count of 0 leaves only the second test to decide.
  if (size < pageSize * pages || (pageSize != 0 && size % pageSize != 0)) {
    return "is cut short: it ends before the pages its header counts.";
  }
  return std::string();
}

// ---- FieldValue ----

std::string FieldValue::AsString() const {
  if (const auto* s = std::get_if<std::string>(&value_)) return *s;
  if (const auto* i = std::get_if<long long>(&value_)) return IntToStr(*i);
  if (const auto* d = std::get_if<double>(&value_)) return FloatToStr(*d);
  return std::string();
}

double FieldValue::AsFloat() const {
  if (const auto* d = std::get_if<double>(&value_)) return *d;
  if (const auto* i = std::get_if<long long>(&value_)) return static_cast<double>(*i);
  return StrToFloat(AsString());
}

long long FieldValue::AsInteger() const {
  if (const auto* i = std::get_if<long long>(&value_)) return *i;
  if (const auto* d = std::get_if<double>(&value_)) {
    // A whole number stored as a float reads as that number; anything else is no integer.
    if (std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 9.0e15) {
      // Below 9.0e15 a double holds every whole number exactly (up to 2^53, about 9.007e15), so
      // 42.0 gives 42 and nothing is lost.
      return static_cast<long long>(*d);
    }
  }
  // A fraction such as 2.5, a null and a text all arrive here as text, and StrToInt decides what
  // becomes of them.
  return StrToInt(AsString());
}

bool FieldValue::AsBoolean() const {
  if (const auto* s = std::get_if<std::string>(&value_)) {
    if (SameName(*s, "true")) return true;
    if (SameName(*s, "false")) return false;
  }
  // Anything else goes by its number: a stored 2 is true, 0 and 0.0 are false.
  return AsFloat() != 0.0;
}

// ---- TableCursor ----

TableCursor::~TableCursor() { Close(); }

// Callers carry on as if the statement had worked, so they rely on Fail not returning.
void TableCursor::Exec(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    Fail("Can not write " + QuotedName(file_));
  }
}

// Cancel must run while the earlier table is still selected, because it reloads the current row
// from it.
void TableCursor::SelectTable(const std::string& table) {
  Require(Active(), "the table is closed");
  const JudgedJournal judged(*this);
  Cancel();
  LoadTable(table);
}

// Finds the table without regard to case and keeps the spelling stored in the database. The
// members change only after both queries, so a name that isn't found leaves the earlier table
// selected.
void TableCursor::LoadTable(const std::string& table) {
  std::string found;
  {
    Statement find(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 "
                        "COLLATE NOCASE");
    if (!find.Ok()) Fail(QuotedName(file_) + " is damaged or not a database file");
    find.Bind(1, FieldValue(table));
    const int rc = sqlite3_step(find.get());
    if (rc == SQLITE_ROW) {
      found = find.Column(0).AsString();
    } else if (rc == SQLITE_DONE) {
      throw DatabaseError(QuotedName(file_) + " has no table \"" + table + "\".");
    } else {
      Fail(QuotedName(file_) + " is damaged or not a database file");
    }
  }
  std::vector<std::string> columns;
  {
    Statement info(db_, "SELECT name FROM pragma_table_info(?1)");
    if (!info.Ok()) Fail(QuotedName(file_) + " is damaged or not a database file");
    info.Bind(1, FieldValue(found));
    while (sqlite3_step(info.get()) == SQLITE_ROW) columns.push_back(info.Column(0).AsString());
  }
  table_ = found;
  quotedTable_ = QuoteIdentifier(table_);
  columns_ = std::move(columns);
  First();
}

// Does nothing without a connection, so it may be called before the destructor calls it again.
// Unposted values and an open transaction are discarded.
void TableCursor::Close() {
  if (!db_) return;
  // Remembered because the flag is already cleared when the hook is due, after the connection has
  // been given up.
  const bool ended = inTransaction_;
  if (inTransaction_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  inTransaction_ = false;
  sqlite3_close_v2(db_);
  db_ = nullptr;
  if (ended) TransactionEnded(file_);
  table_.clear();
  quotedTable_.clear();
  columns_.clear();
  rows_.clear();
  current_.clear();
  pending_.clear();
  position_ = 0;
  state_ = State::Browse;
}

void TableCursor::Require(bool condition, const char* what) const {
  if (!condition) throw DatabaseError(std::string("Table operation not allowed: ") + what);
}

bool TableCursor::HasField(const std::string& name) const {
  return std::any_of(columns_.begin(), columns_.end(),
                     [&](const std::string& c) { return SameName(c, name); });
}

// Only the ids are held, in ascending order; the values are fetched row by row. Rows that another
// connection adds later stay unseen until the next call.
void TableCursor::First() {
  Require(Active(), "the table is closed");
  const JudgedJournal judged(*this);
  Cancel();
  rows_.clear();
  Statement all(db_, "SELECT rowid FROM " + quotedTable_ + " ORDER BY rowid");
  if (!all.Ok()) Fail("Can not read " + QuotedName(file_));
  int rc;
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
    rows_.push_back(sqlite3_column_int64(all.get(), 0));
  }
  // The loop stops at any code other than a row, so an error midway has to be told apart from the
  // true end, or the table would merely look shorter.
  if (rc != SQLITE_DONE) Fail("Can not read " + QuotedName(file_));
  position_ = 0;
  LoadRow();
}

// After an append, Post leaves the cursor on the new last row, so the step that follows reaches
// the end. Further calls at the end stay there.
void TableCursor::Next() {
  Require(Active(), "the table is closed");
  const JudgedJournal judged(*this);
  if (state_ != State::Browse) Post();
  if (position_ < rows_.size()) ++position_;
  LoadRow();
}

bool TableCursor::Eof() const { return position_ >= rows_.size(); }

// Leaves current_ empty at the end of the table. A row that was deleted elsewhere since the
// snapshot gives SQLITE_DONE, which is no error: current_ stays empty and its fields read as null.
void TableCursor::LoadRow() {
  current_.clear();
  if (Eof()) return;
  Statement row(db_, "SELECT * FROM " + quotedTable_ + " WHERE rowid = ?1");
  if (!row.Ok()) Fail("Can not read " + QuotedName(file_));
  sqlite3_bind_int64(row.get(), 1, rows_[position_]);
  const int rc = sqlite3_step(row.get());
  if (rc == SQLITE_ROW) {
    const int n = sqlite3_column_count(row.get());
    for (int i = 0; i < n; ++i) current_[sqlite3_column_name(row.get(), i)] = row.Column(i);
  } else if (rc != SQLITE_DONE) {
    Fail("Can not read " + QuotedName(file_));
  }
}

// Nothing is written before Post. position_ keeps its place, so Cancel can return to the row that
// was current.
void TableCursor::Append() {
  Require(Active(), "the table is closed");
  if (state_ != State::Browse) Post();
  state_ = State::Insert;
  current_.clear();
  pending_.clear();
}

void TableCursor::Edit() {
  Require(Active(), "the table is closed");
  // A second call, or one during an append, keeps the values gathered so far.
  if (state_ != State::Browse) return;
  Require(!Eof(), "no current row to edit");
  state_ = State::Edit;
  pending_.clear();
}

void TableCursor::Cancel() {
  if (state_ == State::Browse) return;
  const JudgedJournal judged(*this);
  state_ = State::Browse;
  pending_.clear();
  // Brings back the values that Append cleared from current_.
  LoadRow();
}

// Writes only the columns that were set, then reads the row back so that defaults and conversions
// made by SQLite show in current_. state_ and pending_ are reset only after the step has
// succeeded.
void TableCursor::Post() {
  Require(Active(), "the table is closed");
  if (state_ == State::Browse) return;
  const JudgedJournal judged(*this);
  // The place of a value in this list fixes its parameter number, i + 1, both in the SQL text and
  // in the binding below.
  std::vector<std::pair<std::string, FieldValue>> values(pending_.begin(), pending_.end());
  std::string sql;
  if (state_ == State::Insert) {
    if (values.empty()) {
      // SQLite accepts no empty column list, so a row without any set field needs this form.
      sql = "INSERT INTO " + quotedTable_ + " DEFAULT VALUES";
    } else {
      std::string names, marks;
      for (std::size_t i = 0; i < values.size(); ++i) {
        names += (i ? ", " : "") + QuoteIdentifier(values[i].first);
        marks += (i ? ", ?" : "?") + std::to_string(i + 1);
      }
      // Fields a and b of table t give INSERT INTO "t" ("a", "b") VALUES (?1, ?2).
      sql = "INSERT INTO " + quotedTable_ + " (" + names + ") VALUES (" + marks + ")";
    }
  } else {
    if (values.empty()) {
      Cancel();
      return;
    }
    std::string sets;
    for (std::size_t i = 0; i < values.size(); ++i) {
      sets += (i ? ", " : "") + QuoteIdentifier(values[i].first) + " = ?" + std::to_string(i + 1);
    }
    // The row id takes the number after the last value: with two fields set they are ?1 and ?2,
    // and the id is ?3.
    sql = "UPDATE " + quotedTable_ + " SET " + sets + " WHERE rowid = ?" +
          std::to_string(values.size() + 1);
  }
  Statement write(db_, sql);
  if (!write.Ok()) Fail("Can not write " + QuotedName(file_));
  for (std::size_t i = 0; i < values.size(); ++i) {
    write.Bind(static_cast<int>(i + 1), values[i].second);
  }
  if (state_ == State::Edit) {
    sqlite3_bind_int64(write.get(), static_cast<int>(values.size() + 1), rows_[position_]);
  }
  if (sqlite3_step(write.get()) != SQLITE_DONE) Fail("Can not write " + QuotedName(file_));
  if (state_ == State::Insert) {
    // The new id goes last without sorting. If a key column gave the row a lower id, it moves to
    // its sorted place only at the next First.
    rows_.push_back(sqlite3_last_insert_rowid(db_));
    position_ = rows_.size() - 1;
  }
  state_ = State::Browse;
  pending_.clear();
  LoadRow();
}

void TableCursor::Delete() {
  Require(Active(), "the table is closed");
  const JudgedJournal judged(*this);
  // An unposted append has no stored row, so dropping it is all there is to do, and the row that
  // was current before it stays.
  if (state_ == State::Insert) {
    Cancel();
    return;
  }
  Cancel();
  Require(!Eof(), "no current row to delete");
  Statement remove(db_, "DELETE FROM " + quotedTable_ + " WHERE rowid = ?1");
  if (!remove.Ok()) Fail("Can not write " + QuotedName(file_));
  sqlite3_bind_int64(remove.get(), 1, rows_[position_]);
  if (sqlite3_step(remove.get()) != SQLITE_DONE) Fail("Can not write " + QuotedName(file_));
  // position_ stays and so points at the following row: deleting at position 1 from ids 3, 5, 8
  // leaves 3, 8 with 8 current. A loop that deletes must therefore not call Next for that row.
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(position_));
  LoadRow();
}

void TableCursor::DeleteAll() {
  Require(Active(), "the table is closed");
  const JudgedJournal judged(*this);
  Cancel();
  // Works on the table and not on the snapshot, so rows added elsewhere since First go too.
  Exec(("DELETE FROM " + quotedTable_).c_str());
  rows_.clear();
  position_ = 0;
  LoadRow();
}

FieldValue TableCursor::FieldByName(const std::string& name) const {
  Require(Active(), "the table is closed");
  const auto column = std::find_if(columns_.begin(), columns_.end(),
                                   [&](const std::string& c) { return SameName(c, name); });
  if (column == columns_.end()) {
    throw DatabaseError("Table \"" + table_ + "\" has no column \"" + name + "\".");
  }
  // A value not yet posted wins over the stored one. During an append current_ is empty, so a
  // field not yet set reads as null even if its column has a default.
  if (const auto p = pending_.find(*column); p != pending_.end()) return p->second;
  if (const auto c = current_.find(*column); c != current_.end()) return c->second;
  return FieldValue();
}

void TableCursor::SetField(const std::string& name, const FieldValue& value) {
  Require(Active(), "the table is closed");
  Require(state_ != State::Browse, "a field is set outside Append or Edit");
  const auto column = std::find_if(columns_.begin(), columns_.end(),
                                   [&](const std::string& c) { return SameName(c, name); });
  if (column == columns_.end()) {
    throw DatabaseError("Table \"" + table_ + "\" has no column \"" + name + "\".");
  }
  // Stored under the column's own spelling, so setting Name and then NAME keeps one entry with the
  // later value.
  pending_[*column] = value;
}

// Begins a save and makes sure that the file has a nonzero identity. The write-lock hook runs
// first, before the lock is asked for.
void TableCursor::StartTransaction() {
  Require(Active(), "the table is closed");
  Require(!inTransaction_, "a transaction is already running");
  WriteLockComing(file_);
  ForgetRefusedOpens();
  {
    // Judged at the save's start as at the open: one put there since is not played unjudged.
    const JudgedJournal judged(*this);
    // IMMEDIATE asks for the write lock now, so a competing writer is met here and not at the
    // first change.
    Exec("BEGIN IMMEDIATE");
  }
  // Set before the steps below, so that Rollback or Close still ends the transaction if one of
  // them throws.
  inTransaction_ = true;
  RefuseUnusableJournal();
  // The identity lives in user_version, which SQLite leaves to the application and sets to 0 in a
  // new database. One already given is kept.
  if (ReadIdentity() != 0) return;
  // Drawn afresh each time: a generator's state would be shared by processes forked from one.
  std::int32_t identity = 0;
  // A drawn 0 would read as no identity, so the loop draws again.
  std::random_device draw;
  while (identity == 0) identity = static_cast<std::int32_t>(draw());
  Exec(("PRAGMA user_version = " + std::to_string(identity)).c_str());
}

std::int32_t TableCursor::ReadIdentity() {
  Statement read(db_, "PRAGMA user_version");
  if (!read.Ok() || sqlite3_step(read.get()) != SQLITE_ROW) Fail("Can not read " + QuotedName(file_));
  return static_cast<std::int32_t>(sqlite3_column_int64(read.get(), 0));
}

// Ends through Commit, Rollback or Close just as a save does, so the end hook runs for it as well,
// although the write-lock hook did not.
void TableCursor::StartReading() {
  Require(Active(), "the table is closed");
  Require(!inTransaction_, "a transaction is already running");
  const JudgedJournal judged(*this);
  Exec("BEGIN");
  inTransaction_ = true;
  // The first read takes the lock, which then stays until the transaction ends.
  First();
}

// Through the connection's own descriptor: opening and closing another one would drop the
// locks the connection holds on the file.
sqlite3_file* TableCursor::FileHandle() const {
  sqlite3_file* handle = nullptr;
  // A handle without methods belongs to a file that isn't open, and callers go straight through
  // pMethods.
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &handle) != SQLITE_OK ||
      handle == nullptr || handle->pMethods == nullptr) {
    throw DatabaseError("Can not read " + QuotedName(file_));
  }
  return handle;
}

// Stamps the bytes of the file and not the rows, so changes that SQLite still holds in its cache
// are not in the stamp.
ContentStamp TableCursor::Content() {
  Require(Active(), "the table is closed");
  sqlite3_file* handle = FileHandle();
  sqlite3_int64 size = 0;
  if (handle->pMethods->xFileSize(handle, &size) != SQLITE_OK) {
    throw DatabaseError("Can not read " + QuotedName(file_));
  }
  ContentStamp stamp;
  stamp.exists = true;
  std::vector<char> buffer(1 << 16);
  for (sqlite3_int64 at = 0; at < size;) {
    // The last piece is cut to what is left, because xRead reports a short read as an error. A
    // file of 150000 bytes is read as 65536, 65536 and 18928.
    const int n = static_cast<int>(std::min<sqlite3_int64>(size - at, buffer.size()));
    if (handle->pMethods->xRead(handle, buffer.data(), n, at) != SQLITE_OK) {
      throw DatabaseError("Can not read " + QuotedName(file_));
    }
    AddToStamp(stamp, std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    at += n;
  }
  return stamp;
}

// Reads SQLite's file change counter, the four bytes at offset 24 of the header. A file too short
// to hold them, such as a new and empty one, ends in the exception.
std::uint32_t TableCursor::ChangeCounter() {
  Require(Active(), "the table is closed");
  sqlite3_file* handle = FileHandle();
  std::array<unsigned char, 4> counter{};
  if (handle->pMethods->xRead(handle, counter.data(), counter.size(), 24) != SQLITE_OK) {
    throw DatabaseError("Can not read " + QuotedName(file_));
  }
  std::uint32_t value = 0;
  // The highest byte comes first: 0, 0, 1, 2 give 1 * 256 + 2 = 258.
  for (const unsigned char byte : counter) value = value << 8 | byte;
  return value;
}

void TableCursor::Commit() {
  Require(inTransaction_, "no transaction is running");
  // An open change is posted first, so that it is part of what gets committed.
  if (state_ != State::Browse) Post();
  Exec("COMMIT");
  // Reached only after COMMIT has worked; until then Rollback still has a transaction to end.
  inTransaction_ = false;
  TransactionEnded(file_);
}

void TableCursor::Rollback() {
  if (!inTransaction_) return;
  // Reset directly and not through Cancel, which would read a row that the rollback may be about
  // to remove.
  state_ = State::Browse;
  pending_.clear();
  // The result is ignored because SQLite may already have rolled back by itself after an error
  // such as a full disk, and this statement then fails harmlessly.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  inTransaction_ = false;
  TransactionEnded(file_);
  // The snapshot may hold ids of rows that the rollback removed, or lack those it restored, so it
  // is taken anew and the cursor returns to the first row.
  First();
}

namespace {
// One hook serves all cursors of the process. No lock guards it, so it must not be replaced while
// another thread may be calling it.
TableCursor::TransactionEndHook& TheTransactionEndHook() {
  static TableCursor::TransactionEndHook hook;
  return hook;
}

TableCursor::TransactionEndHook& TheWriteLockHook() {
  static TableCursor::TransactionEndHook hook;
  return hook;
}
}  // namespace

TableCursor::TransactionEndHook TableCursor::SetTransactionEndHook(TransactionEndHook hook) {
  // After the swap the parameter holds the earlier hook, which the caller can install again later.
  std::swap(TheTransactionEndHook(), hook);
  return hook;
}

TableCursor::TransactionEndHook TableCursor::SetWriteLockHook(TransactionEndHook hook) {
  std::swap(TheWriteLockHook(), hook);
  return hook;
}

void TableCursor::WriteLockComing(const std::filesystem::path& file) const {
  if (const TransactionEndHook& hook = TheWriteLockHook()) hook(file);
}

// Takes the path as a parameter and needs no connection, which lets Close call it after db_ is
// gone. Without a hook it does nothing.
void TableCursor::TransactionEnded(const std::filesystem::path& file) const {
  if (const TransactionEndHook& hook = TheTransactionEndHook()) hook(file);
}

}  // namespace platform
