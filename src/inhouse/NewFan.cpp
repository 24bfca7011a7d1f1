/*
 * Asks for a name and a size and builds a new record from them, either zeroed or copied from the
 * fan picked in the list. ListItem writes a record as text and FindListItem reads such text back
 * into a record, so the two must agree on the format. ButtonOKClick does all its checks and the
 * lookup of the source before the first change to fanDBF, and an early return leaves the dialog
 * open. After adding the fan it marks the database altered, adds a derate table if the type has
 * none, refreshes the editor and hides the dialog.
 */
#include "inhouse/NewFan.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/DerateTable.h"
#include "engine/FanDBF.h"
#include "engine/FanRecord.h"
#include "engine/FixedText.h"
#include "inhouse/DataBaseMain.h"
#include "inhouse/InHouseControls.h"
#include "output/GlobalObjects.h"
#include "platform/core/Convert.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Handler.h"

using platform::qt::Guarded;
using platform::qt::GuardedWhenChecked;

platform::qt::FormPointer<TFormNewFan> FormNewFan;

namespace {

constexpr std::size_t kNameChars = 9;

// "%5s %5i" of a record: the name right-aligned in five, longer names in full, the size in five.
QString ListItem(const FanRecord& rec) {
  char item[64];
  std::snprintf(item, sizeof item, "%5s %5i", FixedText(rec.TypeName).c_str(), rec.Size);
  return inhouse::ScreenText(item);
}

// The record a list item names: leading blanks, the name up to the next blank, then the size.
const FanRecord* FindListItem(const std::string& item) {
  // For "  ABC   120" start is 2 and blank is 5, so the name is "ABC" and "  120" goes to
  // StrToInt. An empty or all-blank text stops at the first test, a name without a size at the
  // second.
  const std::size_t start = item.find_first_not_of(' ');
  if (start == std::string::npos) return nullptr;
  const std::size_t blank = item.find(' ', start);
  if (blank == std::string::npos) return nullptr;
  const std::string name = item.substr(start, blank - start);
  int size = 0;
  try {
    size = platform::StrToInt(item.substr(blank + 1));
  } catch (const platform::ConvertError&) {
    // The box takes free typing, so a size that is no number just means that no record is named.
    return nullptr;
  }
  // The walk ends at the first record of another type, so it relies on the records of one type
  // standing together.
  for (const FanRecord* rec = fanDBF->GetFan(name.c_str(), 0);
       rec && FixedText(rec->TypeName) == name; rec = fanDBF->NextFan()) {
    if (rec->Size == size) return rec;
  }
  return nullptr;
}

}  // namespace

TFormNewFan::TFormNewFan(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FormNewFan"));
  setWindowTitle(QStringLiteral("New Fan Form"));
  setFont(platform::qt::MakeFont(QStringLiteral("MS Sans Serif"), 8));
  setFixedSize(420, 166);
  Label1 = inhouse::NewLabel(this, "Fan Name", 16, 16, "Label1");
  editFanName = inhouse::NewEdit(this, QStringLiteral("editFanName"), 80, 12, 100);
  Label2 = inhouse::NewLabel(this, "Fan Size", 16, 48, "Label2");
  editFanSize = inhouse::NewEdit(this, QStringLiteral("editFanSize"), 80, 44, 100);
  Label3 = inhouse::NewLabel(this, "Do you want to copy an existing Fan?", 16, 82, "Label3");
  RadioButtonYes = new QRadioButton(QStringLiteral("Yes"), this);
  RadioButtonYes->setObjectName(QStringLiteral("RadioButtonYes"));
  RadioButtonYes->setGeometry(16, 102, 60, 20);
  RadioButtonNo = new QRadioButton(QStringLiteral("No"), this);
  RadioButtonNo->setObjectName(QStringLiteral("RadioButtonNo"));
  RadioButtonNo->setGeometry(80, 102, 60, 20);
  // Checked before the signals are connected, so ShowFans does not run during construction; the
  // list is hidden directly instead.
  RadioButtonNo->setChecked(true);
  ComboBoxFanList = new QComboBox(this);
  ComboBoxFanList->setObjectName(QStringLiteral("ComboBoxFanList"));
  // Any text may be typed; it names a record only when it reads as a list item.
  ComboBoxFanList->setEditable(true);
  ComboBoxFanList->setInsertPolicy(QComboBox::NoInsert);
  ComboBoxFanList->setGeometry(210, 12, 120, 22);
  ComboBoxFanList->hide();
  ButtonOK = inhouse::NewButton(this, "ButtonOK", "OK", 340, 12, 70);
  ButtonCancel = inhouse::NewButton(this, "ButtonCancel", "Cancel", 340, 44, 70);

  // Both buttons lead to ShowFans, which looks at Yes alone to decide between filling and hiding
  // the list.
  connect(RadioButtonYes, &QRadioButton::toggled, this,
          GuardedWhenChecked(this, &TFormNewFan::ShowFans));
  connect(RadioButtonNo, &QRadioButton::toggled, this,
          GuardedWhenChecked(this, &TFormNewFan::ShowFans));
  connect(ButtonOK, &QPushButton::clicked, this, Guarded(this, &TFormNewFan::ButtonOKClick));
  connect(ButtonCancel, &QPushButton::clicked, this,
          Guarded(this, &TFormNewFan::ButtonCancelClick));
  FormNewFan = this;
}

TFormNewFan::~TFormNewFan() {
  // Another window may have been registered since; its pointer is left alone.
  if (FormNewFan == this) FormNewFan = nullptr;
}

void TFormNewFan::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous show comes from the window system, such as restoring a minimized window, and
  // must not wipe what was typed.
  if (!event->spontaneous()) FormShow();
}

void TFormNewFan::closeEvent(QCloseEvent* event) {
  clear();
  QWidget::closeEvent(event);
}

void TFormNewFan::FormShow() {
  editFanName->clear();
  editFanSize->clear();
  inhouse::CentreOnScreen(this);
}

void TFormNewFan::clear() {
  editFanName->clear();
  editFanSize->clear();
}

void TFormNewFan::ShowFans() {
  if (!RadioButtonYes->isChecked()) {
    ComboBoxFanList->hide();
    return;
  }
  ComboBoxFanList->show();
  ComboBoxFanList->clear();
  // The null name starts a walk over the whole database. NextFan goes on from the position kept in
  // fanDBF, so the loop body must not look up another fan.
  for (FanRecord* r = fanDBF ? fanDBF->GetFan(nullptr, 0) : nullptr; r; r = fanDBF->NextFan()) {
    ComboBoxFanList->addItem(ListItem(*r));
  }
  // The text starts empty: "Yes" with nothing chosen adds an empty record, as "No" does.
  ComboBoxFanList->setCurrentIndex(-1);
}

// Hiding sends no close event, so clear() does not run here; FormShow empties the edits at the
// next show.
void TFormNewFan::ButtonCancelClick() { hide(); }

void TFormNewFan::ButtonOKClick() {
  if (!fanDBF) return;
  if (!fanDBF->HasRoomForFan()) {
    platform::ShowMessage(FanDBF::kFullText, FanDBF::kFullCaption);
    return;
  }
  if (editFanName->text().isEmpty()) {
    platform::ShowMessage("Please enter a fan Name.", "Input Error");
    editFanName->setFocus();
    return;
  }
  if (editFanSize->text().isEmpty()) {
    platform::ShowMessage("Please enter a fan Size.", "Input Error");
    editFanSize->setFocus();
    return;
  }
  // The size is read before anything changes; it must fit the record's 16 bits and a size 0
  // names no fan.
  const uint16_t size = inhouse::ReadInt<uint16_t>(editFanSize->text());
  // 70000 and -1 do not get this far, as ReadInt throws on them, but 0 fits the type and needs its
  // own test.
  if (size == 0) {
    platform::ShowMessage("Please enter a fan Size.", "Input Error");
    editFanSize->setFocus();
    return;
  }

  FanRecord rec{};
  DerateTable table{};
  const std::string item = inhouse::TextBytes(ComboBoxFanList->currentText());
  if (RadioButtonYes->isChecked() && !item.empty()) {
    const FanRecord* source = FindListItem(item);
    if (!source) return;
    rec = *source;
    // Link is zeroed here and in the table below, so neither copy carries the source's value into
    // the database.
    rec.Link = 0;
    const std::string sourceName = FixedText(source->TypeName);
    if (const DerateTable* sourceTable = fanDBF->GetDerateTable(sourceName.c_str())) {
      table = *sourceTable;
      table.Link = 0;
    }
  }
  rec.Size = size;
  const QString name = editFanName->text();
  // The first nine characters; the tenth byte keeps its value.
  const std::string bytes = inhouse::TextBytes(name).substr(0, kNameChars);
  // Zeroing all nine bytes first keeps a short name from ending in the source's letters: AB over
  // WXYZ would otherwise leave ABYZ.
  std::memset(rec.TypeName, 0, kNameChars);
  std::memcpy(rec.TypeName, bytes.data(), bytes.size());

  fanDBF->AddFan(rec, true);
  fanDBF->SetAltered();
  const std::string typeName = FixedText(rec.TypeName);
  if (!fanDBF->GetDerateTable(typeName.c_str())) {
    std::memset(table.Name, 0, sizeof table.Name);
    // A copied tenth byte that is not zero can make typeName longer than nine characters, so the
    // length is limited again.
    std::memcpy(table.Name, typeName.data(), std::min(typeName.size(), kNameChars));
    fanDBF->AddDerateTable(table);
  }
  // The editor gets a pointer to this function's own rec, which is valid only during the call.
  if (FormDataBaseView) FormDataBaseView->FillFanNames(&rec);
  hide();
}
