#pragma once
// The selection criteria dialog: the outlet-velocity, power and speed limits of the search,
// the one fan size to search, and the criteria text of the current schedule entry.
#include <QDialog>

#include "platform/qt/FormPointer.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TFormSelCriteria : public QDialog {
  Q_OBJECT

 public:
  explicit TFormSelCriteria(QWidget* parent = nullptr);

  void FormShow();
  void showEdit();
  void showBHP();
  void showRPM();
  void showListFanSize();
  // Writes the limits, the size and the criteria text into the current entry; also run by
  // the main window's Reset with the dialog hidden.
  void ButtonOKClick();

  QCheckBox* CheckBoxOV = nullptr;
  QCheckBox* CheckBoxBHP = nullptr;
  QCheckBox* CheckBoxRPM = nullptr;
  QLineEdit* EditOV = nullptr;
  QLineEdit* EditBHP = nullptr;
  QLineEdit* EditRPM = nullptr;
  QComboBox* ComboBoxFanSizeList = nullptr;
  QPushButton* ButtonOK = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

extern platform::qt::FormPointer<TFormSelCriteria> FormSelCriteria;
