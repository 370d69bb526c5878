/*
 * Builds the result screens in code under the UIManager's canvas: the stage progress bar, the
 * game-over screen with its revival panel, two shops, the gift popup and the coin balance. Each
 * builder keeps its root inactive while it adds the component, creates the child nodes and stores
 * references to them in the component's fields, then switches the root on. Build calls the
 * builders in turn and reports a missing canvas as a text, with an empty string for success. The
 * main screen and the perfect toast are looked up once during the build, so they have to exist
 * before it runs.
 */
#include "outcome/ResultLayout.h"

#include <string>
#include <utility>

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
#include "outcome/UIGameOver.h"
#include "outcome/UIReward.h"
#include "outcome/UIScore.h"
#include "outcome/UIStageProcess.h"
#include "ui/UIKit.h"
#include "ui/UIManager.h"
#include "ui/UIPerfectToast.h"

namespace {
using engine::GameObject;
using engine::RectTransform;
using K = UIKit;
using P = UIPalette;

// A rounded button whose caption object is "<name>Text".
engine::Button& ResultButton(GameObject& parent, const char* name, glm::vec2 size, glm::vec2 at, glm::vec4 colour,
                             const std::string& caption, float fontSize = UITypeScale::kBody) {
  // The spec holds a bare pointer to the caption's name, so this string must live until K::Button
  // returns; c_str() on a temporary would dangle. For "btnGold" the caption object is called
  // "btnGoldText".
  const std::string captionName = std::string(name) + "Text";
  K::ButtonSpec spec{size, at, colour, fontSize};
  spec.captionName = captionName.c_str();
  return K::Button(parent, name, spec, caption);
}

// Lays the children out side by side in the order they are created. They keep their own sizes
// because neither direction is force-expanded, and the layout places them, which is why buttons in
// a row are created with an empty position.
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
  // The words come from the key, so callers create the button with an empty caption first.
  // Returning the same button lets the call wrap ResultButton inside an assignment.
  HudTexts::Keyed(K::CaptionOf(button), caption);
  return button;
}

// The result's and the revival's panel: under the coin balance in the top-right corner and clear of the screen's
// bottom edge, so the stage behind never runs through its words.
constexpr glm::vec2 kResultBoxSize{1160.f, 600.f};
// With the centre 45 below the parent's, the box reaches from 255 above the middle to 345 below
// it. Children are placed from the box's centre, so their y must stay within 300 either way. The
// panel is only a background and takes no pointer hits.
GameObject& ResultBox(GameObject& parent) {
  GameObject& box = K::Node(parent, "box", kResultBoxSize, {0.f, -45.f});
  K::Panel(box).raycastTarget = false;
  return box;
}

// An object that wakes only once its component's references are set.
GameObject& Dormant(GameObject& go) {
  // Must come before AddComponent, or the component could wake with empty references. The caller
  // has to switch the object on again when it is wired; templates are the exception and stay
  // inactive, since only their copies are meant to be seen.
  go.SetActive(false);
  return go;
}

// Runs while BuildGameOver still holds the screen's root inactive, so this component needs no
// Dormant of its own. The row reads from left to right: caption, progress slider, picture of the
// skin.
void BuildReward(GameObject& parent, UIGameOver& screen) {
  GameObject& go = K::Node(parent, "uiReward", {780.f, 84.f}, {0.f, -122.f});
  UIReward& reward = go.AddComponent<UIReward>();
  HudTexts::Keyed(K::Label(go, "rewardCaption", {200.f, 60.f}, {-300.f, 0.f}, UITypeScale::kLabel),
                  OutcomeTexts::NextSkin);
  GameObject& slider = K::Node(go, "sliderProcess", {440.f, 40.f}, {20.f, 0.f});
  reward.sliderProcess = &K::Bar(slider, P::kTrack, P::kConfirm);
  // A child of the slider, so the percentage is hidden together with it.
  reward.processStatus = &K::Label(slider, "processStatus", {200.f, 40.f}, {0.f, 0.f}, UITypeScale::kLabel, "0%");
  // The skin still to win, its part not yet earned shaded from the top down; a card behind keeps its edges.
  K::Block(go, "thumbCard", {84.f, 84.f}, {320.f, 0.f}, P::kCard, K::Shape::Rounded, K::kTagRadius).raycastTarget =
      false;
  // At 76 units on a card of 84, the picture leaves a border of 4 on each side. The aspect is
  // preserved so a tall or wide skin is not stretched to the square.
  engine::Image& thumb = K::Block(go, "imgThumb", {76.f, 76.f}, {320.f, 0.f}, P::kClear);
  thumb.raycastTarget = false;
  thumb.preserveAspect = true;
  reward.imgThumb = &thumb;
  // A child of the picture with the same size, so the shade lies exactly over it. The fill starts
  // at the top edge: a fill of 0.7 darkens the upper 70% and leaves the lower 30% clear.
  engine::Image& cover = K::Block(thumb.gameObject(), "imgFill", {76.f, 76.f}, {0.f, 0.f}, P::kShade);
  cover.fillMethod = engine::FillMethod::Vertical;
  cover.fillOrigin = 1;
  cover.raycastTarget = false;
  reward.imgFill = &cover;
  // Has the slider's centre and width and is taller, so it covers the bar completely when both are
  // shown.
  reward.btnClaim = &Keyed(ResultButton(go, "btnClaim", {440.f, 64.f}, {20.f, 0.f}, P::kVideo, "", UITypeScale::kLabel),
                           OutcomeTexts::ClaimFreeSkin);
  screen.uiReward = &reward;
}

// The plain amount stands on the left and the button for the multiplied amount on the right. The
// whole group is handed to the screen as well, so the row can be switched as one.
void BuildCoinRow(GameObject& parent, UIGameOver& screen) {
  GameObject& group = K::Node(parent, "scaleCoinGroup", {1000.f, 110.f}, {0.f, -14.f});
  HudTexts::Keyed(K::Label(group, "coinCaption", {180.f, 60.f}, {-390.f, 0.f}, UITypeScale::kBody), OutcomeTexts::Gold);
  engine::Text& coin = K::Label(group, "coin", {200.f, 90.f}, {-230.f, 0.f}, UITypeScale::kHero, "0");
  coin.color = P::kGold;
  screen.coin = &coin;
  // The caption stays empty because three labels of its own fill this button: the factor and the
  // video tag on the left, the multiplied amount on the right. The factor ends at x -75 and the
  // amount starts at -50, so the two don't touch.
  engine::Button& multiply = ResultButton(group, "scaleCoinButton", {480.f, 104.f}, {210.f, 0.f}, P::kVideo, "");
  engine::Text& detail =
      K::Label(multiply.gameObject(), "scaleCoinDetail", {150.f, 80.f}, {-150.f, 8.f}, UITypeScale::kHeading, "x5");
  HudTexts::Keyed(K::Label(multiply.gameObject(), "videoTag", {150.f, 30.f}, {-150.f, -34.f}, UITypeScale::kSmall),
                  OutcomeTexts::Video);
  engine::Text& scaled =
      K::Label(multiply.gameObject(), "scaleCoin", {260.f, 90.f}, {80.f, 0.f}, UITypeScale::kTitle, "0");
  scaled.color = P::kText;  // gold would vanish on the advert's amber
  screen.scaleCoinGroup = group.handle();
  screen.scaleCoinButton = &multiply;
  screen.scaleCoinDetail = &detail;
  screen.scaleCoin = &scaled;
}

// Has its own animated panel inside the game-over screen, so the offer to revive can come and go
// without closing the screen. Every control is stored in the UIGameOver passed in; no component is
// added here.
void BuildContinue(GameObject& parent, UIGameOver& screen) {
  UIAnimation& panel = K::SubPanel(parent, "animContinue", {2600.f, 720.f});
  GameObject& go = panel.gameObject();
  // Opaque and wider than any phone: the loss result waits behind it unseen.
  K::Paint(go, P::kBackdrop);
  screen.animContinue = &panel;
  GameObject& box = ResultBox(go);
  screen.rebornByTitle = &HudTexts::Keyed(
      K::Label(box, "rebornByTitle", {860.f, 70.f}, {0.f, 245.f}, UITypeScale::kTitle), OutcomeTexts::ReviveTitle);
  // This line and the next have no key: their words are not fixed at build time, so they start
  // empty.
  screen.rebornByDes = &K::Label(box, "rebornByDes", {860.f, 50.f}, {0.f, 185.f}, UITypeScale::kBody);
  screen.rebornByInfo = &K::Label(box, "rebornByInfo", {900.f, 50.f}, {0.f, 135.f}, UITypeScale::kLabel);

  // A round count-down: the time left as a gold ring about the seconds, a dot running at its end.
  K::ButtonSpec skipSpec{{180.f, 180.f}, {0.f, 15.f}, P::kNeutral};
  // The count-down itself is the skip button. The ring, hole and dot laid over it ignore raycasts,
  // so a tap on them still reaches the button.
  skipSpec.shape = K::Shape::Disc;
  skipSpec.captionName = "rebornBySkipButtonText";
  engine::Button& skip = K::Button(box, "rebornBySkipButton", skipSpec);
  // A full disc, not a ring: the radial fill cuts it like a pie, and the smaller disc created next
  // hides its middle. The order matters, as the hole has to lie over the gold.
  engine::Image& ring =
      K::Block(skip.gameObject(), "rebornByCountDownImage", {180.f, 180.f}, {0.f, 0.f}, P::kGold, K::Shape::Disc);
  ring.fillMethod = engine::FillMethod::Radial360;
  ring.fillOrigin = 2;
  ring.raycastTarget = false;
  screen.rebornByCountDownImage = &ring;
  // A radius of 72 inside one of 90 leaves a gold band 18 units wide.
  K::Block(skip.gameObject(), "ringHole", {144.f, 144.f}, {0.f, 0.f}, P::kPanelDeep, K::Shape::Disc).raycastTarget =
      false;
  // The pivot sits at the disc's centre, so turning it carries the dot around the ring. The dot's
  // distance of 81 is the middle of the band between 72 and 90; change it together with the two
  // disc sizes.
  GameObject& dotPivot = K::Node(skip.gameObject(), "rebornByCountDownImageDotTransform", {10.f, 10.f});
  K::Block(dotPivot, "dot", {26.f, 26.f}, {0.f, 81.f}, P::kPicture, K::Shape::Disc).raycastTarget = false;
  screen.rebornByCountDownImageDotTransform = &dotPivot.transform();
  screen.rebornByCountDownText =
      &K::Label(skip.gameObject(), "rebornByCountDownText", {150.f, 120.f}, {0.f, 0.f}, UITypeScale::kDisplay);
  screen.rebornBySkipButton = &skip;

  // Four buttons of 205 with three gaps of 18 take 874 of the 900 units. A wider button or a fifth
  // one would need a wider row.
  GameObject& row = K::Node(box, "rebornButtons", {900.f, 104.f}, {0.f, -140.f});
  Row(row, 18.f);
  const glm::vec2 size{205.f, 100.f};
  screen.rebornByFreeButton = &Keyed(
      ResultButton(row, "rebornByFreeButton", size, {}, P::kConfirm, "", UITypeScale::kLabel), OutcomeTexts::Revive);
  screen.rebornByAdsButton =
      &Keyed(ResultButton(row, "rebornByAdsButton", size, {}, P::kVideo, "", UITypeScale::kLabel), OutcomeTexts::Video);
  engine::Button& coinButton =
      Keyed(ResultButton(row, "rebornByCoinButton", size, {}, P::kGold, "", UITypeScale::kLabel), OutcomeTexts::Revive);
  // The caption moves to the top to leave the lower half for the price, whose label is centred 24
  // below the middle. The diamond button is arranged in the same way. Dark ink is used for both
  // texts because the button is gold.
  K::CaptionOf(coinButton).alignment = engine::TextAnchor::UpperCenter;
  K::CaptionOf(coinButton).color = P::kInk;
  screen.rebornByCoinDes =
      &K::Label(coinButton.gameObject(), "rebornByCoinDes", {200.f, 44.f}, {0.f, -24.f}, UITypeScale::kLabel);
  screen.rebornByCoinDes->color = P::kInk;
  screen.rebornByCoinButton = &coinButton;
  engine::Button& gemButton = Keyed(
      ResultButton(row, "rebornByDiamondButton", size, {}, P::kNeutral, "", UITypeScale::kLabel), OutcomeTexts::Gems);
  K::CaptionOf(gemButton).alignment = engine::TextAnchor::UpperCenter;
  screen.rebornByDiamondDes =
      &K::Label(gemButton.gameObject(), "rebornByDiamondDes", {200.f, 44.f}, {0.f, -24.f}, UITypeScale::kSmall);
  screen.rebornByDiamondButton = &gemButton;
  // Placed in the box, not in the row, so it keeps its place under the other buttons whichever of
  // them are shown.
  screen.noThanksButton =
      &Keyed(ResultButton(box, "noThanksButton", {320.f, 72.f}, {0.f, -242.f}, P::kCancel, ""), OutcomeTexts::NoThanks);
}

// Builds the screen from the outside in: root, box, titles, score, coin row, skin progress,
// buttons and finally the revival panel. The helpers fill fields of the same UIGameOver, so they
// must run before the root is switched on at the end.
void BuildGameOver(GameObject& canvas) {
  UIAnimation& anim = K::Screen(canvas, "UIGameOver", UIAnimation::NavigationType::Screen);
  GameObject& root = Dormant(anim.gameObject());
  UIGameOver& screen = root.AddComponent<UIGameOver>();
  screen.anim = &anim;
  // The general counting and end sounds are taken from the component's own score sounds, which is
  // possible only after it has been added.
  screen.soundFxCount = screen.soundScoreFxCount;
  screen.soundFxEnd = screen.soundScoreFxComplete;
  GameObject& box = ResultBox(root);
  // The stage's name, or the reason a stage was lost in up to three lines, sitting on the won or lost title.
  engine::Text& title = K::Label(box, "stageName", {1000.f, 150.f}, {0.f, 222.f}, UITypeScale::kHeading, "",
                                 engine::TextAnchor::LowerCenter);
  // The label's lower edge is at 222 - 75 = 147 and the title's upper edge at 102 + 42 = 144.
  // Aligned to the bottom, a text of one line stays close to the title and longer ones grow
  // upwards.
  screen.stageName = &title;

  // The titles' panels are as big as the box they fade in at the centre of.
  const glm::vec2 titlePanel = kResultBoxSize - glm::vec2(40.f);
  // The won and lost panels have the same size and centre and their titles the same place, so only
  // one of them can be shown at a time.
  UIAnimation& win = K::SubPanel(box, "animWin", titlePanel);
  HudTexts::Keyed(K::Label(win.gameObject(), "winTitle", {760.f, 84.f}, {0.f, 102.f}, UITypeScale::kHero),
                  OutcomeTexts::StageComplete)
      .color = P::kGold;
  screen.animWin = &win;
  UIAnimation& lose = K::SubPanel(box, "animLose", titlePanel);
  HudTexts::Keyed(K::Label(lose.gameObject(), "loseTitle", {760.f, 84.f}, {0.f, 102.f}, UITypeScale::kHero),
                  OutcomeTexts::YouLose)
      .color = P::kLoss;
  screen.animLose = &lose;

  GameObject& scoreBox = K::Node(box, "UIScore", {200.f, 110.f}, {462.f, 122.f});
  HudTexts::Keyed(K::Label(scoreBox, "scoreCaption", {200.f, 40.f}, {0.f, 30.f}, UITypeScale::kCaption),
                  OutcomeTexts::Score);
  // Switched off on its own while the score's references are set, although the root is inactive
  // too. It therefore needs its own SetActive(true) below, or the score would stay hidden once the
  // screen is shown.
  UIScore& score = Dormant(scoreBox).AddComponent<UIScore>();
  score.scoreTxt = &K::Label(scoreBox, "scoreTxt", {200.f, 60.f}, {0.f, -15.f}, UITypeScale::kHeading, "0");
  score.comboTxt = &K::Label(scoreBox, "comboTxt", {200.f, 40.f}, {0.f, -62.f}, UITypeScale::kCaption);
  // Read once, at build time: a toast created later is not picked up here.
  score.perfectToast = UIPerfectToast::instance();
  scoreBox.SetActive(true);

  BuildCoinRow(box, screen);
  BuildReward(box, screen);

  // The creation order below is the order on screen, from left to right. A hidden button should
  // leave no gap, which fixed positions could not offer.
  GameObject& row = K::Node(box, "buttons", {1100.f, 100.f}, {0.f, -232.f});
  Row(row, 36.f);
  const glm::vec2 size{250.f, 96.f};
  screen.backButton = &Keyed(ResultButton(row, "backButton", size, {}, P::kNeutral, ""), OutcomeTexts::Menu);
  screen.restartButton = &Keyed(ResultButton(row, "restartButton", size, {}, P::kCancel, ""), OutcomeTexts::Retry);
  screen.continueButton = &Keyed(ResultButton(row, "continueButton", size, {}, P::kVideo, ""), OutcomeTexts::Revive);
  screen.nextButton = &Keyed(ResultButton(row, "nextButton", size, {}, P::kConfirm, ""), OutcomeTexts::Next);

  // Comes after the box, because the revival panel has to lie over the result it hides.
  BuildContinue(root, screen);
  root.SetActive(true);
}

// One layout for both shops. Popup and Btn are bound by member names alone: a new shop needs the
// same fields (columns, itemTemplate, btnBack and so on), and its button the same picture, name,
// price and equip fields, or the template does not compile.
template <class Popup, class Btn>
void BuildShop(GameObject& canvas, const char* name, const HudText& caption, const char* templateName, int columns) {
  UIAnimation& anim = K::Screen(canvas, name, UIAnimation::NavigationType::Menu);
  GameObject& root = Dormant(anim.gameObject());
  Popup& popup = root.AddComponent<Popup>();
  popup.anim = &anim;
  // The cells are 180 wide and the grid 1180: six columns take 1080 and leave at most 20 for each
  // of the five gaps, so a seventh would not fit. Two rows of 220 take 440 of the 460 in height.
  popup.columns = columns;
  // Below the coin balance in the top-right corner, so the balance never covers the box.
  GameObject& box = K::Node(root, "box", {1220.f, 590.f}, {0.f, -52.f});
  K::Panel(box);
  // The heading: back on the left, the title, the coins for a video on the right.
  HudTexts::Keyed(K::Label(box, "title", {440.f, 80.f}, {0.f, 247.f}, UITypeScale::kTitle), caption);
  popup.btnBack =
      &Keyed(ResultButton(box, "btnBack", {190.f, 76.f}, {-490.f, 247.f}, P::kNeutral, ""), OutcomeTexts::Back);
  // Empty caption again: the video tag and the status label share the button, meeting at x -20.
  // The status has no key, so its text has to be set at run time.
  engine::Button& video = ResultButton(box, "coinGetWatchAVideoButton", {340.f, 76.f}, {410.f, 247.f}, P::kVideo, "");
  HudTexts::Keyed(K::Label(video.gameObject(), "videoTag", {140.f, 60.f}, {-90.f, 0.f}, UITypeScale::kCaption),
                  OutcomeTexts::Video);
  popup.coinGetWatchAVideoStatus =
      &K::Label(video.gameObject(), "coinGetWatchAVideoStatus", {180.f, 60.f}, {70.f, 0.f}, UITypeScale::kBody);
  popup.coinGetWatchAVideoButton = &video;
  // Two rows of cells under the heading.
  popup.stagesRect = K::Node(box, "stagesRect", {1180.f, 460.f}, {0.f, -32.f}).handle();

  // The template of one item: pooled copies fill the grid. The picture on top, its name, and what it costs or
  // whether it is worn.
  GameObject& cell =
      Dormant(K::Block(root, templateName, {180.f, 220.f}, {0.f, 0.f}, P::kCard, K::Shape::Rounded).gameObject());
  // The template hangs under the root, not under stagesRect, so it is no cell of the grid itself.
  // It stays inactive when the root is switched on.
  Btn& button = cell.AddComponent<Btn>();
  // Plain, not rounded: the item's picture replaces its sprite.
  engine::Image& picture = K::Block(cell, "imgMain", {164.f, 112.f}, {0.f, 44.f}, P::kPicture);
  picture.preserveAspect = true;
  button.imgMain = &picture;
  // The picture itself is the button for the item. It is added to an existing image instead of
  // being made by K::Button, so the press feedback is attached by hand.
  engine::Button& preview = picture.gameObject().AddComponent<engine::Button>();
  K::Feedback(preview);
  button.btnMain = &preview;
  button.txtName = &K::Label(cell, "txtName", {172.f, 32.f}, {0.f, -30.f}, UITypeScale::kCaption);
  // The price, equip and equipped buttons share this size and place: one slot for the item's three
  // states. Showing two at once would stack them.
  const glm::vec2 deal{164.f, 52.f};
  const glm::vec2 dealAt{0.f, -78.f};
  engine::Button& buy = ResultButton(cell, "btnGold", deal, dealAt, P::kGold, "0", UITypeScale::kLabel);
  button.btnGold = &buy;
  // The price is the button's own caption and has no key, because it is a number and not a phrase
  // to translate.
  button.txtGold = &K::CaptionOf(buy);
  button.txtGold->color = P::kInk;
  button.btnEquipe =
      &Keyed(ResultButton(cell, "btnEquipe", deal, dealAt, P::kConfirm, "", UITypeScale::kLabel), OutcomeTexts::Equip);
  engine::Button& worn = Keyed(ResultButton(cell, "btnEquiped", deal, dealAt, P::kPanelDeep, "", UITypeScale::kSmall),
                               OutcomeTexts::Equipped);
  // A button in looks only: it marks the item as worn and cannot be pressed.
  worn.interactable = false;
  button.btnEquiped = &worn;
  popup.itemTemplate = &button;
  root.SetActive(true);
}

// The wrapped gift and the reward are two groups at the same spot, so one can take the other's
// place without anything moving in the box.
void BuildGift(GameObject& canvas) {
  UIAnimation& anim = K::Screen(canvas, "PopupReward", UIAnimation::NavigationType::Popup);
  GameObject& root = Dormant(anim.gameObject());
  PopupReward& popup = root.AddComponent<PopupReward>();
  popup.anim = &anim;
  // Below the coin balance in the top-right corner.
  GameObject& box = K::Node(root, "box", {780.f, 600.f}, {0.f, -40.f});
  K::Panel(box);
  // The title and the description share a parent, so both can be shown or hidden with one switch.
  GameObject& texts = K::Node(box, "titleDesGroup", {720.f, 130.f}, {0.f, 225.f});
  popup.titleDesGroup = texts.handle();
  popup.titleReward = &K::Label(texts, "titleReward", {720.f, 70.f}, {0.f, 30.f}, UITypeScale::kTitle);
  popup.descriptionReward = &K::Label(texts, "descriptionReward", {720.f, 50.f}, {0.f, -35.f}, UITypeScale::kBody);
  popup.descriptionReward->color = P::kTextMuted;

  GameObject& gift = K::Node(box, "giftCanvas", {260.f, 260.f}, {0.f, 20.f});
  popup.giftCanvas = gift.handle();
  engine::Image& cover = K::Block(gift, "giftCover", {220.f, 220.f}, {0.f, 0.f}, P::kGold, K::Shape::Rounded);
  cover.raycastTarget = false;
  // A ribbon across the box both ways, so the cover reads as a present; it turns and shakes with it.
  for (auto [ribbonName, ribbonSize] :
       {std::pair{"ribbonAcross", glm::vec2(220.f, 36.f)}, std::pair{"ribbonDown", glm::vec2(36.f, 220.f)}})
    K::Block(cover.gameObject(), ribbonName, ribbonSize, {0.f, 0.f}, P::kCancel).raycastTarget = false;
  K::Block(cover.gameObject(), "bow", {72.f, 72.f}, {0.f, 0.f}, P::kCancel, K::Shape::Disc).raycastTarget = false;
  popup.giftCover = &cover;
  // This is the cover's transform, not that of giftCanvas: moving it takes the ribbons and the bow
  // along while the group around them stays in place.
  popup.giftTransform = &RectTransform::Of(cover.gameObject());
  GameObject& reward = K::Node(box, "rewardCanvas", {260.f, 260.f}, {0.f, 20.f});
  popup.rewardCanvas = reward.handle();
  // A node between the group and the picture, so the reward can be moved or scaled without
  // touching giftCanvas or rewardCanvas.
  GameObject& rewardAt = K::Node(reward, "rewardTransform", {220.f, 220.f});
  popup.rewardTransform = &RectTransform::Of(rewardAt);
  engine::Image& picture = K::Block(rewardAt, "imageReward", {220.f, 220.f}, {0.f, 0.f}, P::kPicture);
  picture.raycastTarget = false;
  popup.imageReward = &picture;

  // Claiming by video and claiming directly use the same place and size, so just one of the two
  // should be visible.
  popup.claimByAdsButton = &Keyed(ResultButton(box, "claimByAdsButton", {400.f, 88.f}, {0.f, -175.f}, P::kVideo, ""),
                                  OutcomeTexts::VideoClaim);
  popup.claimButton =
      &Keyed(ResultButton(box, "claimButton", {400.f, 88.f}, {0.f, -175.f}, P::kConfirm, ""), OutcomeTexts::Claim);
  // Carries the "no thanks" caption in spite of its name. Its lower edge at -295 is just inside
  // the box, which ends at -300.
  popup.selectButton =
      &Keyed(ResultButton(box, "selectButton", {320.f, 70.f}, {0.f, -260.f}, P::kCancel, ""), OutcomeTexts::NoThanks);
  // Built from a spec directly because ResultButton offers no round shape. The "X" is the same in
  // every language, so it gets no key.
  K::ButtonSpec close{{72.f, 72.f}, {-340.f, 252.f}, P::kCancel, UITypeScale::kBody};
  close.shape = K::Shape::Disc;
  close.captionName = "closeButtonText";
  popup.closeButton = &K::Button(box, "closeButton", close, "X");
  root.SetActive(true);
}

void BuildStageProcess(engine::World& world, GameObject& canvas) {
  // The bar belongs to the main screen and is shown and hidden with it. Without that screen it
  // goes straight onto the canvas, and showOnlyWhenIdle is set to make the bar watch for the idle
  // state itself.
  GameObject* mainScreen = world.Find("UIMainScreen");
  GameObject& go = K::Node(mainScreen ? *mainScreen : canvas, "UIStageProcess", {1000.f, 96.f});
  RectTransform& rect = RectTransform::Of(go);
  // Anchored to the middle of the parent's top edge, so the -150 counts down from there and the
  // bar keeps its distance on screens of other heights. The anchors are set first because the
  // position is relative to them.
  rect.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
  rect.SetAnchoredPosition({0.f, -150.f});
  Dormant(go);
  K::Panel(go, P::kHud, K::kButtonRadius).raycastTarget = false;  // keeps the numbers readable over the stage
  UIStageProcess& bar = go.AddComponent<UIStageProcess>();
  bar.showOnlyWhenIdle = mainScreen == nullptr;
  GameObject& container = K::Fill(go, "container");
  bar.container = container.handle();
  // The names make these sprites count as gifts even without a picture: ProcessItem::FillData then
  // shows the tile and passes the name to GiftWord for the text. With neither picture nor name the
  // tile would be hidden. The English word is used whatever the active language is.
  bar.imgMoney.name = OutcomeTexts::GiftGold.english;
  bar.imgOutfit.name = OutcomeTexts::GiftSkin.english;
  bar.imgCrazy.name = OutcomeTexts::GiftCrazy.english;

  GameObject& cell = Dormant(K::Node(go, "itemTemplate", {92.f, 96.f}));
  ProcessItem& item = cell.AddComponent<ProcessItem>();
  item.txtStage = &K::Label(cell, "txtStage", {92.f, 36.f}, {0.f, 28.f}, UITypeScale::kLabel);
  // Both bars lie at the same place and differ in height, 22 against 10; FillData shows one of
  // them and replaces this colour with the stage's tint. At 86 in a cell of 92 they leave a gap of
  // 6 between adjoining cells.
  item.longBar = &K::Block(cell, "longBar", {86.f, 22.f}, {0.f, 0.f}, P::kPicture);
  item.shortBar = &K::Block(cell, "shortBar", {86.f, 10.f}, {0.f, 0.f}, P::kPicture);
  engine::Image& gift =
      K::Block(cell, "imgGift", {88.f, 32.f}, {0.f, -30.f}, P::kVideo, K::Shape::Rounded, K::kTagRadius);
  item.imgGift = &gift;
  // A child of the tile, so the word disappears when FillData switches the tile off.
  item.txtGift = &K::Label(gift.gameObject(), "txtGift", {88.f, 32.f}, {0.f, 0.f}, UITypeScale::kSmall);
  bar.itemTemplate = &item;
  go.SetActive(true);
}

// The manager fills the canvas while the balance is only a small box in it, which gives the flying
// coins the whole screen to cross.
void BuildCoins(GameObject& canvas) {
  GameObject& go = Dormant(K::Fill(canvas, "CoinManager"));
  CoinManager& coins = go.AddComponent<CoinManager>();
  // The balance in the top-right corner; the shops' boxes start below it.
  GameObject& display = K::Node(go, "display", {260.f, 72.f}, {-30.f, -20.f}, K::kTopRight);
  K::Panel(display, P::kPanel, K::kButtonRadius);
  RectTransform& rect = RectTransform::Of(display);
  // The pivot at the top-right corner makes the offset of -30, -20 the gap between that corner and
  // the canvas's. With a centred pivot the same offset would push the 260 wide box 100 units past
  // the right edge.
  rect.SetPivot({1.f, 1.f});
  engine::Image& icon = K::Block(display, "coinIcon", {50.f, 50.f}, {-94.f, 0.f}, P::kGold, K::Shape::Disc);
  icon.raycastTarget = false;
  // The icon, not the whole display, is the default target, so coins end on the picture and not on
  // the number.
  coins.defaultTarget = &icon.gameObject().transform();
  coins.number = &K::Label(display, "number", {170.f, 64.f}, {28.f, 0.f}, UITypeScale::kHeading, "0",
                           engine::TextAnchor::MiddleRight);
  coins.display = display.handle();
  // Created beside the display and not inside it, so copies do not depend on the small box. The
  // template stays inactive after the manager is switched on.
  engine::Image& flying = K::Block(go, "coinTemplate", {40.f, 40.f}, {0.f, 0.f}, P::kGold, K::Shape::Disc);
  flying.raycastTarget = false;
  coins.coinTemplate = Dormant(flying.gameObject()).handle();
  go.SetActive(true);
}
}  // namespace

// Stops before creating anything when there is no canvas, so a failed call leaves no half-built
// screens. The returned text is the error; an empty one means that all screens were built.
std::string ResultLayout::Build(engine::World& world, bool) {
  UIManager* manager = UIManager::instance();
  if (!manager) return "[ResultLayout] the result screens need the UIManager canvas, and there is none";
  GameObject& canvas = manager->gameObject();
  BuildStageProcess(world, canvas);
  BuildGameOver(canvas);
  BuildShop<PopupSkin, UISkinBtn>(canvas, "PopupSkin", OutcomeTexts::Skins, "uiSkinBtnTemplate", 6);
  // Five columns in two rows make 10 cells, the same as PopupWeapon::kPoolSize.
  BuildShop<PopupWeapon, UIWeaponBtn>(canvas, "PopupWeapon", OutcomeTexts::Weapons, "uiWeaponBtnTemplate", 5);
  BuildGift(canvas);
  BuildCoins(canvas);
  return "";
}
