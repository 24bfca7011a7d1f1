#pragma once
// The maker's emblem: a fan wheel (spokes, three blades, rim and hub rings) with a bold black
// plate across it, set off by a white margin, that carries two white letters. Every point is an offset (dx, dy) from the
// logo's base point, dx to the right and dy downwards, so a page with y up places it at
// (x + dx, y - dy) and a canvas with y down at (x + dx, y + dy). The wheel's centre is (29, 30);
// the whole emblem is about 50 points across.
#include <array>

namespace emblem {

struct Point {
  double dx;
  double dy;
};

struct Stroke {
  int width;
  bool white;
  int x1, y1, x2, y2;  // whole offsets
};

// A closed outline of a line and two cubic curves, filled black.
struct Blade {
  Point start;
  Point lineTo;
  std::array<Point, 3> curve1;
  std::array<Point, 3> curve2;
};

// A ring of two cubic half circles, stroked.
struct Ring {
  Point start;
  std::array<Point, 3> curve1;
  std::array<Point, 3> curve2;
};

inline constexpr Point kCentre = {29.0, 30.0};

// Thin spokes from the hub to the rim.
inline constexpr std::array<Stroke, 3> kSpokes = {{
    {1, false, 29, 26, 29, 10},
    {1, false, 25, 31, 11, 40},
    {1, false, 32, 31, 46, 40},
}};

inline constexpr std::array<Blade, 3> kBlades = {{
    {{27.0000, 26.5359},
     {11.3835, 22.8825},
     {{{12.2138, 20.8275}, {13.3972, 18.9336}, {14.8802, 17.2865}}},
     {{{21.3588, 19.4828}, {25.9314, 23.7084}, {27.0000, 26.5359}}}},
    {{27.0000, 33.4641},
     {31.6443, 48.8151},
     {{{29.4495, 49.1236}, {27.2176, 49.0456}, {25.0497, 48.5848}}},
     {{{23.7124, 41.8761}, {25.0856, 35.8033}, {27.0000, 33.4641}}}},
    {{33.0000, 30.0000},
     {43.9722, 18.3024},
     {{{45.3367, 20.0490}, {46.3852, 22.0208}, {47.0701, 24.1287}}},
     {{{41.9288, 28.6411}, {35.9829, 30.4883}, {33.0000, 30.0000}}}},
}};

// Rim (radius 20), outer ring (22) and hub (3.5).
inline constexpr std::array<Ring, 3> kRings = {{
    {{49.0000, 30.0000},
     {{{49.0000, 3.3333}, {9.0000, 3.3333}, {9.0000, 30.0000}}},
     {{{9.0000, 56.6667}, {49.0000, 56.6667}, {49.0000, 30.0000}}}},
    {{51.0000, 30.0000},
     {{{51.0000, 0.6667}, {7.0000, 0.6667}, {7.0000, 30.0000}}},
     {{{7.0000, 59.3333}, {51.0000, 59.3333}, {51.0000, 30.0000}}}},
    {{32.5000, 30.0000},
     {{{32.5000, 25.3333}, {25.5000, 25.3333}, {25.5000, 30.0000}}},
     {{{25.5000, 34.6667}, {32.5000, 34.6667}, {32.5000, 30.0000}}}},
}};

// The plate: three thick black bars stacked without a gap behind the two white letters.
inline constexpr std::array<Stroke, 3> kPlate = {{
    {8, false, 22, 20, 42, 20},
    {8, false, 22, 28, 42, 28},
    {9, false, 22, 36, 42, 36},
}};

// A white margin that sets the plate off from the wheel, then the black edges that square the
// plate off.
inline constexpr std::array<Stroke, 8> kDetails = {{
    {2, true, 19, 13, 19, 44},
    {3, true, 18, 14, 46, 14},
    {2, true, 45, 13, 45, 44},
    {2, true, 18, 43, 46, 43},
    {2, false, 21, 16, 21, 41},
    {2, false, 43, 16, 43, 41},
    {1, false, 22, 16, 42, 16},
    {1, false, 22, 41, 42, 41},
}};

// The two white letters on the plate: the first and last letter of the maker's name, their
// base points as offsets from the wheel's centre (y up) and their sizes.
struct Letter {
  const char* text;
  double dx;
  double dy;
  int size;
};
inline constexpr std::array<Letter, 2> kLetters = {{{"O", -3.0, 2.0, 9}, {"V", -4.5, -11.5, 8}}};

}  // namespace emblem
