// Writes the empty project template "Table.mdb" to the path given on the command line: a
// database with the table "SCHEDULE" and every column a project row needs, no rows.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/ScheduleColumns.h"

namespace {

const char* SqlType(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::Text:
      return "TEXT";
    case ColumnKind::Double:
      return "REAL";
    default:
      return "INTEGER";
  }
}

std::string CreateStatement() {
  std::string sql = std::string("CREATE TABLE ") + kScheduleTableName + " (";
  auto add = [&](const ScheduleColumn& c) {
    if (sql.back() != '(') sql += ", ";
    sql += std::string(c.name) + ' ' + SqlType(c.kind);
  };
  add(kRecordColumn);
  for (const ScheduleColumn& c : kScheduleHeaderColumns) add(c);
  for (const ScheduleColumn& c : kScheduleEntryColumns) add(c);
  return sql + ")";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output Table.mdb>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  // Built beside the target and renamed, so a failed build leaves no half file behind.
  std::filesystem::path temp = out;
  temp += ".tmp";
  std::error_code ec;
  std::filesystem::remove(temp, ec);

  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) == SQLITE_OK;
  ok = ok && sqlite3_exec(db, CreateStatement().c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) std::fprintf(stderr, "cannot write %s: %s\n", temp.c_str(), sqlite3_errmsg(db));
  sqlite3_close(db);
  if (ok) std::filesystem::rename(temp, out, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    return 1;
  }
  return 0;
}
