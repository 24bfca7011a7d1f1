// One result-page PDF file: the page of outputKind, laid out in points, then saved in one step.
#include <algorithm>

#include "engine/FindSolution.h"
#include "engine/Schedule.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/ResultPages.h"
#include "output/PageContext.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Clock.h"

namespace {

// Goes with kSecondPageFirstRow, 28, in the schedule page: if one changes, the other must follow.
constexpr int kRowsOnFirstSchedulePage = 27;

// The window texts are the writer's for one file only.
class WindowScope {
 public:
  WindowScope(const PageContext*& slot, const PageContext& window) : slot_(slot) {
    slot_ = &window;
  }
  // Runs also when an exception such as a conversion error leaves WritePDF, so window_ does not
  // keep pointing at the caller's window.
  ~WindowScope() { slot_ = nullptr; }
  // A copy's destructor would clear the slot while the first scope still needs it.
  WindowScope(const WindowScope&) = delete;
  WindowScope& operator=(const WindowScope&) = delete;

 private:
  const PageContext*& slot_;
};

}  // namespace

// Leaves both searchedEntry and solution_ pointing at a record, so the pages dereference them
// unchecked. The result tells whether selectedRow names a listed solution: with three solutions 0
// to 2 do, while -1 or 3 give the empty record.
bool PDFFanCurves::TakeSelectedSolution() {
  // Without a result the pages show an empty solution rather than reading past the list.
  static const SolutionRecord kNoSolution{};
  static const ScheduleEntry kNoEntry{};
  if (findSolution == nullptr) {
    searchedEntry = &kNoEntry;
    solution_ = &kNoSolution;
    return false;
  }
  searchedEntry = &findSolution->SearchedEntry;
  const int count = findSolution->SolutionCount;
  const bool found = selectedRow >= 0 && selectedRow < count;
  solution_ = found ? &findSolution->Solutions[selectedRow] : &kNoSolution;
  return found;
}

// Needs solution_ from TakeSelectedSolution. The bands start at 0, so one that SolutionSoundPower
// does not fill reads as 0.
void PDFFanCurves::CalculateSound() {
  double bands[8] = {};
  const SolutionRecord& s = *solution_;
  soundPowerLwA = SolutionSoundPower(s, nullptr, bands);
  for (std::size_t i = 0; i < octaveBandLw.size(); ++i) octaveBandLw[i] = bands[i];
}

// Resets the drawing state an earlier file may have left, runs the page method for outputKind,
// then adds the title and trailer and saves outFile. An exception from a page leaves before the
// file is written; whatever outFile holds by then is cleared by the next call.
bool PDFFanCurves::WritePDF(const PageContext& window, bool vivCurvesOn,
                            const std::string& fileName, std::string* error) {
  WindowScope scope(window_, window);
  vivCurvesOn_ = vivCurvesOn;
  date_ = platform::TodayText();
  fontNumber = 11;
  fontSize = 12;
  titleFontSize = 18;
  textScaleX = textScaleY = 1;
  lineWidth = 1;
  pageCount = 1;
  outFile.clear();

  const auto portrait = [this] { pageWidth = 612, pageHeight = 792; };
  const auto landscape = [this] { pageWidth = 792, pageHeight = 612; };
  switch (outputKind) {
    case OutputSelections:
      landscape();
      WriteSelectionsPage();
      footerX = 0.93 * pageWidth, footerY = 0.15 * pageHeight;
      break;
    case OutputProposal:
      portrait();
      drawSystemCurve = 0;
      WriteProposalPage(static_cast<int>(0.1 * pageWidth), static_cast<int>(0.94 * pageHeight),
                        static_cast<int>(0.8 * pageWidth), static_cast<int>(0.88 * pageHeight),
                        60);
      footerX = 0.85 * pageWidth, footerY = 0.08 * pageHeight;
      break;
    case OutputSound:
      portrait();
      WriteSoundPage(static_cast<int>(0.15 * pageWidth), static_cast<int>(0.95 * pageHeight),
                     static_cast<int>(0.7 * pageWidth), static_cast<int>(0.9 * pageHeight), 92);
      footerX = 0.8 * pageWidth, footerY = 0.1 * pageHeight;
      break;
    case OutputSchedule: {
      portrait();
      const int x = static_cast<int>(0.1 * pageWidth);
      const int top = static_cast<int>(0.95 * pageHeight);
      const int width = static_cast<int>(0.8 * pageWidth);
      const int height = static_cast<int>(0.9 * pageHeight);
      // The working entry is never listed.
      const int stored = std::max(0, schedule->EntryCount - 1);
      // An EntryCount of 28 gives 27 fans and one page; 30 gives 29 fans, split into 27 and 2.
      // With nothing stored, one page is still written, with only the table's header row.
      if (stored <= kRowsOnFirstSchedulePage) {
        WriteSchedulePage(x, top, width, height, x, 1, stored);
      } else {
        pageCount = 2;
        // The first page lowers the text size for its table; the second starts as it did.
        const int textSize = fontSize;
        WriteSchedulePage(x, top, width, height, x, 1, kRowsOnFirstSchedulePage);
        StartSecondPage(2, 20);
        fontSize = textSize;
        WriteSchedulePage(x, top, width, height, x, 2, stored - kRowsOnFirstSchedulePage);
      }
      footerX = 0.9 * pageWidth, footerY = 0.05 * pageHeight;
      break;
    }
    default:  // the Curve page, also for the fan-curve window and no page
      landscape();
      drawSystemCurve = 1;
      WriteCurvePage(static_cast<int>(0.1 * pageWidth), static_cast<int>(0.75 * pageHeight),
                     static_cast<int>(0.8 * pageWidth), static_cast<int>(0.6 * pageHeight), 60,
                     true);
      footerX = 0.9 * pageWidth, footerY = 0.15 * pageHeight;
      break;
  }
  // Placed from the footer values that the chosen case has just set, so each case must set both.
  // On the Proposal page this is about 0.9 * 520 = 468 points across and 32 up.
  Put(0.9 * footerX, 0.5 * footerY, window.applicationTitle, fontSize - 4);
  WriteTrailer();
  return platform::WriteFileAtomically(fileName, outFile, error);
}
