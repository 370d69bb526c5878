/*
 * Turns the trigger reports of a collider area into flee events: staying and leaving both go
 * through Post, which filters them and names the two objects involved.
 */
#include "npc/InteractRadaFlee.h"

#include "core/EventDispatcher.h"
#include "core/Messages.h"
#include "engine/templates/TemplateRefs.h"
#include "npc/EnemyController.h"
#include "world/ImpostorTag.h"

void InteractRadaFlee::Awake() {
  if (!controller) controller = gameObject().GetComponentInParent<EnemyController>();
}

void InteractRadaFlee::OnTriggerStay(engine::Collider& other) { Post(other, true); }

void InteractRadaFlee::OnTriggerExit(engine::Collider& other) { Post(other, false); }

void InteractRadaFlee::Post(engine::Collider& other, bool staying) {
  // Without a controller there is no keeper object to name, so nothing is posted; this test has to
  // come before controller->gameObject() below.
  if (!controller || !ImpostorTag::Matches(other)) return;
  EventDispatcherExtension::PostEvent(*this, staying ? EventID::OnEnemyFleeInRange : EventID::OnEnemyFleeOutRange,
                                      MessageEnemyFlee{other.gameObject().handle(), controller->gameObject().handle()});
}

void InteractRadaFlee::DescribeFields(engine::FieldList<InteractRadaFlee>& f) {
  f.AddCustom("controller",
              [](InteractRadaFlee& c, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, c.controller); });
}
