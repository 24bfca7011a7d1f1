#pragma once
// How far a straight text of the drawings reaches from its start point: its advance along the
// baseline and the lowest and highest ink of its glyphs, in page points.
#include <string_view>

struct TextExtent {
  double width = 0;  // from the start point to the end of the last advance
  double low = 0;    // lowest ink, from the baseline (negative below it); 0 for no ink
  double high = 0;   // highest ink, from the baseline; 0 for no ink
};

// A text in Windows-1252 bytes, written in font 1 to 14 at size and the text scales.
TextExtent MeasureText(int font, double size, double scaleX, double scaleY,
                       std::string_view cp1252);
