#pragma once
// The headless game needs no looks for its stages; in the window each stage prepared for play is given them when the
// stage becomes ready, and the menu's preview stage (with its statues, colliders and camera) is put away for good.
#include <vector>

#include "core/EventParam.h"
#include "core/GameState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class StageDresser : public engine::ComponentT<StageDresser> {
 public:
  engine::Handle<engine::GameObject> preview;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnStateChanged(GameState current, GameState last, const EventParam& data);

  std::vector<engine::Handle<engine::GameObject>> dressed_;
};
