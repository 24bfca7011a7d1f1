#pragma once
// The spreadsheet exchange of the fan database editor: what its export and import share.
#include <QString>
#include <filesystem>
#include <string>

#include "engine/DerateTable.h"
#include "engine/FanRecord.h"
#include "platform/qt/ExchangeWorkbook.h"

class FanDBF;

namespace platform {
class TableCursor;
}

namespace inhouse {

// The dialog filter of the workbooks (both letter cases match).
inline constexpr const char* kWorkbookFilter = "Excel files (*.xlsx)|*.xlsx";

// The chosen name with ".xlsx" appended, unless it ends so already in any letter case.
QString WorkbookFileName(const QString& chosen);

// The exchange database of the data folder, written new when it is missing. Throws, naming the
// file, what it is and what to do, where it can not be used: left empty or cut short, or where
// the user may not write it or make its journal beside it.
std::filesystem::path ExchangeDatabase(const FanDBF& db);

// Closes the exchange table when a step fails, so no lock or unfinished transaction outlives
// the command.
class ClosedAtExit {
 public:
  explicit ClosedAtExit(platform::TableCursor& table) : table_(table) {}
  ~ClosedAtExit();
  ClosedAtExit(const ClosedAtExit&) = delete;
  ClosedAtExit& operator=(const ClosedAtExit&) = delete;

 private:
  platform::TableCursor& table_;
};

// The converter between the exchange tables and a workbook.
platform::qt::ExchangeWorkbook ExchangeConverter();

// A fan read from the filled exchange tables, not yet added anywhere.
struct ImportedFan {
  FanRecord record{};
  DerateTable table{};
  bool newTable = false;  // the type has no derate table yet, so this one is added
};

// Reads and checks every table first (the cursor open on the exchange database); a row that
// cannot make a fan raises an error that names its sheet and row. rows gives the spreadsheet
// row of each table row (a table row without one counts from row 2, below the names).
ImportedFan ReadExchangeTables(platform::TableCursor& tables, const platform::qt::SheetRows& rows,
                               FanDBF& db);

}  // namespace inhouse
