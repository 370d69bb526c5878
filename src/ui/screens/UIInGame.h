#pragma once
// The stage screen: pause, resume and back, the play button of a fresh stage, the item buttons, the full-screen
// touch panel and the joystick. Each item button posts its click event with its own id as payload (one buff handler
// serves them all); the two advert items post only after a rewarded video. Which items show is decided again on
// every entry into Play, from the stage's index and mode. Every button and text is optional.
#include <functional>
#include <string>
#include <vector>

#include "core/EventID.h"
#include "core/EventParam.h"
#include "core/GameState.h"
#include "core/GameTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIAnimation.h"
#include "ui/screens/HudItems.h"
#include "world/live/UIButtonBuff.h"

struct HudText;

class UIInGame : public engine::ComponentT<UIInGame> {
 public:
  engine::Handle<UIAnimation> anim;  // the panel animation on this object when unset
  engine::Handle<engine::GameObject> touchPanel;
  engine::Handle<engine::Button> pauseButton;
  engine::Handle<engine::Button> resumeButton;
  engine::Handle<engine::Button> backButton;
  engine::Handle<engine::Button> playButton;
  engine::Handle<engine::Button> atkButton;
  engine::Handle<engine::Button> cleanButton;
  engine::Handle<engine::Button> ventButton;
  engine::Handle<engine::Button> lightButton;
  engine::Handle<engine::Button> mapButton;
  engine::Handle<engine::Button> hideButton;
  engine::Handle<engine::Button> addTimeButton;
  engine::Handle<engine::Button> moneyX3Button;
  std::vector<engine::Sprite> spritesBuffHide;
  engine::Handle<UIButtonBuff> hideBuffButton;  // the buff display on hideButton, found on it at start
  engine::Handle<engine::Text> stageName;
  GameMode gameMode = GameMode::Normal;
  int enemyDeadCount = 0;

  static UIInGame* instance();
  void Show();
  void Hide();
  UIAnimStatus Status();

  // Button actions.
  void Ins_Pause();
  void Ins_Back();
  void Ins_Attack();
  void Ins_Clean();
  void Ins_LightOff();
  void Ins_Vent();
  void Ins_Map();
  void Ins_Hide();
  void Ins_AddTime();
  void Ins_MoneyX3();
  // Test hooks a layout may bind to buttons; no game code calls them.
  void Ins_BtnGameOver();
  void Ins_BtnGameComplete();
  void Ins_BtnBack();
  void Ins_Toast();
  void Ins_Popup();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnGameStateChanged(GameState current, GameState last, const EventParam& data);
  void OnEnemyScanDie();
  void OnEnemyDie();
  void ShowItems(const HudItems& items);
  void HideItems();
  void ShowNextDisguise();
  void PostItem(EventID id, const HudText* toast);
  // A rewarded video for an advert item; `onSuccess` runs only when it was watched to the end.
  void ShowRewarded(const char* itemId, std::function<void()> onSuccess);
  void Bind(engine::Handle<engine::Button>& button, void (UIInGame::*action)());
  UIAnimation* Anim();
};
