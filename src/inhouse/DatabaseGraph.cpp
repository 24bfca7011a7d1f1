/*
 * Draws the curves of one database fan and reads out their figures at a chosen flow. Picking a
 * size loads the fan, drops the chosen flow and the smoothing factors kept for the previous one,
 * and asks for a repaint. The paint handler does the rest: it reads the check boxes, fills the
 * read-out, draws an interpolating and then a smoothed set of curves, and keeps the factors it
 * searched for. A click on the chart just changes the flow and repaints. The plotter is a shared
 * global, so painting and clicking each set its fan and canvas before they use its scale.
 */
#include "inhouse/DatabaseGraph.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "engine/FanData.h"
#include "inhouse/DataBaseMain.h"
#include "inhouse/FanLists.h"
#include "inhouse/InHouseControls.h"
#include "inhouse/PaintPanel.h"
#include "output/GlobalObjects.h"
#include "output/PlotFanCurves.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"
#include "platform/qt/ValueField.h"

using inhouse::GeneralText;
using inhouse::WholeText;
using platform::qt::ShowValue;

platform::qt::FormPointer<TFormDatabaseGraph> FormDatabaseGraph;

namespace {

constexpr int kLeftColumn = 145;
constexpr int kReadOutHeight = 69;

// The width runs from x to 8 pixels short of the column's edge: at x = 16 it is 145 - 16 - 8 =
// 121.
QCheckBox* NewCheck(QWidget* parent, const char* name, const char* text, int x, int y,
                    bool ticked) {
  auto* box = new QCheckBox(QString::fromLatin1(text), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(x, y, kLeftColumn - x - 8, 17);
  box->setChecked(ticked);
  return box;
}

}  // namespace

// The lists end at 256 pixels because the check boxes, placed by fixed coordinates from 266 down,
// share the same column.
TFormDatabaseGraph::TFormDatabaseGraph()
    : FanChartWindow("FormDatabaseGraph", "Curve Graph", kLeftColumn, 256) {
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  Printing1 = AddMenu("Printing1", "Printing");
  Print1 = AddItem(Printing1, "Print1", "Print");
  // The graph has no printout: the item does nothing and is shown disabled.
  Print1->setEnabled(false);

  BuildChecks();
  auto* right = new QVBoxLayout();
  right->setSpacing(0);
  PanelMain = inhouse::NewPaintPanel(this, "PanelMain", "PaintBoxMain", PaintBoxMain);
  PaintBoxMain->OnPaint = [this](platform::qt::Canvas& c) { PaintBoxMainPaint(c); };
  PaintBoxMain->OnMouseDown = [this](int x, int) { MouseClick(x); };
  right->addWidget(PanelMain, 1);
  right->addWidget(BuildReadOut());
  MainLayout->addLayout(right, 1);
  ResizeClient(792, 516);

  // The list copies the pointers, so BuildChecks must have run by now. The clicked signal comes
  // from the user's action and not from setChecked, so a box ticked from code needs its own
  // repaint.
  for (QCheckBox* box : {CheckBoxSPCubic, CheckBoxSPAuto, CheckBoxHPCubic, CheckBoxHPAuto,
                         CheckBoxSE, CheckBoxDataPoints}) {
    connect(box, &QCheckBox::clicked, PaintBoxMain, [this] { PaintBoxMain->update(); });
  }
  FormDatabaseGraph = this;
}

// The global is cleared just when it still names this window; a window built later has put itself
// there and must stay reachable.
TFormDatabaseGraph::~TFormDatabaseGraph() {
  if (FormDatabaseGraph == this) FormDatabaseGraph = nullptr;
}

void TFormDatabaseGraph::BuildChecks() {
  QWidget* column = LeftColumn;
  Label1 = inhouse::NewLabel(column, "SP Curve", 8, 266, "Label1");
  CheckBoxSPCubic = NewCheck(column, "CheckBoxSPCubic", "Cubic Spline", 16, 284, false);
  CheckBoxSPAuto = NewCheck(column, "CheckBoxSPAuto", "Smooth Spline", 16, 304, true);
  Label2 = inhouse::NewLabel(column, "HP Curve", 8, 332, "Label2");
  CheckBoxHPCubic = NewCheck(column, "CheckBoxHPCubic", "Cubic Spline", 16, 350, false);
  CheckBoxHPAuto = NewCheck(column, "CheckBoxHPAuto", "Smooth Spline", 16, 370, true);
  CheckBoxSE = NewCheck(column, "CheckBoxSE", "SE Curve", 8, 404, true);
  CheckBoxDataPoints = NewCheck(column, "CheckBoxDataPoints", "Show Data Points", 8, 428, true);
}

QWidget* TFormDatabaseGraph::BuildReadOut() {
  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("PanelReadOut"));
  panel->setFixedHeight(kReadOutHeight);
  panel->setAutoFillBackground(true);
  QPalette face = panel->palette();
  // The constructor turned the window's Window colour white but left Button alone, so Button still
  // gives the normal face colour for the panel and the fields.
  face.setColor(QPalette::Window, palette().color(QPalette::Button));
  panel->setPalette(face);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(8, 6, 8, 6);
  // Each row names the members to fill, so one loop can build the caption and the field beneath
  // it. The order of the rows is the order of the columns, and a null colour keeps the default
  // text colour.
  struct Field {
    QLabel** label;
    const char* labelName;
    const char* caption;
    QLineEdit** edit;
    const char* editName;
    const char* colour;
  } const fields[] = {
      {&LabelFlowCaption, "LabelFlowCaption", "Flow", &EditFlow, "EditFlow", "green"},
      {&LabelSPCaption, "LabelSPCaption", "Static Pressure", &EditSP, "EditSP", "blue"},
      {&LabelHPCaption, "LabelHPCaption", "Horse Power", &EditHP, "EditHP", "red"},
      {&LabelSECaption, "LabelSECaption", "Static Efficiency", &EditSE, "EditSE", nullptr},
      {&Label3, "Label3", "RPM:", &EditRPM, "EditRPM", nullptr},
      {&Label4, "Label4", "Width:", &EditWidth, "EditWidth", nullptr},
      {&Label5, "Label5", "Density:", &EditDensity, "EditDensity", nullptr},
  };
  int column = 0;
  for (const Field& f : fields) {
    auto* label = new QLabel(QString::fromLatin1(f.caption), panel);
    label->setObjectName(QString::fromLatin1(f.labelName));
    if (f.colour) label->setStyleSheet(QStringLiteral("color: %1;").arg(f.colour));
    *f.label = label;
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(QString::fromLatin1(f.editName));
    // Display only, in the menu colour.
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette menu = edit->palette();
    menu.setColor(QPalette::Base, palette().color(QPalette::Button));
    edit->setPalette(menu);
    *f.edit = edit;
    grid->addWidget(label, 0, column);
    grid->addWidget(edit, 1, column);
    ++column;
  }
  return panel;
}

// The order matters: the type must be set before the sizes are refilled, and the refill selects
// the first size, so the editor's size can be set only after it. An editor selection outside this
// window's lists is ignored, which leaves the type kept by the refill or the first size.
void TFormDatabaseGraph::FormShow() {
  inhouse::CentreOnScreen(this);
  LabelHPCaption->setText(QStringLiteral("Horse Power"));
  inhouse::RefillTypeNames(ComboBoxFanNames);
  if (FormDataBaseView) {
    const int name = FormDataBaseView->ComboBoxFanNames->currentIndex();
    if (name >= 0 && name < ComboBoxFanNames->count()) {
      const QSignalBlocker quiet(ComboBoxFanNames);
      ComboBoxFanNames->setCurrentIndex(name);
    }
  }
  ComboBoxFanNamesChange();
  if (FormDataBaseView) {
    const int size = FormDataBaseView->ListBoxFanSizes->currentRow();
    if (size >= 0 && size < ListBoxFanSizes->count()) {
      // Without the blocker the row change would load the fan here and the explicit call below
      // would load it again.
      const QSignalBlocker quiet(ListBoxFanSizes);
      ListBoxFanSizes->setCurrentRow(size);
    }
  }
  ListBoxFanSizesClick();
}

// Everything derived from the previous fan is reset with it: the flags make the next paint that
// needs a factor search for it, and the negative flow makes that paint choose a new one.
void TFormDatabaseGraph::ListBoxFanSizesClick() {
  LoadSelectedFan();
  SearchSP = 1;
  SearchBHP = 1;
  Q = -1.0;
  PaintBoxMain->update();
}

// Needs a loaded fan and a chosen flow; the paint handler ensures both before the call.
void TFormDatabaseGraph::FillReadOut() {
  const FanData& fan = *fan_;
  ShowValue(EditFlow, WholeText(Q));
  // Beside the fan's test points the curves have no figures to read out.
  if (!fan.HasCurvesAtFlow(Q)) {
    for (QLineEdit* edit : {EditSP, EditHP, EditSE}) edit->clear();
    return;
  }
  ShowValue(EditSP, GeneralText(inhouse::RoundToSteps(fan.StaticPressureAtFlow(Q), 10)));
  ShowValue(EditHP, GeneralText(inhouse::RoundToSteps(fan.BrakeHorsepowerAtFlow(Q), 10)));
  // The efficiency comes as a fraction, so 0.5 is shown as 50%.
  ShowValue(EditSE, WholeText(fan.StaticEfficiency(Q) * 100.0) + QStringLiteral("%"));
}

void TFormDatabaseGraph::PaintBoxMainPaint(platform::qt::Canvas& canvas) {
  const int width = PaintBoxMain->width();
  const int height = PaintBoxMain->height();
  canvas.brush.style = platform::qt::BrushStyle::Solid;
  canvas.brush.color = Qt::white;
  canvas.pen.color = Qt::white;
  if (!fan_ || plotFanCurves == nullptr) {
    canvas.Rectangle(0, 0, width, height);
    return;
  }
  FanData& fan = *fan_;
  PlotFanCurves& plot = *plotFanCurves;
  plot.SetFan(&fan);
  plot.SetCanvas(&canvas, PlotRect{0, 0, width, height});
  // A fan without a chosen flow starts at the middle of the chart: with a MaxFlow of 12000, Q
  // becomes 6000. This has to follow SetFan and SetCanvas, so that the scale belongs to this fan,
  // and Q then stays put over later repaints.
  if (Q < 0.0) Q = 0.5 * plot.MaxFlow;
  // The read-out uses the smoothing that the last paint left.
  FillReadOut();
  canvas.brush.style = platform::qt::BrushStyle::Solid;
  canvas.brush.color = Qt::white;
  canvas.pen.color = Qt::white;
  canvas.Rectangle(0, 0, width, height);
  ShowValue(EditRPM, GeneralText(fan.BHPSpeed));
  ShowValue(EditWidth, GeneralText(fan.BHPWidth) + QStringLiteral("%"));
  ShowValue(EditDensity, GeneralText(inhouse::RoundToSteps(fan.EvalDensity, 1000)));

  const bool spCubic = CheckBoxSPCubic->isChecked();
  const bool spSmooth = CheckBoxSPAuto->isChecked();
  const bool hpCubic = CheckBoxHPCubic->isChecked();
  const bool hpSmooth = CheckBoxHPAuto->isChecked();
  const bool se = CheckBoxSE->isChecked();
  const bool points = CheckBoxDataPoints->isChecked();
  // First pass, with zero smoothing, so that the curves interpolate the points. The efficiency
  // draws on both pressure and power, so SE sets both curves even when just one of them is ticked.
  // This pass must be finished before the factors are set below, because both passes use the same
  // two curve objects.
  if (spCubic || se) fan.SPCurve.SetSmoothing(0.0);
  if (hpCubic || se) fan.BHPCurve.SetSmoothing(0.0);
  plot.DrawCurves(spCubic, QColor(0, 255, 255), hpCubic, QColor(255, 0, 255),
                  se && (spCubic || hpCubic), QColor(128, 128, 128), true, points, "");
  // The smoothing factor of a curve is searched once per shown record.
  if (spSmooth || se) {
    // The factor is kept with the window, so a click that moves the flow or a change of check box
    // does not repeat the search. While neither the smooth curve nor SE is ticked, the flag stays
    // set and the search waits.
    if (SearchSP) {
      SPFactor = fan.SPCurve.AutoSmoothingFactor();
      SearchSP = 0;
    }
    fan.SPCurve.SetSmoothing(SPFactor);
  }
  if (hpSmooth || se) {
    if (SearchBHP) {
      BHPFactor = fan.BHPCurve.AutoSmoothingFactor();
      SearchBHP = 0;
    }
    fan.BHPCurve.SetSmoothing(BHPFactor);
  }
  // The point is taken from the curves as they now stand: smoothed where Smooth Spline or SE is
  // ticked, interpolating where just Cubic Spline is. The smoothed set is drawn after it.
  plot.DrawOperatingPoint(Q, spCubic || spSmooth, hpCubic || hpSmooth, se);
  plot.DrawCurves(spSmooth, QColor(0, 0, 255), hpSmooth, QColor(255, 0, 0),
                  se && (spSmooth || hpSmooth), QColor(0, 0, 0), true, points, "");
}

void TFormDatabaseGraph::MouseClick(int x) {
  if (!fan_ || plotFanCurves == nullptr) return;
  PlotFanCurves& plot = *plotFanCurves;
  // The chart is laid out on a canvas that is not the screen, just to learn where the curve area
  // lies. The size must match the one used in painting, or the click would map to a different
  // flow.
  platform::qt::RecordingCanvas measure;
  plot.SetFan(fan_.get());
  plot.SetCanvas(&measure, PlotRect{0, 0, PaintBoxMain->width(), PaintBoxMain->height()});
  const PlotRect& area = plot.CurveArea;
  // A chart with no width has no flow to pick.
  if (area.Width() <= 0 || x < area.left || x > area.right) return;
  // The flow is proportional to the distance from the area's left edge: with left = 50, a width of
  // 600 and a MaxFlow of 12000, x = 200 gives 150 * 12000 / 600 = 3000.
  const double flow = (x - area.left) * plot.MaxFlow / area.Width();
  // Beside the fan's test points the curves have no figures to read out.
  if (!fan_->HasCurvesAtFlow(flow)) return;
  Q = flow;
  PaintBoxMain->update();
}
