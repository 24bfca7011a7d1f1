// The Conditions page's events: leaving a field runs its exit handler, Enter moves the focus
// along the page's chain, Tab follows the page's columns, and the buttons and lists run their
// handlers.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "mainwindow/MainWindow.h"
#include "platform/qt/Handler.h"

using platform::qt::Guarded;
using platform::qt::RunHandler;

namespace {

// Watches the page's fields for the events the platform turns into exit and key handlers.
class ConditionsEvents : public QObject {
 public:
  // The window is the QObject parent, so it deletes this filter along with itself and nobody else
  // has to.
  explicit ConditionsEvents(TFormMainWindow* window) : QObject(window), window_(window) {}

  // A field has one exit handler; a second call for the same field replaces the first. A field may
  // also be given to OnEnter: Qt moves a filter installed twice instead of calling it twice.
  void OnExit(QWidget* field, void (TFormMainWindow::*handler)()) {
    exits_[field] = handler;
    field->installEventFilter(this);
  }
  void OnEnter(QWidget* field, QWidget* next) {
    enterChain_[field] = next;
    field->installEventFilter(this);
  }
  void ClickOnEnter(QPushButton* button) {
    buttons_.push_back(button);
    button->installEventFilter(this);
  }

 protected:
  // Returning false lets the event go on to the widget, so leaving a field keeps its normal
  // behaviour. Only an Enter that was turned into a focus move or a click is swallowed.
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Nothing runs while the window is being taken down.
    if (FormMainWindow != window_) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusOut) {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      // Another window taking the focus is no leaving of the field.
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
      // The filter sees the event before the field does, and the handler may rewrite the field's
      // text or call the focus back.
      if (auto it = exits_.find(widget); it != exits_.end()) {
        RunHandler([window = window_, handler = it->second] { (window->*handler)(); });
      }
      return false;
    }
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // Key_Return is the main key and Key_Enter the one on the number pad; both count.
      if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
      // The chain is looked up before the buttons, so a widget in both would pass the focus on and
      // not be clicked.
      if (auto it = enterChain_.find(widget); it != enterChain_.end()) {
        // Moving the focus makes the old field send its own FocusOut, which runs its exit handler.
        // With the Tab reason a line edit selects its text, ready to be typed over.
        it->second->setFocus(Qt::TabFocusReason);
        return true;
      }
      // A focused button answers Enter as a click.
      for (QPushButton* button : buttons_) {
        if (button == widget) {
          // This sends the normal clicked signal, so Enter and the mouse reach the same handler; a
          // disabled button does nothing.
          button->click();
          return true;
        }
      }
    }
    return false;
  }

 private:
  TFormMainWindow* window_;
  std::map<QWidget*, void (TFormMainWindow::*)()> exits_;
  std::map<QWidget*, QWidget*> enterChain_;
  std::vector<QPushButton*> buttons_;
};

}  // namespace

// Wires the page once, after its widgets exist. A second call would add a second filter and second
// connections, and the handlers would run twice for one action.
void TFormMainWindow::ConnectConditionsHandlers() {
  auto* events = new ConditionsEvents(this);
  events->setObjectName(QStringLiteral("ConditionsEvents"));
  events->OnExit(EditTempF, &TFormMainWindow::EditTempFExit);
  // The gravity dialog changes the field without refreshing the density, and EditTempFExit ends in
  // that refresh, so leaving the button brings the density up to date.
  events->OnExit(ButtonSpecGrav, &TFormMainWindow::EditTempFExit);
  events->OnExit(EditTemp, &TFormMainWindow::EditTempExit);
  events->OnExit(EditBarAlt, &TFormMainWindow::EditBarAltExit);
  events->OnExit(EditHumTemp, &TFormMainWindow::EditHumTempExit);
  events->OnExit(EditInlet, &TFormMainWindow::EditInletExit);
  events->OnExit(EditSpecGrav, &TFormMainWindow::EditSpecGravExit);

  // Each pair is a field and where Enter leads from it. The three runs, ending at EditBarAlt,
  // ComboBoxMetalName and EditTemp, lead to ButtonMakeASelection, where one more Enter makes the
  // selection.
  const std::pair<QWidget*, QWidget*> chain[] = {
      {EditCustomerID, EditJobLocation}, {EditJobLocation, EditFanTag},
      {EditFanTag, EditQuotation},       {EditQuotation, ComboBoxFanName},
      {ComboBoxFanName, EditCFM},        {EditCFM, EditSP},
      {EditSP, EditTempF},               {EditTempF, EditBarAlt},
      {EditBarAlt, ButtonMakeASelection}, {ComboBoxDrive, EditFanWidth},
      {EditFanWidth, EditRPM},           {EditRPM, ComboBoxMetalName},
      {ComboBoxMetalName, ButtonMakeASelection}, {EditInlet, EditASP},
      {EditASP, EditTemp},               {EditTemp, ButtonMakeASelection},
  };
  for (const auto& [field, next] : chain) events->OnEnter(field, next);
  // None of these buttons starts a chain pair, which would take the Enter before the click.
  for (QPushButton* button :
       {ButtonAltBarPress, ButtonDriverRPM, ButtonMakeASelection, ButtonSpecGrav, ButtonPreviousFan,
        ButtonNextFan, ButtonReset, ButtonAlterCriteria, ButtonGenerateRPMCurve}) {
    events->ClickOnEnter(button);
  }

  // Tab: the customer line, then the columns top to bottom, each button beside its field.
  const std::vector<QWidget*> order = {
      EditCustomerID, EditJobLocation, EditFanTag, EditQuotation,
      ComboBoxFanName, EditCFM, EditSP, EditTempF, ButtonAltBarPress, EditBarAlt, ComboBoxDrive,
      EditFanWidth, ButtonDriverRPM, EditRPM, ComboBoxMetalName, ButtonMakeASelection,
      EditInlet, EditASP, EditTemp, EditHumTemp, RadioButtonRelHum, RadioButtonWBTemp,
      ButtonSpecGrav, EditSpecGrav, EditMaxDesignTemp, EditDensity, ButtonReset, ButtonPreviousFan,
      ButtonNextFan,
      CheckBoxInletVanes, CheckBoxArrangement3, CheckBoxInletBox, CheckBoxInletBoxDamper,
      CheckBoxInletBoxVanes, CheckBoxOutletDamper, CheckBoxEvase, ButtonAlterCriteria,
      ButtonGenerateRPMCurve};
  // Qt sets the tab order pair by pair, so each call must start from the widget the previous one
  // ended with. A new control belongs in the list at its place on the page.
  for (size_t i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);

  // The user picking a fan type; the program setting the list runs nothing.
  connect(ComboBoxFanName, &QComboBox::activated, this,
          Guarded([this] { ComboBoxFanNameChange(); }));
  const std::pair<QPushButton*, void (TFormMainWindow::*)()> clicks[] = {
      {ButtonAltBarPress, &TFormMainWindow::ButtonAltBarPressClick},
      {ButtonSpecGrav, &TFormMainWindow::ButtonSpecGravClick},
      {ButtonMakeASelection, &TFormMainWindow::ButtonMakeASelectionClick},
      {ButtonGenerateRPMCurve, &TFormMainWindow::ButtonGenerateRPMCurveClick},
      {ButtonDriverRPM, &TFormMainWindow::ButtonDriverRPMClick},
      {ButtonAlterCriteria, &TFormMainWindow::ButtonAlterCriteriaClick},
      {ButtonReset, &TFormMainWindow::ButtonResetClick},
  };
  for (const auto& [button, handler] : clicks) {
    // The handler is copied into the lambda under its own name, because a structured binding
    // cannot be captured directly before C++20 and the pair's array is gone after this function.
    connect(button, &QPushButton::clicked, this, Guarded([this, h = handler] { (this->*h)(); }));
  }
}

// A tab widget signals a change only when its index really changes, so when the page is already in
// front its entry steps are run directly.
void TFormMainWindow::EnterConditionsPage() {
  if (TabControl->currentIndex() == PageConditions) {
    ConditionsSheetEnter();
  } else {
    TabControl->setCurrentIndex(PageConditions);
  }
}
