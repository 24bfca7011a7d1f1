// The start's warm-up runs beside the GUI thread's first text and first image.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include "platform/qt/StartUpWarmUp.h"

namespace {

TEST(StartUpWarmUp, TheGuiThreadMeasuresTextAndReadsImagesBesideIt) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("picture.png"));
  QImage picture(21, 13, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 12, y * 19, 90));
  }
  ASSERT_TRUE(picture.save(path));
  const QFont font(QStringLiteral("Sans Serif"), 11);
  const QString text = QStringLiteral("Static Pressure (in wg)");

  int measured = 0;
  QImage read;
  {
    platform::qt::StartUpWarmUp warmUp;
    measured = QFontMetrics(font).horizontalAdvance(text);
    read = QImageReader(path).read();
    warmUp.Wait();
    warmUp.Wait();  // a second wait returns at once
  }
  EXPECT_GT(measured, 0);
  EXPECT_EQ(measured, QFontMetrics(font).horizontalAdvance(text));
  EXPECT_EQ(read, picture);

  // Made and ended without a wait: the destructor waits.
  { platform::qt::StartUpWarmUp again; }
}

}  // namespace
