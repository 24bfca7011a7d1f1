#pragma once
// A combo box of the "simple" style: an edit line over a list that is always open. Clicking an
// item puts its text in the edit line and emits clicked(); typing changes only the edit line.
#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;

namespace platform::qt {

class SimpleComboBox : public QWidget {
  Q_OBJECT

 public:
  explicit SimpleComboBox(QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  void clear();  // the items and the edit line
  void addItem(const QString& item);
  QStringList items() const;
  // Keeps the items in order as they are added.
  void setSorted(bool sorted);
  // Picks the item (its text goes to the edit line) and emits clicked(); false when no such
  // item.
  bool clickItem(const QString& item);

  QLineEdit* lineEdit() const { return edit_; }
  QListWidget* list() const { return list_; }

 signals:
  void clicked();

 private:
  QLineEdit* edit_;
  QListWidget* list_;
};

}  // namespace platform::qt
