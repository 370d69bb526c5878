/*
 * Merges saved progress into the stage records and picks the stage to play. Records are held by
 * shared pointer, so the list, the save list and the current stage refer to the same objects.
 * ChooseStage turns a win count into a mode and hands over to GetStageByIndex or GetRandom, which
 * unlock a stage before making it current.
 */
#include "data/StagesAsset.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "data/ItemExtend.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

StagesAsset::ItemList StagesAsset::stageSaveList() const {
  ItemList out;
  for (const Item& stage : list)
    if (stage && (stage->isUnlocked || stage->unlockPay > 0)) out.push_back(stage);
  return out;
}

// Records are matched by id, not by position, so the catalogue may be reordered between saves. A
// saved stage whose id is not in the list is dropped.
int StagesAsset::ConvertToData(const std::vector<StageData>& saved) {
  ItemList savedSelected;
  for (const StageData& record : saved) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Item& s) { return s && s->id == record.id; });
    if (it == list.end()) continue;
    StageData& stage = **it;
    stage.star = record.star;
    stage.process = record.process;
    stage.score = record.score;
    stage.combo = record.combo;
    stage.count = record.count;
    stage.totalComplete = record.totalComplete;
    stage.totalPass = record.totalPass;
    stage.totalFail = record.totalFail;
    stage.totalPlay = record.totalPlay;
    stage.totalRestart = record.totalRestart;
    stage.totalTimePlay = record.totalTimePlay;
    stage.unlockPay = record.unlockPay;
    // A false flag in the save is ignored, so a stage that the catalogue itself unlocks stays
    // unlocked.
    if (record.isUnlocked) stage.isUnlocked = true;
    if (record.isSelected) NoteSavedSelected(savedSelected, *it);
  }
  UpdateIndex();
  KeepOneSelected(savedSelected);
  return static_cast<int>(savedSelected.size());
}

StagesAsset::Item StagesAsset::GetStageByIndex(int index) {
  for (const Item& stage : list)
    if (stage && stage->index == index) {
      stage->isUnlocked = true;
      SetCurrent(stage);
      break;
    }
  return Current();
}

StagesAsset::Item StagesAsset::GetRandom() {
  ::UserData* user = DataManager::UserData();
  ::GameConfig* config = DataManager::GameConfig();
  GameConfig defaults;
  GameConfig& c = config ? *config : defaults;
  engine::World* world = engine::World::CurrentOrNull();
  engine::Random fallback;
  return GetRandom(user ? user->stage() : 0, c.easyStage(), c.randomStageStart(), world ? world->random() : fallback);
}

StagesAsset::Item StagesAsset::GetRandom(int stageCounter, int easyStage, int randomStageStart,
                                         engine::Random& random) {
  Item candidate;
  if (stageCounter < easyStage) {
    if (!list.empty()) {
      // The clamp covers a list shorter than easyStage: with 5 stages, a counter of 7 gives
      // position 4, the last one.
      int position = std::clamp(stageCounter, 0, static_cast<int>(list.size()) - 1);
      candidate = list[static_cast<size_t>(position)];
    }
  } else {
    // When no stage reaches randomStageStart, the candidate stays empty and the current stage is
    // kept.
    ItemList later;
    for (const Item& stage : list)
      if (stage && stage->index >= randomStageStart) later.push_back(stage);
    random.ShuffleByGuid(later);
    if (!later.empty()) candidate = later.front();
  }
  if (candidate) {
    candidate->isUnlocked = true;
    SetCurrent(candidate);
  }
  return Current();
}

// The search runs in list order, so the result is the nearest stage only if the list is sorted by
// index. With no later unlocked stage, or no current one, nothing changes.
StagesAsset::Item StagesAsset::Next() {
  Item now = Current();
  for (const Item& stage : list)
    if (stage && stage->isUnlocked && now && stage->index > now->index) {
      SetCurrent(stage);
      break;
    }
  return Current();
}

StagesAsset::Item StagesAsset::ChooseStage(int wins, GameConfig& config, GameMode& mode) {
  // The place of the coming level in a block of ten: 13 wins give 4, 9 wins give 0. Gold is tested
  // first, so it wins if both modes share a number.
  const int m = (wins + 1) % 10;
  if (m == config.stageGoldSequecy()) {
    mode = GameMode::Gold;
    // Each block of ten wins moves on one gold stage: 24 wins with a maximum of 3 give index 2,
    // and 34 wins give 0 again.
    const int indexMax = config.stageGoldIndexMax();
    // A maximum of 0 leaves the index unreduced rather than dividing by zero.
    const int index = indexMax > 0 ? (wins / 10) % indexMax : wins / 10;
    return GetStageByIndex(index);
  }
  mode = m == config.stageCrazySequecy() ? GameMode::Crazy : GameMode::Normal;
  return GetRandom();
}

void StagesAsset::AddAllStages() {
  list.clear();
  for (size_t i = 0; i < stages.size(); ++i) {
    auto stage = std::make_shared<StageData>();
    stage->name = "Stage " + std::to_string(i + 1);
    stage->id = stages[i];
    stage->index = static_cast<int>(i);
    list.push_back(std::move(stage));
  }
}

void StagesAsset::ResetData() {
  BaseAsset<StageData>::ResetData();
  for (const Item& stage : list) {
    if (!stage) continue;
    stage->totalComplete = 0;
    stage->totalFail = 0;
    stage->totalPlay = 0;
    stage->totalReborn = 0;
    stage->totalRestart = 0;
    stage->totalTimePlay = 0;
    stage->process = 0;
    stage->score = 0;
    stage->star = 0;
    stage->combo = 0;
    stage->time = 0.f;
  }
}
