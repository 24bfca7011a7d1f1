#pragma once
// The new-fan dialog: adds a record of a new type name and size to fanDBF, empty or copied from
// an existing record; a new type also gets a derate table.
#include <QString>
#include <QWidget>

#include "inhouse/InHouseForms.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFormNewFan : public QWidget {
  Q_OBJECT

 public:
  explicit TFormNewFan(QWidget* parent = nullptr);
  ~TFormNewFan() override;

  void FormShow();
  void ShowFans();
  void ButtonOKClick();
  void ButtonCancelClick();
  // The window was closed.
  void clear();

  QLabel* Label1 = nullptr;
  QLineEdit* editFanName = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* editFanSize = nullptr;
  QLabel* Label3 = nullptr;
  QRadioButton* RadioButtonYes = nullptr;
  QRadioButton* RadioButtonNo = nullptr;
  QComboBox* ComboBoxFanList = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonCancel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QString text_;
};
