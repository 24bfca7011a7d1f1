// placeholder, replaced by the real generator
#include <cstdio>
int main(int argc, char** argv) {
  if (argc < 2) return 1;
  FILE* f = std::fopen(argv[1], "w");
  if (!f) return 1;
  std::fprintf(f, "#include \"engine/SaturationTable.h\"\nnamespace saturation { const double kTable[kEntries] = {}; }\n");
  std::fclose(f);
  return 0;
}
