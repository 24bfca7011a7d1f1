// The size lists of the ranged-curves, curve-graph, table and speed-torque windows on a
// database as full as the file can be: a type of two sizes and one of 65,533 whose last size
// is 65,535. Driven by keys and clicks on the lists themselves, each window shows the sizes
// of the chosen type in order, makes the first current after a change of type, reaches the
// last size, keeps the current line in view, and reads the size of the current line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/SearchTestDb.h"
#include "inhouse/DataBaseMain.h"
#include "inhouse/DatabaseGraph.h"
#include "inhouse/RangedCurves.h"
#include "inhouse/TableGenerate.h"
#include "output/GlobalObjects.h"
#include "output/PlotFanCurves.h"
#include "platform/core/MessageRecorder.h"
#include "platform/qt/SizeList.h"
#include "tools/SpeedTorque.h"

namespace {

// The small type's sizes, then the large type's: sizes 3 to 65,535, the file's 65,535 records
// in all.
const std::vector<int> kSmallSizes = {10, 20};
constexpr int kFirstLarge = 3;
constexpr int kLargeCount = 65535 - kFirstLarge + 1;

int LargeSize(int row) { return kFirstLarge + row; }

// One window under test: its lists and the size it took from its list (-1 for none).
struct ListedWindow {
  std::unique_ptr<QWidget> form;
  QComboBox* names;
  platform::qt::SizeList* sizes;
  std::function<int()> readSize;
};

// The window of that form, and how it reads its size.
template <typename Form>
ListedWindow OpenListed(std::function<int(const Form&)> read) {
  auto form = std::make_unique<Form>();
  const Form* raw = form.get();
  return ListedWindow{std::move(form), raw->ComboBoxFanNames, raw->ListBoxFanSizes,
                [raw, read] { return read(*raw); }};
}

int ChartWindowSize(const FanChartWindow& w) { return w.Fan() != nullptr ? w.Fan()->Record.Size : -1; }

struct ListedKind {
  const char* name;
  std::function<ListedWindow()> open;
  // Whether showing the window again fills its sizes again, making the first current.
  bool showRefills;
};

const ListedKind kListedKinds[] = {
    {"ranged curves", [] { return OpenListed<TFormRangedCurves>(ChartWindowSize); }, true},
    {"curve graph", [] { return OpenListed<TFormDatabaseGraph>(ChartWindowSize); }, true},
    {"fan tables",
     [] {
       return OpenListed<TFormTableGenerator>([](const TFormTableGenerator& w) {
         return w.fanData != nullptr ? w.fanData->Record.Size : -1;
       });
     },
     false},
    {"speed-torque",
     [] {
       return OpenListed<TFormSpeedTorque>([](const TFormSpeedTorque& w) {
         // The chart names the fan "OKV Model <type>-<size>".
         const std::string line = w.ModelLine();
         const std::string size = line.substr(line.rfind('-') + 1);
         return size.empty() ? -1 : std::stoi(size);
       });
     },
     false},
};

class ToolSizeLists : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<FanRecord> fans;
    for (int size : kSmallSizes) fans.push_back(searchtest::MakeRecord("AA", size));
    for (int row = 0; row < kLargeCount; ++row)
      fans.push_back(searchtest::MakeRecord("ZZ", LargeSize(row)));
    files_ = new searchtest::TempDb(
        fans, {searchtest::MakeDerate("AA"), searchtest::MakeDerate("ZZ")});
  }
  static void TearDownTestSuite() {
    delete files_;
    files_ = nullptr;
  }

  ToolSizeLists() : savedDb_(fanDBF), savedPlot_(plotFanCurves) {
    db_ = std::make_unique<FanDBF>(files_->Folder());
    fanDBF = db_.get();
    // The charts are left blank: what is under test is the list beside them.
    plotFanCurves = nullptr;
  }
  ~ToolSizeLists() override {
    fanDBF = savedDb_;
    plotFanCurves = savedPlot_;
  }

  // Whether the line is inside the list's visible area.
  static bool InView(const platform::qt::SizeList& list, int row) {
    const QRect line = list.visualRect(list.model()->index(row, 0));
    return !line.isEmpty() && list.viewport()->rect().contains(line);
  }
  static std::vector<int> SelectedRows(const platform::qt::SizeList& list) {
    std::vector<int> rows;
    for (const QModelIndex& i : list.selectionModel()->selectedIndexes()) rows.push_back(i.row());
    return rows;
  }
  // The list's current line, selected alone, in view, and the window's size that of the line.
  static void ExpectCurrent(const ListedWindow& w, int row, int size) {
    EXPECT_EQ(w.sizes->currentRow(), row);
    EXPECT_EQ(SelectedRows(*w.sizes), std::vector<int>{row});
    EXPECT_TRUE(InView(*w.sizes, row)) << row;
    EXPECT_EQ(w.readSize(), size);
  }

  platform::MessageRecorder messages;

 private:
  static inline searchtest::TempDb* files_ = nullptr;
  FanDBF* savedDb_;
  PlotFanCurves* savedPlot_;
  std::unique_ptr<FanDBF> db_;
};

}  // namespace

TEST_F(ToolSizeLists, KeysAndClicksOnEachWindowsListReachEverySizeOfTheFullestType) {
  for (const ListedKind& kind : kListedKinds) {
    SCOPED_TRACE(kind.name);
    ListedWindow w = kind.open();
    w.form->show();
    QApplication::processEvents();
    ASSERT_EQ(w.names->count(), 2);
    ASSERT_EQ(w.names->currentText(), "AA");
    ASSERT_EQ(w.sizes->count(), 2);
    ExpectCurrent(w, 0, kSmallSizes[0]);

    // The last type by its key: its sizes in order, the first current.
    QTest::keyClick(w.names, Qt::Key_End);
    ASSERT_EQ(w.names->currentText(), "ZZ");
    ASSERT_EQ(w.sizes->count(), kLargeCount);
    for (int row : {0, 1, kLargeCount / 2, kLargeCount - 2, kLargeCount - 1})
      EXPECT_EQ(w.sizes->text(row), QString::number(LargeSize(row))) << row;
    ExpectCurrent(w, 0, LargeSize(0));

    // The last size by its key; a line up, two down (the second goes nowhere); a click on a
    // shown line; the first and the last again.
    w.sizes->setFocus();
    QTest::keyClick(w.sizes, Qt::Key_End);
    ExpectCurrent(w, kLargeCount - 1, 65535);
    QTest::keyClick(w.sizes, Qt::Key_Up);
    ExpectCurrent(w, kLargeCount - 2, 65534);
    QTest::keyClick(w.sizes, Qt::Key_Down);
    QTest::keyClick(w.sizes, Qt::Key_Down);
    ExpectCurrent(w, kLargeCount - 1, 65535);
    const int clicked = kLargeCount - 4;
    ASSERT_TRUE(InView(*w.sizes, clicked));
    QTest::mouseClick(w.sizes->viewport(), Qt::LeftButton, {},
                      w.sizes->visualRect(w.sizes->model()->index(clicked, 0)).center());
    ExpectCurrent(w, clicked, LargeSize(clicked));
    QTest::keyClick(w.sizes, Qt::Key_Home);
    ExpectCurrent(w, 0, LargeSize(0));
    QTest::keyClick(w.sizes, Qt::Key_End);

    // Shown again: the chart windows fill the sizes of the kept type again from the first, the
    // others keep the line.
    w.form->hide();
    w.form->show();
    QApplication::processEvents();
    EXPECT_EQ(w.names->currentText(), "ZZ");
    ASSERT_EQ(w.sizes->count(), kLargeCount);
    const int kept = kind.showRefills ? 0 : kLargeCount - 1;
    ExpectCurrent(w, kept, LargeSize(kept));

    // Back to the first type: its first size, the list scrolled back to the top.
    QTest::keyClick(w.names, Qt::Key_Home);
    ASSERT_EQ(w.names->currentText(), "AA");
    ASSERT_EQ(w.sizes->count(), 2);
    EXPECT_EQ(w.sizes->text(1), QString::number(kSmallSizes[1]));
    ExpectCurrent(w, 0, kSmallSizes[0]);
    EXPECT_EQ(w.sizes->verticalScrollBar()->value(), 0);
    QTest::keyClick(w.sizes, Qt::Key_Down);
    ExpectCurrent(w, 1, kSmallSizes[1]);
    QTest::keyClick(w.sizes, Qt::Key_Down);
    ExpectCurrent(w, 1, kSmallSizes[1]);
  }
  EXPECT_TRUE(messages.Texts().empty());
}

// The curve graph opens on the editor's line, also the last of the fullest type, and shows it.
TEST_F(ToolSizeLists, TheCurveGraphOpensOnTheEditorsLastSize) {
  TFormDataBaseView view;
  TFormDatabaseGraph graph;
  view.FillFanNames(nullptr);
  view.show();
  QTest::keyClick(view.ComboBoxFanNames, Qt::Key_End);
  ASSERT_EQ(view.ListBoxFanSizes->count(), kLargeCount);
  graph.show();
  EXPECT_EQ(graph.ComboBoxFanNames->currentText(), "ZZ");
  EXPECT_EQ(graph.ListBoxFanSizes->currentRow(), 0);

  graph.hide();
  QTest::keyClick(view.ListBoxFanSizes, Qt::Key_End);
  ASSERT_EQ(view.ListBoxFanSizes->currentRow(), kLargeCount - 1);
  graph.show();
  QApplication::processEvents();
  EXPECT_EQ(graph.ComboBoxFanNames->currentText(), "ZZ");
  ASSERT_EQ(graph.ListBoxFanSizes->count(), kLargeCount);
  EXPECT_EQ(graph.ListBoxFanSizes->currentRow(), kLargeCount - 1);
  EXPECT_TRUE(InView(*graph.ListBoxFanSizes, kLargeCount - 1));
  ASSERT_NE(graph.Fan(), nullptr);
  EXPECT_EQ(graph.Fan()->Record.Size, 65535);
}
