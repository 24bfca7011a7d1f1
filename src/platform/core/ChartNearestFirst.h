#pragma once
// The free room's grid as a label walks it: nearest its start first.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform::chartlabels {

// Points handed out nearest a place first, those equally near in their own order, and only
// those a test passes: the nearest few are sorted and asked one by one (mostly a label asks for
// no more); past them, every point left is asked at once and only those that pass are sorted.
class NearestFirst {
 public:
  using Point = std::pair<double, double>;
  NearestFirst(std::vector<Point> points, const Point& from) : points_(std::move(points)) {
    keyed_.reserve(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
      const double dx = points_[i].first - from.first, dy = points_[i].second - from.second;
      keyed_.emplace_back(dx * dx + dy * dy, i);
    }
  }
  template <typename Test>
  bool Next(Point& p, Test&& passes) {
    for (;;) {
      if (next_ == sorted_) {
        if (sorted_ == keyed_.size()) return false;
        const auto from = keyed_.begin() + static_cast<long>(sorted_);
        if (sorted_ == 0) {
          const std::size_t batch = std::min<std::size_t>(kFirst, keyed_.size());
          if (batch < keyed_.size()) std::nth_element(from, from + batch - 1, keyed_.end());
          std::sort(from, from + static_cast<long>(batch));
          sorted_ = batch;
        } else {
          asked_ += keyed_.size() - sorted_;
          keyed_.erase(std::remove_if(from, keyed_.end(),
                                      [&](const auto& k) { return !passes(points_[k.second]); }),
                       keyed_.end());
          std::sort(keyed_.begin() + static_cast<long>(sorted_), keyed_.end());
          sorted_ = keyed_.size();
          sifted_ = true;
        }
        continue;
      }
      const Point& q = points_[keyed_[next_++].second];
      if (sifted_) {
        p = q;
        return true;
      }
      ++asked_;
      if (passes(q)) {
        p = q;
        return true;
      }
    }
  }
  // Only the points `keep` says yes to are handed out; asked before the first.
  template <typename Keep>
  void Only(Keep&& keep) {
    std::erase_if(keyed_, [&](const auto& k) { return !keep(points_[k.second]); });
  }
  // How many points the test was asked of.
  std::size_t Asked() const { return asked_; }

 private:
  static constexpr std::size_t kFirst = 64;
  std::vector<Point> points_;
  std::vector<std::pair<double, std::size_t>> keyed_;  // squared distance, then order
  std::size_t sorted_ = 0, next_ = 0, asked_ = 0;
  bool sifted_ = false;
};

}  // namespace platform::chartlabels
