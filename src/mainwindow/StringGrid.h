#pragma once
// A text grid addressed like the classic string grid: Cell(column, row), row 0 the fixed
// header row drawn as a header and never selectable, Row() the current row.
#include <QString>
#include <QTableWidget>

class StringGrid : public QTableWidget {
  Q_OBJECT

 public:
  StringGrid(int columns, QWidget* parent = nullptr);

  int RowCount() const { return rowCount(); }
  // Keeps at least the header row.
  void SetRowCount(int rows);
  QString Cell(int column, int row) const;
  // Writes a cell; a cell outside the grid is ignored.
  void SetCell(int column, int row, const QString& text);
  // The current row, -1 when none.
  int Row() const { return currentRow(); }
  // Makes row the current row, selected whole; rows outside the body are ignored.
  void SetRow(int row);

 private:
  void StyleHeaderRow();
};
