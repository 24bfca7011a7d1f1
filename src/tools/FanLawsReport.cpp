// The calculator's printed report: the logo, the title, the column headers and the seven rows
// of labels and edit texts, placed at fractions of the page width.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>

#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"
#include "tools/FanLaws.h"
#include "tools/ToolControls.h"

namespace {

// The cast drops the fraction, so a position never lands beyond its exact place: At(0.25, 4850) is
// 1212.5 and gives 1212.
int At(double fraction, int w) { return static_cast<int>(fraction * w); }

}  // namespace

void TFormFanLaws::ButtonPrintClick() {
  QPrinter& printer = platform::qt::ThePrinter();
  if (!platform::qt::Desktop().printDialog(printer)) return;
  // The job is created only after the dialog is accepted, so cancelling prints nothing. Width and
  // resolution are also read after the dialog, so the layout follows the settings accepted there.
  platform::qt::PrintJob job(printer);
  DrawReport(job.GetCanvas(), platform::qt::PageWidth(printer), printer.logicalDpiY());
  job.End();
}

void TFormFanLaws::DrawReport(platform::qt::Canvas& canvas, int w, int dpi) const {
  // Without pdfFanCurves the report counts as English: diameters read "(in)" and the other units
  // print as empty brackets.
  const bool english = pdfFanCurves == nullptr || pdfFanCurves->englishUnits != 0;
  auto unit = [](int slot) {
    return tools::ScreenText(pdfFanCurves != nullptr ? " (" + pdfFanCurves->unitLabel[slot] + ")"
                                                     : std::string(" ()"));
  };
  canvas.brush.style = platform::qt::BrushStyle::Clear;
  // The size is the difference of two truncated edges, so the right and bottom edges fall exactly
  // on At(0.65, w) and At(0.15, w).
  tools::DrawLogo(canvas, QRect(At(0.35, w), At(0.05, w), At(0.65, w) - At(0.35, w),
                                   At(0.15, w) - At(0.05, w)));

  // The font height must be set before TextWidth, because the centring below measures the title in
  // the current font.
  canvas.font.height = tools::CellHeightForPoints(canvas.font.face, 16, dpi);
  const QString title = QStringLiteral("Fan Laws");
  canvas.TextOut(w / 2 - canvas.TextWidth(title) / 2, At(0.2, w), title);

  canvas.font.height = tools::CellHeightForPoints(canvas.font.face, 14, dpi);
  // Heights are taken from the page width too, so the proportions hold on any paper. With w = 4850
  // the headers stand at 970 + 485 = 1455.
  const int headerY = At(0.2, w) + w / 10;
  canvas.TextOutRight(At(0.28, w), headerY, QStringLiteral("Initial Conditions"));
  canvas.TextOutCentred(At(0.5, w), headerY, QStringLiteral("Calculate Changing"));
  canvas.TextOutRight(At(0.8, w), headerY, QStringLiteral("New Conditions"));
  // The 14-point font's character height in device pixels.
  const int h = 14 * dpi / 72;

  canvas.font.height = tools::CellHeightForPoints(canvas.font.face, 12, dpi);
  const QString dia = english ? QStringLiteral(" (in)") : QStringLiteral(" (mm)");
  const QString labels[kRows][2] = {
      {"Volume1" + unit(labelslot::kVolume), "Volume2" + unit(labelslot::kVolume)},
      {"SP1" + unit(labelslot::kPressure), "SP2" + unit(labelslot::kPressure)},
      {"Power1" + unit(labelslot::kPower), "Power2" + unit(labelslot::kPower)},
      {QStringLiteral("RPM1"), QStringLiteral("RPM2")},
      {"Diameter1" + dia, "Diameter2" + dia},
      {"Density1" + unit(labelslot::kDensity), "Density2" + unit(labelslot::kDensity)},
      {QStringLiteral("Width1"), QStringLiteral("Width2")},
  };
  for (int r = 0; r < kRows; ++r) {
    // Row spacing comes from the 14-point height although the rows are in 12 point. At 600 dpi h
    // is 116, so the first row is 348 below the headers and the next ones follow 232 apart.
    const int y = headerY + 3 * h + 2 * h * r;
    // Only the last row, the widths, is a percentage.
    const QString suffix = r == kRows - 1 ? QStringLiteral(" %") : QString();
    // Labels end at 0.25 and 0.77 of the width and values start at 0.28 and 0.8, so the gap stays
    // the same however long a label is.
    canvas.TextOutRight(At(0.25, w), y, labels[r][0]);
    canvas.TextOutRight(At(0.77, w), y, labels[r][1]);
    canvas.TextOut(At(0.28, w), y, rows[r].edit1->text() + suffix);
    canvas.TextOut(At(0.8, w), y, rows[r].edit2->text() + suffix);
    if (rows[r].change->isChecked()) canvas.TextOut(At(0.5, w), y, QStringLiteral("X"));
  }
}
