// The test-point tab: its display with the %WOV column, OK, Organize and Import Curve Data;
// and the new-diameter rescale, which works on the same points.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/FanDBF.h"
#include "engine/FanRecord.h"
#include "inhouse/DataBaseMain.h"
#include "inhouse/InHouseControls.h"
#include "output/GlobalObjects.h"
#include "platform/core/Convert.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/InputBox.h"
#include "platform/qt/StringGrid.h"

using inhouse::ReadInt;
using inhouse::ReadKept;
using inhouse::ReadSingle;
using inhouse::RoundedText;

namespace {

constexpr int kPoints = 15;

struct Point {
  uint32_t flow = 0;
  uint16_t rpm = 0;
  float sp = 0;
  float bhp = 0;
};

// The point's flow as a percentage of the wide-open volume at base speed, each step in single
// precision; none for a point without a speed.
std::optional<float> PercentWOV(uint32_t flow, uint32_t baseRPM, uint16_t rpm, uint32_t wov) {
  if (rpm == 0) return std::nullopt;
  float v = static_cast<float>(flow);
  v = v * 100.0f;
  v = v * static_cast<float>(baseRPM);
  v = v / static_cast<float>(rpm);
  return v / static_cast<float>(std::max<uint32_t>(wov, 1));
}

// Organize's order key: (base / speed) x (flow x 100) / W in single precision. A row without
// a speed sorts after every used point, so the used points end up first.
float SortKey(const Point& p, uint32_t baseRPM, uint32_t wov) {
  if (p.rpm == 0) return INFINITY;
  const float ratio = static_cast<float>(baseRPM) / static_cast<float>(p.rpm);
  const float flow = static_cast<float>(p.flow) * 100.0f;
  return ratio * flow / static_cast<float>(std::max<uint32_t>(wov, 1));
}

// The %WOV that travels with a shown point, in full: the display's single-precision value
// rounded to hundredths would lose the wide-open volume that the import draws from it.
double ExactPercentWOV(uint32_t flow, uint32_t baseRPM, uint16_t rpm, uint32_t wov) {
  return static_cast<double>(baseRPM) / rpm * flow * 100.0 / std::max<uint32_t>(wov, 1);
}

// SP and BHP cells: the value a cell was shown with while it is untouched.
float ReadPointValue(const StringGrid& grid, int column, int row) {
  return ReadKept<float>(grid, column, row, [](const QString& text) { return ReadSingle(text); });
}

// A point's four cells, each with the exact value behind its text.
void ShowPoint(StringGrid& grid, int row, double flow, uint16_t rpm, float sp, float bhp) {
  grid.SetCell(1, row, RoundedText(flow), flow);
  grid.SetCell(2, row, RoundedText(rpm), rpm);
  grid.SetCell(3, row, RoundedText(sp), sp);
  grid.SetCell(4, row, RoundedText(bhp), bhp);
}

// The %WOV cell of a used point; empty for a point without a speed.
void ShowPercent(StringGrid& grid, int row, uint32_t flow, uint32_t baseRPM, uint16_t rpm,
                 uint32_t wov) {
  const std::optional<float> percent = PercentWOV(flow, baseRPM, rpm, wov);
  if (percent) {
    grid.SetCell(0, row, RoundedText(*percent), ExactPercentWOV(flow, baseRPM, rpm, wov));
  } else {
    grid.SetCell(0, row, QString());
  }
}

bool TestPointsUsable(const FanRecord& rec) {
  const std::string problem = inhouse::TestPointProblem(rec);
  if (problem.empty()) return true;
  platform::ShowMessage(problem, "Test Point Error");
  return false;
}

}  // namespace

namespace inhouse {

// Why the points cannot make a curve, or empty: the fit needs a base speed and the used points
// first, rising in flow at base speed.
std::string TestPointProblem(const FanRecord& rec) {
  int used = 0;
  while (used < kPoints && rec.TestRPM[used] != 0) ++used;
  for (int i = used; i < kPoints; ++i) {
    if (rec.TestRPM[i] != 0) return "The used test points must come first; press Organize.";
  }
  if (used == 0) return {};
  if (rec.BaseRPM == 0) return "Please enter a Base RPM greater than 0.";
  double last = -1.0;
  for (int i = 0; i < used; ++i) {
    const double flow = rec.FlowRate[i] * (static_cast<double>(rec.BaseRPM) / rec.TestRPM[i]);
    if (!(flow > last)) return "The test point flows must rise at base speed; press Organize.";
    last = flow;
  }
  return {};
}

}  // namespace inhouse

void TFormDataBaseView::ShowTestPoints(const FanRecord& rec) {
  for (int i = 0; i < kPoints; ++i) {
    ShowPoint(*StringGridTestPoints, i, rec.FlowRate[i], rec.TestRPM[i], rec.TestSP[i],
              rec.TestBHP[i]);
  }
  int used = 0;
  for (int i = 0; i < kPoints; ++i) used += rec.TestRPM[i] != 0 ? 1 : 0;
  for (int i = 0; i < kPoints; ++i) {
    if (i < used) {
      ShowPercent(*StringGridTestPoints, i, rec.FlowRate[i], rec.BaseRPM, rec.TestRPM[i],
                  rec.WOV);
    } else {
      StringGridTestPoints->SetCell(0, i, QString());
    }
  }
  EditBaseRPM->setText(QString::number(rec.BaseRPM));
}

void TFormDataBaseView::TestPointClickClick() {
  const FanRecord* stored = SelectedFan();
  if (!stored) return;
  FanRecord rec = *stored;
  for (int i = 0; i < kPoints; ++i) {
    rec.FlowRate[i] = ReadInt<uint32_t>(StringGridTestPoints->Cell(1, i));
    rec.TestRPM[i] = ReadInt<uint16_t>(StringGridTestPoints->Cell(2, i));
    rec.TestSP[i] = ReadPointValue(*StringGridTestPoints, 3, i);
    rec.TestBHP[i] = ReadPointValue(*StringGridTestPoints, 4, i);
  }
  rec.BaseRPM = ReadInt<uint32_t>(EditBaseRPM->text());
  if (!TestPointsUsable(rec)) return;
  Replace(rec);
}

void TFormDataBaseView::OrganizeButtonClick() {
  const FanRecord* stored = SelectedFan();
  if (!stored) return;
  const uint32_t wov = stored->WOV;
  Point points[kPoints];
  for (int i = 0; i < kPoints; ++i) {
    points[i].flow = ReadInt<uint32_t>(StringGridTestPoints->Cell(1, i));
    points[i].rpm = ReadInt<uint16_t>(StringGridTestPoints->Cell(2, i));
    points[i].sp = ReadPointValue(*StringGridTestPoints, 3, i);
    points[i].bhp = ReadPointValue(*StringGridTestPoints, 4, i);
  }
  const uint32_t base = ReadInt<uint32_t>(EditBaseRPM->text());
  // The rows up to the last used point; gaps among them sort to the end of that range.
  int n = 0;
  for (int i = 0; i < kPoints; ++i) {
    if (points[i].rpm != 0) n = i + 1;
  }
  // Bubble sort: equal keys keep their order.
  for (int end = n - 1; end > 0; --end) {
    for (int i = 0; i < end; ++i) {
      if (SortKey(points[i], base, wov) > SortKey(points[i + 1], base, wov)) {
        std::swap(points[i], points[i + 1]);
      }
    }
  }
  for (int i = 0; i < n; ++i) {
    const Point& p = points[i];
    ShowPercent(*StringGridTestPoints, i, p.flow, base, p.rpm, wov);
    ShowPoint(*StringGridTestPoints, i, p.flow, p.rpm, p.sp, p.bhp);
  }
  EditBaseRPM->setText(QString::number(base));
}

void TFormDataBaseView::zListBoxClickOrganize() {
  const int sourceIndex = OrganizeListBox->currentRow();
  const std::string name = inhouse::TextBytes(ComboBoxFanNames->currentText());
  const FanRecord* target = SelectedFan();
  if (!target || sourceIndex < 0) return;
  const double dt = target->FanDiameter;
  const FanRecord* found = fanDBF->GetFan(name.c_str(), sourceIndex);
  if (!found) return;
  const FanRecord source = *found;
  const double ds = source.FanDiameter;
  if (ds == 0.0 || dt == 0.0) {
    platform::ShowMessage("Both fans need a wheel diameter to scale the curve data.",
                          "Diameter Error");
    return;
  }
  const double k2 = dt * dt / (ds * ds);
  const double k3 = dt / ds * k2;
  const double k5 = k2 * k3;
  for (int i = 0; i < kPoints; ++i) {
    const double flow = std::trunc(k3 * source.FlowRate[i]);
    const float sp = static_cast<float>(source.TestSP[i] * k2);
    const float bhp = static_cast<float>(source.TestBHP[i] * k5);
    if (source.TestRPM[i] != 0) {
      ShowPoint(*StringGridTestPoints, i, flow, source.TestRPM[i], sp, bhp);
    } else {
      StringGridTestPoints->SetCell(0, i, QString());
      for (int c = 1; c <= 4; ++c) StringGridTestPoints->SetCell(c, i, QStringLiteral("0"));
    }
  }
  EditBaseRPM->setText(QString::number(source.BaseRPM));
  OrganizeButtonClick();
}

void TFormDataBaseView::DiaButtonClick() {
  const FanRecord* stored = SelectedFan();
  if (!stored) return;
  FanRecord rec = *stored;
  const std::optional<QString> answer = platform::qt::InputBox(
      QStringLiteral("New Diameter"), QStringLiteral("Enter New Diameter"), QString());
  if (!answer) return;
  const double d = platform::StrToFloat(inhouse::TextBytes(*answer));
  if (!(d > 0.0) || !std::isfinite(d)) {
    platform::ShowMessage("Please enter a diameter greater than 0.", "Diameter Error");
    return;
  }
  if (!(rec.FanDiameter > 0.0f)) {
    platform::ShowMessage("The fan has no wheel diameter to scale from.", "Diameter Error");
    return;
  }
  const double k = d / rec.FanDiameter;
  newDiameterText = *answer;
  newDiameter = d;
  diameterRatio = k;
  // The diameter as stored already: the record stays as it is, unrounded.
  if (static_cast<float>(d) == rec.FanDiameter) return;
  if (!(d >= rec.FanDiameter)) {
    platform::ShowMessage("It is a bad practice to size downward in diameter", "Diameter Warning");
  }
  const double k2 = std::pow(k, 2.0);
  const double k3 = std::pow(k, 3.0);
  const double k5 = std::pow(k, 5.0);
  // The scaled flows must still fit the record's fields.
  uint32_t largest = rec.WOV;
  for (int i = 0; i < kPoints; ++i) largest = std::max(largest, rec.FlowRate[i]);
  if (!(k3 * largest <= 4294967295.0)) {
    platform::ShowMessage("The new diameter gives flows beyond the record's range.",
                          "Diameter Error");
    return;
  }
  for (int i = 0; i < kPoints; ++i) {
    rec.FlowRate[i] = static_cast<uint32_t>(std::trunc(k3 * rec.FlowRate[i]));
    rec.TestSP[i] = static_cast<float>(std::trunc(k2 * rec.TestSP[i] * 100.0 + 0.5) * 0.01);
    rec.TestBHP[i] = static_cast<float>(std::trunc(k5 * rec.TestBHP[i] * 100.0 + 0.5) * 0.01);
  }
  rec.WOV = static_cast<uint32_t>(std::trunc(k3 * rec.WOV));
  rec.FanDiameter = static_cast<float>(d);
  rec.SoundBaseDia = static_cast<float>(d);
  const int step = static_cast<int>(std::trunc(70.0 * std::log10(k) + 0.5));
  for (int i = 0; i < 8; ++i) rec.BaseLW[i] = static_cast<uint16_t>(rec.BaseLW[i] + step);
  if (!TestPointsUsable(rec)) return;
  Replace(rec);
  LabelWOV->setText(QString::number(rec.WOV));
  ListBoxFanSizesClick();
}
