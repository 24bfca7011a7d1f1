#pragma once
// Reads texts and circles back out of a drawing's content-stream lines.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

struct StreamText {
  double x, y;
  std::string text;
};

inline std::vector<StreamText> Texts(const std::vector<std::string>& lines) {
  std::vector<StreamText> out;
  for (const std::string& l : lines) {
    int sx = 0, sy = 0, n = 0;
    double x = 0, y = 0;
    if (std::sscanf(l.c_str(), "%d 0 0 %d %lf %lf Tm (%n", &sx, &sy, &x, &y, &n) == 4 && n > 0) {
      const std::size_t end = l.rfind(") Tj");
      std::string text;  // PDF strings escape parentheses and backslashes
      for (std::size_t i = std::size_t(n); i < end; ++i) {
        if (l[i] == '\\' && i + 1 < end) ++i;
        text += l[i];
      }
      out.push_back({x, y, text});
    }
  }
  return out;
}

// The text at its position, or nullptr.
inline const StreamText* FindText(const std::vector<StreamText>& texts, const std::string& t) {
  for (const auto& s : texts)
    if (s.text == t) return &s;
  return nullptr;
}

struct StreamCircle {
  double x, y, r;
};

// Circles as DrawCircle writes them: the upper half's curve names both sides and the centre y.
inline std::vector<StreamCircle> Circles(const std::vector<std::string>& lines) {
  std::vector<StreamCircle> out;
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
    double mx = 0, my = 0, c1x = 0, c1y = 0, c2x = 0, c2y = 0, ex = 0, ey = 0;
    if (std::sscanf(lines[i].c_str(), "%lf %lf m", &mx, &my) != 2) continue;
    if (std::sscanf(lines[i + 1].c_str(), "%lf %lf %lf %lf %lf %lf c", &c1x, &c1y, &c2x, &c2y,
                    &ex, &ey) != 6)
      continue;
    if (lines[i + 2] != "S" || !(c2x > c1x) || std::fabs(mx - c1x) > 0.011) continue;
    out.push_back({(c1x + c2x) / 2, ey, (c2x - c1x) / 2});
  }
  return out;
}

inline int CountCircles(const std::vector<StreamCircle>& circles, double r) {
  int n = 0;
  for (const auto& c : circles) n += std::fabs(c.r - r) < 0.011;
  return n;
}

inline bool HasCircle(const std::vector<StreamCircle>& circles, double x, double y, double r) {
  for (const auto& c : circles)
    if (std::fabs(c.x - x) < 0.011 && std::fabs(c.y - y) < 0.011 && std::fabs(c.r - r) < 0.011)
      return true;
  return false;
}
