// The main window's controls, its construction and its first show.
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "engine/FanDBF.h"
#include "engine/Schedule.h"
#include "mainwindow/MainWindow.h"
#include "platform/qt/StringGrid.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/PlotFanCurves.h"
#include "platform/core/DataFolder.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/PaintBox.h"
#include "platform/qt/ScreenFit.h"
#include "engine/FanData.h"

// Builds the main window's widgets, wires them up and prepares the window's first show. The
// constructor creates the tab widget and its sheets, lets the Create methods fill them, connects
// the handlers, then sets the starting state and runs the layout. Small factory helpers make most
// controls and give them object names, which match the names used for placement in
// MainWindowLayout.h. Creation sets no positions except on the Curve page, which has its own Qt
// layout. The first show runs FormShow once, which resets the schedule and derives the working
// folders; shown_ keeps later shows from repeating it.
TFormMainWindow* FormMainWindow = nullptr;

std::string ProjectFileName;
// The empty braces set each entry to 0, so no fan type counts as having drawings until an entry is
// written.
std::array<std::uint8_t, kMaxFanTypes> TypeHasDrawings{};
std::uint8_t RowClickPageFlip = 1;
// The lambda runs once at program start and copies the header texts into strings. The twelve
// entries match the twelve columns given to StringGridScheduleList and the widths in
// MainWindowPlacement, so a new column means changing all three.
std::array<std::string, 12> ScheduleGridHeaders = [] {
  std::array<std::string, 12> h;
  for (size_t i = 0; i < h.size(); ++i) h[i] = kScheduleGridHeaderTexts[i];
  return h;
}();
// Filled in the same way as the schedule headers; the fifteen entries match the columns of
// StringGridSolution.
std::array<std::string, 15> SolutionGridHeaders = [] {
  std::array<std::string, 15> h;
  for (size_t i = 0; i < h.size(); ++i) h[i] = kSolutionGridHeaderTexts[i];
  return h;
}();

namespace {

// The parent owns the new widget and deletes it, so callers keep plain pointers. The object name
// must equal the control's name in the layout tables, because rectangles are stored by name.
template <class T>
T* Make(QWidget* parent, const char* name) {
  auto* w = new T(parent);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// Gives the raised border that sets a group of controls apart. Containers that should show no
// border, such as PanelConditions or PanelProposal, are made with Make<QFrame> instead, since a
// QFrame has no frame by default.
QFrame* MakePanel(QWidget* parent, const char* name) {
  auto* panel = Make<QFrame>(parent, name);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Raised);
  return panel;
}

// The text is read as UTF-8 because some captions hold a degree sign or a superscript three; read
// as Latin-1, each of those would turn into two characters.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* utf8) {
  auto* label = Make<QLabel>(parent, name);
  label->setText(QString::fromUtf8(utf8));
  return label;
}

// A maxLength of 0 means that no limit is set here and Qt's own default stays in force.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* text, int maxLength = 0) {
  auto* edit = Make<QLineEdit>(parent, name);
  edit->setText(QString::fromUtf8(text));
  if (maxLength > 0) edit->setMaxLength(maxLength);
  return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* utf8) {
  auto* button = Make<QPushButton>(parent, name);
  button->setText(QString::fromUtf8(utf8));
  return button;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* text) {
  auto* box = Make<QCheckBox>(parent, name);
  box->setText(QString::fromUtf8(text));
  return box;
}

QComboBox* MakeList(QWidget* parent, const char* name) {
  // Drop-down lists: the user picks, never types.
  auto* combo = Make<QComboBox>(parent, name);
  combo->setEditable(false);
  return combo;
}

// The explicit hide() keeps the picture hidden when its page is shown, so it appears only after a
// later call shows it. Scaled contents make the image follow the label's size.
QLabel* MakePicture(QWidget* parent, const char* name) {
  auto* picture = Make<QLabel>(parent, name);
  picture->setScaledContents(true);
  picture->hide();
  return picture;
}

}  // namespace

TFormMainWindow::TFormMainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FormMainWindow"));
  // Set before anything is built, so that code reached during construction can already find the
  // window through the global pointer.
  FormMainWindow = this;
  // The window manager's frame is known only once the window is on the screen: the window is
  // fitted again then.
  platform::qt::RefitOnceFramed(*this, [this] { FitFrameToScreen(); });

  TabControl = Make<QTabWidget>(this, "TabControl");
  setCentralWidget(TabControl);
  ConditionsSheet = Make<QWidget>(TabControl, "ConditionsSheet");
  ScheduleSheet = Make<QWidget>(TabControl, "ScheduleSheet");
  SelectionsSheet = Make<QWidget>(TabControl, "SelectionsSheet");
  CurveSheet = Make<QWidget>(TabControl, "CurveSheet");
  ProposalSheet = Make<QWidget>(TabControl, "ProposalSheet");
  SoundSheet = Make<QWidget>(TabControl, "SoundSheet");
  DrawingSheet = Make<QWidget>(TabControl, "DrawingSheet");
  // The order of this list fixes the tab indexes. It must agree with the Page constants used as
  // indexes below and with the order of kTabCaptions.
  for (QWidget* sheet : {ConditionsSheet, ScheduleSheet, SelectionsSheet, CurveSheet,
                         ProposalSheet, SoundSheet, DrawingSheet}) {
    TabControl->addTab(sheet, QString());
  }

  // The controls, menus and tool bar must exist before the Connect calls and the layout, because
  // their member pointers are filled in by these methods.
  CreateConditionsPage();
  CreateSchedulePage();
  CreateResultPages();
  CreateDrawingPage();
  CreateMenus();
  CreateToolBar();
  ConnectHandlers();
  ConnectOutputHandlers();
  ConnectConditionsHandlers();
  ConnectScheduleHandlers();
  ConnectProjectHandlers();
  ConnectDrawingHandlers();

  // Construction proper.
  TabControl->setCurrentIndex(PageConditions);
  activePage_ = PageConditions;
  // The menu action is the entry that opens the submenu, so hiding it takes the whole menu out of
  // its parent menu.
  InHouse1->menuAction()->setEnabled(false);
  InHouse1->menuAction()->setVisible(false);
  ConversionTable2->setVisible(false);
  setWindowTitle(QGuiApplication::applicationDisplayName());
  static constexpr const char* kTabCaptions[] = {
      " Conditions ", " Schedule   ", " Selections ", " Curve      ",
      " Proposal   ", " Sound      ", " Drawing    "};
  // Captions are matched by position. count() includes hidden tabs, so it is seven here whatever
  // is visible, the same as the number of captions.
  for (int i = 0; i < TabControl->count(); ++i) {
    TabControl->setTabText(i, QString::fromLatin1(kTabCaptions[i]));
  }
  CB->setEnabled(false);
  Print->setEnabled(false);
  ButtonNextFan->setEnabled(false);
  ButtonPreviousFan->setEnabled(false);
  // Leaves only Conditions and Schedule visible. Hiding a tab, unlike removing it, keeps the
  // indexes of the others, so the Page constants stay valid.
  for (int page : {PageSelections, PageCurve, PageProposal, PageSound, PageDrawing}) {
    TabControl->setTabVisible(page, false);
  }
  CheckBoxInletBoxDamper->setEnabled(false);
  TFormUnits::InitUnitSettings();
  {
    // The schedule grid gets its first current row here; its click handler would show the
    // same entry a second time and write into the project.
    const QSignalBlocker noClick(StringGridScheduleList);
    LayoutMainWindow();
  }
  FillFanTypeCombo();
  ConditionsAirState = ConditionsDensity;
  AltitudeMode = 1;
}

// FormDestroy runs while the child widgets still exist, since Qt deletes them later, in the base
// class destructor. The global is cleared only if it still points here: when a second window has
// taken it over, destroying the first leaves it alone.
TFormMainWindow::~TFormMainWindow() {
  FormDestroy();
  if (FormMainWindow == this) FormMainWindow = nullptr;
}

// Each control's parent must be the panel that the layout tables name for it, because its
// rectangle is relative to that panel. Unless changed elsewhere, the order of creation is also the
// order in which the Tab key moves through the fields.
void TFormMainWindow::CreateConditionsPage() {
  PanelConditions = Make<QFrame>(ConditionsSheet, "PanelConditions");
  QWidget* page = PanelConditions;

  PanelCustomer = MakePanel(page, "PanelCustomer");
  EditCustomerID = MakeEdit(PanelCustomer, "EditCustomerID", "", kCustomerTyped);
  EditJobLocation = MakeEdit(PanelCustomer, "EditJobLocation", "", kJobLocationTyped);
  // The limit also applies to text set by code: a tag of 25 characters would keep its first 20.
  EditFanTag = MakeEdit(PanelCustomer, "EditFanTag", "", 20);
  EditQuotation = MakeEdit(PanelCustomer, "EditQuotation", "", 10);
  LabelCustomerID = MakeLabel(PanelCustomer, "LabelCustomerID", "Customer ID: ");
  LabelJobLocation = MakeLabel(PanelCustomer, "LabelJobLocation", "Job Location: ");
  LabelFanTag = MakeLabel(PanelCustomer, "LabelFanTag", "Fan Tag: ");
  LabelQuotation = MakeLabel(PanelCustomer, "LabelQuotation", "Quotation: ");

  PanelStandCond = MakePanel(page, "PanelStandCond");
  QWidget* sc = PanelStandCond;
  LabelStandCond = MakeLabel(sc, "LabelStandCond", "Standard Conditions");
  ComboBoxFanName = MakeList(sc, "ComboBoxFanName");
  // A fixed-pitch font gives every character the same width, so text padded with spaces lines up
  // from entry to entry.
  ComboBoxFanName->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  EditCFM = MakeEdit(sc, "EditCFM", "0");
  LabelACFM = MakeLabel(sc, "LabelACFM", "ACFM");
  EditSP = MakeEdit(sc, "EditSP", "0");
  LabelSP = MakeLabel(sc, "LabelSP", "Static Pressure (in wg)");
  EditTempF = MakeEdit(sc, "EditTempF", "70");
  LabelTemp = MakeLabel(sc, "LabelTemp", "Temperature (°F)");
  EditBarAlt = MakeEdit(sc, "EditBarAlt", "0");
  // This button and ButtonDriverRPM stand where the other rows have a label. The layout places
  // them as captions, so their natural width decides how far left they reach.
  ButtonAltBarPress = MakeButton(sc, "ButtonAltBarPress", "Altitude (ft)");
  ComboBoxDrive = MakeList(sc, "ComboBoxDrive");
  // The first item added to an empty list becomes the current one, so V-Belt Drive, index 0, is
  // the starting choice.
  ComboBoxDrive->addItems({QStringLiteral("V-Belt Drive"), QStringLiteral("Direct Drive")});
  LabelDrive = MakeLabel(sc, "LabelDrive", "Drive Arrangement");
  // The percent sign is part of the text, so code that reads a number from this field has to allow
  // for it.
  EditFanWidth = MakeEdit(sc, "EditFanWidth", "100%");
  LabelFanWidth = MakeLabel(sc, "LabelFanWidth", "Fan Width");
  EditRPM = MakeEdit(sc, "EditRPM", "1800");
  ButtonDriverRPM = MakeButton(sc, "ButtonDriverRPM", "Driver RPM");
  ComboBoxMetalName = MakeList(sc, "ComboBoxMetalName");
  LabelMetal = MakeLabel(sc, "LabelMetal", "Metal Type");
  ButtonMakeASelection = MakeButton(sc, "ButtonMakeASelection", "Make Selection");

  PanelAccessories = MakePanel(page, "PanelAccessories");
  QWidget* acc = PanelAccessories;
  Label4 = MakeLabel(acc, "Label4", "Accessories");
  CheckBoxInletVanes = MakeCheck(acc, "CheckBoxInletVanes", "Variable Inlet Vane");
  CheckBoxArrangement3 = MakeCheck(acc, "CheckBoxArrangement3", "Arrangement 3");
  CheckBoxInletBox = MakeCheck(acc, "CheckBoxInletBox", "Inlet Box");
  CheckBoxInletBoxDamper = MakeCheck(acc, "CheckBoxInletBoxDamper", "Inlet Box Damper");
  CheckBoxInletBoxVanes = MakeCheck(acc, "CheckBoxInletBoxVanes", "Inlet Box w/ Vanes");
  CheckBoxOutletDamper = MakeCheck(acc, "CheckBoxOutletDamper", "Outlet Damper");
  CheckBoxEvase = MakeCheck(acc, "CheckBoxEvase", "Evase");

  PanelCriteria = MakePanel(page, "PanelCriteria");
  ButtonAlterCriteria = MakeButton(PanelCriteria, "ButtonAlterCriteria", "Selection Criteria");
  LabelSelection = MakeLabel(PanelCriteria, "LabelSelection", "Computer Select");
  // The layout makes this label 0.8 of the panel's width, wider than its caption needs, so the
  // text has to be centred inside it.
  LabelSelection->setAlignment(Qt::AlignCenter);
  ButtonGenerateRPMCurve =
      MakeButton(PanelCriteria, "ButtonGenerateRPMCurve", "Generate Specific Fan RPM Curve");

  PanelOpCond = MakePanel(page, "PanelOpCond");
  LabelOpCond = MakeLabel(PanelOpCond, "LabelOpCond", "Optional Conditions");
  EditInlet = MakeEdit(PanelOpCond, "EditInlet", "0");
  LabelIS = MakeLabel(PanelOpCond, "LabelIS", "Inlet Static (in wg)");
  EditASP = MakeEdit(PanelOpCond, "EditASP", "0");
  LabelASP = MakeLabel(PanelOpCond, "LabelASP", "Additional SP (in wg)");
  EditTemp = MakeEdit(PanelOpCond, "EditTemp", "70");
  LabelStartTemp = MakeLabel(PanelOpCond, "LabelStartTemp", "Start Temperature (°F)");

  PanelHum = MakePanel(page, "PanelHum");
  EditHumTemp = MakeEdit(PanelHum, "EditHumTemp", "0");
  LabelTop = MakeLabel(PanelHum, "LabelTop", "% Relative Humidity");
  RadioButtonRelHum = Make<QRadioButton>(PanelHum, "RadioButtonRelHum");
  RadioButtonRelHum->setText(QStringLiteral("Relative Humidity"));
  // Both radio buttons share PanelHum as parent, which makes them exclusive: checking one unchecks
  // the other. The starting choice fits the caption of LabelTop.
  RadioButtonRelHum->setChecked(true);
  RadioButtonWBTemp = Make<QRadioButton>(PanelHum, "RadioButtonWBTemp");
  RadioButtonWBTemp->setText(QStringLiteral("WB Temp"));

  PanelSG = MakePanel(page, "PanelSG");
  ButtonSpecGrav = MakeButton(PanelSG, "ButtonSpecGrav", "Specific Gravity");
  EditSpecGrav = MakeEdit(PanelSG, "EditSpecGrav", "1");
  EditMaxDesignTemp = MakeEdit(PanelSG, "EditMaxDesignTemp", "70");
  LabelMaxDesignTemp = MakeLabel(PanelSG, "LabelMaxDesignTemp", "Max. Design Temp  (°F)");
  // The starting texts of this panel belong together: a specific gravity of 1 is standard air,
  // 0.0750 lb/ft³ at 70 °F.
  EditDensity = MakeEdit(PanelSG, "EditDensity", "0.0750");
  LabelDensity = MakeLabel(PanelSG, "LabelDensity", "Density (lb/ft ³)");

  PanelSC = MakePanel(page, "PanelSC");
  LabelSC = MakeLabel(PanelSC, "LabelSC", "Schedule Control:");
  ButtonPreviousFan = MakeButton(PanelSC, "ButtonPreviousFan", "View Previous Fan");
  ButtonNextFan = MakeButton(PanelSC, "ButtonNextFan", "View Next Fan");
  ButtonReset = MakeButton(PanelSC, "ButtonReset", "Reset");
}

void TFormMainWindow::CreateSchedulePage() {
  Label16 = Make<QLabel>(ScheduleSheet, "Label16");
  Label17 = Make<QLabel>(ScheduleSheet, "Label17");
  // ScheduleTitleRect makes these labels half the page wide whatever their text, so the alignment
  // is what centres the titles over the grid.
  for (QLabel* title : {Label16, Label17}) title->setAlignment(Qt::AlignCenter);
  // Built without Make because the constructor also takes the column count; the object name is
  // therefore set by hand.
  StringGridScheduleList = new StringGrid(12, ScheduleSheet);
  StringGridScheduleList->setObjectName(QStringLiteral("StringGridScheduleList"));
  // Lets the user select a run of neighbouring entries, while the solution grid below allows a
  // single one.
  StringGridScheduleList->setSelectionMode(QAbstractItemView::ContiguousSelection);
  // With this policy a right click emits customContextMenuRequested, and the handler of that
  // signal decides what to show.
  StringGridScheduleList->setContextMenuPolicy(Qt::CustomContextMenu);
  StringGridScheduleList->SetFittedCells();
  Delete = MakeButton(ScheduleSheet, "Delete", "Delete Current Selection");
}

void TFormMainWindow::CreateResultPages() {
  PaintBoxSelections = Make<platform::qt::PaintBox>(SelectionsSheet, "PaintBoxSelections");
  StringGridSolution = new StringGrid(15, SelectionsSheet);
  StringGridSolution->setObjectName(QStringLiteral("StringGridSolution"));
  StringGridSolution->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGridSolution->SetFittedCells();
  AddFanButton = MakeButton(SelectionsSheet, "AddFanButton", "Add Current Fan to Schedule");
  MoreFansScrollBar = Make<QScrollBar>(SelectionsSheet, "MoreFansScrollBar");
  MoreFansScrollBar->setOrientation(Qt::Vertical);
  // Created last on this sheet, so it lies above its siblings. ComputeMainWindowLayout returns no
  // rectangle for it.
  PanelCover = Make<QFrame>(SelectionsSheet, "PanelCover");

  // The Curve page keeps its design: the paint box fills the page.
  PaintBoxCurves = Make<platform::qt::PaintBox>(CurveSheet, "PaintBoxCurves");
  // The Qt layout resizes the paint box with the sheet, so the placement tables need no entry for
  // it; the zero margins let it reach the edges.
  auto* curveLayout = new QVBoxLayout(CurveSheet);
  curveLayout->setContentsMargins(0, 0, 0, 0);
  curveLayout->addWidget(PaintBoxCurves);

  PanelProposal = Make<QFrame>(ProposalSheet, "PanelProposal");
  // Its parent is the panel and not the sheet, so the layout places it at (0, 0) with the panel's
  // size.
  PaintBoxProposal = Make<platform::qt::PaintBox>(PanelProposal, "PaintBoxProposal");
  PanelSound = Make<QFrame>(SoundSheet, "PanelSound");
  PaintBoxSoundOutput = Make<platform::qt::PaintBox>(PanelSound, "PaintBoxSoundOutput");
  ImageOKVLogo = MakePicture(ProposalSheet, "ImageOKVLogo");
}

void TFormMainWindow::CreateDrawingPage() {
  QWidget* page = DrawingSheet;
  PanelGivenConditions = MakePanel(page, "PanelGivenConditions");
  LabelGivenConditions = MakeLabel(PanelGivenConditions, "LabelGivenConditions", "Given Conditions");
  LabelFanType = MakeLabel(PanelGivenConditions, "LabelFanType", "Fan Type:");
  ComboBoxFanName2 = MakeList(PanelGivenConditions, "ComboBoxFanName2");
  ComboBoxFanName2->setFont(platform::qt::MakeFont(QStringLiteral("Courier New"), 0));
  LabelSize = MakeLabel(PanelGivenConditions, "LabelSize", "Size:");
  ComboBoxSize = MakeList(PanelGivenConditions, "ComboBoxSize");
  LabelClass = MakeLabel(PanelGivenConditions, "LabelClass", "Class:");
  ComboBoxClass = MakeList(PanelGivenConditions, "ComboBoxClass");

  PanelRotDis = MakePanel(page, "PanelRotDis");
  LabelRotDis = MakeLabel(PanelRotDis, "LabelRotDis", "Rotation/Discharge");
  LabelRotation = MakeLabel(PanelRotDis, "LabelRotation", "Rotation:");
  LabelDischarge = MakeLabel(PanelRotDis, "LabelDischarge", "Discharge:");
  ComboBoxRot = MakeList(PanelRotDis, "ComboBoxRot");
  ComboBoxDis = MakeList(PanelRotDis, "ComboBoxDis");
  // The position in this table is the index in DischargeImages. Names come in pairs, CW at an even
  // index and CCW right after it: index 4 is ImageTHCW and index 5 is ImageTHCCW. Keep the pairs
  // together when changing the table.
  static constexpr const char* kDischargeImageNames[14] = {
      "ImageUBCW",  "ImageUBCCW", "ImageTAUCW", "ImageTAUCCW", "ImageTHCW",
      "ImageTHCCW", "ImageTADCW", "ImageTADCCW", "ImageDBCW",  "ImageDBCCW",
      "ImageBHCW",  "ImageBHCCW", "ImageBAUCW", "ImageBAUCCW"};
  for (size_t i = 0; i < DischargeImages.size(); ++i) {
    DischargeImages[i] = MakePicture(PanelRotDis, kDischargeImageNames[i]);
  }

  PanelArr = MakePanel(page, "PanelArr");
  LabelArr = MakeLabel(PanelArr, "LabelArr", "Arrangement");
  ComboBoxArr = MakeList(PanelArr, "ComboBoxArr");
  // Here too the position is the index, in ArrangementImages, so inserting a name shifts every
  // picture after it.
  static constexpr const char* kArrangementImageNames[8] = {
      "ImageArr1", "ImageArr3D", "ImageArr3S", "ImageArr4",
      "ImageArr8", "ImageArr9f", "ImageArr9s", "ImageArrGOX"};
  for (size_t i = 0; i < ArrangementImages.size(); ++i) {
    ArrangementImages[i] = MakePicture(PanelArr, kArrangementImageNames[i]);
  }

  PanelMotor = MakePanel(page, "PanelMotor");
  LabelMotor = MakeLabel(PanelMotor, "LabelMotor", "Motor");
  // Made with Make and not MakePicture, so it is not hidden at the start as the discharge and
  // arrangement pictures are.
  ImageFrame = Make<QLabel>(PanelMotor, "ImageFrame");
  ImageFrame->setScaledContents(true);
  LabelMotorFrame = MakeLabel(PanelMotor, "LabelMotorFrame", "Motor Frame:");
  ComboBoxFrame = MakeList(PanelMotor, "ComboBoxFrame");
  LabelSpeed = MakeLabel(PanelMotor, "LabelSpeed", "Speed (rpm):");
  EditSpeed = MakeEdit(PanelMotor, "EditSpeed", "");
  LabelPower = MakeLabel(PanelMotor, "LabelPower", "Power (bhp):");
  EditPower = MakeEdit(PanelMotor, "EditPower", "");

  SpeedButtonEvase = MakeButton(page, "SpeedButtonEvase", "Evase Drawing");
  SpeedButtonFlange = MakeButton(page, "SpeedButtonFlange", "Flange Drawing");
  SpeedButtonFan = MakeButton(page, "SpeedButtonFan", "     Fan Drawing");
  // The fan value hand-over is not offered from the window.
  SpeedButtonWendo = MakeButton(page, "SpeedButtonWendo", "     Fan Value");
  SpeedButtonWendo->setEnabled(false);
  SpeedButtonWendo->hide();
}

// Runs for every show, including a restore by the window system, and clears exitAnswered_ each
// time; only the part under shown_ is limited to the first show.
void TFormMainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Shown again after a close: the next close asks again.
  exitAnswered_ = false;
  // A spontaneous event comes from the window system, for example when a minimised window is
  // restored. Showing the window again after a close is not spontaneous, but shown_ is already
  // true by then, so FormShow is skipped in both cases.
  if (!shown_ && !event->spontaneous()) {
    // Set before FormShow so that a show event arriving while it runs cannot start it a second
    // time.
    shown_ = true;
    FormShow();
    // The Conditions page is shown with the window.
    if (TabControl->currentIndex() == PageConditions) ConditionsSheetEnter();
  }
}

void TFormMainWindow::FormShow() {
  // The reset comes before RefreshSchedule so that the refresh shows the emptied state. schedule,
  // plotFanCurves and fanDBF may each be null here, and the step that needs one is then skipped or
  // falls back.
  if (schedule) schedule->Reset();
  RefreshSchedule();
  if (plotFanCurves) plotFanCurves->ShowGrid = 0;
  // The fan database's folder wins when it is set; a missing database or an empty path falls back
  // to the platform's data folder.
  const std::filesystem::path folder =
      fanDBF && !fanDBF->DataFolder.empty() ? fanDBF->DataFolder : platform::DataFolder();
  // The four paths are only composed here; nothing is created or checked on disk. With the folder
  // /data/fans they become /data/fans/Table.mdb, /data/fans/PDF and so on.
  TemplatePath = folder / "Table.mdb";
  PdfFolder = folder / "PDF";
  ScheduleFolder = folder / "Schedule";
  FanValueFolder = folder / "Fan Value";
  // The user types first into the head of the Enter-key chain.
  EditCustomerID->setFocus();
}
