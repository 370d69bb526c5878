// Every stage played to an end by the autoplay bot, headless, through the same finger path a person uses: each of the
// stages in normal mode and each gold stage in gold mode. The save picks the stage and the mode the way the game does
// from the player's progress: the normal-mode counter walks the catalogue in order, and the win count turns every
// tenth attempt into a gold one whose stage follows the tens. Any warning or error line on the way fails the case.
//
// The whole table is long for the sanitizer builds, so by default a few stages run: the first, a gold one, and the two
// that need the bot's vent rest and its step out and in again beside a crawling crewmate (stages 13 and 18);
// CREWFALL_ALL_STAGES=1 in the environment plays every one of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/harness/AutoplayBot.h"
#include "core/GameTypes.h"
#include "data/DataManager.h"
#include "data/StageData.h"
#include "data/UserData.h"
#include "flow/GameCoreManager.h"
#include "support/GameScenario.h"

namespace {

constexpr int kNormalStages = 21;
constexpr int kGoldStages = 5;
// Attempts that run longer than ten minutes of game time count as stuck.
constexpr int kAttemptFrames = 60 * 60 * 10;

struct StageCase {
  GameMode mode;
  int stage;
};

std::ostream& operator<<(std::ostream& out, const StageCase& c) {
  return out << (c.mode == GameMode::Gold ? "gold" : "normal") << " stage " << c.stage;
}

bool WholeTable() {
  const char* value = std::getenv("CREWFALL_ALL_STAGES");
  return value && std::string(value) == "1";
}

class StagePlaythroughScenario : public GameScenario, public ::testing::WithParamInterface<StageCase> {
 protected:
  // A save whose progress makes the next attempt this case's stage in this case's mode.
  void SaveProgressFor(const StageCase& c) {
    Boot();
    ASSERT_TRUE(RunUntilState(GameState::Idle, 600));
    UserData* user = DataManager::UserData();
    ASSERT_NE(user, nullptr);
    if (c.mode == GameMode::Gold) {
      // The attempt after wins 2, 12, 22, ... is a gold one, on gold stage tens-of-wins.
      user->SetTotalWin(c.stage * 10 + 2);
    } else {
      user->SetStage(c.stage);
    }
    Shutdown();  // saves on the way out
  }
};

TEST_P(StagePlaythroughScenario, TheBotPlaysTheStageToAnEnd) {
  const StageCase c = GetParam();
  const bool quick = c.mode == GameMode::Gold ? c.stage == 1 : c.stage == 0 || c.stage == 13 || c.stage == 18;
  if (!quick && !WholeTable()) GTEST_SKIP() << "set CREWFALL_ALL_STAGES=1 to play every stage";

  SaveProgressFor(c);
  if (HasFatalFailure()) return;
  Boot();
  ASSERT_TRUE(RunUntilState(GameState::Idle, 600));
  std::vector<std::string> lines;
  world->system<AutoplayBot>().Start([&lines](const std::string& line) { lines.push_back(line); });

  ASSERT_TRUE(RunUntilState(GameState::Play, 60 * 60)) << "the bot never started the stage";
  ASSERT_NE(DataManager::CurrentStage(), nullptr);
  EXPECT_EQ(DataManager::CurrentStage()->index, c.stage);
  EXPECT_EQ(GameCoreManager::CurrentGameMode(), c.mode);

  // The attempt must pass through its waiting state before the result screen.
  GameState waited = GameState::None;
  const bool ended = RunUntil(
      [&waited] {
        const GameState now = GameStateManager::CurrentState();
        if (now == GameState::WaitComplete || now == GameState::WaitGameOver) waited = now;
        return now == GameState::Complete || now == GameState::GameOver;
      },
      kAttemptFrames);
  ASSERT_TRUE(ended) << "no end after " << kAttemptFrames << " frames, state "
                     << static_cast<int>(GameStateManager::CurrentState());
  const GameState end = GameStateManager::CurrentState();
  EXPECT_EQ(waited, end == GameState::Complete ? GameState::WaitComplete : GameState::WaitGameOver);
  Frames(2);  // the attempt's line is written as its result screen opens
  ASSERT_EQ(lines.size(), 1u);
  std::cout << "[ stage    ] " << lines.front() << "\n";
}

std::vector<StageCase> AllCases() {
  std::vector<StageCase> cases;
  for (int i = 0; i < kNormalStages; ++i) cases.push_back({GameMode::Normal, i});
  for (int i = 0; i < kGoldStages; ++i) cases.push_back({GameMode::Gold, i});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Stages, StagePlaythroughScenario, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<StageCase>& param) {
                           return std::string(param.param.mode == GameMode::Gold ? "Gold" : "Normal") +
                                  std::to_string(param.param.stage);
                         });

}  // namespace
