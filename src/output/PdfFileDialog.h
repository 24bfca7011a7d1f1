#pragma once
// The save dialog of the PDF commands: opens in the given folder with the filter "PDF files
// (*.pdf)|*.PDF", forces ".PDF" onto the name and replaces an existing file only after the
// user agreed ("No" shows the dialog again).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct PageContext;

namespace pdffile {

inline constexpr const char* kFilter = "PDF files (*.pdf)|*.PDF";

// The chosen file's name with its extension (also left in pdfFanCurves->outputFileName), or
// nothing when the dialog was cancelled. confirmed runs with the dialog's name each time the
// user confirms, before the extension is forced.
std::optional<std::string> ChooseFile(const std::filesystem::path& folder,
                                      const std::function<void(const std::string&)>& confirmed = {});

// Shows why a PDF file could not be written; the reason names the file.
void ReportWriteError(const std::string& reason);

// The PDF commands of the result pages: asks for the file, takes the accessory flags from the
// Conditions page with each confirmed name (confirmed also gets the name), runs beforeWriting
// once the file is settled, then writes the page of pdfFanCurves->outputKind for the selected
// solution. A file that could not be written is reported. Returns the file written or tried,
// empty when the dialog was cancelled; `written` tells whether it was written. The Curve, Proposal and Sound pages write nothing
// without a selected solution, and no dialog is shown.
std::string MakeResultPagePdf(const std::filesystem::path& folder, const PageContext& window,
                              bool vivCurvesOn,
                              const std::function<void(const std::string&)>& confirmed = {},
                              const std::function<void()>& beforeWriting = {},
                              bool* written = nullptr);

}  // namespace pdffile
