// The table generator's page: the fan's header, three sections of 16 flows by 9 static
// pressures, and the speed search behind each cell. Positions are in 1/150 inch, y downwards.
#include <QString>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/FanData.h"
#include "engine/FanRecord.h"
#include "engine/FindSolution.h"
#include "inhouse/InHouseControls.h"
#include "inhouse/TableGenerate.h"
#include "platform/qt/Canvas.h"

using inhouse::FieldText;
using inhouse::GeneralText;
using inhouse::RoundedText;
using platform::qt::Canvas;

namespace {

// Line heights: the header lines stand 10 units apart, the table rows 22.
constexpr int kHeaderText = 10;
constexpr int kTableText = 13;
constexpr int kTableRight = 800;
constexpr int kRows = 16;
constexpr int kColumns = 9;
constexpr int kColumnWidth = 78;

// The class speed limits of a record: the non-zero ones in class order.
std::vector<double> ClassLimits(const FanRecord& r) {
  std::vector<double> limits;
  for (uint16_t speed : r.FanRPM) {
    if (speed != 0) limits.push_back(speed);
  }
  return limits;
}

// The top speed limit (the last non-zero class limit), 0 when no class has one.
double TopSpeed(const FanRecord& r) {
  const std::vector<double> limits = ClassLimits(r);
  return limits.empty() ? 0.0 : limits.back();
}

// The speed lies in the second class band (L1, L2] or the fourth (L3, L4].
bool InFramedBand(const std::vector<double>& limits, double rpm) {
  const auto in = [&](std::size_t low) {
    return limits.size() > low + 1 && rpm > limits[low] && rpm <= limits[low + 1];
  };
  return in(0) || in(2);
}

// Wide-open volume per rpm; 0 for a record without a base speed.
double WovPerRpm(const FanRecord& r) {
  return r.BaseRPM != 0 ? static_cast<double>(r.WOV) / r.BaseRPM : 0.0;
}

// The flow step of a section: a fifteenth of its range, to a multiple of 100 (50 rounds up).
double FlowStep(double cfmFrom, double cfmTo) {
  const double d = std::trunc((cfmTo - cfmFrom) / 15.0);
  const double r = std::fmod(d, 100.0);
  return r >= 50.0 ? d - r + 100.0 : d - r;
}

void SolidBlackPen(Canvas& c) {
  c.pen.color = Qt::black;
  c.pen.style = platform::qt::PenStyle::Solid;
  c.pen.width = 1;
}

}  // namespace

void TFormTableGenerator::DrawPage(Canvas& c, int W, int H) {
  if (!fanData) return;
  pageWidth_ = W;
  c.font.face = QStringLiteral("Arial");
  c.font.color = Qt::black;
  c.font.angle = 0;
  c.font.bold = false;
  c.brush.style = platform::qt::BrushStyle::Clear;
  SolidBlackPen(c);
  PrintHeader(c, W, H);
  const double tops[3] = {135.0, 595.0, 1050.0};
  for (int s = 0; s < 3; ++s) {
    PrintSection(c, tops[s], cfmFrom[s], cfmTo[s], startSP[s], incrementSP[s]);
  }
}

void TFormTableGenerator::PrintHeader(Canvas& c, int W, int H) {
  const FanRecord& r = fanData->Record;
  c.font.height = kHeaderText;
  c.TextOut(0, 0, FieldText(r.TypeName) + " " + GeneralText(r.Size));
  c.TextOut(0, 10, "Wheel Diameter = " + RoundedText(r.FanDiameter) + " \"");
  c.TextOut(0, 20, "Outlet Area = " + RoundedText(r.OutletArea) + "ft2");
  c.TextOut(0, 30,
            "Tip Speed = " + RoundedText(std::numbers::pi * r.FanDiameter / 12.0) + " x RPM");
  c.TextOut(0, 40, "WOV = " + RoundedText(WovPerRpm(r)) + " x RPM");

  int y = 10;
  for (int i = 0; i < 5; ++i) {
    if (r.FanRPM[i] == 0) continue;
    c.TextOut(W / 2 - 20, y,
              "Max RPM " + FieldText(r.Label) + " " + FieldText(r.Identifiers[i]) + " = " +
                  GeneralText(r.FanRPM[i]));
    y += 10;
  }
  // The motor frames end 50 units inside the right page edge.
  const char* frames[] = {
      "Max Motor Frame ARR 9 = ", "Max Motor Frame ARR 9F = ", "Max Motor Frame ARR 10 = "};
  y = 10;
  for (int i = 0; i < 3; ++i) {
    if (motorFrameText[i] == QStringLiteral("0")) continue;
    c.TextOutRight(W - 50, y, QString::fromLatin1(frames[i]) + motorFrameText[i]);
    y += 10;
  }
  c.TextOut(0, H - 20,
            QStringLiteral("Performance ratings do not include drive losses nor effects of "
                           "appurtenances in the airstream."));
}

void TFormTableGenerator::PrintSection(Canvas& c, double y0, double cfmFrom, double cfmTo,
                                       double startSP, double incrementSP) {
  const FanRecord& r = fanData->Record;
  const int W = pageWidth_;
  const int top = static_cast<int>(y0);
  c.font.height = kTableText;

  // Headings stand centred on their places, numbers right-aligned to theirs; the title is
  // centred on the page, "CFM" and "OV" over their columns.
  c.TextOutCentred(W / 2, top + 2, QStringLiteral("Static Pressure -- INCHES WATER GAUGE"));
  c.TextOutCentred(29, top + 12, QStringLiteral("CFM"));
  c.TextOutCentred(78, top + 12, QStringLiteral("OV"));
  for (int k = 0; k < kColumns; ++k) {
    const int x = k * kColumnWidth;
    c.TextOutCentred(137 + x, top + 30, GeneralText(startSP + k * incrementSP));
    c.TextOutCentred(117 + x, top + 56, QStringLiteral("RPM"));
    c.TextOutCentred(156 + x, top + 56, QStringLiteral("BHP"));
  }

  SolidBlackPen(c);
  for (int dy : {0, 80, 170, 260, 350, 440}) c.Line(0, top + dy, kTableRight, top + dy);
  for (int dy : {28, 54}) c.Line(98, top + dy, kTableRight, top + dy);
  for (int x : {0, 59, 98, kTableRight}) c.Line(x, top, x, top + 440);
  for (int j = 0; j <= 8; ++j) {
    const int x = kColumnWidth * j;
    if (j <= 7) c.Line(176 + x, top + 28, 176 + x, top + 440);
    c.Line(137 + x, top + 54, 137 + x, top + 440);
  }

  const std::vector<double> limits = ClassLimits(r);
  const double topSpeed = TopSpeed(r);
  const double step = FlowStep(cfmFrom, cfmTo);
  for (int n = 0; n < kRows; ++n) {
    const double cfm = cfmFrom + n * step;
    const int y = top + 82 + 90 * (n / 4) + 22 * (n % 4);
    c.TextOutRight(51, y, GeneralText(cfm));
    // Outlet velocity needs an outlet area.
    if (r.OutletArea != 0.0f) {
      const double ov = std::floor(cfm / r.OutletArea + 0.5);
      if (std::isfinite(ov)) c.TextOutRight(91, y, GeneralText(ov));
    }
    for (int k = 0; k < kColumns; ++k) {
      targetFlow = cfm;
      targetSP = startSP + k * incrementSP;
      double rpm = FindRpm();
      if (rpm > topSpeed) rpm = 0.0;
      if (rpm == 0.0) continue;
      const double q = cfm * 100.0 / (r.WOV * rpm / r.BaseRPM);
      if (q < r.MinCFM || q > r.MaxCFM) continue;
      const int x = k * kColumnWidth;
      if (InFramedBand(limits, rpm)) {
        SolidBlackPen(c);
        c.Rectangle(98 + x, y - 1, 176 + x, y + 23);
      }
      // The speeds searched start at 2 % of the top speed, so they carry that fraction; the
      // table shows whole rpm, as the selection does.
      c.TextOutRight(129 + x, y, GeneralText(std::trunc(rpm + 0.5)));
      // Power to hundredths, as the rest of the program shows it.
      c.TextOutRight(168 + x, y, RoundedText(fanData->BrakeHorsepower(cfm, rpm, 0.075, 100.0)));
    }
  }
}

double TFormTableGenerator::FindRpm() {
  if (!fanData) return 0.0;
  const FanRecord& r = fanData->Record;
  const double wovPerRpm = WovPerRpm(r);
  const uint16_t m = static_cast<uint16_t>(TopSpeed(r));
  // No class speed or no wide-open volume: no speed can be rated.
  if (m == 0 || wovPerRpm == 0.0) return 0.0;
  const double wov = r.WOV;
  const double base = r.BaseRPM;
  const double lo = 0.02 * m;
  const double hi = m + m / 2;
  const double minFlow = r.MinCFM * 0.01;
  const double maxFlow = r.MaxCFM * 0.01;
  // The flow is too large even at the top speed.
  if (targetFlow / (wov * hi / base) > maxFlow) return 0.0;

  double best = 0.0;
  double bestDiff = 100.0;
  for (int k = 0; lo + k <= hi; ++k) {
    const double rpm = lo + k;
    const double f = targetFlow / (wov * rpm / base);
    if (f < minFlow || f > maxFlow) continue;
    const double d = std::abs(targetSP - fanData->StaticPressure(targetFlow, rpm, 0.075, 100.0));
    if (d < bestDiff) {
      bestDiff = d;
      best = rpm;
    }
  }
  // A speed whose pressure is further off than the selection allows does not rate the cell: the
  // nearest speed inside the flow range would otherwise fill cells the fan cannot meet.
  return bestDiff <= FindSolution::kPressureTolerance ? best : 0.0;
}
