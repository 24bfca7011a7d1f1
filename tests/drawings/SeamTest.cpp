/*
 * Opens a drawing in memory, draws one line and checks that opening added no lines of its own and
 * left drawing unmirrored.
 */
#include <gtest/gtest.h>

#include "drawings/sheet/PDFDrawings.h"

TEST(DrawingSeam, OpenInMemoryStartsBlackSolidThin) {
  PDFDrawings d;
  d.OpenInMemory();
  d.DrawLine(1, 2, 3, 4);
  const std::vector<std::string> lines = d.TakeStreamLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "1.00 2.00 m 3.00 4.00 l S");
  EXPECT_EQ(d.mirror, 1.0);
  EXPECT_EQ(d.strokeColor, 1);
}
