#pragma once
// The database print dialog: which sections of the editor's fan to print.
#include <QWidget>

#include "inhouse/InHouseForms.h"

class QCheckBox;
class QPushButton;

class TFormPrintDataBase : public QWidget {
  Q_OBJECT

 public:
  explicit TFormPrintDataBase(QWidget* parent = nullptr);
  ~TFormPrintDataBase() override;

  // Copies the boxes into the editor's print flags, prints and hides the dialog.
  void ButtonPrintClick();
  void Button2Click();

  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QCheckBox* CheckBox5 = nullptr;
  QPushButton* ButtonPrint = nullptr;
  QPushButton* Button2 = nullptr;
};
