/*
 * Offers five check boxes, all ticked at first, and passes them to the fan editor as print flags.
 * Printing itself is done by the editor: ButtonPrintClick sets the flags and then calls
 * PrintFanData on it.
 */
#include "inhouse/PrintBataBase.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

#include "inhouse/DataBaseMain.h"
#include "inhouse/InHouseControls.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Handler.h"

using platform::qt::Guarded;

platform::qt::FormPointer<TFormPrintDataBase> FormPrintDataBase;

namespace {

QFrame* LoweredPanel(QWidget* parent, int x, int y, int width, int height) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(x, y, width, height);
  return panel;
}

}  // namespace

TFormPrintDataBase::TFormPrintDataBase(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FormPrintDataBase"));
  setWindowTitle(QStringLiteral("Data Printing"));
  setFont(platform::qt::MakeFont(QStringLiteral("MS Sans Serif"), 8));
  setFixedSize(299, 187);
  QFrame* boxes = LoweredPanel(this, 8, 8, 180, 171);
  // Holds the addresses of the members, so the loop can fill them. The captions must keep this
  // order, because ButtonPrintClick ties each member to one flag.
  QCheckBox** checks[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5};
  const char* captions[] = {"Fan Curve Test Points", "Performance Specs", "Fan Rating Limits",
                            "Sound Information", "Temp Derate Table"};
  for (int i = 0; i < 5; ++i) {
    auto* box = new QCheckBox(QString::fromLatin1(captions[i]), boxes);
    box->setObjectName(QStringLiteral("CheckBox") + QString::number(i + 1));
    // Counted within the panel: the fifth box starts at 12 + 4 x 30 = 132 and ends at 152 of 171.
    box->setGeometry(12, 12 + i * 30, 160, 20);
    box->setChecked(true);
    *checks[i] = box;
  }
  QFrame* buttons = LoweredPanel(this, 196, 8, 95, 171);
  ButtonPrint = inhouse::NewButton(buttons, "ButtonPrint", "Print", 10, 40, 75);
  Button2 = inhouse::NewButton(buttons, "Button2", "Cancel", 10, 100, 75);
  connect(ButtonPrint, &QPushButton::clicked, this,
          Guarded(this, &TFormPrintDataBase::ButtonPrintClick));
  connect(Button2, &QPushButton::clicked, this, Guarded(this, &TFormPrintDataBase::Button2Click));
  FormPrintDataBase = this;
}

TFormPrintDataBase::~TFormPrintDataBase() {
  if (FormPrintDataBase == this) FormPrintDataBase = nullptr;
}

void TFormPrintDataBase::ButtonPrintClick() {
  // The flags and the printing belong to the editor, so without one the click only hides the
  // dialog.
  if (FormDataBaseView) {
    TFormDataBaseView& editor = *FormDataBaseView;
    editor.PrintTestPoints = CheckBox1->isChecked() ? 1 : 0;
    editor.PrintPerformanceSpecs = CheckBox2->isChecked() ? 1 : 0;
    editor.PrintRatingLimits = CheckBox3->isChecked() ? 1 : 0;
    editor.PrintSoundInput = CheckBox4->isChecked() ? 1 : 0;
    editor.PrintDerateTable = CheckBox5->isChecked() ? 1 : 0;
    editor.PrintFanData();
  }
  // An exception from PrintFanData skips this line and leaves the dialog open.
  hide();
}

// The ticks are not reset, so the next show starts with them as they are now.
void TFormPrintDataBase::Button2Click() { hide(); }
