#pragma once
// The info panel of the stage screen: kills, missions, the stage number and the timer of timed stages. It ends a
// stage by three rules: every NPC dead (complete, with the stars for the time it took), every mission done by the
// crewmates (game over), and the timer of a gold or crazy stage run out (complete). Its counters are reset at Init
// and Ready; the timer advances only in Play, on the game clock, after the frame's other updates.
#include "core/EventParam.h"
#include "core/GameState.h"
#include "core/GameTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

class GameConfig;

class UIInfo : public engine::ComponentT<UIInfo> {
 public:
  engine::Handle<engine::GameObject> enemyContainer;
  engine::Handle<engine::GameObject> missionContainer;
  engine::Handle<engine::GameObject> timeContainer;
  engine::Handle<engine::Text> timeTxt;
  engine::Handle<engine::Text> enemiesTxt;
  engine::Handle<engine::Text> missionTxt;
  engine::Handle<engine::Text> stageTxt;

  float elapsed = 0.f;
  int enemiesCount = 0;
  int enemyTotal = 0;
  int missionCount = 0;
  int missionTotal = 0;
  GameMode gameMode = GameMode::Normal;
  float timePlay = 0.f;

  // The seconds one add-time reward gives in a mode: the mode's time times its scale (30 when that is 0 or less)
  // in timed stages, 30 in normal ones.
  static float AddTimeSeconds(GameMode mode, GameConfig* config);
  // The timer's text: "00.00".
  static std::string TimeText(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  static void DescribeFields(engine::FieldList<UIInfo>& f);

 private:
  void OnGameStateChanged(GameState current, GameState last, const EventParam& data);
  void OnReady(const EventParam& data);
  void OnEnemyDie(const EventParam& data);
  void OnEnemyScheduleDone(const EventParam& data);
  void OnAddTime(const EventParam& data);
  void ToastLater(float seconds, std::string text);
  void SetText(engine::Handle<engine::Text>& text, std::string value);
};
