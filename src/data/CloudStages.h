#pragma once
// An exchange form of the stage list (authoring tools): the creation time and, per stage, its order, texts and unlock
// rule. Nothing in the running game builds or reads one.
#include <optional>
#include <string>
#include <vector>

#include "data/StageData.h"
#include "data/UnlockType.h"

struct StageCloud {
  int index = 1;
  std::optional<std::string> name;
  std::optional<std::string> id;
  std::optional<std::string> description;
  bool publish = true;
  int unlockPrice = 1;
  UnlockType unlockType = UnlockType::Star;
};

struct CloudStages {
  std::optional<std::string> time_created;  // date text (DateText)
  std::vector<StageCloud> list;

  // Copies index, id, name, description, unlockPrice and unlockType of every stage; stamped with the world's clock.
  static CloudStages FromStages(const std::vector<StageData>& stages);
  // Copies the same six members back onto the stage record and returns it.
  static StageData& UpdateToStageData(StageData& stageData, const StageCloud& cloud);
};
