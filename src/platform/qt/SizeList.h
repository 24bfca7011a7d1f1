#pragma once
// Lists of a fan type's sizes. The sizes are kept as numbers in a model, and a line's text is
// made only when the line is drawn: filling a list for a type of many thousand sizes then
// allocates nothing per size.
#include <QAbstractListModel>
#include <QListView>
#include <cstdint>
#include <vector>

namespace platform::qt {

class SizeListModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  // Replaces the sizes; the lists showing them lose their current line.
  void SetSizes(std::vector<std::uint16_t> sizes);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<std::uint16_t> sizes_;
};

// A list of the sizes of a SizeListModel, one line selected at most, with the row calls of a
// list box.
class SizeList : public QListView {
  Q_OBJECT

 public:
  // A list of sizes that other lists may show too.
  SizeList(SizeListModel* sizes, QWidget* parent);
  // A list with sizes of its own.
  explicit SizeList(QWidget* parent);

  SizeListModel* Sizes() const { return sizes_; }
  int count() const;
  // -1 when no line is current.
  int currentRow() const;
  // Makes the line current and selects it; a row outside the list clears both.
  void setCurrentRow(int row);
  // The text of a line; empty outside the list.
  QString text(int row) const;

 signals:
  void currentRowChanged(int row);

 private:
  // Shows the sizes, one line selectable, and reports the current line's changes.
  void Show();

  SizeListModel* sizes_;
};

}  // namespace platform::qt
