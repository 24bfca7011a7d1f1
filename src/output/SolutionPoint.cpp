#include "output/SolutionPoint.h"

#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/SolutionRecord.h"
#include "output/GlobalObjects.h"
#include "output/ResultPages.h"

std::function<void(const SolutionRecord&)> SolutionPointMoved;

bool MoveSolutionPoint(SolutionRecord& s, const FanData& fan, double flow) {
  // The record holds one point: at its own flow it holds that point already.
  if (!fan.HasCurvesAtFlow(flow) || flow == s.Flow) return false;
  const double power = fan.BrakeHorsepowerAtFlow(flow);
  // The start-up power keeps its ratio to the power: the start-up density's to the duty's.
  if (s.BrakeHP > 0.0) s.StartBHP *= power / s.BrakeHP;
  s.Flow = flow;
  s.StaticPressure = fan.StaticPressureAtFlow(flow);
  s.BrakeHP = power;
  s.StaticEff = fan.StaticEfficiency(flow) * 100.0;
  if (s.OutletAreaAtWidth > 0.0) {
    s.OutletVelocity = flow / s.OutletAreaAtWidth;
    if (findSolution != nullptr && findSolution->SearchedEntry.EVASE != 0 &&
        findSolution->EvaseRatio > 0.0) {
      s.OutletVelocity /= findSolution->EvaseRatio;
    }
  }
  s.LwA = SolutionSoundPower(s, nullptr, nullptr);
  if (SolutionPointMoved) SolutionPointMoved(s);
  return true;
}
