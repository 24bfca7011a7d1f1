#pragma once
// One drawing surface for the screen, the printer and clipboard bitmaps, so a page renderer is
// written once. Coordinates are device pixels, y growing downwards. Text is anchored at the
// top-left corner of its cell; a font's height is its cell height in pixels (the line height),
// its angle turns the text counter-clockwise about that corner.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

class QPainter;

namespace platform::qt {

enum class PenStyle { Solid, Dash, Dot };
enum class BrushStyle { Solid, Clear };

struct CanvasFont {
  QString face = QStringLiteral("MS Sans Serif");  // the classic face; mapped when drawn
  int height = 13;  // cell height in pixels
  int angle = 0;    // degrees, counter-clockwise
  bool bold = false;
  QColor color = Qt::black;
};

struct CanvasPen {
  QColor color = Qt::black;
  int width = 1;
  PenStyle style = PenStyle::Solid;
};

struct CanvasBrush {
  QColor color = Qt::white;
  BrushStyle style = BrushStyle::Solid;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  CanvasFont font;
  CanvasPen pen;
  CanvasBrush brush;

  // Text at its cell's top-left corner, in the current font; the brush fills the cell behind
  // it unless the brush is clear.
  virtual void TextOut(int x, int y, const QString& text) = 0;
  virtual int TextWidth(const QString& text) = 0;
  // The cell height of text in the current font (one line).
  virtual int TextHeight(const QString& text) = 0;

  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  // Outline in the pen, inside filled with the brush (right and bottom excluded, as classic
  // canvases draw them).
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  virtual void Polygon(const std::vector<QPoint>& points) = 0;
  // Fills with the brush colour, no outline.
  virtual void FillRect(const QRect& rect) = 0;
  // The picture scaled into the rectangle.
  virtual void StretchDraw(const QRect& rect, const QImage& picture) = 0;

  // Pen position drawing.
  void MoveTo(int x, int y) { penPos_ = QPoint(x, y); }
  void LineTo(int x, int y) {
    Line(penPos_.x(), penPos_.y(), x, y);
    penPos_ = QPoint(x, y);
  }
  QPoint PenPos() const { return penPos_; }

  // One line of text spread to width: the missing width is shared out over the blanks.
  virtual void JustifiedTextOut(int x, int y, int width, const QString& text);
  // Text centred on x / right-aligned to x.
  void TextOutCentred(int centreX, int y, const QString& text) {
    TextOut(centreX - TextWidth(text) / 2, y, text);
  }
  void TextOutRight(int rightX, int y, const QString& text) {
    TextOut(rightX - TextWidth(text), y, text);
  }
  // A table cell's text between left and right, centred, from the left or right-aligned;
  // when it is wider than the room it is drawn in a lower font, centred on the same line,
  // until it fits. The font is kept. Returns the x where the text begins.
  enum class Fit { Centred, FromLeft, ToRight };
  int TextOutFitted(int left, int right, int y, const QString& text, Fit fit = Fit::Centred);
  // The size of the drawing surface in pixels; empty when the canvas does not know it.
  virtual QSize SurfaceSize() const { return {}; }

  void SetFont(const QString& face, int height) {
    font.face = face;
    font.height = height;
  }

 private:
  QPoint penPos_;
};

// A canvas over a QPainter that is already active on a widget, an image or a printer.
class PainterCanvas : public Canvas {
 public:
  explicit PainterCanvas(QPainter& painter);

  void TextOut(int x, int y, const QString& text) override;
  int TextWidth(const QString& text) override;
  int TextHeight(const QString& text) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void Polygon(const std::vector<QPoint>& points) override;
  void FillRect(const QRect& rect) override;
  void StretchDraw(const QRect& rect, const QImage& picture) override;
  QSize SurfaceSize() const override;

 private:
  void ApplyPen();
  void ApplyBrush();
  void ApplyFont();
  QPainter& painter_;
  // The canvas font last handed to the painter, and the QFont it became: handed again only where
  // either changed (a label measured at each of its sizes asks for it twice a size).
  struct Applied {
    QString face;
    int height = 0;
    bool bold = false;
    QFont font;
  };
  std::optional<Applied> applied_;
};

// The pieces a one-pixel line from a to b is drawn in on a raster surface whose rows from `top`
// to `bottom` can show it: where it moves less than a pixel across over those rows (upright, or
// a curve out of measure swinging from far above the plot to far below between two columns) and
// spans more of them than a piece holds, pieces of that many rows at most along the same line,
// in its direction, its part off those rows left out; otherwise the line itself. The toolkit
// hands the fill of a line over about a hundred rows to its thread pool, and waking the pool
// costs far more than the pixel a row such a line fills: a chart whose power curves swing so drew
// at nearly three times an ordinary chart's cost. The pieces fill the same pixels.
inline constexpr int kLinePieceRows = 64;
std::vector<QLineF> LinePieces(QPoint a, QPoint b, int top, int bottom);

// A QFont of the canvas font's mapped face whose line height is the given cell height.
QFont CellHeightFont(const QString& face, int cellHeight, bool bold);

// A 24-bit image filled white, as a fresh bitmap is.
QImage NewBitmap(int width, int height);

// Records every drawing operation, for tests; text metrics come from the real fonts.
class RecordingCanvas : public Canvas {
 public:
  enum class Kind { Text, Justified, Line, Rectangle, Ellipse, Polygon, Fill, Picture };
  struct Op {
    Kind kind;
    QString text;
    std::vector<QPoint> points;  // text: anchor; line: ends; shapes: corners
    CanvasFont font;
    CanvasPen pen;
    CanvasBrush brush;
  };

  void TextOut(int x, int y, const QString& text) override;
  void JustifiedTextOut(int x, int y, int width, const QString& text) override;
  int TextWidth(const QString& text) override;
  int TextHeight(const QString& text) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void Polygon(const std::vector<QPoint>& points) override;
  void FillRect(const QRect& rect) override;
  void StretchDraw(const QRect& rect, const QImage& picture) override;
  QSize SurfaceSize() const override { return surface; }

  std::vector<Op> ops;
  QSize surface;  // the surface the drawing stands for; empty for none
  // Every text written, in order.
  std::vector<QString> Texts() const;
  bool HasText(const QString& text) const;
  // The first text operation whose text is text, or nullptr.
  const Op* FindText(const QString& text) const;
  int Count(Kind kind) const;

 private:
  void Add(Kind kind, std::vector<QPoint> points, const QString& text = {});
};

}  // namespace platform::qt
