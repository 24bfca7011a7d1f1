// The canvas over QPainter and the recorder, the desktop hooks and the printer wrapper.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/Fonts.h"

using namespace platform::qt;

TEST(Canvas, FontHeightIsTheCellHeight) {
  for (int h : {8, 13, 20, 47, 120}) {
    for (const char* face : {"Times New Roman", "Arial", "MS Sans Serif", "Times"}) {
      QFont f = CellHeightFont(face, h, false);
      EXPECT_NEAR(QFontMetrics(f).height(), h, 1) << face << " " << h;
    }
  }
  EXPECT_EQ(MapFontFace("Times"), "Liberation Serif");
  // A height of 0 or below still gives a usable font.
  EXPECT_GE(QFontMetrics(CellHeightFont("Arial", 0, false)).height(), 1);
}

TEST(Canvas, TextIsAnchoredTopLeftAndRotatedAboutItsCorner) {
  QImage image = NewBitmap(200, 200);
  EXPECT_EQ(image.format(), QImage::Format_RGB888);
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
  {
    QPainter painter(&image);
    PainterCanvas canvas(painter);
    canvas.brush.style = BrushStyle::Clear;
    canvas.SetFont("Arial", 30);
    canvas.TextOut(100, 100, "MMMM");
    canvas.font.angle = 90;
    canvas.TextOut(50, 190, "MMMM");
  }
  auto inkIn = [&](QRect r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (image.pixelColor(x, y).lightness() < 128) return true;
    return false;
  };
  EXPECT_TRUE(inkIn(QRect(100, 100, 90, 30)));   // below and right of the anchor
  EXPECT_FALSE(inkIn(QRect(100, 60, 90, 38)));   // nothing above it
  EXPECT_TRUE(inkIn(QRect(50, 100, 30, 89)));    // upwards text: right of x, above y
  EXPECT_FALSE(inkIn(QRect(0, 100, 48, 89)));
}

// A long upright one-pixel line on an image, or one that swings from far off it to far off it
// across a column or two (a curve out of measure), is drawn in pieces of no more than the rows
// the toolkit fills on the painting thread, filling the same pixels as the line drawn whole:
// drawn up or down, from off the image or from inside it, under a clip, on the window's and the
// copy's image formats. A slanting line is drawn whole.
TEST(Canvas, ALongUprightLineFillsTheSamePixelsInPieces) {
  std::vector<std::pair<QPoint, QPoint>> lines = {
      {{50, 10}, {50, 390}},
      {{50, 390}, {50, 10}},
      {{0, -5}, {0, 500}},
      {{150, -2000000000}, {151, 2000000000}},
      {{161, 2000000000}, {160, -2000000000}},
      {{170, -2147483647}, {171, 300}},
      {{10, 5}, {37, 395}},    // slanting: whole
      {{5, 100}, {300, 170}},  // wider than steep: whole
      {{200, 20}, {230, 90}},  // within a piece: whole
  };
  std::mt19937 rng(20261218);
  std::uniform_int_distribution<int> column(-2, 301), row(-50, 450), across(-2, 2);
  std::uniform_real_distribution<double> far(3, 9.3);  // 10^3 to 2*10^9 rows off
  while (lines.size() < 3000) {
    const QPoint a(column(rng), row(rng));
    const int off = static_cast<int>(std::pow(10.0, far(rng))) * (rng() % 2 == 0 ? 1 : -1);
    const QPoint b(a.x() + across(rng), off);
    const QPoint start = rng() % 3 == 0 ? a : QPoint(a.x(), -off);
    lines.emplace_back(start, b);
  }
  for (const QImage::Format format : {QImage::Format_RGB888, QImage::Format_ARGB32_Premultiplied}) {
    for (const bool clipped : {false, true}) {
      SCOPED_TRACE(std::to_string(format) + (clipped ? " clipped" : ""));
      const QRect clip(20, 30, 250, 300);
      QImage whole(300, 400, format), pieces(300, 400, format);
      whole.fill(Qt::white);
      pieces.fill(Qt::white);
      {
        QPainter p(&whole);
        QPainter q(&pieces);
        if (clipped) {
          p.setClipRect(clip);
          q.setClipRect(clip);
        }
        QPen pen(QColor(200, 0, 0));
        pen.setWidth(1);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        PainterCanvas canvas(q);
        canvas.pen = {QColor(200, 0, 0), 1, PenStyle::Solid};
        for (const auto& [a, b] : lines) {
          p.drawLine(a, b);
          canvas.Line(a.x(), a.y(), b.x(), b.y());
        }
      }
      EXPECT_TRUE(whole == pieces);
    }
  }
  // The pieces of a line over the whole image: each over fewer rows than the toolkit hands to its
  // thread pool (96 and more), each from where the last one ended, along the line; a slanting
  // line whole.
  EXPECT_EQ(LinePieces({10, 5}, {37, 395}, 0, 399).size(), 1u);
  for (const auto& [a, b] : {std::pair{QPoint(50, 10), QPoint(50, 390)},
                             std::pair{QPoint(161, 2000000000), QPoint(160, -2000000000)}}) {
    const std::vector<QLineF> pieces = LinePieces(a, b, 0, 399);
    ASSERT_GE(pieces.size(), 6u);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      EXPECT_LT(std::abs(pieces[k].dy()) + 1, 96);
      if (k > 0) {
        EXPECT_EQ(pieces[k].p1(), pieces[k - 1].p2());
      }
    }
    EXPECT_EQ(pieces.front().p1().y() < pieces.back().p2().y(), a.y() < b.y());
  }
}

TEST(Canvas, JustifiedLineEndsFlushAtTheWidth) {
  QImage image = NewBitmap(600, 50);
  QPainter painter(&image);
  PainterCanvas canvas(painter);
  canvas.SetFont("Arial", 16);
  // Record word positions through a recorder that does not override the justification.
  struct Words : RecordingCanvas {
    void JustifiedTextOut(int x, int y, int w, const QString& t) override {
      Canvas::JustifiedTextOut(x, y, w, t);
    }
  } words;
  words.SetFont("Arial", 16);
  words.JustifiedTextOut(10, 0, 500, "one two three four");
  ASSERT_EQ(words.ops.size(), 4u);
  const auto& last = words.ops.back();
  EXPECT_EQ(last.points[0].x() + words.TextWidth("four"), 510);
  EXPECT_EQ(words.ops[0].points[0].x(), 10);
}

TEST(Canvas, RecorderKeepsTextsFontsAndShapes) {
  RecordingCanvas canvas;
  canvas.SetFont("Times New Roman", 22);
  canvas.font.bold = true;
  canvas.TextOutCentred(100, 5, "Tolan");
  canvas.pen.width = 8;
  canvas.MoveTo(0, 0);
  canvas.LineTo(10, 20);
  canvas.LineTo(30, 20);
  canvas.Ellipse(1, 2, 3, 4);
  ASSERT_NE(canvas.FindText("Tolan"), nullptr);
  EXPECT_EQ(canvas.FindText("Tolan")->font.height, 22);
  EXPECT_TRUE(canvas.FindText("Tolan")->font.bold);
  EXPECT_EQ(canvas.Count(RecordingCanvas::Kind::Line), 2);
  EXPECT_EQ(canvas.ops[2].points[0], QPoint(10, 20));
  EXPECT_EQ(canvas.ops[2].pen.width, 8);
  EXPECT_EQ(canvas.Count(RecordingCanvas::Kind::Ellipse), 1);
}

TEST(Desktop, ClassicFiltersMatchBothCases) {
  EXPECT_EQ(QtFileFilter("PDF files (*.pdf)|*.PDF"), "PDF files (*.pdf *.PDF)");
  EXPECT_EQ(QtFileFilter("Schedule files (*.mdb)|*.MDB|All|*.*"),
            "Schedule files (*.mdb *.MDB);;All (*.*)");
}

TEST(Desktop, OneJobPerCopyResetsThePrintersOwnCount) {
  QTemporaryDir dir;
  QPrinter& printer = ThePrinter();
  int jobs = 0;
  DesktopHooks hooks;
  hooks.printDialog = [](QPrinter& p) {
    p.setCopyCount(3);
    return true;
  };
  hooks.beginPrintJob = [&](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(dir.filePath(QString("job%1.pdf").arg(++jobs)));
  };
  ScopedDesktopHooks scoped(hooks);
  ASSERT_TRUE(Desktop().printDialog(printer));
  const int copies = TakeCopyCount(printer);
  EXPECT_EQ(copies, 3);
  EXPECT_EQ(printer.copyCount(), 1);
  for (int c = 0; c < copies; ++c) {
    PrintJob job(printer);
    job.GetCanvas().TextOut(100, 100, "page");
  }
  EXPECT_EQ(jobs, 3);
  EXPECT_TRUE(QFile::exists(dir.filePath("job3.pdf")));
  EXPECT_GT(QFile(dir.filePath("job1.pdf")).size(), 100);
}

TEST(Desktop, ClipboardBitmapGoesThroughTheHook) {
  QImage copied;
  DesktopHooks hooks;
  hooks.setClipboardImage = [&](const QImage& image) { copied = image; };
  ScopedDesktopHooks scoped(hooks);
  CopyBitmapToClipboard(90, 65, [](Canvas& c) {
    c.brush.color = Qt::black;
    c.FillRect(QRect(0, 0, 10, 10));
  });
  EXPECT_EQ(copied.size(), QSize(90, 65));
  EXPECT_EQ(copied.format(), QImage::Format_RGB888);
  EXPECT_EQ(copied.pixelColor(5, 5), QColor(Qt::black));
  EXPECT_EQ(copied.pixelColor(50, 50), QColor(Qt::white));
}
