#pragma once
// The specific-gravity calculator: the gravity of a gas from a mixture of up to six gases in
// percent by volume, or from its molecular weight. It works on a copy of the Conditions page's
// air state, which the page takes back when the dialog was closed with OK.
#include <QDialog>
#include <array>
#include <cstdint>

#include "engine/Density.h"
#include "platform/qt/FormPointer.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// One row of the gas table: its name and its gravity against air.
struct GasGravity {
  const char* name;
  float gravity;
};

inline constexpr int kGasCount = 39;
extern const std::array<GasGravity, kGasCount> GasTable;

class TFormSpecGravCalc : public QDialog {
  Q_OBJECT

 public:
  explicit TFormSpecGravCalc(QWidget* parent = nullptr);

  void formCreate();
  void FormShow();
  void ButtonCalcSGClick();
  void ButtonMoleWeightCalcClick();
  void ButtonOKClick();
  // Reads and checks the dialog's fields into CalcAirState.
  bool ReadInputs();

  Density CalcAirState;
  std::uint8_t AcceptedOK = 0;

  std::array<QLineEdit*, 6> EditVol{};
  std::array<QComboBox*, 6> ComboBoxGas{};
  QLineEdit* EditMoleWeight = nullptr;
  QPushButton* ButtonMoleWeightCalc = nullptr;
  QPushButton* ButtonCalcSG = nullptr;
  QLabel* LabelSG = nullptr;
  QPushButton* ButtonOK = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowGravity();
};

extern platform::qt::FormPointer<TFormSpecGravCalc> FormSpecGravCalc;
