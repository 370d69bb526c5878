/*
 * Keeps the stage's counters and clock and asks for its end. Ready loads the totals, the mode and
 * the time limit; the enemy events and LateUpdate then move the figures on. All enemies dead or a
 * timed stage run out completes the stage, while all missions done in normal mode loses it. The
 * elapsed time is cleared at Init, not at Ready, and advances only in Play, so pauses are not
 * counted.
 */
#include "ui/screens/UIInfo.h"

#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Format.h"
#include "outcome/GameStatisticsManager.h"
#include "ui/UIToast.h"
#include "ui/screens/HudTexts.h"
#include "ui/screens/UIAlert.h"

namespace {
constexpr float kAddTimeFallback = 30.f;

void ShowGroup(engine::Handle<engine::GameObject>& group, bool shown) {
  if (engine::GameObject* go = group.get()) go->SetActive(shown);
}
}  // namespace

float UIInfo::AddTimeSeconds(GameMode mode, GameConfig* config) {
  // Normal stages have no time limit of their own to scale, so they get the fixed amount.
  if (mode == GameMode::Normal || !config) return kAddTimeFallback;
  // Crazy has its own pair of settings and the remaining mode uses the coin pair: a time of 20
  // with a scale of 2 gives 40 seconds. A product of zero or less falls back to the fixed amount.
  const int product = mode == GameMode::Crazy ? config->timeCrazyMode() * config->timeCrazyModeScale()
                                              : config->timeCoinMode() * config->timeCoinModeScale();
  return product > 0 ? static_cast<float>(product) : kAddTimeFallback;
}

std::string UIInfo::TimeText(float seconds) { return engine::FormatNumber(seconds, "00.00"); }

void UIInfo::Awake() {
  GameStateManager::Subscribe(this, "UIInfo", [this](GameState current, GameState last, const EventParam& data) {
    OnGameStateChanged(current, last, data);
  });
}

// Listens only while enabled, so deaths and missions during a disabled spell are not counted.
void UIInfo::OnEnable() {
  using EventDispatcherExtension::RegisterListener;
  RegisterListener(*this, EventID::OnEnemyScheduleDone, EventCallback::Of(this, &UIInfo::OnEnemyScheduleDone));
  RegisterListener(*this, EventID::OnEnemyDie, EventCallback::Of(this, &UIInfo::OnEnemyDie));
  RegisterListener(*this, EventID::OnUIAddTimeClick, EventCallback::Of(this, &UIInfo::OnAddTime));
}

// Mirrors OnEnable entry by entry; a listener left out here would be registered again at the next
// enable.
void UIInfo::OnDisable() {
  using EventDispatcherExtension::RemoveListener;
  RemoveListener(*this, EventID::OnEnemyScheduleDone, EventCallback::Of(this, &UIInfo::OnEnemyScheduleDone));
  RemoveListener(*this, EventID::OnEnemyDie, EventCallback::Of(this, &UIInfo::OnEnemyDie));
  RemoveListener(*this, EventID::OnUIAddTimeClick, EventCallback::Of(this, &UIInfo::OnAddTime));
}

void UIInfo::SetText(engine::Handle<engine::Text>& text, std::string value) {
  if (engine::Text* label = text.get()) label->SetText(std::move(value));
}

// The target is this component so that Init can cancel toasts still waiting.
void UIInfo::ToastLater(float seconds, std::string text) {
  world()
      .tweens()
      .DelayedCall(seconds, [text = std::move(text)] { UIToast::ShowNotice(text); })
      .SetUpdate(true)
      .SetTarget(this)
      .SetLink(engine::Handle<UIInfo>(this));
}

void UIInfo::OnGameStateChanged(GameState current, GameState, const EventParam& data) {
  if (current == GameState::Init) {
    // The toasts of an abandoned attempt must not announce the next one.
    world().tweens().KillTarget(this);
    SetText(timeTxt, "00.00");
    SetText(enemiesTxt, "0");
    elapsed = 0.f;
  } else if (current == GameState::Ready) {
    OnReady(data);
  }
}

void UIInfo::OnReady(const EventParam& data) {
  // Without a message the defaults of MessageGSReady are used.
  const MessageGSReady ready = data.As<MessageGSReady>() ? *data.As<MessageGSReady>() : MessageGSReady{};
  enemiesCount = 0;
  missionCount = 0;
  enemyTotal = ready.enemyTotal;
  missionTotal = ready.missionTotal;
  gameMode = ready.gameMode;
  SetText(missionTxt, engine::Format("{0}/{1}", 0, missionTotal));
  SetText(enemiesTxt, engine::Format("{0}/{1}", 0, enemyTotal));
  SetText(stageTxt, engine::Format("{0}", ready.stageIndex + 1));
  SetText(timeTxt, TimeText(elapsed));
  GameConfig* config = DataManager::GameConfig();
  switch (gameMode) {
    case GameMode::Normal:
      // Normal mode leaves the time limit as it is, because LateUpdate does not test it there.
      ShowGroup(enemyContainer, true);
      ShowGroup(missionContainer, true);
      ShowGroup(timeContainer, false);
      ToastLater(0.5f, engine::Format(HudTexts::Get(HudTexts::MissionsScheduled), missionTotal));
      // Comes one second after the mission toast, so the two are announced in turn.
      ToastLater(1.5f, engine::Format(HudTexts::Get(enemyTotal <= 1 ? HudTexts::KillCrewmate : HudTexts::KillCrewmates),
                                      enemyTotal));
      break;
    case GameMode::Gold:
      // Without a config the limit is 0 and the stage completes on its first frame of Play.
      timePlay = config ? static_cast<float>(config->timeCoinMode()) : 0.f;
      ShowGroup(enemyContainer, false);
      ShowGroup(missionContainer, false);
      ShowGroup(timeContainer, true);
      ToastLater(0.5f, HudTexts::Get(HudTexts::TakeMoney));
      break;
    case GameMode::Crazy:
      timePlay = config ? static_cast<float>(config->timeCrazyMode()) : 0.f;
      ShowGroup(enemyContainer, true);
      ShowGroup(missionContainer, false);
      ShowGroup(timeContainer, true);
      ToastLater(0.5f, HudTexts::Get(HudTexts::KillEmAll));
      break;
  }
}

void UIInfo::LateUpdate() {
  if (GameStateManager::CurrentState() != GameState::Play) return;
  // Tested before the clock is drawn, so a timed stage never shows a negative rest: with a limit
  // of 30, 29.99 still draws 0.01, and 30.01 ends the stage.
  if (gameMode != GameMode::Normal && timePlay <= elapsed) {
    GameStateManager::WaitComplete(MessageGSOver{gameMode, EventID::None});
    SetText(timeTxt, "00.00");
    return;
  }
  SetText(timeTxt, TimeText(timePlay - elapsed));
  // Runs in normal mode too, since the star rating at the last kill uses it.
  elapsed += world().time().deltaTime();
}

void UIInfo::OnEnemyDie(const EventParam& data) {
  const MessageEnemyDie* death = data.As<MessageEnemyDie>();
  ++enemiesCount;
  SetText(enemiesTxt, engine::Format("{0}/{1}", enemiesCount, enemyTotal));
  // First blood needs at least two enemies; with only one, the first death already ends the stage.
  if (enemiesCount == 1 && enemyTotal >= 2) EventDispatcherExtension::PostEvent(*this, EventID::OnEnemyFirstBlood);
  if (enemiesCount >= enemyTotal) {
    // Stars and progress are set before completion is requested, so they are ready for the result.
    GameStatisticsManager::SetStars(GameStatisticsManager::StarsFor(elapsed, enemiesCount));
    GameStatisticsManager::SetProcess(1.f);
    GameStateManager::WaitComplete(MessageGSOver{gameMode, EventID::None});
    return;
  }
  // An ejection after a vote counts, but the alert is about a body left behind by a kill.
  const bool killed = death && death->attack != AttackType::None;
  // The last kill has returned above, so it raises no alert. A death without its message does not
  // count as a kill here.
  if (killed && gameMode == GameMode::Normal) UIAlert::Show();
}

void UIInfo::OnEnemyScheduleDone(const EventParam&) {
  if (gameMode != GameMode::Normal) return;
  ++missionCount;
  const std::string counter = engine::Format("{0}/{1}", missionCount, missionTotal);
  SetText(missionTxt, counter);
  // With 3 missions, the second one shows 2/3 and play goes on; the third falls through to the
  // loss.
  if (missionCount < missionTotal) {
    UIToast::ShowNotice(engine::Format(HudTexts::Get(HudTexts::MissionCompleted), counter));
    return;
  }
  UIToast::ShowNotice(HudTexts::Get(HudTexts::AllMissions));
  // The event id goes along as the cause of the loss.
  GameStateManager::WaitGameOver(MessageGSOver{gameMode, EventID::OnEnemyScheduleDone});
}

// Raises the limit and leaves the elapsed time alone, so the rating still sees the real playing
// time. At 50 of 60 seconds, 30 more turn a rest of 10 into 40.
void UIInfo::OnAddTime(const EventParam&) { timePlay += AddTimeSeconds(gameMode, DataManager::GameConfig()); }

void UIInfo::DescribeFields(engine::FieldList<UIInfo>& f) { f.Add("timePlay", &UIInfo::timePlay); }
