/*
 * Keeps one constant description of the exchange tables and turns it into an empty SQLite
 * database. Callers get the same constants through Tables(), so the tables that are created and
 * the layout callers work from come from one source. CreateExchangeDatabase builds one CREATE
 * TABLE text per entry, runs them all in a single transaction on a side file, and puts that file
 * in the target's place only after the commit and the close.
 */
#include "inhouse/core/ExchangeTables.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <system_error>

namespace exchange {

namespace {

// kTables holds spans over these arrays, not copies, so they must keep static storage. Their order
// is the column order of the created table.
constexpr Column kTestPointColumns[] = {
    {"NUM", "INTEGER"}, {"PERCWOV", "REAL"},  {"FLOWRATE", "REAL"}, {"RPM", "REAL"},
    {"SP", "REAL"},     {"BHP", "REAL"},      {"BASERPM", "INTEGER"}, {"TYPE", "TEXT"},
    {"SIZE", "INTEGER"}, {"FILENAME", "TEXT"}};
constexpr Column kPerformanceColumns[] = {
    {"NUM", "INTEGER"}, {"CFMRANGE", "INTEGER"}, {"WIDTHRANGE", "INTEGER"}, {"DATA", "REAL"},
    {"EVASE", "INTEGER"}};
constexpr Column kRatingColumns[] = {{"NUM", "INTEGER"},  {"LABELS", "TEXT"}, {"FANRPM", "REAL"},
                                     {"WHEELRPM", "REAL"}, {"WR2", "REAL"},    {"WEIGHT", "REAL"}};
constexpr Column kSoundColumns[] = {{"NUM", "INTEGER"},     {"OCTIVEBANDS", "REAL"},
                                    {"PERCWOV", "REAL"},    {"CORRFACT", "REAL"},
                                    {"SOUNDDIA", "REAL"},   {"SOUNDRPM", "REAL"}};
// The factor columns must hold doubles: the import reads them as numbers, never as texts.
constexpr Column kDerateColumns[] = {
    {"NUM", "INTEGER"},         {"FAMILY", "TEXT"},          {"METAL", "TEXT"},
    {kFactorColumns[0], "REAL"}, {kFactorColumns[1], "REAL"},  {kFactorColumns[2], "REAL"},
    {kFactorColumns[3], "REAL"}, {kFactorColumns[4], "REAL"},  {kFactorColumns[5], "REAL"},
    {kFactorColumns[6], "REAL"}, {kFactorColumns[7], "REAL"},  {kFactorColumns[8], "REAL"},
    {kFactorColumns[9], "REAL"}, {kFactorColumns[10], "REAL"}, {kFactorColumns[11], "REAL"},
    {kFactorColumns[12], "REAL"}};

// At most 15 test points and 8 metals; 7 performance, 6 rating and 8 sound rows.
constexpr Table kTables[] = {{kTestPointsTable, kTestPointColumns, 16},
                             {kPerformanceTable, kPerformanceColumns, 7},
                             {kRatingTable, kRatingColumns, 6},
                             {kSoundTable, kSoundColumns, 8},
                             {kDerateTable, kDerateColumns, 9}};

// Kept by hand beside the column arrays: a column declared TEXT there must also be named here, or
// IsTextColumn reports it as numeric.
constexpr std::string_view kTextColumns[] = {"TYPE", "FAMILY", "METAL", "LABELS", "FILENAME"};

// Names and types are this file's own constants; nothing from outside reaches the statement.
std::string CreateStatement(const Table& table) {
  // The quotes are required because table names contain blanks, as in CREATE TABLE "Performance
  // Specs" ("NUM" INTEGER, "CFMRANGE" INTEGER, ...).
  std::string sql = std::string("CREATE TABLE \"") + table.name + "\" (";
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    if (i) sql += ", ";
    sql += std::string("\"") + table.columns[i].name + "\" " + table.columns[i].sqlType;
  }
  return sql + ")";
}

}  // namespace

std::span<const Table> Tables() { return kTables; }

// The match is exact and case-sensitive; an unknown name gives false and so counts as numeric.
bool IsTextColumn(std::string_view name) {
  return std::find(std::begin(kTextColumns), std::end(kTextColumns), name) !=
         std::end(kTextColumns);
}

void CreateExchangeDatabase(const std::filesystem::path& file) {
  std::filesystem::path temp = file;
  temp += ".new";
  std::error_code ec;
  // A side file left by an interrupted run would already hold tables and make CREATE TABLE fail.
  // Its absence is the normal case, so the result is ignored.
  std::filesystem::remove(temp, ec);
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) == SQLITE_OK;
  std::string reason;
  // Once a step fails, ok skips the remaining ones, so the connection still holds the message of
  // the step that failed.
  ok = ok && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (const Table& table : kTables) {
    ok = ok && sqlite3_exec(db, CreateStatement(table).c_str(), nullptr, nullptr, nullptr) ==
                   SQLITE_OK;
  }
  ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  // The message belongs to the connection and must be copied before the close. SQLite leaves db
  // null only when it cannot allocate the handle.
  if (!ok) reason = db ? sqlite3_errmsg(db) : "out of memory";
  // A handle from a failed open needs closing too, and closing null does nothing. An unfinished
  // transaction is rolled back here.
  sqlite3_close(db);
  if (ok) {
    std::filesystem::rename(temp, file, ec);
    if (ec) reason = ec.message();
  }
  if (!ok || ec) {
    // This call overwrites ec, which is why the rename's message was saved in reason first.
    std::filesystem::remove(temp, ec);
    throw std::runtime_error("Can not create '" + file.string() + "': " + reason);
  }
}

}  // namespace exchange
