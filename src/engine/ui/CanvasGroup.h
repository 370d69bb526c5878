#pragma once
// Fades and locks a whole UI subtree: its alpha multiplies the alpha of every graphic below it, and its flags turn
// off clicks (interactable) or hit testing altogether (blocksRaycasts) for everything below. Nested groups multiply
// down the tree unless one ignores its parents. Read by the UI system every frame; panels fade by tweening alpha.
#include "engine/scene/FieldList.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public UIBehaviourT<CanvasGroup, UIKind::Group> {
 public:
  float alpha = 1.f;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The group on the object, added when missing (panels add one the first time they fade).
  static CanvasGroup& Of(GameObject& object);
  static void DescribeFields(FieldList<CanvasGroup>& f);

  // What the enabled groups on `object` and above it say together (alpha product; flags and-ed).
  struct Effect {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect EffectAt(const GameObject& object);
};

}  // namespace engine
