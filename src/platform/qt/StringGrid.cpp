/*
 * Keeps the fixed rows and columns in view by laying up to three extra table views over margins
 * left free around the body. These panes share the body's model, so a cell written once shows in
 * whichever view covers it. The body hides its own fixed sections and passes its scroll positions
 * and section sizes on to the panes; nothing flows back. PlacePanes recomputes margins and pane
 * geometry after a change of size or layout. Click comes either from a change of the current row
 * or from a mouse press: mouseDepth_ keeps one press from counting twice, and quiet_ silences
 * changes the program makes.
 */
#include "platform/qt/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

#include "platform/core/TextFit.h"

namespace {

// Keeps a flag set for a scope.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  // Puts back the earlier value rather than false, so an inner scope that ends leaves the flag set
  // for an outer one.
  ~FlagScope() { flag_ = old_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool old_;
};

// Draws a cell's text in a smaller font until it fits the cell's width.
class FittingDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QString text = index.data(Qt::DisplayRole).toString();
    QStyleOptionViewItem fitted = option;
    const QWidget* view = option.widget;
    const QStyle* style = view != nullptr ? view->style() : QApplication::style();
    // The style's text margin on each side of the cell.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // A cell 100 pixels wide with a margin of 3 leaves 94 for the text.
    const int room = option.rect.width() - 2 * margin;
    QFont font = option.font;
    // A font sized in points reports -1 as its pixel size, so the size really in use is asked of
    // QFontInfo.
    const int before = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // Measured in fractions of a pixel, as the text is laid out: a text a fraction too wide
    // would otherwise break onto a hidden second line.
    const int size = platform::FittedTextSize(before, room, [&font, &text](int pixels) {
      font.setPixelSize(pixels);
      return QFontMetricsF(font).horizontalAdvance(text);
    });
    fitted.features &= ~QStyleOptionViewItem::WrapText;
    if (size < before) {
      font.setPixelSize(size);
      fitted.font = font;
      // The metrics must change along with the font, since the style lays the text out by them.
      fitted.fontMetrics = QFontMetrics(font);
    }
    QStyledItemDelegate::paint(painter, fitted, index);
  }
};

}  // namespace

StringGrid::StringGrid(int columns, QWidget* parent) : StringGrid(columns, 2, 0, 1, parent) {}

StringGrid::StringGrid(int columns, int rows, int fixedColumns, int fixedRows, QWidget* parent)
    : QTableWidget(parent),
      fixedRows_(std::max(fixedRows, 0)),
      fixedCols_(std::clamp(fixedColumns, 0, columns)) {
  // The headers are hidden before the grid has sections: a header on show measures every
  // section whenever sections come or go.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setColumnCount(columns);
  // At least one body row is kept: one row asked for with one fixed row gives two.
  setRowCount(std::max(rows, fixedRows + 1));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A text wider than its cell is cut at the cell's edge, as the classic grid does.
  setTextElideMode(Qt::ElideNone);
  // Pixel scrolling keeps the body and the fixed panes in step.
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

  if (fixedRows_ > 0) topPane_ = MakePane();
  if (fixedCols_ > 0) leftPane_ = MakePane();
  if (fixedRows_ > 0 && fixedCols_ > 0) cornerPane_ = MakePane();
  if (topPane_) {
    // The link runs one way: the pane has no visible scroll bar and follows the body's position.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, topPane_->horizontalScrollBar(),
            &QScrollBar::setValue);
  }
  if (leftPane_) {
    connect(verticalScrollBar(), &QScrollBar::valueChanged, leftPane_->verticalScrollBar(),
            &QScrollBar::setValue);
  }
  // Body column widths follow into the top pane, body row heights into the left pane.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int size) {
    // Hiding a section reports size 0, which must not reach the pane. Fixed columns are hidden in
    // the body, so their widths reach the panes through SetColWidth instead.
    if (topPane_ && c >= fixedCols_ && size > 0) topPane_->setColumnWidth(c, size);
  });
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int r, int, int size) {
    if (leftPane_ && r >= fixedRows_ && size > 0) leftPane_->setRowHeight(r, size);
  });
  // Inserted sections arrive visible and may shift the hidden ones, so hiding is applied again by
  // index.
  connect(model(), &QAbstractItemModel::rowsInserted, this, &StringGrid::HideFixedSections);
  connect(model(), &QAbstractItemModel::columnsInserted, this, &StringGrid::HideFixedSections);
  connect(this, &QTableWidget::currentCellChanged, this,
          [this](int row, int, int previousRow, int) {
            // A move within the same row runs no click, nor does losing the current row (row is
            // -1). During a mouse press mousePressEvent emits the click itself.
            if (!quiet_ && mouseDepth_ == 0 && row >= 0 && row != previousRow) emit Click();
          });

  // Runs after the panes are made, because it hands the height to each of them.
  SetDefaultRowHeight(fontMetrics().height() + 6);
  HideFixedSections();
  PlacePanes();
}

QTableView* StringGrid::MakePane() {
  auto* pane = new QTableView(this);
  pane->horizontalHeader()->hide();
  pane->verticalHeader()->hide();
  pane->setModel(model());
  // A press on a fixed cell must not take the keyboard focus away from the body.
  pane->setFocusPolicy(Qt::NoFocus);
  pane->setSelectionMode(QAbstractItemView::NoSelection);
  pane->setEditTriggers(QAbstractItemView::NoEditTriggers);
  pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pane->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  pane->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  pane->setFrameShape(QFrame::NoFrame);
  pane->setAutoScroll(false);
  pane->setTextElideMode(Qt::ElideNone);
  // Fixed cells look like headers.
  QPalette colours = pane->palette();
  colours.setColor(QPalette::Base, colours.color(QPalette::Button));
  colours.setColor(QPalette::Text, colours.color(QPalette::ButtonText));
  pane->setPalette(colours);
  pane->show();
  return pane;
}

// The body hides fixed rows and columns alike, the top pane only the fixed columns and the left
// pane only the fixed rows. The corner pane hides nothing: it starts at the first row and column
// and is sized to end where the fixed ones do.
void StringGrid::HideFixedSections() {
  for (int r = 0; r < rowCount(); ++r) {
    setRowHidden(r, r < fixedRows_);
    if (leftPane_) leftPane_->setRowHidden(r, r < fixedRows_);
  }
  for (int c = 0; c < columnCount(); ++c) {
    setColumnHidden(c, c < fixedCols_);
    if (topPane_) topPane_->setColumnHidden(c, c < fixedCols_);
  }
  PlacePanes();
}

// Measured in the top pane, because the body's own fixed rows are hidden and have height 0 there.
// Two fixed rows of 22 pixels give 44.
int StringGrid::FixedHeight() const {
  if (!topPane_) return 0;
  int height = 0;
  for (int r = 0; r < std::min(fixedRows_, rowCount()); ++r) height += topPane_->rowHeight(r);
  return height;
}

int StringGrid::FixedWidth() const {
  if (!leftPane_) return 0;
  int width = 0;
  for (int c = 0; c < std::min(fixedCols_, columnCount()); ++c) width += leftPane_->columnWidth(c);
  return width;
}

void StringGrid::PlacePanes() {
  const int top = FixedHeight();
  const int left = FixedWidth();
  const QMargins margins(left, top, 0, 0);
  // Changing the margins lays the viewport out again, which can lead back here through
  // resizeEvent; the comparison stops that from repeating.
  if (viewportMargins() != margins) setViewportMargins(margins);
  // Read only after the margins are set, since they move the viewport. With margins of 40 left and
  // 22 top, the top pane starts 22 pixels above the body and the left pane 40 pixels before it.
  const QRect body = viewport()->geometry();
  if (topPane_) {
    topPane_->setGeometry(body.left(), body.top() - top, body.width(), top);
    // A scroll bar cuts a value to its range, and the range depends on the pane's size, so the
    // position is copied again after resizing.
    topPane_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  }
  if (leftPane_) {
    leftPane_->setGeometry(body.left() - left, body.top(), left, body.height());
    leftPane_->verticalScrollBar()->setValue(verticalScrollBar()->value());
  }
  if (cornerPane_) cornerPane_->setGeometry(body.left() - left, body.top() - top, left, top);
}

void StringGrid::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  PlacePanes();
}

// The base class sets the viewport margins for its own headers, which are hidden here, so the room
// for the panes has to be claimed again afterwards.
void StringGrid::updateGeometries() {
  QTableWidget::updateGeometries();
  PlacePanes();
}

void StringGrid::SetRowCount(int rows) {
  // Removing rows can move the current row, which would otherwise run a click.
  FlagScope quiet(quiet_);
  setRowCount(std::max(rows, fixedRows_ + 1));
  HideFixedSections();
}

// The arguments are column first, while the table's item takes the row first. A cell never written
// has no item and reads as an empty text.
QString StringGrid::Cell(int column, int row) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell ? cell->text() : QString();
}

namespace {

// Where a cell keeps the exact number it was written with, and the text written with it.
constexpr int kExactRole = Qt::UserRole;
constexpr int kExactTextRole = Qt::UserRole + 1;

}  // namespace

void StringGrid::SetCell(int column, int row, const QString& text) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
  QTableWidgetItem* cell = item(row, column);
  if (!cell) {
    cell = new QTableWidgetItem;
    setItem(row, column, cell);
  }
  cell->setText(text);
  // Both roles are cleared even when the text stays the same; otherwise the old number would still
  // match it and CellValue would return it.
  cell->setData(kExactRole, QVariant());
  cell->setData(kExactTextRole, QVariant());
}

void StringGrid::SetCell(int column, int row, const QString& text, double exact) {
  // Goes first because it clears the two roles. Outside the grid it creates no item, so nothing is
  // stored below either.
  SetCell(column, row, text);
  if (QTableWidgetItem* cell = item(row, column)) {
    cell->setData(kExactRole, exact);
    cell->setData(kExactTextRole, text);
  }
}

std::optional<double> StringGrid::CellValue(int column, int row) const {
  const QTableWidgetItem* cell = item(row, column);
  if (!cell) return std::nullopt;
  const QVariant exact = cell->data(kExactRole);
  // Typing changes the text but not the stored copy, and the mismatch voids the number. With 1/3
  // written as "0.33", typing "0.34" gives no value, and typing "0.33" again brings 1/3 back.
  if (!exact.isValid() || cell->text() != cell->data(kExactTextRole).toString()) {
    return std::nullopt;
  }
  return exact.toDouble();
}

void StringGrid::SetRow(int row) {
  if (row < fixedRows_ || row >= rowCount()) return;
  // The current row does not change here, so no click runs; only the selection is made whole
  // again.
  if (row == currentRow()) {
    selectRow(row);
    return;
  }
  // Uses the first body column, as fixed ones are hidden, or the last column when all are fixed.
  setCurrentCell(row, std::min(fixedCols_, columnCount() - 1));
  selectRow(row);
}

StringGrid::Range StringGrid::Selection() const {
  const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
  if (ranges.isEmpty()) return {currentRow(), currentRow()};
  int top = ranges.front().topRow();
  int bottom = ranges.front().bottomRow();
  // Separate ranges are merged into one span: rows 3 to 4 and row 8 give 3 to 8, including the
  // unselected rows between.
  for (const QTableWidgetSelectionRange& r : ranges) {
    top = std::min(top, r.topRow());
    bottom = std::max(bottom, r.bottomRow());
  }
  return {top, bottom};
}

void StringGrid::SetSelection(int top, int bottom) {
  top = std::max(top, fixedRows_);
  bottom = std::min(bottom, rowCount() - 1);
  // Nothing of the span lies in the body, or top and bottom are reversed: the selection stays as
  // it was.
  if (top > bottom) return;
  FlagScope quiet(quiet_);
  // Comes before the range is selected, because setting the current cell makes a selection of its
  // own that would replace it.
  setCurrentCell(top, std::min(fixedCols_, columnCount() - 1));
  clearSelection();
  setRangeSelected(QTableWidgetSelectionRange(top, 0, bottom, columnCount() - 1), true);
}

void StringGrid::SetEditable(bool editable) {
  setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed
                           : QAbstractItemView::NoEditTriggers);
}

void StringGrid::SetFittedCells() {
  // One delegate serves the body and the panes; the grid owns it as its parent, since views do not
  // own their delegates.
  auto* delegate = new FittingDelegate(this);
  setItemDelegate(delegate);
  for (QTableView* pane : {topPane_, leftPane_, cornerPane_}) {
    if (pane != nullptr) pane->setItemDelegate(delegate);
  }
}

void StringGrid::SetDefaultRowHeight(int height) {
  verticalHeader()->setDefaultSectionSize(height);
  for (QTableView* pane : {topPane_, leftPane_, cornerPane_}) {
    if (pane) pane->verticalHeader()->setDefaultSectionSize(height);
  }
  PlacePanes();
}

void StringGrid::SetColWidth(int column, int width) {
  // Each view keeps its own column widths, so the width goes to all of them; PlacePanes then
  // adjusts the margins in case the column is fixed.
  for (QTableView* pane : {static_cast<QTableView*>(this), topPane_, leftPane_, cornerPane_}) {
    if (pane) pane->setColumnWidth(column, width);
  }
  PlacePanes();
}

void StringGrid::AddShortcutActions(std::initializer_list<QAction*> actions) {
  for (QAction* action : actions) {
    // With the default window context the shortcut would also fire while the focus is elsewhere in
    // the window.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
  }
}

void StringGrid::focusInEvent(QFocusEvent* event) {
  QTableWidget::focusInEvent(event);
  emit Entered();
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
  // Only the left button moves the row, so a right click keeps the selection for the pop-up.
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  // Looked up before the press is handled, since slots run by it may change or scroll the grid.
  const bool onCell = indexAt(event->position().toPoint()).isValid();
  ++mouseDepth_;
  QTableWidget::mousePressEvent(event);
  --mouseDepth_;
  // Emitted after the base class has moved the current row, so listeners read the new one. A press
  // on the row already current clicks too; one below the last row does not.
  if (onCell) emit Click();
}
