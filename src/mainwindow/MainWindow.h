#pragma once
// The main window: a page control with the Conditions, Schedule, Selections, Curve, Proposal,
// Sound and Drawing pages, the tool bar, the main menu and the schedule grid's pop-up menu.
// Controls carry their design names as member names and as object names.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "drawings/sheet/DrawingRequest.h"
#include "engine/Density.h"
#include "engine/SoundSink.h"
#include "mainwindow/ProjectFile.h"
#include "mainwindow/ShownFigures.h"
#include "output/PageContext.h"
#include "output/ResultPages.h"
#include "output/SolutionGrid.h"

class FanData;
class QAction;
class QCheckBox;
class QComboBox;
class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QShowEvent;
class QTabWidget;
class QToolBar;
class QToolButton;
class StringGrid;
namespace platform::qt {
class Canvas;
class PaintBox;
}  // namespace platform::qt
struct ScheduleEntry;
struct SolutionRecord;

// ---- Program-wide data kept with the main window ----

extern std::string ProjectFileName;  // the open project's file
// One flag per fan-type list item: the type has dimension drawings.
inline constexpr int kMaxFanTypes = 101;
extern std::array<std::uint8_t, kMaxFanTypes> TypeHasDrawings;
extern std::uint8_t RowClickPageFlip;

// The Conditions page's psychrometric values between its handlers (internal units unless said).
extern double PageAltitude;    // ft
extern double PageBarometer;   // in Hg
extern double PageWetBulbC;    // °C
extern double PageDryBulbC;    // °C
extern double PageHumidity;    // %
extern double PageWetBulb;     // °F, or °C in metric units

inline constexpr std::array<const char*, 12> kScheduleGridHeaderTexts = {
    "TAG", "SIZE", "TYPE", "CL", "WIDTH", "ACFM", "SP", "RPM", "BHP", "DENSITY", "% SE", "LwA"};
inline constexpr std::array<const char*, 15> kSolutionGridHeaderTexts = {
    "SIZE", "TYPE", "CL",  "RPM", "BHP",   "MBHP",  "CBHP", "OV",
    "TS",   "MAX RPM", "%SE", "LwA", "T-VIV", "T-DMP", "XTRA"};
// Header texts as shown now (Windows-1252 bytes, like the unit labels they take in).
extern std::array<std::string, 12> ScheduleGridHeaders;
extern std::array<std::string, 15> SolutionGridHeaders;

inline constexpr int kEnterKey = 13;

// The texts of the Conditions page: their names in messages, how many characters a record
// keeps and how many the edits take when typed.
inline constexpr const char* kCustomerName = "Customer ID";
inline constexpr const char* kJobLocationName = "Job Location";
inline constexpr const char* kFanTagName = "Fan Tag";
inline constexpr const char* kQuotationName = "Quotation";
inline constexpr std::size_t kCustomerLength = 26;
inline constexpr std::size_t kJobLocationLength = 40;
inline constexpr std::size_t kFanTagLength = 20;
inline constexpr std::size_t kQuotationLength = 10;
inline constexpr int kCustomerTyped = 25;
inline constexpr int kJobLocationTyped = 39;

// The fan types that have dimension drawings; the position is the Drawing tab's type index.
inline constexpr std::array<const char*, 10> DrawingFanTypeTable = {
    "H", "HDW", "J", "JDW", "UC", "KVL", "W", "GOX", "XJ", "ZMN"};

// Page indexes of TabControl.
enum MainPage : int {
  PageConditions = 0,
  PageSchedule = 1,
  PageSelections = 2,
  PageCurve = 3,
  PageProposal = 4,
  PageSound = 5,
  PageDrawing = 6,
};

// The main window also receives every sound-power calculation (the pages show the last one).
class TFormMainWindow : public QMainWindow, public SoundSink {
  Q_OBJECT

 public:
  explicit TFormMainWindow(QWidget* parent = nullptr);
  ~TFormMainWindow() override;

  // Sizes the window to the screen, writes the unit captions, places every control and
  // refills the schedule grid.
  void LayoutMainWindow();
  // Places every control for the current page size (also run when the pages resize).
  void PlaceControls();
  // Rebuilds the schedule grid, the title labels, the result tabs and the Conditions page; the
  // grid's row becomes the current entry's.
  void RefreshSchedule();
  // The same with the grid's row moved to `row` (a move runs the row click).
  void RefreshScheduleAt(int row);
  // Shows the current entry of the schedule on the Conditions page.
  void ShowConditions();
  void FillFanTypeCombo();
  void FillMetalCombo();
  // Checks (when check is set) and stores the Conditions page into schedule entry `index`;
  // false when a check or the air-state refresh failed.
  bool StoreConditions(bool check, int index);
  // Checks the air-state fields and stores them into ConditionsAirState (not the density).
  bool CalcConditionsDensity();
  // CalcConditionsDensity, then the density of ConditionsAirState into EditDensity.
  bool RefreshConditionsDensity();
  // False, after its message, when the humidity of ConditionsAirState weighs more than its
  // barometer: no density can be computed for it.
  bool ConditionsVapourFits() const;
  // The number in text truncated toward zero, as an integer text.
  static std::string WholeDegreesText(const std::string& text);
  // Searches the current entry, rating the classes at maxTemperatureF; returns the count.
  int RunSearch(int maxTemperatureF);
  // The search for the current entry without reading the page, at the entry's own
  // temperatures, with its messages.
  void RerunSelection();
  // A stored line on the page is worked on in a copy, the working entry, which becomes the
  // current entry: the line changes only when Add stores over it. Returns its index.
  int WorkOnWorkingEntry();
  // The Conditions page's converted fields (MainWindowFigures.cpp): flow, the pressures, the
  // temperatures, the altitude or barometer and the density. A field shows a stored figure
  // (internal units) converted to the units in force and rounded to its precision, and
  // remembers it; reading it gives that figure back while the field still shows it in the same
  // units, otherwise the number typed converted to internal units (a text that is no number
  // raises the conversion error).
  void ShowFigure(QLineEdit* field, double value);
  double FieldFigure(const QLineEdit* field) const;
  // What the Conditions page shows, typed or not, kept across a change of units: the texts,
  // the converted fields' figures in internal units, the lists, boxes and modes.
  struct KeptPage {
    std::vector<std::pair<QLineEdit*, QString>> texts;
    std::vector<std::pair<QLineEdit*, double>> figures;
    std::array<int, 3> lists{};
    std::vector<bool> boxes;
    std::uint8_t altitudeMode = 0;
    bool wetBulb = false;
  };
  KeptPage KeepConditionsPage() const;
  // Shows a kept page again in the units in force.
  void ShowKeptConditionsPage(const KeptPage& page);
  // The figure a converted field stands for: the one shown while it is untouched, else its
  // typed number read in the units the page was last shown in; none for a text that is no
  // number.
  std::optional<double> KeptFigure(const QLineEdit* field) const;
  // The units the Conditions page was last shown in: the factors of flow, pressure, density,
  // altitude and barometer, and whether temperatures were in °F.
  struct PageUnitSet {
    double volume = 1.0, pressure = 1.0, density = 1.0, elevation = 1.0, barometer = 1.0;
    bool english = true;
  };
  PageUnitSet PageUnits;
  static PageUnitSet UnitsInForce();
  // A converted field's figure read in the given units.
  double FigureIn(const QLineEdit* field, const PageUnitSet& units) const;
  // The barometer of the altitude-or-barometer field in its mode (in Hg); PageBarometer when
  // the field is empty.
  double FieldBarometer() const;
  // Makes the Conditions page the active one and runs its enter step, also when it is active.
  void EnterConditionsPage();

  // The solution of the solution grid's selected row when it can be added, else null.
  const SolutionRecord* ChosenSolution() const;
  // Copies the chosen solution into `entry`: its own figures, the class, efficiency and LwA
  // as the grid shows them.
  void StoreChosenSolution(ScheduleEntry& entry);
  // The working entry still holds the duty of the last search and a solution is chosen.
  bool WorkingRowSearched() const;
  // The two ways of Add: the working entry with its solution replaces grid row `row`, or
  // becomes the last line before a new working entry from the page (false when the page
  // was refused).
  bool OverwriteScheduleLine(int row);
  bool AppendWorkingEntry();
  // Where a PDF file went, in the status bar, when no viewer was opened on it.
  void ShowWrittenFile(const std::string& file, bool opened);
  // The shell opens the drawing just written; where it went is shown when that fails.
  void OpenWrittenDrawing();
  // Writes the project into / reads it from a file; false (after its message) when that failed.
  bool SaveSchedule(const std::string& fileName);
  bool ReadSchedule(const std::string& fileName);

  // SoundSink: the last octave bands and LwA go to this window and to pdfFanCurves.
  void SoundPowerComputed(const double octaveBandLw[8], double lwa) override;

  // Handlers.
  void FormShow();
  void FormDestroy();
  // Whether the last close of this window asked the exit questions and was let through.
  bool ExitAnswered() const { return exitAnswered_; }
  void Save1Click();
  void ConditionsSheetEnter();
  void ConditionsSheetExit();
  void CheckBoxInletBoxClick();
  void CheckBoxInletBoxVanesClick();
  void RadioButtonRelHumClick();
  void RadioButtonWBTempClick();
  void ComboBoxFanNameChange();
  void ButtonAltBarPressClick();
  void ButtonSpecGravClick();
  void EditTempFExit();
  void EditTempExit();
  void EditBarAltExit();
  void EditHumTempExit();
  void EditInletExit();
  void EditSpecGravExit();
  void ButtonMakeASelectionClick();
  void ButtonGenerateRPMCurveClick();
  void ButtonDriverRPMClick();
  void ButtonAlterCriteriaClick();
  void ButtonResetClick();
  // Schedule page.
  void AddFanButtonClick();
  void StringGridScheduleListClick();
  void ScheduleSheetEnter();
  void ScheduleSheetExit();
  void ButtonPreviousFanClick();
  void ButtonNextFanClick();
  void DeleteClick();
  void Copy1Click();
  void Paste1Click();
  void PopupMenu1Popup();
  // Project files.
  void New1Click();
  void Open1Click();
  void SaveAs1Click();
  void ExitClick();
  void ToolButtonShowFanLawsClick();
  void ToolButtonShowUnitsClick();
  void ToolButtonConversionTablesClick();
  void ToolButtonDescriptionClick();
  void ToolButtonSpeedTorqueClick();
  void VIVCurves1Click();

  // ---- Result pages and output commands ----
  // Refills the solution grid, its scroll bar and cover panel from findSolution.
  void FillSolutionGrid();
  void FillSolutionRows(GridEfficiency efficiency);
  // The grid's rows follow the solutions they show: refilled, the solutions' own figures
  // kept, wherever a solution, their number or the grid's scroll changed since its last fill.
  void FollowSolutions();
  // What the grid was last filled from.
  std::string GridSolutionsTaken() const;
  // A solution's point moved on its curves: the grid and the pages show it at once.
  void ShowMovedPoint(const SolutionRecord& solution);
  // Shows the Selections page's warnings that are due, one box at a time and in their order:
  // the high elevation, then the grid's. Called outside any paint; while a box is open a
  // further call leaves the rest to the one already running.
  void ShowPageWarnings();
  bool ShowNextPageWarning();
  void StringGridSolutionClick();
  void ViewFanCurves1Click();
  void MoreFansScrollBarChange();
  void SelectionsSheetEnter();
  void SelectionsSheetExit();
  void CurveSheetEnter();
  void CurveSheetShow();
  void CurveSheetExit();
  void ProposalSheetEnter();
  void ProposalSheetShow();
  void ProposalSheetExit();
  void SoundSheetEnter();
  void PaintBoxSelectionsPaint(platform::qt::Canvas& canvas);
  void PaintBoxCurvesPaint(platform::qt::Canvas& canvas);
  void PaintBoxCurvesMouseDown(int x, int y);
  void PaintBoxProposalPaint(platform::qt::Canvas& canvas);
  void PaintBoxSoundOutputPaint(platform::qt::Canvas& canvas);
  void ToolButton5Click();  // "Print Screen."
  void PrintClick();        // File > "Print"
  void CBClick();           // File > "ClipBoard"
  void ToolButton6Click();  // "Make PDF of screen."
  void ToolButton7Click();  // "Open Adobe PDF Reader."
  void EnablePageOutputs(bool on);
  bool ActivePageHasOutput() const;
  // False, with the results cleared and a word on the status bar until the next search, when
  // the database window deleted a size they list. Run before the results are shown or read.
  bool ResultsMatchDatabase();
  // What the page renderers read of this window.
  PageContext MakePageContext();
  // The maker's own tools: the "InHouse" menu and the "Conversion Table" item, hidden unless
  // the program was started for the maker's staff.
  void ShowInHouseTools();
  void FanDatabase1Click();
  void RangedCurves1Click();
  void FanTables1Click();
  void ConversionTable1Click();

  // ---- Drawing page (MainWindowDrawingTab.cpp, MainWindowDrawingCommands.cpp) ----
  void DrawingSheetEnter();
  void ComboBoxFanName2Change();
  void ComboBoxSizeChange();
  void ComboBoxArrChange();
  void ComboBoxRotChange();
  void ComboBoxDisChange();
  void ComboBoxFrameChange();
  void FillDrawingFanTypes();
  void FillDrawingSizes();
  void FillDrawingClasses();
  void FillDrawingArrangements();
  void FillDrawingDischarges();
  void ShowDischargePicture();
  void SelectDrawingMotorFrame();
  void CheckMaxMotorFrame();
  void SpeedButtonFanClick();
  void SpeedButtonFlangeClick();
  void SpeedButtonEvaseClick();
  void SpeedButtonWendoClick();
  // The page after the results were cleared: no size, speed, power or frame of theirs.
  void DrawingResultsCleared();
  // No speed or power of a solution: every frame listed, none chosen, no motor text.
  void ClearDrawingMotor();
  // Asks for the file and writes the drawing; true when one was written.
  bool SaveDrawingPdf();
  void SetDrawingPerformanceTexts();
  // The request the selectors, the job fields and the title texts describe.
  DrawingRequest MakeDrawingRequest() const;

  // Drawing tab state: the fan type index, the frame chosen on entry, the title texts and the
  // sheet switches the writer reads.
  int DrawingFanTypeIndex = 0;
  int AutoFrameIndex = 0;
  DrawingTitleTexts DrawingTitles;
  bool flangeDrawingMode = false;
  bool evaseDrawingMode = false;
  std::filesystem::path fanValueFile;  // while the fan value file is written

  // ---- Members ----
  // Solution grid and page switches.
  bool GridMessagesOn = true;
  std::string GridFilledFrom;  // GridSolutionsTaken() at the grid's last fill
  bool WheelSpeedWarningArmed = true;
  bool SpeedLimitWarningArmed = true;
  bool EmptyResultWarningArmed = true;
  bool ElevationWarningArmed = true;
  // What the last fill of the grid found, for its warnings.
  bool GridHasWheelSpeedClass = false;
  bool GridHasSpeedLimitClass = false;
  bool GridEmpty = false;
  // The solutions of findSolution come from a search of SearchedEntry and can be added.
  bool SolutionsAddable = false;
  // The fan list's stamp the results were last found whole under; cleared since the search.
  std::uint64_t ResultsListStamp = 0;
  bool ResultsCleared = false;
  QLabel* LabelResultsCleared = nullptr;  // on the status bar while ResultsCleared
  // The schedule clipboard holds only lines with a searched solution of their own duty.
  bool ClipboardStorable = true;
  bool ShowingPageWarnings = false;
  bool PrintDialogWanted = false;
  bool PrintedLandscape = false;
  // The Curve page: its fan data (owned), operating point and title.
  CurvePageState CurveState;
  std::unique_ptr<FanData> CurveFanData;
  std::string CurveTitle;
  ScheduleEntry* CurrentInput = nullptr;
  SolutionRecord* CurrentSolution = nullptr;
  Density ConditionsDensity;
  Density ConditionsAirState;
  std::uint8_t AltitudeMode = 1;  // 1 altitude, 0 barometric pressure
  std::int32_t MaxTemperature = 0;  // of the last search, whole degrees as shown then
  std::int32_t SearchTemperatureF = 0;  // the same in °F, as the search rated the classes
  // The stored figures the Conditions page's converted fields were given.
  ShownFigures FiguresShown;
  std::string FanTypeCode;
  std::filesystem::path TemplatePath;
  std::filesystem::path PdfFolder;
  std::filesystem::path ScheduleFolder;
  std::filesystem::path FanValueFolder;
  std::string ProjectConnection;
  std::string ChosenFileName;
  // The file names that the open and the save dialog hold: set before each use, then what the
  // user confirmed (empty after a cancel).
  std::string OpenDialogFileName;
  std::string SaveDialogFileName;
  // The project file as this window last read or wrote it, so that a save notices a change
  // made by someone else since.
  std::string StampedProjectFile;
  projectfile::FileStamp ProjectFileStamp;
  double SoundPowerLwA = 0.0;
  std::array<double, 8> OctaveBandLw{};
  // Width and height of the pages, kept by the layout.
  double PageWidth = 0.0;
  double PageHeight = 0.0;

  // ---- Page control ----
  QTabWidget* TabControl = nullptr;
  QWidget* ConditionsSheet = nullptr;
  QWidget* ScheduleSheet = nullptr;
  QWidget* SelectionsSheet = nullptr;
  QWidget* CurveSheet = nullptr;
  QWidget* ProposalSheet = nullptr;
  QWidget* SoundSheet = nullptr;
  QWidget* DrawingSheet = nullptr;

  // ---- Conditions page ----
  QFrame* PanelConditions = nullptr;
  QFrame* PanelCustomer = nullptr;
  QLineEdit* EditCustomerID = nullptr;
  QLineEdit* EditJobLocation = nullptr;
  QLineEdit* EditFanTag = nullptr;
  QLineEdit* EditQuotation = nullptr;
  QLabel* LabelCustomerID = nullptr;
  QLabel* LabelJobLocation = nullptr;
  QLabel* LabelFanTag = nullptr;
  QLabel* LabelQuotation = nullptr;

  QFrame* PanelStandCond = nullptr;
  QLabel* LabelStandCond = nullptr;  // panel title
  QComboBox* ComboBoxFanName = nullptr;
  QLineEdit* EditCFM = nullptr;
  QLabel* LabelACFM = nullptr;
  QLineEdit* EditSP = nullptr;
  QLabel* LabelSP = nullptr;
  QLineEdit* EditTempF = nullptr;
  QLabel* LabelTemp = nullptr;
  QLineEdit* EditBarAlt = nullptr;
  QPushButton* ButtonAltBarPress = nullptr;
  QComboBox* ComboBoxDrive = nullptr;
  QLabel* LabelDrive = nullptr;
  QLineEdit* EditFanWidth = nullptr;
  QLabel* LabelFanWidth = nullptr;
  QLineEdit* EditRPM = nullptr;
  QPushButton* ButtonDriverRPM = nullptr;
  QComboBox* ComboBoxMetalName = nullptr;
  QLabel* LabelMetal = nullptr;
  QPushButton* ButtonMakeASelection = nullptr;

  QFrame* PanelAccessories = nullptr;
  QLabel* Label4 = nullptr;  // "Accessories"
  QCheckBox* CheckBoxInletVanes = nullptr;
  QCheckBox* CheckBoxArrangement3 = nullptr;
  QCheckBox* CheckBoxInletBox = nullptr;
  QCheckBox* CheckBoxInletBoxDamper = nullptr;
  QCheckBox* CheckBoxInletBoxVanes = nullptr;
  QCheckBox* CheckBoxOutletDamper = nullptr;
  QCheckBox* CheckBoxEvase = nullptr;

  QFrame* PanelCriteria = nullptr;
  QPushButton* ButtonAlterCriteria = nullptr;
  QLabel* LabelSelection = nullptr;
  QPushButton* ButtonGenerateRPMCurve = nullptr;

  QFrame* PanelOpCond = nullptr;
  QLabel* LabelOpCond = nullptr;  // panel title
  QLineEdit* EditInlet = nullptr;
  QLabel* LabelIS = nullptr;
  QLineEdit* EditASP = nullptr;
  QLabel* LabelASP = nullptr;
  QLineEdit* EditTemp = nullptr;
  QLabel* LabelStartTemp = nullptr;

  QFrame* PanelHum = nullptr;
  QLineEdit* EditHumTemp = nullptr;
  QLabel* LabelTop = nullptr;
  QRadioButton* RadioButtonRelHum = nullptr;
  QRadioButton* RadioButtonWBTemp = nullptr;

  QFrame* PanelSG = nullptr;
  QPushButton* ButtonSpecGrav = nullptr;
  QLineEdit* EditSpecGrav = nullptr;
  QLineEdit* EditMaxDesignTemp = nullptr;
  QLabel* LabelMaxDesignTemp = nullptr;
  QLineEdit* EditDensity = nullptr;
  QLabel* LabelDensity = nullptr;

  QFrame* PanelSC = nullptr;
  QLabel* LabelSC = nullptr;  // panel title
  QPushButton* ButtonPreviousFan = nullptr;
  QPushButton* ButtonNextFan = nullptr;
  QPushButton* ButtonReset = nullptr;

  // ---- Schedule page ----
  QLabel* Label16 = nullptr;  // customer
  QLabel* Label17 = nullptr;  // job location
  StringGrid* StringGridScheduleList = nullptr;
  QPushButton* Delete = nullptr;

  // ---- Selections page ----
  platform::qt::PaintBox* PaintBoxSelections = nullptr;
  StringGrid* StringGridSolution = nullptr;
  QPushButton* AddFanButton = nullptr;
  QScrollBar* MoreFansScrollBar = nullptr;
  QFrame* PanelCover = nullptr;

  // ---- Curve, Proposal and Sound pages ----
  platform::qt::PaintBox* PaintBoxCurves = nullptr;
  QFrame* PanelProposal = nullptr;
  platform::qt::PaintBox* PaintBoxProposal = nullptr;
  QFrame* PanelSound = nullptr;
  platform::qt::PaintBox* PaintBoxSoundOutput = nullptr;
  QLabel* ImageOKVLogo = nullptr;

  // ---- Drawing page ----
  QFrame* PanelGivenConditions = nullptr;
  QLabel* LabelGivenConditions = nullptr;
  QLabel* LabelFanType = nullptr;
  QComboBox* ComboBoxFanName2 = nullptr;
  QLabel* LabelSize = nullptr;
  QComboBox* ComboBoxSize = nullptr;
  QLabel* LabelClass = nullptr;
  QComboBox* ComboBoxClass = nullptr;
  QFrame* PanelRotDis = nullptr;
  QLabel* LabelRotDis = nullptr;
  QLabel* LabelRotation = nullptr;
  QLabel* LabelDischarge = nullptr;
  QComboBox* ComboBoxRot = nullptr;
  QComboBox* ComboBoxDis = nullptr;
  // Rotation and discharge pictures: UB, TAU, TH, TAD, DB, BH, BAU, each CW then CCW.
  std::array<QLabel*, 14> DischargeImages{};
  QFrame* PanelArr = nullptr;
  QLabel* LabelArr = nullptr;
  QComboBox* ComboBoxArr = nullptr;
  // ImageArr1, ImageArr3D, ImageArr3S, ImageArr4, ImageArr8, ImageArr9f, ImageArr9s,
  // ImageArrGOX.
  std::array<QLabel*, 8> ArrangementImages{};
  QFrame* PanelMotor = nullptr;
  QLabel* LabelMotor = nullptr;
  QLabel* ImageFrame = nullptr;
  QLabel* LabelMotorFrame = nullptr;
  QComboBox* ComboBoxFrame = nullptr;
  QLabel* LabelSpeed = nullptr;
  QLineEdit* EditSpeed = nullptr;
  QLabel* LabelPower = nullptr;
  QLineEdit* EditPower = nullptr;
  QPushButton* SpeedButtonEvase = nullptr;
  QPushButton* SpeedButtonFlange = nullptr;
  QPushButton* SpeedButtonFan = nullptr;
  QPushButton* SpeedButtonWendo = nullptr;

  // ---- Tool bar ----
  QToolBar* ControlBarMain = nullptr;
  QToolBar* ToolBar2 = nullptr;
  QToolButton* ToolButton2 = nullptr;
  QToolButton* ToolButton3 = nullptr;
  QToolButton* ToolButton4 = nullptr;
  QToolButton* ToolButton5 = nullptr;
  QToolButton* ToolButton6 = nullptr;
  QToolButton* ToolButton7 = nullptr;

  // ---- Main menu ----
  QMenu* File1 = nullptr;
  QAction* New1 = nullptr;
  QAction* Open1 = nullptr;
  QAction* Save1 = nullptr;
  QAction* SaveAs1 = nullptr;
  QAction* Print = nullptr;
  QAction* CB = nullptr;
  QAction* Exit = nullptr;
  QMenu* Tools1 = nullptr;
  QAction* FanLaws1 = nullptr;
  QAction* Units = nullptr;
  QAction* ConversionTable2 = nullptr;
  QAction* FanDescriptions1 = nullptr;
  QAction* VIVCurves1 = nullptr;
  QMenu* Help1 = nullptr;
  QMenu* InHouse1 = nullptr;
  QAction* FanDatabase1 = nullptr;
  QAction* RangedCurves1 = nullptr;
  QAction* FanTables1 = nullptr;
  QAction* ConversionTable1 = nullptr;

  // ---- Pop-up menu of the schedule grid ----
  QMenu* PopupMenu1 = nullptr;
  QAction* Cut1 = nullptr;
  QAction* Copy1 = nullptr;
  QAction* Paste1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  // The exit questions: a close is refused while work the user wants saved is not.
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;  // back from the database window: the check
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateConditionsPage();
  void CreateSchedulePage();
  void CreateResultPages();
  void CreateDrawingPage();
  void CreateMenus();
  void CreateToolBar();
  void ConnectHandlers();
  // The Conditions page's handlers, its Enter-key chain and its tab order.
  void ConnectConditionsHandlers();
  void ConnectScheduleHandlers();
  void ConnectProjectHandlers();
  // The caption: the application title, four blanks and the file name.
  void SetProjectCaption(const std::string& fileName);
  // The save dialog of Save As and the save; true when the project was written.
  bool SaveAsWithDialog();
  // The customer and job location edits into the schedule; false (after a message naming the
  // field) when one cannot be stored as typed.
  bool TakeCustomerFromPage();
  // Whether the customer and job location fields can be stored as they stand (a refusal is shown).
  bool CustomerTextsStorable();
  // Asks about saving a modified project; false when the project has to stay.
  bool MayLeaveProject();
  // Asks before a save replaces a project file that changed since this window read or wrote it.
  bool MayReplaceProjectFile(const std::string& fileName);
  // The questions at exit: an open conversion window's, the fan database's and the project's;
  // false keeps the program open.
  bool MayExit();
  void WriteUnitCaptions();
  // Sizes the window so that its outer frame fills the screen's available area.
  void FitFrameToScreen();
  // Runs the exit step of the page left and the enter step of the page shown.
  void PageChanged(int index);
  // The enter and exit steps of the result pages.
  void OutputPageChanged(int previous, int index);
  void ConnectOutputHandlers();
  void PrintActivePage();
  void ResultsSearched();         // the results are those of the fan list as it is now
  void CheckResultsAfterPaint();  // the check, after the paint of a result page
  void ConnectDrawingHandlers();
  // The type rule of the fan and flange buttons.
  void ApplyDrawingTypeRule();
  // The solution of the grid's selected row, or nullptr when there is none.
  SolutionRecord* DrawingSolution() const;
  // Where FillDrawingSizes and FillDrawingClasses found the selected solution (-1: not listed).
  int drawingSizePosition_ = -1;
  int drawingClassPosition_ = -1;

  // The control named `name`, found once and then kept: placing runs on every resize and
  // looks up several hundred controls by name.
  QWidget* PlacedControl(const std::string& name);
  std::unordered_map<std::string, QPointer<QWidget>> placedControls_;

  bool shown_ = false;
  bool exitAnswered_ = false;
  int activePage_ = PageConditions;
};

extern TFormMainWindow* FormMainWindow;
