/*
 * Checks what an NPC's sight reports, when it may report again and how large its view is. The
 * tests place bodies or an exposed impostor around a watcher, run a few frames so the sight can
 * scan, and count the OnEnemyScanDie events. A report sets the sight's scanned mark, which blocks
 * further ones until a vote or a widening clears it, so several tests read or reset that mark by
 * hand. Light and widening events go through the dispatcher and act on the view's scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NpcTestSupport.h"
#include "data/ConfigAsset.h"
#include "data/DataManager.h"
#include "data/DataTestSupport.h"
#include "data/GameConfig.h"
#include "npc/NpcConfig.h"

namespace {

using npctest::BusRecorder;

// A watcher at (4, 0, 8) whose view reaches 4 units; bodies and the impostor are placed around it. The room's wall
// runs along x = 12..13 from z = 1 to 6.
class InteractRadaEnemyTest : public npctest::NpcWorldTest {
 protected:
  InteractRadaEnemyTest() : bus({EventID::OnEnemyScanDie}) {
    watcher = &MakeNpc<CrewmateController>("Watcher", {4.f, 0.f, 8.f}, &watcherParts);
    watcher->Init({4.f, 0.f, 8.f});
  }
  // Init has to come before the hit: it places the NPC, and the hit then turns it into a body on
  // that spot.
  CrewmateController& Body(glm::vec3 at) {
    CrewmateController& body = MakeNpc<CrewmateController>("Body", at);
    body.Init(at);
    body.DoHit(AttackType::Normal);
    return body;
  }
  // The i-th report (asserted to exist by the caller).
  MessageEnemyScanDie Report(size_t i = 0) const {
    // The message is returned by value because the posts are a local copy. A missing report gives
    // an empty message, so a failed count shows up as a failed check instead of a null access.
    const auto posts = bus.Of(EventID::OnEnemyScanDie);
    const MessageEnemyScanDie* m = i < posts.size() ? posts[i].As<MessageEnemyScanDie>() : nullptr;
    return m ? *m : MessageEnemyScanDie{};
  }

  BusRecorder bus;
  npctest::NpcParts watcherParts;
  CrewmateController* watcher = nullptr;
};

TEST_F(InteractRadaEnemyTest, BodyInViewIsReportedOnceNamingItsNpc) {
  Play();
  CrewmateController& body = Body({6.f, 0.f, 8.f});
  Frames(10);
  ASSERT_EQ(bus.Count(EventID::OnEnemyScanDie), 1) << "one report until the mark is cleared";
  EXPECT_EQ(Report().scanner.get(), &watcher->gameObject());
  EXPECT_EQ(Report().victim.get(), &body.gameObject());
  EXPECT_FALSE(Report().playerScanned);
  EXPECT_TRUE(watcherParts.sight->scanned);
}

TEST_F(InteractRadaEnemyTest, BodyColliderOnAChildStillNamesTheNpc) {
  Play();
  CrewmateController& body = MakeNpc<CrewmateController>("Body", {6.f, 0.f, 8.f});
  body.Init({6.f, 0.f, 8.f});
  // Move the body collider to the body objects' group, as a template may have it.
  body.gameObject().GetComponent<engine::CapsuleCollider>()->SetEnabled(false);
  // With the root's collider off, the sight can only touch this child, so naming the NPC means
  // finding it from the child's collider.
  engine::GameObject& piece = body.dieGroup->gameObject();
  piece.SetTag("Enemy");
  auto& shape = piece.AddComponent<engine::CapsuleCollider>();
  shape.radius = 0.4f;
  shape.height = 1.8f;
  shape.center = {0.f, 0.9f, 0.f};
  body.DoHit(AttackType::Normal);
  Frames(5);
  ASSERT_EQ(bus.Count(EventID::OnEnemyScanDie), 1);
  EXPECT_EQ(Report().victim.get(), &body.gameObject());
  // Hidden, it is seen no more, by a fresh view either.
  body.DoHidden();
  // Without clearing the mark, the silence that follows would prove only that the sight had
  // already reported, not that a hidden body goes unseen.
  watcherParts.sight->scanned = false;
  Frames(5);
  EXPECT_EQ(bus.Count(EventID::OnEnemyScanDie), 1);
}

TEST_F(InteractRadaEnemyTest, WhatIsNotReported) {
  struct Case {
    std::string what;
    std::function<void()> setUp;
  };
  // The lambdas capture by reference, so each one acts on the watcher and parts made for its own
  // case, not on those that existed when the table was built.
  const std::vector<Case> cases = {
      {"a body behind the wall",
       [&] {
         Body({14.5f, 0.f, 6.f}).transform();
       }},
      {"a living crewmate in view",
       [&] {
         MakeNpc<CrewmateController>("Alive", {6.f, 0.f, 8.f}).Init({6, 0, 8});
       }},
      {"a hidden body in view",
       [&] {
         Body({6.f, 0.f, 8.f}).DoHidden();
       }},
      {"outside play",
       [&] {
         GameStateManager::Pause();
         Body({6.f, 0.f, 8.f});
       }},
      {"an NPC that never reports",
       [&] {
         watcherParts.sight->ignoreScan = true;
         Body({6.f, 0.f, 8.f});
       }},
      {"a dead watcher",
       [&] {
         Body({6.f, 0.f, 8.f});
         watcher->DoHit(AttackType::Normal);
       }},
      {"the impostor without its exposure",
       [&] {
         MakeImpostor({5.f, 0.f, 9.f});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh watcher per case, far from the last one's leftovers.
    watcher->gameObject().SetActive(false);
    // This also puts away the bodies of earlier cases, which the new watcher at the same spot
    // would otherwise report.
    for (auto* o : world->FindComponents<CrewmateController>()) o->gameObject().SetActive(false);
    watcher = &MakeNpc<CrewmateController>("Watcher", {4.f, 0.f, 8.f}, &watcherParts);
    watcher->Init({4.f, 0.f, 8.f});
    // Passing through None gives every case a fresh entry into play, also after the case that ends
    // paused.
    GameStateManager::None();
    Play();
    bus.posts.clear();
    c.setUp();
    Frames(5);
    EXPECT_EQ(bus.Count(EventID::OnEnemyScanDie), 0);
    // The impostor is not a CrewmateController, so the sweep at the top of the loop would miss it.
    if (engine::GameObject* impostor = world->Find("Impostor")) impostor->SetActive(false);
  }
}

TEST_F(InteractRadaEnemyTest, BodyBehindAWallIsNotFound) {
  // The fixture's watcher is switched off so that any report must come from the looker.
  watcher->gameObject().SetActive(false);
  npctest::NpcParts parts;
  CrewmateController& looker = MakeNpc<CrewmateController>("Looker", {10.5f, 0.f, 3.f}, &parts, 10.f);
  looker.Init({10.5f, 0.f, 3.f});  // sees 5 units around; the wall runs along x 12..13 up to z 6
  Play();
  Body({14.5f, 0.f, 3.f});
  Frames(5);
  // The body is 4 units away, within the 5 the looker sees. A cast ray proves that the wall
  // stopped the report, not the distance.
  EXPECT_GT(parts.sight->rayCount, 0u) << "the body is inside the view area";
  EXPECT_EQ(bus.Count(EventID::OnEnemyScanDie), 0);
  CrewmateController& open = Body({10.5f, 0.f, 7.f});  // as far, past the wall's end
  Frames(5);
  ASSERT_EQ(bus.Count(EventID::OnEnemyScanDie), 1);
  EXPECT_EQ(Report().victim.get(), &open.gameObject());
}

TEST_F(InteractRadaEnemyTest, ExposedImpostorInViewIsRecognised) {
  Play();
  engine::GameObject& impostor = MakeImpostor({5.f, 0.f, 9.f});
  Frames(3);
  EXPECT_EQ(bus.Count(EventID::OnEnemyScanDie), 0);
  exposureCollider->SetEnabled(true);
  Frames(3);
  ASSERT_EQ(bus.Count(EventID::OnEnemyScanDie), 1);
  EXPECT_TRUE(Report().playerScanned);
  // Unlike a body, which is reported as its NPC's root, the impostor is reported as the exposure
  // object, a child of the impostor. A receiver has to go up to the parent to reach the character.
  EXPECT_EQ(Report().victim.get(), &exposureCollider->gameObject());
  EXPECT_EQ(Report().victim->transform().parent(), &impostor.transform());
}

TEST_F(InteractRadaEnemyTest, LightOffBlindsAndTheViewReturnsAtOnce) {
  Play();
  const float open = watcherParts.view->transform().localScale().x;
  EventDispatcher::Instance()->PostEvent(EventID::OnBuffActive, MessageBuff{EventID::OnUILightOffClick});
  EXPECT_FLOAT_EQ(watcherParts.view->transform().localScale().x, 0.f);
  Body({6.f, 0.f, 8.f});
  Frames(10);
  EXPECT_EQ(bus.Count(EventID::OnEnemyScanDie), 0) << "nobody sees in the dark";
  EventDispatcher::Instance()->PostEvent(EventID::OnBuffDeActive, MessageBuff{EventID::OnUILightOffClick});
  EXPECT_FLOAT_EQ(watcherParts.view->transform().localScale().x, open) << "restored at once";
  // The flag stays true after the lights return: it remembers that a light-off happened, not that
  // it is dark now.
  EXPECT_TRUE(watcherParts.sight->lightOff);
  Frames(2);
  EXPECT_EQ(bus.Count(EventID::OnEnemyScanDie), 1);
}

TEST_F(InteractRadaEnemyTest, LightsBackDoNotReopenAPendingReport) {
  Play();
  Body({6.f, 0.f, 8.f});
  Frames(3);
  ASSERT_EQ(bus.Count(EventID::OnEnemyScanDie), 1);
  EventDispatcher::Instance()->PostEvent(EventID::OnBuffActive, MessageBuff{EventID::OnUILightOffClick});
  Frames(2);
  EventDispatcher::Instance()->PostEvent(EventID::OnBuffDeActive, MessageBuff{EventID::OnUILightOffClick});
  Frames(5);
  EXPECT_EQ(bus.Count(EventID::OnEnemyScanDie), 1);
  EXPECT_TRUE(watcherParts.sight->scanned);
}

TEST_F(InteractRadaEnemyTest, AVoteReopensReportsTwoSecondsAfterPlayResumes) {
  Play();
  Body({6.f, 0.f, 8.f});
  Frames(3);
  ASSERT_EQ(bus.Count(EventID::OnEnemyScanDie), 1);
  GameStateManager::Voting();
  Frames(5);
  GameStateManager::Play();
  // The two seconds count from the return to play. At 60 frames a second they take 120 frames, so
  // 110 is just short and the 15 after them go just past.
  Frames(110);
  EXPECT_TRUE(watcherParts.sight->scanned);
  Frames(15);
  EXPECT_EQ(bus.Count(EventID::OnEnemyScanDie), 2) << "the body still in view is reported again";
}

TEST_F(InteractRadaEnemyTest, WideningAfterABodyTweensAndReopens) {
  Play();
  NpcConfig::Get().scaleExtendAfterScan = 0.25f;
  // The mark is set by hand and no body is in view. A body would be reported as soon as the mark
  // cleared and set it again, hiding the reopening checked below.
  watcherParts.sight->scanned = true;
  const float before = watcherParts.sight->currentScale();
  EventDispatcher::Instance()->PostEvent(EventID::OnEnemyIncreaseScanView, EventParam(watcher->gameObject()));
  EXPECT_FLOAT_EQ(watcherParts.sight->scaleExtend, 0.25f);
  Frames(15);
  EXPECT_TRUE(watcherParts.sight->scanned) << "still tweening";
  Frames(20);
  EXPECT_FALSE(watcherParts.sight->scanned);
  EXPECT_NEAR(watcherParts.view->transform().localScale().x, before + 0.25f, 1e-4f);
}

TEST_F(InteractRadaEnemyTest, ConeShowsFromFirstBloodUnlessTheLightsWentOffAndHidesOnDeath) {
  Play();
  EXPECT_FALSE(watcherParts.cone->activeSelf()) << "hidden at spawn";
  EventDispatcher::Instance()->PostEvent(EventID::OnEnemyFirstBlood);
  EXPECT_TRUE(watcherParts.cone->activeSelf());
  watcher->DoHit(AttackType::Normal);
  EXPECT_FALSE(watcherParts.cone->activeSelf()) << "a dead NPC's cone goes";

  npctest::NpcParts parts;
  CrewmateController& late = MakeNpc<CrewmateController>("Late", {8.f, 0.f, 8.f}, &parts);
  late.Init({8.f, 0.f, 8.f});
  // No frames run between these events, so the cone's state is decided inside the event handlers
  // and by their order: lights off, lights on, then first blood.
  EventDispatcher::Instance()->PostEvent(EventID::OnBuffActive, MessageBuff{EventID::OnUILightOffClick});
  EventDispatcher::Instance()->PostEvent(EventID::OnBuffDeActive, MessageBuff{EventID::OnUILightOffClick});
  EventDispatcher::Instance()->PostEvent(EventID::OnEnemyFirstBlood);
  EXPECT_FALSE(parts.cone->activeSelf()) << "after a light-off the cone stays hidden";
}

// View size at spawn: difficulty from the wins, then the win streak widens or else the lose streak narrows.
TEST_F(InteractRadaEnemyTest, ViewSizeFromProgressAndStreaks) {
  // The scale is (0.5 + 0.5 x wins / 20, at most 1) times a streak factor that also stops at 5. A
  // lose streak of 2 at 20 wins gives 1 x (1 - 0.5 x 2 / 5) = 0.8. Any win streak overrules the
  // lose streak: no wins with streaks 1 and 5 give 0.5 x (1 + 0.5 x 1 / 5) = 0.55, a view of 2.2
  // from the authored 4.
  struct Case {
    int wins, winStreak, loseStreak;
    float scale;  // × the authored scale
  };
  // Defaults: range 0.5..1 over 20 wins, streak steps 5 and scales 0.5.
  const std::vector<Case> cases = {
      {0, 0, 0, 0.5f},   {10, 0, 0, 0.75f}, {40, 0, 0, 1.f},  {20, 5, 0, 1.5f},
      {20, 10, 3, 1.5f}, {20, 0, 5, 0.5f},  {20, 0, 2, 0.8f}, {0, 1, 5, 0.55f},
  };
  // Declared before the override so that it is destroyed after it, and the data folder never
  // points at a deleted directory.
  TempFolder folder;
  ScopedFolderOverride dataFolder{ScopedFolderOverride::Folder::Data, folder.path()};
  auto& data = Make("Data").AddComponent<DataManager>();
  data.configAsset = std::make_shared<ConfigAsset>();
  data.loadOnStart = false;
  // The temporary folder holds no saved game, so the load warns. The expectation must be in place
  // before Load runs, which is why loading at start is off.
  log.Expect(engine::LogLevel::Warning, "[LoadData] Error GameData NOT found");
  DataManager::Load();
  for (const Case& c : cases) {
    SCOPED_TRACE("wins " + std::to_string(c.wins) + " streaks " + std::to_string(c.winStreak) + "/" +
                 std::to_string(c.loseStreak));
    DataManager::UserData()->totalWin = c.wins;
    DataManager::UserData()->winStreak = c.winStreak;
    DataManager::UserData()->loseStreak = c.loseStreak;
    // The same watcher is initialised again for each row, so the size must be worked out from the
    // authored 4 every time and not from the previous row's result.
    watcher->Init({4.f, 0.f, 8.f});
    EXPECT_NEAR(watcherParts.view->transform().localScale().x, 4.f * c.scale, 1e-4f);
  }
}

}  // namespace
