/*
 * Computes a gas's specific gravity against air, either as the volume-weighted sum of six table
 * gases or as a mole weight divided by that of air. FormShow fills the fields from CalcAirState,
 * so the caller sets that state before showing the dialog. Both calculations and OK first run
 * ReadInputs, which checks the weight and the percentages together and writes them back, so each
 * method needs valid entries for the other as well. The calculate buttons set SPECIFICGRAVITY; OK
 * rereads the inputs, leaves the gravity as last calculated and sets AcceptedOK for the caller.
 */
#include "mainwindow/SpecGravCalc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <cmath>
#include <limits>

#include "mainwindow/AirRanges.h"
#include "mainwindow/PageText.h"
#include "platform/core/Convert.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Handler.h"

using platform::qt::Guarded;

platform::qt::FormPointer<TFormSpecGravCalc> FormSpecGravCalc;

// The gravities are kept as they have always been listed, hydrogen's 1.27 included: stored
// mixtures were computed with them.
const std::array<GasGravity, kGasCount> GasTable = {{
    {"Air -- Default", 1.0f},     {"Acetylene", 0.91f},        {"Ammonia", 0.6f},
    {"Argon", 1.38f},             {"Bromine", 5.87f},          {"Butane", 2.01f},
    {"Butylene", 1.94f},          {"Carbon Dioxide", 1.53f},   {"Carbon Disulfide", 2.63f},
    {"Carbon Monoxide", 0.97f},   {"Chlorine", 2.49f},         {"Cyanogen", 1.8f},
    {"Deuterium", 0.14f},         {"Ethane", 1.05f},           {"Ethylene", 0.98f},
    {"Fluorine", 1.31f},          {"Formaldehyde", 1.04f},     {"Helium", 0.14f},
    {"Hydrogen", 1.27f},          {"Hydrogen Sulfide", 1.19f}, {"Krypton", 2.82f},
    {"Methane", 0.55f},           {"Methyl Bromide", 3.28f},   {"Methyl Chloride", 1.79f},
    {"Neon", 0.67f},              {"Nitric Oxide", 1.04f},     {"Nitrogen", 0.97f},
    {"Nitrous Oxide", 1.53f},     {"Oxygen", 1.1f},            {"Ozone", 1.66f},
    {"Phosgene", 4.16f},          {"Phosphine", 1.15f},        {"Propane", 1.56f},
    {"Propylene", 1.5f},          {"Sulfur Dioxide", 2.26f},   {"Sulfur Trioxide", 2.75f},
    {"Vinyl Chloride", 2.16f},    {"Water Vapor 212", 0.62f},  {"Xenon", 4.53f},
}};

namespace {

// 1 / 28.966, the molecular weight of air.
constexpr double kPerAirWeight = 0.03452323413657391;

double Thousandths(double value) { return std::trunc(value * 1000.0 + 0.5) * 0.001; }

// The percentages are kept in single precision; one beyond its range is infinite (and then
// fails the sum) rather than undefined.
float SinglePrecision(double value) {
  if (std::fabs(value) > std::numeric_limits<float>::max()) {
    return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(value);
}

}  // namespace

TFormSpecGravCalc::TFormSpecGravCalc(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormSpecGravCalc"));
  setWindowTitle(QStringLiteral("Specific Gravity Calculation"));
  setModal(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Composition %"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Gas"), this), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("by Volume"), this), 1, 0);
  for (int i = 0; i < 6; ++i) {
    EditVol[i] = new QLineEdit(i == 0 ? QStringLiteral("100") : QStringLiteral("0"), this);
    EditVol[i]->setObjectName(QStringLiteral("EditVol%1").arg(i + 1));
    // The gas is picked from the table, so every row names one.
    ComboBoxGas[i] = new QComboBox(this);
    ComboBoxGas[i]->setObjectName(QStringLiteral("ComboBoxGas%1").arg(i + 1));
    grid->addWidget(EditVol[i], i + 2, 0);
    grid->addWidget(ComboBoxGas[i], i + 2, 1);
  }
  ButtonCalcSG = new QPushButton(QStringLiteral("Calculate SG"), this);
  ButtonCalcSG->setObjectName(QStringLiteral("ButtonCalcSG"));
  LabelSG = new QLabel(this);
  LabelSG->setObjectName(QStringLiteral("LabelSG"));
  grid->addWidget(ButtonCalcSG, 8, 0);
  grid->addWidget(LabelSG, 8, 1);
  grid->addWidget(new QLabel(QStringLiteral("Method 2 - Mole Weight"), this), 9, 0, 1, 2);
  EditMoleWeight = new QLineEdit(this);
  EditMoleWeight->setObjectName(QStringLiteral("EditMoleWeight"));
  ButtonMoleWeightCalc = new QPushButton(QStringLiteral("Calculate Using Weight"), this);
  ButtonMoleWeightCalc->setObjectName(QStringLiteral("ButtonMoleWeightCalc"));
  grid->addWidget(EditMoleWeight, 10, 0);
  grid->addWidget(ButtonMoleWeightCalc, 10, 1);
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  // Push buttons in a dialog are auto-default; taking OK out of that keeps Enter in a field from
  // accepting the dialog and leaves it to the calculate buttons.
  ButtonOK->setAutoDefault(false);
  grid->addWidget(ButtonOK, 11, 0, 1, 2, Qt::AlignHCenter);

  connect(ButtonCalcSG, &QPushButton::clicked, this, Guarded(this, &TFormSpecGravCalc::ButtonCalcSGClick));
  connect(ButtonMoleWeightCalc, &QPushButton::clicked, this,
          Guarded(this, &TFormSpecGravCalc::ButtonMoleWeightCalcClick));
  connect(ButtonOK, &QPushButton::clicked, this, Guarded(this, &TFormSpecGravCalc::ButtonOKClick));
  // Runs last because it fills the gas lists and the weight field built above.
  formCreate();
}

void TFormSpecGravCalc::formCreate() {
  for (QComboBox* list : ComboBoxGas) {
    list->clear();
    // Items go in by table order, so a list's index is also the GasTable index that is kept in
    // GasIndex and used to look up the gravity.
    for (const GasGravity& gas : GasTable) list->addItem(QString::fromLatin1(gas.name));
    list->setCurrentIndex(0);
  }
  pagetext::SetFieldText(EditMoleWeight, platform::FloatToStr(28.966));
}

void TFormSpecGravCalc::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, such as restoring a minimised window;
  // refilling the fields then would overwrite what the user has typed.
  if (!event->spontaneous()) FormShow();
}

void TFormSpecGravCalc::FormShow() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize s = screen->geometry().size();
    move(s.width() / 2 - width() / 2, s.height() / 2 - height() / 2);
  }
  pagetext::SetFieldText(EditMoleWeight, platform::FloatToStr(CalcAirState.MolecularWeight));
  for (int i = 0; i < 6; ++i) {
    pagetext::SetFieldText(EditVol[i], platform::FloatToStr(CalcAirState.GasPercent[i]));
    // The range test works on the double, so NaN or a huge index ends at gas 0 before the int
    // cast, which would be undefined for it. An index of 3.7 selects entry 3.
    const double index = std::trunc(CalcAirState.GasIndex[i]);
    // A gas index outside the table (a damaged record) shows the first gas.
    ComboBoxGas[i]->setCurrentIndex(index >= 0 && index < kGasCount ? static_cast<int>(index) : 0);
  }
  LabelSG->setText(QString::fromStdString(platform::FloatToStr(CalcAirState.SPECIFICGRAVITY)));
  // Cleared at each showing, so that a 1 left by an earlier OK is not taken for this one.
  AcceptedOK = 0;
}

// Writes to CalcAirState as it goes: weight first, then percentages, then gas indices. A wrong
// percentage sum therefore returns false with the weight and percentages already replaced and the
// indices still the old ones, so callers must stop on false.
bool TFormSpecGravCalc::ReadInputs() {
  Density& air = CalcAirState;
  const double weight =
      EditMoleWeight->text().isEmpty() ? 0.0 : pagetext::FieldNumber(EditMoleWeight);
  // The negated comparison also refuses NaN, along with zero, negative numbers and an empty field,
  // which counts as 0.
  if (!(weight > 0.0)) {
    platform::ShowMessage("Enter Positive Mole Weight", "Molecular Weight");
    return false;
  }
  // The page takes no heavier gas: its density would be beyond any figure.
  if (!(weight <= airranges::kLargestMoleWeight)) {
    platform::ShowMessage("Mole Weight is out of valid range (0 to " +
                              pagetext::FigureText(airranges::kLargestMoleWeight) + ")",
                          "Molecular Weight");
    return false;
  }
  air.MolecularWeight = weight;
  // Zeroed first, so that an empty volume field stands for 0 %.
  for (int i = 0; i < 6; ++i) air.GasPercent[i] = 0.0f;
  double sum = 0.0;
  for (int i = 0; i < 6; ++i) {
    if (!EditVol[i]->text().isEmpty()) {
      air.GasPercent[i] = SinglePrecision(pagetext::FieldNumber(EditVol[i]));
    }
    // Adds the stored single-precision figure, not the typed one, so the check covers exactly what
    // the calculation will use.
    sum += air.GasPercent[i];
  }
  // Rounding lets thirds through: three times 33.3333 is 99.9999, which rounds to 100, while three
  // times 33.333 is 99.999 and is refused. An infinite or NaN sum is unequal to 100 and fails too.
  if (Thousandths(sum) != 100.0) {
    platform::ShowMessage("Percentages must add up to 100%", "Percent");
    return false;
  }
  for (int i = 0; i < 6; ++i) air.GasIndex[i] = ComboBoxGas[i]->currentIndex();
  return true;
}

// Rounds for the label only; CalcAirState keeps the full figure.
void TFormSpecGravCalc::ShowGravity() {
  LabelSG->setText(
      QString::fromStdString(platform::FloatToStr(Thousandths(CalcAirState.SPECIFICGRAVITY))));
}

void TFormSpecGravCalc::ButtonCalcSGClick() {
  if (!ReadInputs()) return;
  double gravity = 0.0;
  // Each gas adds its gravity times its share: 60 % methane and 40 % carbon dioxide give 0.55 *
  // 0.6 + 1.53 * 0.4 = 0.942.
  for (int i = 0; i < 6; ++i) {
    const int gas = static_cast<int>(CalcAirState.GasIndex[i]);
    if (gas >= 0 && gas < kGasCount) {
      gravity += static_cast<double>(GasTable[gas].gravity) * CalcAirState.GasPercent[i] * 0.01;
    }
  }
  // Percentages far below zero can weigh the mixture beyond what the page takes.
  if (!(gravity > 0.0 && gravity <= airranges::kLargestSpecificGravity)) {
    platform::ShowMessage("Specific Gravity is out of valid range (0 to " +
                              pagetext::FigureText(airranges::kLargestSpecificGravity) + ")",
                          "Specific Gravity");
    return;
  }
  // Stored only after the range check, so a refused mixture leaves the previous gravity in place.
  CalcAirState.SPECIFICGRAVITY = gravity;
  ShowGravity();
}

void TFormSpecGravCalc::ButtonMoleWeightCalcClick() {
  if (!ReadInputs()) return;
  // A mole weight of 44.01 gives about 1.5194, shown as 1.519. ReadInputs has already bounded the
  // weight, and with it this product.
  CalcAirState.SPECIFICGRAVITY = CalcAirState.MolecularWeight * kPerAirWeight;
  ShowGravity();
}

void TFormSpecGravCalc::ButtonOKClick() {
  if (!ReadInputs()) return;
  // Set before accept() closes the dialog; refused inputs return earlier and leave it open with
  // the flag at 0.
  AcceptedOK = 1;
  accept();
}
