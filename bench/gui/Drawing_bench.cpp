// One drawing composed in memory, for the drawings whose views and detail must move apart to
// clear long title texts, against the same drawing with short (English) title texts, which only
// moves the sheet as a whole. Target: each costs under 3 x its short-title drawing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>

#include "drawings/sheet/DrawingRequest.h"
#include "drawings/sheet/PDFDrawings.h"
#include "OffscreenMain.h"

namespace {

constexpr double kTarget = 3;

struct Sheet {
  int type;
  const char* size;
  const char* arrangement;
};

DrawingRequest Request(const Sheet& s) {
  DrawingRequest r;
  r.fanTypeIndex = s.type;
  r.sizeText = s.size;
  r.arrangementText = s.arrangement;
  r.dischargeText = "Top Angular Up";
  r.rotationIndex = 1;
  r.frameText = "213T";
  r.customerText = "Sample Customer";
  r.jobLocationText = "Plant 2";
  r.fanTagText = "EF-1";
  r.quotationText = "Q-1742";
  r.titles.motorText = "213T FRAME, 1800 RPM, 7.5 HP";
  r.titles.customMotor = true;
  r.date = std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{9},
                                       std::chrono::day{30}};
  return r;
}

void SetDuty(DrawingTitleTexts& t, const char* flow, const char* speed, const char* pressure,
             const char* power, const char* density, const char* temperature,
             const char* standardPressure, const char* standardPower,
             const char* standardDensity, const char* standardTemperature) {
  t.flowText = flow;
  t.speedText = speed;
  t.staticPressureText = pressure;
  t.brakeHorsepowerText = power;
  t.densityText = density;
  t.temperatureText = temperature;
  t.standardStaticPressureText = standardPressure;
  t.standardBrakeHorsepowerText = standardPower;
  t.standardDensityText = standardDensity;
  t.standardTemperatureText = standardTemperature;
}

// An English duty: the block's texts short enough that the sheet moves whole, or not at all.
DrawingRequest ShortTitles(const Sheet& s) {
  DrawingRequest r = Request(s);
  SetDuty(r.titles, "12000 ACFM ", "1450 RPM", "4 SP ", ", 10.5 BHP ", "0.07 lb/ft , ",
          "100  F", "4.29 SP ", ", 11.25 BHP ", "0.0750 lb/ft , ", "70  F");
  return r;
}

// A hot metric duty whose standard-density pressure passes 1,000 mm wg.
DrawingRequest MetricHotTitles(const Sheet& s) {
  DrawingRequest r = Request(s);
  r.englishUnits = false;
  r.volumeChoice = 3;    // m³/hr
  r.pressureChoice = 4;  // mm wg
  SetDuty(r.titles, "20388 m /hr ", "1450 RPM", "635 mm wg", ", 7.8 kW ", "0.6600 kg/m , ",
          "315  C", "1161 mm wg", ", 14.2 kW ", "1.2014 kg/m , ", "21  C");
  return r;
}

// Every field at its typing limit and the metric units with the longest texts.
DrawingRequest FieldMaximaTitles(const Sheet& s) {
  DrawingRequest r = Request(s);
  r.customerText = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  r.jobLocationText = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLM";
  r.fanTagText = "ABCDEFGHIJKLMNOPQRST";
  r.quotationText = "ABCDEFGHIJ";
  r.titles.motorText = "445TS FRAME, 1800 RPM, 0.75 HP";
  r.englishUnits = false;
  r.volumeChoice = 6;    // l/hr
  r.pressureChoice = 4;  // mm wg
  SetDuty(r.titles, "849510000 l/hr ", "3600 RPM", "2540 mm wg", ", 745700 W ",
          "0.3300 kg/m , ", "999  C", "9999 mm wg", ", 999999 W ", "1.2014 kg/m , ", "21  C");
  return r;
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// CPU seconds of one composition.
double Compose(const DrawingRequest& r) {
  PDFDrawings d;
  std::string bytes;
  const double start = ThreadSeconds();
  const bool made = d.ComposeDrawing(r, &bytes);
  const double spent = ThreadSeconds() - start;
  benchmark::DoNotOptimize(bytes);
  if (!made) throw std::runtime_error("the drawing was refused");
  return spent;
}

// Each iteration composes the drawing with long titles and with short ones; the counters give
// each one's CPU time and their ratio.
void BM_PlacedApart(benchmark::State& state, Sheet sheet, DrawingRequest (*titles)(const Sheet&)) {
  const DrawingRequest heavy = titles(sheet), light = ShortTitles(sheet);
  double heavySeconds = 0, lightSeconds = 0;
  for (auto _ : state) {
    heavySeconds += Compose(heavy);
    lightSeconds += Compose(light);
  }
  const double n = double(state.iterations());
  state.counters["long_ms"] = heavySeconds / n * 1e3;
  state.counters["short_ms"] = lightSeconds / n * 1e3;
  state.counters["ratio"] = heavySeconds / lightSeconds;
  state.counters["target"] = kTarget;
  state.SetLabel(heavySeconds < kTarget * lightSeconds ? "target < 3x short titles: met"
                                                       : "target < 3x short titles: MISSED");
}

const Sheet kZmn[] = {{9, "542", "Arrangement 1"},
                      {9, "600", "Arrangement 1"},
                      {9, "660", "Arrangement 1"},
                      {9, "730", "Arrangement 1"}};

const bool kRegistered = [] {
  for (const Sheet& s : kZmn) {
    const std::string name = std::string("ZMN ") + s.size + " Arr 1 TAU CCW";
    benchmark::RegisterBenchmark((name + " metric hot").c_str(), BM_PlacedApart, s,
                                 MetricHotTitles)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + " field maxima").c_str(), BM_PlacedApart, s,
                                 FieldMaximaTitles)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("HDW 300 Arr 3d TAU CCW metric hot", BM_PlacedApart,
                               Sheet{1, "300", "Arrangement 3d"}, MetricHotTitles)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
