/*
 * Shows numeric sizes as list lines through a Qt model and view. SetSizes swaps the numbers inside
 * a model reset, so that attached views drop what they held, and data makes a line's text on
 * request. Both SizeList constructors end in Show, which binds the model and passes on changes of
 * the current row.
 */
#include "platform/qt/SizeList.h"

#include <QItemSelectionModel>
#include <utility>

namespace platform::qt {

void SizeListModel::SetSizes(std::vector<std::uint16_t> sizes) {
  beginResetModel();
  sizes_ = std::move(sizes);
  endResetModel();
}

int SizeListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(sizes_.size());
}

QVariant SizeListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  return QString::number(sizes_[static_cast<std::size_t>(index.row())]);
}

SizeList::SizeList(SizeListModel* sizes, QWidget* parent) : QListView(parent), sizes_(sizes) {
  Show();
}

SizeList::SizeList(QWidget* parent) : QListView(parent), sizes_(new SizeListModel(this)) {
  Show();
}

void SizeList::Show() {
  // Comes first, because setting the model creates the selection model connected below.
  setModel(sizes_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Every line is one size in one font: laid out once, not line by line.
  setUniformItemSizes(true);
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            emit currentRowChanged(current.isValid() ? current.row() : -1);
          });
}

int SizeList::count() const { return model()->rowCount(); }

int SizeList::currentRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void SizeList::setCurrentRow(int row) {
  // A row outside the list yields an invalid index, so ClearAndSelect only clears.
  selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

QString SizeList::text(int row) const { return model()->index(row, 0).data().toString(); }

}  // namespace platform::qt
