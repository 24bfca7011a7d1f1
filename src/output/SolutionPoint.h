#pragma once
// A solution's operating point moved along its fan's curves: the flow and every figure the
// record holds of that point are written together, so nothing shows, prints or stores a
// figure of one point beside a figure of another.
#include <functional>

class FanData;
struct SolutionRecord;

// Moves the solution's point to flow on the fan's curves: flow, static pressure, brake power,
// static efficiency, start-up power, outlet velocity and sound power. Where the curves hold no
// point at that flow, or the solution already stands at it, the record stays as it is; true
// where the point moved.
bool MoveSolutionPoint(SolutionRecord& solution, const FanData& fan, double flow);

// Told of every point moved, after the record holds it (the main window, which shows the
// solution on its pages and in its grid).
extern std::function<void(const SolutionRecord&)> SolutionPointMoved;
