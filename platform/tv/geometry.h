// Points and rectangles of the text screen; a rectangle's right and bottom edges are exclusive.
#pragma once

#include <algorithm>

namespace tv {

struct TPoint {
  int X = 0;
  int Y = 0;

  friend bool operator==(const TPoint&, const TPoint&) = default;
  TPoint& operator+=(TPoint p) { X += p.X; Y += p.Y; return *this; }
  TPoint& operator-=(TPoint p) { X -= p.X; Y -= p.Y; return *this; }
  friend TPoint operator+(TPoint a, TPoint b) { return a += b; }
  friend TPoint operator-(TPoint a, TPoint b) { return a -= b; }
};

// (A.X, A.Y) is the top-left cell, (B.X, B.Y) the cell just beyond the bottom-right one:
// TRect(23, 5, 63, 17) is 40 columns by 12 rows.
struct TRect {
  TPoint A;
  TPoint B;

  constexpr TRect() = default;
  constexpr TRect(int ax, int ay, int bx, int by) : A{ax, ay}, B{bx, by} {}
  constexpr TRect(TPoint a, TPoint b) : A(a), B(b) {}

  friend bool operator==(const TRect&, const TRect&) = default;

  int Width() const { return B.X - A.X; }
  int Height() const { return B.Y - A.Y; }
  bool Empty() const { return A.X >= B.X || A.Y >= B.Y; }
  bool Contains(TPoint p) const { return p.X >= A.X && p.X < B.X && p.Y >= A.Y && p.Y < B.Y; }

  TRect& Move(int dx, int dy) { A.X += dx; A.Y += dy; B.X += dx; B.Y += dy; return *this; }
  // Widens (or with negative values narrows) the rectangle on every side.
  TRect& Grow(int dx, int dy) { A.X -= dx; A.Y -= dy; B.X += dx; B.Y += dy; return *this; }
  // The common part; an empty rectangle when there is none.
  TRect& Intersect(const TRect& r) {
    A.X = std::max(A.X, r.A.X); A.Y = std::max(A.Y, r.A.Y);
    B.X = std::min(B.X, r.B.X); B.Y = std::min(B.Y, r.B.Y);
    return *this;
  }
  // The smallest rectangle holding both.
  TRect& Union(const TRect& r) {
    A.X = std::min(A.X, r.A.X); A.Y = std::min(A.Y, r.A.Y);
    B.X = std::max(B.X, r.B.X); B.Y = std::max(B.Y, r.B.Y);
    return *this;
  }
};

}  // namespace tv
