/*
 * Turns trigger contacts into item events and item events into animation. The chest posts
 * OnItemEnter and OnItemExit with its own object as the parameter, and listens for
 * OnItemResearching, OnItemExit and OnItemPickup. Those events are shared by all chests, so each
 * handler first compares the parameter with its own object. The isPickup flag, set on pickup and
 * cleared on enable, stops further posts.
 */
#include "world/InteractChest.h"

#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "engine/templates/TemplateRefs.h"
#include "world/ImpostorTag.h"

void InteractChest::DescribeFields(engine::FieldList<InteractChest>& f) {
  f.AddCustom("anim", [](InteractChest& c, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, c.anim); });
}

void InteractChest::OnEnable() {
  // A chest comes into the stage closed, with no search or opening animation pending.
  isPickup = false;
  if (anim) {
    anim->SetBool(processingParam, false);
    anim->ResetTrigger(doneParam);
  }
  // Each registration has its match in OnDisable, with the same event and method; a listener added
  // here needs its removal there, or it outlives the enabled state.
  EventDispatcherExtension::RegisterListener(*this, EventID::OnItemResearching,
                                             EventCallback::Of(this, &InteractChest::OnItemResearching));
  EventDispatcherExtension::RegisterListener(*this, EventID::OnItemExit,
                                             EventCallback::Of(this, &InteractChest::OnItemExit));
  EventDispatcherExtension::RegisterListener(*this, EventID::OnItemPickup,
                                             EventCallback::Of(this, &InteractChest::OnItemPickup));
}

void InteractChest::OnDisable() {
  EventDispatcherExtension::RemoveListener(*this, EventID::OnItemResearching,
                                           EventCallback::Of(this, &InteractChest::OnItemResearching));
  EventDispatcherExtension::RemoveListener(*this, EventID::OnItemExit,
                                           EventCallback::Of(this, &InteractChest::OnItemExit));
  EventDispatcherExtension::RemoveListener(*this, EventID::OnItemPickup,
                                           EventCallback::Of(this, &InteractChest::OnItemPickup));
}

bool InteractChest::Accepts(const engine::Collider& other) const {
  // This gates leaving as well as staying: an impostor who walks out after the chest has opened,
  // or outside Play, causes no OnItemExit.
  return !isPickup && GameStateManager::CurrentState() == GameState::Play && ImpostorTag::Matches(other);
}

void InteractChest::OnTriggerStay(engine::Collider& other) {
  if (Accepts(other)) EventDispatcherExtension::PostEvent(*this, EventID::OnItemEnter, EventParam(gameObject()));
}

void InteractChest::OnTriggerExit(engine::Collider& other) {
  if (Accepts(other)) EventDispatcherExtension::PostEvent(*this, EventID::OnItemExit, EventParam(gameObject()));
}

void InteractChest::OnItemResearching(const EventParam& param) {
  if (IsThisChest(param) && anim) anim->SetBool(processingParam, true);
}

void InteractChest::OnItemExit(const EventParam& param) {
  // The chest hears its own exit event here, so the search animation stops the same way whoever
  // posts it.
  if (IsThisChest(param) && anim) anim->SetBool(processingParam, false);
}

void InteractChest::OnItemPickup(const EventParam& param) {
  if (!IsThisChest(param)) return;
  // Set before the animator check, so a chest without an animator still counts as opened and stops
  // asking.
  isPickup = true;
  if (!anim) return;
  anim->SetBool(processingParam, false);
  anim->ResetTrigger(doneParam);
  anim->SetTrigger(doneParam);
}
