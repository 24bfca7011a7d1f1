#pragma once
// The one rule by which a table cell's text is made to fit its column, whatever draws it (a
// canvas, a grid on screen, a PDF page): the size is lowered step by step until the text is no
// wider than the room, never below 1.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// The largest size from size down to 1 at which widthAt(size) is at most room; size itself when
// the text fits already.
template <class WidthAt>
int FittedTextSize(int size, double room, WidthAt widthAt) {
  while (size > 1 && widthAt(size) > room) --size;
  return std::max(size, 1);
}

// The least size a text beside others of size is written at: 60 % of it, rounded up. A text
// that would need less moves or goes on over more lines instead.
inline int LegibleTextSize(int size) { return (6 * size + 9) / 10; }

// Where a text too long for one line breaks: after the most characters (one at least) that
// are no wider than room by widthOf(prefix), back at a blank where those have one.
template <class WidthOf>
std::size_t LineBreak(const std::string& text, double room, WidthOf widthOf) {
  std::size_t n = text.size();
  while (n > 1 && widthOf(text.substr(0, n)) > room) --n;
  const std::size_t blank = n < text.size() ? text.rfind(' ', n) : std::string::npos;
  if (blank != std::string::npos && blank > 0) n = blank;
  return n;
}

// A text broken into lines by LineBreak, at most maxLines of them: the last takes what is left.
template <class WidthOf>
std::vector<std::string> BrokenLines(const std::string& text, double room, WidthOf widthOf,
                                     std::size_t maxLines) {
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < text.size() && lines.size() < maxLines;) {
    const std::string rest = text.substr(from);
    const std::size_t n =
        lines.size() + 1 == maxLines ? rest.size() : LineBreak(rest, room, widthOf);
    lines.push_back(rest.substr(0, n));
    from = text.find_first_not_of(' ', from + n);
    if (from == std::string::npos) break;
  }
  return lines;
}

}  // namespace platform
