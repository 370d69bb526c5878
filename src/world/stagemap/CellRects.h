#pragma once
// Merges the marked cells of a grid into few axis-aligned rectangles (greedy: widest run first, then as many rows
// down as the run stays whole), so a stage gets a handful of wall and floor boxes instead of one per cell.
#include <functional>
#include <vector>

struct CellRect {
  int row = 0, column = 0;    // top-left cell, 0-based
  int rows = 0, columns = 0;  // size in cells
};

// Every marked cell lies in exactly one rectangle; rectangles come in reading order of their top-left cells.
std::vector<CellRect> MergeCells(int width, int height, const std::function<bool(int row, int column)>& marked);
