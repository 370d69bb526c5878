/*
 * Covers the marked cells of a grid with rectangles, scanning in reading order and growing each
 * from its first free cell.
 */
#include "world/stagemap/CellRects.h"

std::vector<CellRect> MergeCells(int width, int height, const std::function<bool(int row, int column)>& marked) {
  std::vector<char> used(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  auto free = [&](int r, int c) { return !used[static_cast<size_t>(r) * width + c] && marked(r, c); };
  std::vector<CellRect> rects;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      if (!free(r, c)) continue;
      CellRect rect{r, c, 1, 1};
      while (c + rect.columns < width && free(r, c + rect.columns)) ++rect.columns;
      // A row joins only when all its cells are free. Three marked cells above two give a 1 by 3
      // and a 1 by 2 rectangle.
      for (bool whole = true; whole && r + rect.rows < height;) {
        for (int k = 0; k < rect.columns && whole; ++k) whole = free(r + rect.rows, c + k);
        if (whole) ++rect.rows;
      }
      for (int rr = r; rr < r + rect.rows; ++rr)
        for (int cc = c; cc < c + rect.columns; ++cc) used[static_cast<size_t>(rr) * width + cc] = 1;
      rects.push_back(rect);
    }
  }
  return rects;
}
