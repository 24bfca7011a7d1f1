// Writes the empty exchange database "Excel.mdb" to the path given on the command line.
#include <cstdio>
#include <exception>

#include "inhouse/core/ExchangeTables.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output Excel.mdb>\n", argv[0]);
    return 2;
  }
  try {
    exchange::CreateExchangeDatabase(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
