#pragma once
// What the stage viewer draws, read from a compiled stage template (the tree the stage map compiler produces): floor
// and wall boxes, spawn points, schedule points, vents in ring order, chests, the gold container and its drop markers,
// all in world units with the stage root at the origin. Plain data, built once per (re)load of the map file.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/NavBuildInput.h"
#include "engine/render/Bounds.h"
#include "engine/templates/TemplateNode.h"
#include "world/ScheduleType.h"
#include "world/WorkType.h"

struct ViewerBox {
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};
  glm::vec3 min() const { return center - size * 0.5f; }
  glm::vec3 max() const { return center + size * 0.5f; }
};

struct ViewerSpawn {
  int number = 0;  // 0: the player's, 1..: the NPCs'
  glm::vec3 position{0.f};
};

struct ViewerSchedulePoint {
  char letter = 'a';
  ScheduleType scheduleType = ScheduleType::WAIT;
  WorkType workType = WorkType::FIX;
  float time = 0.f;  // seconds
  glm::vec3 position{0.f};
};

struct ViewerStageLayout {
  std::string id;
  float cellSize = 1.f;  // world units per map cell: markers are sized by it
  std::vector<ViewerBox> floors;
  std::vector<ViewerBox> walls;
  std::vector<ViewerSpawn> spawns;  // number order
  std::vector<ViewerSchedulePoint> points;
  std::vector<glm::vec3> vents;  // ring order: each leads to the next, the last back to the first
  std::vector<glm::vec3> chests;
  bool hasGoldContainer = false;
  glm::vec3 goldContainer{0.f};
  std::vector<glm::vec3> goldDrops;  // world positions (at the drop height)
  int scheduleLists = 0;

  // Reads the compiled tree; groups the tree lacks stay empty.
  static ViewerStageLayout FromTemplate(const engine::TemplateNode& root);
  // What the stage's navigation mesh is made of: the floor boxes' top faces, with the walls standing on them.
  engine::NavBuildInput NavInput(const engine::NavBuildSettings& settings = {}) const;
  // The box around everything drawn (floors, walls and markers); empty for an empty layout.
  engine::Bounds bounds() const;
};
