// What bridges the end of a stage and its result screen: slow motion and the crowd's groan after a loss, applause and
// the free-skin offer after a win. Every delay runs on the game clock and is targeted at the manager.
#include <string>

#include "ads/AdsManager.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "data/DataManager.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Random.h"
#include "flow/FlowTexts.h"
#include "flow/GameUIManager.h"
#include "outcome/PopupReward.h"
#include "outcome/ShopPicture.h"

namespace {
std::string CrowdSound(engine::World& world, const char* stem) {
  return stem + std::to_string(world.random().Range(1, 4));
}
}  // namespace

void GameUIManager::WaitingGameOver(const EventParam& data) {
  HidePopupMap();
  MusicManager::Stop({}, true, kMusicFade);
  engine::World& w = world();
  w.tweens()
      .DelayedCall(kSlowMotionDelay,
                   [&w] { DOSlowMotion(kSlowMotionScale, kSlowMotionTime, [&w] { w.time().SetTimeScale(1.f); }); })
      .SetUpdate(true)
      .SetTarget(this);
  SoundManager::Play(CrowdSound(w, "sfx_crowd_oohs_0"));
  w.tweens()
      .DelayedCall(kWaitTimeGameOver,
                   [data] {
                     if (GameStateManager::CurrentState() == GameState::WaitGameOver) GameStateManager::GameOver(data);
                   })
      .SetTarget(this);
}

void GameUIManager::WaitingGameComplete(const EventParam& data) {
  SoundManager::Play(CrowdSound(world(), "sfx_crowd_applause_0"));
  MusicManager::Stop({}, false, kMusicFade);
  HidePopupMap();
  if (OfferRewardSkin(data)) return;
  CompleteAfterWait(data);
}

void GameUIManager::CompleteAfterWait(const EventParam& data) {
  world()
      .tweens()
      .DelayedCall(kWaitTimeComplete,
                   [data] {
                     if (GameStateManager::CurrentState() == GameState::WaitComplete) GameStateManager::Complete(data);
                   })
      .SetTarget(this);
}

// Every rewardCount-th win (counting the one being completed) offers a skin the player does not own yet for a
// rewarded video. True when the offer is up; its claim or its close leads on to Complete.
bool GameUIManager::OfferRewardSkin(const EventParam& data) {
  if (ForcePlatformiOS() && InReview()) return false;
  const ::GameConfig* config = gameConfig();
  const ::UserData* user = userData();
  ::SkinsAsset* skins = DataManager::SkinsAsset();
  if (!config || !user || !skins || !PopupReward::instance()) return false;
  if (config->rewardCount <= 0 || (user->totalWin + 1) % config->rewardCount != 0) return false;
  const auto candidates = skins->GetNotUnlockedList(kRewardSkinMaxPrice);
  if (candidates.empty()) return false;
  const std::shared_ptr<SkinData> skin =
      candidates[static_cast<size_t>(world().random().Range(0, static_cast<int>(candidates.size())))];

  engine::Handle<GameUIManager> self(this);
  auto claim = [self, skin, data] {
    AdsManager::ShowVideoReward(
        [self, skin, data](AdEvent result) {
          GameUIManager* manager = self.get();
          if (!manager || result != AdEvent::Success) return;
          PopupReward::Claim();
          manager->world()
              .tweens()
              .DelayedCall(kRewardUnlockDelay,
                           [self, skin, data] {
                             skin->isUnlocked = true;
                             DataManager::SetCurrentSkin(skin);
                             DataManager::Save(true);
                             if (GameUIManager* again = self.get()) again->CompleteAfterWait(data);
                           })
              .SetTarget(manager);
        },
        kRewardPlacement, *skin);
  };
  auto hide = [self, data] {
    if (GameUIManager* manager = self.get()) manager->CompleteAfterWait(data);
  };
  PopupReward::Show(claim, hide, HudTexts::Get(FlowTexts::OfferTitle), HudTexts::Get(FlowTexts::OfferMessage),
                    ShopPicture::For(skin->id, skin->main), {}, false);
  return true;
}
