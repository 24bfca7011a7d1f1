/*
 * Draws the ranged curves of the selected fan on the screen and on paper through the shared
 * plotFanCurves. A click on a size has the base class load the fan and then asks for a repaint;
 * PaintGraph draws from fan_ and writes the legend. Since one plot object serves both outputs,
 * each drawing must first give it the fan and its own canvas. Printing runs one job per copy and
 * adds a title and the logo to the page.
 */
#include "inhouse/RangedCurves.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrinter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "engine/FanData.h"
#include "engine/FanRecord.h"
#include "inhouse/FanLists.h"
#include "inhouse/InHouseControls.h"
#include "inhouse/PaintPanel.h"
#include "output/GlobalObjects.h"
#include "output/MakerLogo.h"
#include "output/PlotFanCurves.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Handler.h"
#include "platform/qt/PaintBox.h"

using inhouse::GeneralText;
using platform::qt::Guarded;

platform::qt::FormPointer<TFormRangedCurves> FormRangedCurves;

namespace {

constexpr int kLeftColumn = 177;
// The legend rows: class, and the colour of the band that ends at its speed.
struct LegendRow {
  const char* name;
  QColor colour;
};
const LegendRow kLegend[4] = {{"II", QColor(255, 255, 255)},
                              {"III", QColor(0, 255, 0)},
                              {"IV", QColor(255, 255, 0)},
                              {"V", QColor(192, 192, 192)}};

QLabel* NewStaticText(QWidget* parent, int number, int x, int y, int width) {
  auto* text = new QLabel(parent);
  text->setObjectName(QStringLiteral("StaticText%1").arg(number));
  text->setAlignment(Qt::AlignCenter);
  text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  text->setGeometry(x, y, width, 21);
  return text;
}

}  // namespace

TFormRangedCurves::TFormRangedCurves()
    : FanChartWindow("FormRangedCurves", "Ranged Curves", kLeftColumn, 296) {
  Options1 = AddMenu("Options1", "Options");
  PrintSetup1 = AddItem(Options1, "PrintSetup1", "Print Setup");
  Print1 = AddItem(Options1, "Print1", "Print");
  BuildLegend();
  PanelGraph = inhouse::NewPaintPanel(this, "PanelGraph", "PaintBoxGraph", PaintBoxGraph);
  PaintBoxGraph->OnPaint = [this](platform::qt::Canvas& c) { PaintGraph(c); };
  MainLayout->addWidget(PanelGraph, 1);
  ResizeClient(642, 445);

  // The logo is drawn when the window is first shown or printed, not at start-up.
  ImageOKVLogo = new QLabel(this);
  ImageOKVLogo->setObjectName(QStringLiteral("ImageOKVLogo"));
  ImageOKVLogo->hide();

  connect(PrintSetup1, &QAction::triggered, this, Guarded([this] { PrintSetup1Click(); }));
  connect(Print1, &QAction::triggered, this, Guarded([this] { Print1Click(); }));
  FormRangedCurves = this;
  // The names are there before the first show.
  GraphCreate();
}

TFormRangedCurves::~TFormRangedCurves() {
  if (FormRangedCurves == this) FormRangedCurves = nullptr;
}

void TFormRangedCurves::BuildLegend() {
  // Two equal cells with margins of 8 and a gap of 6 between them: (177 - 16 - 6) / 2 gives 77.
  const int half = (kLeftColumn - 16 - 6) / 2;
  for (int row = 0; row < 4; ++row) {
    const int y = 308 + row * 28;
    QLabel* name = NewStaticText(LeftColumn, 2 * row + 1, 8, y, half);
    name->setText(QString::fromLatin1(kLegend[row].name));
    QLabel* speed = NewStaticText(LeftColumn, 2 * row + 2, 8 + half + 6, y, half);
    // Without this the label would not paint its background and the band colour would not show.
    speed->setAutoFillBackground(true);
    QPalette colour = speed->palette();
    colour.setColor(QPalette::Window, kLegend[row].colour);
    colour.setColor(QPalette::WindowText, Qt::black);
    speed->setPalette(colour);
    // Even entries hold the class names and odd ones the speeds, which WriteLegend relies on. Row
    // 2 (IV) fills entries 4 and 5, whose object names are StaticText5 and StaticText6.
    StaticText[2 * row] = name;
    StaticText[2 * row + 1] = speed;
  }
}

void TFormRangedCurves::GraphCreate() { inhouse::RefillTypeNames(ComboBoxFanNames); }

void TFormRangedCurves::FormShow() {
  // A label that never got an image returns a null pixmap, so only the first show draws the logo.
  if (ImageOKVLogo->pixmap().isNull()) ImageOKVLogo->setPixmap(QPixmap::fromImage(MakerLogo()));
  // Placed by the chart's size at the last paint (none before the first).
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->geometry();
    // After a paint 440 wide, a screen of 1920 x 1080 gives 960 - 220 = 740 across and 540 - 200 =
    // 340 down. With both kept sizes still 0 the window's corner goes to the middle of the screen.
    move(s.width() / 2 - KeptWidth / 2,
         static_cast<int>(std::trunc(s.height() / 2.0 - KeptHeight * 0.5)));
  }
  // The names are refilled here rather than on every resize, so the lists stay in step.
  GraphCreate();
  // The refill emits no change, so the new selection has to be passed on by this call.
  ComboBoxFanNamesChange();
}

void TFormRangedCurves::ListBoxFanSizesClick() {
  LoadSelectedFan();
  // Only queues a paint; PaintGraph uses whatever fan_ holds when it runs.
  PaintBoxGraph->update();
}

void TFormRangedCurves::PaintGraph(platform::qt::Canvas& canvas) {
  const int width = PaintBoxGraph->width();
  const int height = PaintBoxGraph->height();
  canvas.brush.style = platform::qt::BrushStyle::Solid;
  canvas.brush.color = Qt::white;
  canvas.pen.color = Qt::black;
  canvas.Rectangle(0, 0, width, height);
  // With no fan loaded the empty bordered box above is the whole picture, and the kept sizes stay
  // as they were.
  if (!fan_ || plotFanCurves == nullptr) return;
  KeptWidth = width;
  KeptHeight = 400;
  PlotFanCurves& plot = *plotFanCurves;
  plot.SetFan(fan_.get());
  plot.SetCanvas(&canvas, PlotRect{0, 0, width, height});
  // The canvas has been through the plot object since the first box, so brush and pen are set
  // again rather than relied on.
  canvas.brush.style = platform::qt::BrushStyle::Solid;
  canvas.brush.color = Qt::white;
  canvas.pen.color = Qt::black;
  canvas.Rectangle(0, 0, width, height);
  plot.DrawRangedCurves();
  WriteLegend();
}

void TFormRangedCurves::WriteLegend() {
  // Classes 2 to 5; class 1 has no row.
  for (int row = 0; row < 4; ++row) {
    // FanRPM counts the classes from 0, so row 0 (II) shows FanRPM[1] and row 3 (V) shows
    // FanRPM[4]. fan_ must be loaded, which PaintGraph has tested.
    StaticText[2 * row + 1]->setText(GeneralText(fan_->Record.FanRPM[row + 1]));
  }
}

void TFormRangedCurves::PrintSetup1Click() {
  platform::qt::Desktop().printerSetupDialog(platform::qt::ThePrinter());
}

void TFormRangedCurves::Print1Click() {
  QPrinter& printer = platform::qt::ThePrinter();
  if (!platform::qt::Desktop().printDialog(printer)) return;
  // One job per copy; the printer itself prints each once.
  const int copies = platform::qt::TakeCopyCount(printer);
  // Tested before the first job is opened, so no empty page comes out when no fan is loaded.
  if (!fan_) return;
  for (int copy = 0; copy < copies; ++copy) {
    platform::qt::PrintJob job(printer);
    platform::qt::Canvas& canvas = job.GetCanvas();
    // A fresh printer canvas writes in 10 points.
    canvas.font.height =
        platform::qt::CellHeightForPoints(canvas.font.face, 10, printer.logicalDpiY());
    DrawPrintPage(canvas, platform::qt::PageWidth(printer), platform::qt::PageHeight(printer));
    // If the drawing throws, this is skipped and only the job's destructor runs, and the remaining
    // copies are not started.
    job.End();
  }
}

void TFormRangedCurves::DrawPrintPage(platform::qt::Canvas& canvas, int pageWidth,
                                      int pageHeight) {
  if (!fan_ || plotFanCurves == nullptr) return;
  const FanRecord& rec = fan_->Record;
  // Margins, logo and title position scale with the shorter side, so they suit upright and
  // sideways pages alike. On 4800 x 6600 dots a is 4800: the title starts at 160 down, and the
  // chart runs from 480 to 4320 across and from 480 to 6120 down.
  const int a = std::min(pageWidth, pageHeight);
  const QString title =
      inhouse::FieldText(rec.TypeName) + QStringLiteral(" ") + QString::number(rec.Size);
  const int h = canvas.font.height;
  canvas.font.height = 4 * h;
  canvas.brush.style = platform::qt::BrushStyle::Clear;
  // The width must be measured after the font has grown, or the title would sit off centre.
  canvas.TextOut(pageWidth / 2 - canvas.TextWidth(title) / 2, a / 30, title);
  // Gives back exactly the height the caller set, as 4 x h divides by 4 without a rest.
  canvas.font.height = (4 * h) / 4;
  // A QRect made from two points includes the second one, hence the - 1: on that page the logo
  // covers dots 160 to 599.
  canvas.StretchDraw(QRect(QPoint(a / 30, a / 30), QPoint(a / 8 - 1, a / 8 - 1)), MakerLogo());

  const PlotRect chart{a / 10, a / 10, pageWidth - a / 10, pageHeight - a / 10};
  PlotFanCurves& plot = *plotFanCurves;
  plot.SetFan(fan_.get());
  plot.SetCanvas(&canvas, chart);
  canvas.brush.style = platform::qt::BrushStyle::Solid;
  canvas.brush.color = Qt::white;
  // White rather than the black used on the screen, so the chart's ground prints without a border.
  canvas.pen.color = Qt::white;
  canvas.Rectangle(chart.left, chart.top, chart.right, chart.bottom);
  plot.DrawRangedCurves();
}
