/*
 * Checks a parsed map as a whole and then turns it into a tree of template nodes. Collect sorts
 * the marker cells into lists by kind, the checks read those lists and append problems, and Build
 * reads them again to place nodes. Build runs only when the checks added no problem, so it leans
 * on what they establish: spawn numbers without gaps, one cell and one description per schedule
 * point, a complete vent ring. CheckVents also fills the ring that Build walks, so it is more than
 * a check and has to come first.
 */
#include "world/stagemap/StageMapCompiler.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "engine/util/EnumNames.h"
#include "engine/util/Random.h"
#include "world/stagemap/CellRects.h"
#include "world/stagemap/StageLayers.h"
#include "world/stagemap/StageMapLegend.h"
#include "world/stagemap/StageNavigation.h"

namespace {

using nlohmann::json;

// Zero-based grid position: row 0 is the first row of the text, column 0 its first character.
struct Cell {
  int row = 0, column = 0;
};

json Vec(glm::vec3 v) { return json::array({v.x, v.y, v.z}); }

// Stable across platforms and runs: random schedule lists are picked once, when the map is compiled.
std::uint64_t SeedOf(const std::string& id, size_t listIndex) {
  // The hash works on fixed 64-bit unsigned values, where overflow wraps by definition. The cast
  // to unsigned char matters because plain char is signed on some platforms, which would change
  // the result for bytes above 127. Mixing in the list index gives the random lists of one map
  // different seeds.
  std::uint64_t h = 1469598103934665603ull;
  for (char c : id) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h ^ (static_cast<std::uint64_t>(listIndex) * 0x9E3779B97F4A7C15ull);
}

// Serves a single Run: Collect appends to the member lists, so a second Run on the same object
// would find every marker twice and report duplicates.
class Compiler {
 public:
  Compiler(const StageMap& map, const std::string& file, engine::AssetProblems& problems)
      : map_(map), file_(file), problems_(problems) {}

  std::optional<engine::TemplateNode> Run() {
    // The caller's list may already hold problems from other files, so success means that the
    // count did not grow, not that the list is empty. The checks run through without stopping at
    // the first failure, so one pass reports the faults of all of them.
    const size_t before = problems_.size();
    Collect();
    CheckSpawns();
    CheckPoints();
    CheckLists();
    CheckVents();
    CheckGold();
    CheckEnclosure();
    CheckReachable();
    if (problems_.size() != before) return std::nullopt;
    return Build();
  }

 private:
  void Problem(std::string where, std::string message) {
    problems_.push_back({file_, std::move(where), std::move(message)});
  }
  void CellProblem(Cell c, std::string message) { Problem(map_.CellText(c.row, c.column), std::move(message)); }
  static std::string Line(int line) { return "line " + std::to_string(line); }

  // Centre of a cell in world units, with the middle of the grid at the origin. Columns run toward
  // +x and rows toward -z, so the first row of the text lies at the largest z. In a map 4 wide and
  // 2 high with cell size 1, row 0, column 0 gives x = 0.5 - 2 = -1.5 and z = 1 - 0.5 = 0.5.
  glm::vec3 CellCentre(Cell c, float y = 0.f) const {
    const float s = map_.cellSize;
    return {(static_cast<float>(c.column) + 0.5f) * s - static_cast<float>(map_.width) * s * 0.5f, y,
            static_cast<float>(map_.height()) * s * 0.5f - (static_cast<float>(c.row) + 0.5f) * s};
  }

  // Scans row by row, left to right. This reading order is what the vent numbers in 'ventOrder'
  // refer to, and it decides which of two equal markers counts as the first. Duplicates are kept
  // here so that the checks can point at them.
  void Collect() {
    for (int r = 0; r < map_.height(); ++r) {
      for (int c = 0; c < map_.width; ++c) {
        const char ch = map_.At(r, c);
        const Cell cell{r, c};
        if (stagemap::IsSpawn(ch))
          spawns_[ch - '0'].push_back(cell);
        else if (stagemap::IsSchedulePoint(ch))
          pointCells_[ch].push_back(cell);
        else if (ch == stagemap::kVent)
          vents_.push_back(cell);
        else if (ch == stagemap::kChest)
          chests_.push_back(cell);
        else if (ch == stagemap::kGoldContainer)
          containers_.push_back(cell);
        else if (ch == stagemap::kGoldDrop)
          drops_.push_back(cell);
      }
    }
  }

  void CheckSpawns() {
    if (spawns_[0].empty()) Problem("", "no player spawn: mark the player's start with '0'");
    for (int n = 0; n <= 9; ++n) {
      // Starts at the second cell, so the first marker is accepted and each further one is
      // reported against it.
      for (size_t k = 1; k < spawns_[n].size(); ++k)
        CellProblem(spawns_[n][k], "spawn point " + std::to_string(n) + " is marked twice (first at " +
                                       map_.CellText(spawns_[n][0].row, spawns_[n][0].column) + ")");
      // Compares with the number just below, so a gap is reported once, at its upper end: with 0,
      // 1, 4 and 5 marked, 4 is reported and 5 is not. Number 1 is left to the check after the
      // loop, which also covers a map without any NPC spawn.
      if (n > 1 && !spawns_[n].empty() && spawns_[n - 1].empty())
        CellProblem(spawns_[n][0], "spawn point " + std::to_string(n) + " without spawn point " +
                                       std::to_string(n - 1) + ": number the NPC spawns 1, 2, 3, ... without gaps");
    }
    if (spawns_[1].empty()) Problem("", "no NPC spawn: mark at least one with '1'");
  }

  // Matches grid and header in both directions: a letter in the grid needs a description, and a
  // described letter needs a cell. Build depends on the first half when it looks up the
  // description of each marked letter.
  void CheckPoints() {
    for (const auto& [letter, cells] : pointCells_) {
      for (size_t k = 1; k < cells.size(); ++k)
        CellProblem(cells[k], std::string("schedule point '") + letter + "' is marked twice (first at " +
                                  map_.CellText(cells[0].row, cells[0].column) + ")");
      if (!Described(letter))
        CellProblem(cells[0], std::string("schedule point '") + letter + "' has no 'point " + letter + ":' line");
    }
    for (const StageMapPoint& p : map_.points)
      if (pointCells_.find(p.letter) == pointCells_.end())
        Problem(Line(p.line), std::string("point ") + p.letter + " is not marked in the grid");
  }

  bool Described(char letter) const {
    for (const StageMapPoint& p : map_.points)
      if (p.letter == letter) return true;
    return false;
  }

  void CheckLists() {
    if (map_.lists.empty()) Problem("", "no schedule list: add 'list: a b c' lines (one crewmate per list)");
    for (const StageMapList& list : map_.lists) {
      // A random list carries no letters of its own, so the loop below has nothing to test for it.
      // It draws from the marked points and would come out empty without them.
      if (list.random && map_.points.empty()) Problem(Line(list.line), "list: random needs schedule points");
      // A letter must be both described and marked, since the list ends up holding paths to nodes
      // that are built from the marked cells. A letter may appear more than once in a list.
      for (char letter : list.points)
        if (!Described(letter) || pointCells_.find(letter) == pointCells_.end())
          Problem(Line(list.line), std::string("list: no schedule point '") + letter + "' in this map");
    }
  }

  // Validates the vents and fills ring_, turning the 1-based numbers of the header into 0-based
  // indices of vents_. 'ventOrder: 2 3 1' gives ring_ 1, 2, 0. Without that line the ring follows
  // reading order.
  void CheckVents() {
    if (vents_.size() == 1) CellProblem(vents_[0], "a single vent leads nowhere: add another 'V' or remove it");
    // Header lines are counted from 1, so 0 stands for a map without a 'ventOrder' line.
    if (!map_.ventOrderLine) {
      for (size_t i = 0; i < vents_.size(); ++i) ring_.push_back(static_cast<int>(i));
      return;
    }
    std::vector<int> sorted = map_.ventOrder;
    std::sort(sorted.begin(), sorted.end());
    bool permutation = sorted.size() == vents_.size();
    // Once sorted, a complete order without repeats reads 1, 2, 3, ... For three vents, '1 3 3'
    // sorts to 1, 3, 3 and fails at i = 1, where 2 is expected. The size test before it catches
    // missing or surplus numbers and ends the loop at once.
    for (size_t i = 0; permutation && i < sorted.size(); ++i) permutation = sorted[i] == static_cast<int>(i) + 1;
    if (!permutation) {
      Problem(Line(map_.ventOrderLine), "ventOrder: expected each of the " + std::to_string(vents_.size()) +
                                            " vents (numbered 1.. in reading order) exactly once");
      // ring_ stays empty here. That does no harm because the problem just added keeps Build from
      // running.
      return;
    }
    for (int n : map_.ventOrder) ring_.push_back(n - 1);
  }

  // Container and drop markers come together or not at all, which lets Build create the drops as
  // children of the container.
  void CheckGold() {
    for (size_t k = 1; k < containers_.size(); ++k)
      CellProblem(containers_[k], "a second gold container: a stage has at most one 'G'");
    if (!containers_.empty() && drops_.empty())
      CellProblem(containers_[0], "the gold container has no drop markers: add '$' cells");
    if (containers_.empty() && !drops_.empty())
      CellProblem(drops_[0], "gold drop markers without a gold container: add one 'G'");
  }

  void CheckEnclosure() {
    for (int r = 0; r < map_.height(); ++r)
      for (int c = 0; c < map_.width; ++c) {
        if (!stagemap::IsWalkable(map_.At(r, c))) continue;
        // Looks at the four direct neighbours, so a cell that touches the outside only at a corner
        // passes. For cells on the border this asks At for row -1 or column width, so At has to
        // answer for positions beyond the grid.
        const bool open = map_.At(r - 1, c) == stagemap::kOutside || map_.At(r + 1, c) == stagemap::kOutside ||
                          map_.At(r, c - 1) == stagemap::kOutside || map_.At(r, c + 1) == stagemap::kOutside;
        if (open) CellProblem({r, c}, "floor open to the outside: close the map with walls '#'");
      }
  }

  // Flood fill from the player's spawn over walkable cells in four directions. Afterwards it
  // reports the markers that the fill did not touch; plain floor that is cut off is accepted.
  void CheckReachable() {
    // There is no starting cell without this spawn, and CheckSpawns has already reported that.
    if (spawns_[0].empty()) return;
    // One flag per cell in row-major order. The element type is char because std::vector<bool>
    // could not supply the plain reference taken in the loop below.
    std::vector<char> reached(static_cast<size_t>(map_.width) * static_cast<size_t>(map_.height()), 0);
    std::deque<Cell> open{spawns_[0][0]};
    reached[static_cast<size_t>(spawns_[0][0].row) * map_.width + spawns_[0][0].column] = 1;
    while (!open.empty()) {
      Cell at = open.front();
      open.pop_front();
      const Cell next[4] = {
          {at.row - 1, at.column}, {at.row + 1, at.column}, {at.row, at.column - 1}, {at.row, at.column + 1}};
      for (Cell n : next) {
        // Has to stay ahead of the lookup in reached: a neighbour may lie beyond the grid, and its
        // index would then be wrong or out of bounds.
        if (!stagemap::IsWalkable(map_.At(n.row, n.column))) continue;
        char& seen = reached[static_cast<size_t>(n.row) * map_.width + n.column];
        if (!seen) {
          // Marked when queued rather than when taken out, so a cell next to several open cells
          // enters the queue once.
          seen = 1;
          open.push_back(n);
        }
      }
    }
    for (int r = 0; r < map_.height(); ++r)
      for (int c = 0; c < map_.width; ++c) {
        const char ch = map_.At(r, c);
        if (ch == stagemap::kFloor || !stagemap::IsWalkable(ch) || reached[static_cast<size_t>(r) * map_.width + c])
          continue;
        CellProblem({r, c}, MarkerName(ch) + " cannot be reached from the player's spawn '0'");
      }
  }

  static std::string MarkerName(char ch) {
    if (stagemap::IsSpawn(ch)) return std::string("spawn point ") + ch;
    if (stagemap::IsSchedulePoint(ch)) return std::string("schedule point '") + ch + "'";
    if (ch == stagemap::kVent) return "vent 'V'";
    if (ch == stagemap::kChest) return "chest 'C'";
    if (ch == stagemap::kGoldContainer) return "gold container 'G'";
    // The caller skips floor and cells that are not walkable, so the gold drop is the one marker
    // left at this point.
    return "gold drop marker '$'";
  }

  // ---- building ----

  engine::TemplateNode Build() {
    engine::TemplateNode root;
    root.name = map_.id;
    BuildBoxes(root.AddChild(StageMapCompiler::kFloor), StageLayers::kGround, true);
    BuildBoxes(root.AddChild(StageMapCompiler::kWalls), StageLayers::kWall, false);

    engine::TemplateNode& spawns = root.AddChild(StageMapCompiler::kSpawnPoints);
    json spawnPaths = json::array();
    // Stops at the first unused number. CheckSpawns has ruled out gaps, so no marked spawn is lost
    // by this.
    for (int n = 0; n <= 9 && !spawns_[n].empty(); ++n) {
      engine::TemplateNode& spawn = spawns.AddChild("Spawn_" + std::to_string(n));
      spawn.position = CellCentre(spawns_[n][0]);
      // Components refer to other nodes by their path below the stage root, here
      // 'SpawnPoints/Spawn_0' and so on. Renaming a group or node has to keep these strings in
      // step.
      spawnPaths.push_back(std::string(StageMapCompiler::kSpawnPoints) + "/" + spawn.name);
    }

    engine::TemplateNode& points = root.AddChild(StageMapCompiler::kSchedulePoints);
    for (const auto& [letter, cells] : pointCells_) {  // letter order
      const StageMapPoint& p = Point(letter);
      engine::TemplateNode& node = points.AddChild(StageMapCompiler::PointTag(letter));
      node.tag = node.name;
      node.position = CellCentre(cells[0]);
      node.AddComponent("SchedulePoint", {{"scheduleType", engine::EnumToString(p.scheduleType)},
                                          {"workType", engine::EnumToString(p.workType)},
                                          {"time", p.time}});
    }

    engine::TemplateNode& lists = root.AddChild(StageMapCompiler::kSchedules);
    for (size_t i = 0; i < map_.lists.size(); ++i) BuildList(lists.AddChild("Schedule_" + std::to_string(i)), i);

    if (!vents_.empty()) {
      engine::TemplateNode& vents = root.AddChild(StageMapCompiler::kVents);
      for (size_t i = 0; i < ring_.size(); ++i) {
        engine::TemplateNode& vent = vents.AddChild("Vent_" + std::to_string(i));
        vent.layer = StageLayers::kInteract;
        // Vent names follow the ring, not the grid: with ring_ 1, 2, 0 the node Vent_0 stands on
        // the second vent in reading order.
        vent.position = CellCentre(vents_[static_cast<size_t>(ring_[i])]);
        vent.AddComponent("InteractPortal");
        vent.AddComponent("BoxCollider", TriggerBox(0.8f, 1.f));
      }
    }

    if (!chests_.empty()) {
      engine::TemplateNode& chests = root.AddChild(StageMapCompiler::kChests);
      for (size_t i = 0; i < chests_.size(); ++i) {
        engine::TemplateNode& chest = chests.AddChild("Chest_" + std::to_string(i));
        chest.layer = StageLayers::kInteract;
        chest.position = CellCentre(chests_[i]);
        chest.rotation = {0.f, 180.f, 0.f};  // its lock toward the stage camera, which looks along +z
        chest.AddComponent("Animator");
        chest.AddComponent("ModelView", {{"model", "Chest"}});        // assets/models/Chest.json
        chest.AddComponent("ClipPlayer", {{"animations", "Chest"}});  // shut, searched, opened
        chest.AddComponent("InteractChest", {{"anim", std::string(StageMapCompiler::kChests) + "/" + chest.name}});
        chest.AddComponent("BoxCollider", TriggerBox(1.6f, 1.5f));
      }
    }

    if (!containers_.empty()) {
      engine::TemplateNode& gold = root.AddChild(StageMapCompiler::kGold);
      // Set before the drops are placed, because their local positions are worked out from it.
      gold.position = CellCentre(containers_[0]);
      json dropPaths = json::array();
      for (size_t i = 0; i < drops_.size(); ++i) {
        engine::TemplateNode& drop = gold.AddChild("GoldSpawn_" + std::to_string(i));
        drop.position = CellCentre(drops_[i]) - gold.position;  // local to the container
        // Replaces the y of the difference above. The container sits at y = 0, so goldHeight is
        // the drop's height both locally and relative to the floor.
        drop.position.y = map_.goldHeight;
        drop.AddComponent("SpawnPoint");
        dropPaths.push_back(std::string(StageMapCompiler::kGold) + "/" + drop.name);
      }
      gold.AddComponent("GoldContainer", {{"spawnInterval", map_.goldInterval}, {"spawnPoints", dropPaths}});
    }

    // Inserting at the front makes StageConfig the root's first component, whatever else the root
    // holds. It waits until here because it needs the collected spawn paths, and the navigation
    // step then receives a root with its groups in place.
    root.components.insert(root.components.begin(), {"StageConfig", true, {{"spawnPoints", spawnPaths}}});
    StageNavigation::AddSurface(root, map_);
    return root;
  }

  const StageMapPoint& Point(char letter) const {
    for (const StageMapPoint& p : map_.points)
      if (p.letter == letter) return p;
    return map_.points.front();  // unreachable: checked before building
  }

  // Trigger volume for an interactable: the side is a share of the cell size, the height is in
  // world units. Raising the centre by half the height puts the bottom of the box at the node's
  // own y. With cell size 2, TriggerBox(0.8, 1) is 1.6 wide and deep, centred at y = 0.5.
  json TriggerBox(float cells, float height) const {
    const float side = cells * map_.cellSize;
    return {{"isTrigger", true}, {"size", Vec({side, height, side})}, {"center", Vec({0.f, height * 0.5f, 0.f})}};
  }

  void BuildBoxes(engine::TemplateNode& group, const char* layer, bool floor) {
    const std::vector<CellRect> rects = MergeCells(map_.width, map_.height(), [&](int r, int c) {
      const char ch = map_.At(r, c);
      // Floor is laid under walls and markers too; walls take just the '#' cells.
      return floor ? ch != stagemap::kOutside : ch == stagemap::kWall;
    });
    const float s = map_.cellSize;
    const float height = floor ? StageMapCompiler::kFloorThickness : map_.wallHeight;
    for (size_t i = 0; i < rects.size(); ++i) {
      const CellRect& rect = rects[i];
      engine::TemplateNode& box = group.AddChild(std::string(floor ? "Floor_" : "Wall_") + std::to_string(i));
      box.layer = layer;
      // Same mapping as CellCentre, taken at the middle of a rectangle. In a map 10 wide with cell
      // size 1, a rectangle from column 2 spanning 4 columns gets x = (2 + 2) - 5 = -1.
      const float cx = (static_cast<float>(rect.column) + static_cast<float>(rect.columns) * 0.5f) * s -
                       static_cast<float>(map_.width) * s * 0.5f;
      const float cz = static_cast<float>(map_.height()) * s * 0.5f -
                       (static_cast<float>(rect.row) + static_cast<float>(rect.rows) * 0.5f) * s;
      // Sinks the floor by half its thickness and lifts walls by half their height, so the floor's
      // top and the walls' foot meet at y = 0.
      box.position = {cx, floor ? -height * 0.5f : height * 0.5f, cz};
      box.AddComponent(
          "BoxCollider",
          {{"size", Vec({static_cast<float>(rect.columns) * s, height, static_cast<float>(rect.rows) * s})}});
    }
  }

  // A fixed list keeps the letters in the order written. A random list starts from the marked
  // letters, shuffles them and cuts the result to a count.
  void BuildList(engine::TemplateNode& node, size_t index) {
    const StageMapList& list = map_.lists[index];
    std::vector<char> picked = list.points;
    if (list.random) {
      // The map yields letters in sorted order, so the shuffle starts from the same sequence on
      // each compile and the seed alone decides the outcome.
      for (const auto& entry : pointCells_) picked.push_back(entry.first);
      engine::Random random(SeedOf(map_.id, index));
      random.ShuffleByGuid(picked);
      // Without a count in the header, one is drawn from the same generator after the shuffle.
      // Swapping the two calls would change the lists of existing maps.
      const int count = list.randomCount > 0 ? list.randomCount : random.Range(3, 7);
      // The count is an upper limit: 'random 5' on a map with 3 points keeps those 3.
      if (static_cast<int>(picked.size()) > count) picked.resize(static_cast<size_t>(count));
    }
    json missions = json::array(), schedules = json::array();
    for (char letter : picked) {
      missions.push_back(StageMapCompiler::PointTag(letter));
      schedules.push_back(std::string(StageMapCompiler::kSchedulePoints) + "/" + StageMapCompiler::PointTag(letter));
    }
    // randomMissionCount carries the count written in the header, so it is 0 both for a fixed list
    // and for 'random' without a count, even though the latter was cut to a drawn length.
    node.AddComponent(
        "ScheduleList",
        {{"missions", missions}, {"schedules", schedules}, {"randomMissionCount", list.random ? list.randomCount : 0}});
  }

  // References to the caller's objects, which must outlive this one. Compile meets that by using a
  // temporary within a single call.
  const StageMap& map_;
  const std::string& file_;
  engine::AssetProblems& problems_;
  // Indexed by the digit of the marker: 0 is the player, 1 to 9 the NPCs. A valid map leaves at
  // most one cell in each entry.
  std::vector<Cell> spawns_[10];
  std::map<char, std::vector<Cell>> pointCells_;
  std::vector<Cell> vents_, chests_, containers_, drops_;
  std::vector<int> ring_;  // vents_ indices in ring order
};

}  // namespace

std::optional<engine::TemplateNode> StageMapCompiler::Compile(const StageMap& map, const std::string& file,
                                                              engine::AssetProblems& problems) {
  return Compiler(map, file, problems).Run();
}
