#include "output/FanCurveFigures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/FanData.h"
#include "engine/FixedText.h"
#include "engine/SolutionRecord.h"
#include "output/DrawText.h"
#include "output/PDFFanCurves.h"
#include "output/UnitText.h"
#include "platform/core/Convert.h"

namespace fancurvefigures {

namespace {

using drawtext::Text;
using unittext::Factor;

QString NumberText(double value) { return Text(unittext::FormatValue(value)); }
QString PercentText(double percent) { return Text(platform::FloatToStr(percent) + " %"); }

// The flows a click can give lie on the test data of both the pressure and the power curve.
bool DataRange(const FanData& fan, double maxFlow, double& from, double& to) {
  const double base = fan.Record.BaseRPM;
  const SmoothSpline* curves[] = {&fan.SPCurve, &fan.BHPCurve};
  const double speeds[] = {fan.SPSpeed, fan.BHPSpeed};
  const double widths[] = {fan.SPWidth, fan.BHPWidth};
  from = 0.0;
  to = maxFlow;
  for (int k = 0; k < 2; ++k) {
    const SmoothSpline& curve = *curves[k];
    if (!(base > 0.0) || curve.XData.empty() || curve.Count <= 0) return false;
    const double scale = speeds[k] / base * widths[k] / 100.0;
    from = std::max(from, curve.XData[0] * scale);
    to = std::min(to, curve.XData[static_cast<std::size_t>(curve.Count) - 1] * scale);
  }
  // The ends as computed may fall an ulp outside the data.
  for (int step = 0; step < 64 && from < to && !fan.HasCurvesAtFlow(from); ++step)
    from = std::nextafter(from, to);
  for (int step = 0; step < 64 && from < to && !fan.HasCurvesAtFlow(to); ++step)
    to = std::nextafter(to, from);
  return from <= to && fan.HasCurvesAtFlow(from);
}

// The figures a field takes, and of either sign the one nearest zero.
struct Range {
  double low = HUGE_VAL, high = -HUGE_VAL;
  double leastPositive = HUGE_VAL, leastNegative = -HUGE_VAL;
  void Add(double value) {
    if (!std::isfinite(value)) return;
    low = std::min(low, value);
    high = std::max(high, value);
    if (value > 0.0) leastPositive = std::min(leastPositive, value);
    if (value < 0.0) leastNegative = std::max(leastNegative, value);
  }
  bool Empty() const { return low > high; }
  // A hair wider, never across zero: a curve may bulge a little between the flows sampled.
  void Widen() {
    constexpr double kHair = 1e-4;
    const double margin = kHair * std::max(std::abs(low), std::abs(high));
    low = low >= 0.0 ? std::max(0.0, low - margin) : low - margin;
    high = high <= 0.0 ? std::min(0.0, high + margin) : high + margin;
    leastPositive *= 1.0 - kHair;
    leastNegative *= 1.0 - kHair;
  }
};

// A click's flow on a chart of `width` columns: its column's share of the chart's flow, as the
// click computes it.
double ClickFlow(int column, double maxFlow, int width) { return column * maxFlow / width; }

// Each flow strictly between low and high that a click takes on a chart of one to `columns`
// columns.
template <typename Take>
void ForEachClickFlowBetween(double low, double high, double maxFlow, int columns,
                             const Take& take) {
  for (int width = 1; width <= columns; ++width) {
    const int first = std::max(0, static_cast<int>(std::floor(low / maxFlow * width)));
    const int last = std::min(width, static_cast<int>(std::ceil(high / maxFlow * width)));
    for (int column = first; column <= last; ++column) {
      const double q = ClickFlow(column, maxFlow, width);
      if (q > low && q < high) take(q);
    }
  }
}

// Whether a figure is of another sign, or zero, at one flow than at the other.
bool SignChanges(double a, double b) { return (a > 0.0) != (b > 0.0) || (a < 0.0) != (b < 0.0); }

// The widest general figures (FormatValue) of a range: its ends, and just under each power of
// ten inside it, where a figure has the most digits of its kind ("99.95" is "100.0").
void AddGeneralTexts(const Range& range, std::vector<QString>& texts) {
  texts.push_back(NumberText(range.low));
  texts.push_back(NumberText(range.high));
  for (int power = -8; power <= 18; ++power) {
    const double edge = std::pow(10.0, power);
    for (const double under : {std::nextafter(edge, 0.0), -std::nextafter(edge, 0.0)}) {
      if (under >= range.low && under <= range.high) texts.push_back(NumberText(under));
    }
  }
}

// The widest efficiency figures (all fifteen digits) of a range: a figure with every digit of
// each power of ten that the range reaches into, either sign.
void AddPercentTexts(const Range& range, std::vector<QString>& texts) {
  texts.push_back(PercentText(range.low));
  texts.push_back(PercentText(range.high));
  for (int power = -8; power <= 18; ++power) {
    const double edge = std::pow(10.0, power);
    const double full = edge * 1.23456789012345;
    if (range.high >= edge && range.leastPositive < 10.0 * edge) texts.push_back(PercentText(full));
    if (range.low <= -edge && range.leastNegative > -10.0 * edge)
      texts.push_back(PercentText(-full));
  }
}

}  // namespace

Texts FigureTexts(const SolutionRecord& s, const FanData& fan) {
  return {Text(platform::IntToStr(s.FanSize) + " " + FixedText(s.ModelCode)),
          Text(platform::FloatToStr(s.Speed)),
          Text(platform::IntToStr(unittext::RoundHalfUp(s.Width)) + " %"),
          Text(unittext::FormatFixed4(fan.EvalDensity * Factor(factorslot::kDensity))),
          NumberText(s.Flow * Factor(factorslot::kVolume)),
          NumberText(s.StaticPressure * Factor(factorslot::kPressure)),
          NumberText(s.BrakeHP * Factor(factorslot::kPower)),
          PercentText(s.StaticEff)};
}

std::array<std::vector<QString>, kFigures> WidestTexts(const SolutionRecord& solution,
                                                       const FanData& fan, double maxFlow,
                                                       int columns) {
  std::array<std::vector<QString>, kFigures> texts;
  const Texts own = FigureTexts(solution, fan);
  for (int k = 0; k < kFigures; ++k) texts[k].push_back(own[k]);
  double from = 0.0, to = 0.0;
  if (!(maxFlow > 0.0) || !DataRange(fan, maxFlow, from, to)) return texts;
  // A click takes the curves' figures at the flow of its column of a chart of any width up to
  // the screen's: the columns of the widest chart, whose first after no flow is the least flow
  // a click takes, and the data's ends. Between two of them no figure goes much past what both
  // show, nor has more digits, but where one changes sign the figures between near zero, of
  // ever more digits: there the flow of every column of every chart's width is taken.
  columns = std::max(columns, 1024);
  Range flow, pressure, power, efficiency;
  const double volume = Factor(factorslot::kVolume);
  const double pressureFactor = Factor(factorslot::kPressure);
  const double powerFactor = Factor(factorslot::kPower);
  struct Figures {
    double q = 0.0, pressure = 0.0, power = 0.0, efficiency = 0.0;
  };
  const auto take = [&](double q) {
    const Figures f{q, fan.StaticPressureAtFlow(q), fan.BrakeHorsepowerAtFlow(q),
                    fan.StaticEfficiency(q) * 100.0};
    flow.Add(q * volume);
    pressure.Add(f.pressure * pressureFactor);
    power.Add(f.power * powerFactor);
    efficiency.Add(f.efficiency);
    return f;
  };
  const int first = static_cast<int>(std::ceil(from / maxFlow * columns));
  const int last = static_cast<int>(std::floor(to / maxFlow * columns));
  Figures previous;
  bool taken = false;
  for (int column = first - 1; column <= last + 1; ++column) {
    const double q =
        column < first ? from : column > last ? to : ClickFlow(column, maxFlow, columns);
    if (!fan.HasCurvesAtFlow(q)) continue;
    const Figures now = take(q);
    if (taken && (SignChanges(previous.pressure, now.pressure) ||
                  SignChanges(previous.power, now.power) ||
                  SignChanges(previous.efficiency, now.efficiency))) {
      ForEachClickFlowBetween(previous.q, q, maxFlow, columns, [&](double between) {
        if (fan.HasCurvesAtFlow(between)) take(between);
      });
    }
    previous = now;
    taken = true;
  }
  if (flow.Empty()) return texts;
  flow.Widen();
  pressure.Widen();
  power.Widen();
  efficiency.Widen();
  AddGeneralTexts(flow, texts[4]);
  AddGeneralTexts(pressure, texts[5]);
  AddGeneralTexts(power, texts[6]);
  AddPercentTexts(efficiency, texts[7]);
  return texts;
}

int FiguresPerRow(const std::vector<int>& widths, int spacing, int room) {
  const int count = static_cast<int>(widths.size());
  // Each number of rows with its fields spread evenly over them: the fewest rows that fit.
  for (int rows = 1; rows < count; ++rows) {
    const int perRow = (count + rows - 1) / rows;
    int width = spacing * (perRow - 1);
    for (int column = 0; column < perRow; ++column) {
      int widest = 0;
      for (int k = column; k < count; k += perRow) widest = std::max(widest, widths[k]);
      width += widest;
    }
    if (width <= room) return perRow;
  }
  return 1;
}

}  // namespace fancurvefigures
