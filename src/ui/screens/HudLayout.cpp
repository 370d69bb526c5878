#include "ui/screens/HudLayout.h"

#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "outcome/UIGameOver.h"
#include "ui/UIAnimation.h"
#include "ui/UIManager.h"
#include "ui/UIShellLayout.h"
#include "ui/screens/HudTexts.h"
#include "ui/screens/HudWidgets.h"
#include "ui/screens/PopupRating.h"
#include "ui/screens/TouchPanelEventScript.h"
#include "ui/screens/UIAlert.h"
#include "ui/screens/UIInGame.h"
#include "ui/screens/UIInfo.h"
#include "ui/screens/UIJoystick.h"
#include "ui/screens/UIMainScreen.h"
#include "world/live/UIButtonBuff.h"

namespace {
using engine::GameObject;
using W = HudWidgets;

const glm::vec4 kPlay{0.96f, 0.36f, 0.22f, 1.f};
const glm::vec4 kAttack{0.85f, 0.12f, 0.16f, 0.95f};
const glm::vec4 kItem{0.16f, 0.42f, 0.78f, 0.92f};
const glm::vec4 kReward{0.93f, 0.68f, 0.12f, 0.95f};
const glm::vec4 kPlain{0.13f, 0.15f, 0.22f, 0.9f};
const glm::vec4 kBadge{0.2f, 0.7f, 0.3f, 1.f};
const glm::vec4 kPause{0.32f, 0.36f, 0.48f, 0.95f};

// A screen or popup over its whole parent, hidden until its controller shows it.
GameObject& Screen(GameObject& parent, const char* name, UIAnimation::NavigationType navigation, UIAnimation*& anim) {
  GameObject& go = W::Fill(parent, name);
  go.SetActive(false);
  go.AddComponent<engine::CanvasGroup>();
  anim = &go.AddComponent<UIAnimation>();
  anim->navigation = navigation;
  return go;
}

void BuildMainScreen(GameObject& canvas) {
  UIAnimation* anim = nullptr;
  GameObject& go = Screen(canvas, "UIMainScreen", UIAnimation::NavigationType::Screen, anim);
  UIMainScreen& screen = go.AddComponent<UIMainScreen>();
  screen.anim = anim;
  // The play button where the right thumb rests; the shops on the left, the gift above the play button.
  screen.playButton = &W::Button(go, "playButton", W::kBottomRight, {340.f, 130.f}, {-240.f, 120.f}, kPlay,
                                 HudTexts::PlayCaption, false);
  engine::Button& gift = W::Button(go, "giftAdsButton", W::kBottomRight, {260.f, 100.f}, {-240.f, 290.f}, kReward,
                                   HudTexts::GiftCaption, false);
  screen.giftAdsButton = &gift;
  GameObject& badge = W::Box(gift.gameObject(), "adsBadge", W::kTopRight, {64.f, 40.f}, {-10.f, 0.f});
  W::Picture(badge, kBadge);
  W::Caption(badge, HudTexts::AdCaption, 28.f);
  screen.hideObjectsInReview.push_back(badge.handle());
  screen.skinButton = &W::Button(go, "skinButton", W::kBottomLeft, {240.f, 100.f}, {170.f, 250.f}, kPlain,
                                 HudTexts::SkinCaption, false);
  screen.weaponButton = &W::Button(go, "weaponButton", W::kBottomLeft, {240.f, 100.f}, {170.f, 120.f}, kPlain,
                                   HudTexts::WeaponCaption, false);
  go.SetActive(true);
}

void Counter(GameObject& parent, const char* name, glm::vec2 offset, const HudText& caption,
             engine::Handle<GameObject>& group, engine::Handle<engine::Text>& value) {
  GameObject& box = W::Box(parent, name, W::kTopCentre, {190.f, 96.f}, offset);
  W::Picture(box, kPlain);
  GameObject& title = W::Box(box, "Title", W::kTopCentre, {190.f, 36.f}, {0.f, -20.f});
  W::Caption(title, caption, 28.f);
  GameObject& text = W::Box(box, "Value", W::kBottomCentre, {190.f, 56.f}, {0.f, 30.f});
  value = &W::Label(text, 40.f, engine::TextAnchor::MiddleCenter, "0");
  group = box.handle();
}

void BuildInfo(GameObject& screen) {
  GameObject& go = W::Fill(screen, "UIInfo");
  go.SetActive(false);
  UIInfo& info = go.AddComponent<UIInfo>();
  GameObject& stage = W::Box(go, "stage", W::kTopCentre, {150.f, 96.f}, {0.f, -58.f});
  W::Picture(stage, kPlain);
  W::Caption(W::Box(stage, "Title", W::kTopCentre, {150.f, 36.f}, {0.f, -20.f}), HudTexts::StageCaption, 28.f);
  info.stageTxt = &W::Label(W::Box(stage, "stageTxt", W::kBottomCentre, {150.f, 56.f}, {0.f, 30.f}), 40.f,
                            engine::TextAnchor::MiddleCenter, "1");
  Counter(go, "enemyContainer", {-185.f, -58.f}, HudTexts::KillsCaption, info.enemyContainer, info.enemiesTxt);
  Counter(go, "missionContainer", {185.f, -58.f}, HudTexts::MissionsCaption, info.missionContainer, info.missionTxt);
  Counter(go, "timeContainer", {185.f, -58.f}, HudTexts::TimeCaption, info.timeContainer, info.timeTxt);
  // The counters' labels carry the field names their component knows them by.
  info.enemiesTxt->gameObject().SetName("enemiesTxt");
  info.missionTxt->gameObject().SetName("missionTxt");
  info.timeTxt->gameObject().SetName("timeTxt");
  go.SetActive(true);
}

void BuildAlert(GameObject& screen) {
  // The panel animation starts and ends at its parent's place, so the alert fills a holder that sits below the
  // counters.
  GameObject& holder = W::Box(screen, "alertHolder", W::kTopCentre, {560.f, 76.f}, {0.f, -160.f});
  GameObject& go = W::Fill(holder, "UIAlert");
  go.SetActive(false);
  W::Picture(go, {0.62f, 0.1f, 0.12f, 0.92f}).raycastTarget = false;
  go.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  UIAnimation& anim = go.AddComponent<UIAnimation>();
  anim.dontPlayWithParent = true;
  W::Caption(go, HudTexts::Alert, 32.f);
  go.AddComponent<UIAlert>().anim = &anim;
  go.SetActive(true);
}

void BuildJoystick(GameObject& screen) {
  GameObject& go = W::Fill(screen, "UIJoystick");
  UIJoystick& joystick = go.AddComponent<UIJoystick>();
  for (auto [name, size, alpha] :
       {std::tuple{"dragAnchorImg", 220.f, 0.35f}, std::tuple{"dragPointImg", 110.f, 0.8f}}) {
    GameObject& image = W::Box(go, name, W::kBottomCentre, {size, size});
    engine::Image& picture = W::Picture(image, {1.f, 1.f, 1.f, alpha}, W::Disc());
    picture.raycastTarget = false;  // the fingers steering it belong to the input, not to the UI
    (std::string(name) == "dragAnchorImg" ? joystick.dragAnchorImg : joystick.dragPointImg) = &picture;
  }
}

engine::Button& Item(GameObject& screen, const char* name, glm::vec2 pin, glm::vec2 offset, glm::vec2 size,
                     glm::vec4 colour, const HudText& caption, EventID buff = EventID::None, bool advert = false) {
  engine::Button& button = W::Button(screen, name, pin, size, offset, colour, caption, true);
  if (buff == EventID::None) return button;
  // The buff display darkens the face while the item's time runs out.
  GameObject& process = W::Fill(button.gameObject(), "imgProcess");
  engine::Image& fill = W::Picture(process, {0.f, 0.f, 0.f, 0.55f}, W::Disc());
  fill.fillMethod = engine::FillMethod::Radial360;
  fill.SetFillAmount(0.f);
  fill.raycastTarget = false;
  UIButtonBuff& display = button.gameObject().AddComponent<UIButtonBuff>();
  display.activeByEventId = buff;
  display.btn = &button;
  display.imgProcess = &fill;
  display.imgIcon = button.gameObject().GetComponent<engine::Image>();
  if (advert) {
    GameObject& badge = W::Box(button.gameObject(), "imgAdsIcon", W::kTopRight, {56.f, 36.f}, {-14.f, -10.f});
    W::Picture(badge, kBadge).raycastTarget = false;
    W::Caption(badge, HudTexts::AdCaption, 26.f);
    display.imgAdsIcon = badge.GetComponent<engine::Image>();
  }
  return button;
}

void BuildInGame(GameObject& canvas) {
  UIAnimation* anim = nullptr;
  GameObject& go = Screen(canvas, "UIInGame", UIAnimation::NavigationType::Screen, anim);
  UIInGame& screen = go.AddComponent<UIInGame>();
  screen.anim = anim;

  GameObject& panel = W::Fill(go, "touchPanel");
  W::Picture(panel, glm::vec4(0.f));  // clear, but it catches the finger that starts or resumes play
  panel.AddComponent<TouchPanelEventScript>();
  screen.touchPanel = panel.handle();

  BuildJoystick(go);
  BuildInfo(go);

  screen.pauseButton =
      &W::Button(go, "pauseButton", W::kTopLeft, {96.f, 96.f}, {78.f, -70.f}, kPause, HudTexts::PauseCaption, true);
  GameObject& name = W::Box(go, "stageName", W::kTopLeft, {300.f, 60.f}, {290.f, -70.f});
  screen.stageName = &W::Label(name, 32.f, engine::TextAnchor::MiddleLeft);
  screen.playButton =
      &W::Button(go, "playButton", W::kBottomCentre, {420.f, 110.f}, {0.f, 110.f}, kPlay, HudTexts::TapToPlay, false);
  screen.resumeButton =
      &W::Button(go, "resumeButton", W::kCentre, {460.f, 130.f}, {0.f, 40.f}, kPlay, HudTexts::ResumeCaption, false);
  // Hints rather than controls: a finger on them reaches the touch panel below.
  for (engine::Button* hint : {screen.playButton.get(), screen.resumeButton.get()})
    hint->gameObject().GetComponent<engine::Image>()->raycastTarget = false;
  screen.backButton =
      &W::Button(go, "backButton", W::kCentre, {460.f, 110.f}, {0.f, -120.f}, kPlain, HudTexts::BackCaption, false);

  // The right thumb's corner: attack nearest the thumb, the items around it, the advert rewards of timed stages in
  // the top corner by the timer. Neighbours keep a gap, so a tap meant for one never lands on another.
  const glm::vec2 item{132.f, 132.f};
  screen.atkButton =
      &Item(go, "atkButton", W::kBottomRight, {-170.f, 170.f}, {220.f, 220.f}, kAttack, HudTexts::AttackCaption);
  screen.cleanButton = &Item(go, "cleanButton", W::kBottomRight, {-380.f, 96.f}, item, kItem, HudTexts::CleanCaption,
                             EventID::OnUICleanClick);
  screen.lightButton = &Item(go, "lightButton", W::kBottomRight, {-380.f, 250.f}, item, kItem, HudTexts::LightCaption,
                             EventID::OnUILightOffClick);
  screen.hideButton = &Item(go, "hideButton", W::kBottomRight, {-530.f, 96.f}, item, kItem, HudTexts::HideCaption,
                            EventID::OnUIHideClick);
  screen.ventButton = &Item(go, "ventButton", W::kBottomRight, {-240.f, 384.f}, item, kItem, HudTexts::VentCaption);
  screen.mapButton =
      &Item(go, "mapButton", W::kBottomRight, {-86.f, 384.f}, item, kItem, HudTexts::MapCaption, EventID::OnUIMapClick);
  screen.addTimeButton = &Item(go, "addTimeButton", W::kTopRight, {-96.f, -110.f}, {140.f, 140.f}, kReward,
                               HudTexts::AddTimeCaption, EventID::OnUIAddTimeClick, true);
  screen.moneyX3Button = &Item(go, "moneyX3Button", W::kTopRight, {-256.f, -110.f}, {140.f, 140.f}, kReward,
                               HudTexts::MoneyX3Caption, EventID::OnUIMoneyX3Click, true);
  BuildAlert(go);
  go.SetActive(true);
}

void BuildRating(engine::World& world) {
  GameObject* canvas = world.Find("PopupCanvas");
  if (!canvas) canvas = &UIShellLayout::MakeCanvas(world, "PopupCanvas", UIShellLayout::kPopupSortingOrder);
  UIAnimation* anim = nullptr;
  GameObject& go = Screen(*canvas, "PopupRating", UIAnimation::NavigationType::Popup, anim);
  W::Picture(go, {0.f, 0.f, 0.f, 0.55f});  // dims and shields the result screen behind
  PopupRating& popup = go.AddComponent<PopupRating>();
  popup.anim = anim;
  GameObject& box = W::Box(go, "Box", W::kCentre, {820.f, 460.f});
  W::Picture(box, {0.13f, 0.15f, 0.22f, 0.97f});
  GameObject& title = W::Box(box, "title", W::kTopCentre, {760.f, 70.f}, {0.f, -55.f});
  popup.title = &W::Label(title, 46.f, engine::TextAnchor::MiddleCenter, HudTexts::Get(HudTexts::RateTitle));
  GameObject& message = W::Box(box, "message", W::kCentre, {740.f, 170.f}, {0.f, 40.f});
  popup.message = &W::Label(message, 32.f, engine::TextAnchor::MiddleCenter);
  popup.lowButtons.push_back(&W::Button(box, "lowButton", W::kBottomCentre, {300.f, 90.f}, {-170.f, 140.f},
                                        {0.55f, 0.22f, 0.22f, 1.f}, HudTexts::RateLow, false));
  popup.highButtons.push_back(&W::Button(box, "highButton", W::kBottomCentre, {300.f, 90.f}, {170.f, 140.f},
                                         {0.24f, 0.62f, 0.33f, 1.f}, HudTexts::RateHigh, false));
  popup.laterButton =
      &W::Button(box, "laterButton", W::kBottomCentre, {240.f, 64.f}, {0.f, 50.f}, kPlain, HudTexts::RateLater, false);
  go.SetActive(true);
}
}  // namespace

std::string HudLayout::Build(engine::World& world, bool) {
  UIManager* manager = UIManager::instance();
  if (!manager) return "HudLayout: the interface shell (UIManager) must be built before the HUD";
  GameObject& canvas = manager->gameObject();
  BuildMainScreen(canvas);
  BuildInGame(canvas);
  BuildRating(world);
  // The result screen asks for the prompt once its lead-on buttons are up.
  UIGameOver::RatingPrompt() = [] { PopupRating::Show(); };
  return "";
}
