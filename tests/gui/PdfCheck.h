#pragma once
// Checks of a PDF file's bytes in memory, and running the PDF command-line tools.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

namespace pdfcheck {

// Standard output of a shell command (tests only; the paths are the tests' own).
inline std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

// Every line ends CR LF, every cross-reference offset lands on its "N 0 obj", startxref on
// "xref", each /Length equals its stream's bytes, and text objects are balanced.
inline void CheckStructure(const std::string& pdf, int pages) {
  for (std::size_t i = 0; i < pdf.size(); ++i) {
    if (pdf[i] == '\n') {
      ASSERT_TRUE(i > 0 && pdf[i - 1] == '\r') << "bare LF at " << i;
    }
    if (pdf[i] == '\r') {
      ASSERT_TRUE(i + 1 < pdf.size() && pdf[i + 1] == '\n') << "bare CR at " << i;
    }
  }
  ASSERT_EQ(pdf.rfind("%%EOF"), pdf.size() - 5) << "no line end after %%EOF";
  const std::size_t at = pdf.rfind("startxref\r\n");
  ASSERT_NE(at, std::string::npos);
  const std::size_t xref = std::stoul(pdf.substr(at + 11));
  ASSERT_EQ(pdf.compare(xref, 6, "xref\r\n"), 0);
  const int objects = pages == 2 ? 22 : 20;
  const std::string count = "0 " + std::to_string(objects) + "\r\n";
  ASSERT_EQ(pdf.compare(xref + 6, count.size(), count), 0);
  std::size_t entry = xref + 6 + count.size() + 20;  // after the free entry
  for (int n = 1; n < objects; ++n, entry += 20) {
    const std::size_t offset = std::stoul(pdf.substr(entry, 10));
    ASSERT_EQ(pdf.substr(entry + 10, 10), " 00000 n\r\n");
    const std::string head = std::to_string(n) + " 0 obj\r\n";
    EXPECT_EQ(pdf.compare(offset, head.size(), head), 0) << "object " << n;
  }
  EXPECT_NE(pdf.find("/Size " + std::to_string(objects) + "\r\n"), std::string::npos);
  EXPECT_NE(pdf.find("/Count " + std::to_string(pages) + "\r\n"), std::string::npos);

  const std::regex stream("/Length (\\d+)\r\n>>\r\nstream\r\n");
  int streams = 0;
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), stream);
       it != std::sregex_iterator(); ++it, ++streams) {
    const std::size_t start = static_cast<std::size_t>(it->position(0) + it->length(0));
    const std::size_t length = std::stoul((*it)[1].str());
    EXPECT_EQ(pdf.compare(start + length, 13, "\r\nendstream\r\n"), 0);
    const std::string data = pdf.substr(start, length);
    const std::regex bt("(^|\n)BT( |\r)"), et("(^|\n)ET( |\r)");
    const auto count = [&](const std::regex& r) {
      return std::distance(std::sregex_iterator(data.begin(), data.end(), r),
                           std::sregex_iterator());
    };
    EXPECT_EQ(count(bt), count(et));
    EXPECT_GT(count(bt), 0);
    EXPECT_EQ(data.find("nan"), std::string::npos);
    EXPECT_EQ(data.find("inf"), std::string::npos);
  }
  EXPECT_EQ(streams, pages);
}

}  // namespace pdfcheck
