// The Drawing page's selectors: fan type, size, class, rotation, discharge, arrangement and motor
// frame with their rules, the pictures of the arrangement and of the discharge, and the frame
// limit of the fan button. The rules themselves live with the drawing writer.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "drawings/sheet/DrawingRules.h"
#include "drawings/sheet/DrawingTabRules.h"
#include "engine/FanDBF.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "mainwindow/DrawingTabPictures.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PageText.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/UnitText.h"
#include "platform/core/Convert.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Handler.h"
#include "platform/qt/StringGrid.h"

using namespace pagetext;
using platform::qt::Guarded;

namespace {

// FillDrawingFanTypes sets DrawingFanTypeIndex to a row of drawing::kDrawingFanTypeTable, and the
// rules below compare it with these values. The order here must therefore stay that of the table;
// a row inserted in one alone would give the types after it the wrong rules.
enum TypeIndex { kH = 0, kHDW = 1, kJ = 2, kJDW = 3, kUC = 4, kKVL = 5, kW = 6, kGOX = 7, kXJ = 8,
                 kZMN = 9 };

// A name's index is also its place in ArrangementImages and the number passed to
// ArrangementPicture, so "Arrangement 8" is 4. ComboBoxArrChange compares these texts exactly with
// the box, and a spelling that differs from what OfferedArrangements returns would leave the panel
// without a picture.
constexpr const char* kArrangementNames[7] = {"Arrangement 1",  "Arrangement 3d", "Arrangement 3s",
                                              "Arrangement 4",  "Arrangement 8",  "Arrangement 9f",
                                              "Arrangement 9s"};
// The slot after the seven named arrangements. The name loop in ComboBoxArrChange stops at 6, so
// only FillDrawingArrangements reaches this picture.
constexpr int kArrGOX = 7;

QString Text(const std::string& s) { return QString::fromStdString(s); }

// A rectangle in fractions of a panel, truncated to pixels.
QRect FractionRect(QSize panel, double left, double top, double width, double height) {
  // The cast drops the fraction: for a panel 200 pixels wide, a left of 0.128 gives 25.6 and so
  // 25, and a width of 0.744 gives 148.8 and so 148.
  return QRect(static_cast<int>(left * panel.width()), static_cast<int>(top * panel.height()),
               static_cast<int>(width * panel.width()), static_cast<int>(height * panel.height()));
}

QRect ArrangementPictureRect(QSize panel) { return FractionRect(panel, 0.128, 0.26, 0.744, 0.679); }

// Places and shows a picture, drawing it first when it has never been shown.
template <typename Draw>
void ShowPicture(QLabel* image, const QRect& place, Draw draw) {
  // The label itself keeps the drawn picture, so a label must stand for one picture only: a
  // different draw passed later for the same label would not run. The geometry is set on each
  // call, as the panel may have changed size since.
  if (image->pixmap().isNull()) image->setPixmap(draw());
  image->setGeometry(place);
  image->show();
}

// The types for which FillDrawingArrangements must turn the size text into a number; for the
// others it passes 0 to the rules.
bool SizeDependsOnText(int type) {
  return type == kH || type == kJ || type == kKVL || type == kW || type == kXJ || type == kZMN;
}

}  // namespace

// Must run once per window: a second call would connect the lambdas again, and each choice would
// then run its handler twice.
void TFormMainWindow::ConnectDrawingHandlers() {
  // The size, discharge and frame boxes take typed text; the writer checks what was typed.
  for (QComboBox* box : {ComboBoxSize, ComboBoxDis, ComboBoxFrame}) {
    // This has to come before the connections below, because a combo box has no line edit until it
    // is editable and lineEdit() would return null.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
  }
  // The pictures are drawn when they are first shown (ShowPicture), not while the tab is hidden.

  // Only the user's choices run the change handlers, as the lists are filled by the program.
  connect(ComboBoxFanName2, &QComboBox::activated, this,
          [this](int) { platform::qt::RunHandler([this] { ComboBoxFanName2Change(); }); });
  connect(ComboBoxSize, &QComboBox::activated, this,
          [this](int) { platform::qt::RunHandler([this] { ComboBoxSizeChange(); }); });
  // Typing in an editable box does not emit activated, so the line edit needs its own connection.
  // textEdited fires for the user's typing but not when the program sets the text, so filling the
  // box does not start the handler.
  connect(ComboBoxSize->lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString&) { platform::qt::RunHandler([this] { ComboBoxSizeChange(); }); });
  connect(ComboBoxArr, &QComboBox::activated, this,
          [this](int) { platform::qt::RunHandler([this] { ComboBoxArrChange(); }); });
  connect(ComboBoxRot, &QComboBox::activated, this,
          [this](int) { platform::qt::RunHandler([this] { ComboBoxRotChange(); }); });
  connect(ComboBoxDis, &QComboBox::activated, this,
          [this](int) { platform::qt::RunHandler([this] { ComboBoxDisChange(); }); });
  connect(ComboBoxDis->lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString&) { platform::qt::RunHandler([this] { ComboBoxDisChange(); }); });
  connect(ComboBoxFrame, &QComboBox::activated, this,
          [this](int) { platform::qt::RunHandler([this] { ComboBoxFrameChange(); }); });
  connect(SpeedButtonFan, &QPushButton::clicked, this,
          Guarded(this, &TFormMainWindow::SpeedButtonFanClick));
  connect(SpeedButtonFlange, &QPushButton::clicked, this,
          Guarded(this, &TFormMainWindow::SpeedButtonFlangeClick));
  connect(SpeedButtonEvase, &QPushButton::clicked, this,
          Guarded(this, &TFormMainWindow::SpeedButtonEvaseClick));
  connect(SpeedButtonWendo, &QPushButton::clicked, this,
          Guarded(this, &TFormMainWindow::SpeedButtonWendoClick));
}

// The pointer leads into findSolution's own array and is not the caller's to free. Use it within
// one handler and do not store it, as a new search may refill that array. Null means no solution
// is selected, which each caller has to handle.
SolutionRecord* TFormMainWindow::DrawingSolution() const {
  if (!findSolution) return nullptr;
  // The selected solution, which the result pages show too: the solution grid sets it from its
  // row, a search and a line click set it without the grid being filled.
  const int index = findSolution->SelectedIndex;
  // An index left from a longer result list is refused: index 5 with 3 solutions gives null, as
  // does index 0 with none. The last test holds the index below kMaxSolutions whatever the count
  // says.
  if (index < 0 || index >= findSolution->SolutionCount || index >= FindSolution::kMaxSolutions)
    return nullptr;
  return &findSolution->Solutions[index];
}

void TFormMainWindow::ApplyDrawingTypeRule() {
  const int t = DrawingFanTypeIndex;
  const bool drawn = t != kUC && t != kGOX;
  // This looks at the type alone. CheckMaxMotorFrame may disable the fan button again for the
  // frame, so it has to run after this rule, as it does in both callers.
  SpeedButtonFlange->setEnabled(drawn);
  SpeedButtonFan->setEnabled(drawn);
  SpeedButtonFlange->setVisible(t != kGOX);
}

// Rebuilds the whole page on each entry. The order matters because each step reads what earlier
// ones left: the type decides the sizes, the size text the arrangements, the arrangement the
// discharges, and the frame limit needs type, arrangement, size and frame together.
void TFormMainWindow::DrawingSheetEnter() {
  if (ImageFrame->pixmap().isNull()) ImageFrame->setPixmap(drawingtab::MotorPicture());
  SpeedButtonEvase->hide();
  ToolButton6->setEnabled(false);
  FillDrawingFanTypes();
  for (int i = 0; i < ComboBoxFanName2->count(); ++i) {
    // The box leaves out types without drawings, so a row number in it is not a type index. Each
    // item's text is turned back into its index to find the row.
    if (drawing::FanTypeIndexOfItem(RecordText(ComboBoxFanName2->itemText(i))) ==
        DrawingFanTypeIndex) {
      ComboBoxFanName2->setCurrentIndex(i);
      break;
    }
  }
  ApplyDrawingTypeRule();
  FillDrawingSizes();
  // Has to precede FillDrawingArrangements, which reads the size text. A position of -1 means the
  // selected solution gave no match, and the first size stays chosen.
  if (drawingSizePosition_ >= 0) ComboBoxSize->setCurrentIndex(drawingSizePosition_);
  FillDrawingArrangements();
  FillDrawingClasses();
  if (drawingClassPosition_ >= 0) ComboBoxClass->setCurrentIndex(drawingClassPosition_);
  ComboBoxRot->clear();
  ComboBoxRot->addItems({QStringLiteral("CW"), QStringLiteral("CCW")});
  ComboBoxRot->setCurrentIndex(0);

  // Speed and motor power of the selected solution in the units in force, as the solution grid
  // would show them now (its cells may be from another search or unit system). Without a
  // selected solution speed and power stay empty and no frame is chosen.
  const bool direct = CurrentInput && CurrentInput->DIRECTDRIVE;
  EditSpeed->clear();
  EditPower->clear();
  const bool customPower = unittext::Choice(choiceslot::kPower) == choiceslot::kCustomPower;
  // English units say bhp, unless a custom power unit is chosen; that one shows its own label in
  // either system.
  LabelPower->setText(unittext::EnglishInForce() && !customPower
                          ? QStringLiteral("Power (bhp):")
                          : QStringLiteral("Power (") + UnitLabelText(labelslot::kPower) +
                                QStringLiteral("):"));
  LabelPower->adjustSize();
  if (const SolutionRecord* solution = DrawingSolution()) {
    // The loss follows the entry the solution was searched with, not CurrentInput, which may have
    // changed since. Without direct drive 3 percent is added: 10 hp at a factor of 1 is shown as
    // 10.3.
    const double driveLoss = findSolution->SearchedEntry.DIRECTDRIVE ? 1.0 : 1.03;
    EditSpeed->setText(Text(platform::FloatToStr(solution->Speed)));
    EditPower->setText(Text(unittext::FormatValue(solution->BrakeHP * driveLoss *
                                                  unittext::Factor(factorslot::kPower))));
    // Reads speed and power back from the two fields, so they must be filled first.
    SelectDrawingMotorFrame();
  } else {
    ClearDrawingMotor();
  }
  FillDrawingDischarges();
  // FillDrawingDischarges keeps the discharge shown before if it is still offered. Entry starts
  // from the first one instead, so the picture has to be chosen again afterwards.
  if (ComboBoxDis->count() > 0) ComboBoxDis->setCurrentIndex(0);
  ShowDischargePicture();
  CheckMaxMotorFrame();
  if (direct) {
    platform::ShowMessage(
        "You have selected a direct-drive fan. Displayed drawing will be 100% and is preliminary.",
        "Fan Width Error");
  }
}

void TFormMainWindow::ClearDrawingMotor() {
  DrawingTitles.motorText.clear();
  DrawingTitles.customMotor = false;
  ComboBoxFrame->clear();
  for (const char* frame : drawing::kMotorFrameTable) ComboBoxFrame->addItem(frame);
  // Adding to an empty combo box selects its first item, so the selection can only be removed
  // after the loop. Otherwise the first frame would look like a choice.
  ComboBoxFrame->setCurrentIndex(-1);
}

void TFormMainWindow::DrawingResultsCleared() {
  // The sizes as the fan database now lists them, the first chosen, as on entry without a
  // selected solution; the user's rotation stays.
  EditSpeed->clear();
  EditPower->clear();
  ClearDrawingMotor();
  // The fills also set drawingSizePosition_ and drawingClassPosition_, but only DrawingSheetEnter
  // applies them; here the first entries stay chosen. Sizes come before arrangements, which read
  // the size text.
  FillDrawingSizes();
  FillDrawingClasses();
  FillDrawingArrangements();
  FillDrawingDischarges();
  CheckMaxMotorFrame();
}

void TFormMainWindow::FillDrawingFanTypes() {
  ComboBoxFanName2->clear();
  if (!fanDBF) return;
  std::string previous;
  bool first = true;
  int typeNumber = -1;
  for (FanRecord* rec = fanDBF->GetFan(nullptr, 0); rec; rec = fanDBF->NextFan()) {
    const std::string name = FixedText(rec->TypeName);
    // Only neighbouring records are compared, so this counts on all records of a type standing
    // together.
    if (!first && name == previous) continue;
    first = false;
    previous = name;
    // Counts each type, including those the box leaves out, because the number indexes
    // TypeHasDrawings. Records H, H, J give H number 0 and J number 1, even if H has no drawings.
    ++typeNumber;
    std::string description;
    if (const DerateTable* table = fanDBF->GetDerateTable(name.c_str()))
      description = FixedText(table->Family);
    if (typeNumber < kMaxFanTypes && TypeHasDrawings[std::size_t(typeNumber)])
      ComboBoxFanName2->addItem(ScreenText(drawing::DrawingTypeItemText(name, description)));
  }
  // The first solution sets the type, not the selected one. With no solutions, or a model code
  // that is not in the table, DrawingFanTypeIndex keeps its value.
  if (const SolutionRecord* first0 =
          findSolution && findSolution->SolutionCount > 0 ? &findSolution->Solutions[0] : nullptr) {
    const std::string code = FixedText(first0->ModelCode);
    for (std::size_t i = 0; i < drawing::kDrawingFanTypeTable.size(); ++i)
      if (code == drawing::kDrawingFanTypeTable[i]) DrawingFanTypeIndex = static_cast<int>(i);
  }
}

void TFormMainWindow::FillDrawingSizes() {
  ComboBoxSize->clear();
  // Reset before the early return, so that a position from an earlier type is never applied to the
  // new list.
  drawingSizePosition_ = -1;
  if (!fanDBF || DrawingFanTypeIndex < 0 ||
      DrawingFanTypeIndex >= static_cast<int>(drawing::kDrawingFanTypeTable.size()))
    return;
  const char* type = drawing::kDrawingFanTypeTable[std::size_t(DrawingFanTypeIndex)];
  const SolutionRecord* selected = DrawingSolution();
  // NextFan runs on into the next type, so the name is tested on each record and the loop ends at
  // the first that differs.
  for (FanRecord* rec = fanDBF->GetFan(type, 0); rec && FixedText(rec->TypeName) == type;
       rec = fanDBF->NextFan()) {
    // Before the item is added, count() is the row it is about to get. If a size occurs twice, the
    // first row is kept.
    if (selected && rec->Size == selected->FanSize && drawingSizePosition_ < 0)
      drawingSizePosition_ = ComboBoxSize->count();
    ComboBoxSize->addItem(QString::number(rec->Size));
  }
  ComboBoxSize->setCurrentIndex(ComboBoxSize->count() > 0 ? 0 : -1);
}

void TFormMainWindow::FillDrawingClasses() {
  drawingClassPosition_ = -1;
  const bool gox = DrawingFanTypeIndex == kGOX;
  ComboBoxClass->setVisible(!gox);
  LabelClass->setVisible(!gox);
  // Leaves before the list is cleared, so for GOX the hidden box still holds the classes of the
  // type shown before.
  if (gox) return;
  ComboBoxClass->clear();
  if (!fanDBF || DrawingFanTypeIndex < 0 ||
      DrawingFanTypeIndex >= static_cast<int>(drawing::kDrawingFanTypeTable.size()))
    return;
  // The classes are read from the first record of the type, whichever size is chosen.
  const FanRecord* rec =
      fanDBF->GetFan(drawing::kDrawingFanTypeTable[std::size_t(DrawingFanTypeIndex)], 0);
  if (!rec) return;
  std::array<std::string, 5> names;
  for (std::size_t k = 0; k < names.size(); ++k) names[k] = FixedText(rec->Identifiers[k]);
  const drawing::OfferedClassList offered = drawing::OfferedClasses(names);
  const SolutionRecord* selected = DrawingSolution();
  for (std::size_t k = 0; k < offered.names.size(); ++k) {
    ComboBoxClass->addItem(ScreenText(offered.names[k]));
    // A row in the box need not equal the class number, so positions carries that number for each
    // row. If the positions were 1 and 3, a ConstructionClass of 3 would select row 1.
    if (selected && offered.positions[k] == selected->ConstructionClass)
      drawingClassPosition_ = static_cast<int>(k);
  }
  ComboBoxClass->setCurrentIndex(ComboBoxClass->count() > 0 ? 0 : -1);
}

void TFormMainWindow::FillDrawingArrangements() {
  const int t = DrawingFanTypeIndex;
  for (QLabel* image : ArrangementImages) image->hide();
  // An earlier type may have hidden these, so all are shown again before the branches below hide
  // what the present type does not use.
  PanelRotDis->show();
  PanelMotor->show();
  ComboBoxArr->show();
  ComboBoxArr->clear();
  SpeedButtonEvase->hide();
  // A size that is no number stops here with the conversion error, for the types whose
  // arrangements depend on it.
  const int size = SizeDependsOnText(t) ? platform::StrToInt(ComboBoxSize->currentText().toStdString())
                                        : 0;
  int shown = 0;
  if (t == kGOX) {
    ComboBoxArr->hide();
    PanelRotDis->hide();
    PanelMotor->hide();
    shown = kArrGOX;
  } else if (t == kHDW || t == kJDW) {
    PanelMotor->hide();
    shown = 1;
  } else if (t == kZMN) {
    SpeedButtonEvase->show();
    shown = 4;
  }
  for (const std::string& name : drawing::OfferedArrangements(t, size)) ComboBoxArr->addItem(Text(name));
  // The picture here goes by type: 0 is Arrangement 1, 1 is 3d, 4 is Arrangement 8 and 7 is GOX.
  // Once the user picks an arrangement, ComboBoxArrChange goes by the text instead.
  ShowPicture(ArrangementImages[std::size_t(shown)], ArrangementPictureRect(PanelArr->size()),
              [shown] { return drawingtab::ArrangementPicture(shown); });
  ComboBoxArr->setCurrentIndex(ComboBoxArr->count() > 0 ? 0 : -1);
}

void TFormMainWindow::ComboBoxArrChange() {
  CheckMaxMotorFrame();
  const QString arrangement = ComboBoxArr->currentText();
  for (QLabel* image : ArrangementImages) image->hide();
  for (int i = 0; i < 7; ++i) {
    if (arrangement == QLatin1String(kArrangementNames[i])) {
      ShowPicture(ArrangementImages[std::size_t(i)], ArrangementPictureRect(PanelArr->size()),
                  [i] { return drawingtab::ArrangementPicture(i); });
    }
  }
  const bool motor = arrangement != QLatin1String("Arrangement 3d") &&
                     arrangement != QLatin1String("Arrangement 3s");
  PanelMotor->setVisible(motor);
  FillDrawingDischarges();
}

void TFormMainWindow::FillDrawingDischarges() {
  // Taken before the list is cleared, so that the user's discharge survives a change of
  // arrangement.
  const QString shown = ComboBoxDis->currentText();
  ComboBoxDis->clear();
  const int t = DrawingFanTypeIndex;
  const std::string arrangement = ComboBoxArr->currentText().toStdString();
  // Only family 2 with Arrangement 9s reads the size here.
  const bool family2 = t == kKVL || t == kW || t == kXJ;
  // The fraction is cut off, so a size typed as 36.5 is passed to the rules as 36.
  const int size = family2 && arrangement == "Arrangement 9s"
                       ? static_cast<int>(platform::StrToFloat(ComboBoxSize->currentText().toStdString()))
                       : 0;
  for (const std::string& name : drawing::OfferedDischarges(t, arrangement, size))
    ComboBoxDis->addItem(Text(name));
  const int keep = ComboBoxDis->findText(shown);
  // A discharge that is no longer offered, or typed text that matches no item, gives way to the
  // first item; an empty list leaves nothing chosen.
  ComboBoxDis->setCurrentIndex(keep >= 0 ? keep : (ComboBoxDis->count() > 0 ? 0 : -1));
  ShowDischargePicture();
}

void TFormMainWindow::ShowDischargePicture() {
  for (QLabel* image : DischargeImages) image->hide();
  const QRect place = FractionRect(PanelRotDis->size(), 0.156, 0.3, 0.687, 0.667);
  const QString rotation = ComboBoxRot->currentText();
  if (rotation != QLatin1String("CW") && rotation != QLatin1String("CCW")) return;
  const int position = drawing::DischargePosition(ComboBoxDis->currentText().toStdString());
  // A text that is no known discharge, such as one half typed, shows no picture; it must not reach
  // the index below.
  if (position < 0) return;
  const bool counterClockwise = rotation == QLatin1String("CCW");
  // The images lie in pairs, clockwise first: position 3 uses image 6 for CW and 7 for CCW.
  ShowPicture(DischargeImages[std::size_t(2 * position + counterClockwise)], place,
              [=] { return drawingtab::DischargePicture(position, counterClockwise); });
}

void TFormMainWindow::ComboBoxRotChange() { ShowDischargePicture(); }
void TFormMainWindow::ComboBoxDisChange() { ShowDischargePicture(); }

void TFormMainWindow::SelectDrawingMotorFrame() {
  DrawingTitles.customMotor = false;
  DrawingTitles.motorText.clear();
  const int speed = platform::StrToInt(EditSpeed->text().toStdString());
  const double factor = unittext::Factor(factorslot::kPower);
  // Takes the display factor out again, so that the frame is chosen by horsepower in any unit:
  // with a factor of 0.746, a shown 7.46 gives 10. A factor of 0 counts as 1 to avoid dividing by
  // zero.
  const double horsepower = platform::StrToFloat(EditPower->text().toStdString()) /
                            (factor != 0 ? factor : 1.0);
  ComboBoxFrame->clear();
  for (const char* frame : drawing::kMotorFrameTable) ComboBoxFrame->addItem(frame);
  const drawing::MotorChoice choice = drawing::SelectMotorFrame(speed, horsepower);
  DrawingTitles.customMotor = choice.customMotor;
  ComboBoxFrame->setCurrentIndex(choice.frameIndex);
  // Remembers the automatic choice; ComboBoxFrameChange does not touch it when the user takes
  // another frame.
  AutoFrameIndex = choice.frameIndex;
  DrawingTitles.motorText = choice.motorText;
}

void TFormMainWindow::ComboBoxFrameChange() {
  DrawingTitles.motorText.clear();
  const int index = drawing::MotorFrameIndex(ComboBoxFrame->currentText().toStdString());
  DrawingTitles.motorText = drawing::FrameMotorText(index);
  CheckMaxMotorFrame();
}

void TFormMainWindow::CheckMaxMotorFrame() {
  const int t = DrawingFanTypeIndex;
  // UC and GOX have no fan drawing whatever the frame.
  if (t == kUC || t == kGOX) {
    SpeedButtonFan->setText(QStringLiteral("     Fan Drawing"));
    SpeedButtonFan->setEnabled(false);
    return;
  }
  // Looked up by text, because typing in the box does not move its current index. A typed size
  // that is not in the list gives -1.
  const int sizePosition = ComboBoxSize->findText(ComboBoxSize->currentText());
  const std::optional<int> limit =
      drawing::MaxMotorFrame(t, ComboBoxArr->currentText().toStdString(), sizePosition);
  const int frame = drawing::MotorFrameIndex(ComboBoxFrame->currentText().toStdString());
  // Frames compare by their row in the frame table, and the limit itself is allowed: with a limit
  // of 12, frame 12 passes and 13 is over. Where the rules give no limit, any frame passes.
  if (limit && frame > *limit) {
    SpeedButtonFan->setText(QStringLiteral("Over Max Frame"));
    SpeedButtonFan->setEnabled(false);
  } else {
    // Undoes an earlier "Over Max Frame", which would otherwise stay on the button after a smaller
    // frame is chosen.
    SpeedButtonFan->setText(QStringLiteral("     Fan Drawing"));
    SpeedButtonFan->setEnabled(true);
  }
}

void TFormMainWindow::ComboBoxFanName2Change() {
  // Set first, since each call below reads it.
  DrawingFanTypeIndex = drawing::FanTypeIndexOfItem(RecordText(ComboBoxFanName2->currentText()));
  ApplyDrawingTypeRule();
  FillDrawingSizes();
  FillDrawingClasses();
  FillDrawingArrangements();
  FillDrawingDischarges();
  CheckMaxMotorFrame();
}

void TFormMainWindow::ComboBoxSizeChange() {
  // Refilling puts the arrangement back to the first one offered for the new size. The frame limit
  // depends on both, so it is checked afterwards.
  FillDrawingArrangements();
  CheckMaxMotorFrame();
}
