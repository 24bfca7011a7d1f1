// Whole Arrangement 8, 9f and small 9s drawings on the sample record: the side annotations'
// notes reach the page text, no figure reads "N/A", and qpdf accepts the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "drawings/DrawingFixture.h"
#include "drawings/sheet/DrawingRules.h"
#include "drawings/sheet/PDFDrawings.h"
#include "gui/PdfCheck.h"

namespace {

using pdfcheck::Shell;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The type and size pair that picks one fan; both go into the drawing request, and the size also
// decides whether the stiffener note is due.
struct Fan {
  int type;
  int size;
};

TEST(SideAnnotationSheets, NotesOnEveryArrangement8And9Drawing) {
  ASSERT_EQ(std::system("qpdf --version > /dev/null 2>&1"), 0)
      << "qpdf is not installed: scripts/setup.sh installs it";
  ASSERT_EQ(std::system("pdftotext -v > /dev/null 2>&1"), 0)
      << "pdftotext is not installed: scripts/setup.sh installs it";
  // The process id in the name keeps test runs going at the same time from writing over each
  // other's drawing.pdf.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("drovan-side-annotations-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Family 1, 2 and 3, small and large; KVL 11 carries the side-stiffener note.
  const Fan fans[] = {{0, 245}, {0, 600}, {5, 11}, {5, 17}, {5, 33}, {9, 330}, {9, 600}};
  int checked = 0;
  for (const Fan& fan : fans) {
    for (const std::string& arrangement : drawing::OfferedArrangements(fan.type, fan.size)) {
      const bool arr8 = arrangement == "Arrangement 8";
      const bool arr9 = arrangement == "Arrangement 9f" || arrangement == "Arrangement 9s";
      if (!arr8 && !arr9) continue;
      for (const std::string& discharge :
           drawing::OfferedDischarges(fan.type, arrangement, fan.size)) {
        for (int rotation : {0, 1}) {
          const std::string what = std::to_string(fan.type) + " " + std::to_string(fan.size) +
                                   " " + arrangement + " " + discharge + " " +
                                   std::to_string(rotation);
          PDFDrawings d;
          std::string bytes;
          // A fatal check, because nothing after it means anything without composed bytes.
          // smallSize is read from d only after this call, since a fresh PDFDrawings has not seen
          // the request before.
          ASSERT_TRUE(d.ComposeDrawing(SampleRequest(fan.type, std::to_string(fan.size),
                                                     arrangement, discharge, rotation),
                                       &bytes))
              << what;
          // The large 9s sizes are drawn with the Arrangement 1 annotations.
          if (arrangement == "Arrangement 9s" && !d.smallSize) continue;
          // PDF writes text strings in parentheses, so this finds a string that is N/A as a whole
          // in the raw bytes. It needs no outside program and so covers each discharge and both
          // rotations.
          EXPECT_FALSE(Has(bytes, "(N/A)")) << what;
          // Only the unrotated Up Blast drawing goes on to qpdf and pdftotext, so a fan and
          // arrangement add at most one to checked.
          if (discharge != "Up Blast" || rotation != 0) continue;
          const std::filesystem::path file = dir / "drawing.pdf";
          // The temporary stream is closed at the end of this statement, so the file is complete
          // before qpdf opens it. The next drawing overwrites it.
          std::ofstream(file, std::ios::binary) << bytes;
          EXPECT_TRUE(Has(Shell("qpdf --check '" + file.string() + "' 2>&1"),
                          "No syntax or stream encoding errors"))
              << what;
          const std::string text = Shell("pdftotext '" + file.string() + "' - 2>&1");
          EXPECT_TRUE(Has(text, "INLET FLANGE")) << what;
          EXPECT_TRUE(Has(text, "IS OPTIONAL")) << what;
          EXPECT_FALSE(Has(text, "N/A")) << what;
          // Comparing with arr9 tests both ways: the keyway note must be on Arrangement 9 and must
          // be missing on Arrangement 8.
          EXPECT_EQ(Has(text, "KEYWAY"), arr9) << what;
          if (arr9) {
            // An empty string is found in any text, so the search on the next line proves
            // something only when this holds.
            EXPECT_FALSE(d.keywayText[0].empty()) << what;
            EXPECT_TRUE(Has(text, d.keywayText[0])) << what;
          }
          // Of the fans above only type 5 size 11 in Arrangement 9 meets this; sizes 17 and 33,
          // and size 11 in Arrangement 8, must lack the note.
          EXPECT_EQ(Has(text, "SIZE 5 - 11 DO NOT"), arr9 && fan.type == 5 && fan.size < 12)
              << what;
          // Without the count the test would also pass if the offer lists came back empty.
          ++checked;
        }
      }
    }
  }
  // Each offered 8 and 9f drawing, and 9s for the small sizes.
  EXPECT_EQ(checked, 14);
  std::filesystem::remove_all(dir);
}

}  // namespace
