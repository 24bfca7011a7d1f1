/*
 * Lets the user pick or type a motor speed and its line frequency for the current schedule entry.
 * FormShow loads both from the entry at each showing, UpdateList swaps the offered speeds when the
 * frequency changes, and ButtonOKClick stores the pair. The radio buttons hold the frequency, and
 * both UpdateList and ButtonOKClick read it from RadioButton50.
 */
#include "mainwindow/SelectDriverRPMForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>

#include "engine/Schedule.h"
#include "output/GlobalObjects.h"
#include "platform/core/Convert.h"
#include "platform/qt/Handler.h"

using platform::qt::Guarded;
using platform::qt::GuardedWhenChecked;

platform::qt::FormPointer<TFormSelectDriverRPM> FormSelectDriverRPM;

TFormSelectDriverRPM::TFormSelectDriverRPM(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormSelectDriverRPM"));
  setWindowTitle(QStringLiteral("Select Driver RPM"));
  setModal(true);
  auto* layout = new QGridLayout(this);
  ComboBoxRPM = new QComboBox(this);
  ComboBoxRPM->setObjectName(QStringLiteral("ComboBoxRPM"));
  ComboBoxRPM->setEditable(true);
  ComboBoxRPM->setInsertPolicy(QComboBox::NoInsert);
  ComboBoxRPM->setEditText(QStringLiteral("3530"));
  RadioButton60 = new QRadioButton(QStringLiteral("60 HZ"), this);
  RadioButton60->setObjectName(QStringLiteral("RadioButton60"));
  // Checked before the signals are connected, so no list is filled here and the text 3530 stands
  // until UpdateList first runs.
  RadioButton60->setChecked(true);
  RadioButton50 = new QRadioButton(QStringLiteral("50 HZ"), this);
  RadioButton50->setObjectName(QStringLiteral("RadioButton50"));
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  layout->addWidget(ComboBoxRPM, 0, 0, 1, 2);
  layout->addWidget(RadioButton60, 1, 0);
  layout->addWidget(RadioButton50, 1, 1);
  layout->addWidget(ButtonOK, 2, 0, 1, 2, Qt::AlignHCenter);

  // Choosing one button unchecks the other, so a single change makes both emit toggled.
  // RadioButton50 already has its new state by then.
  connect(RadioButton60, &QRadioButton::toggled, this,
          GuardedWhenChecked(this, &TFormSelectDriverRPM::UpdateList));
  connect(RadioButton50, &QRadioButton::toggled, this,
          GuardedWhenChecked(this, &TFormSelectDriverRPM::UpdateList));
  connect(ButtonOK, &QPushButton::clicked, this, Guarded(this, &TFormSelectDriverRPM::ButtonOKClick));
}

void TFormSelectDriverRPM::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TFormSelectDriverRPM::FormShow() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize s = screen->geometry().size();
    // Puts the right edge near 37% of the screen width and the bottom edge near 68% of its height:
    // on 1920 by 1080, a dialog of 200 by 100 goes to 510, 634.
    move(static_cast<int>(s.width() * 0.37 - width()), static_cast<int>(s.height() * 0.68 - height()));
  }
  // UpdateList leaves its own first speed in the edit, so it has to run before the entry's RPM is
  // put there.
  UpdateList();
  if (!schedule) return;
  const ScheduleEntry& entry = schedule->Current();
  ComboBoxRPM->setEditText(QString::fromStdString(platform::IntToStr(entry.RPM)));
  // Checking the other line frequency lists its speeds and shows the first.
  if (entry.DRIVEHZ == 50) {
    RadioButton50->setChecked(true);
  } else {
    // Any frequency but 50 counts as 60, also the 0 of an entry where none was set.
    RadioButton60->setChecked(true);
  }
}

void TFormSelectDriverRPM::UpdateList() {
  ComboBoxRPM->clear();
  const auto& speeds = RadioButton50->isChecked() ? DriverSpeeds50Hz : DriverSpeeds60Hz;
  for (int speed : speeds) ComboBoxRPM->addItem(QString::number(speed));
  ComboBoxRPM->setCurrentIndex(0);
}

void TFormSelectDriverRPM::ButtonOKClick() {
  if (!schedule) return;
  // Converted before the entry is touched, so an exception here leaves RPM and DRIVEHZ as they
  // were and the dialog open. A typed speed need not be in the list.
  const int speed = platform::StrToInt(ComboBoxRPM->currentText().toStdString());
  ScheduleEntry& entry = schedule->Current();
  entry.RPM = speed;
  entry.DRIVEHZ = RadioButton50->isChecked() ? 50 : 60;
  accept();
}
