#pragma once
// Requests for the drawings tests, and the output of the PDF checking tools they run.
#include <cstdio>
#include <string>

#include "drawings/sheet/DrawingRequest.h"

inline DrawingRequest SampleRequest(int fanType, const std::string& size,
                                    const std::string& arrangement,
                                    const std::string& discharge = "Up Blast", int rotation = 0) {
  DrawingRequest r;
  r.fanTypeIndex = fanType;
  r.sizeText = size;
  r.arrangementText = arrangement;
  r.dischargeText = discharge;
  r.rotationIndex = rotation;
  r.frameText = "213T";
  r.classIndex = 0;
  r.date = std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{12},
                                       std::chrono::day{4}};
  return r;
}

// What a shell command (qpdf, pdftotext) writes to its standard output.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}
