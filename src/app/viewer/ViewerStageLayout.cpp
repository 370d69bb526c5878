/*
 * Turns a stage's template tree into plain lists of world-space boxes and points, without creating
 * scene objects. FromTemplate looks up each named group under the root, multiplies group and child
 * matrices to place the children, and keeps those that carry the expected component; spawn points
 * are taken without that check. The finished layout then yields the box around everything in it
 * and the floor and obstacle input for a navigation build.
 */
#include "app/viewer/ViewerStageLayout.h"

#include <algorithm>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Transform.h"
#include "engine/util/EnumNames.h"
#include "world/stagemap/StageMapCompiler.h"

namespace {

using engine::TemplateNode;

// Applied to a point, this scales first, then rotates, then translates; parents multiply from the
// left.
glm::mat4 LocalMatrix(const TemplateNode& node) {
  glm::mat4 m = glm::translate(glm::mat4(1.f), node.position);
  m *= glm::mat4_cast(engine::Transform::Euler(node.rotation));
  return glm::scale(m, node.scale);
}

// Searches direct children only; the first match wins, and null means there is none.
const TemplateNode* Child(const TemplateNode& node, std::string_view name) {
  for (const TemplateNode& child : node.children)
    if (child.name == name) return &child;
  return nullptr;
}

const engine::TemplateComponent* FindComponent(const TemplateNode& node, std::string_view type) {
  for (const engine::TemplateComponent& c : node.components)
    if (c.type == type) return &c;
  return nullptr;
}

// All or nothing: unless the field is an array of exactly three numbers, the whole fallback is
// used.
glm::vec3 ReadVec(const nlohmann::json& fields, const char* key, glm::vec3 fallback) {
  auto it = fields.find(key);
  if (it == fields.end() || !it->is_array() || it->size() != 3) return fallback;
  for (const auto& v : *it)
    if (!v.is_number()) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// The world box of a box collider on `node` (its size and centre scaled and moved by the node's placement).
bool ColliderBox(const TemplateNode& node, const glm::mat4& parent, ViewerBox& out) {
  const engine::TemplateComponent* box = FindComponent(node, "BoxCollider");
  if (!box) return false;
  const glm::mat4 world = parent * LocalMatrix(node);
  // A collider without these fields counts as a unit cube centred on its node.
  const glm::vec3 size = ReadVec(box->fields, "size", glm::vec3(1.f));
  const glm::vec3 centre = ReadVec(box->fields, "center", glm::vec3(0.f));
  engine::Bounds local = engine::Bounds::FromMinMax(centre - size * 0.5f, centre + size * 0.5f);
  engine::Bounds placed = local.Transformed(world);
  // Only a centre and a size go out, so a turned collider's rotation is not kept.
  out.center = placed.center();
  out.size = placed.size();
  return true;
}

void ReadBoxes(const TemplateNode* group, const glm::mat4& rootMatrix, std::vector<ViewerBox>& out) {
  // A missing group adds nothing, so callers can pass the result of Child unchecked.
  if (!group) return;
  const glm::mat4 groupMatrix = rootMatrix * LocalMatrix(*group);
  for (const TemplateNode& child : group->children) {
    ViewerBox box;
    if (ColliderBox(child, groupMatrix, box)) out.push_back(box);
  }
}

// World positions of a group's children, in hierarchy order.
std::vector<std::pair<const TemplateNode*, glm::vec3>> Placed(const TemplateNode* group, const glm::mat4& rootMatrix) {
  // The node pointers refer into the template tree, so the list must not outlive it.
  std::vector<std::pair<const TemplateNode*, glm::vec3>> out;
  if (!group) return out;
  const glm::mat4 groupMatrix = rootMatrix * LocalMatrix(*group);
  for (const TemplateNode& child : group->children)
    out.emplace_back(&child, glm::vec3(groupMatrix * LocalMatrix(child) * glm::vec4(0.f, 0.f, 0.f, 1.f)));
  return out;
}

}  // namespace

ViewerStageLayout ViewerStageLayout::FromTemplate(const TemplateNode& root) {
  ViewerStageLayout layout;
  layout.id = root.name;
  const glm::mat4 rootMatrix(1.f);  // the stage is shown at the origin, whatever its template says

  ReadBoxes(Child(root, StageMapCompiler::kFloor), rootMatrix, layout.floors);
  ReadBoxes(Child(root, StageMapCompiler::kWalls), rootMatrix, layout.walls);

  for (const auto& [node, position] : Placed(Child(root, StageMapCompiler::kSpawnPoints), rootMatrix)) {
    const std::string_view name = node->name;
    const size_t underscore = name.rfind('_');
    // Fallback number: how many spawns were read before this one.
    int number = static_cast<int>(layout.spawns.size());
    // Only one digit straight after the last underscore counts. A name ending in _3 gives 3, while
    // one ending in _12 fails the length test and takes the fallback.
    if (underscore != std::string_view::npos && underscore + 2 == name.size() && name.back() >= '0' &&
        name.back() <= '9')
      number = name.back() - '0';
    layout.spawns.push_back({number, position});
  }
  // Stable, so spawns with equal numbers stay in hierarchy order.
  std::stable_sort(layout.spawns.begin(), layout.spawns.end(),
                   [](const ViewerSpawn& a, const ViewerSpawn& b) { return a.number < b.number; });

  for (const auto& [node, position] : Placed(Child(root, StageMapCompiler::kSchedulePoints), rootMatrix)) {
    const engine::TemplateComponent* sp = FindComponent(*node, "SchedulePoint");
    if (!sp) continue;
    ViewerSchedulePoint point;
    point.position = position;
    // The letter is simply the last character of the node's name.
    point.letter = node->name.empty() ? '?' : node->name.back();
    if (auto it = sp->fields.find("scheduleType"); it != sp->fields.end() && it->is_string())
      engine::TryParseEnum(it->get<std::string>(), point.scheduleType);
    if (auto it = sp->fields.find("workType"); it != sp->fields.end()) {
      // Accepts the enum's name or its integer value; the range check keeps other integers from
      // being cast, and the point then keeps its default work type.
      if (it->is_string())
        engine::TryParseEnum(it->get<std::string>(), point.workType);
      else if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() <= 5)
        point.workType = static_cast<WorkType>(it->get<int>());
    }
    if (auto it = sp->fields.find("time"); it != sp->fields.end() && it->is_number()) point.time = it->get<float>();
    layout.points.push_back(point);
  }

  // Only the number of lists is kept, not their contents.
  if (const TemplateNode* lists = Child(root, StageMapCompiler::kSchedules))
    layout.scheduleLists = static_cast<int>(lists->children.size());

  for (const auto& [node, position] : Placed(Child(root, StageMapCompiler::kVents), rootMatrix))
    if (FindComponent(*node, "InteractPortal")) layout.vents.push_back(position);
  for (const auto& [node, position] : Placed(Child(root, StageMapCompiler::kChests), rootMatrix))
    if (FindComponent(*node, "InteractChest")) layout.chests.push_back(position);

  if (const TemplateNode* gold = Child(root, StageMapCompiler::kGold)) {
    const glm::mat4 goldMatrix = rootMatrix * LocalMatrix(*gold);
    // The position below is filled in whenever the group exists, so this flag has to be checked
    // before using it.
    layout.hasGoldContainer = FindComponent(*gold, "GoldContainer") != nullptr;
    layout.goldContainer = glm::vec3(goldMatrix * glm::vec4(0.f, 0.f, 0.f, 1.f));
    for (const TemplateNode& drop : gold->children)
      if (FindComponent(drop, "SpawnPoint"))
        layout.goldDrops.push_back(glm::vec3(goldMatrix * LocalMatrix(drop) * glm::vec4(0.f, 0.f, 0.f, 1.f)));
  }
  return layout;
}

// Two opposite corners are enough for each box because the boxes are axis-aligned. A stage with
// nothing in it leaves the result empty, which the camera's Frame ignores.
engine::Bounds ViewerStageLayout::bounds() const {
  engine::Bounds b;
  for (const ViewerBox& box : floors) {
    b.Encapsulate(box.min());
    b.Encapsulate(box.max());
  }
  for (const ViewerBox& box : walls) {
    b.Encapsulate(box.min());
    b.Encapsulate(box.max());
  }
  for (const ViewerSpawn& s : spawns) b.Encapsulate(s.position);
  for (const ViewerSchedulePoint& p : points) b.Encapsulate(p.position);
  for (glm::vec3 v : vents) b.Encapsulate(v);
  for (glm::vec3 c : chests) b.Encapsulate(c);
  if (hasGoldContainer) b.Encapsulate(goldContainer);
  for (glm::vec3 d : goldDrops) b.Encapsulate(d);
  return b;
}

engine::NavBuildInput ViewerStageLayout::NavInput(const engine::NavBuildSettings& settings) const {
  engine::NavBuildInput input;
  input.settings = settings;
  for (const ViewerBox& box : floors) {
    const glm::vec3 lo = box.min(), hi = box.max();
    // A floor goes in as a flat rectangle at the height of its top face: a box centred at y = -0.5
    // and 1 high gives a surface at 0. Walls keep their full height as obstacles.
    input.AddFloor(lo.x, lo.z, hi.x, hi.z, hi.y);
  }
  for (const ViewerBox& box : walls) input.AddObstacle(box.min(), box.max());
  return input;
}
