#include "tools/SpeedTorque.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/FanDBF.h"
#include "engine/FixedText.h"
#include "output/GlobalObjects.h"
#include "platform/core/Convert.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Handler.h"
#include "tools/SpeedTorqueCurveGraph.h"
#include "tools/ToolControls.h"

using platform::qt::Guarded;

platform::qt::FormPointer<TFormSpeedTorque> FormSpeedTorque;

namespace {

constexpr const char* kSleeve = "Sleeve";

// The inputs that OK checks, with their messages, in the order of the checks.
struct Input {
  QLineEdit* TFormSpeedTorque::*edit;
  double TFormSpeedTorque::*value;
  bool zeroAllowed;     // weights, diameters, power and the cold density may be 0
  const char* message;  // for an empty input
  const char* caption;
  // For a value out of range: the input's name as its label gives it, and the caption.
  const char* name;
  const char* rangeCaption;
  double designValue;  // the input's design text as a number
  // The power of the input in the full-load torque and in the friction torque.
  int fullLoadPower;
  int frictionPower;
};

const std::array<Input, 6> kInputs = {{
    {&TFormSpeedTorque::EditOperatingSpeed, &TFormSpeedTorque::operatingSpeed, false,
     "Please enter an Operating Speed", "Operating Speed Error", "Operating Speed",
     "Operating Speed Error", 1000, -1, 0},
    {&TFormSpeedTorque::EditOperatingDensity, &TFormSpeedTorque::designDensity, false,
     "Please enter an Operating Density", "Operating Density Error", "Operating Density",
     "Operating Density Error", 0.075, -1, 0},
    {&TFormSpeedTorque::EditWheel, &TFormSpeedTorque::wheelWeight, true,
     "Please enter an Wheel and Shaft Weight(LB)", "Weight Error", "Wheel and Shaft Weight(LB)",
     "Weight Error", 100, 0, 1},
    {&TFormSpeedTorque::EditShaft, &TFormSpeedTorque::shaftDiameter, true,
     "Please enter an Shaft Diamemter(IN)", "Diameter Error", "Shaft Diameter(IN)",
     "Diameter Error", 1, 0, 1},
    {&TFormSpeedTorque::EditBHP, &TFormSpeedTorque::bhpAt10Percent, true,
     "Please enter an Design Density", "Design Density Error", "BHP @ 10% ACFM @ Design Density",
     "BHP Error", 100, 1, 0},
    {&TFormSpeedTorque::EditDensity, &TFormSpeedTorque::coldDensity, true,
     "Please enter an Cold Density", "Cold Density Error", "Density @ Cold Start",
     "Cold Density Error", 0.075, 1, 0},
}};

using Values = std::array<double, kInputs.size()>;
// Positions in kInputs.
enum { kSpeed, kDesignDensity, kWheel, kShaft, kPower, kColdDensity };

// The chart's axes scale values up to this; a speed or torque beyond it has no drawing.
constexpr double kChartTop = 1e15;

bool Drawable(double v) { return std::isfinite(v) && v <= kChartTop; }

// An input the chart cannot draw, and whether its value is too small rather than too large.
struct Undrawable {
  const Input* input;
  bool tooSmall;
};

// The input that drives a torque that is too large furthest from its design value: the one
// whose message tells the user what to change. An input that divides the torque drives it by
// being too small.
Undrawable Culprit(const Values& values, int Input::*power) {
  std::size_t worst = 0;
  double push = -INFINITY;
  for (std::size_t i = 0; i < kInputs.size(); ++i) {
    const int p = kInputs[i].*power;
    if (p == 0 || !(values[i] > 0.0)) continue;
    const double v = p * std::log(values[i] / kInputs[i].designValue);
    if (v > push) {
      push = v;
      worst = i;
    }
  }
  return {&kInputs[worst], kInputs[worst].*power < 0};
}

// The input whose value leaves the chart without a drawing, or none.
std::optional<Undrawable> OutOfRange(const Values& v, double frictionCoefficient) {
  if (!Drawable(v[kSpeed])) return Undrawable{&kInputs[kSpeed], false};
  const TorqueQuantities q =
      ComputeTorque(v[kSpeed], v[kDesignDensity], v[kColdDensity], v[kWheel], v[kShaft],
                    frictionCoefficient, v[kPower]);
  if (!Drawable(q.fullLoadTorque)) return Culprit(v, &Input::fullLoadPower);
  if (!Drawable(q.frictionTorque)) return Culprit(v, &Input::frictionPower);
  return std::nullopt;
}

// The input's refusal of a value out of range, with the range where it is a simple one.
void RefuseRange(const Input& input, const char* range) {
  platform::ShowMessage(std::string(input.name) + " is out of valid range" + range + ".",
                        input.rangeCaption);
}

double FrictionCoefficient(const QString& bearing) {
  return bearing == QLatin1String(kSleeve) ? 0.1 : 0.004;
}

}  // namespace

TFormSpeedTorque::TFormSpeedTorque(QWidget* parent) : tools::ToolWindow(parent) {
  setObjectName(QStringLiteral("FormSpeedTorque"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Speed-Torque Curve"));

  ComboBoxFanNames = new QComboBox(this);
  ComboBoxFanNames->setObjectName(QStringLiteral("ComboBoxFanNames"));
  ListBoxFanSizes = new platform::qt::SizeList(this);
  ListBoxFanSizes->setObjectName(QStringLiteral("ListBoxFanSizes"));
  Label2 = tools::NewLabel(this, "Label2", "Bearing Type");
  ComboBoxBearingType = new QComboBox(this);
  ComboBoxBearingType->setObjectName(QStringLiteral("ComboBoxBearingType"));
  Label3 = tools::NewLabel(this, "Label3", "Operating Speed");
  EditOperatingSpeed = tools::NewEdit(this, "EditOperatingSpeed", "1000");
  Label4 = tools::NewLabel(this, "Label4", "Operating Density");
  EditOperatingDensity = tools::NewEdit(this, "EditOperatingDensity", "0.075");
  Label5 = tools::NewLabel(this, "Label5", "Wheel and Shaft Weight(LB)");
  EditWheel = tools::NewEdit(this, "EditWheel", "100");
  Label6 = tools::NewLabel(this, "Label6", "Shaft Diameter(IN)");
  EditShaft = tools::NewEdit(this, "EditShaft", "1");
  Label7 = tools::NewLabel(this, "Label7", "BHP @ 10% ACFM @ Design Density");
  EditBHP = tools::NewEdit(this, "EditBHP", "100");
  Label8 = tools::NewLabel(this, "Label8", "Density @ Cold Start");
  EditDensity = tools::NewEdit(this, "EditDensity", "0.075");
  ButtonOK = tools::NewButton(this, "ButtonOK", "OK");

  // Design layout: the fan lists on the left, the inputs on the right.
  constexpr int kLeft = 12, kRight = 190, kEditWidth = 121, kRowStep = 44;
  ComboBoxFanNames->setGeometry(kLeft, 12, 160, 24);
  ListBoxFanSizes->setGeometry(kLeft, 44, 160, 300);
  QLabel* labels[] = {Label2, Label3, Label4, Label5, Label6, Label7, Label8};
  QWidget* fields[] = {ComboBoxBearingType, EditOperatingSpeed, EditOperatingDensity, EditWheel,
                       EditShaft, EditBHP, EditDensity};
  for (int i = 0; i < 7; ++i) {
    labels[i]->move(kRight, 12 + i * kRowStep);
    fields[i]->setGeometry(kRight, 12 + i * kRowStep + labels[i]->height() + 2, kEditWidth, 22);
  }
  ButtonOK->setGeometry(kRight, 12 + 7 * kRowStep, 75, 25);
  setFixedSize(kRight + 240, 12 + 7 * kRowStep + 40);

  connect(ComboBoxFanNames, &QComboBox::currentIndexChanged, this,
          Guarded([this] { ComboBoxFanNamesChange(); }));
  connect(ButtonOK, &QPushButton::clicked, this, Guarded([this] { ButtonOKClick(); }));

  CreateCurve();
  FillFanTypes();
}

TFormSpeedTorque::~TFormSpeedTorque() {
  if (FormSpeedTorque == this) FormSpeedTorque = nullptr;
}

void TFormSpeedTorque::CreateCurve() {
  operatingSpeed = 1000;
  designDensity = 0.075;
  coldDensity = 0.075;
  wheelWeight = 100;
  shaftDiameter = 1;
  frictionCoefficient = 0.1;
  bhpAt10Percent = 100;
  ComboBoxBearingType->clear();
  ComboBoxBearingType->addItem(QString::fromLatin1(kSleeve));
  ComboBoxBearingType->addItem(QStringLiteral("Ball and Roller"));
  ComboBoxBearingType->setCurrentIndex(0);
}

void TFormSpeedTorque::FillFanTypes() {
  const QSignalBlocker quiet(ComboBoxFanNames);
  ComboBoxFanNames->clear();
  if (fanDBF != nullptr) {
    std::string previous;
    for (const FanRecord* rec = fanDBF->GetFan(nullptr, 0); rec != nullptr;
         rec = fanDBF->NextFan()) {
      const std::string name = FixedText(rec->TypeName);
      if (name != previous) ComboBoxFanNames->addItem(tools::ScreenText(name));
      previous = name;
    }
  }
  ComboBoxFanNames->setCurrentIndex(ComboBoxFanNames->count() > 0 ? 0 : -1);
  ComboBoxFanNamesChange();
}

void TFormSpeedTorque::ComboBoxFanNamesChange() {
  std::vector<std::uint16_t> sizes;
  if (fanDBF != nullptr) {
    const std::string name = tools::TextBytes(ComboBoxFanNames->currentText());
    // One walk along the type's sizes.
    for (const FanRecord* rec = fanDBF->GetFan(name.c_str(), 0);
         rec != nullptr && FixedText(rec->TypeName) == name; rec = fanDBF->NextFan())
      sizes.push_back(rec->Size);
  }
  ListBoxFanSizes->Sizes()->SetSizes(std::move(sizes));
  if (ListBoxFanSizes->count() > 0) ListBoxFanSizes->setCurrentRow(0);
}

void TFormSpeedTorque::FormShow() {
  tools::CentreOnScreen(this);
  if (FormSpeedTorqueCurveGraph != nullptr && FormSpeedTorqueCurveGraph->isVisible()) {
    FormSpeedTorqueCurveGraph->hide();
  }
  EditOperatingDensity->setText(QStringLiteral("0.075"));
  EditWheel->setText(QStringLiteral("100"));
  EditShaft->setText(QStringLiteral("1"));
  EditBHP->setText(QStringLiteral("100"));
  EditDensity->setText(QStringLiteral("0.075"));
  Label5->setText(QStringLiteral("Wheel and Shaft Weight(LB)"));
  Label6->setText(QStringLiteral("Shaft Diameter(IN)"));
  Label7->setText(QStringLiteral("BHP @ 10% ACFM @ Design Density"));
}

void TFormSpeedTorque::ButtonOKClick() {
  for (const Input& input : kInputs) {
    if ((this->*input.edit)->text().isEmpty()) {
      platform::ShowMessage(input.message, input.caption);
      return;
    }
  }
  // All six are read before any is stored, so a text that is not a number stores nothing.
  Values values{};
  for (std::size_t i = 0; i < kInputs.size(); ++i) {
    values[i] = platform::StrToFloat((this->*kInputs[i].edit)->text().toStdString());
  }
  // Speed and densities divide the torque; weights, diameters and power are never negative.
  for (std::size_t i = 0; i < kInputs.size(); ++i) {
    if (values[i] < 0.0 || (values[i] == 0.0 && !kInputs[i].zeroAllowed)) {
      RefuseRange(kInputs[i], kInputs[i].zeroAllowed ? " (0 or more)" : " (greater than 0)");
      return;
    }
  }
  const QString bearing = ComboBoxBearingType->currentText();
  // Values the chart cannot draw are refused before anything is stored or drawn.
  if (const auto wrong = OutOfRange(values, FrictionCoefficient(bearing))) {
    RefuseRange(*wrong->input, wrong->tooSmall ? " (too small to draw)" : " (too large to draw)");
    return;
  }
  for (std::size_t i = 0; i < kInputs.size(); ++i) this->*kInputs[i].value = values[i];
  if (bearing.isEmpty()) {
    platform::ShowMessage("Please select a Bearing Type", "Bearing Type Error");
    return;
  }
  frictionCoefficient = FrictionCoefficient(bearing);
  if (FormSpeedTorqueCurveGraph != nullptr) {
    FormSpeedTorqueCurveGraph->show();
    FormSpeedTorqueCurveGraph->setWindowState(Qt::WindowNoState);
  }
}

void TFormSpeedTorque::ButtonCancelClick() { close(); }

std::string TFormSpeedTorque::ModelLine() const {
  return "OKV Model " + tools::TextBytes(ComboBoxFanNames->currentText()) + "-" +
         tools::TextBytes(ListBoxFanSizes->text(ListBoxFanSizes->currentRow()));
}
