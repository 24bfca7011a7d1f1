// Writes the sample conversion tables "Convert.dat" to the path given on the command line: one
// row from each English unit of the units dialog to each of its metric units, and a few common
// units besides.
#include <cstdio>
#include <span>
#include <string>

#include "output/UnitFactorTables.h"
#include "tools/core/ConversionTables.h"

namespace {

int Unit(ConversionTables& tables, const std::string& name) {
  const int found = tables.FindUnit(name);
  return found >= 0 ? found : tables.AddUnit(name);
}

bool AddRow(ConversionTables& tables, const std::string& from, const std::string& to,
            double multiplier, double base) {
  const int f = Unit(tables, from);
  const int t = Unit(tables, to);
  return f >= 0 && t >= 0 && tables.AddFactor(f, t, multiplier, base);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output Convert.dat>\n", argv[0]);
    return 2;
  }
  ConversionTables tables;
  bool ok = true;
  for (const UnitQuantity& quantity : unittables::kQuantities) {
    const std::span<const UnitTableRow> rows = quantity.rows;
    // Temperatures convert by formula (below); tip speed has no unit labels.
    if (rows.empty() || rows[0].label == nullptr || rows[0].factor == 0.0) continue;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      ok = ok && AddRow(tables, rows[0].label, rows[i].label, rows[i].factor, 0.0);
    }
  }
  ok = ok && AddRow(tables, "\xB0" "F", "\xB0" "C", 5.0 / 9.0, -32.0);
  ok = ok && AddRow(tables, "\xB0" "C", "K", 1.0, 273.15);
  ok = ok && AddRow(tables, "in", "mm", 25.4, 0.0);
  ok = ok && AddRow(tables, "psi", "kPa", 6.894757, 0.0);
  if (!ok || !tables.Save(argv[1])) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
