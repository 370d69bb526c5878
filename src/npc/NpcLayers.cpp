#include "npc/NpcLayers.h"

#include "npc/EnemyController.h"
#include "world/stagemap/StageLayers.h"

namespace {
// Lets `area` meet exactly the layers of `mask`.
void MeetOnly(engine::LayerCollisionMatrix& matrix, int area, std::uint32_t mask) {
  for (int layer = 0; layer < engine::LayerCollisionMatrix::kLayers; ++layer)
    matrix.Ignore(area, layer, (mask & (std::uint32_t{1} << layer)) == 0);
}
}  // namespace

void NpcLayers::Define(engine::Layers& layers, engine::LayerCollisionMatrix& matrix) {
  StageLayers::Define(layers);
  for (const char* name : {EnemyController::ENEMY_LAYER, EnemyController::DIE_LAYER, EnemyController::DIE_HIDDEN_LAYER,
                           kPlayer, kExposure, kViewArea, kReachArea, kFleeArea})
    layers.Define(name);
  MeetOnly(matrix, layers.NameToLayer(kViewArea), layers.GetMask({EnemyController::DIE_LAYER, kExposure}));
  MeetOnly(matrix, layers.NameToLayer(kReachArea), layers.GetMask({kPlayer}));
  MeetOnly(matrix, layers.NameToLayer(kFleeArea), layers.GetMask({kPlayer}));
}

std::uint32_t NpcLayers::ViewRayMask(const engine::Layers& layers) {
  // The floor is left out: a look starts at the feet, on the floor, and only rises from there.
  return layers.GetMask({StageLayers::kWall, EnemyController::DIE_LAYER, kExposure});
}
