/*
 * Mirrors one item's buff on its button. Buff messages reach every button, and each keeps only
 * those whose event id equals its own `activeByEventId`. Updates lock the button and drain the
 * image, while a start, an end or the Idle state frees it again.
 */
#include "world/live/UIButtonBuff.h"

#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateRefs.h"
#include "world/live/ItemEvents.h"

void UIButtonBuff::DescribeFields(engine::FieldList<UIButtonBuff>& f) {
  // A value that is not a string, or not a known item click, gives an error message and leaves the
  // id as it was.
  f.AddCustom("activeByEventId", [](UIButtonBuff& b, const nlohmann::json& v) -> std::string {
    if (!v.is_string()) return "expected the name of an item click";
    return ItemEvents::Read(v.get<std::string>(), b.activeByEventId);
  });
  f.AddCustom("btn", [](UIButtonBuff& b, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, b.btn); });
  f.AddCustom("imgProcess",
              [](UIButtonBuff& b, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, b.imgProcess); });
  f.AddCustom("imgIcon",
              [](UIButtonBuff& b, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, b.imgIcon); });
  f.AddCustom("imgAdsIcon",
              [](UIButtonBuff& b, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, b.imgAdsIcon); });
}

// Start and end share one handler, since both put the button back to its free state. The lock
// comes with the first update after the start.
void UIButtonBuff::Awake() {
  EventDispatcherExtension::RegisterListener(*this, EventID::OnBuffActive,
                                             EventCallback::Of(this, &UIButtonBuff::OnBuffStartOrEnd));
  EventDispatcherExtension::RegisterListener(*this, EventID::OnBuffUpdate,
                                             EventCallback::Of(this, &UIButtonBuff::OnBuffUpdate));
  EventDispatcherExtension::RegisterListener(*this, EventID::OnBuffDeActive,
                                             EventCallback::Of(this, &UIButtonBuff::OnBuffStartOrEnd));
  // Idle frees the button whatever its buff was doing, without waiting for an end message.
  GameStateManager::Subscribe(this, "UIButtonBuff", [this](GameState current, GameState, const EventParam&) {
    if (current == GameState::Idle) Free();
  });
}

// The advert marker is hidden again each time the button is enabled.
void UIButtonBuff::OnEnable() {
  if (imgAdsIcon) imgAdsIcon->gameObject().SetActive(false);
}

void UIButtonBuff::ChangeSprite(const engine::Sprite& sprite) {
  if (sprite && imgIcon) imgIcon->sprite = sprite;
}

// A message that carries no MessageBuff counts as not ours, so callers may read the buff's fields
// once this returns true.
bool UIButtonBuff::Mine(const EventParam& param) const {
  const MessageBuff* buff = param.As<MessageBuff>();
  return buff && buff->eventID == activeByEventId;
}

void UIButtonBuff::Free() {
  if (btn) btn->interactable = true;
  if (imgProcess) imgProcess->SetFillAmount(0.f);
}

void UIButtonBuff::OnBuffStartOrEnd(const EventParam& param) {
  if (Mine(param)) Free();
}

void UIButtonBuff::OnBuffUpdate(const EventParam& param) {
  if (!Mine(param)) return;
  if (btn) btn->interactable = false;
  // `process` is the share of time used up: at 0.25 the image is still 0.75 full.
  if (imgProcess) imgProcess->SetFillAmount(1.f - param.As<MessageBuff>()->process);
}
