/*
 * Turns a stage layout into a tree of scene objects: one root, a group object for each sort of
 * content, a tagged marker object per item and primitive shapes below each marker. Build walks the
 * layout's lists and, for each item, calls Marker to place and tag it and Part to hang its visible
 * shapes below it. Part positions and sizes are local to the marker, so the marker's scale carries
 * through to the whole model. The caller holds the result through the returned root.
 */
#include "app/viewer/StageMarkers.h"

#include <algorithm>
#include <string>

#include "app/viewer/ViewerMarker.h"
#include "app/viewer/ViewerPalette.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace {

using engine::GameObject;
using engine::PrimitiveMesh;

// Scale and position multiply with those of the parent marker, so the numbers passed here are in
// model units, not in the stage's.
GameObject& Part(GameObject& parent, const std::string& name, PrimitiveMesh shape, glm::vec3 localPosition,
                 glm::vec3 scale, glm::vec4 color, bool unlit = false) {
  GameObject& part = parent.world().CreateGameObject(name, &parent);
  part.transform().SetLocalPosition(localPosition);
  part.transform().SetLocalScale(scale);
  engine::MeshRenderer& r = part.AddComponent<engine::MeshRenderer>();
  r.primitive = shape;
  r.color = color;
  r.unlit = unlit;
  return part;
}

// The marker itself draws nothing; its parts do. `index` is the item's place in its layout list,
// except that spawns pass their spawn number and the gold container passes 0, so whoever reads the
// tag must look at `kind` before using the index.
GameObject& Marker(GameObject& group, const std::string& name, glm::vec3 position, ViewerMarker::Kind kind, int index,
                   float scale = 1.f) {
  GameObject& marker = group.world().CreateGameObject(name, &group);
  marker.transform().SetLocalPosition(position);
  marker.transform().SetLocalScale(glm::vec3(scale));
  ViewerMarker& tag = marker.AddComponent<ViewerMarker>();
  tag.kind = kind;
  tag.index = index;
  return marker;
}

// Markers stay at scale 1 here and the part takes the box's full size, because floors and walls
// already have their real dimensions and must not grow with the cell size.
void Boxes(GameObject& group, const std::vector<ViewerBox>& boxes, const char* prefix, ViewerMarker::Kind kind,
           glm::vec4 color) {
  for (size_t i = 0; i < boxes.size(); ++i) {
    GameObject& marker = Marker(group, prefix + std::to_string(i), boxes[i].center, kind, static_cast<int>(i));
    Part(marker, "Box", PrimitiveMesh::Box, glm::vec3(0.f), boxes[i].size, color);
  }
}

}  // namespace

GameObject& StageMarkers::Build(engine::World& world, const ViewerStageLayout& layout, GameObject* parent) {
  using Kind = ViewerMarker::Kind;
  GameObject& root = world.CreateGameObject("Stage", parent);
  // Models are made for one-unit cells and grow with the map's cells, so they read the same on any map.
  const float k = std::clamp(layout.cellSize, 0.5f, 4.f);
  // The first four groups are made even when their list is empty; those for vents, chests and gold
  // exist only when they have something to hold, so a lookup by name can come back without them.
  auto group = [&](const char* name) -> GameObject& { return world.CreateGameObject(name, &root); };

  Boxes(group("Floor"), layout.floors, "Floor_", Kind::Floor, ViewerPalette::kFloor);
  Boxes(group("Walls"), layout.walls, "Wall_", Kind::Wall, ViewerPalette::kWall);

  GameObject& spawns = group("SpawnPoints");
  for (const ViewerSpawn& s : layout.spawns) {
    // Number 0 is the player. The number, not the list position, goes into the name and the tag,
    // so two spawns with the same number would share both.
    const bool player = s.number == 0;
    GameObject& m = Marker(spawns, "Spawn_" + std::to_string(s.number), s.position,
                           player ? Kind::PlayerSpawn : Kind::NpcSpawn, s.number, k);
    const glm::vec4 color = player ? ViewerPalette::kPlayerSpawn : ViewerPalette::kNpcSpawn;
    // The pad comes out 1.0 across for the player (0.8 * 1.25) and 0.75 for an NPC (0.6 * 1.25),
    // before the marker's scale.
    const float r = player ? 0.8f : 0.6f;
    Part(m, "Pad", PrimitiveMesh::Cylinder, {0.f, 0.02f, 0.f}, {r * 1.25f, 0.02f, r * 1.25f},
         color * glm::vec4(0.7f, 0.7f, 0.7f, 1.f));
    Part(m, "Body", PrimitiveMesh::Capsule, {0.f, r * 0.75f, 0.f}, {r * 0.75f, r * 0.75f, r * 0.75f}, color);
  }

  GameObject& points = group("SchedulePoints");
  for (size_t i = 0; i < layout.points.size(); ++i) {
    const ViewerSchedulePoint& p = layout.points[i];
    // Every schedule type other than WORK takes the waiting model.
    const bool work = p.scheduleType == ScheduleType::WORK;
    GameObject& m = Marker(points, std::string("Point_") + p.letter, p.position,
                           work ? Kind::WorkPoint : Kind::WaitPoint, static_cast<int>(i), k);
    if (work) {
      const glm::vec4 color = ViewerPalette::Work(p.workType);
      Part(m, "Pad", PrimitiveMesh::Box, {0.f, 0.03f, 0.f}, {0.85f, 0.06f, 0.85f},
           color * glm::vec4(0.75f, 0.75f, 0.75f, 1.f));
      // The box is 0.5 high around 0.3, so it spans 0.05 to 0.55 and its foot sinks slightly into
      // the pad, whose top is at 0.06.
      Part(m, "Station", PrimitiveMesh::Box, {0.f, 0.3f, 0.f}, {0.45f, 0.5f, 0.45f}, color);
    } else {
      Part(m, "Pad", PrimitiveMesh::Cylinder, {0.f, 0.03f, 0.f}, {0.85f, 0.03f, 0.85f}, ViewerPalette::kWait);
      Part(m, "Post", PrimitiveMesh::Cone, {0.f, 0.35f, 0.f}, {0.4f, 0.6f, 0.4f}, ViewerPalette::kWait);
    }
  }

  if (!layout.vents.empty()) {
    GameObject& vents = group("Vents");
    for (size_t i = 0; i < layout.vents.size(); ++i) {
      GameObject& m = Marker(vents, "Vent_" + std::to_string(i), layout.vents[i], Kind::Vent, static_cast<int>(i), k);
      Part(m, "Rim", PrimitiveMesh::Box, {0.f, 0.03f, 0.f}, {0.95f, 0.06f, 0.95f}, ViewerPalette::kVentRing);
      // The grate reaches up to 0.08 and the rim to 0.06; with equal tops the two faces would
      // flicker against each other.
      Part(m, "Grate", PrimitiveMesh::Box, {0.f, 0.05f, 0.f}, {0.75f, 0.06f, 0.75f}, ViewerPalette::kVent);
    }
  }

  if (!layout.chests.empty()) {
    GameObject& chests = group("Chests");
    for (size_t i = 0; i < layout.chests.size(); ++i) {
      GameObject& m =
          Marker(chests, "Chest_" + std::to_string(i), layout.chests[i], Kind::Chest, static_cast<int>(i), k);
      Part(m, "Body", PrimitiveMesh::Box, {0.f, 0.3f, 0.f}, {0.9f, 0.6f, 0.6f}, ViewerPalette::kChest);
      // The band straddles the body's top at 0.6 and is 0.04 wider than the body, so it shows from
      // the sides too.
      Part(m, "Band", PrimitiveMesh::Box, {0.f, 0.61f, 0.f}, {0.94f, 0.04f, 0.14f}, ViewerPalette::kChestBand);
    }
  }

  if (layout.hasGoldContainer || !layout.goldDrops.empty()) {
    GameObject& gold = group("Gold");
    if (layout.hasGoldContainer) {
      GameObject& m = Marker(gold, "GoldContainer", layout.goldContainer, Kind::GoldContainer, 0, k);
      Part(m, "Body", PrimitiveMesh::Cylinder, {0.f, 0.5f, 0.f}, {0.9f, 0.5f, 0.9f}, ViewerPalette::kGold);
      Part(m, "Lid", PrimitiveMesh::Sphere, {0.f, 1.f, 0.f}, {0.7f, 0.35f, 0.7f}, ViewerPalette::kChestBand);
    }
    for (size_t i = 0; i < layout.goldDrops.size(); ++i) {
      const glm::vec3 at = layout.goldDrops[i];
      // Drops keep scale 1, unlike the other models: the pole and the spot use the real height
      // `at.y`, which a scaled marker would multiply. The coin and the spot take `k` in their own
      // size instead.
      GameObject& m = Marker(gold, "GoldSpawn_" + std::to_string(i), at, Kind::GoldDrop, static_cast<int>(i));
      Part(m, "Coin", PrimitiveMesh::Sphere, glm::vec3(0.f), glm::vec3(0.32f * k), ViewerPalette::kGold, true);
      // A faint pole down to the floor shows where above the ground the drop hangs.
      if (at.y > 0.05f)
        Part(m, "Pole", PrimitiveMesh::Box, {0.f, -at.y * 0.5f, 0.f}, {0.05f, at.y, 0.05f}, ViewerPalette::kGoldPole,
             true);
      // The offset cancels the drop's height, so the spot lies 0.02 above y = 0: a drop at height
      // 3 gets a local y of -2.98.
      Part(m, "Spot", PrimitiveMesh::Disc, {0.f, -at.y + 0.02f, 0.f}, glm::vec3(0.35f * k), ViewerPalette::kGoldPole,
           true);
    }
  }
  return root;
}
