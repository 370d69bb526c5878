#include "ui/UIAdCard.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "ui/ShellTexts.h"

namespace {

engine::GameObject& Box(engine::GameObject& parent, const char* name, glm::vec2 size, glm::vec2 at, glm::vec4 color) {
  engine::GameObject& go = parent.world().CreateGameObject(name, &parent);
  engine::RectTransform& rt = engine::RectTransform::Of(go);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(at);
  go.AddComponent<engine::Image>().color = color;
  return go;
}

engine::Text& Label(engine::GameObject& parent, const char* name, glm::vec2 size, glm::vec2 at, float fontSize,
                    const std::string& text) {
  engine::GameObject& go = parent.world().CreateGameObject(name, &parent);
  engine::RectTransform& rt = engine::RectTransform::Of(go);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(at);
  engine::Text& label = go.AddComponent<engine::Text>();
  label.fontSize = fontSize;
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.color = {1.f, 1.f, 1.f, 1.f};
  label.SetText(text);
  return label;
}

}  // namespace

UIAdCard& UIAdCard::Build(engine::World& world, LocalAdNetwork& localNetwork) {
  engine::GameObject& canvasObject = world.CreateGameObject("AdCardCanvas");
  engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  canvas.scaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
  canvas.referenceResolution = {1280.f, 720.f};
  canvas.matchWidthOrHeight = 1.f;

  engine::GameObject& sheet = world.CreateGameObject("AdCard", &canvasObject);
  engine::RectTransform::Of(sheet).Stretch();
  sheet.AddComponent<engine::Image>().color = {0.02f, 0.02f, 0.05f, 0.96f};
  engine::GameObject& screen = Box(sheet, "Video", {900.f, 500.f}, {0.f, 20.f}, {0.15f, 0.2f, 0.45f, 1.f});
  ShellTexts::Keyed(Label(screen, "Title", {860.f, 90.f}, {0.f, 120.f}, 56.f, ""), ShellTexts::AdTitle);
  engine::Text& count = Label(screen, "Countdown", {860.f, 80.f}, {0.f, -40.f}, 40.f, "");
  engine::GameObject& close = Box(sheet, "CloseButton", {88.f, 88.f}, {560.f, 290.f}, {0.8f, 0.2f, 0.2f, 1.f});
  engine::Button& button = close.AddComponent<engine::Button>();
  Label(close, "Label", {88.f, 88.f}, {0.f, 0.f}, 48.f, "X");

  UIAdCard& card = canvasObject.AddComponent<UIAdCard>();
  card.network = &localNetwork;
  card.panel = sheet.handle();
  card.countdown = &count;
  card.closeButton = &button;
  button.onClick.AddListener(&card, [&card] {
    if (LocalAdNetwork* n = card.network.get()) n->PressClose();
  });
  sheet.SetActive(false);
  localNetwork.cardView = engine::Handle<engine::Component>(&card);
  return card;
}

std::string UIAdCard::CountdownText(const AdCard& card) {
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
