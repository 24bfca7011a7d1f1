/*
 * Stacks an edit line over a list and links them one way: a picked item fills the edit line, while
 * typed or set text leaves the list's selection alone. The edit line alone decides what text()
 * returns, so the text need not match an item.
 */
#include "platform/qt/SimpleComboBox.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace platform::qt {

SimpleComboBox::SimpleComboBox(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), list_(new QListWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(edit_);
  layout->addWidget(list_, 1);
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    edit_->setText(item->text());
    emit clicked();
  });
}

QString SimpleComboBox::text() const { return edit_->text(); }

void SimpleComboBox::setText(const QString& text) { edit_->setText(text); }

void SimpleComboBox::clear() {
  list_->clear();
  edit_->clear();
}

void SimpleComboBox::addItem(const QString& item) { list_->addItem(item); }

QStringList SimpleComboBox::items() const {
  QStringList out;
  for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->text();
  return out;
}

void SimpleComboBox::setSorted(bool sorted) { list_->setSortingEnabled(sorted); }

bool SimpleComboBox::clickItem(const QString& item) {
  const QList<QListWidgetItem*> found = list_->findItems(item, Qt::MatchExactly);
  if (found.isEmpty()) return false;
  // Selecting from code raises no itemClicked, so the text and the signal follow by hand; of
  // duplicates the first is taken.
  list_->setCurrentItem(found.front());
  edit_->setText(item);
  emit clicked();
  return true;
}

}  // namespace platform::qt
