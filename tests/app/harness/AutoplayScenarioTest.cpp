// Whole runs through the executable's headless entry point: the trace repeats byte for byte, and the bot plays level
// attempts through the states in their order.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/HeadlessRun.h"
#include "engine/storage/FileIO.h"
#include "support/LogCheckedTest.h"
#include "support/ScopedFolderOverride.h"
#include "support/TempDir.h"

namespace {

struct RunRecord {
  HeadlessResult result;
  std::vector<std::string> lines;  // attempt lines
  std::string trace;
};

class AutoplayScenarioTest : public LogCheckedTest {
 protected:
  // A run from an empty data folder of its own.
  // A run from an empty data folder (the same folder each time: its path shows in the log).
  RunRecord Headless(int frames, int stages, std::uint64_t seed, const char* script = nullptr) {
    RunRecord run;
    std::error_code ignored;
    std::filesystem::remove_all(data.path(), ignored);
    std::filesystem::create_directories(data.path(), ignored);
    ScopedFolderOverride folder(ScopedFolderOverride::Folder::Data, data.path());
    HeadlessOptions options;
    options.frames = frames;
    options.stages = stages;
    options.seed = seed;
    options.useOwnDataFolder = true;
    options.harness.tracePath = (data / "trace.jsonl").string();
    if (script) {
      options.harness.inputPath = (data / "input.txt").string();
      EXPECT_TRUE(engine::FileIO::WriteAtomic(options.harness.inputPath, std::string(script)));
    }
    options.harness.autoplay = stages > 0;
    options.harness.onAttemptLine = [&run](const std::string& line) { run.lines.push_back(line); };
    run.result = RunHeadless(options);
    EXPECT_EQ(run.result.error, "");
    EXPECT_TRUE(engine::FileIO::ReadText(options.harness.tracePath, run.trace));
    return run;
  }

  static std::vector<std::pair<std::string, std::string>> States(const std::string& trace) {
    std::vector<std::pair<std::string, std::string>> states;
    size_t at = 0;
    while (at < trace.size()) {
      size_t end = trace.find('\n', at);
      if (end == std::string::npos) end = trace.size();
      const std::string line = trace.substr(at, end - at);
      at = end + 1;
      if (line.find("\"ev\":\"state\"") == std::string::npos) continue;
      const auto json = nlohmann::json::parse(line);
      states.emplace_back(json["last"], json["state"]);
    }
    return states;
  }

  void ExpectNoErrorLines(const std::string& trace) { EXPECT_EQ(trace.find("\"level\":\"error\""), std::string::npos); }

  TempDir data{"autoplay-data"};

  void SetUp() override {
    LogCheckedTest::SetUp();
    log.Expect(engine::LogLevel::Warning, "[LoadData] Error GameData NOT found");
  }
};

TEST_F(AutoplayScenarioTest, TheSameSeedSaveAndInputGiveAByteIdenticalTrace) {
  const char* script = "200 press UIMainScreen/playButton\n500 drag 400 500 600 300 40\n700 key escape\n";
  RunRecord first = Headless(1200, -1, 7, script);
  RunRecord second = Headless(1200, -1, 7, script);
  ASSERT_FALSE(first.trace.empty());
  EXPECT_EQ(first.trace, second.trace);
  EXPECT_NE(first.trace.find("\"ev\":\"state\",\"state\":\"Idle\""), std::string::npos) << "reached the menu";
}

// What may follow what in a run; anything else means the states left their order.
bool Allowed(const std::string& from, const std::string& to) {
  static const std::map<std::string, std::set<std::string>> next = {
      {"None", {"LoadMain", "Idle"}},
      {"LoadMain", {"Idle", "None"}},
      {"Idle", {"LoadGame", "InShop", "None"}},
      {"InShop", {"Idle", "None"}},
      {"LoadGame", {"Init", "None"}},
      {"Init", {"Ready"}},
      {"Ready", {"Play"}},
      {"Play", {"Pause", "Voting", "WaitComplete", "WaitGameOver"}},
      {"Pause", {"Play", "None", "Idle"}},
      {"Voting", {"Play", "WaitGameOver", "WaitComplete"}},
      {"WaitComplete", {"Complete"}},
      {"WaitGameOver", {"GameOver"}},
      {"Complete", {"Idle", "None", "Restart", "Next", "RebornContinue", "RebornCheckPoint"}},
      {"GameOver", {"Idle", "None", "Restart", "Next", "RebornContinue", "RebornCheckPoint"}},
      {"Restart", {"LoadGame"}},
      {"Next", {"LoadGame"}},
      {"RebornContinue", {"Init"}},
      {"RebornCheckPoint", {"Init"}},
  };
  auto it = next.find(from);
  return it != next.end() && it->second.count(to) > 0;
}

// Three attempts from an empty save keep the run short enough for every build; `crewfall --headless --autoplay
// --stages 30 --seed 1` is the same run made longer.
TEST_F(AutoplayScenarioTest, AttemptsRepeatAndWalkTheStatesInOrder) {
  constexpr int kAttempts = 3;
  RunRecord first = Headless(kAttempts * 60 * 60 * 5, kAttempts, 1);
  RunRecord second = Headless(kAttempts * 60 * 60 * 5, kAttempts, 1);
  ASSERT_EQ(first.lines.size(), static_cast<size_t>(kAttempts)) << first.result.summary;
  EXPECT_EQ(first.lines, second.lines);
  EXPECT_EQ(first.result.summary, second.result.summary);
  EXPECT_EQ(first.trace, second.trace);
  ExpectNoErrorLines(first.trace);

  // Every attempt's line names its mode and result; the bot wins some and loses some.
  std::set<std::string> results;
  for (const std::string& line : first.lines) {
    EXPECT_EQ(line.rfind("attempt=", 0), 0u) << line;
    for (const char* field : {" mode=", " stage=", " kills=", " missions=", " gold=", " game_time="})
      EXPECT_NE(line.find(field), std::string::npos) << line;
    const size_t at = line.find("result=");
    results.insert(line.substr(at, line.find(' ', at) - at));
  }
  EXPECT_EQ(results, (std::set<std::string>{"result=won", "result=lost"}));
  EXPECT_NE(first.result.summary.find("attempts=3 "), std::string::npos) << first.result.summary;

  const auto states = States(first.trace);
  ASSERT_FALSE(states.empty());
  for (size_t i = 0; i < states.size(); ++i) {
    EXPECT_TRUE(Allowed(states[i].first, states[i].second))
        << "#" << i << ": " << states[i].first << " -> " << states[i].second;
    if (i > 0) {
      EXPECT_EQ(states[i].first, states[i - 1].second) << "#" << i;
    }
  }
  // Each attempt: LoadGame, Init, Ready, Play, ..., then a win or a loss shown on the result screen.
  int attempts = 0;
  std::vector<std::string> attempt;
  for (const auto& [last, state] : states) {
    if (state == "LoadGame") attempt.clear();
    attempt.push_back(state);
    if (state != "Complete" && state != "GameOver") continue;
    ++attempts;
    ASSERT_GE(attempt.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(attempt.begin(), attempt.begin() + 4),
              (std::vector<std::string>{"LoadGame", "Init", "Ready", "Play"}));
    EXPECT_EQ(attempt[attempt.size() - 2], state == "Complete" ? "WaitComplete" : "WaitGameOver");
  }
  EXPECT_EQ(attempts, kAttempts);
}

}  // namespace
