// The string grid: fixed rows and columns that stay in view, the click on row moves, the
// selection range and the shortcuts that work while the grid has the focus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/qt/StringGrid.h"

namespace {

// The fixed panes are the grid's child views.
QList<QTableView*> Panes(StringGrid& grid) {
  return grid.findChildren<QTableView*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

TEST(StringGrid, HeaderRowStaysInViewWithFiftyLinesScrolledToTheEnd) {
  StringGrid grid(12, 51, 0, 1);
  grid.resize(600, 200);
  for (int c = 0; c < 12; ++c) grid.SetCell(c, 0, QStringLiteral("H%1").arg(c));
  for (int r = 1; r <= 50; ++r) grid.SetCell(0, r, QString::number(r));
  grid.show();
  QApplication::processEvents();
  grid.scrollToBottom();
  QApplication::processEvents();

  // The last line shows at the bottom of the body...
  QWidget* body = grid.viewport();
  EXPECT_EQ(grid.indexAt(QPoint(5, body->height() - 2)).row(), 50);
  EXPECT_GT(grid.indexAt(QPoint(5, 2)).row(), 1);
  // ...and the header row still sits right above it.
  const QList<QTableView*> panes = Panes(grid);
  ASSERT_EQ(panes.size(), 1);
  QTableView* header = panes.front();
  EXPECT_TRUE(header->isVisible());
  EXPECT_EQ(header->geometry().bottom() + 1, body->geometry().top());
  EXPECT_EQ(header->geometry().height(), header->rowHeight(0));
  const QModelIndex shown = header->indexAt(QPoint(3, 3));
  EXPECT_EQ(shown.row(), 0);
  EXPECT_EQ(shown.data().toString(), QStringLiteral("H0"));
  // The header row can be neither selected nor made current.
  grid.SetRow(0);
  EXPECT_NE(grid.Row(), 0);
}

TEST(StringGrid, FixedColumnStaysBesideTheBodyWhenScrolledSideways) {
  StringGrid grid(10, 15, 1, 0);
  grid.resize(200, 300);
  for (int r = 0; r < 15; ++r) grid.SetCell(0, r, QStringLiteral("F%1").arg(r));
  grid.show();
  QApplication::processEvents();
  grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
  QApplication::processEvents();
  const QList<QTableView*> panes = Panes(grid);
  ASSERT_EQ(panes.size(), 1);
  EXPECT_EQ(panes.front()->indexAt(QPoint(3, 3)).data().toString(), QStringLiteral("F0"));
  EXPECT_GT(grid.indexAt(QPoint(3, 3)).column(), 1);
  EXPECT_EQ(grid.Cell(0, 4), QStringLiteral("F4"));
}

TEST(StringGrid, ClickRunsOnRowMovesAndUserClicksOnly) {
  StringGrid grid(3, 6, 0, 1);
  grid.resize(300, 300);
  grid.show();
  QApplication::processEvents();
  int clicks = 0;
  QObject::connect(&grid, &StringGrid::Click, [&] { ++clicks; });

  grid.SetRow(2);
  EXPECT_EQ(clicks, 1);
  grid.SetRow(2);  // no move, no click
  EXPECT_EQ(clicks, 1);
  grid.SetRowCount(2);  // drops the current row quietly
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(grid.RowCount(), 2);
  grid.SetRowCount(0);  // a body row always remains
  EXPECT_EQ(grid.RowCount(), 2);

  grid.SetRowCount(6);
  grid.SetRow(1);
  clicks = 0;
  // A user's click runs it also on the current row; a right click leaves the row alone.
  const QPoint row1 = grid.visualRect(grid.model()->index(1, 1)).center();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, row1);
  EXPECT_EQ(clicks, 1);
  const QPoint row3 = grid.visualRect(grid.model()->index(3, 1)).center();
  QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, row3);
  EXPECT_EQ(grid.Row(), 1);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, row3);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(clicks, 2);
}

TEST(StringGrid, SelectionSpansWholeRowsTopToBottom) {
  StringGrid grid(4, 8, 0, 1);
  grid.setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid.SetRow(3);
  EXPECT_EQ(grid.Selection().top, 3);
  EXPECT_EQ(grid.Selection().bottom, 3);
  grid.SetSelection(2, 5);
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Selection().top, 2);
  EXPECT_EQ(grid.Selection().bottom, 5);
  EXPECT_TRUE(grid.selectionModel()->isSelected(grid.model()->index(5, 3)));
  grid.SetSelection(0, 99);  // clipped to the body
  EXPECT_EQ(grid.Selection().top, 1);
  EXPECT_EQ(grid.Selection().bottom, 7);
}

TEST(StringGrid, ShortcutsRunWhileTheGridHasTheFocusOnly) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* edit = new QLineEdit(&window);
  auto* grid = new StringGrid(3, 4, 0, 1, &window);
  layout->addWidget(edit);
  layout->addWidget(grid);
  QAction copy(QStringLiteral("Copy"));
  copy.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  int copies = 0;
  QObject::connect(&copy, &QAction::triggered, [&] { ++copies; });
  grid->AddShortcutActions({&copy});
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(copies, 1);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(copies, 1);
}

namespace {

// Counts the header sections the style is asked to measure.
class HeaderCountingStyle : public QProxyStyle {
 public:
  explicit HeaderCountingStyle(const QString& base) : QProxyStyle(base) {}
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    if (type == CT_HeaderSection) ++measured;
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }
  mutable int measured = 0;
};

}  // namespace

TEST(StringGrid, ItsHiddenHeadersAreNeverMeasured) {
  const QString base = QApplication::style()->name();
  auto* style = new HeaderCountingStyle(base);
  QApplication::setStyle(style);
  {
    QWidget window;
    new StringGrid(12, &window);
    new StringGrid(10, 15, 1, 1, &window);
    auto* grid = new StringGrid(4, &window);
    grid->SetRowCount(6);
    grid->SetCell(2, 0, QStringLiteral("Head"));
    grid->SetColWidth(1, 40);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(style->measured, 0);
  }
  QApplication::setStyle(base);
}
