#pragma once
// The fan-curve window's chart drawn on a recording canvas as each of its surfaces gets it: the
// window's paint box, the copy (the paint box with a tenth more for the header band) and the
// printed page; and the window as the screen shows it, with the paints it got.
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPixmap>
#include <QPrinter>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <string>

#include "output/GraphSelectedOutput.h"
#include "output/PageContext.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"

namespace windowsurfaces {

// The first figure field under the chart whose text does not show whole, as drawn: its name,
// text and room; empty where every field shows its whole text.
inline std::string CutField(const TFormGraphSelectedOutput& graph) {
  for (QLineEdit* field : {graph.EditFan, graph.EditRPM, graph.EditWidth, graph.EditDensity,
                           graph.EditFlow, graph.EditSP, graph.EditHP, graph.EditSE}) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    // The room the field writes its text in: inside its frame and margins, less its own two
    // pixels each side.
    const QRect room = field->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, field)
                           .marginsRemoved(field->textMargins());
    const int needed = field->fontMetrics().horizontalAdvance(field->text());
    if (needed > room.width() - 2 * 2 || !field->isVisible()) {
      return field->objectName().toStdString() + " \"" + field->text().toStdString() + "\" needs " +
             std::to_string(needed) + " px in " + std::to_string(room.width());
    }
    // Nor is a field whole that its panel cuts off or squeezes below its height.
    const QWidget* panel = field->parentWidget();
    if (!panel->rect().contains(field->geometry()) ||
        field->height() < field->minimumSizeHint().height()) {
      return field->objectName().toStdString() + " stands outside its panel or squeezed";
    }
  }
  return {};
}

// The paints a widget gets from the event loop, counted as it gets them.
class Paints : public QObject {
 public:
  explicit Paints(QWidget& widget) { widget.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return QObject::eventFilter(watched, event);
  }
};

// The window as the screen holds it: what was last painted into its backing store, with
// nothing painted anew for the look.
inline QImage OnScreen(const QWidget& window) {
  return window.screen()->grabWindow(window.winId()).toImage();
}

inline platform::qt::RecordingCanvas Screen(TFormGraphSelectedOutput& graph) {
  platform::qt::RecordingCanvas c;
  c.surface = graph.PaintBoxCurves->size();
  graph.PaintBoxCurvesPaint(c);
  return c;
}

inline platform::qt::RecordingCanvas Copied(TFormGraphSelectedOutput& graph,
                                            const PageContext& ctx) {
  const QSize box = graph.PaintBoxCurves->size();
  platform::qt::RecordingCanvas c;
  c.surface = QSize(box.width(), box.height() + static_cast<int>(0.1 * box.height()));
  graph.DrawClipboardBitmap(c, box.width(), box.height(), ctx);
  return c;
}

// The printer's page in its pixels for the paper, turned or not.
inline QSize PrinterPage(QPageSize::PageSizeId paper, bool landscape) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(paper));
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  return QSize(printer.width(), printer.height());
}

inline platform::qt::RecordingCanvas Printed(TFormGraphSelectedOutput& graph,
                                             QPageSize::PageSizeId paper, bool landscape,
                                             const PageContext& ctx) {
  platform::qt::RecordingCanvas c;
  c.surface = PrinterPage(paper, landscape);
  graph.LandscapePrint = landscape;
  graph.DrawPrintedPage(c, c.surface.width(), c.surface.height(), ctx);
  graph.LandscapePrint = 0;
  return c;
}

}  // namespace windowsurfaces
