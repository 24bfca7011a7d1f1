#pragma once
// The second derivative of a spline over rising abscissas x, sampled at about 1001 steps h from
// the first, each sample times h: the sums of its magnitudes and of its squares, added to absSum
// and squareSum. Row is a double, or a row of several splines side by side (a2 and a3 rows of
// their coefficients): each lane then does one spline's operations in their order, so it gives
// that spline's sums to the last bit. clearSign(g) takes g's sign away.
// Always inlined, so that it is built for whatever processor its caller is built for.
template <class Row, class ClearSign>
[[gnu::always_inline]] inline void SumRisingCurvature(const double* x, int n, double h, const Row* a2, const Row* a3,
                               ClearSign clearSign, Row& absSum, Row& squareSum) {
  const double last = x[n - 1];
  double t = x[0];
  int k = 0;  // the bound only guards against a step lost in rounding
  // Summed in locals: sums kept behind references would go through memory at every sample.
  Row sumAbs = absSum;
  Row sumSquares = squareSum;
  const auto add = [&](const Row& second) {
    const Row g = second * h;
    Row magnitude = g;
    clearSign(magnitude);
    sumAbs += magnitude;
    sumSquares += g * g;
  };
  // Walk the intervals with t, as Evaluate would find them.
  for (int i = 0; i < n - 1; ++i) {
    const double xi = x[i], next = x[i + 1];
    const Row c2 = a2[i], c3 = a3[i];
    for (; k <= 1001 && t < next; ++k, t += h) add(c2 + (t - xi) * c3);
  }
  if (k <= 1001 && t <= last) add(a2[n - 1]);
  absSum = sumAbs;
  squareSum = sumSquares;
}
