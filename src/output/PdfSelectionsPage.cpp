// The Selections page in PDF (landscape): customer, the conditions box and the solution table.
#include "engine/ScheduleEntry.h"
#include "output/PDFFanCurves.h"
#include "output/UnitText.h"

// Lays out the 792 by 612 page that WritePDF has set up. contentWidth is fixed before anything is
// placed, because the column positions here and the solution table at the foot are both fractions
// of it.
void PDFFanCurves::WriteSelectionsPage() {
  const int w = pageWidth;
  const int h = pageHeight;
  leftMargin = 60;
  contentWidth = w - 120;
  const int l = leftMargin;
  const int cw = contentWidth;

  WriteHeader("Selections");
  WriteLogo(static_cast<int>(0.4 * w), static_cast<int>(0.93 * h));

  lineStep = 15;
  cursorY = 0.8 * h;
  fontNumber = 10;
  WriteCustomerLines(0.4, 0.006, 16, 0.44, 0.0045, 13, l, cw, 1);
  fontNumber = 5;

  cursorY -= 2 * lineStep;
  int y = static_cast<int>(cursorY);
  const double quotationEnd = WriteQuotationRow(
      static_cast<int>(l + 0.22 * cw - 55), static_cast<int>(l + 0.3 * cw), y, l + 0.65 * cw - 4);
  WriteFanTagRow(static_cast<int>(l + 0.65 * cw), static_cast<int>(l + 0.75 * cw), y, l + cw,
                 quotationEnd + 6);

  lineStep = 14;
  cursorY -= 1.5 * lineStep;
  const int y0 = static_cast<int>(cursorY);
  // The box is 15 steps, or 210 points, high. The seven nextLine calls below take two steps each,
  // so the last row lies 14 steps down, one above this edge; another row needs a taller box.
  const int y1 = static_cast<int>(cursorY - 15 * lineStep);
  DrawLine(0, 0, 0, 2, l, y0, w - l, y0);
  DrawLine(0, 0, 0, 2, w - l, y0, w - l, y1);
  DrawLine(0, 0, 0, 2, w - l, y1, l, y1);
  DrawLine(0, 0, 0, 2, l, y1, l, y0);

  const int a1 = static_cast<int>(l + 0.22 * cw);
  const int a2 = static_cast<int>(l + 0.77 * cw);
  const int v1 = static_cast<int>(l + 0.3 * cw);
  const int v2 = static_cast<int>(l + 0.85 * cw);
  // Has to come before the rows: it also points searchedEntry at an entry, an empty one when there
  // is no search, and the additional pressure is read through that pointer.
  TakeSelectedSolution();

  const auto nextLine = [this] {
    cursorY -= 2 * lineStep;
    return static_cast<int>(cursorY);
  };
  y = nextLine();
  WriteFlowRow(a1, v1, y);
  WriteAirTemperatureRow(a2, v2, y);
  y = nextLine();
  WriteStaticPressureRow(a1, v1, y, 2);
  WriteAltitudeRow(a2, v2, y);
  y = nextLine();
  WriteDensityRow(a2, v2, y);
  y = nextLine();
  WriteDriveRows(a1, v1, y, 2);
  WriteInletStaticRow(a2, v2, y);
  y = nextLine();
  WriteStartUpTemperatureRow(a2, v2, y);
  y = nextLine();
  WriteMaterialRow(a1, v1, y);
  Put(a2 - (PressureLabelWidth() + 151), y,
      "Additional Static Pressure (" + unitLabel[labelslot::kPressure] + "):");
  const double added = searchedEntry->ADDITIONALLOSS;
  Put(v2, y,
      unittext::FormatUnitValue(added, added * unitFactor[factorslot::kPressure], 0));
  y = nextLine();
  WriteAccessoriesRow(a1, v1, y, w - l - 2);

  // cursorY is still at the last row inside the box. The table first goes down two row steps of
  // its own, which carries its date and rules past the lower edge.
  WriteSelectionTable(static_cast<int>(cursorY), lineStep, l, false);
}
