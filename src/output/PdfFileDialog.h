#pragma once
// The save dialog of the PDF commands: opens in the given folder with the filter "PDF files
// (*.pdf)|*.PDF", forces ".PDF" onto the name and replaces an existing file only after the
// user agreed ("No" shows the dialog again).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace pdffile {

inline constexpr const char* kFilter = "PDF files (*.pdf)|*.PDF";

// The chosen file's name with its extension (also left in pdfFanCurves->outputFileName), or
// nothing when the dialog was cancelled. confirmed runs with the dialog's name each time the
// user confirms, before the extension is forced.
std::optional<std::string> ChooseFile(const std::filesystem::path& folder,
                                      const std::function<void(const std::string&)>& confirmed = {});

// Shows why a PDF file could not be written.
void ReportWriteError(const std::string& fileName, const std::string& reason);

}  // namespace pdffile
