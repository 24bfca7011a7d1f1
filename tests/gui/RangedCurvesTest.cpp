// The ranged-curves window on the sample database: the chart it has the plotter draw for a
// record (flow range, speed curves, horsepower lines), records that would divide by zero, the
// legend, the name list, the placement at show and the print, one job per copy.
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <algorithm>
#include <functional>

#include "ToolsFixture.h"
#include "engine/FanData.h"
#include "engine/SearchTestDb.h"
#include "inhouse/RangedCurves.h"
#include "output/MakerLogo.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"

namespace {

using platform::qt::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

class RangedCurvesTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    form = std::make_unique<TFormRangedCurves>();
  }
  void TearDown() override {
    form.reset();
    ToolsTest::TearDown();
  }

  // The first size of type J, replaced by the small test record (same name and size), which
  // the change then adjusts.
  void ShowTestRecord(const std::function<void(FanRecord&)>& change) {
    FanRecord* stored = fanDBF->GetFan("J", 0);
    ASSERT_NE(stored, nullptr);
    FanRecord made = searchtest::MakeRecord("J", stored->Size);
    change(made);
    *stored = made;
    ShowType("J");
  }
  void ShowType(const char* type) {
    if (!form->isVisible()) form->show();
    form->ComboBoxFanNames->setCurrentIndex(form->ComboBoxFanNames->findText(type));
    form->ComboBoxFanNamesChange();
  }
  RecordingCanvas Paint() {
    RecordingCanvas canvas;
    form->PaintGraph(canvas);
    return canvas;
  }
  static bool HasLabelEnding(const RecordingCanvas& c, const char* end) {
    for (const QString& t : c.Texts()) {
      if (t.endsWith(QLatin1String(end))) return true;
    }
    return false;
  }

  std::unique_ptr<TFormRangedCurves> form;
};

// Every point drawn lies near the chart, and no text shows a number that is none.
void ExpectFinite(const RecordingCanvas& canvas, const char* what) {
  for (const auto& op : canvas.ops) {
    for (const QPoint& p : op.points) {
      EXPECT_LT(std::abs(p.x()), 100000) << what;
      EXPECT_LT(std::abs(p.y()), 100000) << what;
    }
    EXPECT_FALSE(op.text.contains("nan", Qt::CaseInsensitive)) << what << op.text.toStdString();
    EXPECT_FALSE(op.text.contains("inf", Qt::CaseInsensitive)) << what << op.text.toStdString();
  }
}

}  // namespace

TEST(RangedCurvesScale, FlowRangeHorsepowerLinesAndIntermediateSpeeds) {
  EXPECT_DOUBLE_EQ(PlotFanCurves::RangedFlowRange(12345), 12500);
  EXPECT_DOUBLE_EQ(PlotFanCurves::RangedFlowRange(200), 200);
  EXPECT_DOUBLE_EQ(PlotFanCurves::RangedFlowRange(0), 0);
  EXPECT_EQ(PlotFanCurves::HorsepowerLines(1234),
            (std::vector<double>{1200, 800, 600, 350, 250, 150, 100, 60, 35}));
  EXPECT_EQ(PlotFanCurves::IntermediateSpeeds(2000, {0, 0, 0, 0, 2000}),
            (std::vector<double>{800, 950, 1100, 1250, 1400, 1550, 1700, 1850}));
  // Within 75 rpm of a class speed there is no intermediate curve.
  EXPECT_EQ(PlotFanCurves::IntermediateSpeeds(2000, {0, 0, 0, 1200, 2000}),
            (std::vector<double>{800, 950, 1100, 1400, 1550, 1700, 1850}));
}

// Choosing the last type fills its sizes in one walk along the list, not a walk per size (and
// resolves its first size in another).
TEST_F(RangedCurvesTest, TheSizesOfATypeComeFromOneWalk) {
  form->show();
  const int last = form->ComboBoxFanNames->count() - 1;
  const uint64_t before = fanDBF->RecordsVisited();
  ShowType(form->ComboBoxFanNames->itemText(last).toStdString().c_str());
  EXPECT_GT(form->ListBoxFanSizes->count(), 5);
  EXPECT_LE(fanDBF->RecordsVisited() - before, 3u * static_cast<uint64_t>(fanDBF->FanCount));
}

TEST_F(RangedCurvesTest, ChartOfTheShownRecordEndsAtItsFlowRange) {
  struct Case {
    unsigned wov;
    double flowRange;
  } cases[] = {{12345, 12500}, {200, 200}};
  for (const Case& c : cases) {
    ShowTestRecord([&](FanRecord& r) {
      r.WOV = c.wov;
      for (auto& s : r.FanRPM) s = 0;
      r.FanRPM[4] = 1000;  // the base speed: the top flow is the wide-open volume
    });
    const RecordingCanvas canvas = Paint();
    EXPECT_DOUBLE_EQ(plotFanCurves->FlowRange, c.flowRange) << c.wov;
    // Curves and flow axis share one scale: the axis ends at its rounded maximum.
    double axisMax = 0;
    int major = 0, minor = 0;
    PlotFanCurves::NiceScale(c.wov, axisMax, major, minor);
    const PlotRect& area = plotFanCurves->CurveArea;
    const int top = plotFanCurves->FlowLabelArea.top;
    int axisRight = -1;
    for (const auto& op : canvas.ops) {
      if (op.kind == Kind::Line && op.points[0] == QPoint(area.left, top) &&
          op.points[1].y() == top) {
        axisRight = op.points[1].x();
      }
    }
    EXPECT_NEAR(area.left + area.Width() * axisMax / c.flowRange, axisRight, 1.5) << c.wov;
    ExpectFinite(canvas, "flow range");
  }
}

TEST_F(RangedCurvesTest, SpeedCurvesAndHorsepowerLinesOfTheTopSpeed) {
  ShowTestRecord([](FanRecord& r) {
    const uint16_t speeds[5] = {0, 0, 0, 1200, 2000};
    for (int k = 0; k < 5; ++k) r.FanRPM[k] = speeds[k];
    r.TestSP[14] = -2.0f;  // the pressure falls through zero inside the test points
  });
  const RecordingCanvas canvas = Paint();
  for (const char* s : {"800", "950", "1100", "1200", "1400", "1550", "1700", "1850", "2000"}) {
    EXPECT_TRUE(canvas.HasText(s)) << s;
  }
  EXPECT_FALSE(canvas.HasText("1250"));

  // Each horsepower label is one of the lines of the chart's power base.
  const std::vector<double> lines = PlotFanCurves::HorsepowerLines(plotFanCurves->MaxBrakeHorsepower);
  ASSERT_FALSE(lines.empty());
  int labels = 0;
  for (const QString& t : canvas.Texts()) {
    if (!t.endsWith(" HP")) continue;
    ++labels;
    EXPECT_NE(std::find(lines.begin(), lines.end(), t.chopped(3).toDouble()), lines.end())
        << t.toStdString();
  }
  EXPECT_GT(labels, 0);

  // A horsepower line ends at its first point on the flow axis: no red line leaves it.
  const int bottom = plotFanCurves->CurveArea.bottom;
  int reachesAxis = 0;
  for (const auto& op : canvas.ops) {
    if (op.kind != Kind::Line || op.pen.color != QColor(Qt::red)) continue;
    EXPECT_NE(op.points[0].y(), bottom);
    reachesAxis += op.points[1].y() == bottom;
  }
  EXPECT_GT(reachesAxis, 0);
  ExpectFinite(canvas, "speeds");
}

TEST_F(RangedCurvesTest, RecordsWithoutSpeedsOrFlowsDrawWithoutNumbersThatAreNone) {
  struct Case {
    const char* what;
    std::function<void(FanRecord&)> change;
    bool curves;
  } cases[] = {
      {"no base speed", [](FanRecord& r) { r.BaseRPM = 0; }, false},
      {"no wide-open volume", [](FanRecord& r) { r.WOV = 0; }, false},
      {"no minimum flow", [](FanRecord& r) { r.MinCFM = 0; }, true},
      {"no flow limits", [](FanRecord& r) { r.MinCFM = r.MaxCFM = 0; }, true},
      {"no class speed", [](FanRecord& r) { for (auto& s : r.FanRPM) s = 0; }, false},
      {"no test points", [](FanRecord& r) { for (auto& t : r.TestRPM) t = 0; }, false},
  };
  for (const Case& c : cases) {
    ShowTestRecord(c.change);
    const RecordingCanvas canvas = Paint();
    ExpectFinite(canvas, c.what);
    bool purple = false;
    for (const auto& op : canvas.ops) purple = purple || op.pen.color == QColor(128, 0, 128);
    EXPECT_EQ(purple, c.curves) << c.what;
  }
}

TEST_F(RangedCurvesTest, HorsepowerSearchStartsAtTheTopSpeedWhenNoSpeedReachesThePower) {
  // No power at the lowest flows: no speed reaches a line's power at 10 CFM, and the search
  // along the line starts from the top speed.
  ShowTestRecord([](FanRecord& r) {
    for (int i = 0; i < 15; ++i) r.TestBHP[i] = static_cast<float>(0.004 * i * i * i);
  });
  const RecordingCanvas canvas = Paint();
  int red = 0;
  for (const auto& op : canvas.ops) red += op.kind == Kind::Line && op.pen.color == QColor(Qt::red);
  EXPECT_GT(red, 20);
  ExpectFinite(canvas, "no power at low flow");
}

TEST_F(RangedCurvesTest, BandsAndCurvesOfTheSampleFansStayAboveTheFlowAxis) {
  ShowType("J");
  for (int row = 0; row < form->ListBoxFanSizes->count(); row += 4) {
    form->ListBoxFanSizes->setCurrentRow(row);
    const RecordingCanvas canvas = Paint();
    const int bottom = plotFanCurves->CurveArea.bottom;
    for (const auto& op : canvas.ops) {
      // The axes and their ticks are black; bands and curves are coloured.
      if (op.kind != Kind::Polygon && op.kind != Kind::Line) continue;
      if (op.pen.color == QColor(Qt::black)) continue;
      for (const QPoint& p : op.points) EXPECT_LE(p.y(), bottom) << row;
    }
  }
}

// Test points that end short of the wide-open volume: past the last one at a speed the curves
// have no figure, and nothing is drawn or labelled from there. No text is a negative number,
// every coloured stroke and band lies in the curve area, and each horsepower and per cent label
// stands at the end of its own line; a limit of flow past the data bounds the bands nowhere.
// The same holds for the whole record and the sample fans.
TEST_F(RangedCurvesTest, ChartDrawsNothingWhereTheTestPointsEnd) {
  struct Case {
    std::string what;
    std::function<void()> show;
    bool positive = false;  // the pressure stays above zero wherever there are data
    bool shortened = false;
  };
  auto shortened = [this](int maxFlow) {
    return [this, maxFlow] {
      ShowTestRecord([maxFlow](FanRecord& r) {
        for (int i = 11; i < 15; ++i) r.TestRPM[i] = 0;
        r.MaxCFM = static_cast<uint16_t>(maxFlow);
      });
    };
  };
  std::vector<Case> cases = {
      {"all test points", [this] { ShowTestRecord([](FanRecord&) {}); }, true},
      // The top speed's data end at 69 % of its wide-open flow.
      {"last four test points left out, maximum flow past them", shortened(90), true, true},
      {"last four test points left out, maximum flow inside them", shortened(60), true, true},
  };
  int wholeBands = 0;
  form->show();
  for (int type = 0; type < form->ComboBoxFanNames->count(); ++type) {
    const std::string name = form->ComboBoxFanNames->itemText(type).toStdString();
    ShowType(name.c_str());
    for (int row = 0; row < form->ListBoxFanSizes->count(); row += 3) {
      cases.push_back({"sample " + name + " row " + std::to_string(row), [this, name, row] {
                         ShowType(name.c_str());
                         form->ListBoxFanSizes->setCurrentRow(row);
                       }});
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.show();
    ASSERT_NE(form->Fan(), nullptr);
    const RecordingCanvas canvas = Paint();
    const PlotRect& area = plotFanCurves->CurveArea;
    int hp = 0, bands = 0, curves = 0;
    for (const auto& op : canvas.ops) {
      if (op.kind == Kind::Text) {
        const QString& t = op.text;
        EXPECT_FALSE(t.startsWith('-')) << t.toStdString();
        if (t.endsWith(" HP")) {
          ++hp;
          // The label stands five pixels right of the line's point it names.
          const QPoint at = op.points[0] - QPoint(5, 0);
          bool found = false;
          for (const auto& line : canvas.ops) {
            found = found || (line.kind == Kind::Line && line.pen.color == QColor(Qt::red) &&
                              (line.points[0] == at || line.points[1] == at));
          }
          EXPECT_TRUE(found) << t.toStdString();
        }
        if (t.endsWith('%')) {
          // The label follows the column its line reached last.
          bool found = false;
          for (const auto& line : canvas.ops) {
            found = found || (line.kind == Kind::Line && line.pen.color == QColor(Qt::blue) &&
                              line.points[1].x() == op.points[0].x() - 1);
          }
          EXPECT_TRUE(found) << t.toStdString();
        }
        continue;
      }
      if (op.kind != Kind::Polygon && op.kind != Kind::Line) continue;
      if (op.pen.color == QColor(Qt::black)) continue;  // axes and ticks
      bands += op.kind == Kind::Polygon;
      if (c.positive && op.pen.color == QColor(Qt::red)) {
        for (const QPoint& p : op.points) EXPECT_LT(p.y(), area.bottom) << "horsepower line";
      }
      curves += op.pen.color == QColor(128, 0, 128);
      for (const QPoint& p : op.points) {
        EXPECT_LE(p.y(), area.bottom) << p.x();
        EXPECT_GE(p.y(), area.top) << p.x();
        EXPECT_GE(p.x(), area.left) << p.y();
        EXPECT_LE(p.x(), area.right) << p.y();
      }
    }
    // The chart keeps what has data: bands, speed curves and labelled horsepower lines.
    EXPECT_GT(hp, 0);
    EXPECT_GT(bands, 0);
    EXPECT_GT(curves, 0);
    // The bands keep their columns with data, most of those of the whole record.
    if (c.what == "all test points") wholeBands = bands;
    if (c.shortened) {
      EXPECT_GT(bands, wholeBands / 2);
    }
  }
}

// The horsepower lines are scaled by the power at the top flow at a tenth above the top speed;
// where the test points end short of that flow, by the power at their last point, carried to
// that speed by the fan laws (flow with the speed, power with its cube): for top speeds above
// and below the record's base speed of 1000 rpm.
TEST_F(RangedCurvesTest, ThePowerOfDataEndingShortIsTakenAtTheirLastPointAtThatSpeed) {
  for (const uint16_t top : {2000, 500}) {
    SCOPED_TRACE(top);
    float lastPower = 0;
    ShowTestRecord([&](FanRecord& r) {
      for (int i = 11; i < 15; ++i) r.TestRPM[i] = 0;
      for (auto& speed : r.FanRPM) speed = 0;
      r.FanRPM[4] = top;
      lastPower = r.TestBHP[10];
    });
    Paint();
    const FanData& fan = *form->Fan();
    const double speed = 1.1 * top;
    // The top flow, brought to base speed.
    ASSERT_FALSE(fan.BHPCurve.Covers(fan.Record.WOV * top / speed)) << "the data reach it";
    const double ratio = speed / fan.Record.BaseRPM;
    EXPECT_NEAR(plotFanCurves->MaxBrakeHorsepower, lastPower * ratio * ratio * ratio,
                0.01 * lastPower * ratio * ratio * ratio);
  }
}

TEST_F(RangedCurvesTest, SpeedCurveOutsideTheChartHasNoLabel) {
  // Class 1 far above the top speed: its curve lies above the pressure axis everywhere.
  ShowTestRecord([](FanRecord& r) {
    const uint16_t speeds[5] = {5000, 0, 0, 0, 1000};
    for (int k = 0; k < 5; ++k) r.FanRPM[k] = speeds[k];
  });
  const RecordingCanvas canvas = Paint();
  EXPECT_FALSE(canvas.HasText("5000"));
  EXPECT_TRUE(canvas.HasText("1000"));
}

TEST_F(RangedCurvesTest, LegendShowsTheClassSpeedsOfClassesTwoToFive) {
  ShowTestRecord([](FanRecord& r) { r.FanRPM[4] = 0; });
  Paint();
  const char* expected[8] = {"II", "1400", "III", "1600", "IV", "1800", "V", "0"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(form->StaticText[i]->text(), expected[i]) << i;
    EXPECT_EQ(form->StaticText[i]->objectName(), QString("StaticText%1").arg(i + 1));
  }
  EXPECT_EQ(form->StaticText[7]->palette().color(QPalette::Window), QColor(192, 192, 192));
  EXPECT_EQ(form->StaticText[3]->palette().color(QPalette::Window), QColor(0, 255, 0));
}

TEST_F(RangedCurvesTest, NamesAreThereAtCreationAndAResizeLeavesTheChoice) {
  ASSERT_GT(form->ComboBoxFanNames->count(), 1);
  EXPECT_EQ(form->ComboBoxFanNames->currentIndex(), 0);
  form->ComboBoxFanNames->setCurrentIndex(1);
  form->ComboBoxFanNamesChange();
  const QString chosen = form->ComboBoxFanNames->currentText();
  form->resize(form->width() + 50, form->height() + 40);
  QApplication::processEvents();
  EXPECT_EQ(form->ComboBoxFanNames->currentText(), chosen);

  // A show refills the names and the sizes of the chosen name, first size.
  form->ListBoxFanSizes->setCurrentRow(form->ListBoxFanSizes->count() - 1);
  form->show();
  EXPECT_EQ(form->ComboBoxFanNames->currentText(), chosen);
  EXPECT_EQ(form->ListBoxFanSizes->currentRow(), 0);
  ASSERT_NE(form->Fan(), nullptr);
  EXPECT_EQ(form->Fan()->Record.Size, fanDBF->GetFan(chosen.toStdString().c_str(), 0)->Size);
}

// Placed at its first show by the chart's size at the last paint (none yet: the screen's
// middle); shown again, it opens where it opened, whatever size the chart has painted since.
TEST_F(RangedCurvesTest, ShowPlacesTheWindowByTheLastPaintAndAShowAgainKeepsItsPlace) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Where the last paint puts the window, moved in only as far as the screen takes it whole.
  const auto placed = [&](QPoint wanted) {
    const QSize frame = form->frameGeometry().size();
    return QPoint(std::clamp(wanted.x(), screen.left(), screen.right() + 1 - frame.width()),
                  std::clamp(wanted.y(), screen.top(), screen.bottom() + 1 - frame.height()));
  };
  EXPECT_EQ(form->KeptWidth, 0);
  form->show();
  const QPoint opened = form->pos();
  EXPECT_EQ(opened, placed(QPoint(screen.width() / 2, screen.height() / 2)));
  EXPECT_TRUE(screen.contains(form->frameGeometry()));
  Paint();
  EXPECT_EQ(form->KeptWidth, form->PaintBoxGraph->width());
  EXPECT_EQ(form->KeptHeight, 400);
  ASSERT_NE(placed(QPoint(screen.width() / 2 - form->KeptWidth / 2, screen.height() / 2 - 200)),
            opened)
      << "the last paint asks for another place";
  form->hide();
  form->show();
  EXPECT_EQ(form->pos(), opened);
}

TEST_F(RangedCurvesTest, PrintedPageHasTitleLogoAndChart) {
  ShowType("J");
  const FanRecord& rec = form->Fan()->Record;
  RecordingCanvas page;
  page.font.height = 40;
  form->DrawPrintPage(page, 2400, 3000);
  const QString title = QString("J %1").arg(rec.Size);
  const auto* t = page.FindText(title);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->font.height, 160);
  EXPECT_EQ(t->points[0].y(), 80);
  RecordingCanvas measure;
  measure.font = t->font;
  EXPECT_EQ(t->points[0].x(), 1200 - measure.TextWidth(title) / 2);
  ASSERT_EQ(page.Count(Kind::Picture), 1);
  for (const auto& op : page.ops) {
    if (op.kind == Kind::Picture) {
      EXPECT_EQ(op.points[0], QPoint(80, 80));
      EXPECT_EQ(op.points[1], QPoint(300, 300));
    }
  }
  EXPECT_EQ(plotFanCurves->Bounds.left, 240);
  EXPECT_EQ(plotFanCurves->Bounds.bottom, 3000 - 240);
  EXPECT_TRUE(page.HasText("CFM"));
  EXPECT_TRUE(HasLabelEnding(page, " HP"));
}

TEST_F(RangedCurvesTest, PrintSendsOneJobPerCopy) {
  ShowType("J");
  {
    platform::qt::ScopedDesktopHooks cancelled(PrintToFiles(0));
    form->Print1Click();
    EXPECT_EQ(jobs, 0);
  }
  platform::qt::ScopedDesktopHooks hooks(PrintToFiles(3));
  form->Print1Click();
  EXPECT_EQ(jobs, 3);
  EXPECT_EQ(copiesInJob, 1);
  EXPECT_EQ(platform::qt::ThePrinter().copyCount(), 1);
  for (int job = 1; job <= 3; ++job) {
    EXPECT_GT(std::filesystem::file_size(JobFile(job)), 1000u) << job;
  }
  ShotPdfPage(JobFile(1), "ranged-curves-print.png");
  if (const char* dir = ScreenshotDir()) {
    std::filesystem::copy_file(JobFile(1), std::filesystem::path(dir) / "ranged-curves-print.pdf",
                               std::filesystem::copy_options::overwrite_existing);
  }

  // Without a record nothing is printed.
  form->ListBoxFanSizes->setCurrentRow(-1);
  form->ListBoxFanSizesClick();
  EXPECT_EQ(form->Fan(), nullptr);
  form->Print1Click();
  EXPECT_EQ(jobs, 3);
  EXPECT_EQ(Paint().ops.size(), 1u);  // the white rectangle alone
}

TEST_F(RangedCurvesTest, WindowForAPerson) {
  form->show();
  ShowType("J");
  form->ListBoxFanSizes->setCurrentRow(2);
  QApplication::processEvents();
  const QImage shot = form->grab().toImage();
  EXPECT_FALSE(shot.isNull());
  Shot(shot, "ranged-curves-window.png");
}

TEST_F(RangedCurvesTest, ShownWindowHoldsTheMakerLogo) {
  form->show();
  EXPECT_EQ(form->ImageOKVLogo->pixmap().toImage(), QPixmap::fromImage(MakerLogo()).toImage());
  EXPECT_TRUE(form->ImageOKVLogo->isHidden());
}
