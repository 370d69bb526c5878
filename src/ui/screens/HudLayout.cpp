#include "ui/screens/HudLayout.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "characters/ItemIcons.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "outcome/UIGameOver.h"
#include "ui/LanguageSwitch.h"
#include "ui/UIAnimation.h"
#include "ui/UIKit.h"
#include "ui/UIManager.h"
#include "ui/UIShellLayout.h"
#include "ui/screens/HudTexts.h"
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
using K = UIKit;
using P = UIPalette;

// A screen or popup over its whole parent, hidden until its controller shows it.
GameObject& Screen(GameObject& parent, const char* name, UIAnimation::NavigationType navigation, UIAnimation*& anim,
                   glm::vec4 backdrop = P::kClear) {
  anim = &K::Screen(parent, name, navigation, backdrop);
  GameObject& go = anim->gameObject();
  go.SetActive(false);
  return go;
}

// A HUD button: its caption as large as six or seven capitals across the face allow, never below the smallest size.
engine::Button& HudButton(GameObject& parent, const char* name, glm::vec2 pin, glm::vec2 size, glm::vec2 offset,
                          glm::vec4 colour, const HudText& caption, K::Shape shape = K::Shape::Rounded) {
  const float fontSize = std::max(UITypeScale::kSmall, std::min({size.x / 4.4f, size.y * 0.42f, UITypeScale::kBody}));
  K::ButtonSpec spec{size, offset, colour, fontSize, pin, shape};
  return K::Button(parent, name, spec, caption);
}

void BuildMainScreen(GameObject& canvas) {
  UIAnimation* anim = nullptr;
  GameObject& go = Screen(canvas, "UIMainScreen", UIAnimation::NavigationType::Screen, anim);
  UIMainScreen& screen = go.AddComponent<UIMainScreen>();
  screen.anim = anim;
  // The play button where the right thumb rests; the shops on the left, the gift above the play button.
  screen.playButton =
      &HudButton(go, "playButton", K::kBottomRight, {340.f, 130.f}, {-240.f, 120.f}, P::kAccent, HudTexts::PlayCaption);
  engine::Button& gift = HudButton(go, "giftAdsButton", K::kBottomRight, {260.f, 100.f}, {-240.f, 290.f}, P::kVideo,
                                   HudTexts::GiftCaption);
  screen.giftAdsButton = &gift;
  GameObject& badge = K::Node(gift.gameObject(), "adsBadge", {64.f, 40.f}, {-10.f, 0.f}, K::kTopRight);
  K::Paint(badge, P::kBadge, K::Shape::Rounded, K::kTagRadius);
  K::Caption(badge, "Caption", HudTexts::AdCaption, UITypeScale::kSmall);
  screen.hideObjectsInReview.push_back(badge.handle());
  screen.skinButton =
      &HudButton(go, "skinButton", K::kBottomLeft, {240.f, 100.f}, {170.f, 250.f}, P::kNeutral, HudTexts::SkinCaption);
  screen.weaponButton = &HudButton(go, "weaponButton", K::kBottomLeft, {240.f, 100.f}, {170.f, 120.f}, P::kNeutral,
                                   HudTexts::WeaponCaption);
  // The game's name in the open space left of the character, between the stage progress strip and the shops.
  GameObject& title = K::Node(go, "gameTitle", {480.f, 130.f}, {285.f, -315.f}, K::kTopLeft);
  K::Label(title, UITypeScale::kDisplay, engine::TextAnchor::MiddleCenter, "crewfall").color = P::kAccent;
  // The language buttons in the free top-left corner, clear of the stage progress strip below.
  LanguageSwitch::Build(go, K::kTopLeft,
                        {30.f + LanguageSwitch::kSize.x * 0.5f, -20.f - LanguageSwitch::kSize.y * 0.5f});
  go.SetActive(true);
}

void Counter(GameObject& parent, const char* name, glm::vec2 offset, const HudText& caption,
             engine::Handle<GameObject>& group, engine::Handle<engine::Text>& value) {
  GameObject& box = K::Node(parent, name, {190.f, 96.f}, offset, K::kTopCentre);
  K::Panel(box, P::kHud, K::kButtonRadius);
  GameObject& title = K::Node(box, "Title", {190.f, 36.f}, {0.f, -20.f}, K::kTopCentre);
  K::Caption(title, "Caption", caption, UITypeScale::kCaption);
  GameObject& text = K::Node(box, "Value", {190.f, 56.f}, {0.f, 30.f}, K::kBottomCentre);
  value = &K::Label(text, UITypeScale::kHeading, engine::TextAnchor::MiddleCenter, "0");
  group = box.handle();
}

void BuildInfo(GameObject& screen) {
  GameObject& go = K::Fill(screen, "UIInfo");
  go.SetActive(false);
  UIInfo& info = go.AddComponent<UIInfo>();
  GameObject& stage = K::Node(go, "stage", {150.f, 96.f}, {0.f, -58.f}, K::kTopCentre);
  K::Panel(stage, P::kHud, K::kButtonRadius);
  K::Caption(K::Node(stage, "Title", {150.f, 36.f}, {0.f, -20.f}, K::kTopCentre), "Caption", HudTexts::StageCaption,
             UITypeScale::kCaption);
  info.stageTxt = &K::Label(K::Node(stage, "stageTxt", {150.f, 56.f}, {0.f, 30.f}, K::kBottomCentre),
                            UITypeScale::kHeading, engine::TextAnchor::MiddleCenter, "1");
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
  GameObject& holder = K::Node(screen, "alertHolder", {560.f, 76.f}, {0.f, -160.f}, K::kTopCentre);
  GameObject& go = K::Fill(holder, "UIAlert");
  go.SetActive(false);
  K::Panel(go, P::kAlert, K::kButtonRadius).raycastTarget = false;
  go.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  UIAnimation& anim = go.AddComponent<UIAnimation>();
  anim.dontPlayWithParent = true;
  K::Caption(go, "Caption", HudTexts::Alert, UITypeScale::kLabel);
  go.AddComponent<UIAlert>().anim = &anim;
  go.SetActive(true);
}

void BuildJoystick(GameObject& screen) {
  GameObject& go = K::Fill(screen, "UIJoystick");
  UIJoystick& joystick = go.AddComponent<UIJoystick>();
  for (auto [name, size, alpha] :
       {std::tuple{"dragAnchorImg", 220.f, 0.35f}, std::tuple{"dragPointImg", 110.f, 0.8f}}) {
    GameObject& image = K::Node(go, name, {size, size}, {0.f, 0.f}, K::kBottomCentre);
    engine::Image& picture = K::Paint(image, {1.f, 1.f, 1.f, alpha}, K::Shape::Disc);
    picture.raycastTarget = false;  // the fingers steering it belong to the input, not to the UI
    (std::string(name) == "dragAnchorImg" ? joystick.dragAnchorImg : joystick.dragPointImg) = &picture;
  }
}

// Puts the button's rendered picture on its face with the caption small beneath it (`captioned`), or alone. Without
// the picture file the caption stays as it is, large across the face.
engine::Image* ShowButtonPicture(engine::Button& button, std::string_view picture, glm::vec2 size, bool captioned) {
  const engine::Sprite sprite = ItemIcons::Item(picture);
  if (!sprite) return nullptr;
  engine::Text& caption = K::CaptionOf(button);
  if (!captioned) {
    caption.gameObject().SetActive(false);
    return &K::Icon(K::Node(button.gameObject(), "icon", size * 0.64f), sprite);
  }
  // From the bottom of the face: a margin, the caption's line, a small gap, then the picture up to near the top.
  caption.fontSize = std::max(UITypeScale::kSmall, std::min(size.y * 0.15f, UITypeScale::kLabel));
  const float captionBottom = size.y * 0.12f;
  const float captionTop = captionBottom + caption.fontSize * 1.15f;
  const float pictureBottom = captionTop + size.y * 0.02f;
  const float pictureTop = size.y * 0.9f;
  engine::RectTransform& rect = engine::RectTransform::Of(caption.gameObject());
  rect.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  rect.SetSizeDelta({size.x * 0.8f, captionTop - captionBottom});
  rect.SetAnchoredPosition({0.f, 0.5f * (captionBottom + captionTop)});
  const float side = pictureTop - pictureBottom;
  GameObject& icon =
      K::Node(button.gameObject(), "icon", {side, side}, {0.f, 0.5f * (pictureBottom + pictureTop) - 0.5f * size.y});
  return &K::Icon(icon, sprite);
}

engine::Button& Item(GameObject& screen, const char* name, glm::vec2 pin, glm::vec2 offset, glm::vec2 size,
                     glm::vec4 colour, const HudText& caption, std::string_view picture, EventID buff = EventID::None,
                     bool advert = false) {
  engine::Button& button = HudButton(screen, name, pin, size, offset, colour, caption, K::Shape::Disc);
  engine::Image* icon = ShowButtonPicture(button, picture, size, true);
  if (buff == EventID::None) return button;
  // The buff display darkens the face while the item's time runs out.
  GameObject& process = K::Fill(button.gameObject(), "imgProcess");
  engine::Image& fill = K::Paint(process, P::kShade, K::Shape::Disc);
  fill.fillMethod = engine::FillMethod::Radial360;
  fill.SetFillAmount(0.f);
  fill.raycastTarget = false;
  UIButtonBuff& display = button.gameObject().AddComponent<UIButtonBuff>();
  display.activeByEventId = buff;
  display.btn = &button;
  display.imgProcess = &fill;
  display.imgIcon = icon ? icon : button.gameObject().GetComponent<engine::Image>();
  if (advert) {
    GameObject& badge = K::Node(button.gameObject(), "imgAdsIcon", {56.f, 36.f}, {-14.f, -10.f}, K::kTopRight);
    K::Paint(badge, P::kBadge, K::Shape::Rounded, K::kTagRadius).raycastTarget = false;
    K::Caption(badge, "Caption", HudTexts::AdCaption, UITypeScale::kSmall);
    display.imgAdsIcon = badge.GetComponent<engine::Image>();
  }
  return button;
}

void BuildInGame(GameObject& canvas) {
  UIAnimation* anim = nullptr;
  GameObject& go = Screen(canvas, "UIInGame", UIAnimation::NavigationType::Screen, anim);
  UIInGame& screen = go.AddComponent<UIInGame>();
  screen.anim = anim;

  GameObject& panel = K::Fill(go, "touchPanel");
  K::Paint(panel, P::kClear);  // clear, but it catches the finger that starts or resumes play
  panel.AddComponent<TouchPanelEventScript>();
  screen.touchPanel = panel.handle();

  BuildJoystick(go);
  BuildInfo(go);

  screen.pauseButton = &HudButton(go, "pauseButton", K::kTopLeft, {96.f, 96.f}, {78.f, -70.f}, P::kNeutral,
                                  HudTexts::PauseCaption, K::Shape::Disc);
  ShowButtonPicture(*screen.pauseButton, "Pause", {96.f, 96.f}, false);
  GameObject& name = K::Node(go, "stageName", {300.f, 60.f}, {290.f, -70.f}, K::kTopLeft);
  screen.stageName = &K::Label(name, UITypeScale::kLabel, engine::TextAnchor::MiddleLeft);
  screen.playButton =
      &HudButton(go, "playButton", K::kBottomCentre, {420.f, 110.f}, {0.f, 110.f}, P::kAccent, HudTexts::TapToPlay);
  screen.resumeButton =
      &HudButton(go, "resumeButton", K::kCentre, {460.f, 130.f}, {0.f, 40.f}, P::kAccent, HudTexts::ResumeCaption);
  // Hints rather than controls: a finger on them reaches the touch panel below.
  for (engine::Button* hint : {screen.playButton.get(), screen.resumeButton.get()})
    hint->gameObject().GetComponent<engine::Image>()->raycastTarget = false;
  screen.backButton =
      &HudButton(go, "backButton", K::kCentre, {460.f, 110.f}, {0.f, -120.f}, P::kNeutral, HudTexts::BackCaption);

  // The right thumb's corner: attack nearest the thumb, the items around it, the advert rewards of timed stages in
  // the top corner by the timer. Neighbours keep a gap, so a tap meant for one never lands on another.
  const glm::vec2 item{132.f, 132.f};
  screen.atkButton = &Item(go, "atkButton", K::kBottomRight, {-170.f, 170.f}, {220.f, 220.f}, P::kAttack,
                           HudTexts::AttackCaption, "Kill");
  screen.cleanButton = &Item(go, "cleanButton", K::kBottomRight, {-380.f, 96.f}, item, P::kItem, HudTexts::CleanCaption,
                             "Clean", EventID::OnUICleanClick);
  screen.lightButton = &Item(go, "lightButton", K::kBottomRight, {-380.f, 250.f}, item, P::kItem,
                             HudTexts::LightCaption, "LightOff", EventID::OnUILightOffClick);
  screen.hideButton = &Item(go, "hideButton", K::kBottomRight, {-530.f, 96.f}, item, P::kItem, HudTexts::HideCaption,
                            "Hide", EventID::OnUIHideClick);
  screen.ventButton =
      &Item(go, "ventButton", K::kBottomRight, {-240.f, 384.f}, item, P::kItem, HudTexts::VentCaption, "Vent");
  screen.mapButton = &Item(go, "mapButton", K::kBottomRight, {-86.f, 384.f}, item, P::kItem, HudTexts::MapCaption,
                           "Map", EventID::OnUIMapClick);
  screen.addTimeButton = &Item(go, "addTimeButton", K::kTopRight, {-96.f, -110.f}, {140.f, 140.f}, P::kVideo,
                               HudTexts::AddTimeCaption, "AddTime", EventID::OnUIAddTimeClick, true);
  screen.moneyX3Button = &Item(go, "moneyX3Button", K::kTopRight, {-256.f, -110.f}, {140.f, 140.f}, P::kVideo,
                               HudTexts::MoneyX3Caption, "MoneyX3", EventID::OnUIMoneyX3Click, true);
  BuildAlert(go);
  go.SetActive(true);
}

void BuildRating(engine::World& world) {
  GameObject* canvas = world.Find("PopupCanvas");
  if (!canvas) canvas = &UIShellLayout::MakeCanvas(world, "PopupCanvas", UIShellLayout::kPopupSortingOrder);
  UIAnimation* anim = nullptr;
  // Dims and shields the result screen behind.
  GameObject& go = Screen(*canvas, "PopupRating", UIAnimation::NavigationType::Popup, anim, P::kDim);
  PopupRating& popup = go.AddComponent<PopupRating>();
  popup.anim = anim;
  GameObject& box = K::Node(go, "Box", {820.f, 460.f}, {0.f, 0.f}, K::kCentre);
  K::Panel(box);
  GameObject& title = K::Node(box, "title", {760.f, 70.f}, {0.f, -55.f}, K::kTopCentre);
  popup.title =
      &K::Label(title, UITypeScale::kTitle, engine::TextAnchor::MiddleCenter, HudTexts::Get(HudTexts::RateTitle));
  GameObject& message = K::Node(box, "message", {740.f, 170.f}, {0.f, 40.f}, K::kCentre);
  popup.message = &K::Label(message, UITypeScale::kLabel, engine::TextAnchor::MiddleCenter);
  popup.lowButtons.push_back(
      &HudButton(box, "lowButton", K::kBottomCentre, {300.f, 90.f}, {-170.f, 140.f}, P::kCancel, HudTexts::RateLow));
  popup.highButtons.push_back(
      &HudButton(box, "highButton", K::kBottomCentre, {300.f, 90.f}, {170.f, 140.f}, P::kConfirm, HudTexts::RateHigh));
  popup.laterButton =
      &HudButton(box, "laterButton", K::kBottomCentre, {240.f, 64.f}, {0.f, 50.f}, P::kNeutral, HudTexts::RateLater);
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
