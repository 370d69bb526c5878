#pragma once
// The stage's short-lived effects, all from the object pool: the vent puff at both ends of a vent trip, the clean puff
// over a hidden body (each handed back after a given time on the game clock, so a paused game holds them), and the
// floating "+gold" text, which hands itself back. A new stage or the menu puts every puff away at once.
#include <string>

#include <glm/vec3.hpp>

#include "core/GameState.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "world/live/EfxMoney.h"

class EffectManager : public engine::ComponentT<EffectManager> {
 public:
  static constexpr const char* kCleanTemplateName = "CleanPortalEfx";  // templates/CleanPortalEfx.json
  static constexpr const char* kVentTemplateName = "VentPortalEfx";
  static constexpr const char* kMoneyTemplateName = "MoneyEfx";
  static constexpr int kCleanPoolSize = 10;
  static constexpr int kVentPoolSize = 2;
  static constexpr int kMoneyPoolSize = 10;

  engine::Handle<engine::GameObject> cleanPortalEfxTemplate;
  engine::Handle<engine::GameObject> ventPortalEfxTemplate;
  engine::Handle<EfxMoney> moneyEfxTemplate;

  static EffectManager* instance();

  static void SpawnVentPortalEfx(glm::vec3 position, float time);
  static void SpawnCleanPortalEfx(glm::vec3 position, float time);
  static void SpawnMoneyEfx(const std::string& money, glm::vec3 position);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void DescribeFields(engine::FieldList<EffectManager>& f);

 private:
  void CreatePools();
  void SpawnTimed(engine::GameObject* prefab, glm::vec3 position, float time);
  void OnStateChanged(GameState current);
  void PutAwayPuffs();

  bool poolsCreated_ = false;
};
