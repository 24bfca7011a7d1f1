// The printout of the selected fan: a title, then the sections the print dialog chose, on as
// many pages as they need; a section is never split across pages.
#include <QComboBox>
#include <QListWidget>
#include <QPrinter>
#include <string>

#include "engine/DerateTable.h"
#include "engine/FanDBF.h"
#include "engine/FanRecord.h"
#include "engine/FixedText.h"
#include "inhouse/DataBaseMain.h"
#include "inhouse/InHouseControls.h"
#include "output/GlobalObjects.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/StringGrid.h"

using inhouse::RoundedText;
using platform::qt::Canvas;

namespace {

QString Latin(const char* text) { return QString::fromLatin1(text); }

}  // namespace

void TFormDataBaseView::PrintFanData() {
  QPrinter& printer = platform::qt::ThePrinter();
  if (!platform::qt::Desktop().printDialog(printer)) return;
  const int copies = platform::qt::TakeCopyCount(printer);
  // Tested before a job is opened, so that no empty job is sent when nothing is selected.
  if (!SelectedFan()) return;
  // Each copy is a print job of its own and is drawn from the start.
  for (int copy = 0; copy < copies; ++copy) {
    platform::qt::PrintJob job(printer);
    DrawFanData(job.GetCanvas(), platform::qt::PageWidth(printer),
                platform::qt::PageHeight(printer), [&job] { job.NewPage(); });
    job.End();
  }
}

// The sections share y, the current line position: each moves it down by what it drew and the next
// goes on from there. The section methods expect the font height to be H and leave it so.
void TFormDataBaseView::DrawFanData(Canvas& c, int pageWidth, int pageHeight,
                                    const std::function<void()>& newPage) {
  const FanRecord* found = SelectedFan();
  if (!found) return;
  const FanRecord rec = *found;
  const std::string name = inhouse::TextBytes(ComboBoxFanNames->currentText());
  const DerateTable* stored = fanDBF->GetDerateTable(name.c_str());
  // Drawing works on this copy; stored is used further down only to tell whether the type has a
  // table.
  const DerateTable table = stored ? *stored : DerateTable{};

  // All positions derive from the shorter page side, so the layout scales with the printer's
  // resolution. On a page of 4800 by 6400, S is 4800 and H is 80; the title stands at 480 and the
  // first section begins at 480 + 640 = 1120.
  const int S = std::min(pageWidth, pageHeight);
  const int H = S / 60;
  c.font.face = QStringLiteral("Arial");
  c.font.color = Qt::black;
  c.brush.style = platform::qt::BrushStyle::Clear;
  c.font.height = H;
  const QString title = inhouse::FieldText(rec.TypeName) + " " + QString::number(rec.Size);
  const int w = c.TextWidth(title);
  c.font.height = 4 * H;
  c.TextOut(S / 2 - w, S / 10, title);
  // Back to H, the body text height on which the line steps of the sections are based.
  c.font.height = (4 * H) / 4;
  int y = S / 10 + 2 * (4 * H);

  // Starts a new page when the next section of k lines would not fit.
  auto fit = [&](int k) {
    // With a page height of 6400, H = 80 and y = 5500, 15 lines would end at 6700, so a page is
    // started and y returns to 480. A section that ends exactly at the page height still fits. y
    // is captured by reference, so the section drawn next sees the new position.
    if (pageHeight < y + k * H) {
      newPage();
      y = S / 10;
    }
  };
  // Needs no fit call, as it comes first, directly below the title.
  if (PrintPerformanceSpecs) DrawPerformanceSection(c, rec, S, H, y);
  if (PrintRatingLimits) {
    fit(10);
    DrawRatingSection(c, rec, S, H, y);
  }
  if (PrintSoundInput) {
    fit(15);
    DrawSoundSection(c, rec, S, H, y);
  }
  if (PrintTestPoints) {
    fit(20);
    DrawTestPointSection(c, S, H, y);
  }
  // A type without a derate table has no derate section.
  if (PrintDerateTable && stored) {
    fit(20);
    DrawDerateSection(c, table, S, H, y);
  }
}

// Moves y down by 9 * H in all and leaves it on the last line drawn, not below it, so the
// following section has to step down before it draws. With H = 80, an entry at 1120 ends at 1840.
void TFormDataBaseView::DrawPerformanceSection(Canvas& c, const FanRecord& rec, int S, int H,
                                               int& y) {
  const int half = S / 2;
  const int second = S / 2 + S / 15;
  c.TextOut(half, y, Latin("Min"));
  c.TextOut(second, y, Latin("Max"));
  auto range = [&](const char* caption, uint16_t low, uint16_t high) {
    y += 2 * H;
    // The caption ends where the value begins; the blanks at the end of the caption make the gap
    // between them.
    c.TextOutRight(half, y, Latin(caption));
    c.TextOut(half, y, RoundedText(low) + "%");
    c.TextOut(second, y, RoundedText(high) + "%");
  };
  range("CFM Range   ", rec.MinCFM, rec.MaxCFM);
  range("Wheel Width Range   ", rec.MinWidth, rec.MaxWidth);
  struct Row {
    const char* left;
    double leftValue;
    const char* right;
    double rightValue;
  };
  // Brace initialisation refuses to narrow an integer variable to double, hence the casts.
  const Row rows[] = {
      {"VIV Torque  ", rec.VIVTorque, "Wide Open Volume  ", static_cast<double>(rec.WOV)},
      {"Outlet Area  ", rec.OutletArea, "Base RPM  ", static_cast<double>(rec.BaseRPM)},
      {"Inlet Area  ", rec.InletArea, "Inlet Box Area  ", rec.InletBoxArea},
      {"Outlet Area Multiplier  ", rec.Multiplier, "Outlet Area Offset  ", rec.Offset}};
  for (const Row& row : rows) {
    y += H;
    const QString left = Latin(row.left) + RoundedText(row.leftValue);
    // Both entries are placed by the width of the left one.
    const int w = c.TextWidth(left);
    // With S = 4800 and a left entry 600 wide, the entries start at 900 and 3300. The width of the
    // right entry plays no part.
    c.TextOut(S / 4 - w / 2, y, left);
    c.TextOut(3 * S / 4 - w / 2, y, Latin(row.right) + RoundedText(row.rightValue));
  }
  y += H;
  c.TextOutCentred(half, y, Latin("Fan Diameter  ") + RoundedText(rec.FanDiameter));
}

// Divides S into seven steps: captions stand at the first and the five classes at the second to
// sixth. With S = 4800 a step is 685, so class III starts at 4 * 685 = 2740.
void TFormDataBaseView::DrawRatingSection(Canvas& c, const FanRecord& rec, int S, int H, int& y) {
  const int g = S / 7;
  y += 4 * H;
  const char* header[] = {"CL", "I", "II", "III", "IV", "V"};
  for (int i = 0; i < 6; ++i) c.TextOut((i + 1) * g, y, Latin(header[i]));
  // value is a callable that takes the class index from 0 to 4, which lets one helper print arrays
  // of different element types.
  auto row = [&](const char* caption, auto value) {
    y += H;
    c.TextOutCentred(g, y, Latin(caption));
    for (int i = 1; i <= 5; ++i) c.TextOut((i + 1) * g, y, RoundedText(value(i - 1)));
  };
  row("Fan RPM", [&](int i) { return static_cast<double>(rec.FanRPM[i]); });
  row("Wheel RPM", [&](int i) { return static_cast<double>(rec.WheelRPM[i]); });
  row("WR2", [&](int i) { return static_cast<double>(rec.WR2[i]); });
  row("Weight", [&](int i) { return static_cast<double>(rec.Weight[i]); });
}

void TFormDataBaseView::DrawSoundSection(Canvas& c, const FanRecord& rec, int S, int H, int& y) {
  const int g = S / 3;
  y += H;
  c.TextOutCentred(g, y, Latin("Sound Base RPM  ") + RoundedText(rec.SoundBaseRPM));
  c.TextOutCentred(2 * g, y, Latin("Sound Base Diameter  ") + RoundedText(rec.SoundBaseDia));
  // Two lines of four bands each: the first pass prints bands 1 to 4, the second 5 to 8. The
  // printed number is the index into BaseLW plus one.
  for (int first = 0; first < 8; first += 4) {
    y += H;
    const int centres[] = {g, g, 2 * g, 2 * g};
    for (int k = 0; k < 4; ++k) {
      const int band = first + k;
      const QString entry = QString::number(band + 1) + " " + RoundedText(rec.BaseLW[band]);
      const int w = c.TextWidth(entry);
      // Even entries end at their centre, odd ones start one text width to the right of it. With a
      // centre of 1600 and entries 200 wide, band 1 covers 1400 to 1600 and band 2 covers 1800 to
      // 2000.
      c.TextOut(k % 2 == 0 ? centres[k] - w : centres[k] + w, y, entry);
    }
  }
  y += 2 * H;
  c.TextOutCentred(S / 3, y, Latin("Percent of WOV"));
  c.TextOutCentred(2 * S / 3, y, Latin("Correction Factor"));
  for (int i = 0; i < 5; ++i) {
    y += H;
    c.TextOut(S / 3, y, RoundedText(rec.PercentWOV[i]));
    c.TextOut(2 * S / 3, y, RoundedText(rec.CorrectionFactor[i]));
  }
}

// Takes no record, because its values come from the grid on the screen. The other sections print
// stored data, so an edit not yet confirmed can appear here and nowhere else on the printout.
void TFormDataBaseView::DrawTestPointSection(Canvas& c, int S, int H, int& y) {
  const int g = S / 6;
  y += 4 * H;
  const char* header[] = {"%WOV", "Flow", "RPM", "SP", "BHP"};
  for (int col = 0; col < 5; ++col) c.TextOutCentred((col + 1) * g, y, Latin(header[col]));
  y += 2 * H;
  // The grid as displayed, typing not yet stored included.
  for (int row = 0; row < 15; ++row) {
    for (int col = 0; col < 5; ++col) {
      c.TextOutCentred((col + 1) * g, y, StringGridTestPoints->Cell(col, row));
    }
    y += H;
  }
}

// Temperatures stand in the first column and metal i in column i + 1, read from index i - 1 of the
// table. With H = 80 and y = 1000 the heading is at 1320, the metal names at 1800 and the first
// temperature at 1880.
void TFormDataBaseView::DrawDerateSection(Canvas& c, const DerateTable& table, int S, int H,
                                          int& y) {
  const int g = S / 10;
  c.font.height = 3 * H;
  c.TextOutCentred(S / 2, y + 4 * H, ComboBoxFanNames->currentText() + " Derate Table");
  // Restored before the table is drawn, since its rows are only H apart and the heading is three
  // times as high.
  c.font.height = (3 * H) / 3;
  y += 4 * H + 6 * H;
  for (int i = 1; i <= DerateTable::kMetals; ++i) {
    c.TextOut((i + 1) * g, y, inhouse::FieldText(table.Metal[i - 1]));
  }
  y += H;
  for (int r = 0; r < DerateTable::kRows; ++r) {
    const int rowY = y + r * H;
    // The temperatures belong to DerateTable itself and are the same for every type; only the
    // factors differ.
    c.TextOut(g, rowY, QString::number(DerateTable::kRowTemperature[r]));
    for (int i = 1; i <= DerateTable::kMetals; ++i) {
      c.TextOut((i + 1) * g, rowY, RoundedText(table.Factor[i - 1][r]));
    }
  }
  // The loop works from a fixed y and adds the row offset itself, so y is moved past the table
  // only here.
  y += DerateTable::kRows * H;
}
