/*
 * Switches the stage controls on each game state change and turns button presses into events,
 * state changes or popups. Awake subscribes to states and enemy deaths, and Start binds the
 * buttons. The mode arrives with Ready and is used on entry into Play to choose the items, so
 * Ready has to come first. Item presses go through PostItem; advert items pass through
 * ShowRewarded before that. The death count links the enemy events to the clean button.
 */
#include "ui/screens/UIInGame.h"

#include "ads/AdsManager.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/ManagerInstance.h"
#include "core/Messages.h"
#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "data/StageData.h"
#include "data/UserData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "outcome/GameStatisticsManager.h"
#include "ui/PopupMes.h"
#include "ui/UIToast.h"
#include "ui/screens/HudTexts.h"
#include "ui/screens/UIInfo.h"

namespace {
// Both overloads switch the whole object and skip an empty handle, so callers need no test for
// controls the layout leaves out.
void SetShown(engine::Handle<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.get()) b->gameObject().SetActive(shown);
}
void SetShown(engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.get()) go->SetActive(shown);
}
}  // namespace

UIInGame* UIInGame::instance() { return ManagerInstance<UIInGame>::Get(); }

// Fills the handle on first use. Null means the object has no panel animation; Show and Hide then
// do nothing and Status reports hidden.
UIAnimation* UIInGame::Anim() {
  if (!anim) anim = engine::Handle<UIAnimation>(gameObject().GetComponent<UIAnimation>());
  return anim.get();
}

void UIInGame::Show() {
  if (UIAnimation* panel = Anim()) panel->Show();
}

void UIInGame::Hide() {
  if (UIAnimation* panel = Anim()) panel->Hide();
}

UIAnimStatus UIInGame::Status() {
  UIAnimation* panel = Anim();
  return panel ? panel->Status() : UIAnimStatus::IsHide;
}

void UIInGame::Awake() {
  ManagerInstance<UIInGame>::Publish(*this);
  GameStateManager::Subscribe(this, "UIInGame", [this](GameState current, GameState last, const EventParam& data) {
    OnGameStateChanged(current, last, data);
  });
  using EventDispatcherExtension::RegisterListener;
  RegisterListener(*this, EventID::OnEnemyScanDie, EventCallback::Of(this, &UIInGame::OnEnemyScanDie));
  RegisterListener(*this, EventID::OnEnemyDie, EventCallback::Of(this, &UIInGame::OnEnemyDie));
}

void UIInGame::OnDestroy() { ManagerInstance<UIInGame>::Withdraw(*this); }

// Replaces whatever was bound before, so one press runs one action.
void UIInGame::Bind(engine::Handle<engine::Button>& button, void (UIInGame::*action)()) {
  engine::Button* b = button.get();
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(this, [this, action] { (this->*action)(); });
}

void UIInGame::Start() {
  Anim();
  // A display assigned beforehand wins; the lookup on the hide button only fills an unset handle.
  if (engine::Button* hide = hideButton.get(); hide && !hideBuffButton)
    hideBuffButton = engine::Handle<UIButtonBuff>(hide->gameObject().GetComponent<UIButtonBuff>());
  Bind(pauseButton, &UIInGame::Ins_Pause);
  // Resuming is a touch anywhere on the panel behind the pause screen (the stage controller hears it); the button
  // only invites it, and its face lets the finger through to the panel.
  if (engine::Button* b = resumeButton.get()) b->onClick.RemoveAllListeners();
  Bind(backButton, &UIInGame::Ins_Back);
  Bind(atkButton, &UIInGame::Ins_Attack);
  Bind(cleanButton, &UIInGame::Ins_Clean);
  Bind(lightButton, &UIInGame::Ins_LightOff);
  Bind(ventButton, &UIInGame::Ins_Vent);
  Bind(mapButton, &UIInGame::Ins_Map);
  Bind(hideButton, &UIInGame::Ins_Hide);
  Bind(addTimeButton, &UIInGame::Ins_AddTime);
  Bind(moneyX3Button, &UIInGame::Ins_MoneyX3);
}

// Covers the attack button too, which ShowItems leaves alone; Play decides that one separately.
void UIInGame::HideItems() {
  for (engine::Handle<engine::Button>* b :
       {&atkButton, &cleanButton, &lightButton, &ventButton, &mapButton, &hideButton, &addTimeButton, &moneyX3Button})
    SetShown(*b, false);
}

// Sets each button both ways, so an item not offered now is hidden even if it was visible before.
void UIInGame::ShowItems(const HudItems& items) {
  SetShown(cleanButton, items.clean);
  SetShown(lightButton, items.light);
  SetShown(ventButton, items.vent);
  SetShown(mapButton, items.map);
  SetShown(hideButton, items.hide);
  SetShown(addTimeButton, items.addTime);
  SetShown(moneyX3Button, items.moneyX3);
}

void UIInGame::ShowNextDisguise() {
  const UserData* user = DataManager::UserData();
  // The empty test also protects the remainder below from a division by zero.
  if (spritesBuffHide.empty() || !user) return;
  const int count = static_cast<int>(spritesBuffHide.size());
  // Wraps any index into the list, negative ones included, since a C++ remainder keeps the sign of
  // the dividend. With 4 sprites, 5 gives 1, and -1 gives -1 + 4 = 3.
  const int at = ((user->buffHideIndex % count) + count) % count;
  if (UIButtonBuff* display = hideBuffButton.get()) display->ChangeSprite(spritesBuffHide[static_cast<size_t>(at)]);
}

void UIInGame::OnGameStateChanged(GameState current, GameState last, const EventParam& data) {
  switch (current) {
    case GameState::Init: {
      enemyDeadCount = 0;
      // The play button belongs to a fresh stage; after a restart or a continue it stays hidden.
      SetShown(playButton, last != GameState::RebornContinue && last != GameState::Restart);
      SetShown(pauseButton, false);
      SetShown(resumeButton, false);
      SetShown(backButton, false);
      HideItems();
      // The stage index counts from zero, so index 0 is shown as stage 1.
      if (engine::Text* label = stageName.get())
        if (auto stage = DataManager::CurrentStage())
          label->SetText(engine::Format(HudTexts::Get(HudTexts::StageName), stage->index + 1));
      SetShown(touchPanel, true);
      break;
    }
    case GameState::Ready: {
      // A Ready without its message counts as a normal stage, which also clears the mode left by
      // the stage before.
      const MessageGSReady* ready = data.As<MessageGSReady>();
      gameMode = ready ? ready->gameMode : GameMode::Normal;
      break;
    }
    case GameState::Play: {
      SetShown(playButton, false);
      SetShown(pauseButton, true);
      SetShown(resumeButton, false);
      SetShown(backButton, false);
      auto stage = DataManager::CurrentStage();
      GameConfig* config = DataManager::GameConfig();
      // Without a current stage the items are chosen as for index 0.
      const int index = stage ? stage->index : 0;
      engine::Log::Info("Current Stage Index: " + std::to_string(index));
      ShowItems(HudItems::OfferedAt(index, gameMode));
      // Nothing else brings the attack button back, and with automatic attacks the player needs none.
      SetShown(atkButton, config && config->autoKillInRange() == 0);
      ShowNextDisguise();
      SetShown(touchPanel, false);
      break;
    }
    case GameState::Pause:
      SetShown(pauseButton, false);
      SetShown(resumeButton, true);
      SetShown(backButton, true);
      // The items come back through ShowItems when Play is entered again.
      HideItems();
      SetShown(touchPanel, true);
      break;
    case GameState::GameOver:
      SetShown(resumeButton, false);
      SetShown(pauseButton, false);
      SetShown(backButton, false);
      HideItems();
      break;
    // Other states, Complete among them, leave the controls as they were.
    default:
      break;
  }
}

// Stays hidden until the next entry into Play.
void UIInGame::OnEnemyScanDie() { SetShown(atkButton, false); }

void UIInGame::OnEnemyDie() { ++enemyDeadCount; }

// A null toast is for the advert items, which show their own message before posting.
void UIInGame::PostItem(EventID id, const HudText* toast) {
  EventDispatcherExtension::PostEvent(*this, id, EventParam(id));
  if (toast) UIToast::ShowNotice(HudTexts::Get(*toast));
}

void UIInGame::Ins_Pause() { GameStateManager::Pause(); }

void UIInGame::Ins_Back() {
  // The question is asked only during a pause, so a press arriving in another state cannot lead
  // out of the stage.
  if (GameStateManager::CurrentState() != GameState::Pause) return;
  PopupMes::Show(
      HudTexts::Get(HudTexts::BackTitle), HudTexts::Get(HudTexts::BackMessage), HudTexts::Get(HudTexts::No), {},
      HudTexts::Get(HudTexts::Ok), [] { GameStateManager::Idle(); }, true);
}

void UIInGame::Ins_Attack() { EventDispatcherExtension::PostEvent(*this, EventID::OnUIAttackClick); }

void UIInGame::Ins_Clean() {
  // With no death since the last cleaning there is nothing to clean, so the event is not posted.
  if (enemyDeadCount <= 0) {
    UIToast::ShowNotice(HudTexts::Get(HudTexts::NobodyDied));
    return;
  }
  PostItem(EventID::OnUICleanClick, &HudTexts::CleanUp);
  // One press covers all deaths so far: after three deaths the first press posts one event, and a
  // second press only gets the notice.
  enemyDeadCount = 0;
}

void UIInGame::Ins_LightOff() { PostItem(EventID::OnUILightOffClick, &HudTexts::LightOff); }

void UIInGame::Ins_Vent() { PostItem(EventID::OnUIVentClick, &HudTexts::Vent); }

void UIInGame::Ins_Map() { PostItem(EventID::OnUIMapClick, &HudTexts::Map); }

void UIInGame::Ins_Hide() { PostItem(EventID::OnUIHideClick, &HudTexts::Hide); }

void UIInGame::Ins_AddTime() {
  // Capturing this is sound here because ShowRewarded runs the callback only while the screen
  // still exists.
  ShowRewarded("AddTime", [this] {
    // The same function supplies the seconds UIInfo adds to its clock, so for the same mode the
    // notice and the clock agree.
    const float seconds = UIInfo::AddTimeSeconds(gameMode, DataManager::GameConfig());
    UIToast::ShowNotice(engine::Format(HudTexts::Get(HudTexts::AddTime), static_cast<int>(seconds)));
    PostItem(EventID::OnUIAddTimeClick, nullptr);
  });
}

void UIInGame::Ins_MoneyX3() {
  ShowRewarded("MoneyX3", [this] {
    UIToast::ShowNotice(HudTexts::Get(HudTexts::MoneyX3));
    PostItem(EventID::OnUIMoneyX3Click, nullptr);
  });
}

void UIInGame::ShowRewarded(const char* itemId, std::function<void()> onSuccess) {
  if (!AdsManager::IsConnected()) {
    PopupMes::Show(HudTexts::Get(HudTexts::ConnectionTitle), HudTexts::Get(HudTexts::ConnectionMessage),
                   HudTexts::Get(HudTexts::Okie), {}, HudTexts::Get(HudTexts::Cancel), {}, true);
    return;
  }
  // The video can outlast the screen, so its callback holds a handle.
  engine::Handle<UIInGame> self(this);
  AdsManager::ShowVideoReward(
      [self, onSuccess = std::move(onSuccess)](AdEvent result) {
        // Any result but success shows the advert notice and grants nothing.
        if (result != AdEvent::Success) {
          AdsManager::ShowNotice(result);
          return;
        }
        if (self) onSuccess();
      },
      "Ingame", ItemData{std::nullopt, std::string(itemId)});
}

// The figures are set before the end is requested, so they are in place when the state changes.
void UIInGame::Ins_BtnGameOver() {
  engine::Random& random = world().random();
  GameStatisticsManager::SetScore(random.Range(1000, 10000));
  GameStatisticsManager::SetStars(random.Range(1, 3));
  GameStatisticsManager::SetCombo(random.Range(50, 100));
  GameStatisticsManager::SetPerfect(99);
  GameStateManager::WaitGameOver();
}

void UIInGame::Ins_BtnGameComplete() {
  engine::Random& random = world().random();
  GameStatisticsManager::SetScore(random.Range(1000, 10000));
  GameStatisticsManager::SetStars(3);
  GameStatisticsManager::SetCombo(random.Range(50, 100));
  GameStatisticsManager::SetPerfect(99);
  // Reports a normal stage whatever mode is being played.
  GameStateManager::WaitComplete(MessageGSOver{GameMode::Normal, EventID::None});
}

// Leaves at once, without the question and the pause test of Ins_Back.
void UIInGame::Ins_BtnBack() { GameStateManager::Idle(); }

void UIInGame::Ins_Toast() { UIToast::ShowNotice("This is toast!!"); }

void UIInGame::Ins_Popup() {
  PopupMes::Show(
      "This is Popup", "This is popup description", "OK", [] { engine::Log::Info("Popup -> OK"); }, "Cancel",
      [] { engine::Log::Info("Popup -> Cancel"); });
}
