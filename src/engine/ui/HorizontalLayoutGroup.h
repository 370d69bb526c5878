#pragma once
// Lays the children of its element out left to right (a toast's icon and message, a row of stage markers).
// See LayoutGroup.
#include "engine/scene/FieldList.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(true) {}
  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<HorizontalLayoutGroup>(*this); }
  static void DescribeFields(FieldList<HorizontalLayoutGroup>& f);
};

}  // namespace engine
