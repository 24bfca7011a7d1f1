/*
 * Builds the frame of a chart window and turns its list events into calls that the derived window
 * answers. A new type refills the sizes and then runs the same handler as a change of row; from
 * there the derived window can replace the shared fan through LoadSelectedFan. FormShow is run
 * from the show event, once the derived object is complete.
 */
#include "inhouse/FanChartWindow.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>

#include "engine/FanData.h"
#include "engine/FanRecord.h"
#include "inhouse/FanLists.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Handler.h"

using platform::qt::Guarded;

FanChartWindow::FanChartWindow(const char* name, const char* caption, int columnWidth,
                               int listBottom)
    : QWidget(nullptr, Qt::Window) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(QString::fromLatin1(caption));
  setFont(platform::qt::MakeFont(QStringLiteral("MS Sans Serif"), 8));
  MainLayout = new QHBoxLayout(this);
  MainLayout->setContentsMargins(0, 0, 0, 0);
  MainLayout->setSpacing(0);
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  MainMenu1->setNativeMenuBar(false);
  MainLayout->setMenuBar(MainMenu1);

  LeftColumn = new QWidget(this);
  LeftColumn->setObjectName(QStringLiteral("PanelLeft"));
  LeftColumn->setFixedWidth(columnWidth);
  ComboBoxFanNames = new QComboBox(LeftColumn);
  ComboBoxFanNames->setObjectName(QStringLiteral("ComboBoxFanNames"));
  ComboBoxFanNames->setGeometry(8, 8, columnWidth - 16, 21);
  ListBoxFanSizes = new platform::qt::SizeList(LeftColumn);
  ListBoxFanSizes->setObjectName(QStringLiteral("ListBoxFanSizes"));
  // listBottom is measured from the top of the column: 256 gives a list 220 pixels high.
  ListBoxFanSizes->setGeometry(8, 36, columnWidth - 16, listBottom - 36);
  MainLayout->addWidget(LeftColumn);

  connect(ComboBoxFanNames, &QComboBox::activated, this,
          Guarded([this] { ComboBoxFanNamesChange(); }));
  connect(ListBoxFanSizes, &platform::qt::SizeList::currentRowChanged, this,
          Guarded([this] { ListBoxFanSizesClick(); }));
}

// Defined here, where FanData is a complete type; the header just declares it, and unique_ptr
// needs the full type to delete it.
FanChartWindow::~FanChartWindow() = default;

QMenu* FanChartWindow::AddMenu(const char* name, const char* text) {
  QMenu* menu = MainMenu1->addMenu(QString::fromLatin1(text));
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

QAction* FanChartWindow::AddItem(QMenu* menu, const char* name, const char* text) {
  QAction* item = menu->addAction(QString::fromLatin1(text));
  item->setObjectName(QString::fromLatin1(name));
  return item;
}

void FanChartWindow::ResizeClient(int width, int height) {
  resize(width, height + MainMenu1->sizeHint().height());
}

void FanChartWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous events come from the window system, such as a restore after minimizing; running
  // FormShow for them would throw away the user's selection.
  if (!event->spontaneous()) FormShow();
}

void FanChartWindow::ComboBoxFanNamesChange() {
  inhouse::RefillSizes(ListBoxFanSizes, ComboBoxFanNames->currentText());
  // RefillSizes selects the first row with signals blocked, so the handler has to be called by
  // hand.
  ListBoxFanSizesClick();
}

// The old curves are freed first, so a failed lookup leaves no fan, and a pointer taken earlier
// from Fan() is no longer valid.
void FanChartWindow::LoadSelectedFan() {
  fan_.reset();
  const FanRecord* rec =
      inhouse::FanOfType(ComboBoxFanNames->currentText(), ListBoxFanSizes->currentRow());
  if (rec) fan_ = std::make_unique<FanData>(*rec, false, true);
}
