// The forms of the program. Only the main window is made at start-up; every other form is made
// by its pointer when first used, which its constructor allows: it sets up its own window from
// the global objects and touches nothing outside it. Each form exists once.
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <vector>

#include "app/Startup.h"
#include "inhouse/DataBaseMain.h"
#include "inhouse/DatabaseGraph.h"
#include "inhouse/NewFan.h"
#include "inhouse/PrintBataBase.h"
#include "inhouse/RangedCurves.h"
#include "inhouse/TableGenerate.h"
#include "mainwindow/CustomUnits.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SelCriteria.h"
#include "mainwindow/SelectDriverRPMForm.h"
#include "mainwindow/SpecGravCalc.h"
#include "mainwindow/Units.h"
#include "output/GraphSelectedOutput.h"
#include "output/VIVForm.h"
#include "platform/qt/Application.h"
#include "platform/qt/FormPointer.h"
#include "tools/AddConvFactor.h"
#include "tools/Conversion.h"
#include "tools/FanDescriptions.h"
#include "tools/FanLaws.h"
#include "tools/SpeedTorque.h"
#include "tools/SpeedTorqueCurveGraph.h"

namespace app {
namespace {

using platform::qt::FormPointer;

template <typename Form>
void Create(Form*& pointer) {
  if (!pointer) pointer = new Form();
}

template <typename Form>
void Create(FormPointer<Form>& pointer) {
  pointer.Get();
}

template <typename Form>
void Destroy(Form*& pointer) {
  Form* form = pointer;
  delete form;
  // A destructor may already have cleared its pointer.
  if (pointer == form) pointer = nullptr;
}

// A form never made stays unmade.
template <typename Form>
void Destroy(FormPointer<Form>& pointer) {
  Form* form = pointer.Made();
  delete form;
  if (pointer.Made() == form) pointer = nullptr;
}

// Ends the event loop once the main window has closed. Checked when the window hides, which a
// close does only after it was let through: the exit questions run in their boxes' own loops
// while the window is still on screen, and a close that was refused never hides it.
class QuitWhenMainWindowCloses : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) {
      QMetaObject::invokeMethod(
          this,
          [] {
            // exit(), not quit(): quit() would first ask every other window to close. A window
            // minimised is still visible.
            if (FormMainWindow && !FormMainWindow->isVisible()) QCoreApplication::exit(0);
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

const std::vector<FormStep>& FormSteps() {
  static const std::vector<FormStep> steps = {
      {"FormMainWindow", [] { Create(FormMainWindow); }, true},
      {"FormDataBaseView", [] { Create(FormDataBaseView); }},
      {"FormNewFan", [] { Create(FormNewFan); }},
      {"FormRangedCurves", [] { Create(FormRangedCurves); }},
      {"FormTableGenerator", [] { Create(FormTableGenerator); }},
      {"FormFanLaws", [] { Create(FormFanLaws); }},
      {"FormSpeedTorque", [] { Create(FormSpeedTorque); }},
      {"FormSpeedTorqueCurveGraph", [] { Create(FormSpeedTorqueCurveGraph); }},
      {"FormGraphSelectedOutput", [] { Create(FormGraphSelectedOutput); }},
      {"FormSpecGravCalc", [] { Create(FormSpecGravCalc); }},
      {"FormSelCriteria", [] { Create(FormSelCriteria); }},
      {"FormDatabaseGraph", [] { Create(FormDatabaseGraph); }},
      {"FormConversion", [] { Create(FormConversion); }},
      {"FormAddConvFactors", [] { Create(FormAddConvFactors); }},
      {"FormVIVClosures", [] { Create(FormVIVClosures); }},
      {"FormPrintDataBase", [] { Create(FormPrintDataBase); }},
      {"FormFanDescriptions", [] { Create(FormFanDescriptions); }},
      {"FormSelectDriverRPM", [] { Create(FormSelectDriverRPM); }},
      {"FormUnits", [] { Create(FormUnits); }},
      {"FormCustomUnits", [] { Create(FormCustomUnits); }},
  };
  return steps;
}

void CreateForms() {
  for (const FormStep& step : FormSteps()) {
    if (step.atStart) step.create();
  }
  platform::qt::FormMaking::Start();
}

void DestroyForms() {
  // Nothing is made any more, also not by a destructor that asks for another form.
  platform::qt::FormMaking::Stop();
  Destroy(FormCustomUnits);
  Destroy(FormUnits);
  Destroy(FormSelectDriverRPM);
  Destroy(FormFanDescriptions);
  Destroy(FormPrintDataBase);
  Destroy(FormVIVClosures);
  Destroy(FormAddConvFactors);
  Destroy(FormConversion);
  Destroy(FormDatabaseGraph);
  Destroy(FormSelCriteria);
  Destroy(FormSpecGravCalc);
  Destroy(FormGraphSelectedOutput);
  Destroy(FormSpeedTorqueCurveGraph);
  Destroy(FormSpeedTorque);
  Destroy(FormFanLaws);
  Destroy(FormTableGenerator);
  Destroy(FormRangedCurves);
  Destroy(FormNewFan);
  Destroy(FormDataBaseView);
  // Last: its destroy step (the project question, maybe a save, unless its close asked it)
  // runs in its destructor and needs the global objects, which are still whole here.
  Destroy(FormMainWindow);
}

void RunMainWindow(platform::qt::Application& application) {
  if (!FormMainWindow) return;
  application.setQuitOnLastWindowClosed(false);
  QuitWhenMainWindowCloses quit;
  FormMainWindow->installEventFilter(&quit);
  FormMainWindow->show();
  application.exec();
  FormMainWindow->removeEventFilter(&quit);
}

}  // namespace app
