/*
 * Wraps a table widget so that cells are addressed column first and row 0 acts as a header that
 * the row count never drops below. Items are created on first write, and SetCell gives a header
 * item its colours and non-selectable flag only at that moment.
 */
#include "mainwindow/StringGrid.h"

#include <QHeaderView>

StringGrid::StringGrid(int columns, QWidget* parent) : QTableWidget(1, columns, parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  StyleHeaderRow();
}

void StringGrid::SetRowCount(int rows) {
  setRowCount(rows < 1 ? 1 : rows);
  StyleHeaderRow();
}

QString StringGrid::Cell(int column, int row) const {
  const QTableWidgetItem* cell = item(row, column);
  // A cell never written has no item and reads as empty text.
  return cell ? cell->text() : QString();
}

void StringGrid::SetCell(int column, int row, const QString& text) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
  QTableWidgetItem* cell = item(row, column);
  if (!cell) {
    cell = new QTableWidgetItem;
    if (row == 0) {
      cell->setFlags(Qt::ItemIsEnabled);
      cell->setBackground(palette().button());
      cell->setForeground(palette().buttonText());
    }
    setItem(row, column, cell);
  }
  cell->setText(text);
}

void StringGrid::SetRow(int row) {
  if (row < 1 || row >= rowCount()) return;
  // Sets the current row that Row() reports; selectRow then marks the whole row.
  setCurrentCell(row, 0);
  selectRow(row);
}

void StringGrid::StyleHeaderRow() {
  for (int c = 0; c < columnCount(); ++c) {
    // Only missing header items are created, so existing captions keep their text.
    if (!item(0, c)) SetCell(c, 0, QString());
  }
}
