// One page of the Schedule in PDF (portrait): customer, date, project path and the ruled table
// of stored fans with the schedule grid's cells.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/Schedule.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/PageContext.h"
#include "output/PdfText.h"
#include "platform/core/Convert.h"
#include "platform/core/TextFit.h"

namespace {

constexpr int kColumns = 12;
// Column edges as fractions of the content width (13 edges for 12 columns).
constexpr std::array<double, 13> kEdges = {0.0,   0.157, 0.22,  0.29,  0.35,  0.435, 0.535,
                                           0.605, 0.675, 0.745, 0.857, 0.937, 0.9999};
// Points from each column's left edge to its header text. Columns 5, 6 and 8 are adjusted further
// when the header is written.
constexpr std::array<int, kColumns> kHeaderInsets = {25, 3, 3, 6, 2, 7, 8, 4, 6, 4, 6, 4};
// Rows of the second page continue with grid row 28.
constexpr int kSecondPageFirstRow = 28;

// Offsets of a cell by its text length 1, 2, ...; 0 for other lengths.
template <std::size_t N>
int ByLength(const std::string& text, const std::array<int, N>& offsets) {
  const std::size_t n = text.size();
  // Shorter texts get larger offsets, which roughly centres them: with {14, 8, 5, 3} a
  // three-character text gets 5. Testing n first keeps an empty text from wrapping n - 1.
  return n >= 1 && n <= N ? offsets[n - 1] : 0;
}

bool IsAtLeastOne(const std::string& text) {
  try {
    return platform::StrToFloat(text) >= 1.0;
  } catch (const platform::ConvertError&) {
    return false;  // a cell that is no number is placed as a small one
  }
}

}  // namespace

// Writes a fan tag into a table row whose upper rule is at top: on the row's normal baseline if it
// needs one line, otherwise broken into lines that share the row's height.
void PDFFanCurves::WriteTagCell(double x, double top, double right, const std::string& tag) {
  const double room = right - x - 1.0;
  const int legible = platform::LegibleTextSize(fontSize);
  const std::vector<std::string> lines = platform::BrokenLines(
      tag, room, [&](const std::string& s) { return pdftext::TextWidth(fontNumber, legible, s); },
      3);
  if (lines.size() <= 1) {
    // The row's line, as every other cell of the row.
    PutInCell(fontNumber, fontSize, 1, x, top - 0.7 * lineStep, right, tag);
    return;
  }
  // The lines shared out over the row's height, each at the legible floor or larger.
  const double pitch = static_cast<double>(lineStep) / static_cast<double>(lines.size());
  // At a lineStep of 19 two lines have a pitch of 9.5, and (9.5 - 1) / 0.95 gives size 8 for a
  // font size of 10; three lines give 5. Where legible is larger than that, it wins over the
  // pitch.
  const int size =
      std::max(legible, std::min(fontSize, static_cast<int>((pitch - 1.0) / 0.95)));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double baseline = top - (static_cast<double>(i) + 0.5) * pitch - 0.26 * size;
    PutInCell(fontNumber, size, 1, x, baseline, right, lines[i]);
  }
}

// Rules the table first and then fills it, with rows as the number of fans on this page; 0 leaves
// only the header row. Cell texts come from the window's grid, while the stored schedule entries
// only help to choose offsets. It leaves fontSize at 10, so the caller resets it between pages.
void PDFFanCurves::WriteSchedulePage(int /*x*/, int top, int width, int height, int left,
                                     int page, int rows) {
  const int a = top;
  const int c = height;
  const int d = left;
  lineWidth = 2;
  fontNumber = 5;
  contentWidth = width;
  const int cw = contentWidth;
  if (page == 1) WriteHeader("Schedule");

  WriteLogo(static_cast<int>(0.35 * width + d), static_cast<int>(0.01 * c + a));
  lineStep = 19;
  cursorY = a - 0.1 * c;
  fontNumber = 10;
  WriteCustomerLines(0.37, 0.009375, 16, 0.44, 0.0065, 13, d, cw, 0.8);

  cursorY -= 2 * lineStep;
  fontNumber = 5;
  fontSize = 10;
  const int m = static_cast<int>(date_.size());
  // Each character short of 17 moves the start right by 0.0039 of the width, so a 12-character
  // date starts at 0.4495 of it.
  Put(((17 - m) * 0.0039 + 0.43) * cw + d, cursorY, date_);
  Put(d, a - c, projectPath);

  cursorY -= 0.5 * lineStep;
  const int step = lineStep;
  // Reads cursorY at each call, so the rules must all be drawn before cursorY moves on to the text
  // baseline.
  const auto rowY = [&](int i) { return static_cast<int>(cursorY - i * step); };
  for (int i = 0; i <= rows + 1; ++i) {
    const int w = (i == 0 || i == 1 || i == rows + 1) ? 2 : 1;
    DrawLine(0, 0, 0, w, d, rowY(i), d + cw, rowY(i));
  }
  for (double f : kEdges) {
    const int x = static_cast<int>(cw * f + d);
    DrawLine(0, 0, 0, 2, x, rowY(0), x, rowY(1));
  }
  for (std::size_t j = 0; j < kEdges.size(); ++j) {
    const int x = static_cast<int>(cw * kEdges[j] + d);
    const int w = (j == 0 || j + 1 == kEdges.size()) ? 2 : 1;
    DrawLine(0, 0, 0, w, x, rowY(1), x, rowY(rows + 1));
  }

  cursorY -= 0.7 * lineStep;
  // Grid row 0 is the header, row r the r-th row under it.
  static const ScheduleRow kNoCells{};
  // A row past the grid's end yields the static empty row, so the returned reference stays valid
  // and the cells come out blank.
  const auto cells = [&](int row) -> const ScheduleRow& {
    if (row == 0) return window_->scheduleHeaders;
    const auto& rows = window_->scheduleRows;
    return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row - 1)]
                                                            : kNoCells;
  };
  const auto& header = cells(0);
  const auto edge = [&](int k) { return cw * kEdges[static_cast<std::size_t>(k)] + d; };
  const bool cubicMetres =
      unitChoice[choiceslot::kVolume] >= 1 && unitChoice[choiceslot::kVolume] <= 3;
  for (int j = 0; j < kColumns; ++j) {
    std::string text = header[static_cast<std::size_t>(j)];
    double inset = kHeaderInsets[static_cast<std::size_t>(j)];
    if (j == 5) {
      if (englishUnits == 0) inset += 5;
      if (cubicMetres) {
        text = BlankChars(text, 1, 2);
        DrawText(10, 6, 0, 0, 0, 1, 1, static_cast<float>(cw * kEdges[5] + inset + d + 8),
                 static_cast<float>(cursorY + 5), "3");
      }
    } else if (j == 6) {
      inset -= PickByLength(text, {0, 0, 3, 5, 8, 0, 0, 0});
    } else if (j == 8) {
      inset += PickByLength(text, {6, 3, 0, 0, 0, 0, 0, 0});
    }
    PutInCell(10, 5, 2, edge(j) + inset, cursorY, edge(j + 1), text);
  }

  for (int j = 0; j < rows; ++j) {
    // Page 2 begins at j = 0 with grid row 28, so the first page must hold exactly 27 rows, or
    // fans would be repeated or left out.
    const int r = page == 1 ? j + 1 : j + kSecondPageFirstRow;
    const auto& row = cells(r);
    const int entryIndex = r - 1;
    const bool known = entryIndex >= 0 && entryIndex < Schedule::kMaxEntries;
    // A grid row beyond the schedule's capacity gets a default entry instead of a read past
    // Entries. Its WIDTH, RPM and LWA only choose offsets, so the printed texts are unaffected.
    const ScheduleEntry stored = known ? schedule->Entries[entryIndex] : ScheduleEntry{};
    cursorY -= lineStep;
    for (int col = 0; col < kColumns; ++col) {
      const std::string& text = row[static_cast<std::size_t>(col)];
      int offset = 0;
      switch (col) {
        case 0: offset = 4; break;
        case 1: offset = ByLength<4>(text, {14, 8, 5, 3}); break;
        case 2: offset = ByLength<4>(text, {13, 10, 6, 3}); break;
        case 3:
          offset = ByLength<3>(text, {10, 8, 3});
          // Roman numerals of this kind are narrow, so they replace the offset by length: "III"
          // gets 8, not the 3 of other three-character texts.
          if (text == "II") offset = 10;
          if (text == "III") offset = 8;
          break;
        case 4: offset = stored.WIDTH > 99 ? 4 : 9; break;
        case 5: offset = ByLength<8>(text, {20, 17, 14, 11, 8, 5, 4, 1}); break;
        case 6: offset = ByLength<5>(text, {12, 10, 8, 5, 1}); break;
        case 7: offset = stored.RPM < 1000 ? 7 : 4; break;
        case 8: offset = ByLength<5>(text, {11, 9, 7, 4, 2}); break;
        case 9: offset = IsAtLeastOne(text) ? 1 : 4; break;
        case 10: offset = 6; break;
        default: offset = stored.LWA > 99 ? 5 : 8; break;
      }
      if (col == 0 && text.empty()) continue;
      if (col == 0) {
        // cursorY is the text baseline, 0.7 of a step below the row's upper rule. WriteTagCell
        // expects the rule's height and takes the 0.7 off again for a single line.
        WriteTagCell(edge(0) + offset, cursorY + 0.7 * step, edge(1), text);
        continue;
      }
      PutInCell(fontNumber, fontSize, 1, edge(col) + offset, cursorY, edge(col + 1), text);
    }
  }
}
