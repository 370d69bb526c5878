#include "outcome/ResultLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "outcome/CoinManager.h"
#include "outcome/OutcomeTexts.h"
#include "outcome/PopupReward.h"
#include "outcome/PopupSkin.h"
#include "outcome/PopupWeapon.h"
#include "outcome/ProcessItem.h"
#include "outcome/ResultWidgets.h"
#include "outcome/UIGameOver.h"
#include "outcome/UIReward.h"
#include "outcome/UIScore.h"
#include "outcome/UIStageProcess.h"
#include "ui/UIManager.h"
#include "ui/UIPerfectToast.h"

namespace {
using engine::GameObject;
using engine::RectTransform;
using W = ResultWidgets;

engine::HorizontalLayoutGroup& Row(GameObject& go, float spacing) {
  engine::HorizontalLayoutGroup& layout = go.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = spacing;
  layout.childAlignment = engine::TextAnchor::MiddleCenter;
  layout.childForceExpandWidth = false;
  layout.childForceExpandHeight = false;
  return layout;
}

// A button whose caption follows the active language.
engine::Button& Keyed(engine::Button& button, const HudText& caption) {
  HudTexts::Keyed(W::CaptionOf(button), caption);
  return button;
}

// An object that wakes only once its component's references are set.
GameObject& Dormant(GameObject& go) {
  go.SetActive(false);
  return go;
}

void BuildReward(GameObject& parent, UIGameOver& screen) {
  GameObject& go = W::Child(parent, "uiReward", {780.f, 72.f}, {0.f, -135.f});
  UIReward& reward = go.AddComponent<UIReward>();
  HudTexts::Keyed(W::Label(go, "rewardCaption", {200.f, 60.f}, {-300.f, 0.f}, 30.f), OutcomeTexts::NextSkin);
  GameObject& slider = W::Child(go, "sliderProcess", {440.f, 40.f}, {20.f, 0.f});
  slider.AddComponent<engine::Image>().color = W::kNeutral;
  engine::Slider& bar = slider.AddComponent<engine::Slider>();
  bar.interactable = false;  // a display, not a control
  GameObject& fill = W::Stretched(slider, "Fill");
  fill.AddComponent<engine::Image>().color = W::kConfirm;
  fill.GetComponent<engine::Image>()->raycastTarget = false;
  bar.fillRect = fill.handle();
  reward.sliderProcess = &bar;
  reward.processStatus = &W::Label(slider, "processStatus", {200.f, 40.f}, {0.f, 0.f}, 30.f, "0%");
  engine::Image& thumb = W::Box(go, "imgThumb", {64.f, 64.f}, {310.f, 0.f}, W::kGold);
  thumb.raycastTarget = false;
  reward.imgThumb = &thumb;
  engine::Image& cover = W::Box(thumb.gameObject(), "imgFill", {64.f, 64.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.6f});
  cover.fillMethod = engine::FillMethod::Vertical;
  cover.fillOrigin = 1;
  cover.raycastTarget = false;
  reward.imgFill = &cover;
  reward.btnClaim = &Keyed(W::MakeButton(go, "btnClaim", {440.f, 64.f}, {20.f, 0.f}, W::kVideo, "", 32.f),
                           OutcomeTexts::ClaimFreeSkin);
  screen.uiReward = &reward;
}

void BuildCoinRow(GameObject& parent, UIGameOver& screen) {
  GameObject& group = W::Child(parent, "scaleCoinGroup", {1000.f, 120.f}, {0.f, -10.f});
  HudTexts::Keyed(W::Label(group, "coinCaption", {180.f, 60.f}, {-390.f, 0.f}, 36.f), OutcomeTexts::Gold);
  engine::Text& coin = W::Label(group, "coin", {200.f, 90.f}, {-230.f, 0.f}, 56.f, "0");
  coin.color = W::kGold;
  screen.coin = &coin;
  engine::Button& multiply = W::MakeButton(group, "scaleCoinButton", {480.f, 104.f}, {210.f, 0.f}, W::kVideo, "");
  engine::Text& detail = W::Label(multiply.gameObject(), "scaleCoinDetail", {150.f, 80.f}, {-150.f, 8.f}, 48.f, "x5");
  HudTexts::Keyed(W::Label(multiply.gameObject(), "videoTag", {150.f, 30.f}, {-150.f, -34.f}, 24.f),
                  OutcomeTexts::Video);
  engine::Text& scaled = W::Label(multiply.gameObject(), "scaleCoin", {260.f, 90.f}, {80.f, 0.f}, 52.f, "0");
  scaled.color = W::kGold;
  screen.scaleCoinGroup = group.handle();
  screen.scaleCoinButton = &multiply;
  screen.scaleCoinDetail = &detail;
  screen.scaleCoin = &scaled;
}

void BuildContinue(GameObject& parent, UIGameOver& screen) {
  UIAnimation& panel = W::SubPanel(parent, "animContinue", {2600.f, 720.f});
  GameObject& go = panel.gameObject();
  // Opaque and wider than any phone: the loss result waits behind it unseen.
  go.AddComponent<engine::Image>().color = {0.1f, 0.11f, 0.16f, 1.f};
  screen.animContinue = &panel;
  screen.rebornByTitle =
      &HudTexts::Keyed(W::Label(go, "rebornByTitle", {860.f, 70.f}, {0.f, 250.f}, 52.f), OutcomeTexts::ReviveTitle);
  screen.rebornByDes = &W::Label(go, "rebornByDes", {860.f, 50.f}, {0.f, 190.f}, 36.f);
  screen.rebornByInfo = &W::Label(go, "rebornByInfo", {900.f, 50.f}, {0.f, 135.f}, 30.f);

  engine::Button& skip = W::MakeButton(go, "rebornBySkipButton", {180.f, 180.f}, {0.f, 10.f}, W::kNeutral, "");
  engine::Image& ring = W::Box(skip.gameObject(), "rebornByCountDownImage", {180.f, 180.f}, {0.f, 0.f}, W::kGold);
  ring.fillMethod = engine::FillMethod::Radial360;
  ring.fillOrigin = 2;
  ring.raycastTarget = false;
  screen.rebornByCountDownImage = &ring;
  GameObject& dotPivot = W::Child(skip.gameObject(), "rebornByCountDownImageDotTransform", {10.f, 10.f});
  W::Box(dotPivot, "dot", {22.f, 22.f}, {0.f, 90.f}, glm::vec4(1.f)).raycastTarget = false;
  screen.rebornByCountDownImageDotTransform = &dotPivot.transform();
  screen.rebornByCountDownText =
      &W::Label(skip.gameObject(), "rebornByCountDownText", {150.f, 120.f}, {0.f, 0.f}, 84.f);
  screen.rebornBySkipButton = &skip;

  GameObject& row = W::Child(go, "rebornButtons", {900.f, 104.f}, {0.f, -160.f});
  Row(row, 18.f);
  const glm::vec2 size{205.f, 100.f};
  screen.rebornByFreeButton =
      &Keyed(W::MakeButton(row, "rebornByFreeButton", size, {}, W::kConfirm, "", 32.f), OutcomeTexts::Revive);
  screen.rebornByAdsButton =
      &Keyed(W::MakeButton(row, "rebornByAdsButton", size, {}, W::kVideo, "", 32.f), OutcomeTexts::Video);
  engine::Button& coinButton =
      Keyed(W::MakeButton(row, "rebornByCoinButton", size, {}, W::kGold, "", 30.f), OutcomeTexts::Revive);
  W::CaptionOf(coinButton).alignment = engine::TextAnchor::UpperCenter;
  W::CaptionOf(coinButton).color = W::kInk;
  screen.rebornByCoinDes = &W::Label(coinButton.gameObject(), "rebornByCoinDes", {200.f, 44.f}, {0.f, -24.f}, 30.f);
  screen.rebornByCoinDes->color = W::kInk;
  screen.rebornByCoinButton = &coinButton;
  engine::Button& gemButton =
      Keyed(W::MakeButton(row, "rebornByDiamondButton", size, {}, W::kNeutral, "", 30.f), OutcomeTexts::Gems);
  W::CaptionOf(gemButton).alignment = engine::TextAnchor::UpperCenter;
  screen.rebornByDiamondDes =
      &W::Label(gemButton.gameObject(), "rebornByDiamondDes", {200.f, 44.f}, {0.f, -24.f}, 26.f);
  screen.rebornByDiamondButton = &gemButton;
  screen.noThanksButton =
      &Keyed(W::MakeButton(go, "noThanksButton", {320.f, 72.f}, {0.f, -260.f}, W::kCancel, ""), OutcomeTexts::NoThanks);
}

void BuildGameOver(GameObject& canvas) {
  UIAnimation& anim = W::Screen(canvas, "UIGameOver", UIAnimation::NavigationType::Screen);
  GameObject& root = Dormant(anim.gameObject());
  UIGameOver& screen = root.AddComponent<UIGameOver>();
  screen.anim = &anim;
  screen.soundFxCount = screen.soundScoreFxCount;
  screen.soundFxEnd = screen.soundScoreFxComplete;
  engine::Text& title = W::Label(root, "stageName", {1100.f, 170.f}, {0.f, 250.f}, 50.f);
  screen.stageName = &title;

  UIAnimation& win = W::SubPanel(root, "animWin", {760.f, 330.f});
  HudTexts::Keyed(W::Label(win.gameObject(), "winTitle", {760.f, 100.f}, {0.f, 115.f}, 60.f),
                  OutcomeTexts::StageComplete)
      .color = W::kGold;
  screen.animWin = &win;
  UIAnimation& lose = W::SubPanel(root, "animLose", {760.f, 330.f});
  HudTexts::Keyed(W::Label(lose.gameObject(), "loseTitle", {760.f, 100.f}, {0.f, 115.f}, 60.f), OutcomeTexts::YouLose)
      .color = {1.f, 0.45f, 0.4f, 1.f};
  screen.animLose = &lose;

  GameObject& scoreBox = W::Child(root, "UIScore", {220.f, 110.f}, {520.f, 115.f});
  HudTexts::Keyed(W::Label(scoreBox, "scoreCaption", {220.f, 40.f}, {0.f, 30.f}, 28.f), OutcomeTexts::Score);
  UIScore& score = Dormant(scoreBox).AddComponent<UIScore>();
  score.scoreTxt = &W::Label(scoreBox, "scoreTxt", {220.f, 60.f}, {0.f, -15.f}, 44.f, "0");
  score.comboTxt = &W::Label(scoreBox, "comboTxt", {220.f, 40.f}, {0.f, -62.f}, 28.f);
  score.perfectToast = UIPerfectToast::instance();
  scoreBox.SetActive(true);

  BuildCoinRow(root, screen);
  BuildReward(root, screen);

  GameObject& row = W::Child(root, "buttons", {1160.f, 110.f}, {0.f, -270.f});
  Row(row, 36.f);
  const glm::vec2 size{250.f, 96.f};
  screen.backButton = &Keyed(W::MakeButton(row, "backButton", size, {}, W::kNeutral, ""), OutcomeTexts::Menu);
  screen.restartButton = &Keyed(W::MakeButton(row, "restartButton", size, {}, W::kCancel, ""), OutcomeTexts::Retry);
  screen.continueButton = &Keyed(W::MakeButton(row, "continueButton", size, {}, W::kVideo, ""), OutcomeTexts::Revive);
  screen.nextButton = &Keyed(W::MakeButton(row, "nextButton", size, {}, W::kConfirm, ""), OutcomeTexts::Next);

  BuildContinue(root, screen);
  root.SetActive(true);
}

template <class Popup, class Btn>
void BuildShop(GameObject& canvas, const char* name, const HudText& caption, const char* templateName, int columns) {
  UIAnimation& anim = W::Screen(canvas, name, UIAnimation::NavigationType::Menu);
  GameObject& root = Dormant(anim.gameObject());
  Popup& popup = root.AddComponent<Popup>();
  popup.anim = &anim;
  popup.columns = columns;
  GameObject& box = W::Box(root, "box", {1220.f, 660.f}, {0.f, 0.f}, W::kPanel).gameObject();
  HudTexts::Keyed(W::Label(box, "title", {600.f, 80.f}, {0.f, 280.f}, 52.f), caption);
  popup.btnBack =
      &Keyed(W::MakeButton(box, "btnBack", {190.f, 76.f}, {-490.f, 280.f}, W::kNeutral, ""), OutcomeTexts::Back);
  popup.stagesRect = W::Child(box, "stagesRect", {1180.f, 480.f}, {0.f, 10.f}).handle();

  engine::Button& video = W::MakeButton(box, "coinGetWatchAVideoButton", {340.f, 76.f}, {410.f, -280.f}, W::kVideo, "");
  HudTexts::Keyed(W::Label(video.gameObject(), "videoTag", {140.f, 60.f}, {-90.f, 0.f}, 28.f), OutcomeTexts::Video);
  popup.coinGetWatchAVideoStatus =
      &W::Label(video.gameObject(), "coinGetWatchAVideoStatus", {180.f, 60.f}, {70.f, 0.f}, 36.f);
  popup.coinGetWatchAVideoButton = &video;

  // The template of one item: pooled copies fill the grid.
  GameObject& cell = Dormant(W::Box(root, templateName, {180.f, 220.f}, {0.f, 0.f}, W::kNeutral).gameObject());
  Btn& button = cell.AddComponent<Btn>();
  engine::Image& picture = W::Box(cell, "imgMain", {160.f, 116.f}, {0.f, 42.f}, glm::vec4(1.f));
  button.imgMain = &picture;
  engine::Button& preview = picture.gameObject().AddComponent<engine::Button>();
  preview.transition = engine::Selectable::Transition::Scale;
  button.btnMain = &preview;
  button.txtName = &W::Label(picture.gameObject(), "txtName", {160.f, 40.f}, {0.f, 0.f}, 28.f);
  engine::Button& buy = W::MakeButton(cell, "btnGold", {164.f, 64.f}, {0.f, -70.f}, W::kGold, "0", 32.f);
  button.btnGold = &buy;
  button.txtGold = &W::CaptionOf(buy);
  button.txtGold->color = W::kInk;
  button.btnEquipe =
      &Keyed(W::MakeButton(cell, "btnEquipe", {164.f, 64.f}, {0.f, -70.f}, W::kConfirm, "", 30.f), OutcomeTexts::Equip);
  engine::Button& worn = Keyed(W::MakeButton(cell, "btnEquiped", {164.f, 64.f}, {0.f, -70.f}, W::kPanel, "", 26.f),
                               OutcomeTexts::Equipped);
  worn.interactable = false;
  button.btnEquiped = &worn;
  popup.itemTemplate = &button;
  root.SetActive(true);
}

void BuildGift(GameObject& canvas) {
  UIAnimation& anim = W::Screen(canvas, "PopupReward", UIAnimation::NavigationType::Popup);
  GameObject& root = Dormant(anim.gameObject());
  PopupReward& popup = root.AddComponent<PopupReward>();
  popup.anim = &anim;
  GameObject& box = W::Box(root, "box", {780.f, 620.f}, {0.f, 0.f}, W::kPanel).gameObject();
  GameObject& texts = W::Child(box, "titleDesGroup", {720.f, 130.f}, {0.f, 225.f});
  popup.titleDesGroup = texts.handle();
  popup.titleReward = &W::Label(texts, "titleReward", {720.f, 70.f}, {0.f, 30.f}, 50.f);
  popup.descriptionReward = &W::Label(texts, "descriptionReward", {720.f, 50.f}, {0.f, -35.f}, 34.f);

  GameObject& gift = W::Child(box, "giftCanvas", {260.f, 260.f}, {0.f, 20.f});
  popup.giftCanvas = gift.handle();
  engine::Image& cover = W::Box(gift, "giftCover", {220.f, 220.f}, {0.f, 0.f}, W::kGold);
  cover.raycastTarget = false;
  popup.giftCover = &cover;
  popup.giftTransform = &RectTransform::Of(cover.gameObject());
  GameObject& reward = W::Child(box, "rewardCanvas", {260.f, 260.f}, {0.f, 20.f});
  popup.rewardCanvas = reward.handle();
  GameObject& rewardAt = W::Child(reward, "rewardTransform", {220.f, 220.f});
  popup.rewardTransform = &RectTransform::Of(rewardAt);
  engine::Image& picture = W::Box(rewardAt, "imageReward", {220.f, 220.f}, {0.f, 0.f}, glm::vec4(1.f));
  picture.raycastTarget = false;
  popup.imageReward = &picture;

  popup.claimByAdsButton = &Keyed(W::MakeButton(box, "claimByAdsButton", {400.f, 88.f}, {0.f, -175.f}, W::kVideo, ""),
                                  OutcomeTexts::VideoClaim);
  popup.claimButton =
      &Keyed(W::MakeButton(box, "claimButton", {400.f, 88.f}, {0.f, -175.f}, W::kConfirm, ""), OutcomeTexts::Claim);
  popup.selectButton =
      &Keyed(W::MakeButton(box, "selectButton", {320.f, 70.f}, {0.f, -260.f}, W::kCancel, ""), OutcomeTexts::NoThanks);
  popup.closeButton = &W::MakeButton(box, "closeButton", {72.f, 72.f}, {-340.f, 265.f}, W::kCancel, "X");
  root.SetActive(true);
}

void BuildStageProcess(engine::World& world, GameObject& canvas) {
  GameObject* mainScreen = world.Find("UIMainScreen");
  GameObject& go = W::Child(mainScreen ? *mainScreen : canvas, "UIStageProcess", {1000.f, 96.f});
  RectTransform& rect = RectTransform::Of(go);
  rect.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
  rect.SetAnchoredPosition({0.f, -150.f});
  Dormant(go);
  engine::Image& backdrop = go.AddComponent<engine::Image>();  // keeps the numbers readable over the stage
  backdrop.color = {0.f, 0.f, 0.f, 0.4f};
  backdrop.raycastTarget = false;
  UIStageProcess& bar = go.AddComponent<UIStageProcess>();
  bar.showOnlyWhenIdle = mainScreen == nullptr;
  GameObject& container = W::Stretched(go, "container");
  bar.container = container.handle();
  bar.imgMoney.name = OutcomeTexts::GiftGold.english;
  bar.imgOutfit.name = OutcomeTexts::GiftSkin.english;
  bar.imgCrazy.name = OutcomeTexts::GiftCrazy.english;

  GameObject& cell = Dormant(W::Child(go, "itemTemplate", {92.f, 96.f}));
  ProcessItem& item = cell.AddComponent<ProcessItem>();
  item.txtStage = &W::Label(cell, "txtStage", {92.f, 36.f}, {0.f, 28.f}, 30.f);
  item.longBar = &W::Box(cell, "longBar", {86.f, 22.f}, {0.f, 0.f}, glm::vec4(1.f));
  item.shortBar = &W::Box(cell, "shortBar", {86.f, 10.f}, {0.f, 0.f}, glm::vec4(1.f));
  engine::Image& gift = W::Box(cell, "imgGift", {88.f, 32.f}, {0.f, -30.f}, W::kVideo);
  item.imgGift = &gift;
  item.txtGift = &W::Label(gift.gameObject(), "txtGift", {88.f, 32.f}, {0.f, 0.f}, 24.f);
  bar.itemTemplate = &item;
  go.SetActive(true);
}

void BuildCoins(GameObject& canvas) {
  GameObject& go = Dormant(W::Stretched(canvas, "CoinManager"));
  CoinManager& coins = go.AddComponent<CoinManager>();
  GameObject& display = W::Box(go, "display", {300.f, 84.f}, {0.f, 0.f}, W::kPanel).gameObject();
  RectTransform& rect = RectTransform::Of(display);
  rect.SetAnchors({1.f, 1.f}, {1.f, 1.f});
  rect.SetPivot({1.f, 1.f});
  rect.SetAnchoredPosition({-30.f, -24.f});
  engine::Image& icon = W::Box(display, "coinIcon", {56.f, 56.f}, {-110.f, 0.f}, W::kGold);
  icon.raycastTarget = false;
  coins.defaultTarget = &icon.gameObject().transform();
  coins.number = &W::Label(display, "number", {200.f, 70.f}, {30.f, 0.f}, 44.f, "0", engine::TextAnchor::MiddleRight);
  coins.display = display.handle();
  engine::Image& flying = W::Box(go, "coinTemplate", {40.f, 40.f}, {0.f, 0.f}, W::kGold);
  flying.raycastTarget = false;
  coins.coinTemplate = Dormant(flying.gameObject()).handle();
  go.SetActive(true);
}
}  // namespace

std::string ResultLayout::Build(engine::World& world, bool) {
  UIManager* manager = UIManager::instance();
  if (!manager) return "[ResultLayout] the result screens need the UIManager canvas, and there is none";
  GameObject& canvas = manager->gameObject();
  BuildStageProcess(world, canvas);
  BuildGameOver(canvas);
  BuildShop<PopupSkin, UISkinBtn>(canvas, "PopupSkin", OutcomeTexts::Skins, "uiSkinBtnTemplate", 6);
  BuildShop<PopupWeapon, UIWeaponBtn>(canvas, "PopupWeapon", OutcomeTexts::Weapons, "uiWeaponBtnTemplate", 5);
  BuildGift(canvas);
  BuildCoins(canvas);
  return "";
}
