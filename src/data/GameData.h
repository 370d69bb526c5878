#pragma once
// The saved game: the root record of "GameData.gd". Lists are absent when a file holds null for them; a new record
// holds a default player record and three empty lists. Owned by DataManager once loaded.
#include <memory>
#include <optional>
#include <vector>

#include "data/SaveData.h"
#include "data/StageData.h"
#include "data/UserData.h"

struct GameData {
  std::shared_ptr<UserData> user = std::make_shared<UserData>();
  std::optional<std::vector<StageData>> stages = std::vector<StageData>{};
  std::optional<std::vector<SaveData>> skins = std::vector<SaveData>{};
  std::optional<std::vector<SaveData>> weapons = std::vector<SaveData>{};

  // Member for member, the player records compared by value.
  bool SameAs(const GameData& other) const;
};
