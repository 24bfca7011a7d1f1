#pragma once
// What the database chart windows share: the type-name list and the size list of the chosen
// type in a left column, the chart to the right of it, a menu bar, and the curves of the shown
// size, which the window owns until another size replaces them.
#include <QWidget>
#include <memory>

#include "platform/qt/SizeList.h"

class FanData;
class QAction;
class QComboBox;
class QHBoxLayout;
class QMenu;
class QMenuBar;

class FanChartWindow : public QWidget {
  Q_OBJECT

 public:
  ~FanChartWindow() override;

  virtual void FormShow() = 0;
  // Loads the selected size and paints it.
  virtual void ListBoxFanSizesClick() = 0;
  // Refills the sizes of the chosen name, selects the first and shows it.
  void ComboBoxFanNamesChange();

  // The shown fan; null while no size is shown.
  FanData* Fan() const { return fan_.get(); }

  QComboBox* ComboBoxFanNames = nullptr;
  platform::qt::SizeList* ListBoxFanSizes = nullptr;
  QMenuBar* MainMenu1 = nullptr;

 protected:
  // The window with its menu bar and its left column of the given width, whose lists end at
  // listBottom; the rest of the column and the chart are the window's own.
  FanChartWindow(const char* name, const char* caption, int columnWidth, int listBottom);

  QMenu* AddMenu(const char* name, const char* text);
  static QAction* AddItem(QMenu* menu, const char* name, const char* text);
  // The window's size for a client area of that size under the menu bar.
  void ResizeClient(int width, int height);
  // Replaces the curves by those of the selected size (none when nothing is selected).
  void LoadSelectedFan();

  void showEvent(QShowEvent* event) override;

  QWidget* LeftColumn = nullptr;
  QHBoxLayout* MainLayout = nullptr;
  std::unique_ptr<FanData> fan_;
};
