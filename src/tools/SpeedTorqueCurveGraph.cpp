/*
 * Shows the start-up torque chart in its own window and sends the same drawing to the printer or
 * the clipboard. Nothing is cached here: each drawing calls Quantities, which reads the values
 * stored in the input window and passes them through ComputeTorque. The paint box calls back for
 * the screen chart, while printing and copying both go through DrawSheet with a different canvas
 * and rectangle. The input window must therefore store its values before this window is shown or
 * repainted.
 */
#include "tools/SpeedTorqueCurveGraph.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QVBoxLayout>

#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/Handler.h"
#include "platform/qt/PaintBox.h"
#include "tools/SpeedTorque.h"
#include "tools/ToolControls.h"

using platform::qt::Guarded;

platform::qt::FormPointer<TFormSpeedTorqueCurveGraph> FormSpeedTorqueCurveGraph;

TFormSpeedTorqueCurveGraph::TFormSpeedTorqueCurveGraph(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FormSpeedTorqueCurveGraph"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Speed Torque Curve Graph"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  MainMenuTorque = new QMenuBar(this);
  MainMenuTorque->setObjectName(QStringLiteral("MainMenuTorque"));
  // Keeps the menu inside the window on platforms that would otherwise move it to a shared system
  // bar.
  MainMenuTorque->setNativeMenuBar(false);
  layout->setMenuBar(MainMenuTorque);
  Options1 = MainMenuTorque->addMenu(QStringLiteral("Options"));
  Options1->setObjectName(QStringLiteral("Options1"));
  PrintSetup1 = tools::NewMenuItem(Options1, "PrintSetup1", "Print Setup");
  Print1 = tools::NewMenuItem(Options1, "Print1", "Print");
  N1 = Options1->addSeparator();
  N1->setObjectName(QStringLiteral("N1"));
  PastetoClipboard1 = tools::NewMenuItem(Options1, "PastetoClipboard1", "Paste to Clipboard");

  Label1 = tools::NewLabel(this, "Label1", "Speed-Torque Curve");
  Label1->setAlignment(Qt::AlignHCenter);
  layout->addWidget(Label1);
  LabelOKVModel = tools::NewLabel(this, "LabelOKVModel", "OKV Model");
  LabelOKVModel->setAlignment(Qt::AlignHCenter);
  layout->addWidget(LabelOKVModel);
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Without this the panel would not paint its palette's Window colour, and the white set below
  // would not show.
  Panel1->setAutoFillBackground(true);
  QPalette white = Panel1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel1->setPalette(white);
  auto* inner = new QVBoxLayout(Panel1);
  inner->setContentsMargins(2, 2, 2, 2);
  PaintBoxSpeedGraph = new platform::qt::PaintBox(Panel1);
  PaintBoxSpeedGraph->setObjectName(QStringLiteral("PaintBoxSpeedGraph"));
  PaintBoxSpeedGraph->OnPaint = [this](platform::qt::Canvas& c) { PaintBoxSpeedGraphPaint(c); };
  inner->addWidget(PaintBoxSpeedGraph);
  // The stretch of 1 gives the panel the spare height when the window grows; the two labels have
  // none.
  layout->addWidget(Panel1, 1);
  // The menu bar takes its height from the window, so that height is added to leave 480 for the
  // labels and chart.
  resize(459, 480 + MainMenuTorque->sizeHint().height());

  connect(PrintSetup1, &QAction::triggered, this, Guarded([this] { PrintSetup1Click(); }));
  connect(Print1, &QAction::triggered, this, Guarded([this] { Print1Click(); }));
  connect(PastetoClipboard1, &QAction::triggered, this,
          Guarded([this] { PastetoClipboard1Click(); }));
}

TFormSpeedTorqueCurveGraph::~TFormSpeedTorqueCurveGraph() {
  // Clears the global only if it points to this window, so destroying another instance leaves it
  // alone.
  if (FormSpeedTorqueCurveGraph == this) FormSpeedTorqueCurveGraph = nullptr;
}

// The caller must pass a non-zero design density and speed, since both are divisors. With the
// defaults, 100 hp at equal densities stays 100, the full-load torque is 100 * 5250 / 1000 = 525
// ft-lb and the friction torque is 0.1 * 100 * 1 / 24, about 0.417 ft-lb.
TorqueQuantities ComputeTorque(double operatingSpeed, double designDensity, double coldDensity,
                               double wheelWeight, double shaftDiameter,
                               double frictionCoefficient, double bhpAt10Percent) {
  TorqueQuantities q;
  // Power grows in proportion to air density: 100 hp at 0.075 becomes 120 hp at a cold density of
  // 0.09.
  q.coldPower = bhpAt10Percent * coldDensity / designDensity;
  // Dividing by 24 halves the diameter to a radius and turns inches into feet.
  q.frictionTorque = frictionCoefficient * wheelWeight * shaftDiameter / 24;
  q.fullLoadTorque = q.coldPower * 5250 / operatingSpeed;
  q.operatingSpeed = operatingSpeed;
  q.coldDensity = coldDensity;
  return q;
}

TorqueQuantities TFormSpeedTorqueCurveGraph::Quantities() {
  // Without the input window all quantities are zero, the speed included.
  if (FormSpeedTorque == nullptr) return {};
  const TFormSpeedTorque& in = *FormSpeedTorque;
  return ComputeTorque(in.operatingSpeed, in.designDensity, in.coldDensity, in.wheelWeight,
                       in.shaftDiameter, in.frictionCoefficient, in.bhpAt10Percent);
}

void TFormSpeedTorqueCurveGraph::PrintSetup1Click() {
  platform::qt::Desktop().printerSetupDialog(platform::qt::ThePrinter());
}

void TFormSpeedTorqueCurveGraph::Print1Click() {
  QPrinter& printer = platform::qt::ThePrinter();
  if (!platform::qt::Desktop().printDialog(printer)) return;
  // One job per copy; the printer itself prints each once.
  const int copies = platform::qt::TakeCopyCount(printer);
  for (int copy = 0; copy < copies; ++copy) {
    platform::qt::PrintJob job(printer);
    // The page size is read after the dialog, so it matches the settings accepted there.
    DrawSheet(job.GetCanvas(), 0, 0, platform::qt::PageWidth(printer),
              platform::qt::PageHeight(printer));
    job.End();
  }
}

void TFormSpeedTorqueCurveGraph::PastetoClipboard1Click() {
  // The sheet's corners are pixel positions, so a 600-pixel bitmap ends at 599. The size is fixed
  // and does not follow the window.
  platform::qt::CopyBitmapToClipboard(
      600, 600, [this](platform::qt::Canvas& canvas) { DrawSheet(canvas, 0, 0, 599, 599); });
}

void TFormSpeedTorqueCurveGraph::ButtonExitClick() { close(); }
