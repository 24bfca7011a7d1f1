// The emblem on a canvas: the same picture as in the PDF pages, fitted into a box.
#include <gtest/gtest.h>

#include <QPainter>
#include <cstdlib>

#include "output/EmblemCanvas.h"
#include "platform/qt/Canvas.h"

using platform::qt::RecordingCanvas;

TEST(Emblem, DrawsTheWheelThePlateAndItsLettersInsideTheBox) {
  RecordingCanvas recording;
  emblem::DrawOnCanvas(recording, QRect(0, 0, 88, 88));
  EXPECT_EQ(recording.Count(RecordingCanvas::Kind::Polygon), 6);  // blades and rings
  EXPECT_TRUE(recording.HasText("O"));
  EXPECT_TRUE(recording.HasText("V"));
  for (const auto& op : recording.ops) {
    for (const QPoint& p : op.points) {
      if (op.kind == RecordingCanvas::Kind::Text) continue;
      EXPECT_TRUE(p.x() >= -1 && p.x() <= 89 && p.y() >= -1 && p.y() <= 89) << p.x() << "," << p.y();
    }
  }

  QImage image = platform::qt::NewBitmap(200, 200);
  {
    QPainter painter(&image);
    platform::qt::PainterCanvas canvas(painter);
    emblem::DrawOnCanvas(canvas, QRect(12, 12, 176, 176));
  }
  if (const char* shots = std::getenv("DROVAN_SCREENSHOTS")) {
    image.save(QString::fromLocal8Bit(shots) + "/emblem.png");
  }
  // Scale 4: the plate's right part (offset 41.5, 22) is black, the corner stays white.
  EXPECT_EQ(image.pixelColor(12 + static_cast<int>((41.5 - 7) * 4), 12 + (22 - 8) * 4),
            QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(14, 14), QColor(Qt::white));
}
