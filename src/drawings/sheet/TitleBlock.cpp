// The frame and title block that end every drawing sheet: the job line, the performance and
// motor data, the two title lines, the border, the logo, the application title, the red
// disclaimer and the date. Texts of the performance block are placed by counting characters.
//
// The block is also read without drawing, for the boxes of its texts: the sheet's views are
// moved clear of them before the block is drawn (MakeDrawing).
#include <algorithm>
#include <chrono>
#include <string>

#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sheet/TextExtent.h"
#include "output/PdfText.h"
#include "platform/core/Cp1252.h"

namespace {

// Characters as the sheet shows them (one byte each in Windows-1252).
double Len(const std::string& utf8) {
  return static_cast<double>(platform::Utf8ToCp1252(utf8).size());
}

constexpr const char* kMonths[12] = {"January", "February", "March",     "April",
                                     "May",     "June",     "July",      "August",
                                     "September", "October", "November", "December"};

std::string ShortArrangement(const std::string& text) {
  if (text == "Arrangement 1") return "1";
  if (text == "Arrangement 3s") return "3s";
  if (text == "Arrangement 3d") return "3d";
  if (text == "Arrangement 4") return "4";
  if (text == "Arrangement 8") return "8";
  if (text == "Arrangement 9f") return "9f";
  return "9s";
}

constexpr double kKeepOutMargin = 2;  // room kept free around the glyphs' ink

}  // namespace

// One reading of the block: either it draws texts, lines and marks, or it only collects the
// boxes of its texts.
class TitlePass {
 public:
  TitlePass(PDFDrawings& d, std::vector<InkBox>* boxes) : d_(d), boxes_(boxes) {}

  bool Collecting() const { return boxes_ != nullptr; }
  void Text(int font, int size, int scaleX, int scaleY, double x, double y,
            const std::string& text) {
    if (!boxes_) {
      d_.DrawText(font, size, scaleX, scaleY, static_cast<float>(x), static_cast<float>(y), text);
      return;
    }
    const TextExtent e = MeasureText(font, size, scaleX, scaleY, platform::Utf8ToCp1252(text));
    if (e.high <= e.low) return;  // nothing shows
    // The box of the point the text is written at, as the text is.
    const double bx = static_cast<float>(x), by = static_cast<float>(y);
    boxes_->push_back({bx - kKeepOutMargin, by + e.low - kKeepOutMargin,
                       bx + e.width + kKeepOutMargin, by + e.high + kKeepOutMargin});
  }
  // A rule of the block (an underline): drawn, or kept free like a text, since a line of the
  // sheet ending beside it reads as running on under the heading.
  void Rule(double x0, double y0, double x1, double y1) {
    if (!boxes_) {
      d_.DrawLine(x0, y0, x1, y1);
      return;
    }
    boxes_->push_back({std::min(x0, x1) - kKeepOutMargin, std::min(y0, y1) - kKeepOutMargin,
                       std::max(x0, x1) + kKeepOutMargin, std::max(y0, y1) + kKeepOutMargin});
  }
  // A text's degree mark: drawn, or kept free with the text.
  void Degree(double x, double y) {
    constexpr double kRadius = 0.75;
    if (!boxes_) {
      d_.DrawCircle(x, y, kRadius);
      return;
    }
    const double r = kRadius + kKeepOutMargin;
    boxes_->push_back({x - r, y - r, x + r, y + r});
  }
  // Lines, marks and state changes: drawing only.
  template <class Draw>
  void Marks(Draw draw) {
    if (!boxes_) draw();
  }

 private:
  PDFDrawings& d_;
  std::vector<InkBox>* boxes_;
};

std::string DrawingDate(std::chrono::year_month_day date) {
  if (!date.ok())
    date = std::chrono::year_month_day{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  return pdftext::Format("%s %02u, %04d", kMonths[unsigned(date.month()) - 1],
                         unsigned(date.day()), int(date.year()));
}

// The date of the drawing's year and day in its widest month, so a sheet moves the same all year.
std::string WidestDate(std::chrono::year_month_day date) {
  const std::string shown = DrawingDate(date);
  std::string widest = shown;
  double width = 0;
  for (unsigned m = 1; m <= 12; ++m) {
    const std::string s = kMonths[m - 1] + shown.substr(shown.find(' '));
    const double w = MeasureText(5, 12, 1, 1, s).width;
    if (w > width) width = w, widest = s;
  }
  return widest;
}

void PDFDrawings::DrawTitleBlock() {
  TitlePass pass(*this, nullptr);
  DrawTitleBlockPass(pass);
}

std::vector<InkBox> PDFDrawings::TitleKeepOut() {
  std::vector<InkBox> boxes;
  TitlePass pass(*this, &boxes);
  DrawTitleBlockPass(pass);
  // The block's frame, with the logo in it (its lines are drawn 2 wide).
  boxes.push_back({594 - 1, 30, 762, 140.76 + 1});
  return boxes;
}

void PDFDrawings::DrawTitleBlockPass(TitlePass& pass) {
  const DrawingRequest& q = request_;
  const DrawingTitleTexts& t = q.titles;
  const int sx = textScaleX, sy = textScaleY;
  auto text = [&](int size, double x, double y, const std::string& s) {
    pass.Text(5, size, sx, sy, x, y, s);
  };

  // 1. Job line.
  std::string job = q.customerText;
  if (!q.jobLocationText.empty()) job += " - " + q.jobLocationText;
  if (!job.empty()) text(8, 330, 585, job);
  if (!q.fanTagText.empty()) text(8, 530, 585, "Fan Tag: " + q.fanTagText);
  if (!q.quotationText.empty()) text(8, 650, 585, "Quotation: " + q.quotationText);

  // 2. Performance data, when the drawing is of the selected solution's size.
  if (!t.flowText.empty()) {
    pass.Text(12, 9, sx, sy, 625, 240, "PERFORMANCE DATA");
    pass.Rule(625, 238, 719, 238);
    pass.Rule(623, 237, 721, 237);
    text(8, 670, 226, "@ " + t.speedText);
    text(8, 670, 214, "@ " + t.densityText);
    const bool standard = !t.standardStaticPressureText.empty();
    if (standard) text(8, 670, 202, "@ " + t.standardDensityText);
    // How far a text placed by its characters to end before the "@" column at 670 must move
    // left so that a blank's room is kept between its last letter and the "@".
    auto backBy = [](double x, const std::string& s) {
      const std::string bytes = platform::Utf8ToCp1252(s);
      const std::size_t last = bytes.find_last_not_of(' ');
      if (last == std::string::npos) return 0.0;
      const double end = x + MeasureText(5, 8, 1, 1, bytes.substr(0, last + 1)).width +
                         MeasureText(5, 8, 1, 1, " ").width;
      return std::max(0.0, end - 670);
    };
    // One row of pressure, power, density and temperature at y; mark = y of the degree mark.
    auto row = [&](double y, const std::string& sp, const std::string& bhp,
                   const std::string& density, const std::string& temperature, bool standardRow) {
      const double h = Len(bhp), d = Len(density), tl = Len(temperature);
      if (q.englishUnits) {
        const double p = Len(sp);
        const double shift = backBy(670 - (h + 0.5) * 3.6, bhp);
        text(8, 670 - (p + h + 0.5) * 3.6 - shift, y, sp);
        text(8, 670 - (h + 0.5) * 3.6 - shift, y, bhp);
        text(8, 670 + (d + 1) * 3.6, y, temperature);
        text(4, 670 + (d - 1) * 3.6, y + 3, "3");
        const double back = (standardRow || tl < 6) ? 5.5 : 4.5;
        pass.Degree(670 + (d + tl + 1) * 3.6 - back, y + 5);
      } else {
        const double p = Len(sp) + (q.pressureChoice > 3 ? 1 : 0);
        const double shift = backBy(670 - (h + 1) * 3.6, bhp);
        text(8, 670 - (p + h + 1) * 3.9 - shift, y, sp);
        text(8, 670 - (h + 1) * 3.6 - shift, y, bhp);
        text(8, 670 + (d + 1) * 4.2, y, temperature);
        text(4, 670 + (d - 1) * 4.2, y + 3, "3");
        pass.Degree(670 + (d + tl + 1) * 4.2 - 8.5, y + 5);
      }
    };
    if (q.englishUnits) {
      const double x = 670 - (Len(t.flowText) + 1) * 4.2;
      text(8, x - backBy(x, t.flowText), 226, t.flowText);
    } else {
      // The cubic metre's "3" moves with the flow.
      const double x = 670 - (Len(t.flowText) + 1) * 3.4;
      const double back = backBy(x, t.flowText);
      text(8, x - back, 226, t.flowText);
      if (q.volumeChoice < 2) text(4, 649 - back, 229, "3");
      else if (q.volumeChoice == 2) text(4, 651.5 - back, 229, "3");
      else if (q.volumeChoice == 3) text(4, 657 - back, 229, "3");
    }
    row(214, t.staticPressureText, t.brakeHorsepowerText, t.densityText, t.temperatureText,
        false);
    if (standard)
      row(202, t.standardStaticPressureText, t.standardBrakeHorsepowerText, t.standardDensityText,
          t.standardTemperatureText, true);
  }

  // 3. Motor data.
  pass.Text(12, 9, sx, sy, 644, 186, "MOTOR DATA");
  pass.Rule(644, 184, 702, 184);
  pass.Rule(642, 183, 704, 183);
  text(8, 616, 174, t.motorText);
  if (t.customMotor) text(8, 630, 164, "Custom motor required!");

  // 4. Title lines.
  std::string line1 = "SIZE " + q.sizeText, line2;
  bool degreeMark = false;
  if (q.flangeDrawingMode) {
    if (family1) line1 += (fanType == 0 || fanType == 2) ? " 'H/J' SWSI" : " 'H/J' DWDI";
    else if (family3) line1 += " 'ZMN'";
    line1 += " INLET & OUTLET";
    line2 = "FLANGE DETAILS";
  } else if (q.evaseDrawingMode) {
    line1 += " 'ZMN'";
    line2 = "EVASE DETAILS";
  } else {
    const char* byClass[3] = {"II, ARR. ", "III, ARR. ", "IV, ARR. "};
    const char* byClass2[3] = {"20, ARR. ", "30, ARR. ", "50, ARR. "};
    const int c = classIndex < 1 ? 0 : classIndex == 1 ? 1 : 2;
    if (family1) line1 += std::string(fanType < 2 ? " 'H', CL " : " 'J', CL ") + byClass[c];
    else if (family2) line1 += std::string(fanType == 5 ? " 'KVL', CL " : " 'W', CL ") + byClass2[c];
    else if (family3) line1 += std::string(" 'ZMN', DES. ") + (classCode < 30 ? "20, ARR. " : "40, ARR. ");
    else line1 += " ARR. ";  // a type without a model text: keep the size apart from the code
    line1 += ShortArrangement(arrangementText);
    line2 = dischargeAngle >= 1 ? pdftext::Format("%d  DISCHARGE, ", dischargeAngle)
                                : std::string("360  DISCHARGE, ");
    line2 += rotation >= 2 ? "CCW ROTATION" : "CW ROTATION";
    degreeMark = true;
  }
  text(8, 600, 128, line1);
  text(8, 600, 116, line2);
  if (degreeMark) pass.Degree(dischargeAngle >= 45 && dischargeAngle <= 90 ? 610 : 614.3, 121);

  // 5.-6. Border, title-block lines and the logo.
  pass.Marks([&] {
    SetLineWidth(2);
    DrawRect(kBorderLeft, kBorderBottom, kBorderRight - kBorderLeft, kBorderTop - kBorderBottom);
    DrawLine(594, 110.16, 762, 110.16);
    pointX[0] = 594, pointY[0] = 30;
    pointX[1] = 594, pointY[1] = 140.76;
    pointX[2] = 762, pointY[2] = 140.76;
    DrawPolyline(2);
    DrawLogo(static_cast<int>(pageWidth * 0.765), static_cast<int>(pageHeight * 0.17));
  });

  // 7.-11. The maker's line, the program, the disclaimer and the date.
  pass.Text(10, 8, 1, 1, pageWidth * 0.84, pageHeight * 0.067, "ENGINEERING");
  text(baseTextSize - 4, pageWidth * 0.75, pageHeight * 0.235, q.applicationTitle);
  pass.Marks([&] { SetStrokeColor(4); });
  text(baseTextSize - 5, pageWidth * 0.045, pageHeight * 0.055,
       "DRAWING IS FOR PRELIMINARY USE, UNLESS OKV STAMPED CERTIFIED FOR CONSTRUCTION");
  pass.Marks([&] { SetStrokeColor(1); });
  text(baseTextSize, pageWidth * 0.045, pageHeight * 0.925,
       pass.Collecting() ? WidestDate(q.date) : DrawingDate(q.date));
  pass.Marks([&] { SetLineWidth(0); });
}
