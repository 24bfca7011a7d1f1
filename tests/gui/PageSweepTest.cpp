// Every result page and chart of the running program read as a customer reads it: on screen at
// every window shape a screen gives (640 x 480 to 3440 x 1440, portrait ones too), printed
// portrait and landscape on Letter and in turn on A4, Legal, A3, A5 and Tabloid, copied as
// bitmaps and written as PDF, for several fan types (belt and direct drive, with and without
// accessories) in English and metric units, with customer texts of their fields' greatest
// length in capitals and in the widest letters. Every text stays on
// its surface and inside its frame, clear of every other text, of the logo and of every rule;
// every curve stays inside its chart, from the fan's first rated flow on, and keeps its label.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "PageSweep.h"
#include "PdfTextBoxes.h"
#include "SampleProgram.h"
#include "SweepDuty.h"
#include "WindowShape.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "output/DrawText.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"
#include "output/ResultPages.h"
#include "platform/core/Clock.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/PaintBox.h"

using pagesweep::Box;
using pagesweep::Exception;
using platform::qt::RecordingCanvas;

namespace {

// Overlaps that the pages fix exactly.
const std::vector<Exception> kSweepExceptions = {
    // The logo's white letters stand inside its emblem, one above the other, as drawn.
    {"^O$", "^V$", "the logo's emblem letters"},
    {"^[OV]$", "<on the emblem>", "the logo's white letters stand on the emblem's strokes"},
    {"^OKV$", "^INC\\.$", "the logo's lettering, set as the logo is designed"},
    // The PDF writer's colour-setting text and the hidden name stand outside the page on purpose.
    {"^ZD$", "<off the page>", "sets the colour of a turned axis title"},
    {"^Tolan Vesk$", "<off the page>", "the logo's hidden name"},
};

using sweepduty::DutyProgram;
using sweepduty::kCapitals;
using sweepduty::kWidest;
using sweepduty::SweepDuty;
using sweepduty::Units;

// The window shapes of the screens a customer has, landscape, square and portrait.
const QSize kWindowShapes[] = {{640, 480},   {800, 600},   {1024, 768},  {1280, 1024},
                               {1600, 1200}, {1920, 1080}, {1920, 1200}, {2560, 1080},
                               {3440, 1440}, {1024, 1024}, {1600, 1600}, {640, 1024},
                               {900, 1440},  {768, 1366},  {1080, 1920}, {1200, 1920},
                               {640, 1440},  {720, 1440}};

std::string ShapeName(const QSize& s) {
  return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

class PageSweep : public DutyProgram {
 protected:
  // Texts on the surface and apart, and no rule through them.
  static void Check(const RecordingCanvas& c, const QSize& surface, const std::string& what) {
    const std::vector<Box> boxes = pagesweep::CanvasBoxes(c);
    ASSERT_FALSE(boxes.empty()) << what;
    pagesweep::ExpectReadable(boxes, QRectF(QPointF(0, 0), QSizeF(surface)),
                              pagesweep::CanvasPictures(c), kSweepExceptions, what);
    pagesweep::ExpectNoRuleThroughText(c, boxes, std::max(8, surface.height() / 20), what);
  }

  // The fan's first rated flow in display units: the first test point of its pressure and
  // power data moved to the solution's speed and width by the fan laws.
  double FirstRatedFlow() const {
    const FanData& fan = *w->CurveState.fan;
    const double base = fan.Record.BaseRPM;
    const auto first = [base](const SmoothSpline& s, double speed, double width) {
      return s.XData.empty() ? 0.0 : s.XData[0] * speed / base * width / 100.0;
    };
    return std::max(first(fan.SPCurve, fan.SPSpeed, fan.SPWidth),
                    first(fan.BHPCurve, fan.BHPSpeed, fan.BHPWidth)) *
           pdfFanCurves->unitFactor[factorslot::kVolume];
  }

  // The chart's curves inside its curve area (the plotter keeps the last layout), drawn
  // column by column from the first rated flow, each closed at most once by a longer step, and
  // each with its label.
  void CheckChart(const RecordingCanvas& c, const std::string& what) const {
    pagesweep::ExpectCurveLabelsShown(c, true, what);
    const PlotRect& area = plotFanCurves->CurveArea;
    const int right = plotFanCurves->PowerAxisArea.left;
    const double flowPerColumn =
        plotFanCurves->MaxFlow * pdfFanCurves->unitFactor[factorslot::kVolume] / area.Width();
    const double first = FirstRatedFlow();
    int outside = 0;
    for (const QColor colour : {QColor(Qt::blue), QColor(Qt::red)}) {
      int leaps = 0;
      bool any = false;
      for (const auto& op : c.ops) {
        if (op.kind != RecordingCanvas::Kind::Line || op.pen.color != colour ||
            op.pen.style != platform::qt::PenStyle::Solid) {
          continue;
        }
        any = true;
        for (const QPoint& p : op.points) {
          if (p.x() < area.left - 1 || p.x() > right + 1 || p.y() < area.top - 1 ||
              p.y() > area.bottom + 1) {
            if (++outside <= 3) ADD_FAILURE() << what << ": a curve point leaves the chart";
          }
        }
        const int from = std::min(op.points[0].x(), op.points[1].x());
        EXPECT_GE((from - area.left + 1) * flowPerColumn, first)
            << what << ": a curve starts below the first rated flow";
        if (std::abs(op.points[1].x() - op.points[0].x()) > 1) ++leaps;
      }
      EXPECT_TRUE(any) << what << ": no curve";
      EXPECT_LE(leaps, 1) << what << ": a curve leaps across the chart";
    }
  }

  struct ScreenPage {
    int index;
    platform::qt::PaintBox* box;
    const char* name;
  };
  std::vector<ScreenPage> ScreenPages() const {
    return {{PageSelections, w->PaintBoxSelections, "selections"},
            {PageCurve, w->PaintBoxCurves, "curve"},
            {PageProposal, w->PaintBoxProposal, "proposal"},
            {PageSound, w->PaintBoxSoundOutput, "sound"}};
  }

  // Every page at every window shape, and the Curve page's Copy bitmap, which takes the paint
  // box's shape.
  void Screens() {
    for (const QSize& size : kWindowShapes) {
      ASSERT_TRUE(windowshape::Resize(*w, size)) << name_;
      const std::string at = name_ + " " + ShapeName(size);
      for (const ScreenPage& p : ScreenPages()) {
        w->TabControl->setCurrentIndex(p.index);
        QApplication::processEvents();
        ASSERT_EQ(w->size(), size) << at << " " << p.name << ": the page's show changed the shape";
        RecordingCanvas c;
        c.surface = p.box->size();
        if (p.index == PageSelections) w->PaintBoxSelectionsPaint(c);
        if (p.index == PageCurve) w->PaintBoxCurvesPaint(c);
        if (p.index == PageProposal) w->PaintBoxProposalPaint(c);
        if (p.index == PageSound) w->PaintBoxSoundOutputPaint(c);
        Check(c, c.surface, at + " screen " + p.name);
        if (p.index == PageProposal) {
          pagesweep::ExpectCurveLabelsShown(c, false, at + " screen proposal");
        }
        if (p.index == PageCurve) {
          CheckChart(c, at + " screen curve");
          pagesweep::ExpectLabelsClearOfLines(c, *plotFanCurves, at + " screen curve");
          CurveBitmap(c.surface, at);
        }
        // Last: the Curve page's copy lays the plotter out again.
        Shot(p.name, size);
      }
    }
  }

  void CurveBitmap(const QSize& box, const std::string& at) {
    PageContext ctx = w->MakePageContext();
    RecordingCanvas c;
    c.surface = QSize(box.width(), static_cast<int>(1.1 * box.height()));
    DrawCurvePage(c, CurveTarget::Bitmap, box.width(), box.height(), w->CurveState, ctx);
    Check(c, c.surface, at + " bitmap curve");
    CheckChart(c, at + " bitmap curve");
    CheckCurveFurniture(c, kBitmapLogoAspect, static_cast<int>(0.12 * box.height()),
                        at + " bitmap curve");
  }

  // The Curve page's header beside every length of the accessory list (none to all seven, so
  // that its second column fills): printed both ways, and copied at the portrait window
  // shapes, whose header has the least room. The duty is searched with each list, as the
  // pages show the searched duty's accessories. Each duty prints on a part of the papers.
  void AccessoryLists(const std::vector<QPageSize::PageSizeId>& papers) {
    for (int count = 0; count <= 7; ++count) {
      CheckAccessories(count);
      MakeSelection();
      w->TabControl->setCurrentIndex(PageCurve);
      QApplication::processEvents();
      const std::string listed = " " + std::to_string(count) + " accessories";
      for (const QSize& size : kWindowShapes) {
        if (size.height() <= size.width()) continue;
        ASSERT_TRUE(windowshape::Resize(*w, size)) << name_;
        CurveBitmap(w->PaintBoxCurves->size(), name_ + " " + ShapeName(size) + listed);
      }
      PageContext ctx = w->MakePageContext();
      for (const QPageSize::PageSizeId paper : papers) {
      for (bool landscape : {false, true}) {
        ctx.printedLandscape = landscape;
        const QSize page = PrinterPage(landscape, paper);
        RecordingCanvas c;
        c.surface = page;
        DrawCurvePage(c, CurveTarget::Printer, page.width(), page.height(), w->CurveState, ctx);
        const std::string what = name_ + " " + QPageSize::name(paper).toStdString() +
                                 (landscape ? " print landscape curve" : " print portrait curve") +
                                 listed;
        Check(c, page, what);
        CheckChart(c, what);
        const int m = std::min(page.width(), page.height());
        CheckCurveFurniture(c, kPrinterLogoAspect,
                            landscape ? static_cast<int>(0.17 * page.height()) : m / 5, what);
      }
      }
    }
    CheckAccessories(accessories_);
    MakeSelection();
  }

  // The logo's width to height as the page lays it out: 0.195 by 0.0695 of the bitmap's width,
  // 0.18 by 0.064 of the printed page's width.
  static constexpr double kBitmapLogoAspect = 0.195 / 0.0695;
  static constexpr double kPrinterLogoAspect = 0.18 / 0.064;

  // The furniture of a printed or copied Curve page read from the drawing: every text above
  // the chart (header lines, date, accessories) at no less than 60 % of the page's text font,
  // a thirtieth of the chart's height, which the pressure axis (the longest black upright)
  // shows, less on a narrow window's copy in the proportion the chart's text is; and the logo
  // in its own shape.
  static void CheckCurveFurniture(const RecordingCanvas& c, double logoAspect, int usualTop,
                                  const std::string& what) {
    const auto [axisTop, axisLength] = pagesweep::CanvasPressureAxis(c);
    ASSERT_GT(axisLength, 0) << what << ": no pressure axis";
    const int font = std::min(axisLength / 30, plotFanCurves->FurnitureFontHeight());
    int above = 0;
    for (const auto& op : c.ops) {
      if (op.kind != RecordingCanvas::Kind::Text || op.text.trimmed().isEmpty() ||
          op.points[0].y() + op.font.height > axisTop) {
        continue;
      }
      ++above;
      EXPECT_GE(op.font.height, 0.6 * font)
          << what << ": \"" << op.text.toStdString() << "\" at font " << op.font.height
          << " of " << font;
    }
    EXPECT_GE(above, 5) << what << ": the header lines stand above the chart";
    const std::vector<QRectF> pictures = pagesweep::CanvasPictures(c);
    ASSERT_EQ(pictures.size(), 1u) << what;
    const double aspect = pictures[0].width() / pictures[0].height();
    EXPECT_NEAR(aspect, logoAspect, 0.03 * logoAspect) << what << ": the logo's shape";
    // A chart moved down for the header (its axis more than its top numbers' two font heights
    // below the chart's usual top) leaves no blank band under the header: from the lowest
    // header text or the logo down to the chart's top, the date where it stands under the
    // header, otherwise the axis, is no more than a couple of font heights.
    if (axisTop - usualTop <= 3 * font) return;
    const QString date = drawtext::Text(platform::TodayText());
    int headerBottom = static_cast<int>(pictures[0].bottom());
    int dateTop = -1;
    std::string lowest = "the logo";
    for (const auto& op : c.ops) {
      if (op.kind != RecordingCanvas::Kind::Text || op.text.trimmed().isEmpty() ||
          op.points[0].y() + op.font.height > axisTop) {
        continue;
      }
      if (op.text == date) {
        dateTop = op.points[0].y();
      } else if (op.points[0].y() + op.font.height > headerBottom) {
        headerBottom = op.points[0].y() + op.font.height;
        lowest = '"' + op.text.toStdString() + '"';
      }
    }
    const int chartTop = dateTop >= headerBottom ? dateTop : axisTop;
    EXPECT_LE(chartTop - headerBottom, 2 * font)
        << what << ": " << chartTop - headerBottom << " px blank from " << lowest << " down to the "
        << (chartTop == axisTop ? "axis" : "date") << " (font " << font << ", usual top "
        << usualTop << ", axis at " << axisTop << ")";
  }

  // With DROVAN_SCREENSHOTS naming a folder, the window as it stands is saved there as PNG at
  // a few shapes, and on the Curve page its Copy bitmap too.
  void Shot(const char* page, const QSize& size) {
    const QString folder = QString::fromLocal8Bit(qgetenv("DROVAN_SCREENSHOTS"));
    if (folder.isEmpty()) return;
    if (size != QSize(1280, 1024) && size != QSize(1080, 1920) && size != QSize(900, 1440) &&
        size != QSize(3440, 1440) && size != QSize(640, 480) && size != QSize(768, 1366)) {
      return;
    }
    QDir().mkpath(folder);
    QString name = QString::fromStdString(name_ + "-" + page + "-" + ShapeName(size));
    name.replace(' ', '-');
    EXPECT_TRUE(w->grab().save(QDir(folder).filePath(QStringLiteral("sweep-%1.png").arg(name))));
    if (std::string(page) != "curve") return;
    platform::qt::DesktopHooks hooks;
    hooks.setClipboardImage = [&](const QImage& image) {
      image.save(QDir(folder).filePath(QStringLiteral("sweep-%1-bitmap.png").arg(name)));
    };
    platform::qt::ScopedDesktopHooks scoped(hooks);
    w->CBClick();
  }

  // The exponent of "10-12 watts" keeps clear of the "Sound Power" title above it: its ink
  // keeps to the line under the title's line.
  static void ExpectExponentClearOfTitle(const RecordingCanvas& c, const std::string& what) {
    const std::vector<Box> boxes = pagesweep::CanvasBoxes(c);
    const auto find = [&](const char* text) {
      const auto at = std::find_if(boxes.begin(), boxes.end(),
                                   [&](const Box& b) { return b.text == text; });
      return at == boxes.end() ? nullptr : &*at;
    };
    const Box* exponent = find("-12");
    // The title's line: its cell, a font height from where it is written.
    const RecordingCanvas::Op* title = c.FindText(QStringLiteral("Sound Power"));
    ASSERT_TRUE(title && exponent) << what;
    EXPECT_GE(exponent->rect.top(), title->points[0].y() + title->font.height)
        << what << ": \"-12\" reaches up into the line of \"Sound Power\"";
  }

  // With DROVAN_SCREENSHOTS naming a folder, a printed page is saved there as PNG, at a
  // quarter of the printer's resolution.
  template <typename Draw>
  void ShotOfPrint(const std::string& what, const QSize& page, const Draw& draw) {
    const QString folder = QString::fromLocal8Bit(qgetenv("DROVAN_SCREENSHOTS"));
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QImage image = platform::qt::NewBitmap(page.width() / 4, page.height() / 4);
    QPainter painter(&image);
    platform::qt::PainterCanvas canvas(painter);
    draw(canvas, image.width(), image.height());
    painter.end();
    QString name = QString::fromStdString(what);
    name.replace(QRegularExpression("[ /]+"), "-");
    EXPECT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("sweep-%1.png").arg(name))));
  }

  // The printable page of the program's printer on a paper, portrait or landscape.
  static QSize PrinterPage(bool landscape, QPageSize::PageSizeId paper = QPageSize::Letter) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(paper));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return QSize(printer.width(), printer.height());
  }

  void Outputs() {
    // The Curve page builds its fan data when it is shown.
    w->TabControl->setCurrentIndex(PageCurve);
    QApplication::processEvents();
    ASSERT_NE(w->CurveState.fan, nullptr);
    // Stored once, so that the Schedule print has a line.
    w->AddFanButtonClick();
    PageContext ctx = w->MakePageContext();
    ctx.elevationWarningArmed = nullptr;
    ASSERT_FALSE(ctx.scheduleRows.empty());
    const auto trunc = [](double v) { return static_cast<int>(v); };
    for (const QPageSize::PageSizeId paper : {QPageSize::Letter, papers_[0], papers_[1]}) {
    for (bool landscape : {false, true}) {
      const QSize page = PrinterPage(landscape, paper);
      const int pw = page.width(), ph = page.height();
      const std::string at = name_ + " " + QPageSize::name(paper).toStdString() +
                             (landscape ? " print landscape " : " print portrait ");
      ctx.printedLandscape = landscape;
      const auto print = [&](const char* what, const auto& draw) {
        RecordingCanvas c;
        c.surface = page;
        draw(c, pw, ph);
        Check(c, page, at + what);
        return c;
      };
      const auto selections = [&](platform::qt::Canvas& c, int pw, int ph) {
        DrawSelectionsPage(c, trunc(0.85 * pw), trunc(0.7 * ph), true, true, trunc(0.08 * pw),
                           ctx);
      };
      const auto proposal = [&](platform::qt::Canvas& c, int pw, int ph) {
        DrawProposalPage(c, trunc(0.8 * pw), trunc(0.95 * ph), true, true, trunc(0.1 * pw), ctx);
      };
      const auto soundPage = [&](platform::qt::Canvas& c, int pw, int ph) {
        DrawSoundPage(c, trunc(0.82 * pw), trunc(0.9 * ph), true, true, ctx);
      };
      const auto schedulePage = [&](platform::qt::Canvas& c, int pw, int ph) {
        DrawSchedulePage(c, trunc(0.8 * pw), trunc(0.9 * ph), true, trunc(0.1 * pw), 1,
                         static_cast<int>(ctx.scheduleRows.size()), ctx);
      };
      const auto curvePage = [&](platform::qt::Canvas& c, int pw, int ph) {
        DrawCurvePage(c, CurveTarget::Printer, pw, ph, w->CurveState, ctx);
      };
      print("selections", selections);
      pagesweep::ExpectCurveLabelsShown(print("proposal", proposal), false, at + "proposal");
      const RecordingCanvas sound = print("sound", soundPage);
      ExpectExponentClearOfTitle(sound, at + "sound");
      if (paper == QPageSize::Letter && !landscape) {
        // The paper the page is laid out for keeps the fonts that follow its height.
        const RecordingCanvas::Op* title = sound.FindText(QStringLiteral("Sound Power"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->font.height, trunc(0.9 * ph) / 25) << at << "sound";
      }
      print("schedule", schedulePage);
      const RecordingCanvas curve = print("curve", curvePage);
      CheckChart(curve, at + "curve");
      const int m = std::min(pw, ph);
      CheckCurveFurniture(curve, kPrinterLogoAspect,
                          landscape ? static_cast<int>(0.17 * ph) : m / 5, at + "curve");
      if (paper == QPageSize::Legal || paper == QPageSize::Tabloid) {
        ShotOfPrint(at + "sound", page, soundPage);
        ShotOfPrint(at + "schedule", page, schedulePage);
        ShotOfPrint(at + "curve", page, curvePage);
      }
    }
    }
    ctx.printedLandscape = false;
    const std::string at = name_ + " bitmap ";
    {
      RecordingCanvas c;
      c.surface = QSize(900, 650);
      DrawSelectionsPage(c, 900, 525, true, false, 0, ctx);
      Check(c, c.surface, at + "selections");
    }
    {
      RecordingCanvas c;
      c.surface = QSize(775, 1100);
      DrawProposalPage(c, 774, 1199, true, false, 0, ctx);
      Check(c, c.surface, at + "proposal");
      pagesweep::ExpectCurveLabelsShown(c, false, at + "proposal");
    }
    {
      RecordingCanvas c;
      c.surface = QSize(600, 800);
      DrawSoundPage(c, 525, 800, true, false, ctx);
      Check(c, c.surface, at + "sound");
    }
  }

  void Pdfs() {
    struct Page {
      int index;
      const char* name;
      QSizeF size;
    } pages[] = {{PageSelections, "selections", {792, 612}},
                 {PageCurve, "curve", {792, 612}},
                 {PageProposal, "proposal", {612, 792}},
                 {PageSound, "sound", {612, 792}},
                 {PageSchedule, "schedule", {612, 792}}};
    // The Schedule page prints the stored lines.
    w->AddFanButtonClick();
    for (const Page& p : pages) {
      // Entered afresh, as a person enters the page before asking for its PDF.
      w->TabControl->setCurrentIndex(PageConditions);
      w->TabControl->setCurrentIndex(p.index);
      QApplication::processEvents();
      std::string base = name_ + "-" + p.name + ".PDF";
      std::replace(base.begin(), base.end(), ' ', '-');
      const QString file = dir_.filePath(QString::fromStdString(base));
      platform::qt::DesktopHooks hooks;
      hooks.saveFileDialog = [&](const platform::qt::FileDialogRequest&) {
        return std::optional<QString>(file);
      };
      platform::qt::ScopedDesktopHooks scoped(hooks);
      w->ToolButton6Click();
      ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
      // With DROVAN_SCREENSHOTS naming a folder, the PDF is kept there too.
      const QString folder = QString::fromLocal8Bit(qgetenv("DROVAN_SCREENSHOTS"));
      if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QFile::remove(QDir(folder).filePath(QString::fromStdString(base)));
        QFile::copy(file, QDir(folder).filePath(QString::fromStdString(base)));
      }
      const std::string what = name_ + " pdf " + p.name;
      const pdfboxes::Page written = pdfboxes::Read(file.toStdString(), 1);
      const std::vector<Box> boxes = pagesweep::PdfBoxes(written, p.size.height());
      pagesweep::ExpectPdfWidthsAsReaderMeasures(file.toStdString(), boxes, p.size.height(), what);
      pagesweep::ExpectReadable(boxes, QRectF(QPointF(0, 0), p.size), {}, kSweepExceptions, what);
      const auto lines = pagesweep::PdfLines(pagesweep::PdfStream(file.toStdString()));
      pagesweep::ExpectNoPdfRuleThroughText(lines, boxes, p.size.height(), kSweepExceptions, what);
      if (p.index == PageSelections) {
        pagesweep::ExpectPdfTextsWithinFrame(lines, boxes, kSweepExceptions, what);
      }
      if (p.index == PageProposal) {
        // The design-temperature note on the job line, the fan tag's row and the conditions
        // box under them, down to the chart at the foot (whose power axis stands out to the
        // right).
        const pagesweep::PdfChart chart = pagesweep::FindPdfChart(lines);
        const auto label = std::find_if(boxes.begin(), boxes.end(),
                                        [](const Box& b) { return b.text == "Fan Tag:"; });
        const auto note = std::find_if(boxes.begin(), boxes.end(), [](const Box& b) {
          return b.text.rfind("Fan Designed for ", 0) == 0;
        });
        ASSERT_TRUE(chart.found && label != boxes.end() && note != boxes.end()) << what;
        pagesweep::ExpectPdfTextsWithinFrame(lines, boxes, kSweepExceptions, what,
                                             std::min(note->rect.top(), label->rect.top()) - 1,
                                             p.size.height() - chart.top - 20);
      }
      if (p.index == PageCurve || p.index == PageProposal) {
        pagesweep::ExpectPdfCurveLabelsShown(lines, boxes, p.size.height(), p.index == PageCurve,
                                             what);
        pagesweep::ExpectPdfCurvesInChart(
            lines, FirstRatedFlow(), pagesweep::PdfFlowAxisMax(boxes, lines, p.size.height()),
            what);
      }
    }
  }

  QTemporaryDir dir_;
};

}  // namespace

// The duties of the sweep; each is read on screen in one test and in print, bitmap and PDF in
// another, so that the slices run side by side.
const SweepDuty kJDirectEnglish = {"J", Units::English, true, 0, &kCapitals,
                                   {QPageSize::A4, QPageSize::Legal}};
const SweepDuty kJBeltMetric = {"J", Units::Metric, false, 7, &kWidest,
                                {QPageSize::Legal, QPageSize::A3}};
const SweepDuty kJBeltCubicMetresPerHourWatts = {"J", Units::MetricHourWatts, false, 6,
                                                 &kCapitals, {QPageSize::A5, QPageSize::Tabloid}};
const SweepDuty kRadialBeltEnglish = {"W", Units::English, false, 5, &kWidest,
                                      {QPageSize::Tabloid, QPageSize::A4}};
const SweepDuty kAirfoilDoubleWidthDirectMetric = {"HDW", Units::Metric, true, 0, &kCapitals,
                                                   {QPageSize::A3, QPageSize::A5}};
const SweepDuty kHotGasRadialTipMetric = {"GOX", Units::Metric, false, 3, &kCapitals,
                                          {QPageSize::Legal, QPageSize::Tabloid}};
const SweepDuty kAirfoilEnglish = {"H", Units::English, true, 1, &kWidest,
                                   {QPageSize::A5, QPageSize::Legal}};
const SweepDuty kBackwardInclinedMetric = {"K", Units::Metric, false, 2, &kCapitals,
                                           {QPageSize::A4, QPageSize::A3}};

TEST_F(PageSweep, TypeJDirectDriveEnglishOnScreen) {
  Select(kJDirectEnglish);
  Screens();
}

TEST_F(PageSweep, TypeJDirectDriveEnglishPrintedCopiedAndInPdf) {
  Select(kJDirectEnglish);
  Outputs();
  Pdfs();
}

TEST_F(PageSweep, TypeJBeltDriveMetricOnScreen) {
  Select(kJBeltMetric);
  Screens();
  AccessoryLists({QPageSize::Letter, QPageSize::Legal});
}

TEST_F(PageSweep, TypeJBeltDriveMetricPrintedCopiedAndInPdf) {
  Select(kJBeltMetric);
  Outputs();
  Pdfs();
}

TEST_F(PageSweep, CubicMetresPerHourAndWattsOnScreen) {
  Select(kJBeltCubicMetresPerHourWatts);
  Screens();
}

TEST_F(PageSweep, CubicMetresPerHourAndWattsPrintedCopiedAndInPdf) {
  Select(kJBeltCubicMetresPerHourWatts);
  Outputs();
  Pdfs();
}

TEST_F(PageSweep, RadialBladeBeltDriveOnScreen) {
  Select(kRadialBeltEnglish);
  Screens();
  AccessoryLists({QPageSize::A4, QPageSize::A3});
}

TEST_F(PageSweep, RadialBladeBeltDrivePrintedCopiedAndInPdf) {
  Select(kRadialBeltEnglish);
  Outputs();
  Pdfs();
}

TEST_F(PageSweep, AirfoilDoubleWidthDirectDriveOnScreen) {
  Select(kAirfoilDoubleWidthDirectMetric);
  Screens();
}

TEST_F(PageSweep, AirfoilDoubleWidthDirectDrivePrintedCopiedAndInPdf) {
  Select(kAirfoilDoubleWidthDirectMetric);
  Outputs();
  Pdfs();
}

TEST_F(PageSweep, HotGasRadialTipMetricOnScreen) {
  Select(kHotGasRadialTipMetric);
  Screens();
  AccessoryLists({QPageSize::A5, QPageSize::Tabloid});
}

TEST_F(PageSweep, HotGasRadialTipMetricPrintedCopiedAndInPdf) {
  Select(kHotGasRadialTipMetric);
  Outputs();
  Pdfs();
}

TEST_F(PageSweep, AirfoilSingleWidthEnglishOnScreen) {
  Select(kAirfoilEnglish);
  Screens();
}

TEST_F(PageSweep, AirfoilSingleWidthEnglishPrintedCopiedAndInPdf) {
  Select(kAirfoilEnglish);
  Outputs();
  Pdfs();
}

TEST_F(PageSweep, BackwardInclinedMetricOnScreen) {
  Select(kBackwardInclinedMetric);
  Screens();
}

TEST_F(PageSweep, BackwardInclinedMetricPrintedCopiedAndInPdf) {
  Select(kBackwardInclinedMetric);
  Outputs();
  Pdfs();
}

// The Sound screen's fonts follow the paint box's height (the title at a twentieth of it)
// wherever the page fits the box's width at them; only a square or portrait box lowers them,
// and then the page keeps its shape: the note stands as far below the title, in title heights,
// as on a landscape screen, instead of small text spread down the box.
TEST_F(PageSweep, SoundScreenKeepsItsFontsWhereTheyFit) {
  Select(kJDirectEnglish);
  const struct {
    QSize window;
    bool fits;
  } cases[] = {{{1600, 1000}, true}, {{1920, 1080}, true}, {{1280, 800}, true},
               {{1024, 1024}, false}, {{1080, 1920}, false}, {{640, 1024}, false}};
  w->TabControl->setCurrentIndex(PageSound);
  for (const auto& [window, fits] : cases) {
    ASSERT_TRUE(windowshape::Resize(*w, window)) << name_;
    RecordingCanvas c;
    c.surface = w->PaintBoxSoundOutput->size();
    w->PaintBoxSoundOutputPaint(c);
    const std::string at = "sound screen " + ShapeName(window);
    const auto* title = c.FindText(QStringLiteral("Sound Power"));
    const auto* note = c.FindText(QStringLiteral("to distance deductions."));
    ASSERT_TRUE(title && note) << at;
    const int boxHeight = c.surface.height();
    if (fits) {
      EXPECT_EQ(title->font.height, boxHeight / 20) << at;
    } else {
      EXPECT_LT(title->font.height, boxHeight / 20) << at;
    }
    EXPECT_LE(note->points[0].y() - title->points[0].y(), 18 * title->font.height) << at;
    Check(c, c.surface, at);
  }
}
