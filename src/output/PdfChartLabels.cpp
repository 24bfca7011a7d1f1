// The curve labels of the PDF chart kept readable: each stands at the point the chart names it
// at, or at the nearest point of its curve where it crosses no rule, no curve and no other label.
#include <algorithm>
#include <cmath>

#include "engine/FanData.h"
#include "engine/SolutionRecord.h"
#include "output/DrawText.h"
#include "output/PDFFanCurves.h"
#include "output/PdfText.h"

using drawtext::Trunc;

namespace {

struct TextBox {
  double left, bottom, right, top;
  bool Meets(const TextBox& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

// Whether a curve through the points runs through the box.
bool CurveMeets(const std::vector<std::pair<int, double>>& points, const TextBox& b) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const auto& [x0, y0] = points[i];
    const auto& [x1, y1] = points[i + 1];
    const double from = std::max<double>(x0, b.left), to = std::min<double>(x1, b.right);
    if (from > to || x1 == x0) continue;
    const auto at = [&](double x) { return y0 + (y1 - y0) * (x - x0) / (x1 - x0); };
    const double low = std::min(at(from), at(to)), high = std::max(at(from), at(to));
    if (low < b.top && high > b.bottom) return true;
  }
  return false;
}

}  // namespace

void PDFFanCurves::PutChartLabels(const std::vector<ChartLabel>& labels, const FanData& fan,
                                  const SolutionRecord& solution, int height) {
  const bool curvePage = outputKind != OutputProposal;
  const double top = chartBottom + height;
  const double r = plotLeft + chartSpan_;       // the efficiency axis
  const double p = plotLeft + chartSpan_ + 45;  // the power axis
  struct Rule {
    bool vertical;
    double at, from, to;
  };
  std::vector<Rule> rules = {{true, static_cast<double>(plotLeft), chartBottom + 0.0, top},
                             {true, r, chartBottom + 0.0, top},
                             {true, p, chartBottom + 0.0, top},
                             {false, chartBottom + 0.0, static_cast<double>(plotLeft), p}};
  if (curvePage) {
    for (int i = 1; i < spDivisions; ++i) {
      rules.push_back({false, Trunc(height * i / static_cast<double>(spDivisions) + chartBottom) + 0.0,
                       static_cast<double>(plotLeft), r});
    }
    for (int i = 1; i < flowDivisions; ++i) {
      rules.push_back({true, Trunc(i * chartSpan_ / static_cast<double>(flowDivisions) + plotLeft) + 0.0,
                       chartBottom + 0.0, top});
    }
  }
  if (!noOperatingPoint && flowAxisMax > 0) {
    const double at =
        plotLeft + Trunc(solution.Flow * unitFactor[factorslot::kVolume] * chartSpan_ / flowAxisMax);
    rules.push_back({true, at, chartBottom + 0.0, top});
    rules.push_back({false,
                     Trunc(operatingSp * unitFactor[factorslot::kPressure] * height / spAxisMax +
                           chartBottom) + 0.0,
                     static_cast<double>(plotLeft), at});
    rules.push_back({false,
                     Trunc(operatingBhp * unitFactor[factorslot::kPower] * height / bhpAxisMax +
                           chartBottom) + 0.0,
                     at, p});
    rules.push_back({false, Trunc(height * fan.StaticEfficiency(solution.Flow) + chartBottom) + 0.0,
                     at, r});
  }
  const auto clear = [&](const TextBox& b) {
    if (b.left <= plotLeft || b.right >= p || b.bottom <= chartBottom || b.top >= top) return false;
    return std::none_of(rules.begin(), rules.end(), [&](const Rule& rule) {
      return rule.vertical ? rule.at > b.left && rule.at < b.right && rule.from < b.top &&
                                 rule.to > b.bottom
                           : rule.at > b.bottom && rule.at < b.top && rule.from < b.right &&
                                 rule.to > b.left;
    });
  };
  std::vector<TextBox> placed;
  for (const ChartLabel& label : labels) {
    const double width = pdftext::TextWidth(fontNumber, fontSize, label.text);
    const auto box = [&](double x, double y) {
      // A point of air about the letters.
      return TextBox{x - 1, y - 0.2 * fontSize - 1, x + width + 1, y + 0.72 * fontSize + 1};
    };
    double x = (*label.points)[label.at].first + label.dx;
    double y = (*label.points)[label.at].second + label.dy;
    bool found = false;
    const std::size_t n = label.points->size();
    for (std::size_t d = 0; d < n && !found; ++d) {
      for (int sign : {1, -1}) {
        if (d == 0 && sign < 0) continue;
        const long k = static_cast<long>(label.at) + sign * static_cast<long>(d);
        if (k < 0 || k >= static_cast<long>(n)) continue;
        const auto& [px, py] = (*label.points)[static_cast<std::size_t>(k)];
        for (double dy : {label.dy, -fontSize - 2.0}) {
          const TextBox b = box(px + label.dx, py + dy);
          if (!clear(b) ||
              std::any_of(labels.begin(), labels.end(),
                          [&](const ChartLabel& l) { return CurveMeets(*l.points, b); }) ||
              std::any_of(placed.begin(), placed.end(),
                                       [&](const TextBox& o) { return o.Meets(b); })) {
            continue;
          }
          x = px + label.dx;
          y = py + dy;
          found = true;
          break;
        }
        if (found) break;
      }
    }
    placed.push_back(box(x, y));
    PutColoured(x, y, label.text, label.red, label.green, label.blue);
  }
}
