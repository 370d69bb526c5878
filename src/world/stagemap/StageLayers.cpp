/*
 * Names the stage's layers and sets what the trigger areas may touch.
 */
#include "world/stagemap/StageLayers.h"

void StageLayers::Define(engine::Layers& layers) {
  layers.Define(kGround);
  layers.Define(kWall);
  layers.Define(kInteract);
}

std::uint32_t StageLayers::EnvironmentMask(const engine::Layers& layers) { return layers.GetMask({kGround, kWall}); }

// The player's pair is explicitly switched back on, and Interact also ignores itself. An undefined
// Interact layer leaves the matrix unchanged.
void StageLayers::IsolateInteract(engine::LayerCollisionMatrix& matrix, const engine::Layers& layers, int playerLayer) {
  const int interact = layers.NameToLayer(kInteract);
  if (interact < 0) return;
  for (int layer = 0; layer < engine::LayerCollisionMatrix::kLayers; ++layer)
    matrix.Ignore(interact, layer, layer != playerLayer);
}
