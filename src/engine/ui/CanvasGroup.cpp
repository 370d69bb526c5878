/*
 * Combines the canvas groups on an object and its ancestors into one effect: alphas multiply,
 * while one false flag is enough to turn interaction or raycast blocking off.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {

void CanvasGroup::DescribeFields(FieldList<CanvasGroup>& f) {
  f.Add("alpha", &CanvasGroup::alpha)
      .Add("interactable", &CanvasGroup::interactable)
      .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

CanvasGroup& CanvasGroup::Of(GameObject& object) {
  if (CanvasGroup* g = object.GetComponent<CanvasGroup>()) return *g;
  return object.AddComponent<CanvasGroup>();
}

CanvasGroup::Effect CanvasGroup::EffectAt(const GameObject& object) {
  Effect e;
  for (const GameObject* go = &object; go; go = go->parent()) {
    const CanvasGroup* g = go->GetComponent<CanvasGroup>();
    // A disabled group is skipped whole, its ignoreParentGroups included.
    if (!g || !g->enabled()) continue;
    e.alpha *= g->alpha;
    e.interactable = e.interactable && g->interactable;
    e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
    // Checked after the group's own values are applied, so those still count; only groups above it
    // are ignored.
    if (g->ignoreParentGroups) break;
  }
  return e;
}

}  // namespace engine
