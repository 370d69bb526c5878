// The stage controller in the whole game: which mode and stage an attempt gets from the win count, the build of the
// stage up to Ready, a revival building the same stage again, the end of a gold stage by collecting, reports that
// lose the stage or start a vote, and the vote's ejection.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "StageFlowScenario.h"
#include "core/EventDispatcher.h"
#include "core/Messages.h"
#include "core/ObjectPool.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateLibrary.h"
#include "outcome/GameStatisticsManager.h"
#include "world/InteractChest.h"
#include "world/StageConfig.h"

namespace {

class GameCoreManagerScenario : public StageFlowScenario {
 protected:
  static constexpr int kToastFrames = 4 * 60;
  // Records the data of the latest Ready.
  void WatchReady() {
    GameStateManager::Subscribe(&watcher, "ready", [this](GameState current, GameState, const EventParam& payload) {
      if (current != GameState::Ready) return;
      if (const auto* ready = payload.As<MessageGSReady>()) lastReady = *ready;
      ++readyCount;
    });
  }
  void Report(EnemyController& scanner, EnemyController* victim, bool playerScanned) {
    MessageEnemyScanDie scan;
    scan.scanner = scanner.gameObject().handle();
    if (victim) scan.victim = victim->gameObject().handle();
    scan.playerScanned = playerScanned;
    EventDispatcher::Instance()->PostEvent(EventID::OnEnemyScanDie, scan);
  }
  int StagesInScene() const {
    int n = 0;
    for (StageConfig* s : world->FindComponents<StageConfig>()) n += !s->destroying();
    return n;
  }
  engine::ListenerScope watcher;
  MessageGSReady lastReady;
  int readyCount = 0;
};

TEST_F(GameCoreManagerScenario, ModeAndStageFollowTheWinCount) {
  BootToMenu();
  // Gold every tenth attempt from the third (stage index wins div 10 mod 5), crazy from the eighth; below easyStage
  // (20) the other attempts play the stage at the position of the stage counter, set here to the wins.
  struct Case {
    int wins;
    GameMode mode;
    int stageIndex;
  };
  const std::vector<Case> cases = {
      {0, GameMode::Normal, 0}, {1, GameMode::Normal, 1},  {2, GameMode::Gold, 0},     {3, GameMode::Normal, 3},
      {4, GameMode::Normal, 4}, {5, GameMode::Normal, 5},  {6, GameMode::Normal, 6},   {7, GameMode::Crazy, 7},
      {8, GameMode::Normal, 8}, {9, GameMode::Normal, 9},  {10, GameMode::Normal, 10}, {11, GameMode::Normal, 11},
      {12, GameMode::Gold, 1},  {17, GameMode::Crazy, 17},
  };
  ASSERT_EQ(Config().stageGoldSequecy(), 3);
  ASSERT_EQ(Config().stageCrazySequecy(), 8);
  for (const Case& c : cases) {
    SetWins(c.wins);
    GameStateManager::LoadGame();
    EXPECT_EQ(core->gameMode, c.mode) << "wins " << c.wins;
    EXPECT_EQ(GameCoreManager::CurrentGameMode(), c.mode) << "wins " << c.wins;
    ASSERT_NE(DataManager::CurrentStage(), nullptr);
    EXPECT_EQ(DataManager::CurrentStage()->index, c.stageIndex) << "wins " << c.wins;
    ToMenu();
  }
}

TEST_F(GameCoreManagerScenario, TheBuildPlacesTheImpostorPopulatesTheStageAndCountsForReady) {
  BootToMenu();
  WatchReady();
  BuildStage(0);
  ASSERT_NE(core->currentStageConfig.get(), nullptr);
  StageConfig& stage = *core->currentStageConfig;
  EXPECT_EQ(StagesInScene(), 1) << "the menu's stage made way for the built one";
  EXPECT_EQ(core->gameMode, GameMode::Normal);
  EXPECT_EQ(enemies->EnemiesCount(), static_cast<int>(stage.EnemySchedules().size())) << "one crewmate per list";
  EXPECT_EQ(lastReady.enemyTotal, enemies->EnemiesCount());
  EXPECT_EQ(lastReady.missionTotal, stage.MissionCount());
  EXPECT_EQ(lastReady.goldTotal, stage.GoldCount());
  EXPECT_EQ(lastReady.stageIndex, 0);
  glm::vec3 spawn = stage.SpawnPoints().front()->position();
  Frames(40);  // the move to the spawn takes 0.5 s
  const glm::vec3 at = core->player->transform().position();
  EXPECT_NEAR(at.x, spawn.x, 0.05f);
  EXPECT_NEAR(at.z, spawn.z, 0.05f);
  EXPECT_NEAR(at.y, 0.f, 0.05f);
  for (EnemyController* npc : Npcs()) EXPECT_FALSE(npc->isDead);
}

TEST_F(GameCoreManagerScenario, ARevivalRebuildsTheSameStageThroughInit) {
  BootToMenu();
  WatchReady();
  BuildStage(10);  // a normal stage with more crewmates than templates
  Play();
  const std::string stageName = core->currentStageConfig->name();
  const GameMode mode = core->gameMode;
  const int crew = enemies->EnemiesCount();
  ASSERT_GE(crew, 5);
  Npcs().front()->DoHit(AttackType::Normal);
  EXPECT_EQ(core->deadCount, 1);

  MessageGSOver over;
  over.eventID = EventID::OnEnemyScanDie;
  GameStateManager::WaitGameOver(over);
  Advance(GameState::WaitGameOver, [over] { GameStateManager::GameOver(over); });
  GameStateManager::RebornContinue();
  Advance(GameState::RebornContinue, [] { GameStateManager::Init(); });
  ASSERT_TRUE(RunUntilState(GameState::Ready, kBuildFrames));

  EXPECT_EQ(readyCount, 2);
  EXPECT_EQ(core->currentStageConfig->name(), stageName);
  EXPECT_EQ(core->gameMode, mode);
  EXPECT_EQ(StagesInScene(), 1) << "the stage before the revival is gone";
  EXPECT_EQ(enemies->EnemiesCount(), crew) << "the crewmates of the lost attempt do not count again";
  EXPECT_EQ(lastReady.enemyTotal, crew);
  EXPECT_EQ(core->deadCount, 0);
  for (EnemyController* npc : Npcs()) {
    EXPECT_FALSE(npc->isDead) << npc->name();
    EXPECT_TRUE(npc->gameObject().activeInHierarchy()) << npc->name();
  }
}

TEST_F(GameCoreManagerScenario, ABuildLeftBeforeItsEndNeverAsksForReady) {
  BootToMenu();
  WatchReady();
  // Leaving Init at each step of the build (a preparation that gave up, or the player going back) stops the build
  // there: no NPCs come later and the game never jumps to Ready from the menu.
  for (int framesIntoBuild : {0, 20, 60, 90}) {
    SetWins(10);
    GameStateManager::LoadGame();
    Advance(GameState::LoadGame, [] { GameStateManager::Init(); });
    Frames(framesIntoBuild);
    ASSERT_EQ(GameStateManager::CurrentState(), GameState::Init) << framesIntoBuild;
    GameStateManager::Idle({}, true);
    Frames(20 * 60);
    EXPECT_EQ(readyCount, 0) << framesIntoBuild;
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Idle) << framesIntoBuild;
    EXPECT_EQ(enemies->EnemiesCount(), 0) << framesIntoBuild;
  }
}

TEST_F(GameCoreManagerScenario, AGoldStageEndsWhenAllItsGoldIsCollected) {
  BootToMenu();
  WatchReady();
  BuildStage(12);  // gold mode on the stage of index 1: a gold container and two chests
  ASSERT_EQ(core->gameMode, GameMode::Gold);
  StageConfig& stage = *core->currentStageConfig;
  EXPECT_EQ(enemies->EnemiesCount(), 0) << "no NPCs in a gold stage";
  EXPECT_GT(stage.MissionCount(), 0) << "the stage's missions are still counted";
  ASSERT_TRUE(stage.golds);
  EXPECT_TRUE(stage.golds->isActive) << "the container is armed in a gold stage";
  const int chests = static_cast<int>(stage.gameObject().GetComponentsInChildren<InteractChest>().size());
  ASSERT_EQ(chests, 2);
  const int all = stage.GoldCount() + chests * Config().chestGoldAmout();
  EXPECT_EQ(core->GoldTarget(), all);
  Play();
  GameStatisticsManager::goldEarn() = 0;
  for (int i = 0; i < all - 1; ++i) EventDispatcher::Instance()->PostEvent(EventID::OnGoldPickup);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play) << "one piece is still out";
  EXPECT_EQ(GameStatisticsManager::goldEarn(), (all - 1) * Config().goldBonus());
  EventDispatcher::Instance()->PostEvent(EventID::OnGoldPickup);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitComplete);
  EXPECT_EQ(core->goldCount, all);
}

TEST_F(GameCoreManagerScenario, GoldInACrazyStageCountsButNeverEndsIt) {
  BootToMenu();
  BuildStage(7);
  ASSERT_EQ(core->gameMode, GameMode::Crazy);
  EXPECT_EQ(enemies->EnemiesCount(), Config().goldKeeperCount());
  for (EnemyController* npc : Npcs()) EXPECT_EQ(npc->id, Npcs().front()->id) << "every keeper shares its template";
  Play();
  for (int i = 0; i < 100; ++i) EventDispatcher::Instance()->PostEvent(EventID::OnGoldPickup);
  EXPECT_EQ(core->goldCount, 100);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
}

TEST_F(GameCoreManagerScenario, AReportLosesWhenNoVoteCanBeHeld) {
  BootToMenu();
  struct Case {
    const char* what;
    bool votes;
    int killsFirst;
    bool playerScanned;
    GameState after;
  };
  // Stage_00 has three crewmates.
  const std::vector<Case> cases = {
      {"votes off: every sighting loses", false, 0, true, GameState::WaitGameOver},
      {"three alive: a vote", true, 0, true, GameState::Voting},
      {"two alive: still a vote", true, 1, true, GameState::Voting},
      {"one alive: no vote, lost", true, 2, true, GameState::WaitGameOver},
      {"a body found by a known killer's witness is hidden", true, 1, false, GameState::Play},
  };
  for (const Case& c : cases) {
    Config().SetVoteMode_0(c.votes ? 1 : 0);
    Config().SetVoteMode_1(c.votes ? 1 : 0);
    Config().becomeKiller = 1;
    BuildStage(0);
    Play();
    const std::vector<EnemyController*> crew = Npcs();
    ASSERT_EQ(crew.size(), 3u);
    for (int k = 0; k < c.killsFirst; ++k) crew[static_cast<size_t>(k)]->DoHit(AttackType::Normal);
    EnemyController* victim = c.killsFirst > 0 ? crew.front() : nullptr;
    GameState seen = GameState::None;
    EventParam seenData;
    GameStateManager::Subscribe(&watcher, "report", [&](GameState current, GameState, const EventParam& payload) {
      if (seen == GameState::None) seen = current, seenData = payload;
    });
    Report(*crew.back(), victim, c.playerScanned);
    GameStateManager::Unsubscribe(&watcher, "report");
    EXPECT_EQ(GameStateManager::CurrentState(), c.after) << c.what;
    if (c.after == GameState::WaitGameOver) {
      const auto* over = seenData.As<MessageGSOver>();
      ASSERT_NE(over, nullptr) << c.what;
      EXPECT_EQ(over->eventID, EventID::OnEnemyScanDie) << c.what;
    } else if (c.after == GameState::Voting) {
      const auto* vote = seenData.As<MessageGSVote>();
      ASSERT_NE(vote, nullptr) << c.what;
      EXPECT_EQ(vote->reporterId, crew.back()->id) << c.what;
      EXPECT_EQ(vote->voteMode, core->voteMode) << c.what;
    } else {
      EXPECT_TRUE(victim && victim->isHiddenDead) << c.what;
    }
    ToMenu();
    Frames(kToastFrames);  // the next attempt's announcements are not taken for repeats of this one's
  }
}

TEST_F(GameCoreManagerScenario, ItemsCleanBodiesSendTheImpostorBehindACrewmateAndChestsReleaseGold) {
  BootToMenu();
  BuildStage(10);
  Play();
  Frames(60);  // the impostor stands after its reset
  EventDispatcher& bus = *EventDispatcher::Instance();
  const std::vector<EnemyController*> crew = Npcs();
  ASSERT_GE(crew.size(), 5u);

  // The map stops the game clock while it is open.
  bus.PostEvent(EventID::OnMapShow);
  EXPECT_EQ(world->time().timeScale(), 0.f);
  bus.PostEvent(EventID::OnMapHide);
  EXPECT_EQ(world->time().timeScale(), 1.f);

  // The clean item hides every body there is, and while its buff runs every new body at once.
  crew[0]->DoHit(AttackType::Normal);
  crew[1]->DoHit(AttackType::Normal);
  bus.PostEvent(EventID::OnUICleanClick, EventID::OnUICleanClick);
  EXPECT_TRUE(crew[0]->isHiddenDead);
  EXPECT_TRUE(crew[1]->isHiddenDead);
  crew[2]->DoHit(AttackType::Normal);
  EXPECT_TRUE(crew[2]->isHiddenDead) << "killed while the clean buff runs";
  ASSERT_TRUE(RunUntil([this] { return core->player->IsStanding(); }, 300)) << "the item's use is over";

  // The vent item: a trip to a walkable point 1.5 units behind a living crewmate.
  std::vector<glm::vec3> behind;
  for (EnemyController* npc : crew)
    if (!npc->isDead) behind.push_back(npc->transform().position() - 1.5f * npc->transform().forward());
  bus.PostEvent(EventID::OnUIVentClick, EventID::OnUIVentClick);
  Frames(3 * 60);
  const glm::vec3 at = core->player->transform().position();
  float nearest = 1e9f;
  for (glm::vec3 b : behind) nearest = std::min(nearest, glm::length(glm::vec2(at.x - b.x, at.z - b.z)));
  EXPECT_LT(nearest, 0.3f) << "the impostor landed behind one of the living";

  // An opened chest throws its gold; each piece comes from the pool.
  engine::GameObject* piece = engine::TemplateLibrary::Of(*world).Find("GoldPiece");
  ASSERT_NE(piece, nullptr);
  const int before = ObjectPool::CountSpawned(piece);
  std::vector<InteractChest*> chests = core->currentStageConfig->gameObject().GetComponentsInChildren<InteractChest>();
  ASSERT_FALSE(chests.empty());
  bus.PostEvent(EventID::OnItemPickup, EventParam(&chests.front()->gameObject()));
  EXPECT_EQ(ObjectPool::CountSpawned(piece) - before, Config().chestGoldAmout());
}

TEST_F(GameCoreManagerScenario, AVoteEjectsTheFirstLivingNpcWithTheChosenId) {
  BootToMenu();
  BuildStage(10);
  Play();
  const std::vector<EnemyController*> crew = Npcs();
  ASSERT_GE(crew.size(), 5u);
  // Templates are used in rotation, so the first and the fifth crewmate share an id.
  const int shared = crew[0]->id;
  ASSERT_EQ(crew[4]->id, shared);
  struct Case {
    const char* what;
    int result;
    GameState after;
    std::vector<size_t> deadAfter;
  };
  const std::vector<Case> cases = {
      {"nobody", -1, GameState::Play, {}},
      {"the shared id takes the first", shared, GameState::Play, {0}},
      {"the first is gone: the next with that id", shared, GameState::Play, {0, 4}},
      {"nobody left with that id: nobody", shared, GameState::Play, {0, 4}},
      {"the impostor", 0, GameState::WaitGameOver, {0, 4}},
  };
  int deaths = 0;
  for (const Case& c : cases) {
    GameStateManager::Voting(MessageGSVote{});
    core->OnVoteHidden(c.result, {});
    EXPECT_EQ(GameStateManager::CurrentState(), c.after) << c.what;
    std::set<size_t> dead;
    for (size_t i = 0; i < crew.size(); ++i)
      if (crew[i]->isDead) dead.insert(i);
    EXPECT_EQ(dead, std::set<size_t>(c.deadAfter.begin(), c.deadAfter.end())) << c.what;
    deaths = static_cast<int>(dead.size());
    EXPECT_EQ(core->deadCount, deaths) << c.what;
  }
  EXPECT_EQ(enemies->EnemiesCount(), static_cast<int>(crew.size())) << "the ejected stay in the list";
}

}  // namespace
