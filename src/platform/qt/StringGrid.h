#pragma once
// A text grid addressed like the classic string grid: Cell(column, row) over every row and
// column, the first FixedRows rows and FixedCols columns fixed. Fixed cells are drawn as headers,
// never selected or edited, and stay in view while the body scrolls (a header row stays on top
// of a long list). Row() is the current row; Click() fires for a user's click and whenever the
// current row moves to another row, also when the program moves it with SetRow.
#include <QString>
#include <QTableWidget>
#include <initializer_list>
#include <optional>

class QAction;
class QTableView;

class StringGrid : public QTableWidget {
  Q_OBJECT

 public:
  StringGrid(int columns, int rows, int fixedColumns, int fixedRows, QWidget* parent = nullptr);
  // One fixed header row, no fixed column.
  explicit StringGrid(int columns, QWidget* parent = nullptr);

  int RowCount() const { return rowCount(); }
  int ColCount() const { return columnCount(); }
  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }
  // Keeps one body row beyond the fixed rows at least. Runs no click.
  void SetRowCount(int rows);
  QString Cell(int column, int row) const;
  // Writes a cell; a cell outside the grid is ignored.
  void SetCell(int column, int row, const QString& text);
  // Writes a number's text together with the exact number behind it (a text may show it
  // rounded). CellValue gives that number back while the cell still holds that text; a cell
  // that was typed into or written as text alone has none.
  void SetCell(int column, int row, const QString& text, double exact);
  std::optional<double> CellValue(int column, int row) const;
  // The current row, -1 when none.
  int Row() const { return currentRow(); }
  // Makes row the current row, selected whole; rows outside the body are ignored. A move to
  // another row runs the click.
  void SetRow(int row);

  struct Range {
    int top;
    int bottom;
  };
  // The selected rows, top to bottom; the current row when nothing is selected.
  Range Selection() const;
  // Selects rows top to bottom whole, top becoming the current row; runs no click.
  void SetSelection(int top, int bottom);

  // Lets the user type into body cells.
  void SetEditable(bool editable);
  void SetDefaultRowHeight(int height);
  // A text wider than its cell is drawn smaller until it fits, in the body and the fixed cells,
  // instead of being cut at the cell's edge.
  void SetFittedCells();
  // Width of any column, fixed or not.
  void SetColWidth(int column, int width);
  // These actions run by their shortcuts while the grid (or its cell editor) has the focus.
  void AddShortcutActions(std::initializer_list<QAction*> actions);

 signals:
  void Click();
  // The grid has taken the focus.
  void Entered();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;

 private:
  QTableView* MakePane();
  void HideFixedSections();
  void PlacePanes();
  int FixedHeight() const;
  int FixedWidth() const;

  int fixedRows_ = 0;
  int fixedCols_ = 0;
  QTableView* topPane_ = nullptr;     // fixed rows over the body columns
  QTableView* leftPane_ = nullptr;    // fixed columns beside the body rows
  QTableView* cornerPane_ = nullptr;  // where fixed rows and columns meet
  int mouseDepth_ = 0;
  bool quiet_ = false;  // changes of the current row that run no click
};
