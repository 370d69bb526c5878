#pragma once
// A pool of blood under every crewmate killed by hand, knife or katana (a pistol's and a bazooka's marks come with
// the body itself). A stain goes with its body: when the body is hidden (cleaned away or taken after a report), when
// the NPC leaves the stage, and all at once when a new stage begins or the game goes back to the menu.
#include <vector>

#include "core/EventParam.h"
#include "core/GameState.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "npc/EnemyController.h"

class BloodStains : public engine::ComponentT<BloodStains> {
 public:
  static constexpr const char* kTemplateName = "BloodStain";  // templates/BloodStain.json
  static constexpr int kPoolSize = 10;

  engine::Handle<engine::GameObject> stainTemplate;

  int StainCount() const { return static_cast<int>(stains_.size()); }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Stain {
    engine::Handle<engine::GameObject> stain;
    engine::Handle<EnemyController> body;
  };
  void OnEnemyDie(const EventParam& param);
  void PutAwayAll();

  std::vector<Stain> stains_;
  bool poolCreated_ = false;
};
