// The Selections page's warnings in the running program, with boxes that stay open for a while
// as a person's would (the event loop runs under them): the scroll bar moves one position per
// click whatever box opens, and the boxes come one at a time, in order, never from a paint.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "OpenBoxes.h"
#include "SampleDuty.h"
#include "SampleProgram.h"
#include "engine/FindSolution.h"
#include "platform/qt/PaintBox.h"

namespace {

class PageWarnings : public SampleProgram {
 protected:
  // The index of the first solution of one of the classes, or -1.
  static int FirstOfClass(std::initializer_list<int> classes) {
    for (int i = 0; i < findSolution->SolutionCount; ++i) {
      for (int c : classes) {
        if (findSolution->Solutions[i].ConstructionClass == c) return i;
      }
    }
    return -1;
  }
};

}  // namespace

TEST_F(PageWarnings, OneClickOnTheScrollArrowMovesOnePositionWhateverBoxOpens) {
  // A duty whose list holds a size beyond the speed limits below the first four.
  SampleDuty duty;
  duty.type = "GOX";
  duty.temperature = "450";
  duty.altitude = "5000";
  duty.maxDesign = "500";
  duty.metal = "304SS";
  duty.outletDamper = true;
  duty.pressureScale = 1.1;
  duty.Select(*w);
  const int marked = FirstOfClass({6, 7});
  ASSERT_GE(marked, 4) << "the duty found " << findSolution->SolutionCount << " sizes";
  QApplication::processEvents();

  OpenBoxes boxes(700);  // longer than the arrow's delay before it repeats
  QScrollBar* bar = w->MoreFansScrollBar;
  ASSERT_TRUE(bar->isVisible());
  const QPoint arrow(bar->width() / 2, bar->height() - 3);
  for (int click = 1; click <= bar->maximum(); ++click) {
    QTest::mousePress(bar, Qt::LeftButton, {}, arrow);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, arrow);
    QApplication::processEvents();
    ASSERT_EQ(bar->value(), click) << "click " << click;
    // The selection follows the click: the first displayed row is the new position.
    EXPECT_EQ(findSolution->SelectedIndex, click);
    EXPECT_EQ(boxes.Captions().size(), click < marked - 3 ? 0u : 1u) << "click " << click;
  }
}

TEST_F(PageWarnings, EachWarningOpensOnceInOrderOneAtATimeAndNeverFromAPaint) {
  SampleDuty duty;
  duty.metric = true;
  duty.type = "ZMN2";
  duty.temperature = "200";
  duty.altitude = "1500";
  duty.width = "90";
  duty.evase = true;
  duty.inletBox = true;
  duty.pressureScale = 2.1;
  duty.Prepare(*w);
  OpenBoxes boxes(150);
  boxes.WatchPaints(*w->PaintBoxSelections);
  w->ButtonMakeASelectionClick();
  boxes.Settle();
  ASSERT_GE(FirstOfClass({6}), 0);
  ASSERT_GE(FirstOfClass({7}), 0);
  const std::vector<std::string> order{"Elevation", "Fan RPM", "Fan RPM XXX"};
  EXPECT_EQ(boxes.Captions(), order);
  EXPECT_EQ(boxes.Nested(), 0);
  EXPECT_EQ(boxes.FromPaints(), 0);

  // Repaints and refills of the same visit open nothing more; the next visit opens each again.
  w->PaintBoxSelections->update();
  w->FillSolutionGrid();
  boxes.Settle();
  EXPECT_EQ(boxes.Captions().size(), 3u);
  w->TabControl->setCurrentIndex(PageCurve);
  w->TabControl->setCurrentIndex(PageSelections);
  boxes.Settle();
  std::vector<std::string> twice = order;
  twice.insert(twice.end(), order.begin(), order.end());
  EXPECT_EQ(boxes.Captions(), twice);
  EXPECT_EQ(boxes.Nested(), 0);
  EXPECT_EQ(boxes.FromPaints(), 0);
}
