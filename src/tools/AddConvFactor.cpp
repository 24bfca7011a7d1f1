/*
 * Edits the unit and factor tables that the conversion window holds in memory; this window keeps
 * no copy of them and writes no file. FormShow fills both lists from those tables, a click in
 * either list looks the pair up by name and shows its factor, and the accept, delete and remove
 * buttons change the tables and set FormConversion->altered, which makes the conversion window
 * offer to save when it closes. The code that touches the tables first allows for FormConversion
 * being null. ShowModal holds its caller until WindowHidden has refreshed the conversion window's
 * list and emitted hidden.
 */
#include "tools/AddConvFactor.h"

#include <QEventLoop>
#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "platform/core/Convert.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Handler.h"
#include "platform/qt/SimpleComboBox.h"
#include "tools/Conversion.h"
#include "tools/ToolControls.h"

using platform::qt::Guarded;

platform::qt::FormPointer<TFormAddConvFactors> FormAddConvFactors;

namespace {

constexpr const char* kError = "Conversion Error";

QFrame* NewPanel(QWidget* parent, const char* name, const QRect& geometry) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(geometry);
  return panel;
}

// Sorting makes the order of the list differ from that of the tables, so a row in it is no unit
// number: units are looked up by their name instead.
platform::qt::SimpleComboBox* NewList(QWidget* parent, const char* name) {
  auto* list = new platform::qt::SimpleComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setSorted(true);
  return list;
}

}  // namespace

// The controls belong to their Qt parent, which deletes them, so the pointers kept here are not
// deleted by hand. Positions inside a panel count from the panel's own corner.
TFormAddConvFactors::TFormAddConvFactors(QWidget* parent) : tools::ToolWindow(parent) {
  setObjectName(QStringLiteral("FormAddConvFactors"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Add Conversion Factors"));

  Panel1 = NewPanel(this, "Panel1", QRect(8, 8, 200, 300));
  Label1 = tools::NewLabel(Panel1, "Label1", "Convert From");
  Label1->move(8, 6);
  ComboBoxConvertFrom = NewList(Panel1, "ComboBoxConvertFrom");
  ComboBoxConvertFrom->setGeometry(8, 24, 184, 230);
  ButtonRemoveMeasurment =
      tools::NewButton(Panel1, "ButtonRemoveMeasurment", "Remove Measurement");
  ButtonRemoveMeasurment->setGeometry(8, 262, 184, 28);

  Panel2 = NewPanel(this, "Panel2", QRect(216, 8, 200, 300));
  Label2 = tools::NewLabel(Panel2, "Label2", "Convert To");
  Label2->move(8, 6);
  ComboBoxConvertTo = NewList(Panel2, "ComboBoxConvertTo");
  // Ends at 24 + 266 = 290, level with the remove button in the first panel, which ends at 262 +
  // 28.
  ComboBoxConvertTo->setGeometry(8, 24, 184, 266);

  Panel3 = NewPanel(this, "Panel3", QRect(424, 8, 170, 120));
  Label3 = tools::NewLabel(Panel3, "Label3", "Add To Base");
  Label3->move(8, 6);
  EditBase = tools::NewEdit(Panel3, "EditBase");
  EditBase->setGeometry(8, 24, 154, 22);
  Label4 = tools::NewLabel(Panel3, "Label4", "Multiplier");
  Label4->move(8, 58);
  EditMultiplier = tools::NewEdit(Panel3, "EditMultiplier");
  EditMultiplier->setGeometry(8, 76, 154, 22);

  ButtonAccept = tools::NewButton(this, "ButtonAccept", "Accept");
  ButtonAccept->setGeometry(424, 140, 80, 28);
  ButtonDelete = tools::NewButton(this, "ButtonDelete", "Delete");
  ButtonDelete->setGeometry(514, 140, 80, 28);
  // The rightmost controls end at 424 + 170 = 594 and the tall panels at 8 + 300 = 308, so a
  // margin of 8 remains on both sides.
  setFixedSize(602, 316);

  connect(ComboBoxConvertFrom, &platform::qt::SimpleComboBox::clicked, this,
          Guarded([this] { ComboBoxConvertFromClick(); }));
  connect(ComboBoxConvertTo, &platform::qt::SimpleComboBox::clicked, this,
          Guarded([this] { ComboBoxConvertToClick(); }));
  connect(ButtonAccept, &QPushButton::clicked, this, Guarded([this] { ButtonAcceptClick(); }));
  connect(ButtonDelete, &QPushButton::clicked, this, Guarded([this] { ButtonDeleteClick(); }));
  connect(ButtonRemoveMeasurment, &QPushButton::clicked, this,
          Guarded([this] { ButtonRemoveMeasurmentClick(); }));
}

TFormAddConvFactors::~TFormAddConvFactors() {
  // Cleared only when it points to this window, so destroying another instance leaves the global
  // as it is.
  if (FormAddConvFactors == this) FormAddConvFactors = nullptr;
}

void TFormAddConvFactors::ShowModal() {
  setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  // Connected before the window is shown, so that no hiding goes unheard. Qt drops the connection
  // when the loop on the stack is destroyed, so repeated calls do not pile up.
  connect(this, &TFormAddConvFactors::hidden, &loop, &QEventLoop::quit);
  show();
  // A quit sent before exec has no effect. If the window is already hidden again here, entering
  // the loop would wait for a signal that has passed.
  if (isVisible()) loop.exec();
}

void TFormAddConvFactors::WindowHidden() {
  // The unit list is refreshed before the signal ends the loop, so ShowModal returns with the
  // conversion window up to date.
  FormHide();
  emit hidden();
}

std::string TFormAddConvFactors::FromName() const {
  return tools::TextBytes(ComboBoxConvertFrom->text());
}

std::string TFormAddConvFactors::ToName() const {
  return tools::TextBytes(ComboBoxConvertTo->text());
}

// Also called after a successful accept or removal, since either can change which units exist. It
// drops the chosen names and both numbers.
void TFormAddConvFactors::FormShow() {
  tools::CentreOnScreen(this);
  ComboBoxConvertFrom->clear();
  ComboBoxConvertTo->clear();
  EditBase->clear();
  EditMultiplier->clear();
  if (FormConversion == nullptr) return;
  const ConversionTables& t = FormConversion->tables;
  for (int u = 0; u < t.unitCount; ++u) {
    const QString name = tools::ScreenText(t.Name(u));
    ComboBoxConvertFrom->addItem(name);
    ComboBoxConvertTo->addItem(name);
  }
}

void TFormAddConvFactors::FormHide() {
  if (FormConversion != nullptr) FormConversion->ListUnits();
}

void TFormAddConvFactors::ComboBoxConvertFromClick() {
  if (!ComboBoxConvertTo->text().isEmpty()) ShowPairFactor();
}

void TFormAddConvFactors::ComboBoxConvertToClick() {
  if (!ComboBoxConvertFrom->text().isEmpty()) ShowPairFactor();
}

int TFormAddConvFactors::FindUnit(const std::string& name) const {
  return FormConversion != nullptr ? FormConversion->tables.FindUnit(name) : -1;
}

// The fields are emptied before anything is looked up, so a pair without a factor never shows the
// numbers of the pair before it.
void TFormAddConvFactors::ShowPairFactor() {
  const int from = FindUnit(FromName());
  const int to = FindUnit(ToName());
  EditBase->clear();
  EditMultiplier->clear();
  if (from < 0 || to < 0) return;
  // FindUnit gives -1 when there is no conversion window, so the test above also guards this
  // pointer.
  const PairFactor pair = FormConversion->tables.FindPair(from, to);
  if (!pair.found) return;
  EditBase->setText(tools::NumberText(pair.base));
  EditMultiplier->setText(tools::NumberText(pair.multiplier));
}

void TFormAddConvFactors::ButtonAcceptClick() {
  const struct {
    bool empty;
    const char* message;
  } checks[] = {
      {ComboBoxConvertFrom->text().isEmpty(), "Please enter what you are going to convert from"},
      {ComboBoxConvertTo->text().isEmpty(), "Please enter what you are going to convert to"},
      {EditBase->text().isEmpty(), "Please enter a base value"},
      {EditMultiplier->text().isEmpty(), "Please enter a Multiplier"},
  };
  // Stops at the first empty field, in the order from, to, base, multiplier, so the user gets one
  // message at a time.
  for (const auto& check : checks) {
    if (check.empty) {
      platform::ShowMessage(check.message, kError);
      return;
    }
  }
  if (FormConversion == nullptr) return;
  // Both numbers first: a text that is not a number changes nothing.
  const double base = platform::StrToFloat(EditBase->text().toStdString());
  const double multiplier = platform::StrToFloat(EditMultiplier->text().toStdString());
  // The reverse direction divides by the multiplier.
  if (multiplier == 0.0) {
    platform::ShowMessage("Please enter a Multiplier", kError);
    return;
  }
  using Edit = ConversionTables::EditResult;
  // Only Done refills the window; after the other results the user's entries stay in place to be
  // corrected.
  switch (FormConversion->tables.Accept(FromName(), ToName(), base, multiplier)) {
    case Edit::Done:
      FormConversion->altered = true;
      FormShow();
      return;
    case Edit::UnknownToUnit:
      // This result marks the tables as altered too, so closing the conversion window asks about
      // saving even though an error is shown.
      FormConversion->altered = true;
      platform::ShowMessage("Convert Type To does not match", kError);
      return;
    case Edit::NameTooLong:
      platform::ShowMessage("A unit name may have at most 19 characters.", kError);
      return;
    case Edit::NamesFull:
      platform::ShowMessage("The conversion table holds no more units.", kError);
      return;
    case Edit::FactorsFull:
      platform::ShowMessage("The conversion table holds no more factors.", kError);
      return;
    case Edit::UnknownName:
      return;
  }
}

void TFormAddConvFactors::ButtonDeleteClick() {
  if (FormConversion == nullptr) return;
  if (FormConversion->tables.Delete(FromName(), ToName()) != ConversionTables::EditResult::Done) {
    platform::ShowMessage("Unknown Name", "Delete Error");
    return;
  }
  // Both names stay chosen and the lists are not rebuilt, as only the factor of the pair is gone;
  // its numbers must not stay on view.
  EditBase->clear();
  EditMultiplier->clear();
  FormConversion->altered = true;
}

void TFormAddConvFactors::ButtonRemoveMeasurmentClick() {
  if (ComboBoxConvertFrom->text().isEmpty()) {
    platform::ShowMessage("Unknown Measurement for removal", "Remove Error");
    return;
  }
  if (FormConversion == nullptr) return;
  if (FormConversion->tables.RemoveUnit(FromName()) != ConversionTables::EditResult::Done) {
    platform::ShowMessage("Unknown Name for removal", "Remove Error");
    return;
  }
  // Unlike a deleted factor, a removed unit has to leave both lists, so they are filled again.
  FormShow();
  FormConversion->altered = true;
}

void TFormAddConvFactors::ButtonExitClick() { hide(); }
