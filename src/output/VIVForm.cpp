/*
 * Builds a small dialog of five closures, each with a switch and a percentage, and hands them over
 * when OK is pressed. The values go to two places, the graph form and pdfFanCurves, and either may
 * be absent. The graph is redrawn only after both have been filled. The global form pointer is set
 * by the constructor and cleared by the destructor.
 */
#include "output/VIVForm.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/PDFFanCurves.h"
#include "platform/core/Convert.h"
#include "platform/qt/Handler.h"

platform::qt::FormPointer<TFormVIVClosures> FormVIVClosures;

TFormVIVClosures::TFormVIVClosures(QWidget* parent) : QWidget(parent, Qt::Dialog) {
  setObjectName(QStringLiteral("FormVIVClosures"));
  setWindowTitle(QStringLiteral("VIV Closures"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(160, 207);
  FormVIVClosures = this;
  Label1 = new QLabel(QStringLiteral("% Closed"), this);
  Label1->setGeometry(90, 6, 60, 16);
  static constexpr const char* kEditNames[5] = {"EditClosure100", "EditClosure80",
                                                "EditClosure60", "EditClosure40",
                                                "EditClosure20"};
  // Starting texts only. Nothing here loads stored settings into the boxes, so a form shown again
  // keeps what was last entered.
  static constexpr const char* kEditTexts[5] = {"100", "80", "60", "40", "20"};
  for (int k = 0; k < 5; ++k) {
    CheckBoxClosure[k] = new QCheckBox(QStringLiteral("Closure %1").arg(k + 1), this);
    CheckBoxClosure[k]->setObjectName(QStringLiteral("CheckBoxClosure%1").arg(k + 1));
    CheckBoxClosure[k]->setGeometry(8, 26 + 24 * k, 80, 20);
    EditClosure[k] = new QLineEdit(QString::fromLatin1(kEditTexts[k]), this);
    EditClosure[k]->setObjectName(QString::fromLatin1(kEditNames[k]));
    EditClosure[k]->setGeometry(96, 26 + 24 * k, 50, 20);
  }
  // The sixth closure is fixed at 0 and has no switch or edit box; the OK handler does not pass it
  // on. It sits in the row below the five, at 26 + 24 * 5 = 146.
  Label2 = new QLabel(QStringLiteral("Closure 6"), this);
  Label2->setGeometry(26, 26 + 24 * 5, 60, 20);
  Label3 = new QLabel(QStringLiteral("0"), this);
  Label3->setGeometry(100, 26 + 24 * 5, 40, 20);
  ButtonAcceptVIVSettings = new QPushButton(QStringLiteral("OK"), this);
  ButtonAcceptVIVSettings->setObjectName(QStringLiteral("ButtonAcceptVIVSettings"));
  ButtonAcceptVIVSettings->setGeometry(45, 172, 70, 26);
  connect(ButtonAcceptVIVSettings, &QPushButton::clicked, this,
          platform::qt::Guarded([this] { ButtonAcceptVIVSettingsClick(); }));
}

TFormVIVClosures::~TFormVIVClosures() {
  // A newer form may have taken over the pointer, and its entry must survive the end of this one.
  if (FormVIVClosures == this) FormVIVClosures = nullptr;
}

void TFormVIVClosures::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, as when a minimized window is restored.
  // Skipping them keeps the window where the user moved it.
  if (!event->spontaneous()) platform::qt::RunHandler([this] { FormShow(); });
}

void TFormVIVClosures::FormShow() {
  // Without a primary screen the position stays as it is. On a 1920 by 1080 screen the 160 by 207
  // window goes to 880, 437.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->geometry();
    move(r.width() / 2 - width() / 2, r.height() / 2 - height() / 2);
  }
}

// Works in three passes: switches to both targets, percentages to the graph, then percentages to
// the settings.
void TFormVIVClosures::ButtonAcceptVIVSettingsClick() {
  TFormGraphSelectedOutput* graph = FormGraphSelectedOutput;
  for (int k = 0; k < 5; ++k) {
    const std::uint8_t on = CheckBoxClosure[k]->isChecked() ? 1 : 0;
    if (graph) graph->ClosureOn[k] = on;
    if (pdfFanCurves) pdfFanCurves->vivCurveOn[k] = on;
  }
  // A percentage that is no number stops here with the conversion error.
  for (int k = 0; k < 5; ++k) {
    const double percent = platform::StrToFloat(EditClosure[k]->text().toStdString());
    if (graph) graph->ClosurePercent[k] = percent;
  }
  // Reached only when all five texts have converted, so the settings take either the whole set of
  // percentages or none of it.
  for (int k = 0; k < 5; ++k) {
    const double percent = platform::StrToFloat(EditClosure[k]->text().toStdString());
    if (pdfFanCurves) pdfFanCurves->vivClosure[k] = percent;
  }
  // The flags are set before ShowSelected so that they are in place when it runs. Clearing both
  // state bits brings the graph window back to normal size and leaves its other state bits alone.
  if (graph) {
    graph->ShowClosures = 1;
    graph->SystemCurveOnOutput = 1;
    graph->ShowSelected();
    graph->setWindowState(graph->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  }
  close();
}
