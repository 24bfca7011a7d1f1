// The main window keeps its place and fits the screen with its frame under a window manager,
// and its buttons keep their captions at scale factor 2. The checks that need another display or
// scale run this test program again in a child process.
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <cmath>

#include "ChildRun.h"
#include "XServerRun.h"
#include "CurveDuty.h"
#include "SampleProgram.h"
#include "engine/FindSolution.h"
#include "mainwindow/MainWindowLayout.h"
#include "mainwindow/Units.h"
#include "output/GraphSelectedOutput.h"
#include "output/VIVForm.h"
#include "platform/qt/PaintBox.h"

namespace {

// Set in a child run: the checks below run only there.
constexpr const char* kChildVariable = "DROVAN_WINDOW_CHILD";

bool InChildRole(const char* role) { return qgetenv(kChildVariable) == role; }

using childrun::RunChild;

// Events for a while: a window manager answers a move or resize asynchronously.
void SettleWindow(int ms = 400) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
}

// Events until the condition holds, for at most 40 s: the window manager frames, moves and resizes
// a window when it gets to it, on a machine busy with other tests well over ten seconds later.
template <class Condition>
void SettleUntil(const Condition& holds) {
  QElapsedTimer t;
  t.start();
  while (!holds() && t.elapsed() < 40000) SettleWindow(100);
}

bool Framed(const QWidget& window) { return window.frameGeometry() != window.geometry(); }

// The whole program, started only in a child run.
class WindowChild : public SampleProgram {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "runs in a child process";
    SampleProgram::SetUp();
  }
};

}  // namespace

TEST_F(WindowChild, KeepsItsPlaceInsideTheScreenUnderAWindowManager) {
  if (!InChildRole("wm")) GTEST_SKIP() << "runs under a window manager";
  const QRect screen = w->screen()->availableGeometry();
  // Fitted again once framed: both settled before it is measured.
  SettleUntil([&] { return Framed(*w) && screen.contains(w->frameGeometry()); });
  SettleWindow();
  const QRect first = w->frameGeometry();
  EXPECT_TRUE(screen.contains(first));
  EXPECT_NE(first, w->geometry()) << "the window manager framed the window";
  EnterTypeJDuty(0);
  w->ButtonMakeASelectionClick();
  ASSERT_GT(findSolution->SolutionCount, 0);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    w->TabControl->setCurrentIndex(PageCurve);
    SettleWindow();
    EXPECT_TRUE(screen.contains(w->frameGeometry()));
    EXPECT_EQ(w->frameGeometry().top(), first.top());
    w->TabControl->setCurrentIndex(PageConditions);
    FormUnits->show();
    SettleWindow();
    FormUnits->close();
    SettleWindow();
    EXPECT_EQ(w->frameGeometry(), first);
  }
}

namespace {

// Under openbox on an X server of the size given.
void RunUnderAWindowManager(const char* test, const char* role, const QString& screenSize) {
  xserverrun::RunOnAnXServer(test, role, screenSize);
}

}  // namespace

// Under a window manager on a 1920 x 1080 screen.
TEST(WindowPlacement, KeepsItsPlaceUnderAWindowManager) {
  if (!qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "the child's own run";
  RunUnderAWindowManager("WindowChild.KeepsItsPlaceInsideTheScreenUnderAWindowManager", "wm",
                         QStringLiteral("1920x1080"));
}

TEST_F(WindowChild, TheFanCurveWindowAndTheUnitsFitWithTheirFrames) {
  if (!InChildRole("small")) GTEST_SKIP() << "runs under a window manager on a small screen";
  SettleUntil([&] { return Framed(*w); });
  const QRect screen = w->screen()->availableGeometry();
  curveduty::Select(*w, "H", 2, curveduty::kShort);
  if (HasFatalFailure()) return;
  w->VIVCurves1Click();
  FormVIVClosures->ButtonAcceptVIVSettingsClick();
  TFormGraphSelectedOutput* graph = FormGraphSelectedOutput;
  ASSERT_TRUE(graph->isVisible());
  // Fitted once as it opens and again when framed: both settled before it is measured.
  SettleUntil([&] { return Framed(*graph) && screen.contains(graph->frameGeometry()); });
  SettleWindow();
  const QRect frame = graph->frameGeometry();
  EXPECT_NE(frame, graph->geometry()) << "the window manager framed the window";
  EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width()
                                      << "x" << frame.height();
  // A window the user moved, even partly off the screen, stays where it was put.
  const QPoint moved = frame.topLeft() + QPoint(40, 0);
  graph->move(moved);
  SettleUntil([&] { return graph->frameGeometry().topLeft() == moved; });
  SettleWindow();
  const QRect placed = graph->frameGeometry();
  QTest::mouseClick(graph->PaintBoxCurves, Qt::LeftButton, Qt::NoModifier,
                    QPoint(graph->PaintBoxCurves->width() / 2, 10));
  SettleWindow();
  EXPECT_EQ(graph->frameGeometry(), placed);
  graph->close();
  FormUnits->show();
  SettleUntil([&] { return Framed(*FormUnits) && screen.contains(FormUnits->frameGeometry()); });
  SettleWindow();
  const QRect units = FormUnits->frameGeometry();
  EXPECT_TRUE(screen.contains(units)) << units.x() << "," << units.y() << " " << units.width()
                                      << "x" << units.height();
  FormUnits->close();
}

// The fan-curve window and the units dialog with the frames openbox draws, on screens that make
// them fit: short, small and narrow.
TEST(WindowPlacement, TheFanCurveWindowAndTheUnitsFitWithTheirFrames) {
  if (!qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "the child's own run";
  for (const char* size : {"800x600", "640x480", "480x800"}) {
    SCOPED_TRACE(size);
    RunUnderAWindowManager("WindowChild.TheFanCurveWindowAndTheUnitsFitWithTheirFrames", "small",
                           QString::fromLatin1(size));
  }
}

namespace {

// The Schedule Control buttons of a placement: each at least as high as its caption needs (or
// as two rows allow), the rows apart, all inside their panel.
void ExpectScheduleButtonsReadable(const QRect& panel, const QRect& previous, const QRect& next,
                                   const QRect& reset, int needed) {
  const QRect inside(QPoint(0, 0), panel.size());
  for (const QRect& r : {previous, next, reset}) {
    EXPECT_GE(r.height(), needed);
    EXPECT_TRUE(inside.contains(r))
        << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  }
  EXPECT_FALSE(reset.intersects(next));
  EXPECT_FALSE(previous.intersects(next));
}

}  // namespace

// The page of a 1920 x 1080 screen at scale factor 2 is about 944 x 444 pixels.
TEST(WindowPlacement, ScheduleButtonsKeepTheirCaptionHeightOnASmallPage) {
  const auto natural = [](const std::string& name) {
    return name.rfind("Button", 0) == 0 ? QSize(120, 28) : QSize(100, 20);
  };
  for (const QSize page : {QSize(944, 444), QSize(794, 470), QSize(1270, 900)}) {
    SCOPED_TRACE(page.height());
    const MainWindowPlacement p = ComputeMainWindowLayout(page.width(), page.height(), natural);
    const QRect panel = p.at("PanelSC");
    ExpectScheduleButtonsReadable(panel, p.at("ButtonPreviousFan"), p.at("ButtonNextFan"),
                                  p.at("ButtonReset"), std::min(28, panel.height() * 2 / 5));
  }
  // A large page keeps the fractions.
  const MainWindowPlacement large = ComputeMainWindowLayout(1270, 900, natural);
  EXPECT_EQ(large.at("ButtonReset"), QRect(248, 6, 120, 28));
}

TEST_F(WindowChild, ScheduleButtonsAtScaleFactorTwo) {
  if (!InChildRole("scaled")) GTEST_SKIP() << "runs at scale factor 2";
  ASSERT_DOUBLE_EQ(w->devicePixelRatioF(), 2.0);
  SettleWindow(200);
  const int needed = w->ButtonReset->fontMetrics().height() + 6;
  ExpectScheduleButtonsReadable(w->PanelSC->geometry(), w->ButtonPreviousFan->geometry(),
                                w->ButtonNextFan->geometry(), w->ButtonReset->geometry(), needed);
}

// A 1920 x 1080 screen at scale factor 2, offscreen.
TEST(WindowPlacement, ScheduleButtonsAtScaleFactorTwo) {
  if (!qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "the child's own run";
  childrun::RunChildOnScreen("WindowChild.ScheduleButtonsAtScaleFactorTwo", 1920, 1080,
                             {"DROVAN_WINDOW_CHILD=scaled", "QT_SCALE_FACTOR=2"});
}
