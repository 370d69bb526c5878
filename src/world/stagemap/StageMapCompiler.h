#pragma once
// Turns a parsed stage map into the stage's template tree: StageConfig and the navigation surface on the root, floor
// and wall boxes (cells merged into rectangles) on their layers, then spawn points, schedule points, schedule lists,
// vents (in ring order), chests and the gold container with its drop markers, in that hierarchy order. Checks what
// the parts mean together first: every marker described, walls closing the floor, every marker reachable on foot
// from the player's spawn. Runs at load time and in the asset checker.
#include <optional>
#include <string>

#include "engine/templates/AssetProblem.h"
#include "engine/templates/TemplateNode.h"
#include "world/stagemap/StageMap.h"

class StageMapCompiler {
 public:
  // Names of the top-level groups below the stage root, in hierarchy order.
  static constexpr const char* kFloor = "Floor";
  static constexpr const char* kWalls = "Walls";
  static constexpr const char* kSpawnPoints = "SpawnPoints";
  static constexpr const char* kSchedulePoints = "SchedulePoints";
  static constexpr const char* kSchedules = "Schedules";
  static constexpr const char* kVents = "Vents";
  static constexpr const char* kChests = "Chests";
  static constexpr const char* kGold = "Gold";

  static constexpr float kFloorThickness = 0.5f;  // world units below the walking surface (y = 0)

  // Every problem is appended, naming `file` with the row and column or the header line. Returns the tree when the
  // map had no problem.
  static std::optional<engine::TemplateNode> Compile(const StageMap& map, const std::string& file,
                                                     engine::AssetProblems& problems);
  // The tag (and object name) of a schedule point: "Point_" and its letter.
  static std::string PointTag(char letter) { return std::string("Point_") + letter; }
};
