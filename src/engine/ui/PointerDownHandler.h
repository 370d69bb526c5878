#pragma once
// Hears fingers going down on its element: the full-screen touch panel that resumes play. Needs a raycast-target
// graphic on the element or below it (a transparent Image serves); the finger is claimed by the UI. Listeners get
// the finger's screen position.
#include "engine/scene/FieldList.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class PointerDownHandler : public UIBehaviourT<PointerDownHandler, UIKind::PointerDown> {
 public:
  UIEvent<const PointerEventData&> onPointerDown;

  // Delivers a pointer-down (the UI system, or UIDriver for tests); nothing happens while inactive or disabled.
  bool PointerDown(const PointerEventData& data);

  void Awake() override;
  static void DescribeFields(FieldList<PointerDownHandler>&) {}
};

}  // namespace engine
