/*
 * Builds the advert card in code and redraws it from the AdCard passed in. Build creates the
 * canvas, sheet, texts and close button, links them to the component through handles, and
 * registers the component as the network's view. From then on the network can drive ShowCard and
 * HideCard, while a press on the button goes back to the network as PressClose; the press itself
 * does not hide the card.
 */
#include "ui/UIAdCard.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "ui/ShellTexts.h"
#include "ui/UIKit.h"

UIAdCard& UIAdCard::Build(engine::World& world, LocalAdNetwork& localNetwork) {
  engine::GameObject& canvasObject = world.CreateGameObject("AdCardCanvas");
  engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  canvas.scaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
  canvas.referenceResolution = {1280.f, 720.f};
  canvas.matchWidthOrHeight = 1.f;

  engine::GameObject& sheet = UIKit::Fill(canvasObject, "AdCard");
  UIKit::Paint(sheet, UIPalette::kPanelDeep);
  // The advert's own picture stands in a screen of its own colour, so it never passes for one of the game's panels.
  engine::GameObject& screen = UIKit::Block(sheet, "Video", {900.f, 500.f}, {0.f, 20.f}, {0.15f, 0.2f, 0.45f, 1.f},
                                            UIKit::Shape::Rounded, UIKit::kPanelRadius)
                                   .gameObject();
  ShellTexts::Keyed(UIKit::Label(screen, "Title", {860.f, 90.f}, {0.f, 120.f}, UITypeScale::kHero),
                    ShellTexts::AdTitle);
  // Not keyed like the title: its text depends on the seconds left, so ShowCard looks it up and
  // fills it in on each call.
  engine::Text& count = UIKit::Label(screen, "Countdown", {860.f, 80.f}, {0.f, -40.f}, UITypeScale::kHeading);
  UIKit::ButtonSpec closeSpec{{88.f, 88.f}, {560.f, 290.f}, UIPalette::kCancel, UITypeScale::kTitle};
  closeSpec.shape = UIKit::Shape::Disc;
  closeSpec.captionName = "Label";
  engine::Button& button = UIKit::Button(sheet, "CloseButton", closeSpec, "X");

  UIAdCard& card = canvasObject.AddComponent<UIAdCard>();
  card.network = &localNetwork;
  card.panel = sheet.handle();
  card.countdown = &count;
  card.closeButton = &button;
  button.onClick.AddListener(&card, [&card] {
    if (LocalAdNetwork* n = card.network.get()) n->PressClose();
  });
  // Only the sheet is switched off; the component sits on the canvas object above it, which is
  // left as it is.
  sheet.SetActive(false);
  localNetwork.cardView = engine::Handle<engine::Component>(&card);
  return card;
}

std::string UIAdCard::CountdownText(const AdCard& card) {
  // Rounding up keeps the count at 1 until the time is really over: 4.2 gives 5, 0.3 gives 1, and
  // 0 or less picks the closing text.
  const int seconds = static_cast<int>(std::ceil(card.secondsLeft));
  if (!card.rewarded)
    return seconds > 0 ? engine::Format(ShellTexts::Get(ShellTexts::AdGoesOnIn), seconds)
                       : ShellTexts::Get(ShellTexts::AdCloseToGoOn);
  return seconds > 0 ? engine::Format(ShellTexts::Get(ShellTexts::AdRewardIn), seconds)
                     : ShellTexts::Get(ShellTexts::AdRewardEarned);
}

void UIAdCard::ShowCard(const AdCard& card) {
  if (engine::GameObject* p = panel.get(); p && !p->activeSelf()) p->SetActive(true);
  if (engine::Text* t = countdown.get()) t->SetText(CountdownText(card));
}

void UIAdCard::HideCard() {
  if (engine::GameObject* p = panel.get()) p->SetActive(false);
}
