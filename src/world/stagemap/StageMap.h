#pragma once
// A stage map as its author wrote it (see docs/stage-maps.md): the header values and the character grid, with the
// file lines they came from so later checks can point at them. Produced by StageMapParser, read by StageMapCompiler.
#include <string>
#include <vector>

#include "world/ScheduleType.h"
#include "world/WorkType.h"

struct StageMapPoint {
  char letter = 'a';  // its mark in the grid
  ScheduleType scheduleType = ScheduleType::WAIT;
  WorkType workType = WorkType::FIX;
  float time = 0.f;  // seconds
  int line = 0;      // header line, 1-based
};

struct StageMapList {
  std::vector<char> points;  // visiting order (letters); empty for a random pick
  bool random = false;
  int randomCount = 0;  // 0: 3 to 6 points
  int line = 0;
};

struct StageMap {
  std::string id;              // the template name ("Stage_00")
  float cellSize = 1.f;        // world units per grid cell
  float wallHeight = 2.f;      // world units
  float goldInterval = 2.f;    // seconds between gold drops
  float goldHeight = 2.f;      // drop height of the gold markers, world units
  std::vector<int> ventOrder;  // ring order as 1-based reading-order numbers of the vents; empty: reading order
  int ventOrderLine = 0;
  std::vector<StageMapPoint> points;
  std::vector<StageMapList> lists;

  std::vector<std::string> grid;  // rows top to bottom, each padded with ' ' to `width`
  int width = 0;
  int gridLine = 0;  // file line of the first grid row, 1-based

  int height() const { return static_cast<int>(grid.size()); }
  char At(int row, int column) const {
    return (row < 0 || column < 0 || row >= height() || column >= width) ? ' ' : grid[row][column];
  }
  // "row 3, column 7 (line 14)" for a cell given 0-based.
  std::string CellText(int row, int column) const {
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) + " (line " +
           std::to_string(gridLine + row) + ")";
  }
};
