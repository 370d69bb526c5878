#pragma once
// Stages built from scene objects for the navigation component tests: a floor box on layer "Ground" (top at the
// stage's height) and a wall box on layer "Wall" for every '#' of a row picture (rows are z, columns x, 1-unit cells),
// with a NavMeshSurface on the stage root that takes floors from "Ground" and obstacles from "Wall".
#include <string>
#include <vector>

#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace navtest {

inline engine::NavMeshSurface& MakeStage(engine::World& world, const std::vector<const char*>& rows,
                                         float radius = 0.5f, glm::vec3 origin = glm::vec3(0.f),
                                         const char* name = "Stage") {
  const int ground = world.layers().Define("Ground"), wall = world.layers().Define("Wall");
  engine::GameObject& stage = world.CreateGameObject(name);
  stage.transform().SetPosition(origin);
  const float depth = static_cast<float>(rows.size()), width = static_cast<float>(std::string(rows[0]).size());
  engine::GameObject& floor = world.CreateGameObject("Floor", &stage);
  floor.SetLayer(ground);
  floor.transform().SetLocalPosition({width * 0.5f, -0.5f, depth * 0.5f});
  floor.AddComponent<engine::BoxCollider>().size = {width, 1.f, depth};
  for (size_t k = 0; k < rows.size(); ++k)
    for (size_t i = 0; rows[k][i]; ++i) {
      if (rows[k][i] != '#') continue;
      engine::GameObject& w = world.CreateGameObject("Wall", &stage);
      w.SetLayer(wall);
      w.transform().SetLocalPosition({static_cast<float>(i) + 0.5f, 1.5f, static_cast<float>(k) + 0.5f});
      w.AddComponent<engine::BoxCollider>().size = {1.f, 3.f, 1.f};
    }
  engine::NavMeshSurface& surface = stage.AddComponent<engine::NavMeshSurface>();
  surface.agentRadius = radius;
  surface.walkableLayers = 1u << ground;
  surface.obstacleLayers = 1u << wall;
  return surface;
}

// A walled room of w x d cells (inner floor from 1 to w-1 and 1 to d-1).
inline std::vector<std::string> RoomRows(int w, int d) {
  std::vector<std::string> rows(static_cast<size_t>(d), std::string(static_cast<size_t>(w), '.'));
  for (int i = 0; i < w; ++i) rows.front()[static_cast<size_t>(i)] = rows.back()[static_cast<size_t>(i)] = '#';
  for (auto& row : rows) row.front() = row.back() = '#';
  return rows;
}

inline std::vector<const char*> Pointers(const std::vector<std::string>& rows) {
  std::vector<const char*> out;
  for (const auto& r : rows) out.push_back(r.c_str());
  return out;
}

}  // namespace navtest
