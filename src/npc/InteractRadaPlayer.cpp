/*
 * Tells listeners when the impostor enters or leaves an NPC's reach, through one shared method for
 * both trigger reports.
 */
#include "npc/InteractRadaPlayer.h"

#include "core/EventDispatcher.h"
#include "engine/templates/TemplateRefs.h"
#include "npc/EnemyController.h"
#include "world/ImpostorTag.h"

void InteractRadaPlayer::Awake() {
  if (!character) character = gameObject().GetComponentInParent<EnemyController>();
}

void InteractRadaPlayer::OnTriggerEnter(engine::Collider& other) { Tell(other, true); }

void InteractRadaPlayer::OnTriggerExit(engine::Collider& other) { Tell(other, false); }

void InteractRadaPlayer::Tell(engine::Collider& other, bool inside) {
  // The death test applies to leaving too: an NPC that dies with the impostor inside posts no
  // OnPlayerOutSide afterwards, so listeners cannot count on getting the two events in pairs.
  if (!character || character->isDead || !ImpostorTag::Matches(other)) return;
  EventDispatcherExtension::PostEvent(*this, inside ? EventID::OnPlayerInSide : EventID::OnPlayerOutSide,
                                      EventParam(character->gameObject()));
}

void InteractRadaPlayer::DescribeFields(engine::FieldList<InteractRadaPlayer>& f) {
  f.AddCustom("character", [](InteractRadaPlayer& c, const nlohmann::json& v) {
    return engine::TemplateRefs::Read(v, c.character);
  });
}
