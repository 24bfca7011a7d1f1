// The result pages' handlers and the output commands of the main window: the solution grid,
// the Selections, Curve, Proposal and Sound pages' enter, exit and paint steps, and Print,
// ClipBoard and the PDF tool buttons. The drawing itself lives in src/output.
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <string>

#include "engine/FanData.h"
#include "engine/FanDBF.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PageText.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/MakerLogo.h"
#include "output/OutputCommands.h"
#include "output/PDFFanCurves.h"
#include "output/PdfFileDialog.h"
#include "output/PlotFanCurves.h"
#include "output/SolutionGrid.h"
#include "output/SolutionPoint.h"
#include "output/VIVForm.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Handler.h"
#include "platform/qt/PaintBox.h"
#include "platform/qt/ScreenFit.h"
#include "platform/qt/StringGrid.h"

using namespace pagetext;
using platform::qt::Guarded;

namespace {

constexpr int kDefaultRowHeight = 20;
constexpr int kGridLineWidth = 1;

// A theme icon, or a small drawing of our own where the theme has none.
QIcon ThemeIcon(const char* name, void (*draw)(QPainter&)) {
  QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
  if (!icon.isNull()) return icon;
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  return QIcon(pixmap);
}

void DrawPrinter(QPainter& p) {
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(7, 2.5, 10, 7));    // paper going in
  p.setBrush(QColor(120, 120, 130));
  p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 2, 2);  // body
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6, 15.5, 12, 6));   // paper coming out
  p.drawLine(QPointF(8, 18), QPointF(16, 18));
}

void DrawDocument(QPainter& p) {
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::white);
  const QPointF page[] = {{5, 2.5}, {15, 2.5}, {19.5, 7}, {19.5, 21.5}, {5, 21.5}};
  p.drawPolygon(page, 5);
  p.drawLine(QPointF(15, 2.5), QPointF(15, 7));
  p.drawLine(QPointF(15, 7), QPointF(19.5, 7));
  p.setPen(QPen(QColor(200, 30, 30), 1.6));
  for (int y : {11, 14, 17}) p.drawLine(QPointF(8, y), QPointF(17, y));
}

// A box opened while a scroll arrow is held down takes the button's release, and the scroll
// bar would go on repeating behind it to its end: let go of the scroll bar first.
void ReleaseScrollBar(QScrollBar& bar) {
  const QPointF inside(bar.width() / 2.0, bar.height() / 2.0);
  QMouseEvent release(QEvent::MouseButtonRelease, inside, bar.mapToGlobal(inside),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&bar, &release);
}

// The duty a search ran for, as the Conditions page showed it then: the result pages show it
// rather than what has been typed or ticked since.
void TakeSearchedDuty(PageContext& ctx, const ScheduleEntry& e) {
  ctx.airTemperatureText = ShowTemperature(e.AirState.TEMP);
  ctx.startTemperatureText = ShowTemperature(e.STARTTEMP);
  ctx.densityText =
      TFormUnits::FormatFixed4(e.AirState.DENSITY * UnitFactor(factorslot::kDensity));
  ctx.directDrive = e.DIRECTDRIVE != 0;
  ctx.accessories[AccInletVanes] = e.IV != 0;
  ctx.accessories[AccArrangement3] = e.ARNG3 != 0;
  ctx.accessories[AccInletBox] = e.INLETBOX != 0;
  ctx.accessories[AccInletBoxDamper] = e.IBDAMPER != 0;
  ctx.accessories[AccInletBoxVanes] = e.IBWITHVANES != 0;
  ctx.accessories[AccOutletDamper] = e.OUTLETDAMPER != 0;
  ctx.accessories[AccEvase] = e.EVASE != 0;
}

}  // namespace

void TFormMainWindow::ConnectOutputHandlers() {
  ToolButton5->setIcon(ThemeIcon("document-print", DrawPrinter));
  ToolButton7->setIcon(ThemeIcon("x-office-document", DrawDocument));

  PaintBoxSelections->OnPaint = [this](platform::qt::Canvas& c) { PaintBoxSelectionsPaint(c); };
  PaintBoxCurves->OnPaint = [this](platform::qt::Canvas& c) { PaintBoxCurvesPaint(c); };
  PaintBoxCurves->OnMouseDown = [this](int x, int y) { PaintBoxCurvesMouseDown(x, y); };
  PaintBoxProposal->OnPaint = [this](platform::qt::Canvas& c) { PaintBoxProposalPaint(c); };
  PaintBoxSoundOutput->OnPaint = [this](platform::qt::Canvas& c) {
    PaintBoxSoundOutputPaint(c);
  };
  StringGridSolution->SetDefaultRowHeight(kDefaultRowHeight);
  StringGridSolution->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGridSolution->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGridSolution->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  MoreFansScrollBar->setToolTip(QStringLiteral("Scroll for more fans."));
  connect(StringGridSolution, &StringGrid::Click, this,
          Guarded(this, &TFormMainWindow::StringGridSolutionClick));
  connect(StringGridSolution, &QTableWidget::cellDoubleClicked, this,
          [this](int, int) { platform::qt::RunHandler([this] { ViewFanCurves1Click(); }); });
  connect(MoreFansScrollBar, &QScrollBar::valueChanged, this,
          [this](int) { platform::qt::RunHandler([this] { MoreFansScrollBarChange(); }); });
  connect(ToolButton5, &QToolButton::clicked, this,
          Guarded(this, &TFormMainWindow::ToolButton5Click));
  connect(ToolButton6, &QToolButton::clicked, this,
          Guarded(this, &TFormMainWindow::ToolButton6Click));
  connect(ToolButton7, &QToolButton::clicked, this,
          Guarded(this, &TFormMainWindow::ToolButton7Click));
  connect(Print, &QAction::triggered, this, Guarded(this, &TFormMainWindow::PrintClick));
  connect(CB, &QAction::triggered, this, Guarded(this, &TFormMainWindow::CBClick));
  VIVCurves1->setEnabled(false);
  CurrentPageContext = [this] { return MakePageContext(); };
  // The window of the moment: the hook outlives this one.
  CurrentResultsCheck = [] { return FormMainWindow == nullptr || FormMainWindow->ResultsMatchDatabase(); };
  SolutionPointMoved = [](const SolutionRecord& s) {
    if (FormMainWindow != nullptr) FormMainWindow->ShowMovedPoint(s);
  };
  // Whatever changed the solutions, the grid shows them before the next event is waited for.
  if (const QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
    const auto follow = [this] { platform::qt::RunHandler([this] { FollowSolutions(); }); };
    connect(loop, &QAbstractEventDispatcher::awake, this, follow);
    connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, follow);
  }
}

PageContext TFormMainWindow::MakePageContext() {
  // The pages print the grid's rows: as the solutions are now.
  FollowSolutions();
  PageContext ctx;
  ctx.airTemperatureText = FieldText(EditTempF);
  ctx.startTemperatureText = FieldText(EditTemp);
  ctx.densityText = FieldText(EditDensity);
  ctx.flowText = FieldText(EditCFM);
  const QCheckBox* boxes[AccCount] = {CheckBoxInletVanes,     CheckBoxArrangement3,
                                      CheckBoxInletBox,       CheckBoxInletBoxDamper,
                                      CheckBoxInletBoxVanes,  CheckBoxOutletDamper,
                                      CheckBoxEvase};
  for (int i = 0; i < AccCount; ++i) ctx.accessories[i] = boxes[i]->isChecked();
  ctx.directDrive = ComboBoxDrive->currentIndex() == 1;
  ctx.altitudeMode = AltitudeMode != 0;
  // Every search has a fan type; before the first the fields are all there is.
  if (findSolution && findSolution->SearchedEntry.TYPE[0] != '\0') {
    TakeSearchedDuty(ctx, findSolution->SearchedEntry);
  }
  // As shown now: the units may have changed since the search.
  ctx.maxTemperature = static_cast<int>(TFormUnits::ByUnitSystem(
      SearchTemperatureF, TFormUnits::FahrenheitToCelsius(SearchTemperatureF)));
  for (int c = 0; c < 15; ++c) ctx.solutionHeaders[c] = SolutionGridHeaders[c];
  const int shown =
      findSolution ? std::min(findSolution->SolutionCount, kGridRows) : 0;
  for (int r = 1; r <= shown && r < StringGridSolution->RowCount(); ++r) {
    SolutionRow row;
    for (int c = 0; c < 15; ++c) row[c] = RecordText(StringGridSolution->Cell(c, r));
    ctx.solutionRows.push_back(row);
  }
  ctx.gridRow = std::max(1, StringGridSolution->Row());
  for (int c = 0; c < 12; ++c) ctx.scheduleHeaders[c] = ScheduleGridHeaders[c];
  for (int r = 1; r < StringGridScheduleList->RowCount(); ++r) {
    ScheduleRow row;
    for (int c = 0; c < 12; ++c) row[c] = RecordText(StringGridScheduleList->Cell(c, r));
    ctx.scheduleRows.push_back(row);
  }
  ctx.projectFileName = ProjectFileName;
  ctx.printedLandscape = PrintedLandscape;
  ctx.logo = MakerLogo();
  ctx.soundSink = this;
  ctx.elevationWarningArmed = &ElevationWarningArmed;
  return ctx;
}

// ---- Solution grid ----

void TFormMainWindow::FillSolutionGrid() {
  if (!findSolution || !fanDBF) return;
  FillSolutionRows(GridEfficiency::RoundedIntoSolutions);
  ShowPageWarnings();
}

void TFormMainWindow::FillSolutionRows(GridEfficiency efficiency) {
  const int count = std::clamp(findSolution->SolutionCount, 0, FindSolution::kMaxSolutions);
  const int n = std::min(count, kGridRows);
  MoreFansScrollBar->blockSignals(true);
  MoreFansScrollBar->setVisible(count > kGridRows);
  MoreFansScrollBar->setRange(0, std::max(0, count - kGridRows));
  MoreFansScrollBar->blockSignals(false);
  const int line = kDefaultRowHeight + kGridLineWidth;
  StringGridSolution->resize(StringGridSolution->width(), 5 * line + 3);
  StringGridSolution->SetRowCount(std::max(n + 1, 2));
  const int coverHeight = (kGridRows - n) * line;
  PanelCover->setGeometry(0, StringGridSolution->y() + StringGridSolution->height() - coverHeight,
                          static_cast<int>(PageWidth), coverHeight);
  PanelCover->setVisible(coverHeight > 0);
  PanelCover->raise();

  const SolutionGridFill fill =
      FillSolutionCells(*findSolution, *fanDBF, MoreFansScrollBar->value(), SearchTemperatureF,
                        efficiency);
  for (int c = 0; c < 3; ++c) {
    SolutionGridHeaders[4 + c] = fill.powerHeaders[c];
    StringGridSolution->SetCell(4 + c, 0, ScreenText(fill.powerHeaders[c]));
    StringGridSolution->setColumnWidth(4 + c, static_cast<int>(0.068 * StringGridSolution->width()));
  }
  for (int r = 0; r < fill.shown; ++r) {
    for (int c = 0; c < 15; ++c) StringGridSolution->SetCell(c, r + 1, ScreenText(fill.rows[r][c]));
  }
  // Without results the one row is empty: nothing of an earlier search is left to add.
  if (fill.shown == 0) {
    for (int c = 0; c < 15; ++c) StringGridSolution->SetCell(c, 1, QString());
  }

  GridHasWheelSpeedClass = fill.hasWheelSpeedClass;
  GridHasSpeedLimitClass = fill.hasSpeedLimitClass;
  GridEmpty = n == 0;
  GridFilledFrom = GridSolutionsTaken();
}

void TFormMainWindow::ShowPageWarnings() {
  if (ShowingPageWarnings) return;
  ShowingPageWarnings = true;
  struct Done {
    bool& showing;
    ~Done() { showing = false; }
  } done{ShowingPageWarnings};
  while (ShowNextPageWarning()) {
  }
}

bool TFormMainWindow::ShowNextPageWarning() {
  if (ElevationWarningArmed && TabControl->currentWidget() == SelectionsSheet &&
      HighElevationSearched()) {
    ReleaseScrollBar(*MoreFansScrollBar);
    WarnHighElevation(ElevationWarningArmed);
    return true;
  }
  if (!GridMessagesOn || !findSolution) return false;
  const bool widths = findSolution->WidthRejected != 0;
  struct Warning {
    bool& armed;
    bool due;
    const char* text;
    const char* caption;
  } warnings[] = {
      {WheelSpeedWarningArmed, GridHasWheelSpeedClass,
       "One or more of the selected fans RPM exceeds safe Wheel Speed limit. Contact OKV for "
       "custom fan construction.",
       "Fan RPM"},
      {SpeedLimitWarningArmed, GridHasSpeedLimitClass,
       "One or more of the selected fans RPM exceeds limits. Marked - XXX", "Fan RPM XXX"},
      // Results cleared after the database changed are no search that found nothing.
      {EmptyResultWarningArmed, GridEmpty && !ResultsCleared,
       widths ? "Fan selections resulted in widths that are not allowed."
              : "Operating Conditions do not meet the specifications for the selected fan type.",
       widths ? "Width not Allowed" : "Operating Conditions"},
  };
  for (Warning& w : warnings) {
    if (!w.armed || !w.due) continue;
    w.armed = false;
    ReleaseScrollBar(*MoreFansScrollBar);
    platform::ShowMessage(w.text, w.caption);
    return true;
  }
  return false;
}

void TFormMainWindow::StringGridSolutionClick() {
  if (!findSolution) return;
  const int index = StringGridSolution->Row() + MoreFansScrollBar->value() - 1;
  if (index >= 0 && index < findSolution->SolutionCount) findSolution->SelectedIndex = index;
}

void TFormMainWindow::ViewFanCurves1Click() {
  StringGridSolutionClick();
  TabControl->setCurrentIndex(PageCurve);
  setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

void TFormMainWindow::MoreFansScrollBarChange() {
  FillSolutionGrid();
  StringGridSolutionClick();
  PaintBoxSelections->update();
}

// ---- Page enter, show and exit steps ----

void TFormMainWindow::OutputPageChanged(int previous, int index) {
  if (previous == PageSelections) SelectionsSheetExit();
  if (previous == PageCurve) CurveSheetExit();
  if (previous == PageProposal) ProposalSheetExit();
  if (index == PageSelections) SelectionsSheetEnter();
  if (index == PageCurve) {
    CurveSheetEnter();
    CurveSheetShow();
  }
  if (index == PageProposal) {
    // The logo is drawn the first time the page is shown, not at start-up.
    if (ImageOKVLogo->pixmap().isNull()) ImageOKVLogo->setPixmap(QPixmap::fromImage(MakerLogo()));
    ProposalSheetEnter();
    ProposalSheetShow();
  }
  if (index == PageSound) SoundSheetEnter();
}

void TFormMainWindow::SelectionsSheetEnter() {
  VIVCurves1->setEnabled(CheckBoxInletVanes->isChecked());
  WheelSpeedWarningArmed = true;
  SpeedLimitWarningArmed = true;
  EmptyResultWarningArmed = true;
  ElevationWarningArmed = true;
  EnablePageOutputs(true);
  if (pdfFanCurves) pdfFanCurves->outputKind = OutputSelections;
  // The grid is filled before the page first paints, so the program can move its row.
  FillSolutionGrid();
}

void TFormMainWindow::SelectionsSheetExit() {
  VIVCurves1->setEnabled(false);
  if (pdfFanCurves) pdfFanCurves->outputKind = OutputNone;
}

void TFormMainWindow::CurveSheetEnter() {
  if (pdfFanCurves) pdfFanCurves->outputKind = OutputCurve;
}

void TFormMainWindow::CurveSheetShow() {
  EnablePageOutputs(SelectedSolution() != nullptr);
  if (pdfFanCurves) pdfFanCurves->outputKind = OutputCurve;
  PrintedLandscape = false;
  CurrentSolution = SelectedSolution();
  CurveState.fan = nullptr;
  CurveFanData.reset();
  if (CurrentSolution != nullptr) {
    CurveState.operatingFlow = CurrentSolution->Flow;
    // A point moved off the duty, here or in the fan-curve window, shows its own pressure.
    CurveState.operatingPointMoved = CurrentSolution->Flow != findSolution->SearchedEntry.ACFM;
    CurveFanData.reset(NewSolutionFanData(*CurrentSolution));
  }
  CurveState.fan = CurveFanData.get();
  // The frame is what is centred; a window that fills the screen to a pixel stays where it is.
  platform::qt::FitInsideScreen(*this, size(), minimumSize(), true);
}

void TFormMainWindow::CurveSheetExit() {
  // The whole duty point goes back, on the selected solution's own curves; a duty flow beside
  // the fan's test points holds no point there, and the solution keeps the one it has.
  SolutionRecord* s = SelectedSolution();
  if (s != nullptr && findSolution) {
    const std::unique_ptr<FanData> fan(NewSolutionFanData(*s));
    if (fan) MoveSolutionPoint(*s, *fan, findSolution->SearchedEntry.ACFM);
  }
  if (pdfFanCurves) pdfFanCurves->outputKind = OutputNone;
  CurveState.operatingPointMoved = false;
}

void TFormMainWindow::ProposalSheetEnter() {
  if (pdfFanCurves) pdfFanCurves->outputKind = OutputProposal;
}

void TFormMainWindow::ProposalSheetShow() {
  EnablePageOutputs(SelectedSolution() != nullptr);
  // The grid is refilled quietly so its row is the one the page prints.
  GridMessagesOn = false;
  FillSolutionGrid();
  GridMessagesOn = true;
  if (pdfFanCurves) pdfFanCurves->outputKind = OutputProposal;
  RowClickPageFlip = 0;
}

void TFormMainWindow::ProposalSheetExit() {
  if (pdfFanCurves) pdfFanCurves->outputKind = OutputNone;
}

void TFormMainWindow::SoundSheetEnter() {
  EnablePageOutputs(SelectedSolution() != nullptr);
  if (pdfFanCurves) pdfFanCurves->outputKind = OutputSound;
}

// Print, copy and PDF of the page on show. The Curve, Proposal and Sound pages have nothing
// to put out without a selected solution.
void TFormMainWindow::EnablePageOutputs(bool on) {
  ToolButton5->setEnabled(on);
  ToolButton6->setEnabled(on);
  Print->setEnabled(on);
  CB->setEnabled(on);
}

bool TFormMainWindow::ActivePageHasOutput() const {
  const QWidget* page = TabControl->currentWidget();
  const bool needsSolution = page == CurveSheet || page == ProposalSheet || page == SoundSheet;
  return !needsSolution || SelectedSolution() != nullptr;
}

// ---- Paint boxes ----

void TFormMainWindow::PaintBoxSelectionsPaint(platform::qt::Canvas& canvas) {
  CheckResultsAfterPaint();
  CurrentSolution = SelectedSolution();
  if (findSolution) CurrentInput = &findSolution->SearchedEntry;
  PageContext ctx = MakePageContext();
  // Messages and changes of other controls wait until the paint is over.
  ctx.elevationWarningArmed = nullptr;
  DrawSelectionsPage(canvas, PaintBoxSelections->width(), PaintBoxSelections->height(), false,
                     false, 0, ctx);
  const std::string header = ctx.solutionHeaders[3];
  QMetaObject::invokeMethod(
      this,
      [this, header] {
        platform::qt::RunHandler([&] {
          SolutionGridHeaders[3] = header;
          StringGridSolution->SetCell(3, 0, ScreenText(header));
          FillSolutionGrid();
        });
      },
      Qt::QueuedConnection);
}

void TFormMainWindow::PaintBoxCurvesPaint(platform::qt::Canvas& canvas) {
  CheckResultsAfterPaint();
  const PageContext ctx = MakePageContext();
  DrawCurvePage(canvas, CurveTarget::Screen, PaintBoxCurves->width(), PaintBoxCurves->height(),
                CurveState, ctx);
  CurveTitle = BuildCurveTitle(CurveState, ctx);
}

void TFormMainWindow::PaintBoxCurvesMouseDown(int x, int /*y*/) {
  SolutionRecord* s = SelectedSolution();
  if (s == nullptr || CurveState.fan == nullptr || plotFanCurves == nullptr) return;
  platform::qt::RecordingCanvas measure;
  plotFanCurves->SetFan(CurveState.fan);
  plotFanCurves->SetCanvas(&measure,
                           PlotRect{0, 0, PaintBoxCurves->width(), PaintBoxCurves->height()},
                           PlotFanCurves::Fit::Window);
  const PlotRect& area = plotFanCurves->CurveArea;
  if (x < area.left || x > area.right || area.Width() <= 0) return;
  const double flow = (x - area.left) * plotFanCurves->MaxFlow / area.Width();
  // Beside the fan's test points the curves have no figures to take.
  if (!CurveState.fan->HasCurvesAtFlow(flow)) return;
  // Only a click that moves the point takes its figures from the curves: one beside the data
  // leaves the duty's.
  CurveState.operatingPointMoved = true;
  CurveState.operatingFlow = flow;
  MoveSolutionPoint(*s, *CurveState.fan, flow);
  PaintBoxCurves->repaint();
}

void TFormMainWindow::PaintBoxProposalPaint(platform::qt::Canvas& canvas) {
  CheckResultsAfterPaint();
  CurrentSolution = SelectedSolution();
  PageContext ctx = MakePageContext();
  const int W = static_cast<int>(0.88 * PaintBoxProposal->width());
  DrawProposalPage(canvas, W, PaintBoxProposal->height(), false, false,
                   static_cast<int>(0.06 * W), ctx);
}

void TFormMainWindow::PaintBoxSoundOutputPaint(platform::qt::Canvas& canvas) {
  CheckResultsAfterPaint();
  CurrentSolution = SelectedSolution();
  const PageContext ctx = MakePageContext();
  DrawSoundPage(canvas, PaintBoxSoundOutput->width() * 5 / 6, PaintBoxSoundOutput->height(),
                false, false, ctx);
}

// ---- Output commands ----

void TFormMainWindow::PrintActivePage() {
  ResultsMatchDatabase();
  if (!ActivePageHasOutput()) return;
  PageContext ctx = MakePageContext();
  QWidget* page = TabControl->currentWidget();
  if (page == ScheduleSheet) {
    output::PrintSchedulePage(PrintDialogWanted, ctx);
  } else if (page == SelectionsSheet) {
    output::PrintSelectionsPage(PrintDialogWanted, ctx);
  } else if (page == CurveSheet) {
    output::PrintCurvePage(PrintDialogWanted, CurveState, ctx);
  } else if (page == ProposalSheet) {
    output::PrintProposalPage(PrintDialogWanted, ctx);
  } else if (page == SoundSheet) {
    output::PrintSoundPage(PrintDialogWanted, ctx);
  }
  PrintedLandscape = ctx.printedLandscape;
}

void TFormMainWindow::ToolButton5Click() {
  PrintDialogWanted = false;
  PrintActivePage();
}

void TFormMainWindow::PrintClick() {
  PrintDialogWanted = true;
  PrintActivePage();
}

void TFormMainWindow::CBClick() {
  ResultsMatchDatabase();
  if (!ActivePageHasOutput()) return;
  PageContext ctx = MakePageContext();
  QWidget* page = TabControl->currentWidget();
  if (page == SelectionsSheet) {
    output::CopySelectionsPage(ctx);
  } else if (page == CurveSheet) {
    output::CopyCurvePage(PaintBoxCurves->width(), PaintBoxCurves->height(), CurveState, ctx);
  } else if (page == ProposalSheet) {
    output::CopyProposalPage(ctx);
  } else if (page == SoundSheet) {
    output::CopySoundPage(ctx);
  }
}

// The PDF page writer takes this command over; until then it writes nothing.
void TFormMainWindow::ToolButton6Click() {
  ResultsMatchDatabase();
  if (pdfFanCurves == nullptr || !ActivePageHasOutput()) return;
  pdfFanCurves->projectPath =
      pdfFanCurves->outputKind == OutputSchedule ? ProjectFileName : std::string();
  const bool closures = FormGraphSelectedOutput && FormGraphSelectedOutput->ShowClosures != 0;
  // The one save dialog of the window: a later Save names what it holds.
  bool written = false;
  const std::string file = pdffile::MakeResultPagePdf(
      PdfFolder, MakePageContext(), closures,
      [this](const std::string& name) {
        ChosenFileName = name;
        SaveDialogFileName = name;
      },
      {}, &written);
  if (file.empty()) SaveDialogFileName.clear();
  // No viewer is started for it: the user is told where it went.
  if (written) ShowWrittenFile(file, false);
}

void TFormMainWindow::ShowWrittenFile(const std::string& file, bool opened) {
  if (opened) return;
  statusBar()->showMessage(QStringLiteral("PDF file written: ") + QString::fromStdString(file));
}

void TFormMainWindow::ToolButton7Click() {
  const std::string chosen = output::OpenPdfReader(PdfFolder);
  if (!chosen.empty()) ChosenFileName = chosen;
}

void TFormMainWindow::VIVCurves1Click() {
  if (plotFanCurves) plotFanCurves->ShowGrid = 1;
  if (FormGraphSelectedOutput) FormGraphSelectedOutput->CurveOnly = 1;
  if (FormVIVClosures) FormVIVClosures->show();
}
