/*
 * Walks the column table and compares two entries through the getter that fits each column's kind.
 */
#pragma once
// Comparing schedule entries column by column, as a project file keeps them.
#include <gtest/gtest.h>

#include "engine/ScheduleColumns.h"

// Mismatches don't stop the loop, so one call reports every differing column; fan only labels the
// message.
inline void ExpectSameColumns(const ScheduleEntry& a, const ScheduleEntry& b, int fan) {
  for (const ScheduleColumn& c : kScheduleEntryColumns) {
    switch (c.kind) {
      case ColumnKind::Text:
        EXPECT_EQ(GetColumnText(a, c), GetColumnText(b, c)) << c.name << " fan " << fan;
        break;
      case ColumnKind::Double:
        // Exact, with no tolerance: a rounded value fails.
        EXPECT_EQ(GetColumnDouble(a, c), GetColumnDouble(b, c)) << c.name << " fan " << fan;
        break;
      case ColumnKind::Integer:
        EXPECT_EQ(GetColumnInteger(a, c), GetColumnInteger(b, c)) << c.name << " fan " << fan;
        break;
      // Any kind not named above is read as a byte.
      default:
        EXPECT_EQ(GetColumnByte(a, c), GetColumnByte(b, c)) << c.name << " fan " << fan;
    }
  }
}
