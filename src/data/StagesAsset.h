#pragma once
// The stage catalogue: stage records plus the names of the stage map templates they are built from (a stage's id is
// its template's name). Adds the stage choice: in list order while the player is new, then at random among the later
// stages, and by index for gold mode. Main thread; random draws use the world's random source.
#include <memory>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "data/BaseAsset.h"
#include "data/StageData.h"

class GameConfig;
namespace engine {
class Random;
}

class StagesAsset : public BaseAsset<StageData> {
 public:
  // The stage map templates, by name, in template order.
  std::vector<std::string> stages;

  // The live records (not copies) that are unlocked or have unlockPay above 0.
  ItemList stageSaveList() const;
  // Merges saved stages: statistics copied (not time, totalReborn, unlockBy), flags only ever set; then UpdateIndex.
  // Leaves one stage selected as the skin and weapon merge does; returns how many stages the save marked selected.
  int ConvertToData(const std::vector<StageData>& saved);

  // The first stage with this index becomes current (and unlocked); current is unchanged when none matches.
  Item GetStageByIndex(int index);
  // By the user's stage counter and the configuration (DataManager's): the stage at list position n while n is below
  // easyStage, otherwise a random stage with index >= randomStageStart. Unlocks it and makes it current.
  Item GetRandom();
  Item GetRandom(int stageCounter, int easyStage, int randomStageStart, engine::Random& random);
  // The first unlocked stage after the current one by index becomes current.
  Item Next();

  // The mode and stage for a level attempt after `wins` wins: gold mode when (wins + 1) mod 10 is stageGoldSequecy,
  // crazy mode when it is stageCrazySequecy, normal mode otherwise. The chosen stage becomes current.
  Item ChooseStage(int wins, GameConfig& config, GameMode& mode);

  // Authoring: one new stage per map template ("Stage 1", ...), replacing the list.
  void AddAllStages();
  void ResetData() override;
};
