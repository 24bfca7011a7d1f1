#pragma once
// The result page renderers. Each draws its page on any canvas for the width W and height H of
// the drawing area: the screen's paint box, a printer page or a clipboard bitmap. output is set
// for printer and bitmap, printer for the printer; x0 is added to every x position. They read
// findSolution, fanDBF, schedule and the unit settings, and the main window's state in ctx.
#include <string>

#include "output/PageContext.h"

struct FanRecord;
struct ScheduleEntry;
struct SolutionRecord;
class FanData;
class SoundSink;
namespace platform::qt {
class Canvas;
}

// Standard air, lb/ft³: a pressure at another density is also shown as at this one.
inline constexpr double kStandardDensity = 0.075;

// "Inlet Vane, Evase, Outlet Damper": the accessories of entry in the pages' order.
std::string BuildAccessoriesText(const ScheduleEntry& entry);

// The selected solution of findSolution, or nullptr (no search, none found).
SolutionRecord* SelectedSolution();
// The record of fanDBF whose data the pages show for a solution (the first of its type and
// size), or nullptr; a solution of findSolution's list costs no walk along the list.
const FanRecord* SolutionFanRecord(const SolutionRecord& solution);
// The solution's sound power at its speed and flow, as CalcSoundPower gives it for that record;
// 0, with bands and sink untouched, when the record is not there.
double SolutionSoundPower(const SolutionRecord& solution, SoundSink* sink, double* bands);

// The searched altitude is above 3300 ft.
bool HighElevationSearched();
// The message "Consult factory for motor selection due to high elevation." when the searched
// altitude is above 3300 ft and armed is set; disarms it.
void WarnHighElevation(bool& armed);

// Selections page: conditions above the solutions; on outputs the solutions as a ruled table.
void DrawSelectionsPage(platform::qt::Canvas& c, int W, int H, bool output, bool printer, int x0,
                        PageContext& ctx);
void DrawSolutionTable(platform::qt::Canvas& c, int W, int H, int y, int L, bool printer, int x0,
                       const PageContext& ctx);

// Curve page: the chart of the selected solution with its page furniture.
enum class CurveTarget { Screen, Printer, Bitmap };
struct CurvePageState {
  FanData* fan = nullptr;       // the Curve page's fan data (CurveFanData)
  double operatingFlow = 0.0;   // ACFM
  bool operatingPointMoved = false;
  double operatingBHP = 0.0;    // set by the screen title
};
// The one-line screen title; sets state.operatingBHP.
std::string BuildCurveTitle(CurvePageState& state, const PageContext& ctx);
// The static pressure text of the operating point appended to text.
std::string AppendCurveStaticPressure(const std::string& text, const CurvePageState& state);
// pageWidth, pageHeight: the paint box (screen, bitmap) or the printable page (printer).
void DrawCurvePage(platform::qt::Canvas& c, CurveTarget target, int pageWidth, int pageHeight,
                   CurvePageState& state, const PageContext& ctx);
// Builds fan data for the solution's record with its conditions as the Curve page sets them;
// nullptr when the record is not in the database.
FanData* NewSolutionFanData(const SolutionRecord& solution);

// Proposal page.
void DrawProposalPage(platform::qt::Canvas& c, int W, int H, bool output, bool printer, int x0,
                      PageContext& ctx);
void DrawProposalSolutionRow(platform::qt::Canvas& c, int W, int y, int L, bool output,
                             bool printer, int x0, const PageContext& ctx);

// Sound page.
void DrawSoundPage(platform::qt::Canvas& c, int W, int H, bool output, bool printer,
                   const PageContext& ctx);

// Schedule page print: page 1 or 2 with rows data rows.
void DrawSchedulePage(platform::qt::Canvas& c, int W, int H, bool printer, int x0, int page,
                      int rows, const PageContext& ctx);
