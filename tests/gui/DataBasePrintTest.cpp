// The fan database printout: its layout on a recording canvas, the sections the dialog
// chooses, and printing through the printer hooks, one job per copy.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include "DataBaseWorld.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/StringGrid.h"

using platform::qt::RecordingCanvas;

namespace {

struct Printout {
  RecordingCanvas canvas;
  int pages = 1;
};

void Draw(TFormDataBaseView& view, Printout& out, int width, int height) {
  view.DrawFanData(out.canvas, width, height, [&] { ++out.pages; });
}

void OnlyFlags(TFormDataBaseView& view, bool test, bool perf, bool rating, bool sound,
               bool derate) {
  view.PrintTestPoints = test;
  view.PrintPerformanceSpecs = perf;
  view.PrintRatingLimits = rating;
  view.PrintSoundInput = sound;
  view.PrintDerateTable = derate;
}

}  // namespace

TEST_F(DataBaseWorld, PrintoutLaysOutByTheShortPageSide) {
  FanRecord* r = fanDBF->GetFan("J", 2);
  for (int c = 0; c < 5; ++c) r->Weight[c] = 1000.0f + 100.0f * c;
  Select("J", 2);
  view->StringGridTestPoints->SetCell(1, 0, "12345");  // typed, not stored
  Printout out;
  Draw(*view, out, 4800, 8000);

  const auto* title = out.canvas.FindText("J 365");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->font.height, 320);
  EXPECT_EQ(title->points[0].y(), 480);
  RecordingCanvas measure;
  measure.font = title->font;
  measure.font.height = 80;
  EXPECT_EQ(title->points[0].x(), 2400 - measure.TextWidth("J 365"));
  const auto* min = out.canvas.FindText("Min");
  ASSERT_NE(min, nullptr);
  EXPECT_EQ(min->points[0], QPoint(2400, 1120));
  EXPECT_EQ(min->font.height, 80);

  // The class weights stand in the five class columns on the weight row.
  const auto* weight = out.canvas.FindText("Weight");
  ASSERT_NE(weight, nullptr);
  const int g = 4800 / 7;
  std::vector<QPoint> row;
  for (const auto& op : out.canvas.ops) {
    if (op.points[0].y() == weight->points[0].y() && op.text != "Weight") {
      row.push_back(op.points[0]);
      EXPECT_EQ(op.text, QString::number(1000 + 100 * (static_cast<int>(row.size()) - 1)));
    }
  }
  ASSERT_EQ(row.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(row[i].x(), (i + 2) * g) << i;
  EXPECT_TRUE(out.canvas.HasText("12345"));
  EXPECT_TRUE(out.canvas.HasText("J Derate Table"));
  EXPECT_EQ(out.pages, 1);
}

TEST_F(DataBaseWorld, PrintoutStartsANewPageBeforeASectionThatDoesNotFit) {
  Select("J", 0);
  Printout out;
  Draw(*view, out, 4800, 4800);
  // Performance 1120..1840, rating to 2480, sound to 3280; the test points need 20 lines.
  EXPECT_EQ(out.pages, 2);
  const auto* header = out.canvas.FindText("%WOV");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->points[0].y(), 480 + 4 * 80);

  // Only the derate table: it follows the title on the first page.
  OnlyFlags(*view, false, false, false, false, true);
  Printout derate;
  Draw(*view, derate, 4800, 4800);
  EXPECT_EQ(derate.pages, 1);
  EXPECT_FALSE(derate.canvas.HasText("Min"));
  const auto* caption = derate.canvas.FindText("J Derate Table");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->points[0].y(), 1120 + 4 * 80);
  EXPECT_EQ(caption->font.height, 240);

  // A type without a derate table prints no derate section.
  Select("AB", 0);
  Printout none;
  Draw(*view, none, 4800, 4800);
  EXPECT_FALSE(none.canvas.HasText("AB Derate Table"));
  EXPECT_TRUE(none.canvas.HasText("AB 12"));
}

TEST_F(DataBaseWorld, PrintDialogSetsTheFlagsAndPrintsOneJobPerCopy) {
  using namespace platform::qt;
  Select("J", 1);
  QTemporaryDir dir;
  int jobs = 0;
  bool confirm = false;
  DesktopHooks hooks;
  hooks.printDialog = [&](QPrinter& p) {
    p.setCopyCount(2);
    return confirm;
  };
  hooks.beginPrintJob = [&](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(dir.filePath(QString("job%1.pdf").arg(++jobs)));
  };
  ScopedDesktopHooks scoped(hooks);

  print->show();
  print->CheckBox2->setChecked(false);
  print->ButtonPrintClick();  // the printer dialog is cancelled
  EXPECT_EQ(jobs, 0);
  EXPECT_EQ(view->PrintPerformanceSpecs, 0);
  EXPECT_EQ(view->PrintTestPoints, 1);
  EXPECT_FALSE(print->isVisible());

  print->show();
  EXPECT_FALSE(print->CheckBox2->isChecked());  // kept from the last use
  confirm = true;
  print->ButtonPrintClick();
  EXPECT_EQ(jobs, 2);
  EXPECT_EQ(ThePrinter().copyCount(), 1);
  EXPECT_GT(QFile(dir.filePath("job2.pdf")).size(), 1000);
  print->Button2Click();
  EXPECT_FALSE(print->isVisible());
}
