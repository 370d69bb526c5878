#pragma once
// Lays the children of its element out top to bottom (the vote list, shop lists). See LayoutGroup.
#include "engine/scene/FieldList.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(false) {}
  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<VerticalLayoutGroup>(*this); }
  static void DescribeFields(FieldList<VerticalLayoutGroup>& f);
};

}  // namespace engine
