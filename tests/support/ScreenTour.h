#pragma once
// A walk through every screen and popup of the booted game, each brought up the way the game brings it up, for the
// tests that look at each screen in turn (headless layout checks, window pictures). The test gives the three ways it
// drives the game; a step's `show` brings its screen up from where the step before left the game and fails the test
// (gtest assertions) when the game does not follow.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/ControlPath.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "engine/scene/World.h"
#include "outcome/PopupReward.h"
#include "ui/PopupMes.h"
#include "ui/UIAnimation.h"
#include "ui/UIToast.h"
#include "ui/screens/PopupRating.h"

// The desktop window, a small phone and a tall phone, all held in landscape.
struct ScreenTourSize {
  int width;
  int height;
};
inline std::vector<ScreenTourSize> ScreenTourSizes() { return {{1280, 720}, {800, 360}, {2400, 1080}}; }
inline std::string ScreenTourSizeName(const ::testing::TestParamInfo<ScreenTourSize>& size) {
  return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
}

struct ScreenTourStep {
  const char* picture;  // the file name a picture of the step is kept under
  const char* root;     // the object whose controls and labels are the screen's
  std::function<void()> show;
  bool passing = false;  // up only a moment (the loading view, a notice): looked at at once, with whatever is over it
};

class ScreenTour {
 public:
  using Press = std::function<void(const std::string& path)>;
  using Frames = std::function<void(int count)>;
  using Until = std::function<bool(const std::function<bool()>& done, int maxFrames)>;

  ScreenTour(engine::World& world, Press press, Frames frames, Until until)
      : world_(world), press_(std::move(press)), frames_(std::move(frames)), until_(std::move(until)) {}

  // Brings each step's screen up in turn and, once it has come in, hands it to `look`; stops at the first step the
  // game did not follow.
  void Walk(const std::vector<ScreenTourStep>& steps, const std::function<void(const ScreenTourStep&)>& look) {
    for (const ScreenTourStep& step : steps) {
      SCOPED_TRACE(step.picture);
      step.show();
      if (::testing::Test::HasFatalFailure()) return;
      ASSERT_TRUE(until_([&] { return Settled(step.root); }, 900)) << step.root << " did not come up";
      if (step.passing) {
        frames_(10);
      } else {
        UntilNoToast();  // a notice over the screen goes, then counters, lists, titles and lead-on buttons come in
        frames_(90);
      }
      look(step);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

  // From the main menu at rest (Idle, no toast) through the shops, the popups and a stage to its won result and the
  // rating prompt over it.
  std::vector<ScreenTourStep> WonAttempt() {
    return {
        {"main-menu", "UIMainScreen", [] {}},
        {"skin-shop", "PopupSkin", [this] { press_("UIMainScreen/skinButton"); }},
        {"weapon-shop", "PopupWeapon",
         [this] {
           BackToMenu();
           press_("UIMainScreen/weaponButton");
         }},
        {"reward", "PopupReward",
         [this] {
           BackToMenu();
           PopupReward::Show({}, {}, "FREE GIFT", "Watch a video for 200 coins", false);
         }},
        {"message", "PopupMes",
         [this] {
           PopupReward::Claim();
           frames_(60);
           PopupMes::Show("Quit?", "Leave the game now? Your coins are kept.", "YES", {}, "NO");
         }},
        {"toast", "UIToast",
         [this] {
           PopupMes::Hide();
           frames_(60);
           UIToast::ShowNotice("Not enough coins to buy this skin");
         },
         true},
        {"loading", "UILoadGame",
         [this] {
           frames_(300);  // the toast goes
           press_("UIMainScreen/playButton");
         },
         true},
        {"stage-play", "UIInGame", [this] { ASSERT_TRUE(UntilState(GameState::Play, 900)); }},
        {"stage-paused", "UIInGame", [] { GameStateManager::Pause(); }},
        {"map", "PopupMap",
         [this] {
           GameStateManager::Play();
           UntilNoToast();
           if (UIAnimation* map = Panel("PopupMap")) map->Show();
         }},
        {"result-win", "UIGameOver",
         [this] {
           if (UIAnimation* map = Panel("PopupMap")) map->Hide();
           frames_(60);
           ASSERT_EQ(GameStateManager::CurrentState(), GameState::Play);
           MessageGSOver over;
           over.eventID = EventID::OnEnemyScanDie;
           GameStateManager::WaitComplete(over);
           ASSERT_TRUE(until_([] { return GameStateManager::CurrentState() == GameState::Complete; }, 1200));
           frames_(240);  // the coin count and the lead-on buttons come in
         }},
        {"rating", "PopupRating", [] { PopupRating::instance()->Ins_Show(); }},
    };
  }

  // From the main menu at rest to a stage the crew ended: the vote, the lost result, then the revival offer it leads
  // on to.
  std::vector<ScreenTourStep> LostAttempt() {
    return {
        {"vote", "PopupVote",
         [this] {
           press_("UIMainScreen/playButton");
           ASSERT_TRUE(UntilState(GameState::Play, 900));
           UntilNoToast();
           // As the stage asks for it when a crewmate reports a body.
           MessageGSVote vote;
           vote.voteMode = VoteMode::Voting;
           GameStateManager::Voting(vote);
         }},
        {"result-loss", "UIGameOver",
         [this] {
           until_([] { return GameStateManager::CurrentState() != GameState::Voting; }, 3600);
           // Unless the vote found the impostor, the crew catches it in the act.
           if (GameStateManager::CurrentState() == GameState::Play) {
             MessageGSOver over;
             over.eventID = EventID::OnEnemyScanDie;
             GameStateManager::WaitGameOver(over);
           }
         }},
        {"revival", "UIGameOver/animContinue", [this] { press_("UIGameOver/continueButton"); }},
    };
  }

 private:
  // The screen is up, the panel that shows it has come in and none of its inner panels is still moving.
  bool Settled(const char* root) const {
    engine::GameObject* go = ControlPath::Find(world_, root);
    if (!go || !go->activeInHierarchy()) return false;
    const UIAnimation* anim = go->GetComponent<UIAnimation>();
    if (anim && anim->Status() != UIAnimStatus::IsShow) return false;
    for (const UIAnimation* inner : go->GetComponentsInChildren<UIAnimation>())
      if (inner->IsAnimation()) return false;
    return true;
  }
  // A crewmate reports or the map is opened some time into a stage, after its mission's notice went.
  void UntilNoToast() {
    until_([] { return UIToast::Status() == UIAnimStatus::IsHide; }, 600);
  }

  bool UntilState(GameState state, int maxFrames) {
    return until_([state] { return GameStateManager::CurrentState() == state; }, maxFrames);
  }
  void BackToMenu() {
    GameStateManager::Idle();
    ASSERT_TRUE(UntilState(GameState::Idle, 300));
    frames_(60);
  }
  UIAnimation* Panel(const char* name) const {
    engine::GameObject* go = ControlPath::Find(world_, name);
    return go ? go->GetComponent<UIAnimation>() : nullptr;
  }

  engine::World& world_;
  Press press_;
  Frames frames_;
  Until until_;
};
