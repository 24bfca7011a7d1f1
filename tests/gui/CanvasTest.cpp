// The canvas over QPainter and the recorder, the desktop hooks and the printer wrapper.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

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
