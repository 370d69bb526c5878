// The device's back key (Escape), read after every other per-frame work.
#include "data/DataManager.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "flow/FlowTexts.h"
#include "flow/GameUIManager.h"
#include "outcome/PopupReward.h"
#include "outcome/PopupSkin.h"
#include "outcome/PopupWeapon.h"
#include "ui/PopupMes.h"
#include "ui/UIManager.h"
#include "ui/screens/UIInGame.h"
#include "ui/screens/UIMainScreen.h"

namespace {
bool AnyAnimating(const std::vector<engine::Handle<UIAnimation>>& panels) {
  for (const engine::Handle<UIAnimation>& panel : panels)
    if (panel && panel->IsAnimation()) return true;
  return false;
}

template <class Popup>
bool IsPanelOf(const UIAnimation& panel, const Popup* popup) {
  return popup && popup->anim.get() == &panel;
}
}  // namespace

void GameUIManager::HandleBackKey() {
  if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
  const GameState state = GameStateManager::CurrentState();
  // A vote is never left open by the back key: its ballot hands back the one id that decides the stage.
  if (state == GameState::WaitGameOver || state == GameState::WaitComplete || state == GameState::Voting) return;

  if (CloseShownPopup()) return;
  if (PopupSkin::Status() == UIAnimStatus::IsShow || PopupWeapon::Status() == UIAnimStatus::IsShow) {
    GameStateManager::Idle();
    return;
  }
  if (AnyAnimating(UIManager::listScreen()) || AnyAnimating(UIManager::listPopup())) return;
  if (gameOverScreen && gameOverScreen->Status == UIAnimStatus::IsShow &&
      (state == GameState::Complete || state == GameState::GameOver)) {
    gameOverScreen->Back();
    return;
  }
  if (inGameScreen && inGameScreen->Status() == UIAnimStatus::IsShow) {
    if (state == GameState::Play)
      GameStateManager::Pause();
    else if (state == GameState::Pause)
      GameStateManager::Play();
    return;
  }
  if (mainScreen && mainScreen->Status() == UIAnimStatus::IsShow && state == GameState::Idle) ShowQuit();
}

// The first fully shown popup closes the way its own close button would, so what follows its closing still runs;
// a message box that refuses the back key stays. True when a shown popup took the key.
bool GameUIManager::CloseShownPopup() {
  for (engine::Handle<UIAnimation>& handle : UIManager::listPopup()) {
    UIAnimation* popup = handle.get();
    if (!popup || popup->Status() != UIAnimStatus::IsShow) continue;
    if (IsPanelOf(*popup, PopupMes::instance())) {
      if (PopupMes::CanHideOnHardwareButtonClick()) PopupMes::Hide();
    } else if (IsPanelOf(*popup, PopupReward::instance())) {
      PopupReward::instance()->Hide();
    } else if (IsPanelOf(*popup, popupSkin.get()) || IsPanelOf(*popup, popupWeapon.get())) {
      GameStateManager::Idle();
    } else {
      popup->Hide();
    }
    return true;
  }
  return false;
}

void GameUIManager::ShowQuit() {
  engine::Handle<GameUIManager> self(this);
  PopupMes::Show(
      HudTexts::Get(FlowTexts::QuitTitle), HudTexts::Get(FlowTexts::QuitMessage), HudTexts::Get(HudTexts::Cancel), {},
      HudTexts::Get(FlowTexts::Quit),
      [self] {
        DataManager::Save(true);
        if (GameUIManager* manager = self.get()) manager->world().RequestQuit();
      },
      true);
}
