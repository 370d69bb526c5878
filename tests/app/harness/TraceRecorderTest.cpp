// The run's trace: one JSON object per line for each kind of happening, with the fields a reader relies on.
#include "app/harness/TraceRecorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "audio/SoundTrace.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "data/RemoteServices.h"
#include "engine/util/Log.h"
#include "support/WorldTest.h"
#include "ui/PanelTrace.h"

namespace {

using Json = nlohmann::ordered_json;

// Records into memory, so a test can cause something and then read the trace back as parsed JSON.
class TraceRecorderTest : public WorldTest {
 protected:
  TraceRecorderTest() {
    auto stream = std::make_unique<std::stringstream>();
    // The raw pointer is taken before ownership moves to the recorder. It can be read only while
    // the recorder keeps the stream alive.
    out = stream.get();
    world->system<TraceRecorder>().Start(std::move(stream));
    Make("GameManager").AddComponent<GameStateManager>();
  }

  // Parses everything written so far from the start, on a copy of the text, so it can be called at
  // any moment without disturbing the recorder. A line that is not valid JSON throws and fails the
  // test.
  std::vector<Json> Lines() {
    std::vector<Json> lines;
    std::istringstream in(out->str());
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }
  // The first line of that kind, or null.
  static Json First(const std::vector<Json>& lines, const char* kind) {
    for (const Json& line : lines)
      if (line["ev"] == kind) return line;
    return nullptr;
  }

  std::stringstream* out = nullptr;
};

TEST_F(TraceRecorderTest, EachKindOfLineCarriesItsFields) {
  // Runs frames 0 and 1. What is reported next happens between frames and is stamped with the last
  // one, so the state line says f = 1.
  Frames(2);
  MessageGSReady ready;
  ready.stageIndex = 4;
  ready.enemyTotal = 6;
  ready.missionTotal = 9;
  ready.gameMode = GameMode::Crazy;
  ready.goldTotal = 12;
  GameStateManager::Ready(ready);

  engine::GameObject& crewmate = Make("Crewmate_3");
  MessageEnemyDie die;
  die.go = crewmate.handle();
  die.attack = AttackType::Knife;
  EventDispatcher::Instance()->PostEvent(EventID::OnEnemyDie, die);
  // The payload here is an event id itself rather than a message struct; it must be written as the
  // id's name, in one line.
  EventDispatcher::Instance()->PostEvent(EventID::OnUILightOffClick, EventID::OnUILightOffClick);
  SoundTrace::Report(SoundTraceKind::Effect, "sfx_click", SoundTraceOutcome::Played);
  SoundTrace::Report(SoundTraceKind::Music, "bgm", SoundTraceOutcome::Fade);
  PanelTrace::Report("PopupVote", UIAnimStatus::IsAnimationShow);
  log.Expect(engine::LogLevel::Warning, "a warning for the trace");
  engine::Log::Warning("a warning for the trace");
  RemoteServices::analytics().Send("level_start", {{"stage", std::int64_t{5}}, {"mode", std::string("gold")}});
  // The change gets its line during the next frame, not at this call, hence f = 2 where the state
  // line has 1.
  world->time().SetTimeScale(0.25f);
  Frames(1);

  const std::vector<Json> lines = Lines();
  ASSERT_FALSE(lines.empty());
  for (const Json& line : lines) {
    // Every line starts alike: frame, game time, unscaled time, kind.
    auto it = line.begin();
    // The ordered JSON type keeps keys as they stood in the text, which is what lets the loop
    // check their order.
    ASSERT_EQ(it.key(), "f");
    EXPECT_EQ((++it).key(), "t");
    EXPECT_EQ((++it).key(), "rt");
    EXPECT_EQ((++it).key(), "ev");
  }

  const Json state = First(lines, "state");
  EXPECT_EQ(state["f"], 1);
  EXPECT_EQ(state["state"], "Ready");
  EXPECT_EQ(state["last"], "None");
  // Objects of the ordered type compare in key order too, so this pins both the values and the
  // sequence of the fields.
  EXPECT_EQ(state["data"], Json::parse(R"({"type":"MessageGSReady","stageIndex":4,"enemyTotal":6,"missionTotal":9,)"
                                       R"("gameMode":"Crazy","goldTotal":12})"));

  const Json event = First(lines, "event");
  EXPECT_EQ(event["id"], "OnEnemyDie");
  EXPECT_EQ(event["payload"], Json::parse(R"({"go":{"name":"Crewmate_3"},"attack":"Knife"})"));
  int boxed = 0;
  for (const Json& line : lines)
    if (line["ev"] == "event" && line["id"] == "OnUILightOffClick") {
      EXPECT_EQ(line["payload"], "OnUILightOffClick");
      ++boxed;
    }
  EXPECT_EQ(boxed, 1);

  // Effects and music use different fields: an effect has its name under "name", while music has
  // its clip under "clip" and the outcome under "music".
  std::vector<Json> sounds;
  for (const Json& line : lines)
    if (line["ev"] == "sound") sounds.push_back(line);
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0]["name"], "sfx_click");
  EXPECT_EQ(sounds[1]["music"], "fade");
  EXPECT_EQ(sounds[1]["clip"], "bgm");

  const Json ui = First(lines, "ui");
  EXPECT_EQ(ui["panel"], "PopupVote");
  EXPECT_EQ(ui["status"], "IsAnimationShow");

  // Found by text rather than as the first log line, because the trace holds other log lines as
  // well.
  bool warned = false;
  for (const Json& line : lines)
    if (line["ev"] == "log" && line["text"] == "a warning for the trace") warned = line["level"] == "warning";
  EXPECT_TRUE(warned);

  const Json analytics = First(lines, "analytics");
  EXPECT_EQ(analytics["name"], "level_start");
  EXPECT_EQ(analytics["values"], Json::parse(R"({"stage":5,"mode":"gold"})"));

  const Json scale = First(lines, "timescale");
  EXPECT_EQ(scale["value"], 0.25);
  EXPECT_EQ(scale["f"], 2);
  // Lines are in the order things happened.
  std::vector<std::string> kinds;
  // Runs of one kind are folded into one entry, so the two events and the two sounds each appear
  // once in the expected order. A second "log" stands between the analytics and time scale lines.
  for (const Json& line : lines)
    if (kinds.empty() || kinds.back() != line["ev"]) kinds.push_back(line["ev"]);
  const std::vector<std::string> order = {"state", "event", "sound", "ui", "log", "analytics", "log", "timescale"};
  EXPECT_EQ(kinds, order) << out->str();
}

TEST_F(TraceRecorderTest, TimesAreTheVirtualClocksAndAPausedGameStopsGameTime) {
  // Thirty frames make half a second on both clocks. The next thirty run at scale 0, so only
  // unscaled time goes on, to 1.0, while game time stays at 0.5.
  Frames(30);
  world->time().SetTimeScale(0.f);
  Frames(30);
  GameStateManager::Pause();
  const Json line = First(Lines(), "state");
  // Sixty frames have run, counted from 0, so the last is 59.
  EXPECT_EQ(line["f"], 59);
  EXPECT_EQ(line["t"], 0.5);
  EXPECT_EQ(line["rt"], 1.0);
}

}  // namespace
