/*
 * Shows the fan curve of the selected solution with its figures below, and prints it, copies it or
 * writes it as a PDF. The window keeps a pointer to the selection's record, fan data of its own
 * built from that record, and a copy of the record as it was taken; comparing that copy with the
 * present selection tells it when to take the solution again. A click on the chart writes the new
 * operating point into the record itself, and the paint that follows fills the fields. The plotter
 * behind plotFanCurves is shared, so its fan is set before its flow range is read, and its canvas
 * before its curve area is.
 */
#include "output/GraphSelectedOutput.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaObject>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "output/DrawText.h"
#include "output/FanCurveFigures.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/PageContext.h"
#include "output/PageFurniture.h"
#include "output/PdfFileDialog.h"
#include "output/PlotFanCurves.h"
#include "output/ResultPages.h"
#include "output/UnitText.h"
#include "platform/core/Clock.h"
#include "platform/core/Convert.h"
#include "platform/core/DataFolder.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/Handler.h"
#include "platform/qt/PaintBox.h"
#include "platform/qt/ScreenFit.h"
#include "platform/qt/ValueField.h"

platform::qt::FormPointer<TFormGraphSelectedOutput> FormGraphSelectedOutput;

using drawtext::Text;
using drawtext::Trunc;
using platform::qt::Guarded;
using platform::qt::ShowValue;
using unittext::Factor;
using unittext::Label;

namespace {

std::string Field(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

namespace {

// The chart's least height in the window, in pixels.
constexpr int kLeastChartHeight = 300;
// The figures' panel's height with its fields in one row.
constexpr int kFiguresRowHeight = 71;

// The unit factors the figures are shown in.
std::array<double, 4> FigureFactors() {
  // Compared as a whole with SizedFactors, so a change in one factor is enough to have the fields
  // sized again.
  return {Factor(factorslot::kVolume), Factor(factorslot::kPressure), Factor(factorslot::kPower),
          Factor(factorslot::kDensity)};
}

}  // namespace

TFormGraphSelectedOutput::TFormGraphSelectedOutput(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FormGraphSelectedOutput"));
  setWindowTitle(QStringLiteral("Fan Curve"));
  FormGraphSelectedOutput = this;

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  PanelPaint = new QFrame(central);
  PanelPaint->setObjectName(QStringLiteral("PanelPaint"));
  PanelPaint->setFrameShape(QFrame::Panel);
  PanelPaint->setFrameShadow(QFrame::Sunken);
  PanelPaint->setAutoFillBackground(true);
  PanelPaint->setStyleSheet(QStringLiteral("QFrame#PanelPaint { background: white; }"));
  auto* paintLayout = new QVBoxLayout(PanelPaint);
  paintLayout->setContentsMargins(1, 1, 1, 1);
  PaintBoxCurves = new platform::qt::PaintBox(PanelPaint);
  PaintBoxCurves->setObjectName(QStringLiteral("PaintBoxCurves"));
  // However low the window is made, the chart keeps room for its curves, axes and labels; the
  // figures' row under it sets the least width.
  PaintBoxCurves->setMinimumHeight(kLeastChartHeight);
  paintLayout->addWidget(PaintBoxCurves);
  PaintBoxCurves->OnPaint = [this](platform::qt::Canvas& c) { PaintBoxCurvesPaint(c); };
  PaintBoxCurves->OnMouseDown = [this](int x, int y) { PaintBoxCurvesMouseDown(x, y); };
  // The stretch gives the chart whatever height is left over, while the figures' panel keeps its
  // fixed height.
  layout->addWidget(PanelPaint, 1);

  PanelData = new QFrame(central);
  PanelData->setObjectName(QStringLiteral("PanelData"));
  PanelData->setFixedHeight(kFiguresRowHeight);
  auto* grid = new QGridLayout(PanelData);
  grid->setContentsMargins(6, 4, 6, 4);
  FiguresGrid = grid;
  // Each entry holds the address of the member that receives its field, so one loop builds the
  // widgets and fills the members. LayOutFigures pairs Captions[k] with its own list of fields by
  // index, so both must keep this order.
  struct Field {
    const char* caption;
    const char* name;
    QLineEdit** edit;
    const char* colour;
  } const fields[] = {
      {"Fan", "EditFan", &EditFan, nullptr},
      {"RPM", "EditRPM", &EditRPM, nullptr},
      {"Width", "EditWidth", &EditWidth, nullptr},
      {"Density", "EditDensity", &EditDensity, nullptr},
      {"Flow", "EditFlow", &EditFlow, "green"},
      {"Static Pressure", "EditSP", &EditSP, "blue"},
      {"Power", "EditHP", &EditHP, "red"},
      {"Static Efficiency", "EditSE", &EditSE, nullptr},
  };
  int column = 0;
  for (const Field& f : fields) {
    auto* label = new QLabel(QString::fromLatin1(f.caption), PanelData);
    if (f.colour) label->setStyleSheet(QStringLiteral("color: %1;").arg(f.colour));
    auto* edit = new QLineEdit(PanelData);
    edit->setObjectName(QString::fromLatin1(f.name));
    *f.edit = edit;
    // Compares member addresses: the fan's field is enabled and the other seven are not.
    edit->setEnabled(f.edit == &EditFan);
    Captions[static_cast<std::size_t>(column)] = label;
    grid->addWidget(label, 0, column);
    grid->addWidget(edit, 1, column);
    ++column;
  }
  layout->addWidget(PanelData);
  setCentralWidget(central);
  StatusBar1 = new QStatusBar(this);
  setStatusBar(StatusBar1);

  QMenu* printing = menuBar()->addMenu(QStringLiteral("Printing"));
  PrintSetup1 = printing->addAction(QStringLiteral("Print Setup"));
  Print1 = printing->addAction(QStringLiteral("Print - Portrait"));
  PrintLandscape = printing->addAction(QStringLiteral("Print - Landscape"));
  printing->addSeparator();
  AdobePDF = printing->addAction(QStringLiteral("Adobe PDF"));
  printing->addSeparator();
  CopytoClipboard1 = printing->addAction(QStringLiteral("Copy to Clipboard"));
  connect(PrintSetup1, &QAction::triggered, this,
          Guarded(this, &TFormGraphSelectedOutput::PrintSetup1Click));
  connect(Print1, &QAction::triggered, this, Guarded(this, &TFormGraphSelectedOutput::Print1Click));
  connect(PrintLandscape, &QAction::triggered, this,
          Guarded(this, &TFormGraphSelectedOutput::Landscape));
  connect(AdobePDF, &QAction::triggered, this, Guarded(this, &TFormGraphSelectedOutput::PDFClick));
  connect(CopytoClipboard1, &QAction::triggered, this,
          Guarded(this, &TFormGraphSelectedOutput::CopytoClipboard1Click));
  // 742 by 558 is the room for the chart and the figures; the menu bar and the status bar are
  // added to the height.
  resize(742, 558 + menuBar()->sizeHint().height() + StatusBar1->sizeHint().height());
  // Whatever changed the results or the units, the open window follows before the next event
  // is waited for: no command has to tell it.
  if (const QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
    // Runs at every turn of the event loop, so it must cost little when nothing has changed:
    // FollowSelected then makes its comparisons and returns. A hidden window is passed over
    // because FormShow takes the selection afresh when it is shown.
    const auto follow = [this] {
      if (isVisible()) platform::qt::RunHandler([this] { FollowSelected(); });
    };
    connect(loop, &QAbstractEventDispatcher::awake, this, follow);
    connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, follow);
  }
  // Fitted before the window manager has framed the window, so once more with its own frame.
  platform::qt::RefitOnceFramed(*this, [this] {
    // The figures come first: their number of rows decides the least size that FitFrameToScreen
    // passes on.
    LayOutFigures();
    FitFrameToScreen(false);
  });
}

TFormGraphSelectedOutput::~TFormGraphSelectedOutput() {
  // The fan data belongs to this window and no parent widget releases it. GraphSolution points
  // into the results and is not deleted here.
  delete GraphFan;
  GraphFan = nullptr;
  // Cleared if it still points here, so that another window which has since taken the pointer
  // keeps it.
  if (FormGraphSelectedOutput == this) FormGraphSelectedOutput = nullptr;
}

void TFormGraphSelectedOutput::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored; they must not take the solution again or move the window.
  if (!event->spontaneous()) platform::qt::RunHandler([this] { FormShow(); });
}

void TFormGraphSelectedOutput::closeEvent(QCloseEvent* event) {
  platform::qt::RunHandler([this] { FormClose(); });
  QMainWindow::closeEvent(event);
}

void TFormGraphSelectedOutput::FormShow() {
  LandscapePrint = 0;
  TakeSelected();
  FitFrameToScreen(true);
}

void TFormGraphSelectedOutput::FitFrameToScreen(bool centred) {
  platform::qt::FitInsideScreen(*this, size(), minimumSize(), centred);
}

void TFormGraphSelectedOutput::TakeSelected() {
  // The solution comes first, since the sizing reads the GraphFan and GraphSolution it sets.
  TakeSolution();
  SizeFiguresForFan();
}

void TFormGraphSelectedOutput::TakeSolution() {
  GraphSolution = SelectedSolution();
  delete GraphFan;
  // Null before the new data is built: should NewSolutionFanData throw, the destructor would
  // otherwise delete the old data a second time.
  GraphFan = nullptr;
  if (GraphSolution != nullptr) {
    GraphFlow = GraphSolution->Flow;
    GraphFan = NewSolutionFanData(*GraphSolution);
  }
  TakenSolution = Selected();
}

// Takes a snapshot by value. The pointer alone would not do: a record changed in place keeps its
// address, and the copy is what shows the difference. The density is kept beside it because it
// comes from the searched entry and can change without the record.
TFormGraphSelectedOutput::Taken TFormGraphSelectedOutput::Selected() {
  Taken now;
  now.at = SelectedSolution();
  if (now.at != nullptr) {
    now.record = *now.at;
    now.density = findSolution->SearchedEntry.AirState.DENSITY;
  }
  return now;
}

bool TFormGraphSelectedOutput::DrawsSelected() const {
  const Taken now = Selected();
  // Bytes are compared rather than values: an unchanged NaN counts as equal here, where == would
  // report a change at every turn of the event loop. Code in this window that writes to the record
  // must therefore renew TakenSolution afterwards, or its own change is seen as a new solution.
  return now.at == TakenSolution.at && now.at == GraphSolution &&
         std::memcmp(&now.record, &TakenSolution.record, sizeof now.record) == 0 &&
         std::memcmp(&now.density, &TakenSolution.density, sizeof now.density) == 0;
}

// Returns true when the window had to change: another or altered solution was taken, the old one
// was let go of, or the units differ. PaintBoxCurvesMouseDown relies on this to drop a click aimed
// at the earlier chart.
bool TFormGraphSelectedOutput::FollowSelected() {
  if (!DrawsSelected()) {
    if (SelectedSolution() != nullptr) {
      TakeSelected();
      PaintBoxCurves->update();
    } else {
      ReleaseSolution();
    }
    return true;
  }
  // The same solution in other units needs no new fan data, just fields wide enough for the
  // converted figures.
  if (FigureFactors() == SizedFactors) return false;
  SizeFiguresForFan();
  PaintBoxCurves->update();
  return true;
}

void TFormGraphSelectedOutput::ShowSelected() {
  // show() sends no show event to a window that is already visible, so the selection is taken
  // here; a hidden window gets it through showEvent and FormShow.
  if (isVisible()) {
    TakeSelected();
    PaintBoxCurves->update();
  }
  show();
}

void TFormGraphSelectedOutput::FormClose() {
  // A flow field that is no number raises the conversion error: flow and closures stay.
  if (GraphSolution != nullptr && DrawsSelected() && CurrentPageContext) {
    const double flow = platform::StrToFloat(CurrentPageContext().flowText);
    // The text is in the units shown and the record in the engine's, hence the division: with a
    // factor of 0.5, a text of 500 is stored as 1000. The DrawsSelected test above keeps this flow
    // from being written to a record that is no longer the selected one.
    GraphSolution->Flow = flow / Factor(factorslot::kVolume);
  }
  ShowClosures = 0;
}

void TFormGraphSelectedOutput::ButtonExitClick() { hide(); }

void TFormGraphSelectedOutput::ReleaseSolution() {
  // GraphSolution and the pointer in TakenSolution go null together, because DrawsSelected wants
  // both equal to the present selection.
  GraphSolution = nullptr;
  TakenSolution = Taken{};
  delete GraphFan;
  GraphFan = nullptr;
  for (QLineEdit* edit :
       {EditFan, EditRPM, EditWidth, EditDensity, EditFlow, EditSP, EditHP, EditSE})
    edit->clear();
  PaintBoxCurves->update();
}

// The gate for printing, PDF and clipboard. The results check runs first so that FollowSelected
// sees the selection as the check leaves it; the pointers are tested last because following may
// have released them.
bool TFormGraphSelectedOutput::HoldsSolution() {
  if (CurrentResultsCheck) CurrentResultsCheck();
  FollowSelected();
  return GraphFan != nullptr && GraphSolution != nullptr;
}

void TFormGraphSelectedOutput::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Qt sends this event when activation is lost as well as gained, so the window's own state is
  // asked too.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && CurrentResultsCheck)
    platform::qt::RunHandler([] { CurrentResultsCheck(); });
}

void TFormGraphSelectedOutput::PaintBoxCurvesPaint(platform::qt::Canvas& c) {
  PlotFanCurves* plot = plotFanCurves;
  const int w = PaintBoxCurves->width();
  const int h = PaintBoxCurves->height();
  c.pen.color = Qt::white;
  c.brush.color = Qt::white;
  c.brush.style = platform::qt::BrushStyle::Solid;
  // The white ground comes before the early return below, so a window without a solution shows an
  // empty chart and not the remains of the last one.
  c.FillRect(QRect(0, 0, w, h));
  // A solution changed since the last turn of the event loop is drawn as it is now: the fields
  // are sized for it once the paint is done, and none selected is let go of then.
  if (GraphSolution != nullptr && !DrawsSelected()) {
    TakeSolution();
    if (GraphSolution == nullptr) {
      QMetaObject::invokeMethod(
          this, [this] { platform::qt::RunHandler([this] { ReleaseSolution(); }); },
          Qt::QueuedConnection);
    }
  }
  if (plot == nullptr || GraphFan == nullptr || GraphSolution == nullptr) return;
  // A size deleted meanwhile in the database window is let go of after the paint.
  if (CurrentResultsCheck)
    QTimer::singleShot(0, this, [] { platform::qt::RunHandler([] { CurrentResultsCheck(); }); });
  plot->SetFan(GraphFan);
  plot->SetCanvas(&c, PlotRect{0, 0, w, h}, PlotFanCurves::Fit::Window);
  SolutionRecord& s = *GraphSolution;

  if (CurveOnly && GraphFlow < 0.01) {
    // No flow yet: the best-efficiency point, walked in steps of 2 % of the last flow.
    double e = 0.001, previous = e;
    // With a MaxFlow of 1000 the walk tries 270, 290, 310 and so on. If the efficiency peaks at
    // 510, the step to 530 ends the loop, q goes back to 510 and previous holds the efficiency
    // there.
    double q = 0.25 * plot->MaxFlow;
    for (int step = 0; step < 200; ++step) {
      previous = e;
      q += 0.02 * plot->MaxFlow;
      e = GraphFan->StaticEfficiency(q);
      // Written as a negation so that a NaN efficiency ends the walk too; the count of 200 bounds
      // it when the figures keep rising.
      if (!(e > previous)) break;
    }
    q -= 0.02 * plot->MaxFlow;
    // A walk that met no test point's flow has no point to write: the solution keeps its own.
    if (GraphFan->HasCurvesAtFlow(q)) {
      GraphFlow = q;
      s.Flow = q;
      // StaticEfficiency gives a fraction and the record holds a percentage: 0.62 is stored as 62.
      s.StaticEff = previous * 100.0;
      s.StaticPressure = GraphFan->StaticPressureAtFlow(q);
      s.BrakeHP = GraphFan->BrakeHorsepowerAtFlow(q);
      // The record has just been changed here; without a new snapshot the next FollowSelected
      // would take it for another solution.
      TakenSolution = Selected();
    }
  }

  const fancurvefigures::Texts texts = fancurvefigures::FigureTexts(s, *GraphFan);
  QLineEdit* const edits[] = {EditFan,  EditRPM, EditWidth, EditDensity,
                              EditFlow, EditSP,  EditHP,    EditSE};
  for (std::size_t k = 0; k < texts.size(); ++k) ShowValue(edits[k], texts[k]);

  if (CurveOnly) {
    // With the curve alone there is no operating point, so its four fields stay empty. PDFClick
    // reads the empty flow field as the sign of this state.
    EditFlow->clear();
    EditSP->clear();
    EditHP->clear();
    EditSE->clear();
  }
  // The fields were sized for the fan's figures at any click; other units or another solution
  // for the same window size them again once this paint is done.
  if (FigureFactors() != SizedFactors ||
      !std::equal(texts.begin(), texts.begin() + 4, SizedTexts.begin())) {
    // The first four texts are compared because a click does not change them; the other four
    // change with the click, and their widths already cover that. Both members are set now, before
    // the queued sizing runs, so that a paint in between does not queue it again.
    SizedFactors = FigureFactors();
    SizedTexts = texts;
    QMetaObject::invokeMethod(
        this, [this] { platform::qt::RunHandler([this] { SizeFiguresForFan(); }); },
        Qt::QueuedConnection);
  }
  DrawOutputChart(c, GraphFlow, GraphFan->StaticPressureAtFlow(GraphFlow));
}

void TFormGraphSelectedOutput::SizeFiguresForFan() {
  QLineEdit* const edits[] = {EditFan,  EditRPM, EditWidth, EditDensity,
                              EditFlow, EditSP,  EditHP,    EditSE};
  if (plotFanCurves != nullptr && GraphFan != nullptr && GraphSolution != nullptr) {
    // The chart's right edge, where the clicks end.
    plotFanCurves->SetFan(GraphFan);
    // No chart is wider than the screen.
    const QScreen* screen = this->screen();
    // Without a screen the count is 0, which WidestTexts raises to 1024.
    const int columns = screen != nullptr ? screen->availableGeometry().width() : 0;
    const auto widest =
        fancurvefigures::WidestTexts(*GraphSolution, *GraphFan, plotFanCurves->MaxFlow, columns);
    for (std::size_t k = 0; k < widest.size(); ++k) platform::qt::FitToTexts(edits[k], widest[k]);
    SizedTexts = fancurvefigures::FigureTexts(*GraphSolution, *GraphFan);
  } else {
    // With no fan to foresee figures for, the fields fit the text they hold. The emptied
    // SizedTexts make the next paint with a solution size them again.
    for (QLineEdit* edit : edits) platform::qt::FitToTexts(edit, {edit->text()});
    SizedTexts = {};
  }
  SizedFactors = FigureFactors();
  LayOutFigures();
}

void TFormGraphSelectedOutput::LayOutFigures() {
  QLineEdit* const edits[] = {EditFan,  EditRPM, EditWidth, EditDensity,
                              EditFlow, EditSP,  EditHP,    EditSE};
  std::vector<int> widths;
  for (std::size_t k = 0; k < Captions.size(); ++k)
    widths.push_back(std::max(Captions[k]->minimumSizeHint().width(), edits[k]->minimumWidth()));
  const QMargins margins = FiguresGrid->contentsMargins();
  const QScreen* screen = this->screen();
  // The window's frame, as the window manager draws it, takes its part of the screen too.
  const QMargins frameMargins = platform::qt::FrameMargins(*this);
  const int frame = frameMargins.left() + frameMargins.right();
  const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
  // Without a screen there is no limit, and the fields stay in one row.
  const int room = screen != nullptr ? available.width() - frame - margins.left() - margins.right()
                                     : std::numeric_limits<int>::max();
  const int perRow = fancurvefigures::FiguresPerRow(widths, FiguresGrid->horizontalSpacing(), room);
  if (perRow != FiguresInARow) {
    FiguresInARow = perRow;
    for (std::size_t k = 0; k < Captions.size(); ++k) {
      // Each row of figures takes two grid rows, captions above fields. With four in a row, field
      // 5 has its caption in row 2, column 1, and its edit in row 3 below it.
      const int row = 2 * (static_cast<int>(k) / perRow);
      const int column = static_cast<int>(k) % perRow;
      FiguresGrid->removeWidget(Captions[k]);
      FiguresGrid->removeWidget(edits[k]);
      FiguresGrid->addWidget(Captions[k], row, column);
      FiguresGrid->addWidget(edits[k], row + 1, column);
    }
  }
  const int rows = (fancurvefigures::kFigures + perRow - 1) / perRow;
  // One row's height without the panel's margins, which are counted once however many rows there
  // are. With margins of 4 above and below it is 63, so two rows spaced 6 apart make the panel 71
  // + 63 + 6 = 140 high.
  const int rowHeight = kFiguresRowHeight - margins.top() - margins.bottom();
  PanelData->setFixedHeight(kFiguresRowHeight +
                            (rows - 1) * (rowHeight + FiguresGrid->verticalSpacing()));
  // The window takes its least size at once, before it is painted: each layout from the row's
  // out to the window's.
  FiguresGrid->invalidate();
  FiguresGrid->activate();
  centralWidget()->layout()->activate();
  layout()->activate();
  // A maximised or full-screen window has its size from the window manager, so it is not resized
  // here.
  if (screen == nullptr || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  const int frameHeight = frameMargins.top() + frameMargins.bottom();
  // The size is first cut to the screen and then raised to the minimum, so the minimum wins where
  // the two conflict.
  const QSize fits(std::max(minimumWidth(), std::min(width(), available.width() - frame)),
                   std::max(minimumHeight(), std::min(height(), available.height() - frameHeight)));
  if (fits != size()) resize(fits);
}

void TFormGraphSelectedOutput::PaintBoxCurvesMouseDown(int x, int /*y*/) {
  PlotFanCurves* plot = plotFanCurves;
  // A click on a chart that is no longer the selected solution's stores nothing: the window
  // shows the selected one instead.
  if (FollowSelected()) return;
  if (plot == nullptr || GraphFan == nullptr || GraphSolution == nullptr) return;
  // Stands in for the screen so that SetCanvas works out CurveArea outside a paint. Rectangle and
  // fit must be those of PaintBoxCurvesPaint, or the click would be read against another chart
  // than the one shown.
  platform::qt::RecordingCanvas measure;
  plot->SetFan(GraphFan);
  plot->SetCanvas(&measure, PlotRect{0, 0, PaintBoxCurves->width(), PaintBoxCurves->height()},
                  PlotFanCurves::Fit::Window);
  const PlotRect& area = plot->CurveArea;
  // Clicks on the axis labels and margins are ignored, and an area without width is kept out of
  // the division below.
  if (x < area.left || x > area.right || area.Width() <= 0) return;
  // With MaxFlow 10000 and an area 500 wide, a click 250 pixels from its left edge gives 5000.
  // ClickFlow in fancurvefigures uses the same expression to foresee the widest texts, so the two
  // must stay alike.
  const double flow = (x - area.left) * plot->MaxFlow / area.Width();
  // Beside the fan's test points the curves have no figures to take.
  if (!GraphFan->HasCurvesAtFlow(flow)) return;
  GraphFlow = flow;
  SolutionRecord& s = *GraphSolution;
  s.Flow = GraphFlow;
  s.StaticPressure = GraphFan->StaticPressureAtFlow(GraphFlow);
  s.BrakeHP = GraphFan->BrakeHorsepowerAtFlow(GraphFlow);
  s.StaticEff = GraphFan->StaticEfficiency(GraphFlow) * 100.0;
  // Marks the new operating point as already taken, so the window does not reload its own change.
  TakenSolution = Selected();
  CurveOnly = 0;
  // Repaints at once, which also writes the new figures into the fields.
  PaintBoxCurves->repaint();
}

// The chart shared by window, page and clipboard. The caller must already have set the plotter's
// fan and canvas; plotFanCurves is used here without a null test. A system flow of -1 stands for
// no system curve.
void TFormGraphSelectedOutput::DrawOutputChart(platform::qt::Canvas& c, double systemFlow,
                                               double systemPressure) {
  PlotFanCurves& plot = *plotFanCurves;
  // Curve only: neither operating point nor system curve.
  if (CurveOnly) systemFlow = -1.0;
  // A named object, so it lives until the function returns, through all the drawing below.
  const PlotFanCurves::DutyMarks marks(plot, CurveOnly ? -1.0 : GraphFlow, systemFlow,
                                       systemPressure);
  if (!CurveOnly) plot.DrawOperatingPoint(GraphFlow, true, true, true);
  if (ShowClosures) plot.DrawVIVCurves(ClosureOn, ClosurePercent, Qt::blue, Qt::red);
  plot.DrawCurves(true, Qt::blue, true, Qt::red, true, Qt::black, true, false, "");
  plot.DrawSystemCurve(systemFlow, systemPressure);
  c.font.color = Qt::black;
}

// Takes the figures as the window's fields show them, so the output agrees with the screen in
// units and rounding. The bitmap puts model, tag and job on one line and has five lines in all;
// the printed page has six.
std::vector<std::string> TFormGraphSelectedOutput::HeaderTexts(bool bitmap) const {
  const SolutionRecord& s = *GraphSolution;
  const std::string customer = schedule ? FixedText(schedule->Customer) : "";
  const std::string job = schedule ? FixedText(schedule->JobLocation) : "";
  const ScheduleEntry* entry = schedule ? &schedule->Current() : nullptr;
  // Without a schedule there is no entry to ask, and the temperature is given as 0 degrees
  // Fahrenheit, converted as usual.
  const double airTemperature = entry ? entry->AirState.TEMP : 0.0;
  const std::string temperature =
      unittext::FormatUnitValue(airTemperature, unittext::FahrenheitToCelsius(airTemperature), 1);
  std::string model = "OKV MODEL " + FixedText(s.ModelCode) + " " + platform::IntToStr(s.FanSize) +
                      " - " + Field(EditWidth);
  const std::string densityPart = Field(EditDensity) + " " + Label(labelslot::kDensity) + " -- " +
                                  temperature + " " + Label(labelslot::kTemperature);
  std::vector<std::string> lines;
  lines.push_back(customer);
  if (bitmap) {
    lines.push_back(model + " " + (entry ? FixedText(entry->TAG) : "") + " " + job);
  } else {
    lines.push_back(job);
    lines.push_back(model);
  }
  if (CurveOnly) {
    lines.push_back(Field(EditRPM) + " RPM");
    lines.push_back(densityPart);
  } else {
    lines.push_back(Field(EditFlow) + " " + Label(labelslot::kVolume) + " -- " + Field(EditSP) +
                    " " + Label(labelslot::kPressure) + " -- " + Field(EditRPM) + " RPM");
    lines.push_back(Field(EditHP) + " " + Label(labelslot::kPower) + " -- " + densityPart);
  }
  lines.push_back(platform::TodayText());
  return lines;
}

void TFormGraphSelectedOutput::DrawFurnishedChart(platform::qt::Canvas& c, PlotRect chart,
                                                  QSize surface, int top, bool bitmap,
                                                  const PageContext& ctx, double systemFlow,
                                                  double systemPressure) {
  PlotFanCurves& plot = *plotFanCurves;
  const int pageWidth = surface.width();
  const std::vector<std::string> texts = HeaderTexts(bitmap);
  const char* const firstAccessory = bitmap ? "Inlet Vane" : "Variable Inlet Vanes";
  std::vector<pagefurniture::ListedAccessory> accessories;
  std::vector<pagefurniture::HeaderLine> header;
  int fh = 0;
  plot.SetFan(GraphFan);
  // Header and accessory list in the chart's text font; where they need more room than the
  // chart leaves above its top numbers, the chart starts lower.
  chart.top = pagefurniture::LowerChartUntilFurnitureFits(chart.top, [&](int chartTop) {
    // Each trial lays everything out again for its chart top, because the font height follows from
    // the chart. The accessories, header and fh used for drawing below are those of the last
    // trial.
    chart.top = chartTop;
    // The copy has the window's shape, the printed page a page's.
    plot.SetCanvas(&c, chart, bitmap ? PlotFanCurves::Fit::Window : PlotFanCurves::Fit::Page);
    fh = plot.FurnitureFontHeight();
    plot.SetFont(0, fh);
    accessories =
        pagefurniture::LayOutAccessoryList(c, ctx, pageWidth, top, fh, firstAccessory, QRect());
    std::vector<QRect> beside;
    int bottom = top;
    for (const pagefurniture::ListedAccessory& a : accessories) {
      beside.push_back(a.box);
      // QRect::bottom() is the last row inside the box, so the first free one is one further down.
      bottom = std::max(bottom, a.box.bottom() + 1);
    }
    int linesBottom = top;
    // The header comes after the accessory list because its lines must keep clear of the boxes
    // collected above.
    header = pagefurniture::LayOutHeader(c, texts, pageWidth, top, fh, beside, linesBottom);
    // The pixels by which the furniture reaches below the top of the chart's highest numbers. If
    // it ends at 130, with CurveArea.top at 140 and a font height of 20, the need is 130 - 120 =
    // 10.
    const int need = std::max(bottom, linesBottom) - (plot.CurveArea.top - plot.FontHeight);
    // A chart already lower than a quarter of the surface reports no need, so that long lists do
    // not squeeze it away.
    return chart.bottom - chart.top < surface.height() / 4 ? 0 : need;
  });
  if (bitmap) {
    c.pen.color = Qt::black;
    c.pen.width = plot.ThickPen;
    c.brush.color = Qt::white;
  }
  DrawOutputChart(c, systemFlow, systemPressure);
  c.brush.style = platform::qt::BrushStyle::Clear;
  c.font.color = Qt::black;
  // Drawing the chart may have changed the font; the header must be drawn at the height it was
  // laid out with.
  plot.SetFont(0, fh);
  pagefurniture::DrawHeader(c, header, pageWidth, fh);
  for (const pagefurniture::ListedAccessory& a : accessories) {
    c.TextOut(a.box.left(), a.box.top(), a.name);
  }
}

void TFormGraphSelectedOutput::DrawPrintedPage(platform::qt::Canvas& c, int W, int H,
                                               const PageContext& ctx) {
  // Tested again although Print1Click has asked HoldsSolution: events handled while the print
  // dialog is open can release the solution.
  if (plotFanCurves == nullptr || GraphFan == nullptr || GraphSolution == nullptr) return;
  const int m = std::min(W, H);
  // Landscape uses the page's own sides, portrait the shorter side for both directions. A portrait
  // page of 4800 by 6400 puts the chart from 480, 960 to 4320, 4320, leaving the lower part free.
  const PlotRect chart = LandscapePrint ? PlotRect{W / 10, H / 5, W - W / 10, H - H / 10}
                                        : PlotRect{m / 10, m / 5, m - m / 10, m - m / 10};
  c.font.color = Qt::black;
  c.brush.style = platform::qt::BrushStyle::Clear;
  DrawFurnishedChart(c, chart, QSize(W, H), m / 14, false, ctx,
                     SystemCurveOnOutput ? +GraphSolution->Flow : -1.0,
                     GraphSolution->StaticPressure);
  c.font.height = H / 60;
  const QString title = Text(ctx.applicationTitle);
  c.TextOut(Trunc(0.9 * W - c.TextWidth(title)), Trunc(0.9 * H - c.TextHeight(title)), title);
}

void TFormGraphSelectedOutput::DrawClipboardBitmap(platform::qt::Canvas& c, int w, int h,
                                                   const PageContext& ctx) {
  if (plotFanCurves == nullptr || GraphFan == nullptr || GraphSolution == nullptr) return;
  // The header gets a band of its own above the chart, which keeps the window's size. For h = 500
  // the band is 50 and the chart runs from 50 to 550; CopytoClipboard1Click must size the bitmap
  // by the same formula.
  const int band = Trunc(0.1 * h);
  DrawFurnishedChart(c, PlotRect{0, band, w, h + band}, QSize(w, h + band), 0, true, ctx,
                     SystemCurveOnOutput ? GraphFlow : -1.0, GraphSolution->StaticPressure);
  c.font.height = plotFanCurves->Scaled(h + band) / 50;
  const QString title = Text(ctx.applicationTitle);
  // A little in from the bitmap's edge, so that its last letter's ink stays on it.
  c.TextOut(w - c.TextWidth(title) - std::max(1, c.font.height / 4), h + band - c.TextHeight(title),
            title);
}

void TFormGraphSelectedOutput::Print1Click() {
  if (plotFanCurves == nullptr || !HoldsSolution()) return;
  QPrinter& printer = platform::qt::ThePrinter();
  if (!platform::qt::Desktop().printDialog(printer)) return;
  const int copies = platform::qt::TakeCopyCount(printer);
  // Set before the jobs begin, since the page's width and height are read for each copy inside the
  // loop.
  if (LandscapePrint) platform::qt::SetLandscape(printer, true);
  // Read once, so that every copy carries the same texts.
  const PageContext ctx = CurrentPageContext ? CurrentPageContext() : PageContext{};
  for (int copy = 0; copy < copies; ++copy) {
    // Each copy is a print job of its own, drawn afresh.
    platform::qt::PrintJob job(printer);
    DrawPrintedPage(job.GetCanvas(), platform::qt::PageWidth(printer),
                    platform::qt::PageHeight(printer), ctx);
    job.End();
  }
  if (LandscapePrint) {
    LandscapePrint = 0;
    platform::qt::SetLandscape(printer, false);
  }
}

void TFormGraphSelectedOutput::Landscape() {
  LandscapePrint = 1;
  Print1Click();
}

void TFormGraphSelectedOutput::PrintSetup1Click() {
  platform::qt::Desktop().printerSetupDialog(platform::qt::ThePrinter());
}

void TFormGraphSelectedOutput::PDFClick() {
  if (pdfFanCurves == nullptr || !HoldsSolution()) return;
  // Set after HoldsSolution has agreed, so a refused command leaves the shared PDF object as it
  // was.
  pdfFanCurves->outputKind = OutputFanCurveWindow;
  const PageContext ctx = CurrentPageContext ? CurrentPageContext() : PageContext{};
  pdffile::MakeResultPagePdf(platform::DataFolder() / "PDF", ctx, ShowClosures != 0, {}, [this] {
    if (EditFlow->text().isEmpty()) pdfFanCurves->noOperatingPoint = 1;
  });
}

void TFormGraphSelectedOutput::CopytoClipboard1Click() {
  if (plotFanCurves == nullptr || !HoldsSolution()) return;
  const int w = PaintBoxCurves->width();
  const int h = PaintBoxCurves->height();
  const PageContext ctx = CurrentPageContext ? CurrentPageContext() : PageContext{};
  // The bitmap is a tenth higher than the chart box, for the header band that DrawClipboardBitmap
  // adds.
  platform::qt::CopyBitmapToClipboard(
      w, h + Trunc(0.1 * h), [&](platform::qt::Canvas& c) { DrawClipboardBitmap(c, w, h, ctx); });
}
