// The charts of the tools read clearly: on the printed ranged curves and on the speed-torque
// chart (screen and sheet) every text stands inside its surface and clear of the others, and a
// print after another draws in its own colours.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QRect>
#include <vector>

#include "PdfCheck.h"
#include "ToolsFixture.h"
#include "inhouse/RangedCurves.h"
#include "inhouse/TableGenerate.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/PaintBox.h"
#include "tools/SpeedTorque.h"
#include "tools/SpeedTorqueCurveGraph.h"

namespace {

using platform::qt::RecordingCanvas;

// One recorded text with the rectangle it covers, in the coordinates of the canvas it was drawn
// on, so the checks below compare plain rectangles without knowing the font.
struct DrawnText {
  QString text;
  QRect box;
};

// The cell of every text drawn, measured in its own font; a text turned by 90 degrees runs
// upwards from its anchor.
std::vector<DrawnText> DrawnTexts(const RecordingCanvas& canvas) {
  std::vector<DrawnText> texts;
  for (const auto& op : canvas.ops) {
    // An empty text covers no width, so it has no cell that could meet another.
    if (op.kind != RecordingCanvas::Kind::Text || op.text.isEmpty()) continue;
    // Each text is measured on a fresh canvas given the font recorded with it, because the canvas
    // passed in may by now hold another font than this text was drawn with.
    RecordingCanvas measure;
    measure.font = op.font;
    const int w = measure.TextWidth(op.text);
    const int h = measure.TextHeight(op.text);
    const QPoint at = op.points[0];
    // A turned text swaps its sides: anchored at (20, 200) with w = 80 and h = 12 it gets
    // QRect(20, 120, 12, 80), which ends just above the anchor's y.
    texts.push_back({op.text, op.font.angle == 90 ? QRect(at.x(), at.y() - w, h, w)
                                                  : QRect(at.x(), at.y(), w, h)});
  }
  return texts;
}

// The edges belong to the surface, so a text that touches the border without crossing it passes.
void ExpectInside(const std::vector<DrawnText>& texts, const QRect& surface) {
  for (const DrawnText& t : texts) {
    EXPECT_TRUE(surface.contains(t.box)) << t.text.toStdString() << " leaves the surface";
  }
}

// Compares each pair once. Cells that only adjoin pass: one covering x 0 to 9 does not intersect
// one starting at x 10.
void ExpectApart(const std::vector<DrawnText>& texts) {
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      EXPECT_FALSE(texts[i].box.intersects(texts[j].box))
          << '"' << texts[i].text.toStdString() << "\" meets \"" << texts[j].text.toStdString()
          << '"';
    }
  }
}

TEST_F(ToolsTest, PrintedRangedCurvesKeepTheirFlowLabelsApart) {
  TFormRangedCurves form;
  form.show();
  // A letter page at 600 dpi, portrait and landscape, with the printer's 10-point font.
  const QSize pages[] = {{5100, 6600}, {6600, 5100}};
  for (int t = 0; t < form.ComboBoxFanNames->count(); ++t) {
    form.ComboBoxFanNames->setCurrentIndex(t);
    // The handler is called here so that the size list belongs to type t before its count is read.
    form.ComboBoxFanNamesChange();
    const int sizes = form.ListBoxFanSizes->count();
    // The first and the last size stand for the type; with a single size both rows are 0.
    for (int row : {0, sizes - 1}) {
      form.ListBoxFanSizes->setCurrentRow(row);
      form.ListBoxFanSizesClick();
      for (const QSize& page : pages) {
        SCOPED_TRACE(form.ComboBoxFanNames->currentText().toStdString() + " size row " +
                     std::to_string(row) + " page " + std::to_string(page.width()));
        RecordingCanvas canvas;
        // Ten points at 600 dpi are 10 * 600 / 72 = 83.3 pixels, cut to 83.
        canvas.font.height = 83;
        form.DrawPrintPage(canvas, page.width(), page.height());
        // The texts under the chart: the flow labels and the axis title.
        const PlotRect& area = plotFanCurves->CurveArea;
        std::vector<DrawnText> axis;
        for (const DrawnText& d : DrawnTexts(canvas)) {
          // A text counts as under the chart only when its whole cell starts below the curve area,
          // which leaves out the labels beside the curves.
          if (d.box.top() > area.bottom) axis.push_back(d);
        }
        // With few or no texts found the two checks below would pass without proving anything.
        ASSERT_GE(axis.size(), 9u);
        ExpectApart(axis);
        const PlotRect& b = plotFanCurves->Bounds;
        // Built from two corner points, the rectangle includes b.right and b.bottom themselves.
        ExpectInside(axis, QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom)));
      }
    }
  }
}

TEST_F(ToolsTest, SpeedTorqueTitlesAndTicksStandApartOnScreenAndSheet) {
  TFormSpeedTorque input;
  TFormSpeedTorqueCurveGraph graph;
  TFormSpeedTorque* savedInput = FormSpeedTorque;
  TFormSpeedTorqueCurveGraph* savedGraph = FormSpeedTorqueCurveGraph;
  FormSpeedTorque = &input;
  FormSpeedTorqueCurveGraph = &graph;
  // Speeds whose axis ends on a long label (1050, 5250, 10500) and torques of every size.
  const char* speeds[] = {"1000", "1780", "5000", "10000"};
  // Torque in ft-lb is about 5252 * BHP / rpm, so the pairs run from 0.5 (1 BHP at 10000 rpm) to
  // 26,260 (5000 BHP at 1000 rpm).
  const char* powers[] = {"100", "1", "5000"};
  for (const char* speed : speeds) {
    for (const char* power : powers) {
      SCOPED_TRACE(std::string(speed) + " rpm, " + power + " BHP");
      input.show();
      input.EditOperatingSpeed->setText(speed);
      input.EditBHP->setText(power);
      input.ButtonOKClick();
      ASSERT_TRUE(messages.Messages().empty());
      graph.resize(459, 480);
      RecordingCanvas screen;
      graph.PaintBoxSpeedGraphPaint(screen);
      const std::vector<DrawnText> onScreen = DrawnTexts(screen);
      // Makes sure the axis title is among the texts, since a title that was not drawn could not
      // collide with anything.
      ASSERT_TRUE(std::any_of(onScreen.begin(), onScreen.end(), [](const DrawnText& d) {
        return d.text == "Torque FT-Lbs @ Fan Shaft";
      }));
      ExpectApart(onScreen);
      ExpectInside(onScreen, graph.PaintBoxSpeedGraph->rect());

      RecordingCanvas sheet;
      graph.DrawSheet(sheet, 0, 0, 599, 599);
      const std::vector<DrawnText> onSheet = DrawnTexts(sheet);
      ExpectApart(onSheet);
      // A QRect 600 wide ends at 599, the same last pixel as the corner given to DrawSheet.
      ExpectInside(onSheet, QRect(0, 0, 600, 600));
    }
  }
  FormSpeedTorque = savedInput;
  FormSpeedTorqueCurveGraph = savedGraph;
}

TEST_F(ToolsTest, FanTablePrintsInBlackAfterARangedCurvesPrint) {
  {
    // The inner block ends the ranged window and its hooks before the table window is built, so
    // the second print shares only what outlives them.
    platform::qt::ScopedDesktopHooks hooks(PrintToFiles(1));
    TFormRangedCurves ranged;
    ranged.show();
    ranged.ComboBoxFanNamesChange();
    ranged.Print1Click();
  }
  ASSERT_EQ(jobs, 1);
  TFormTableGenerator table;
  QLineEdit* const from[] = {table.EditCFM11, table.EditCFM12, table.EditCFM13};
  QLineEdit* const to[] = {table.EditCFM21, table.EditCFM22, table.EditCFM23};
  QLineEdit* const sp[] = {table.EditStartingSP1, table.EditStartingSP2, table.EditStartingSP3,
                           table.EditIncrement1,  table.EditIncrement2,  table.EditIncrement3};
  for (QLineEdit* e : from) e->setText("5000");
  for (QLineEdit* e : to) e->setText("8000");
  for (QLineEdit* e : sp) e->setText("1");
  platform::qt::DesktopHooks tableHooks = PrintToFiles(1);
  // PrintToFiles leaves the printer setup dialog unanswered, so accepting it is added for this
  // print.
  tableHooks.printerSetupDialog = [](QPrinter&) { return true; };
  {
    platform::qt::ScopedDesktopHooks hooks(tableHooks);
    table.ButtonGenerateClick();
  }
  ASSERT_EQ(jobs, 2);
  const std::filesystem::path png = folder / "table";
  // With -singlefile the picture is named table.png without a page number, the name loaded below.
  pdfcheck::Shell("pdftoppm -png -r 50 -singlefile '" + JobFile(2).string() + "' '" +
                  png.string() + "'");
  const QImage page(QString::fromStdString(png.string() + ".png"));
  ASSERT_FALSE(page.isNull());
  int dark = 0;
  int coloured = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      // value() is the largest of red, green and blue, so pure red (255, 0, 0) is not counted as
      // dark. It counts as coloured through its saturation of 255, while greys have 0.
      dark += c.value() < 128;
      coloured += c.saturation() > 64;
    }
  }
  EXPECT_GT(dark, 1000);  // rules and figures are there, in black
  EXPECT_EQ(coloured, 0);
}

}  // namespace
