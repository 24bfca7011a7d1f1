#include "mainwindow/ProjectFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/DerateTable.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "engine/ScheduleColumns.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Convert.h"
#include "platform/core/Cp1252.h"
#include "platform/core/DataFolder.h"
#include "platform/core/FileTrouble.h"
#include "platform/core/SystemError.h"
#include "platform/core/TableCursor.h"
#include "platform/core/TemporaryFile.h"

namespace projectfile {

namespace fs = std::filesystem;
using platform::DatabaseError;
using platform::DatabaseKind;
using platform::FieldValue;
using platform::TableCursor;

namespace {

std::string Quoted(const fs::path& file) { return "'" + file.string() + "'"; }

constexpr std::uint8_t kDefaultLineHz = 60;
constexpr long long kMetalColumns = DerateTable::kMetals;
constexpr std::uint8_t kNoMetal = 255;

// Why file can not be saved, for a folder where no file may be made.
DatabaseError Unsaved(const fs::path& file, const std::string& why) {
  return DatabaseError(Quoted(file) + " can not be saved: " + why);
}

// Refuses a project file, one the open can read, that the user may not write (also one that
// nobody may write, for a user whom the system lets through), and one in a folder where the
// user may not make the journal that a save keeps beside it: beside the file its links lead to.
void RequireWritable(const fs::path& file) {
  struct stat st{};
  if (::stat(file.c_str(), &st) != 0) return;
  if (const std::string trouble = platform::WriteTrouble(file, st); !trouble.empty()) {
    throw DatabaseError(Quoted(file) + " " + trouble);
  }
  const fs::path target = platform::FinalTarget(file);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    throw DatabaseError(Unsaved(file, "a save makes a journal file beside it, and " +
                                          platform::FolderTrouble(folder, errno)));
  }
}

// Why file could not be made, err as the work at where left it: a full disk as every write
// names it, anything else as the system gives it.
DatabaseError CanNotCreate(const fs::path& file, int err, const fs::path& where) {
  if (platform::IsDiskFull(err, where)) {
    return DatabaseError(platform::CanNotWriteText(file, err, where));
  }
  return DatabaseError("Can not create " + Quoted(file) + ": " + std::strerror(err));
}

// Makes temp, an empty file of ours, a copy of the template with the user's default mode,
// whatever the template's (an installed one may be read-only).
void CopyTemplate(const fs::path& templatePath, const fs::path& temp, const fs::path& file) {
  std::string trouble;
  switch (platform::ProbeDatabaseFile(templatePath, &trouble)) {
    case DatabaseKind::Missing:
      throw DatabaseError("The project template " + Quoted(templatePath) + " is missing.");
    case DatabaseKind::Unreadable:
      throw DatabaseError("The project template " + Quoted(templatePath) + " " + trouble);
    default:
      break;
  }
  // A template left empty or cut short (a start that could not finish) is named, not the copy.
  if (const std::string shape = platform::DatabaseShapeTrouble(templatePath); !shape.empty()) {
    throw DatabaseError("The project template " + Quoted(templatePath) + " " + shape + " " +
                        platform::kSampleBackAdvice);
  }
  std::error_code ec;
  if (!fs::copy_file(templatePath, temp, fs::copy_options::overwrite_existing, ec)) {
    throw CanNotCreate(file, ec.value(), temp);
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::chmod(temp.c_str(), 0666 & ~mask) != 0) {
    throw CanNotCreate(file, errno, temp);
  }
}

// The stamp of the state a transaction of table sees.
FileStamp StampInside(TableCursor& table) {
  FileStamp stamp;
  stamp.changes = table.ChangeCounter();
  stamp.content = table.Content();
  return stamp;
}

// A stamp that no file has: the next save asks.
FileStamp UnknownStamp() {
  FileStamp stamp;
  stamp.content.exists = true;
  stamp.content.size = std::numeric_limits<std::uint64_t>::max();
  return stamp;
}

// The stamp of the state just committed through table, whose change counter is now expected;
// another program's write in between gives the unknown stamp.
FileStamp StampAfterCommit(TableCursor& table, std::uint32_t expected) {
  try {
    table.StartReading();
    const FileStamp stamp = StampInside(table);
    table.Close();
    return stamp.changes == expected ? stamp : UnknownStamp();
  } catch (const DatabaseError&) {
    return UnknownStamp();
  }
}

// Puts temp in place as target unless something of that name appeared meanwhile; file is the
// name the user knows it by.
void PlaceNewFile(const fs::path& temp, const fs::path& target, const fs::path& file) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    // A file system without the exclusive rename: a hard link refuses an existing name too.
    if (errno != EINVAL && errno != ENOSYS) {
      throw CanNotCreate(file, errno, target);
    }
    if (::link(temp.c_str(), target.c_str()) != 0) {
      throw CanNotCreate(file, errno, target);
    }
    ::unlink(temp.c_str());
  }
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}


// Texts are kept as Windows-1252 bytes; the database holds UTF-8.
FieldValue TextValue(const std::string& bytes) { return FieldValue(platform::Cp1252ToUtf8(bytes)); }
std::string TextOf(const FieldValue& value) { return platform::Utf8ToCp1252(value.AsString()); }

void RequireColumns(const TableCursor& table, const fs::path& file) {
  std::vector<const char*> names = {kRecordColumn.name};
  for (const ScheduleColumn& c : kScheduleHeaderColumns) names.push_back(c.name);
  for (const ScheduleColumn& c : kScheduleEntryColumns) names.push_back(c.name);
  for (const char* name : names) {
    if (!table.HasField(name)) {
      throw DatabaseError(Quoted(file) + " is not a project file: its table \"" +
                          kScheduleTableName + "\" has no column \"" + name + "\".");
    }
  }
}

FieldValue ColumnValue(const ScheduleEntry& entry, const ScheduleColumn& column) {
  switch (column.kind) {
    case ColumnKind::Text:
      return TextValue(GetColumnText(entry, column));
    case ColumnKind::Double:
      return FieldValue(GetColumnDouble(entry, column));
    case ColumnKind::Integer:
      return FieldValue(GetColumnInteger(entry, column));
    case ColumnKind::Boolean:
      return FieldValue(GetColumnByte(entry, column) != 0);
    default:
      return FieldValue(static_cast<int>(GetColumnByte(entry, column)));
  }
}

// Stores a value read from the file into the entry: texts cut to their field, whole numbers
// kept within their field, byte fields brought back to the values they can have.
void StoreValue(ScheduleEntry& entry, const ScheduleColumn& column, const FieldValue& value) {
  switch (column.kind) {
    case ColumnKind::Text:
      SetColumnText(entry, column, TextOf(value));
      return;
    case ColumnKind::Double: {
      const double number = value.AsFloat();
      if (!std::isfinite(number)) {
        throw platform::ConvertError("'" + value.AsString() + "' is not a valid floating point value");
      }
      SetColumnDouble(entry, column, number);
      return;
    }
    case ColumnKind::Integer: {
      const long long number = value.AsInteger();
      SetColumnInteger(entry, column,
                       static_cast<std::int32_t>(std::clamp<long long>(
                           number, 0, std::numeric_limits<std::int32_t>::max())));
      return;
    }
    case ColumnKind::Byte:
    case ColumnKind::Boolean:
      SetColumnByte(entry, column, value.AsBoolean() ? 1 : 0);
      return;
    case ColumnKind::LineHz: {
      // 60 or 50 Hz, 0 where never set; anything else is the default line frequency.
      const long long hertz = value.AsInteger();
      SetColumnByte(entry, column,
                    hertz == 0 || hertz == 50 || hertz == 60 ? static_cast<std::uint8_t>(hertz)
                                                             : kDefaultLineHz);
      return;
    }
    case ColumnKind::MetalIndex: {
      // A metal column of the derate table, or none (-1, kept as its byte 255); anything else
      // is the default metal.
      const long long metal = value.AsInteger();
      std::uint8_t stored = 0;
      if (metal >= 0 && metal < kMetalColumns) stored = static_cast<std::uint8_t>(metal);
      if (metal == -1 || metal == kNoMetal) stored = kNoMetal;
      SetColumnByte(entry, column, stored);
      return;
    }
  }
}

// Reads one column of the current row, naming the place of a value that cannot be read.
template <typename F>
auto ReadColumn(const fs::path& file, const char* column, long long record, F&& read) {
  try {
    return read();
  } catch (const platform::ConvertError& e) {
    throw DatabaseError(Quoted(file) + " can not be read: column \"" + column + "\" of RECORD " +
                        std::to_string(record) + ": " + e.what());
  }
}

// Replaces all rows of table with the stored fans of schedule.
void FillRows(TableCursor& table, const Schedule& schedule, int stored) {
  table.DeleteAll();
  for (int i = 0; i < stored; ++i) {
    const ScheduleEntry& entry = schedule.Entries[i];
    table.Append();
    table.SetField(kRecordColumn.name, i);
    if (i == 0) {
      table.SetField("CUSTOMER", TextValue(FixedText(schedule.Customer)));
      table.SetField("JOBLOCATION", TextValue(FixedText(schedule.JobLocation)));
      table.SetField("RECORDS", stored);
    }
    for (const ScheduleColumn& column : kScheduleEntryColumns) {
      table.SetField(column.name, ColumnValue(entry, column));
    }
    table.Post();
  }
}

// A new project file: made whole under a temporary name of ours (which the start-up clean-up
// removes should the program be killed meanwhile, once no one holds it), then put in place. A name whose links lead
// to nothing is free, as Open finds it: the file is made where they lead, and they stay links.
FileStamp WriteNew(const Schedule& schedule, int stored, const fs::path& file,
                   const fs::path& templatePath) {
  const fs::path target = platform::FinalTarget(file);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // Held (and so kept by every clean-up) until it has its name; removed when this goes else.
  platform::TemporaryFile made = platform::MakeTemporaryFile(folder, target.filename().string());
  if (!made.IsOpen()) {
    const int err = errno;
    if (err == EACCES || err == EPERM || err == EROFS || err == ENOENT) {
      throw Unsaved(file, platform::FolderTrouble(folder, err));
    }
    throw CanNotCreate(file, err, folder);
  }
  const fs::path& temp = made.Path();
  FileStamp written;
  try {
    CopyTemplate(templatePath, temp, file);
    TableCursor table;
    table.Open(temp, kScheduleTableName, TableCursor::Mode::ReadWrite);
    RequireColumns(table, file);
    table.StartTransaction();
    FillRows(table, schedule, stored);
    table.Commit();
    table.StartReading();
    written = StampInside(table);
    table.Close();
    // A journal of that name was left by another file: never played into this one.
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(target, ec))) platform::SetAsideLeftoverJournal(target);
    PlaceNewFile(temp, target, file);
    made.Placed();
  } catch (const DatabaseError& e) {
    // The user knows the file by its own name.
    std::string text = e.what();
    for (std::size_t at; (at = text.find(temp.string())) != std::string::npos;) {
      text.replace(at, temp.string().size(), file.string());
    }
    throw DatabaseError(text);
  }
  return written;
}

// A number that is not finite could be written but never read back: the file is not touched.
void RequireFiniteNumbers(const Schedule& schedule, int stored, const fs::path& file) {
  for (int i = 0; i < stored; ++i) {
    for (const ScheduleColumn& column : kScheduleEntryColumns) {
      if (column.kind == ColumnKind::Double &&
          !std::isfinite(GetColumnDouble(schedule.Entries[i], column))) {
        throw DatabaseError(Quoted(file) + " was not written: column \"" + column.name +
                            "\" of RECORD " + std::to_string(i) + " is not a finite number.");
      }
    }
  }
}

}  // namespace

std::optional<FileStamp> Write(const Schedule& schedule, const fs::path& file,
                               const fs::path& templatePath,
                               const std::optional<FileStamp>& expected,
                               const ReplaceCheck& mayReplace) {
  const int stored = schedule.EntryCount - 1;
  if (stored < 1) throw DatabaseError("There is no stored fan to save.");
  RequireFiniteNumbers(schedule, stored, file);

  std::optional<FileStamp> agreed = expected;
  // Each round that finds another state than the one agreed to asks about it again.
  for (int asked = 0;; ++asked) {
    const DatabaseKind kind = platform::ProbeDatabaseFile(file);
    if (kind == DatabaseKind::Missing) return WriteNew(schedule, stored, file, templatePath);
    // What keeps the file from being read is named as Open names it (the open below says it),
    // only then what keeps it from being written.
    if (kind == DatabaseKind::SQLite) RequireWritable(file);
    TableCursor table;
    table.Open(file, kScheduleTableName, TableCursor::Mode::ReadWrite);
    RequireColumns(table, file);
    // The write lock first: the state compared is the state replaced.
    table.StartTransaction();
    const FileStamp before = StampInside(table);
    if (!agreed || before == *agreed) {
      FillRows(table, schedule, stored);
      table.Commit();
      return StampAfterCommit(table, before.changes + 1);
    }
    // No lock is held while the question waits for the user.
    table.Close();
    if (asked == platform::kMostReplaceQuestions) {
      throw DatabaseError(Quoted(file) + " is in use by another program. Try again later.");
    }
    if (!mayReplace || !mayReplace(before)) return std::nullopt;
    agreed = before;
  }
}

bool Exists(const fs::path& file) {
  return platform::ProbeDatabaseFile(file) != DatabaseKind::Missing;
}

FileStamp Read(const fs::path& file, Schedule& schedule) {
  TableCursor table;
  table.Open(file, kScheduleTableName, TableCursor::Mode::ReadOnly);
  RequireColumns(table, file);
  // Every row below from one committed state: a save of another program waits meanwhile.
  table.StartReading();
  const FileStamp stamp = StampInside(table);

  // The number of stored fans stands in the first row that gives one.
  long long records = 0;
  for (table.First(); !table.Eof() && records < 1; table.Next()) {
    const FieldValue value = table.FieldByName("RECORDS");
    if (!value.IsNull()) records = ReadColumn(file, "RECORDS", 0, [&] { return value.AsInteger(); });
  }
  if (records < 1) throw DatabaseError(Quoted(file) + " holds no stored fan.");
  constexpr int kMaxStored = Schedule::kMaxEntries - 1;
  if (records > kMaxStored) {
    throw DatabaseError(Quoted(file) + " is not a valid project: it gives " +
                        std::to_string(records) + " stored fans, a project holds 1 to " +
                        std::to_string(kMaxStored) + ".");
  }
  const int stored = static_cast<int>(records);

  // Read into a copy, so the open project changes only when the whole file was read.
  auto result = std::make_unique<Schedule>(schedule);
  std::vector<bool> seen(static_cast<std::size_t>(stored), false);
  table.First();
  for (int i = 0; i < stored && !table.Eof(); ++i, table.Next()) {
    const long long k = ReadColumn(file, kRecordColumn.name, i, [&] {
      return table.FieldByName(kRecordColumn.name).AsInteger();
    });
    if (k < 0 || k >= stored) {
      throw DatabaseError(Quoted(file) + " is not a valid project: RECORD " + std::to_string(k) +
                          " lies outside 0 to " + std::to_string(stored - 1) + ".");
    }
    if (seen[static_cast<std::size_t>(k)]) {
      throw DatabaseError(Quoted(file) + " is not a valid project: RECORD " + std::to_string(k) +
                          " appears twice.");
    }
    seen[static_cast<std::size_t>(k)] = true;
    if (k == 0) {
      SetFixedText(result->Customer, TextOf(table.FieldByName("CUSTOMER")));
      SetFixedText(result->JobLocation, TextOf(table.FieldByName("JOBLOCATION")));
    }
    ScheduleEntry& entry = result->Entries[k];
    for (const ScheduleColumn& column : kScheduleEntryColumns) {
      ReadColumn(file, column.name, k, [&] { StoreValue(entry, column, table.FieldByName(column.name)); });
    }
  }
  const auto missing = std::find(seen.begin(), seen.end(), false);
  if (missing != seen.end()) {
    throw DatabaseError(Quoted(file) + " is not a valid project: RECORD " +
                        std::to_string(missing - seen.begin()) + " is missing.");
  }

  result->EntryCount = static_cast<std::uint16_t>(stored + 1);
  result->Entries[stored] = result->Entries[stored - 1];
  result->CurrentEntry = stored;
  result->ProjectOpen = 1;
  result->IsModified = 0;
  result->IsUntitled = 0;
  schedule = *result;
  return stamp;
}

}  // namespace projectfile
