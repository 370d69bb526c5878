#include "engine/util/AnalyticsName.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

TEST(AnalyticsNameTest, Table) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"OnEnemyDie", "on_enemy_die"},
      {"levelUp", "level_up"},
      {"ABC", "a_b_c"},
      {"Win", "win"},
      {"level2Win", "level2win"},  // a capital after a digit is not split
      {"Name With", "name with"},  // nor one after a space
      {"start_stage_3", "start_stage_3"},
      {"Start_StageNow", "start_stagenow"},  // a name with "_" is only lower-cased
      {"", ""},
      // 31 characters: kept whole
      {"AbcdefghijAbcdefghijAbcdefghijA", "abcdefghij_abcdefghij_abcdefghij_a"},
      // 34 characters: cut to 32 first, which drops its only "_", so it is split
      {"AbcdefghijAbcdefghijAbcdefghijAb_c", "abcdefghij_abcdefghij_abcdefghij_ab"},
      // 32 characters with "_": unchanged but for case
      {"win_stage_12345678901234567890AB", "win_stage_12345678901234567890ab"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(NormalizeAnalyticsName(name), expected) << name;
}

}  // namespace
}  // namespace engine
