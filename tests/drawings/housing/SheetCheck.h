#pragma once
// Checks that every path written on a drawing lies on the 792 x 612 sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// The lines of the content stream of a whole drawing file.
inline std::vector<std::string> ContentLines(const std::string& bytes) {
  std::vector<std::string> lines;
  const std::size_t begin = bytes.find("stream\r\n");
  const std::size_t end = bytes.find("endstream", begin);
  if (begin == std::string::npos || end == std::string::npos) return lines;
  // Split in place: a sweep reads back thousands of drawings.
  lines.reserve(std::size_t(std::count(bytes.begin() + std::ptrdiff_t(begin),
                                       bytes.begin() + std::ptrdiff_t(end), '\n')) + 1);
  for (std::size_t at = begin; at < end;) {
    const std::size_t newline = std::min(bytes.find('\n', at), end);
    std::size_t stop = newline;
    if (stop > at && bytes[stop - 1] == '\r') --stop;
    lines.emplace_back(bytes, at, stop - at);
    at = newline + 1;
  }
  return lines;
}

// The numbers among the words of a content-stream line.
inline std::vector<double> LineNumbers(const std::string& line) {
  std::istringstream words(line);
  std::vector<double> v;
  std::string w;
  while (words >> w) {
    char* stop = nullptr;
    const double x = std::strtod(w.c_str(), &stop);
    if (stop && *stop == '\0') v.push_back(x);
  }
  return v;
}

// Every point of a path line (m, l, c, and the corner of re) is finite and on the sheet.
inline void ExpectPathsOnSheet(const std::vector<std::string>& lines, const std::string& what) {
  for (const std::string& line : lines) {
    const bool rect = line.ends_with(" re S");
    const bool path = line.ends_with(" m") || line.ends_with(" l") || line.ends_with(" l S") ||
                      line.ends_with(" c") || rect;
    if (!path) continue;
    ASSERT_EQ(line.find("nan"), std::string::npos) << what << ": " << line;
    ASSERT_EQ(line.find("inf"), std::string::npos) << what << ": " << line;
    std::vector<double> v = LineNumbers(line);
    if (rect) v.resize(2);  // width and height are no points
    ASSERT_EQ(v.size() % 2, 0u) << what << ": " << line;
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
      EXPECT_TRUE(std::isfinite(v[i]) && std::isfinite(v[i + 1]) && v[i] >= 0 && v[i] <= 792 &&
                  v[i + 1] >= 0 && v[i + 1] <= 612)
          << what << ": " << line;
    }
  }
}
