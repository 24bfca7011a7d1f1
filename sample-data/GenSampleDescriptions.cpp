// Writes the sample fan descriptions "descript.txt" to the path given on the command line: one
// entry per fan type of the sample database, lines ending in CR LF.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "SampleFans.h"

namespace {

// Three or four lines of at most 80 characters per fan type.
const std::map<std::string, std::vector<const char*>> kDescriptions = {
    {"H",
     {"High efficiency airfoil bladed wheel for clean air at medium pressures.",
      "Hollow formed blades give quiet running and a non-overloading power curve.",
      "Suited to ventilation, process air and forced draft service."}},
    {"HDW",
     {"Double width, double inlet version of the single width airfoil fan.",
      "Nearly twice the flow of a single width wheel of the same diameter.",
      "Used where large clean air volumes must move at moderate pressure.",
      "Inlets on both sides of the housing; arrangement 3 or 7 drives."}},
    {"J",
     {"Backward curved single thickness blades for clean or lightly dusty air.",
      "Good efficiency with a non-overloading power curve.",
      "A rugged choice for general industrial ventilation."}},
    {"JDW",
     {"Double width, double inlet version of the backward curved fan.",
      "High volumes at moderate pressures with a compact housing.",
      "For clean or lightly dusty air."}},
    {"K",
     {"Backward inclined flat bladed wheel for air with light dust loads.",
      "Flat blades shed dust and are simple to repair in the field.",
      "Non-overloading power curve over the whole operating range."}},
    {"KDW",
     {"Double width, double inlet version of the backward inclined flat fan.",
      "Large volumes of lightly dusty air at moderate pressures.",
      "Inlets on both sides of the housing."}},
    {"W",
     {"Radial bladed wheel for material handling and heavy dust loads.",
      "Open radial blades pass chips, fibres and granular material.",
      "Heavy construction resists wear and abrasion.",
      "Power rises with flow: size the motor for the full range."}},
    {"KVL",
     {"Radial tip wheel for dirty air at medium to high pressures.",
      "Curved blade roots with radial tips resist build-up of material.",
      "Efficiency between the radial and the backward inclined designs."}},
    {"XJ",
     {"Narrow radial wheel for high pressure at low volumes.",
      "Used for combustion air, conveying and process blowers.",
      "Stable operation far down the pressure curve."}},
    {"NVE",
     {"Backward inclined fan with an outlet evase for pressure regain.",
      "The evase turns outlet velocity into static pressure.",
      "For clean air where the outlet opens to the atmosphere."}},
    {"ZMN",
     {"Heavy duty airfoil fan for continuous process service.",
      "Thick plate housing and wheel for high temperatures and speeds.",
      "High efficiency for induced draft and large process systems."}},
    {"ZMN2",
     {"Double width, double inlet version of the heavy duty airfoil fan.",
      "Very large volumes at high efficiency for process systems.",
      "Thick plate construction for continuous service."}},
    {"UC",
     {"Backward curved utility fan in the smaller sizes.",
      "Compact housing for building services and light industrial use.",
      "Quiet running with a non-overloading power curve."}},
    {"GOX",
     {"Radial tip wheel built for hot gas service.",
      "Heat resistant alloys and shaft coolers for high gas temperatures.",
      "For kiln, dryer and furnace exhaust systems."}},
};

// Counted in bytes without the CR LF, so a line of exactly 80 still passes and takes 82 bytes in
// the output.
constexpr std::size_t kMaxLine = 80;

}  // namespace

// Builds the whole text in memory and checks it before any file is opened, so a missing
// description or a broken limit leaves the disk untouched. Exit code 2 means a wrong command line,
// 1 any other failure.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output descript.txt>\n", argv[0]);
    return 2;
  }
  std::string text;
  int lines = 0;
  bool ok = true;
  // Every output line must go through here, since this keeps the length check and the line count
  // in step with the text. A line that is too long is still appended; ok stays false from then on
  // and the check after the loop rejects the whole text.
  auto line = [&](const std::string& s) {
    ok = ok && s.size() <= kMaxLine;
    text += s + "\r\n";
    ++lines;
  };
  // Entries come out in the order of FanTypeNames, not in the sorted order of the map. Each takes
  // four lines plus its description: "H" gives "#", the code, the family, three lines of text and
  // an empty line, seven in all.
  for (const sample::FanTypeName& type : sample::FanTypeNames()) {
    const auto entry = kDescriptions.find(type.code);
    // The code must match the map key exactly, so a type added to the sample database needs an
    // entry in kDescriptions too, or the run stops here.
    if (entry == kDescriptions.end()) {
      std::fprintf(stderr, "no description for %s\n", type.code);
      return 1;
    }
    line("#");
    line(type.code);
    line(type.family);
    for (const char* s : entry->second) line(s);
    line("");
  }
  // At most 199 lines pass. The 14 types now give 56 fixed lines and 44 of description, 100
  // together.
  if (!ok || lines >= 200) {
    std::fprintf(stderr, "descriptions do not fit the file's limits\n");
    return 1;
  }
  const std::string out = argv[1];
  const std::string temp = out + ".tmp";
  // Binary mode keeps the CR LF pairs as they are; text mode on Windows would turn each LF into a
  // further CR LF.
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  ok = f != nullptr && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Buffered data may reach the disk only on closing, so a failure here counts as a failed write.
  // The fclose stands before ok so that the file is closed even after a short write.
  if (f != nullptr) ok = (std::fclose(f) == 0) && ok;
  // The rename is tried only after a complete write, so until then a file already at the target
  // keeps its old content.
  if (!ok || std::rename(temp.c_str(), out.c_str()) != 0) {
    std::remove(temp.c_str());
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
