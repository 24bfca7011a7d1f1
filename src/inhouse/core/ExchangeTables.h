#pragma once
// The exchange database "Excel.mdb": five tables that carry one fan between the fan database
// editor and a spreadsheet workbook. The sample-data generator and the editor (when the file
// is missing) build it from this one description, without Qt.
#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

namespace exchange {

inline constexpr const char* kDatabaseName = "Excel.mdb";

inline constexpr const char* kTestPointsTable = "Fan Curve Test Points";
inline constexpr const char* kPerformanceTable = "Performance Specs";
inline constexpr const char* kRatingTable = "Fan Rating Limits";
inline constexpr const char* kSoundTable = "Sound Input";
inline constexpr const char* kDerateTable = "Fan Temp Derate Table";

// The row number of every table.
inline constexpr const char* kNumColumn = "NUM";

// The derate factor columns, 70 to 1000 F; they hold doubles.
inline constexpr const char* kFactorColumns[] = {"M70",  "M200", "M250", "M300", "M400",
                                                 "M500", "M600", "M650", "M700", "M750",
                                                 "M800", "M900", "M1000"};

struct Column {
  const char* name;
  const char* sqlType;
};

struct Table {
  const char* name;
  std::span<const Column> columns;
  // The rows the import reads of the table's sheet; where a further row is refused, one more,
  // so that the refusal can name it.
  std::size_t rowsRead;
};

// In the order the export writes them.
std::span<const Table> Tables();

// Columns that carry texts; every other column carries numbers.
bool IsTextColumn(std::string_view name);

// Writes a new exchange database with the five empty tables to file (built beside it and
// renamed into place). Throws std::runtime_error with a readable reason.
void CreateExchangeDatabase(const std::filesystem::path& file);

}  // namespace exchange
