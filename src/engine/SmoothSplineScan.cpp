// The factor search's scans: a hundred fits of one curve, each found by its own p iteration.
// Each fit's banded solve is a chain of divisions, each waiting on the one before; solving eight
// fits side by side keeps the processor busy while each waits. Every fit does the operations
// Smooth does, in its order, so each result is Smooth's to the last bit.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <vector>

#include "engine/SmoothSpline.h"
#include "engine/SplineCurvature.h"

namespace {

constexpr int kSplineLanes = 8;
// One row of the lanes: each operation on it is the same operation on each lane. Aligned to its
// size, which a processor that takes the row at once assumes of it.
constexpr size_t kRowBytes = kSplineLanes * sizeof(double);
using LaneRow = double __attribute__((vector_size(kRowBytes), aligned(kRowBytes)));

// Rows aligned as a processor that takes a row at once assumes them (a container aligns less).
class AlignedRows {
 public:
  explicit AlignedRows(size_t count)
      : rows_(static_cast<LaneRow*>(::operator new(count * kRowBytes, std::align_val_t{kRowBytes}))) {}
  ~AlignedRows() { ::operator delete(rows_, std::align_val_t{kRowBytes}); }
  AlignedRows(const AlignedRows&) = delete;
  AlignedRows& operator=(const AlignedRows&) = delete;
  LaneRow* data() const { return rows_; }

 private:
  LaneRow* rows_;
};

// The banded system of a curve for every positive factor, and the lanes' solves side by side.
struct SplineLanes {
  int n = 0;
  const double* dx = nullptr;  // the system's columns, shared by every fit
  const double* d4 = nullptr;
  const double* d5 = nullptr;
  const double* d6 = nullptr;
  const double* qty = nullptr;
  const double* weights = nullptr;
  // The solve's five columns of rows, in one block.
  AlignedRows block;
  LaneRow* v0;
  LaneRow* v1;
  LaneRow* v2;
  LaneRow* u;
  LaneRow* qu;

  explicit SplineLanes(int rows)
      : n(rows),
        block(5 * static_cast<size_t>(rows)),
        v0(block.data()),
        v1(v0 + rows),
        v2(v1 + rows),
        u(v2 + rows),
        qu(u + rows) {}

  // Lane l of the solve u, its rows kSplineLanes apart.
  const double* Solution(int l) const { return reinterpret_cast<const double*>(u) + l; }
};

// Chol1D for each lane's p, with the residual of each solve. (Rows pass by reference: by value
// their passing would hang on the processor's vector width.) Built a second time for processors
// whose vector unit takes a whole row at once: a row's eight divisions then go together, with the
// same figures (nothing is fused, and each lane's operations keep their order).
__attribute__((target_clones("avx512f", "default"))) void SolveLanes(SplineLanes& lanes,
                                                                    const LaneRow& p,
                                                                    LaneRow& residual) {
  const int n = lanes.n;
  const double* dx = lanes.dx;
  const double* d4 = lanes.d4;
  const double* d5 = lanes.d5;
  const double* d6 = lanes.d6;
  const double* qty = lanes.qty;
  const double* weights = lanes.weights;
  LaneRow* v0 = lanes.v0;
  LaneRow* v1 = lanes.v1;
  LaneRow* v2 = lanes.v2;
  LaneRow* u = lanes.u;
  LaneRow* qu = lanes.qu;
  const LaneRow six1mp = 6.0 * (1.0 - p);
  const LaneRow twop = 2.0 * p;
  for (int i = 1; i <= n - 2; ++i) {
    v0[i] = six1mp * d4[i] + twop * (dx[i - 1] + dx[i]);
    v1[i] = six1mp * d5[i] + p * dx[i];
    v2[i] = six1mp * d6[i];
  }
  for (int i = 1; i <= n - 3; ++i) {
    LaneRow ratio = v1[i] / v0[i];
    v0[i + 1] = v0[i + 1] - ratio * v1[i];
    v1[i + 1] = v1[i + 1] - ratio * v2[i];
    v1[i] = ratio;
    ratio = v2[i] / v0[i];
    v0[i + 2] = v0[i + 2] - ratio * v2[i];
    v2[i] = ratio;
  }
  const LaneRow zero{};
  u[0] = zero;
  v2[0] = zero;
  u[1] = zero + qty[1];
  for (int i = 1; i <= n - 3; ++i) u[i + 1] = qty[i + 1] - v1[i] * u[i] - v2[i - 1] * u[i - 1];
  u[n - 1] = zero;
  u[n - 2] = u[n - 2] / v0[n - 2];
  for (int i = n - 3; i >= 1; --i) u[i] = u[i] / v0[i] - u[i + 1] * v1[i] - v2[i] * u[i + 2];
  LaneRow prev = zero;
  for (int i = 1; i <= n - 1; ++i) {
    qu[i] = (u[i] - u[i - 1]) / dx[i - 1];
    qu[i - 1] = qu[i] - prev;
    prev = qu[i];
  }
  qu[n - 1] = -qu[n - 1];
  LaneRow sum = zero;
  for (int i = 0; i < n; ++i) {
    const LaneRow r = qu[i] * weights[i];
    sum += r * r;
  }
  residual = sum * 36.0;
}

// The curvature sums of each lane's spline, its coefficients' rows a2 and a3; built for rows taken
// at once as the solves are.
__attribute__((target_clones("avx512f", "default"))) void SumCurvatureLanes(
    const double* x, int n, double h, const LaneRow* a2, const LaneRow* a3, LaneRow& absSum,
    LaneRow& squareSum) {
  using Bits = uint64_t __attribute__((vector_size(kRowBytes), aligned(kRowBytes)));
  // Each lane's sign bit cleared, as std::abs clears a double's.
  const auto clearSign = [](LaneRow& g) {
    g = reinterpret_cast<LaneRow>(reinterpret_cast<Bits>(g) & ~(Bits{} + (uint64_t{1} << 63)));
  };
  SumRisingCurvature(x, n, h, a2, a3, clearSign, absSum, squareSum);
}

}  // namespace

void SmoothSpline::ScanFactors(const double* factors, int count, double* residual,
                               double* roughness) {
  ScanMemory memory;
  ScanFactors(factors, count, residual, roughness, memory, true);
}

void SmoothSpline::ScanFactors(const double* factors, int count, double* residual,
                               double* roughness, ScanMemory& memory, bool leaveFitted) {
  const auto alone = [&](int k) {
    SetSmoothing(factors[k]);
    FitStatistics();
    residual[k] = ResidualSum;
    roughness[k] = CurvatureSquareSum;
  };
  const int n = Count;
  if (count <= 0) return;
  // The lanes fit rising abscissas of four points or more; SetSmoothing fits the rest, and the
  // last factor where the spline is to be left as it fits.
  bool rising = IsValid && n >= 4;
  for (int i = 0; rising && i + 1 < n; ++i) rising = XData[i] < XData[i + 1];
  if (!rising) {
    for (int k = 0; k < count; ++k) alone(k);
    return;
  }

  // Every positive factor weighs the ends nothing and the rest one.
  Weights[0] = 0.0;
  Weights[n - 1] = 0.0;
  for (int i = 1; i < n - 1; ++i) Weights[i] = 1.0;
  SetupQ();
  const size_t rows = static_cast<size_t>(n);
  const std::vector<double> system(WorkSpace.begin() + 3 * rows, WorkSpace.begin() + 7 * rows);
  const std::vector<double> qty(Coefficients.begin() + 3 * rows, Coefficients.begin() + 4 * rows);
  const std::vector<double> weights(Weights);
  // A memory of another system's solves is of no use here.
  if (memory.system != system || memory.qty != qty) {
    memory = ScanMemory{};
    memory.system = system;
    memory.qty = qty;
  }
  ScanMemory::Fits& now = memory.now;
  const ScanMemory::Fits& last = memory.last;
  now.steps.resize(static_cast<size_t>(count));
  now.ends.resize(static_cast<size_t>(count) * rows);
  memory.laneSteps.resize(kSplineLanes);
  // The fit at p = 0 starts every factor's iteration.
  Chol1D(0.0);
  const double r0 = ResidualOfSolve();
  const std::vector<double> u0(Coefficients.begin() + 2 * rows, Coefficients.begin() + 3 * rows);
  const double utru = UtRU(system.data(), u0.data(), n);

  // Where the residual dwarfs the factor, the iteration steps alike whatever the factor: a curve
  // with a figure out of measure takes about half its steps there. Those solves are made once,
  // along the trail of a factor of nothing, and each factor takes a step's solve from the trail
  // while its p is the trail's, to the last bit.
  const PIteration nothing(0.0, r0, utru);
  const auto same = [](double p, double q) {
    return std::bit_cast<uint64_t>(p) == std::bit_cast<uint64_t>(q);
  };
  bool trailed = false;
  for (int k = 0; k < count && !trailed; ++k) {
    const double s = factors[k];
    trailed = s > 0.0 && !(r0 <= s) && same(PIteration(s, r0, utru).p, nothing.p);
  }
  for (PIteration step = nothing; trailed && !memory.trailMade;) {
    Chol1D(step.p);
    memory.trail.push_back({step.p, ResidualOfSolve()});
    memory.trailSolves.insert(memory.trailSolves.end(), Coefficients.begin() + 2 * rows,
                              Coefficients.begin() + 3 * rows);
    if (step.Ends(memory.trail.back().solved)) break;
  }
  memory.trailMade = memory.trailMade || trailed;

  const double* x = XData.data();
  const double h = (x[n - 1] - x[0]) * 0.001;
  // Fits that ended wait in a row of eight for their curvature sums, which are taken side by side.
  AlignedRows rowsA2(rows), rowsA3(rows);
  LaneRow* a2 = rowsA2.data();
  LaneRow* a3 = rowsA3.data();
  std::array<int, kSplineLanes> waiting{};
  int waitingCount = 0;
  const auto sumCurvatures = [&] {
    LaneRow absSum{}, squareSum{};
    if (h > 0.0) SumCurvatureLanes(x, n, h, a2, a3, absSum, squareSum);
    for (int j = 0; j < waitingCount; ++j) roughness[waiting[j]] = squareSum[j];
    waitingCount = 0;
  };
  // The statistics of the fit at place k that ended at p with the solve u (stride apart), and what
  // the next scan keeps of it: the lane's steps and the solve.
  const auto finish = [&](int k, int lane, double r, double p, const double* u, int stride) {
    residual[k] = r;
    // The lane's steps change places with a fit's of two scans ago, to be cleared for its next.
    std::swap(now.steps[k], memory.laneSteps[lane]);
    double* end = now.ends.data() + static_cast<size_t>(k) * rows;
    for (int i = 0; i < n; ++i) end[i] = u[static_cast<size_t>(i) * stride];
    const int j = waitingCount;
    for (int i = 0; i < n; ++i) a2[i][j] = 6.0 * end[i] * p;
    for (int i = 0; i <= n - 2; ++i) a3[i][j] = (a2[i + 1][j] - a2[i][j]) / system[i];
    waiting[waitingCount++] = k;
    if (waitingCount == kSplineLanes) sumCurvatures();
  };

  SplineLanes lanes(n);
  lanes.dx = system.data();
  lanes.d4 = system.data() + rows;
  lanes.d5 = system.data() + 2 * rows;
  lanes.d6 = system.data() + 3 * rows;
  lanes.qty = qty.data();
  lanes.weights = weights.data();
  // Each lane's factor and its iteration; none where the lane is idle. A fit that ended on a
  // solve met before whose solve was not kept is solved again at that solve's p, to be finished.
  std::array<int, kSplineLanes> factor{};
  std::array<std::optional<PIteration>, kSplineLanes> fits;
  std::array<std::optional<double>, kSplineLanes> endedAt;
  int next = 0;
  const int laned = leaveFitted ? count - 1 : count;
  // The lane's next factor that needs a solve; the others are fitted on the way.
  const auto take = [&](int l) {
    fits[l].reset();
    std::vector<ScanMemory::Step>& steps = memory.laneSteps[l];
    while (next < laned) {
      const int k = next++;
      const double s = factors[k];
      steps.clear();
      // Most fits take a few dozen steps.
      if (steps.capacity() == 0) steps.reserve(64);
      if (!(s > 0.0)) {
        alone(k);
        now.steps[k].clear();
        continue;
      }
      if (r0 <= s) {
        finish(k, l, r0, 0.0, u0.data(), 1);
        continue;
      }
      // Along the trail, then along the last scan's fit at this place, while the p is theirs.
      PIteration fit(s, r0, utru);
      bool done = false;
      double solvedAt = 0.0;
      const auto walk = [&](const ScanMemory::Step* known, size_t size, size_t from) {
        for (size_t j = from; j < size && same(fit.p, known[j].p); ++j) {
          steps.push_back(known[j]);
          solvedAt = known[j].p;
          done = fit.Ends(known[j].solved);
          if (done) return j;
        }
        return size;
      };
      const double* u = nullptr;
      const size_t atTrail = walk(memory.trail.data(), memory.trail.size(), 0);
      if (done) u = memory.trailSolves.data() + atTrail * rows;
      if (!done && static_cast<size_t>(k) < last.steps.size()) {
        const size_t size = last.steps[k].size();
        const size_t at = walk(last.steps[k].data(), size, steps.size());
        if (done && at + 1 == size) u = last.ends.data() + static_cast<size_t>(k) * rows;
      }
      if (u != nullptr) {
        finish(k, l, fit.r, fit.p, u, 1);
        continue;
      }
      factor[l] = k;
      fits[l].emplace(fit);
      endedAt[l] = done ? std::optional<double>(solvedAt) : std::nullopt;
      return;
    }
  };
  for (int l = 0; l < kSplineLanes; ++l) take(l);
  const auto busy = [](const std::optional<PIteration>& fit) { return fit.has_value(); };
  while (std::any_of(fits.begin(), fits.end(), busy)) {
    LaneRow p{};
    for (int l = 0; l < kSplineLanes; ++l) p[l] = fits[l] ? endedAt[l].value_or(fits[l]->p) : 0.0;
    LaneRow solved;
    SolveLanes(lanes, p, solved);
    for (int l = 0; l < kSplineLanes; ++l) {
      if (!fits[l]) continue;
      if (!endedAt[l]) {
        memory.laneSteps[l].push_back({p[l], solved[l]});
        if (!fits[l]->Ends(solved[l])) continue;
      }
      finish(factor[l], l, fits[l]->r, fits[l]->p, lanes.Solution(l), kSplineLanes);
      take(l);
    }
  }
  if (waitingCount > 0) sumCurvatures();
  if (leaveFitted) {
    alone(count - 1);
    now.steps[count - 1].clear();
  }
  std::swap(memory.last, memory.now);
}
