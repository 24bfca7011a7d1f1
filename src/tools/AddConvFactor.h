#pragma once
// The conversion factor editor: adds or replaces the factor of a unit pair (adding a new unit on
// the way), deletes a pair's factor and removes a unit with all its factors, in the tables of
// the conversion window, which saves them when it closes.
#include "tools/ToolWindow.h"
#include <string>
#include "platform/qt/FormPointer.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class ConversionTables;
namespace platform::qt {
class SimpleComboBox;
}

class TFormAddConvFactors : public tools::ToolWindow {
  Q_OBJECT

 public:
  explicit TFormAddConvFactors(QWidget* parent = nullptr);
  ~TFormAddConvFactors() override;

  // Shows the editor and waits until it is closed.
  void ShowModal();

  void FormShow();
  void FormHide();
  void ComboBoxConvertFromClick();
  void ComboBoxConvertToClick();
  void ShowPairFactor();
  int FindUnit(const std::string& name) const;
  void ButtonAcceptClick();
  void ButtonDeleteClick();
  void ButtonRemoveMeasurmentClick();
  void ButtonExitClick();

  QFrame* Panel1 = nullptr;
  QLabel* Label1 = nullptr;
  platform::qt::SimpleComboBox* ComboBoxConvertFrom = nullptr;
  QPushButton* ButtonRemoveMeasurment = nullptr;
  QFrame* Panel2 = nullptr;
  QLabel* Label2 = nullptr;
  platform::qt::SimpleComboBox* ComboBoxConvertTo = nullptr;
  QFrame* Panel3 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* EditBase = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* EditMultiplier = nullptr;
  QPushButton* ButtonAccept = nullptr;
  QPushButton* ButtonDelete = nullptr;

 signals:
  void hidden();

 protected:
  void WindowShown() override { FormShow(); }
  void WindowHidden() override;

 private:
  std::string FromName() const;
  std::string ToName() const;
};

extern platform::qt::FormPointer<TFormAddConvFactors> FormAddConvFactors;
