#pragma once
// The fan laws calculator: from initial conditions and either a new flow, static pressure or
// brake horsepower (radio buttons) or new speed, diameter, density and width (check boxes) it
// works out the new conditions. Values are taken in whatever units the user works in; only the
// captions follow the unit settings.
#include "tools/ToolWindow.h"
#include <array>
#include <string>
#include "platform/qt/FormPointer.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QAbstractButton;
namespace platform::qt {
class Canvas;
}

class TFormFanLaws : public tools::ToolWindow {
  Q_OBJECT

 public:
  explicit TFormFanLaws(QWidget* parent = nullptr);
  ~TFormFanLaws() override;

  void FormShow();
  void Radio1Click();
  void Radio2Click();
  void Radio3Click();
  void Box1Click();
  void ButtonCalculateClick();
  void ButtonPrintClick();
  // Sizes the window to the screen and places every control.
  void LayoutControls();
  void LayoutControls(int screenWidth, int screenHeight);
  // The printed report on a page w device pixels wide at dpi dots per inch.
  void DrawReport(platform::qt::Canvas& canvas, int w, int dpi) const;

  QFrame* Panel1 = nullptr;
  QLabel* LabelConditions = nullptr;
  QFrame* Panel2 = nullptr;
  QLabel* LabelInitialConditions = nullptr;
  QLabel* LabelCalculateChanging = nullptr;
  QLabel* LabelNewConditions = nullptr;

  QLabel* LabelCFM1 = nullptr;
  QLineEdit* EditCFM1 = nullptr;
  QRadioButton* RadioButtonCFM = nullptr;
  QLabel* LabelCFM2 = nullptr;
  QLineEdit* EditCFM2 = nullptr;
  QLabel* LabelSP1 = nullptr;
  QLineEdit* EditSP1 = nullptr;
  QRadioButton* RadioButtonSP = nullptr;
  QLabel* LabelSP2 = nullptr;
  QLineEdit* EditSP2 = nullptr;
  QLabel* LabelHP1 = nullptr;
  QLineEdit* EditHP1 = nullptr;
  QRadioButton* RadioButtonHP = nullptr;
  QLabel* LabelHP2 = nullptr;
  QLineEdit* EditHP2 = nullptr;
  QLabel* LabelRPM1 = nullptr;
  QLineEdit* EditRPM1 = nullptr;
  QCheckBox* CheckBoxRPM = nullptr;
  QLabel* LabelRPM2 = nullptr;
  QLineEdit* EditRPM2 = nullptr;
  QLabel* LabelDIA1 = nullptr;
  QLineEdit* EditDIA1 = nullptr;
  QCheckBox* CheckBoxDIA = nullptr;
  QLabel* LabelDIA2 = nullptr;
  QLineEdit* EditDIA2 = nullptr;
  QLabel* LabelDens1 = nullptr;
  QLineEdit* EditDens1 = nullptr;
  QCheckBox* CheckBoxDens = nullptr;
  QLabel* LabelDens2 = nullptr;
  QLineEdit* EditDens2 = nullptr;
  QLabel* LabelWidth1 = nullptr;
  QLineEdit* EditWidth1 = nullptr;
  QCheckBox* CheckBoxWidth = nullptr;
  QLabel* LabelWidth2 = nullptr;
  QLineEdit* EditWidth2 = nullptr;

  QPushButton* ButtonPrint = nullptr;
  QPushButton* ButtonCalculate = nullptr;

  // The seven rows in order: flow, static pressure, brake horsepower, speed, diameter,
  // density, width.
  struct Row {
    QLabel* label1;
    QLineEdit* edit1;
    QAbstractButton* change;
    QLabel* label2;
    QLineEdit* edit2;
  };
  static constexpr int kRows = 7;
  std::array<Row, kRows> rows{};

 protected:
  void WindowShown() override { FormShow(); }

 private:
  void RadioClick(QRadioButton* radio);
  QButtonGroup* radios_ = nullptr;
};

extern platform::qt::FormPointer<TFormFanLaws> FormFanLaws;

// The calculation itself: the fourteen values in the order CFM1, CFM2, SP1, SP2, HP1, HP2,
// RPM1, RPM2, DIA1, DIA2, Dens1, Dens2, Width1, Width2 in and out.
namespace fanlaws {

enum Mode { Flow, Pressure, Power, Change };

struct Outcome {
  bool ok = false;
  std::string message;  // when not ok
  std::string caption;
  std::array<double, 14> values{};
  // The new conditions the mode computes, rounded to hundredths; the others are inputs and
  // keep what was typed.
  std::array<bool, 14> computed{};
};

// ticked: speed, diameter, density, width.
Outcome Calculate(std::array<double, 14> values, Mode mode, const std::array<bool, 4>& ticked);

}  // namespace fanlaws
