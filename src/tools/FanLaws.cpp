// The fan laws calculation and the handlers of the calculator window.
#include "tools/FanLaws.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "engine/FanDBF.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "platform/core/Convert.h"
#include "platform/core/MessageBox.h"
#include "tools/ToolControls.h"

platform::qt::FormPointer<TFormFanLaws> FormFanLaws;

namespace fanlaws {
namespace {

// Value cells of the fourteen edits.
enum Slot { CFM1, CFM2, SP1, SP2, HP1, HP2, RPM1, RPM2, DIA1, DIA2, Dens1, Dens2, Width1, Width2 };

constexpr double kThird = 1.0 / 3.0;
constexpr double kHalf = 1.0 / 2.0;
constexpr double kFifth = 1.0 / 5.0;

// new^k / old^k; the plain quotient for k = 1.
double Ratio(double newValue, double oldValue, double k) {
  if (k == 1.0) return newValue / oldValue;
  return std::pow(newValue, k) / std::pow(oldValue, k);
}

struct RowError {
  const char* message;
  const char* caption;
};

constexpr RowError kFlowError{"Please enter CFM for Initial and New Conditions.", "CFM Error"};
constexpr RowError kPressureError{"Please enter SP for Initial and New Conditions.", "SP Error"};
constexpr RowError kPowerError{"Please enter BHP for Initial and New Conditions.", "BHP Error"};
constexpr RowError kChangeErrors[4] = {
    {"Please enter RPM for Initial and New Conditions.", "RPM Error"},
    {"Please enter Diameter for Initial and New Conditions.", "Diameter Error"},
    {"Please enter Density for Initial and New Conditions.", "Density Error"},
    {"Please enter Width for Initial and New Conditions.", "Width Error"},
};

// Exponents of the speed, diameter, density and width factors by driving quantity; 0 = the
// factor stays 1.
constexpr double kDrivingExponents[3][4] = {
    {1.0, kThird, 0.0, 1.0},     // flow
    {kHalf, kHalf, 1.0, 0.0},    // static pressure
    {kThird, kFifth, 1.0, 1.0},  // brake horsepower
};

// Exponents of the flow, static pressure and power factors by changed row; 0 = unchanged.
constexpr double kChangeExponents[4][3] = {
    {1.0, 2.0, 3.0},  // speed
    {3.0, 2.0, 5.0},  // diameter
    {0.0, 1.0, 1.0},  // density
    {1.0, 0.0, 1.0},  // width
};

// Leaves `ok` false and the values and computed flags at their defaults, so the message and
// caption are all a caller can use.
Outcome Refuse(const RowError& error) {
  Outcome out;
  out.message = error.message;
  out.caption = error.caption;
  return out;
}

}  // namespace

// Works on its own copy of the values. Even slots hold initial conditions and the odd slot after
// each holds the matching new one, so `slot + 1` leads from one to the other. A driving quantity
// yields new speed, diameter, density and width; Change goes the other way, from those four to
// flow, pressure and power.
Outcome Calculate(std::array<double, 14> v, Mode mode, const std::array<bool, 4>& ticked) {
  Outcome out;
  if (mode != Change) {
    static constexpr RowError const* kErrors[3] = {&kFlowError, &kPressureError, &kPowerError};
    // Relies on Flow, Pressure and Power being 0, 1 and 2 in the same order as the slot pairs:
    // Power gives slot 4, which is HP1.
    const int driving = CFM1 + 2 * mode;
    const double oldValue = v[driving];
    const double newValue = v[driving + 1];
    // An empty edit arrives as zero, so this catches missing entries as well as a division by
    // zero.
    if (oldValue == 0.0 || newValue == 0.0) return Refuse(*kErrors[mode]);
    // speed, diameter, density, width
    const int initial[4] = {RPM1, DIA1, Dens1, Width1};
    for (int i = 0; i < 4; ++i) {
      const double k = kDrivingExponents[mode][i];
      // The nonzero exponents are the reciprocals of those in kChangeExponents, so each row shows
      // the change that would reach the new quantity by itself; the two tables have to be kept in
      // step. For a flow going from 1000 to 8000 the ratio is 8: speed 500 becomes 4000, diameter
      // 10 becomes 20 by the cube root, and density stays as it is.
      const double factor = k == 0.0 ? 1.0 : Ratio(newValue, oldValue, k);
      v[initial[i] + 1] = v[initial[i]] * factor;
      out.computed[initial[i] + 1] = true;
    }
  } else {
    double factor[3] = {1.0, 1.0, 1.0};  // flow, static pressure, power
    const int initial[4] = {RPM1, DIA1, Dens1, Width1};
    for (int row = 0; row < 4; ++row) {
      // An unticked row has no effect, whatever its edits contain. With no row ticked the factors
      // stay 1 and the new conditions equal the initial ones.
      if (!ticked[row]) continue;
      const double oldValue = v[initial[row]];
      const double newValue = v[initial[row] + 1];
      if (oldValue == 0.0 || newValue == 0.0) return Refuse(kChangeErrors[row]);
      for (int q = 0; q < 3; ++q) {
        const double k = kChangeExponents[row][q];
        // Ticked rows combine by multiplication. Speed from 1000 to 1200 together with density
        // from 0.075 to 0.06 gives 1.2 for flow, 1.44 * 0.8 = 1.152 for pressure and 1.728 * 0.8 =
        // 1.3824 for power.
        if (k != 0.0) factor[q] *= Ratio(newValue, oldValue, k);
      }
    }
    v[CFM2] = v[CFM1] * factor[0];
    v[SP2] = v[SP1] * factor[1];
    v[HP2] = v[HP1] * factor[2];
    out.computed[CFM2] = out.computed[SP2] = out.computed[HP2] = true;
  }
  // Visits the odd slots, the new conditions; inputs are passed over and so go back unrounded.
  for (int i = CFM2; i <= Width2; i += 2) {
    if (!out.computed[i]) continue;
    v[i] = FanDBF::Round2(v[i]);
    // A fractional power of a negative ratio or an overflow has no value to show.
    if (!std::isfinite(v[i])) {
      out.message = "The new conditions are out of range.";
      out.caption = "Fan Laws";
      // Computed flags are already set here while `ok` is still false, so a caller has to test
      // `ok` first.
      return out;
    }
  }
  out.ok = true;
  out.values = v;
  return out;
}

}  // namespace fanlaws

// Captions are rebuilt at each show to follow the current unit settings; numbers already in the
// edits are not converted. Without pdfFanCurves the window falls back to English captions with
// empty unit names.
void TFormFanLaws::FormShow() {
  const bool english = pdfFanCurves == nullptr || pdfFanCurves->englishUnits != 0;
  auto label = [](int slot) {
    return pdfFanCurves != nullptr ? pdfFanCurves->unitLabel[slot] : std::string();
  };
  setWindowTitle(english ? QStringLiteral("Fan Laws  -  English Units")
                         : QStringLiteral("Fan Laws  -  Metric Units"));
  const QString dia = english ? QStringLiteral("(in)") : QStringLiteral("(mm)");
  LabelDIA1->setText(QStringLiteral("Wheel Dia1 ") + dia);
  LabelDIA2->setText(QStringLiteral("Wheel Dia2 ") + dia);
  const struct {
    QLabel* first;
    QLabel* second;
    const char* word;
    int slot;
  } captions[] = {
      {LabelCFM1, LabelCFM2, "Volume", labelslot::kVolume},
      {LabelSP1, LabelSP2, "SP", labelslot::kPressure},
      {LabelHP1, LabelHP2, "Power", labelslot::kPower},
      {LabelDens1, LabelDens2, "Density", labelslot::kDensity},
  };
  for (const auto& c : captions) {
    const QString unit = tools::ScreenText(" (" + label(c.slot) + ")");
    c.first->setText(QString::fromLatin1(c.word) + "1" + unit);
    c.second->setText(QString::fromLatin1(c.word) + "2" + unit);
  }
  // The labels must take their new size before LayoutControls, which right-aligns them by their
  // width.
  for (const Row& row : rows) {
    row.label1->adjustSize();
    row.label2->adjustSize();
  }
  LayoutControls();
}

// Radio buttons and check boxes exclude each other. Unchecking a box from code emits no click, so
// this does not set off Box1Click in return.
void TFormFanLaws::RadioClick(QRadioButton* radio) {
  for (QCheckBox* box : {CheckBoxRPM, CheckBoxDIA, CheckBoxDens, CheckBoxWidth}) {
    if (box->isChecked()) box->setChecked(false);
  }
  radio->setChecked(true);
}

void TFormFanLaws::Radio1Click() { RadioClick(RadioButtonCFM); }
void TFormFanLaws::Radio2Click() { RadioClick(RadioButtonSP); }
void TFormFanLaws::Radio3Click() { RadioClick(RadioButtonHP); }

// Runs when a box is unticked as well as ticked. Afterwards no radio button is checked, which
// ButtonCalculateClick takes as Change.
void TFormFanLaws::Box1Click() {
  // An exclusive group keeps one button checked; lift that to clear them all.
  radios_->setExclusive(false);
  for (QAbstractButton* radio : radios_->buttons()) radio->setChecked(false);
  radios_->setExclusive(true);
}

void TFormFanLaws::ButtonCalculateClick() {
  std::array<double, 14> values{};
  for (int r = 0; r < kRows; ++r) {
    const QLineEdit* edits[2] = {rows[r].edit1, rows[r].edit2};
    for (int i = 0; i < 2; ++i) {
      const QString text = edits[i]->text();
      // The rows must stand in the order of the value slots: row 3, speed, fills slots 6 and 7.
      values[2 * r + i] = text.isEmpty() ? 0.0 : platform::StrToFloat(text.toStdString());
    }
  }
  fanlaws::Mode mode = fanlaws::Change;
  if (RadioButtonCFM->isChecked()) {
    mode = fanlaws::Flow;
  } else if (RadioButtonSP->isChecked()) {
    mode = fanlaws::Pressure;
  } else if (RadioButtonHP->isChecked()) {
    mode = fanlaws::Power;
  }
  const std::array<bool, 4> ticked = {CheckBoxRPM->isChecked(), CheckBoxDIA->isChecked(),
                                      CheckBoxDens->isChecked(), CheckBoxWidth->isChecked()};
  const fanlaws::Outcome out = fanlaws::Calculate(values, mode, ticked);
  // A refused calculation leaves all the edits untouched.
  if (!out.ok) {
    platform::ShowMessage(out.message, out.caption);
    return;
  }
  // Only the results are rounded and written: an input keeps what was typed, so that the next
  // Calculate works with it and not with its rounded form.
  for (int r = 0; r < kRows; ++r) {
    if (!out.computed[2 * r + 1]) continue;
    rows[r].edit2->setText(QString::fromStdString(platform::FloatToStr(out.values[2 * r + 1])));
  }
}
