#pragma once
// Builds the navigation mesh of a stage at run time, from the walkable area under its object: box colliders on the
// walkable layers are floor (their top faces), box colliders on the obstacle layers block it, and `grid` adds walkable
// cells given directly. BuildNavMesh runs synchronously (stage preparation calls it before NPCs spawn); the mesh is in
// use while the surface is enabled and goes when the surface is disabled or destroyed with its stage.
#include <cstdint>
#include <memory>

#include "engine/nav/NavGrid.h"
#include "engine/nav/NavMeshData.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace engine {

class NavMeshSurface : public ComponentT<NavMeshSurface> {
 public:
  float agentRadius = 0.5f;                   // agents' centres keep this far from walls (world units)
  float agentHeight = 2.f;                    // obstacles starting this high above the floor do not block it
  float maxClimb = 0.3f;                      // obstacles this low do not block either
  std::uint32_t walkableLayers = 1u << 0;     // layer mask of floor boxes ("Default")
  std::uint32_t obstacleLayers = ~(1u << 0);  // layer mask of obstacle boxes; a box on both masks is floor
  NavGrid grid;                               // walkable cells in this object's space; empty for none

  // Collects the floor and obstacles now and builds the mesh, replacing any earlier one.
  void BuildNavMesh();
  // The last mesh built (empty before the first build).
  const std::shared_ptr<const NavMeshData>& navMeshData() const { return built_.mesh; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // "agentRadius", "agentHeight", "maxClimb", "walkableLayers" and "obstacleLayers" (a mask number or a list of layer
  // names), "grid" ({"origin", "cellSize", "width", "depth", "walkable": [0/1 per cell, row by row]}).
  static void DescribeFields(FieldList<NavMeshSurface>& f);

 private:
  // The built mesh is not copied with the fields: a copied stage builds its own.
  struct Built {
    std::shared_ptr<const NavMeshData> mesh;
    Built() = default;
    Built(const Built&) {}
    Built& operator=(const Built&) { return *this; }
  };
  Built built_;
};

}  // namespace engine
