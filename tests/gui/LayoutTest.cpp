// Placement of the main window's controls as fractions of the page, and its window size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>

#include "engine/Schedule.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowLayout.h"
#include "platform/qt/StringGrid.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"

namespace {

// Every control 100 x 20, so the expected figures can be worked out by hand.
QSize Fixed(const std::string&) { return QSize(100, 20); }

TEST(MainWindowLayout, WindowTakesTheScreenWidthAndAlmostAllOfItsHeight) {
  struct Case {
    QSize screen;
    QSize window;
  };
  const Case cases[] = {
      {{1280, 1024}, {1280, 1023}},  // 1023.8976 truncated
      {{1920, 1080}, {1920, 1079}},
      {{800, 600}, {800, 599}},
      {{1024, 10000}, {1024, 9999}},  // exactly 9999: nothing lost to rounding
  };
  for (const auto& c : cases) EXPECT_EQ(MainWindowSizeForScreen(c.screen), c.window) << c.screen.height();
}

// The outer frame, the window manager's margins included, takes the screen's available area.
TEST(MainWindowLayout, FrameFillsTheAvailableArea) {
  struct Case {
    QRect available;
    QMargins frame;
    QRect window;
  };
  const Case cases[] = {
      {{0, 0, 1280, 1024}, {}, {0, 0, 1280, 1023}},
      {{0, 0, 1280, 1024}, {4, 24, 4, 4}, {4, 24, 1272, 995}},
      {{0, 32, 1280, 992}, {2, 20, 2, 2}, {2, 52, 1276, 969}},  // a panel along the top
      {{1920, 0, 1024, 768}, {1, 1, 1, 1}, {1921, 1, 1022, 765}},  // a second screen
  };
  for (const auto& c : cases) {
    const QRect window = MainWindowGeometryForScreen(c.available, c.frame);
    EXPECT_EQ(window, c.window) << c.available.y() << " " << c.frame.top();
    const QRect outer = window.marginsAdded(c.frame);
    EXPECT_EQ(outer.topLeft(), c.available.topLeft());
    EXPECT_EQ(outer.size(), MainWindowSizeForScreen(c.available.size()));
  }
}

TEST(MainWindowLayout, FractionTablesHoldTheirFigures) {
  using namespace mainlayout;
  EXPECT_STREQ(kConditionsPanels[6].name, "PanelAccessories");
  EXPECT_DOUBLE_EQ(kConditionsPanels[6].width, 0.2985);
  EXPECT_DOUBLE_EQ(kConditionsPanels[1].height, 0.759);
  EXPECT_DOUBLE_EQ(kScheduleColumnFractions[0], 0.147);
  EXPECT_DOUBLE_EQ(kScheduleColumnFractions[9], 0.09);
  EXPECT_DOUBLE_EQ(kSolutionColumnFractions[9], 0.091);
  EXPECT_DOUBLE_EQ(kSolutionColumnFractions[14], 0.075);
  EXPECT_STREQ(kDrawingPanels[7].name, "SpeedButtonWendo");
  EXPECT_DOUBLE_EQ(kDrawingPanels[7].top, 0.692);
  EXPECT_STREQ(kDrawingRects[6].name, "ImageFrame");
  EXPECT_DOUBLE_EQ(kDrawingRects[6].height, 0.401);
}

TEST(MainWindowLayout, ControlsSitAtTheirFractionsTruncated) {
  const MainWindowPlacement p = ComputeMainWindowLayout(1270, 900, Fixed);
  struct Case {
    const char* name;
    QRect rect;
  };
  const Case cases[] = {
      {"PanelConditions", {0, 0, 1270, 900}},
      {"PanelStandCond", {6, 108, 458, 683}},
      // Field centred on 0.228 of its panel (155.7 -> 155, minus half of 20).
      {"EditCFM", {272, 145, 160, 20}},
      // Caption ends where the field column begins (0.473 of 458 = 216).
      {"LabelACFM", {116, 145, 100, 20}},
      {"ComboBoxMetalName", {272, 537, 160, 20}},  // eighth row, 0.802
      {"ButtonMakeASelection", {89, 601, 280, 45}},
      {"PanelSG", {472, 480, 400, 186}},
      {"EditSpecGrav", {220, 26, 145, 20}},
      {"ButtonSpecGrav", {30, 26, 167, 20}},  // from 0.075 to 0.494, level with its field
      {"LabelDensity", {97, 136, 100, 20}},   // right-aligned at the button's right edge
      {"ButtonPreviousFan", {32, 37, 164, 28}},
      {"ButtonReset", {248, 6, 120, 28}},
      {"StringGridScheduleList", {127, 90, 1016, 684}},
      {"PaintBoxSelections", {127, 0, 1016, 567}},
      // Top centred between the paint box and 0.9 H: (567 + 810) / 2 - 101.25.
      {"StringGridSolution", {127, 587, 1016, 202}},
      {"MoreFansScrollBar", {1144, 591, 20, 202}},
      {"AddFanButton", {489, 810, 292, 40}},
      {"PanelMotor", {431, 499, 386, 378}},
      {"EditPower", {204, 315, 129, 42}},
  };
  for (const auto& c : cases) EXPECT_EQ(p.at(c.name), c.rect) << c.name;
  EXPECT_EQ(p.scheduleColumnWidths[0], 149);  // 0.147 of 1016
  EXPECT_EQ(p.scheduleColumnWidths[5], 101);
  EXPECT_EQ(p.solutionColumnWidths[9], 92);   // 0.091 of 1016 = 92.456
}

TEST(MainWindowLayout, SecondPageSize) {
  const MainWindowPlacement p = ComputeMainWindowLayout(1914, 960, Fixed);
  EXPECT_EQ(p.at("PanelCustomer"), QRect(9, 9, 1894, 96));
  EXPECT_EQ(p.at("PanelAccessories"), QRect(1334, 115, 571, 449));
  EXPECT_EQ(p.at("CheckBoxEvase"), QRect(114, 368, 100, 20));  // top 0.16 + 6 x 0.11
  EXPECT_EQ(p.at("SpeedButtonFan"), QRect(1272, 489, 612, 153));
}

TEST(MainWindowLayout, CaptionsMoveWithTheirTextWidth) {
  // A wider caption keeps its right edge at the field column.
  const auto natural = [](const std::string& name) {
    return name == "LabelSP" ? QSize(160, 20) : QSize(100, 20);
  };
  const MainWindowPlacement p = ComputeMainWindowLayout(1270, 900, natural);
  EXPECT_EQ(p.at("LabelSP").left(), 216 - 160);
  EXPECT_EQ(p.at("LabelSP").left() + p.at("LabelSP").width(), p.at("LabelACFM").left() + 100);
}

// The window applies the placement to its controls and again when its pages change size.
TEST(MainWindowLayout, WindowPlacesItsControlsForItsPageSize) {
  PDFFanCurves pdf;
  Schedule sched;
  PlotFanCurves plot;
  PDFFanCurves* savedPdf = pdfFanCurves;
  Schedule* savedSchedule = schedule;
  PlotFanCurves* savedPlot = plotFanCurves;
  FanDBF* savedDb = fanDBF;
  TFormMainWindow* savedMain = FormMainWindow;
  pdfFanCurves = &pdf;
  schedule = &sched;
  plotFanCurves = &plot;
  fanDBF = nullptr;
  {
    TFormMainWindow window;
    window.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QRect available = window.screen()->availableGeometry();
    EXPECT_EQ(window.frameGeometry(),
              QRect(available.topLeft(), MainWindowSizeForScreen(available.size())));
    const QSize page = window.ConditionsSheet->size();
    ASSERT_GT(page.width(), 0);
    EXPECT_EQ(window.PageWidth, page.width());
    EXPECT_EQ(window.PageHeight, page.height());

    const auto check = [&window] {
      EXPECT_EQ(window.PageWidth, window.TabControl->currentWidget()->width());
      EXPECT_EQ(window.PageHeight, window.TabControl->currentWidget()->height());
      const auto natural = [&window](const std::string& name) {
        QWidget* w = window.findChild<QWidget*>(QString::fromStdString(name));
        return w ? w->sizeHint() : QSize();
      };
      const MainWindowPlacement p =
          ComputeMainWindowLayout(window.PageWidth, window.PageHeight, natural);
      for (const char* name : {"PanelStandCond", "EditCFM", "LabelSP", "StringGridScheduleList",
                               "AddFanButton", "PanelMotor"}) {
        EXPECT_EQ(window.findChild<QWidget*>(name)->geometry(), p.at(name)) << name;
      }
      EXPECT_EQ(window.StringGridScheduleList->columnWidth(0), p.scheduleColumnWidths[0]);
    };
    check();
    // Painting the whole window, and a visit of another page, leave the placement alone.
    window.grab();
    check();
    window.TabControl->setCurrentIndex(PageSchedule);
    QApplication::processEvents();
    window.TabControl->setCurrentIndex(PageConditions);
    QApplication::processEvents();
    check();
    window.resize(window.width() - 200, window.height() - 100);
    QApplication::processEvents();
    EXPECT_EQ(window.PageWidth, window.ConditionsSheet->width());
    check();
  }
  pdfFanCurves = savedPdf;
  schedule = savedSchedule;
  plotFanCurves = savedPlot;
  fanDBF = savedDb;
  FormMainWindow = savedMain;
}

}  // namespace
