#include "app/StageProps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <utility>

#include "app/WorkPropFacing.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ModelBuilder.h"
#include "engine/scene/GameObject.h"
#include "world/GoldContainer.h"
#include "world/InteractChest.h"
#include "world/InteractPortal.h"
#include "world/SchedulePoint.h"
#include "world/stagemap/StageLayers.h"
#include "world/stagemap/StageMapCompiler.h"

namespace {

// How far a work prop's centre stands from its point: its front then leaves room for the crewmate at the point.
constexpr float kWorkPropReach = 0.65f;
// How close to the wall a loose prop stands in its corner cell, and how many cells it keeps from any marker.
constexpr float kLoosePropInset = 0.45f;
constexpr int kLoosePropMarkerGap = 1;
constexpr float kLooseTableHalfDepth = 0.5f;  // the table's half depth and a little room behind it
constexpr float kLooseCrateHeight = 0.8f;

enum class PropCellKind { Outside, Floor, Wall };

// The stage's cells recovered from its floor and wall boxes: walls are merged rectangles of whole cells, and the
// thinnest of them is one cell across.
class PropCellGrid {
 public:
  PropCellGrid(engine::World& world, const engine::GameObject& stage) {
    const int ground = world.layers().NameToLayer(StageLayers::kGround);
    const int wall = world.layers().NameToLayer(StageLayers::kWall);
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    float thinnest = std::numeric_limits<float>::max();
    for (engine::BoxCollider* box : stage.GetComponentsInChildren<engine::BoxCollider>(true)) {
      if (box->isTrigger) continue;
      const glm::vec3 centre = box->transform().TransformPoint(box->center);
      const glm::vec3 half = box->size * 0.5f;
      const int layer = box->gameObject().layer();
      if (layer == ground) {
        lo = glm::min(lo, centre - half);
        hi = glm::max(hi, centre + half);
        floors_.push_back({centre - half, centre + half});
      } else if (layer == wall) {
        thinnest = std::min({thinnest, box->size.x, box->size.z});
        walls_.push_back({centre - half, centre + half});
      }
    }
    if (floors_.empty() || walls_.empty() || thinnest <= 0.f) return;
    cell_ = thinnest;
    origin_ = lo;
    columns_ = static_cast<int>(std::lround((hi.x - lo.x) / cell_));
    rows_ = static_cast<int>(std::lround((hi.z - lo.z) / cell_));
    kinds_.assign(static_cast<size_t>(std::max(0, columns_ * rows_)), PropCellKind::Outside);
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < columns_; ++c) {
        const glm::vec3 p = Centre(c, r);
        if (Inside(walls_, p))
          kinds_[Index(c, r)] = PropCellKind::Wall;
        else if (Inside(floors_, p))
          kinds_[Index(c, r)] = PropCellKind::Floor;
      }
    markers_.assign(kinds_.size(), false);
  }

  bool empty() const { return kinds_.empty(); }
  float cell() const { return cell_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  glm::vec3 Centre(int c, int r) const {
    return {origin_.x + (static_cast<float>(c) + 0.5f) * cell_, 0.f,
            origin_.z + (static_cast<float>(r) + 0.5f) * cell_};
  }
  bool CellOf(glm::vec3 p, int& c, int& r) const {
    c = static_cast<int>(std::floor((p.x - origin_.x) / cell_));
    r = static_cast<int>(std::floor((p.z - origin_.z) / cell_));
    return c >= 0 && r >= 0 && c < columns_ && r < rows_;
  }
  PropCellKind Kind(int c, int r) const {
    if (c < 0 || r < 0 || c >= columns_ || r >= rows_) return PropCellKind::Outside;
    return kinds_[Index(c, r)];
  }
  bool IsWall(int c, int r) const { return Kind(c, r) == PropCellKind::Wall; }
  bool IsFloor(int c, int r) const { return Kind(c, r) == PropCellKind::Floor; }
  void MarkAt(glm::vec3 p) {
    int c, r;
    if (CellOf(p, c, r)) markers_[Index(c, r)] = true;
  }
  bool IsMarker(int c, int r) const {
    if (c < 0 || r < 0 || c >= columns_ || r >= rows_) return false;
    return markers_[Index(c, r)];
  }
  bool MarkerWithin(int c, int r, int gap) const {
    for (int dr = -gap; dr <= gap; ++dr)
      for (int dc = -gap; dc <= gap; ++dc)
        if (IsMarker(c + dc, r + dr)) return true;
    return false;
  }
  int WallsAround(int c, int r) const {
    int walls = 0;
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) walls += IsWall(c + dc, r + dr) ? 1 : 0;
    return walls;
  }

 private:
  struct Extent {
    glm::vec3 lo, hi;
  };
  static bool Inside(const std::vector<Extent>& boxes, glm::vec3 p) {
    for (const Extent& e : boxes)
      if (p.x > e.lo.x && p.x < e.hi.x && p.z > e.lo.z && p.z < e.hi.z) return true;
    return false;
  }
  size_t Index(int c, int r) const { return static_cast<size_t>(r * columns_ + c); }

  std::vector<Extent> floors_, walls_;
  std::vector<PropCellKind> kinds_;
  std::vector<bool> markers_;
  glm::vec3 origin_{0.f};
  float cell_ = 1.f;
  int columns_ = 0, rows_ = 0;
};

// Walks between markers along rows and columns. A prop may close a cell only when no walk from one marker to another
// gets longer for it, which keeps props off the middle of every corridor, doorway and crossing. The one exception is
// a work prop standing in the open: the walks to and from its own point may go round it.
class PropWalkCheck {
 public:
  explicit PropWalkCheck(const PropCellGrid& grid) : grid_(grid), closed_(Cells(), false) {
    for (int r = 0; r < grid.rows(); ++r)
      for (int c = 0; c < grid.columns(); ++c)
        if (grid.IsMarker(c, r) && grid.IsFloor(c, r)) markers_.push_back(r * grid.columns() + c);
    for (int source : markers_) current_.push_back(Steps(source));
  }

  // Closes the cells when that keeps every walk as long as it is now, except those to and from the marker cell
  // `exempt` (-1: none); false, and the cells stay open, otherwise. Walls and the outside are nobody's way.
  bool TryClose(std::initializer_list<std::pair<int, int>> cells, int exempt = -1) {
    std::vector<size_t> closing;
    for (const auto& [c, r] : cells) {
      if (!grid_.IsFloor(c, r)) continue;
      if (grid_.IsMarker(c, r)) return false;
      const size_t at = static_cast<size_t>(CellIndex(c, r));
      if (!closed_[at]) closing.push_back(at);
    }
    if (closing.empty()) return true;
    for (size_t at : closing) closed_[at] = true;
    std::vector<std::vector<int>> after;
    for (size_t i = 0; i < markers_.size(); ++i) {
      after.push_back(Steps(markers_[i]));
      for (int target : markers_) {
        if (markers_[i] == exempt || target == exempt) continue;
        if (after[i][static_cast<size_t>(target)] != current_[i][static_cast<size_t>(target)]) {
          for (size_t at : closing) closed_[at] = false;
          return false;
        }
      }
    }
    current_ = std::move(after);
    return true;
  }
  bool TryClose(int c, int r, int exempt = -1) { return TryClose({{c, r}}, exempt); }
  int CellIndex(int c, int r) const { return r * grid_.columns() + c; }

 private:
  size_t Cells() const { return static_cast<size_t>(grid_.columns() * grid_.rows()); }
  std::vector<int> Steps(int source) const {
    std::vector<int> steps(Cells(), -1);
    std::vector<int> queue{source};
    steps[static_cast<size_t>(source)] = 0;
    for (size_t head = 0; head < queue.size(); ++head) {
      const int at = queue[head];
      const int c = at % grid_.columns(), r = at / grid_.columns();
      const int next[4][2] = {{c + 1, r}, {c - 1, r}, {c, r + 1}, {c, r - 1}};
      for (const auto& n : next) {
        if (!grid_.IsFloor(n[0], n[1])) continue;
        const int index = n[1] * grid_.columns() + n[0];
        if (closed_[static_cast<size_t>(index)] || steps[static_cast<size_t>(index)] >= 0) continue;
        steps[static_cast<size_t>(index)] = steps[static_cast<size_t>(at)] + 1;
        queue.push_back(index);
      }
    }
    return steps;
  }

  const PropCellGrid& grid_;
  std::vector<bool> closed_;
  std::vector<int> markers_;
  std::vector<std::vector<int>> current_;  // steps from each marker with the cells closed so far
};

// A stage's own deterministic sequence: seeded by its name, so the furniture never touches the game's random source.
class PropSequence {
 public:
  explicit PropSequence(const std::string& name) {
    state_ = 1469598103934665603ull;
    for (unsigned char ch : name) state_ = (state_ ^ ch) * 1099511628211ull;
  }
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<uint32_t>(state_ >> 16);
  }
  int Below(int bound) { return bound <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(bound)); }

 private:
  uint64_t state_;
};

float PropYawToward(glm::vec3 from, glm::vec3 to) { return glm::degrees(std::atan2(to.x - from.x, to.z - from.z)); }

const int kPropSteps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

// The side of a work point its prop goes: toward the neighbour cell with the most walls about it (the most out of
// the way) whose closing lengthens no walk, failing that no walk but those to the point itself, never onto another
// marker. Closes that cell; -1 when no side will do.
int ChooseWorkSide(const PropCellGrid& grid, PropWalkCheck& walks, int c, int r) {
  int order[4] = {1, 3, 0, 2};  // on a tie, beside the point, then behind it as the stage camera looks
  int score[4];
  for (int side = 0; side < 4; ++side) {
    const int nc = c + kPropSteps[side][0], nr = r + kPropSteps[side][1];
    if (grid.IsWall(nc, nr))
      score[side] = 100;
    else if (grid.IsFloor(nc, nr) && !grid.IsMarker(nc, nr))
      score[side] = grid.WallsAround(nc, nr);
    else
      score[side] = -1;
  }
  std::stable_sort(std::begin(order), std::end(order), [&](int a, int b) { return score[a] > score[b]; });
  for (const int exempt : {-1, walks.CellIndex(c, r)})
    for (int side : order)
      if (score[side] >= 0 && walks.TryClose(c + kPropSteps[side][0], r + kPropSteps[side][1], exempt)) return side;
  return -1;
}

struct PropCorner {
  int c, r, dc, dr;  // the cell, and the way from it into the room (0 along a wall)
};

// A room corner: walls on two sides running on past the corner, and at least three cells of floor into the room each
// way, so a prop there stands off every corridor and doorway.
bool IsRoomCorner(const PropCellGrid& grid, int c, int r, int dc, int dr) {
  if (!grid.IsWall(c - dc, r) || !grid.IsWall(c, r - dr) || !grid.IsWall(c - dc, r - dr)) return false;
  if (!grid.IsWall(c - dc, r + dr) || !grid.IsWall(c + dc, r - dr)) return false;
  for (int i = 0; i <= 2; ++i)
    for (int j = 0; j <= 2; ++j)
      if (!grid.IsFloor(c + i * dc, r + j * dr)) return false;
  return true;
}

// A cell along a straight stretch of wall, the wall running on a cell either way and three cells of floor before it.
bool IsAlongWall(const PropCellGrid& grid, int c, int r, int dc, int dr) {
  const int lc = dr, lr = dc;  // along the wall
  for (int k = -1; k <= 1; ++k) {
    if (!grid.IsWall(c - dc + k * lc, r - dr + k * lr)) return false;
    for (int i = 0; i <= 2; ++i)
      if (!grid.IsFloor(c + i * dc + k * lc, r + i * dr + k * lr)) return false;
  }
  return true;
}

template <typename T>
void ShuffleProps(std::vector<T>& items, PropSequence& sequence) {
  for (size_t i = items.size(); i > 1; --i)
    std::swap(items[i - 1], items[static_cast<size_t>(sequence.Below(static_cast<int>(i)))]);
}

}  // namespace

const char* StageProps::WorkModel(WorkType work) {
  switch (work) {
    case WorkType::FIX:
      return "Machine";
    case WorkType::TEA:
      return "TeaTable";
    case WorkType::SETTING:
      return "ControlPanel";
    case WorkType::WATER:
      return "WaterTank";
    case WorkType::LIGHTING:
      return "FloorLamp";
    case WorkType::CODE:
      return "Console";
  }
  return "Crate";
}

std::vector<StageProp> StageProps::Plan(engine::World& world, const engine::GameObject& stage) {
  std::vector<StageProp> props;
  PropCellGrid grid(world, stage);
  if (grid.empty()) return props;

  for (engine::Transform* child : stage.transform().children())
    if (child->gameObject().name() == StageMapCompiler::kSpawnPoints)
      for (engine::Transform* spawn : child->children()) grid.MarkAt(spawn->position());
  const std::vector<SchedulePoint*> points = stage.GetComponentsInChildren<SchedulePoint>(true);
  for (SchedulePoint* point : points) grid.MarkAt(point->transform().position());
  const std::vector<InteractPortal*> vents = stage.GetComponentsInChildren<InteractPortal>(true);
  for (InteractPortal* vent : vents) grid.MarkAt(vent->transform().position());
  for (InteractChest* chest : stage.GetComponentsInChildren<InteractChest>(true))
    grid.MarkAt(chest->transform().position());
  for (GoldContainer* gold : stage.GetComponentsInChildren<GoldContainer>(true)) {
    grid.MarkAt(gold->transform().position());
    for (const auto& drop : gold->spawnPoints)
      if (drop) grid.MarkAt(drop->position());
  }

  PropWalkCheck walks(grid);
  std::vector<bool> taken(static_cast<size_t>(grid.columns() * grid.rows()), false);
  auto take = [&](int c, int r) {
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        const int tc = c + dc, tr = r + dr;
        if (tc >= 0 && tr >= 0 && tc < grid.columns() && tr < grid.rows())
          taken[static_cast<size_t>(tr * grid.columns() + tc)] = true;
      }
  };

  const float reach = std::min(kWorkPropReach, grid.cell() * 0.5f - 0.05f);
  for (SchedulePoint* point : points) {
    if (point->scheduleType != ScheduleType::WORK) continue;
    const glm::vec3 at = point->transform().position();
    int c, r;
    if (!grid.CellOf(at, c, r)) continue;
    int side = ChooseWorkSide(grid, walks, c, r);
    if (side < 0) side = 0;  // a point hemmed in on all sides still shows its work, toward the north
    StageProp prop;
    prop.kind = StageProp::Kind::Work;
    prop.model = WorkModel(point->workType);
    prop.position = glm::vec3(at.x + kPropSteps[side][0] * reach, 0.f, at.z + kPropSteps[side][1] * reach);
    prop.yaw = PropYawToward(prop.position, at);
    prop.servedPoint = at;
    props.push_back(prop);
    take(c + kPropSteps[side][0], r + kPropSteps[side][1]);
  }

  for (InteractPortal* vent : vents) {
    StageProp prop;
    prop.kind = StageProp::Kind::Vent;
    prop.model = "Vent";
    prop.position = vent->transform().position();
    props.push_back(prop);
  }

  std::vector<PropCorner> corners, walls;
  for (int r = 0; r < grid.rows(); ++r)
    for (int c = 0; c < grid.columns(); ++c) {
      if (!grid.IsFloor(c, r) || grid.MarkerWithin(c, r, kLoosePropMarkerGap)) continue;
      for (const int dc : {1, -1})
        for (const int dr : {1, -1})
          if (IsRoomCorner(grid, c, r, dc, dr)) corners.push_back({c, r, dc, dr});
      for (int side = 0; side < 4; ++side)
        if (IsAlongWall(grid, c, r, kPropSteps[side][0], kPropSteps[side][1]))
          walls.push_back({c, r, kPropSteps[side][0], kPropSteps[side][1]});
    }

  // Which corners, then which stretches of wall, get furniture differs from stage to stage; corners come first.
  PropSequence sequence(stage.name());
  ShuffleProps(corners, sequence);
  ShuffleProps(walls, sequence);
  corners.insert(corners.end(), walls.begin(), walls.end());
  const int wanted = 3 + sequence.Below(3) + grid.columns() * grid.rows() / 400;
  const float inset = grid.cell() * 0.5f - kLoosePropInset;
  auto free = [&](int c, int r) {
    return grid.IsFloor(c, r) && !taken[static_cast<size_t>(r * grid.columns() + c)] &&
           !grid.MarkerWithin(c, r, kLoosePropMarkerGap);
  };
  auto add = [&](const char* model, glm::vec3 at, float yaw) {
    StageProp prop;
    prop.kind = StageProp::Kind::Loose;
    prop.model = model;
    prop.position = at;
    prop.yaw = yaw;
    props.push_back(prop);
  };
  int placed = 0;
  for (const PropCorner& spot : corners) {
    if (placed >= wanted) break;
    const int c = spot.c, r = spot.r;
    if (!free(c, r)) continue;
    const bool corner = spot.dc != 0 && spot.dr != 0;
    const int lc = spot.dr, lr = spot.dc;  // along the wall, for a spot on a straight stretch
    const glm::vec3 centre = grid.Centre(c, r);
    const float jitter = static_cast<float>(sequence.Below(31) - 15);

    // Now and then a table stands along a straight wall, over this cell and the next one along it.
    if (!corner && sequence.Below(3) == 0 && free(c + lc, r + lr) && walks.TryClose({{c, r}, {c + lc, r + lr}})) {
      const float back = grid.cell() * 0.5f - kLooseTableHalfDepth;
      const glm::vec3 middle = (centre + grid.Centre(c + lc, r + lr)) * 0.5f;
      add("Table", middle - glm::vec3(spot.dc * back, 0.f, spot.dr * back), lc != 0 ? 0.f : 90.f);
      take(c, r);
      take(c + lc, r + lr);
      ++placed;
      continue;
    }
    if (!walks.TryClose(c, r)) continue;
    const bool crate = sequence.Below(2) == 1;
    add(crate ? "Crate" : "Barrel", centre - glm::vec3(spot.dc * inset, 0.f, spot.dr * inset), jitter);
    if (crate && sequence.Below(3) == 0)  // a second crate on top, turned a little
      add("Crate", centre - glm::vec3(spot.dc * inset, -kLooseCrateHeight, spot.dr * inset), jitter + 25.f);

    // Half the time a companion of the other kind stands beside it against the same wall.
    if (sequence.Below(2) == 0) {
      const bool alongRow = corner ? sequence.Below(2) == 0 : lc != 0;
      const int nc = corner ? (alongRow ? c + spot.dc : c) : c + lc;
      const int nr = corner ? (alongRow ? r : r + spot.dr) : r + lr;
      const glm::vec3 toWall =
          corner ? (alongRow ? glm::vec3(0.f, 0.f, -spot.dr * inset) : glm::vec3(-spot.dc * inset, 0.f, 0.f))
                 : -glm::vec3(spot.dc * inset, 0.f, spot.dr * inset);
      if (free(nc, nr) && walks.TryClose(nc, nr)) {
        add(crate ? "Barrel" : "Crate", grid.Centre(nc, nr) + toWall, -jitter);
        take(nc, nr);
      }
    }
    take(c, r);
    ++placed;
  }
  return props;
}

size_t StageProps::Variant(const std::string& stageName, size_t count) {
  if (count == 0) return 0;
  PropSequence pick(stageName + "/look");
  return static_cast<size_t>(pick.Next()) % count;
}

void StageProps::Place(engine::World& world, engine::GameObject& stage) {
  const std::vector<StageProp> props = Plan(world, stage);
  PropSequence palette(stage.name() + "/colours");
  const glm::vec4 kBarrelColours[] = {
      {0.2f, 0.45f, 0.75f, 1.f}, {0.25f, 0.6f, 0.35f, 1.f}, {0.85f, 0.5f, 0.15f, 1.f}, {0.7f, 0.2f, 0.2f, 1.f}};
  const glm::vec4 barrel = kBarrelColours[palette.Below(static_cast<int>(std::size(kBarrelColours)))];
  const engine::ModelColors barrelColours{{"primary", barrel},
                                          {"secondary", barrel * glm::vec4(0.6f, 0.6f, 0.6f, 1.f)}};
  const engine::ModelColors crateColours{{"primary", {0.66f, 0.47f, 0.28f, 1.f}},
                                         {"secondary", {0.45f, 0.3f, 0.18f, 1.f}}};
  const engine::ModelColors& tableColours = crateColours;
  const engine::ModelColors consoleColours{{"secondary", {0.32f, 0.36f, 0.44f, 1.f}}};

  engine::GameObject& group = world.CreateGameObject(kPropsObject, &stage);
  auto& facing = group.AddComponent<WorkPropFacing>();
  for (const StageProp& prop : props)
    if (prop.kind == StageProp::Kind::Work) facing.spots.push_back({prop.servedPoint, prop.yaw + 180.f});
  std::vector<InteractPortal*> vents = stage.GetComponentsInChildren<InteractPortal>(true);
  size_t ventIndex = 0;
  for (const StageProp& prop : props) {
    engine::GameObject* parent = &group;
    if (prop.kind == StageProp::Kind::Vent && ventIndex < vents.size()) parent = &vents[ventIndex++]->gameObject();
    const engine::ModelColors* colours = nullptr;
    if (prop.model == "Barrel") colours = &barrelColours;
    if (prop.model == "Crate") colours = &crateColours;
    if (prop.model == "Table") colours = &tableColours;
    if (prop.model == "Console") colours = &consoleColours;
    engine::GameObject* built =
        engine::ModelBuilder::Build(world, prop.model, parent, colours ? *colours : engine::ModelColors{});
    if (!built) continue;
    built->transform().SetPosition(prop.position);
    built->transform().SetEulerAngles({0.f, prop.yaw, 0.f});
  }
}
