#pragma once
// Overrides what a layout group asks of one child: its minimum, preferred and flexible (share of spare room) sizes,
// in canvas units; negative values leave the child's own measure. ignoreLayout takes the child out of the group.
#include "engine/scene/FieldList.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class LayoutElement : public UIBehaviourT<LayoutElement, UIKind::LayoutElement> {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.f;
  float minHeight = -1.f;
  float preferredWidth = -1.f;
  float preferredHeight = -1.f;
  float flexibleWidth = -1.f;
  float flexibleHeight = -1.f;

  static void DescribeFields(FieldList<LayoutElement>& f);
};

}  // namespace engine
