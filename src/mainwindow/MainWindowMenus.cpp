// The main menu, the tool bar, the schedule grid's pop-up menu and the commands that show the
// tool windows.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "mainwindow/MainWindow.h"
#include "platform/qt/StringGrid.h"
#include "inhouse/DataBaseMain.h"
#include "inhouse/RangedCurves.h"
#include "inhouse/TableGenerate.h"
#include "mainwindow/ToolWindows.h"
#include "mainwindow/Units.h"
#include "platform/qt/Handler.h"
#include "tools/Conversion.h"
#include "tools/FanDescriptions.h"
#include "tools/FanLaws.h"
#include "tools/SpeedTorque.h"
#include "tools/SpeedTorqueCurveGraph.h"

using platform::qt::Guarded;
using platform::qt::GuardedWhenChecked;


namespace {

// Builds the main window's menus, tool bar and grid pop-up, ties the menu commands to their
// handlers, and shows or minimises the tool windows. CreateMenus has to run before
// ConnectHandlers, which uses the actions it stores in members; the print and PDF tool buttons
// made by CreateToolBar are connected later, with the output commands. A tab change arrives in
// PageChanged, which runs the steps of the page being left before those of the page being entered
// and keeps the current page in activePage_. Most tool-window commands go through
// ToggleToolWindow, while the in-house ones show their window or print directly.
QAction* AddItem(QMenu* menu, const char* name, const char* text) {
  QAction* item = menu->addAction(QString::fromLatin1(text));
  item->setObjectName(QString::fromLatin1(name));
  return item;
}

// The menu and the action that stands for it in the bar are separate objects, so both take the
// name. Hiding or enabling a whole menu goes through that action, as is done for Help1 and
// InHouse1. The bar owns the menu.
QMenu* AddMenu(QMenuBar* bar, const char* name, const char* text) {
  QMenu* menu = bar->addMenu(QString::fromLatin1(text));
  menu->setObjectName(QString::fromLatin1(name));
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  return menu;
}

// A button whose icon is set later, with its command.
QToolButton* AddToolButton(QToolBar* bar, const char* name, const char* hint) {
  auto* button = new QToolButton(bar);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(QString::fromLatin1(hint));
  bar->addWidget(button);
  return button;
}

// The icon comes from the bar's own style, so it follows the desktop's look.
QToolButton* AddToolButton(QToolBar* bar, const char* name, const char* hint,
                           QStyle::StandardPixmap icon) {
  QToolButton* button = AddToolButton(bar, name, hint);
  button->setIcon(bar->style()->standardIcon(icon));
  return button;
}

}  // namespace

// Steps a window through its states: hidden becomes shown at normal size, normal becomes
// minimised, and minimised or maximised goes back to normal. The result is the window's state
// flags after the step; 0 means either no window or a normal one without further flags, so it
// can't tell the two apart.
int ToggleToolWindow(QWidget* window) {
  if (!window) return 0;
  if (window->isVisible()) {
    const Qt::WindowStates state = window->windowState();
    // Qt counts a minimised window as visible, so restoring is handled here and not in the hidden
    // case. Only these two bits are cleared: a maximised, active window has 2 + 8 = 10 and is left
    // with 8, still active.
    if (state & (Qt::WindowMinimized | Qt::WindowMaximized)) {
      window->setWindowState(state & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    } else {
      window->setWindowState(state | Qt::WindowMinimized);
    }
  } else {
    window->show();
    // A window hidden while minimised keeps that flag, and show() alone would bring it back
    // minimised.
    window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  }
  return static_cast<int>(window->windowState());
}

void TFormMainWindow::CreateMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  // Menus stay in the window on every desktop.
  bar->setNativeMenuBar(false);

  File1 = AddMenu(bar, "File1", "File");
  New1 = AddItem(File1, "New1", "New");
  Open1 = AddItem(File1, "Open1", "Open");
  Save1 = AddItem(File1, "Save1", "Save");
  SaveAs1 = AddItem(File1, "SaveAs1", "Save As");
  Print = AddItem(File1, "Print", "Print");
  CB = AddItem(File1, "CB", "ClipBoard");
  Exit = AddItem(File1, "Exit", "Exit");

  Tools1 = AddMenu(bar, "Tools1", "Tools");
  FanLaws1 = AddItem(Tools1, "FanLaws1", "Fan Laws");
  Units = AddItem(Tools1, "Units", "Units");
  ConversionTable2 = AddItem(Tools1, "ConversionTable2", "Conversion Table");
  FanDescriptions1 = AddItem(Tools1, "FanDescriptions1", "Fan Descriptions");
  VIVCurves1 = AddItem(Tools1, "VIVCurves1", "VIV Curves");
  // Stays off until the Selections page is entered with the inlet vanes box ticked; leaving that
  // page turns it off again.
  VIVCurves1->setEnabled(false);

  Help1 = AddMenu(bar, "Help1", "Help");
  Help1->menuAction()->setEnabled(false);
  Help1->menuAction()->setVisible(false);

  InHouse1 = AddMenu(bar, "InHouse1", "InHouse");
  FanDatabase1 = AddItem(InHouse1, "FanDatabase1", "Fan Database");
  RangedCurves1 = AddItem(InHouse1, "RangedCurves1", "Ranged Curves");
  FanTables1 = AddItem(InHouse1, "FanTables1", "Fan Tables");
  ConversionTable1 = AddItem(InHouse1, "ConversionTable1", "Print Conversion");

  // Belongs to the window and hangs in no menu bar; ConnectHandlers opens it over the schedule
  // grid.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Cut1 = AddItem(PopupMenu1, "Cut1", "Cut");
  Cut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  Copy1 = AddItem(PopupMenu1, "Copy1", "Copy");
  Copy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  Paste1 = AddItem(PopupMenu1, "Paste1", "Paste");
  Paste1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
}

void TFormMainWindow::CreateToolBar() {
  ControlBarMain = new QToolBar(this);
  ControlBarMain->setObjectName(QStringLiteral("ControlBarMain"));
  ControlBarMain->setMovable(false);
  addToolBar(Qt::TopToolBarArea, ControlBarMain);
  // A tool bar placed as a widget inside the outer one: the buttons go into ToolBar2, and only
  // ControlBarMain is docked in the window.
  ToolBar2 = new QToolBar(ControlBarMain);
  ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
  ControlBarMain->addWidget(ToolBar2);
  ToolButton2 = AddToolButton(ToolBar2, "ToolButton2", "New Project", QStyle::SP_FileIcon);
  ToolButton3 = AddToolButton(ToolBar2, "ToolButton3", "Open Project", QStyle::SP_DialogOpenButton);
  ToolButton4 = AddToolButton(ToolBar2, "ToolButton4", "Save Project", QStyle::SP_DialogSaveButton);
  // The print and the PDF reader buttons take their own icons with the output commands: their
  // standard icons would be read from file only to be replaced.
  ToolButton5 = AddToolButton(ToolBar2, "ToolButton5", "Print Screen.");
  // EnablePageOutputs switches this button and ToolButton6 together with the Print and ClipBoard
  // menu items, according to whether the page has something to put out.
  ToolButton5->setEnabled(false);
  ToolButton6 = AddToolButton(ToolBar2, "ToolButton6", "Make PDF of screen.",
                              QStyle::SP_FileDialogContentsView);
  ToolButton6->setEnabled(false);
  // Left enabled on every page, since opening a reader needs no result.
  ToolButton7 = AddToolButton(ToolBar2, "ToolButton7", "Open Adobe PDF Reader.");
}

void TFormMainWindow::ConnectHandlers() {
  connect(TabControl, &QTabWidget::currentChanged, this,
          Guarded(this, &TFormMainWindow::PageChanged));
  // The window filters the events of the pages present now; a page added after this call would
  // need its own filter.
  for (int i = 0; i < TabControl->count(); ++i) TabControl->widget(i)->installEventFilter(this);
  // A change of either inlet-box box runs its handler, also when the program makes it.
  connect(CheckBoxInletBox, &QCheckBox::toggled, this,
          Guarded(this, &TFormMainWindow::CheckBoxInletBoxClick));
  connect(CheckBoxInletBoxVanes, &QCheckBox::toggled, this,
          Guarded(this, &TFormMainWindow::CheckBoxInletBoxVanesClick));
  // A radio button that becomes checked runs its click handler.
  connect(RadioButtonRelHum, &QRadioButton::toggled, this,
          GuardedWhenChecked(this, &TFormMainWindow::RadioButtonRelHumClick));
  connect(RadioButtonWBTemp, &QRadioButton::toggled, this,
          GuardedWhenChecked(this, &TFormMainWindow::RadioButtonWBTempClick));
  // Cut, Copy and Paste answer their shortcuts while the schedule grid has the focus.
  StringGridScheduleList->AddShortcutActions({Cut1, Copy1, Paste1});
  connect(StringGridScheduleList, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) {
            // A scroll area reports this position relative to its viewport, so it is mapped from
            // there; mapping from the grid itself would shift the menu by the frame and headers.
            PopupMenu1->popup(StringGridScheduleList->viewport()->mapToGlobal(at));
          });

  connect(Exit, &QAction::triggered, this, Guarded(this, &TFormMainWindow::ExitClick));
  connect(FanLaws1, &QAction::triggered, this,
          Guarded(this, &TFormMainWindow::ToolButtonShowFanLawsClick));
  connect(Units, &QAction::triggered, this,
          Guarded(this, &TFormMainWindow::ToolButtonShowUnitsClick));
  connect(ConversionTable2, &QAction::triggered, this,
          Guarded(this, &TFormMainWindow::ToolButtonConversionTablesClick));
  connect(FanDescriptions1, &QAction::triggered, this,
          Guarded(this, &TFormMainWindow::ToolButtonDescriptionClick));
  connect(VIVCurves1, &QAction::triggered, this, Guarded(this, &TFormMainWindow::VIVCurves1Click));
  connect(FanDatabase1, &QAction::triggered, this,
          Guarded(this, &TFormMainWindow::FanDatabase1Click));
  connect(RangedCurves1, &QAction::triggered, this,
          Guarded(this, &TFormMainWindow::RangedCurves1Click));
  connect(FanTables1, &QAction::triggered, this, Guarded(this, &TFormMainWindow::FanTables1Click));
  connect(ConversionTable1, &QAction::triggered, this,
          Guarded(this, &TFormMainWindow::ConversionTable1Click));
}

void TFormMainWindow::PageChanged(int index) {
  const int previous = activePage_;
  // Stored before any step runs, so a step that switches the page again starts from the new page
  // and not from the one already left.
  activePage_ = index;
  if (previous == index) return;
  if (previous == PageConditions) ConditionsSheetExit();
  if (previous == PageSchedule) ScheduleSheetExit();
  if (index == PageConditions) ConditionsSheetEnter();
  if (index == PageSchedule) ScheduleSheetEnter();
  // The pages of the search show only what the fan database still holds.
  if (index >= PageSelections) ResultsMatchDatabase();
  // Runs after the database check above, because entering a result page can refill the solution
  // grid from the solutions that check deals with.
  OutputPageChanged(previous, index);
  if (index == PageDrawing) DrawingSheetEnter();
}

// Goes through the window's close event, so whatever handles that event can still refuse to close.
void TFormMainWindow::ExitClick() { close(); }

void TFormMainWindow::ToolButtonShowFanLawsClick() { ToggleToolWindow(FormFanLaws); }

void TFormMainWindow::ToolButtonShowUnitsClick() { ToggleToolWindow(FormUnits); }

void TFormMainWindow::ToolButtonConversionTablesClick() { ToggleToolWindow(FormConversion); }

void TFormMainWindow::ToolButtonDescriptionClick() { ToggleToolWindow(FormFanDescriptions); }

void TFormMainWindow::ToolButtonSpeedTorqueClick() {
  if (!FormSpeedTorque) return;
  // Read before the toggle, which makes a hidden window visible. A window that was only now opened
  // therefore leaves the graph as it is.
  const bool wasVisible = FormSpeedTorque->isVisible();
  ToggleToolWindow(FormSpeedTorque);
  // The curve graph follows the speed-torque window between normal and minimised.
  if (wasVisible && FormSpeedTorqueCurveGraph && FormSpeedTorqueCurveGraph->isVisible()) {
    // Copies the state reached by the toggle: minimising the speed-torque window minimises the
    // graph, and the next toggle restores both. A hidden graph is not opened by this.
    FormSpeedTorqueCurveGraph->setWindowState(FormSpeedTorque->windowState());
  }
}


void TFormMainWindow::ShowInHouseTools() {
  InHouse1->menuAction()->setEnabled(true);
  InHouse1->menuAction()->setVisible(true);
  // This item sits in the Tools menu, so showing InHouse1 does not cover it.
  ConversionTable2->setVisible(true);
}

void TFormMainWindow::FanDatabase1Click() {
  // Shows without toggling: choosing the command again while the window is open does not minimise
  // it, unlike the Tools commands.
  if (FormDataBaseView) FormDataBaseView->show();
}

void TFormMainWindow::RangedCurves1Click() {
  if (FormRangedCurves) FormRangedCurves->show();
}

void TFormMainWindow::FanTables1Click() {
  if (FormTableGenerator) FormTableGenerator->show();
}

void TFormMainWindow::ConversionTable1Click() {
  // Uses the same form as ConversionTable2 in the Tools menu, but asks it to print its table where
  // that command toggles the window.
  if (FormConversion) FormConversion->PrintTable();
}
