// The value fields that the program fills for the user to read show the start of their text,
// as a person reads a figure, also where the field is narrower than its text: the fan-curve
// window's after a click (whose fields fit their text), the curve graph's read-out and the
// database editor's type name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

#include "SampleProgram.h"
#include "engine/FindSolution.h"
#include "inhouse/DataBaseMain.h"
#include "inhouse/DatabaseGraph.h"
#include "mainwindow/MainWindow.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/PlotFanCurves.h"
#include "output/VIVForm.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"

namespace {

class ValueFields : public SampleProgram {
 public:
  // Type J, 3048 ACFM at 2 in wg with inlet vanes, VIV Curves, and a click at the middle of
  // the chart: the efficiency there has many digits ("61.022621527424 %" and the like).
  std::vector<QLineEdit*> FanCurveWindowAfterAClick() {
    const int item = w->ComboBoxFanName->findText(QStringLiteral("J    "), Qt::MatchStartsWith);
    w->ComboBoxFanName->setCurrentIndex(item);
    w->ComboBoxFanNameChange();
    w->EditCFM->setText(QStringLiteral("3048"));
    w->EditSP->setText(QStringLiteral("2"));
    w->CheckBoxInletVanes->setChecked(true);
    w->ButtonMakeASelectionClick();
    EXPECT_GT(findSolution->SolutionCount, 0);
    QApplication::processEvents();
    w->VIVCurves1Click();
    FormVIVClosures->ButtonAcceptVIVSettingsClick();
    TFormGraphSelectedOutput* graph = FormGraphSelectedOutput;
    QApplication::processEvents();
    graph->PaintBoxCurves->Grab();
    const PlotRect area = plotFanCurves->CurveArea;
    graph->PaintBoxCurvesMouseDown((area.left + area.right) / 2, 10);
    EXPECT_EQ(graph->CurveOnly, 0);
    // The window's fields keep room for their whole text (the row's own test): the start is
    // in view all the same.
    return {graph->EditFan,  graph->EditRPM, graph->EditWidth, graph->EditDensity,
            graph->EditFlow, graph->EditSP,  graph->EditHP,    graph->EditSE};
  }

  // The database editor's Plot on the second size of J: the graph's read-out after its paint.
  std::vector<QLineEdit*> CurveGraphReadOut() {
    TFormDataBaseView& view = *OpenEditor();
    view.ListBoxFanSizes->setCurrentRow(1);
    view.ButtonPlotClick();
    TFormDatabaseGraph* graph = FormDatabaseGraph;
    EXPECT_TRUE(graph->isVisible());
    graph->PaintBoxMain->Grab();
    return {graph->EditFlow, graph->EditSP,    graph->EditHP,     graph->EditSE,
            graph->EditRPM,  graph->EditWidth, graph->EditDensity};
  }

  std::vector<QLineEdit*> EditorTypeName() { return {OpenEditor()->EditImportHeader}; }

  TFormDataBaseView* OpenEditor() {
    w->FanDatabase1Click();
    TFormDataBaseView* view = FormDataBaseView;
    const int j = view->ComboBoxFanNames->findText(QStringLiteral("J"));
    view->ComboBoxFanNames->setCurrentIndex(j);
    view->ComboBoxFanNamesChange();
    return view;
  }
};

}  // namespace

TEST_F(ValueFields, ShowTheStartOfTheirText) {
  struct Window {
    const char* name;
    std::vector<QLineEdit*> (ValueFields::*open)();
  } const windows[] = {
      {"fan-curve window", &ValueFields::FanCurveWindowAfterAClick},
      {"curve graph", &ValueFields::CurveGraphReadOut},
      {"database editor", &ValueFields::EditorTypeName},
  };
  for (const Window& window : windows) {
    SCOPED_TRACE(window.name);
    const std::vector<QLineEdit*> fields = (this->*window.open)();
    if (HasFailure()) return;
    for (QLineEdit* field : fields) {
      const std::string what =
          field->objectName().toStdString() + " \"" + field->text().toStdString() + "\"";
      EXPECT_FALSE(field->text().isEmpty()) << what;
      EXPECT_EQ(field->cursorPosition(), 0) << what;
      // As drawn: the text scrolled so that its first character stands at the field's left.
      field->grab();
      const QRect cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
      EXPECT_LE(cursor.center().x(), field->contentsRect().left() + 8) << what;
    }
  }
}
