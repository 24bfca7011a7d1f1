#pragma once
// The texts and rules of one page of a result-page PDF, read back from its content stream, with
// the room each text takes in its standard font (measured from the fonts' own metric files, not
// from the writer's width tables): enough to see whether table cells run into each other or
// across the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "drawings/AfmMetrics.h"

namespace pdfboxes {

struct TextBox {
  std::string text;  // unescaped Windows-1252 bytes
  int font = 0, size = 0, scale = 1;
  int red = 0, green = 0, blue = 0;  // its colour, each 0 or 1
  double x = 0, y = 0, right = 0;    // baseline start and end, points
  double Top() const { return y + 0.72 * size * scale; }
  double Bottom() const { return y - 0.2 * size * scale; }
};

struct Rule {
  int x1, y1, x2, y2;
};

struct Page {
  std::vector<TextBox> texts;
  std::vector<Rule> rules;
  const TextBox* Find(const std::string& text) const {
    for (const TextBox& t : texts) {
      if (t.text == text) return &t;
    }
    return nullptr;
  }
};

// The advance of a text in standard font /F<font> at size points, from the font's metrics.
inline double Width(int font, double size, const std::string& bytes) {
  return afm::Measure(font, size, 1, 1, bytes).width;
}

inline std::string Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) ++i;
    out += s[i];
  }
  return out;
}

// Page n (from 1) of the file at path.
inline Page Read(const std::string& path, int n) {
  std::ifstream in(path, std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t at = 0;
  for (int i = 0; i < n; ++i) {
    at = pdf.find("stream\r\n%Page", at);
    if (at == std::string::npos) return {};
    at += 8;
  }
  const std::string data = pdf.substr(at, pdf.find("endstream", at) - at);
  Page page;
  const std::regex text(
      "BT 0 TL /F(\\d+) (\\d+) Tf (\\d+) (\\d+) (\\d+) rg\r\n(\\d+) 0 0 \\d+ +(-?[0-9.]+) "
      "+(-?[0-9.]+) "
      "Tm \\((.*)\\) Tj\r\n");
  for (auto it = std::sregex_iterator(data.begin(), data.end(), text); it != std::sregex_iterator();
       ++it) {
    TextBox t;
    t.font = std::stoi((*it)[1]);
    t.size = std::stoi((*it)[2]);
    t.red = std::stoi((*it)[3]);
    t.green = std::stoi((*it)[4]);
    t.blue = std::stoi((*it)[5]);
    t.scale = std::stoi((*it)[6]);
    t.x = std::stod((*it)[7]);
    t.y = std::stod((*it)[8]);
    t.text = Unescape((*it)[9]);
    t.right = t.x + t.scale * Width(t.font, t.size, t.text);
    page.texts.push_back(t);
  }
  const std::regex line("RG \\[\\] 0 d 0 J \\d+ w (-?\\d+) (-?\\d+) m (-?\\d+) (-?\\d+) l S");
  for (auto it = std::sregex_iterator(data.begin(), data.end(), line); it != std::sregex_iterator();
       ++it) {
    page.rules.push_back(
        {std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4])});
  }
  return page;
}

// The texts among cells stay apart, and no vertical rule runs through one of them.
inline void ExpectCellsApart(const Page& page, const std::vector<std::string>& cells,
                             const std::string& what) {
  std::vector<const TextBox*> boxes;
  for (const TextBox& t : page.texts) {
    if (!t.text.empty() && std::find(cells.begin(), cells.end(), t.text) != cells.end()) {
      boxes.push_back(&t);
    }
  }
  EXPECT_GE(boxes.size(), cells.size() / 2) << what << ": the cells are written";
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const TextBox& a = *boxes[i];
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const TextBox& b = *boxes[j];
      const bool across =
          a.x < b.right && b.x < a.right && a.Bottom() < b.Top() && b.Bottom() < a.Top();
      EXPECT_FALSE(across) << what << ": \"" << a.text << "\" runs into \"" << b.text << "\"";
    }
    for (const Rule& r : page.rules) {
      if (r.x1 != r.x2) continue;
      const bool cuts =
          r.x1 > a.x && r.x1 < a.right && std::min(r.y1, r.y2) < a.y && std::max(r.y1, r.y2) > a.y;
      EXPECT_FALSE(cuts) << what << ": a rule at " << r.x1 << " cuts \"" << a.text << "\"";
    }
  }
}

}  // namespace pdfboxes
