// The shipped, empty exchange database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "inhouse/core/ExchangeTables.h"
#include "platform/core/TableCursor.h"

namespace {

// Opens the shipped database twice, first through TableCursor and then through SQLite itself. The
// cursor pass pins the column names of one table and the zero record count of four others; the SQL
// pass reads the declared column types, which the cursor checks do not cover.
TEST(SampleExchangeDatabase, HoldsTheFiveEmptyTablesWithDoubleFactorColumns) {
  const char* dir = std::getenv("DROVAN_SAMPLE_DIR");
  ASSERT_NE(dir, nullptr);
  const std::filesystem::path file = std::filesystem::path(dir) / "Excel.mdb";
  platform::TableCursor t;
  t.Open(file, "Fan Curve Test Points", platform::TableCursor::Mode::ReadOnly);
  EXPECT_EQ(t.FieldNames(), (std::vector<std::string>{"NUM", "PERCWOV", "FLOWRATE", "RPM", "SP",
                                                       "BHP", "BASERPM", "TYPE", "SIZE",
                                                       "FILENAME"}));
  for (const char* table : {"Performance Specs", "Fan Rating Limits", "Sound Input",
                            "Fan Temp Derate Table"}) {
    t.SelectTable(table);
    EXPECT_EQ(t.RecordCount(), 0) << table;
  }
  // The cursor still stands on the last table of the loop, so the loop's order matters: these
  // three checks are about the derate table.
  EXPECT_EQ(t.FieldNames().size(), 16u);
  EXPECT_EQ(t.FieldNames()[3], "M70");
  EXPECT_EQ(t.FieldNames()[15], "M1000");
  t.Close();

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT type FROM pragma_table_info('Fan Temp Derate Table') "
                     "WHERE name GLOB 'M[0-9]*'",
                     -1, &st, nullptr);
  int factors = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "REAL");
    ++factors;
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  // Indexes 3 to 15 above make 13 factor columns. The count also fails a query that gives no row,
  // which would otherwise pass with no type compared.
  EXPECT_EQ(factors, 13);
}

}  // namespace
