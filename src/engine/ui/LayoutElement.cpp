/*
 * Registers the per-child overrides that LayoutGroup reads while measuring; a size that stays at
 * its negative default counts as not set.
 */
#include "engine/ui/LayoutElement.h"

namespace engine {

void LayoutElement::DescribeFields(FieldList<LayoutElement>& f) {
  f.Add("ignoreLayout", &LayoutElement::ignoreLayout)
      .Add("minWidth", &LayoutElement::minWidth)
      .Add("minHeight", &LayoutElement::minHeight)
      .Add("preferredWidth", &LayoutElement::preferredWidth)
      .Add("preferredHeight", &LayoutElement::preferredHeight)
      .Add("flexibleWidth", &LayoutElement::flexibleWidth)
      .Add("flexibleHeight", &LayoutElement::flexibleHeight);
}

}  // namespace engine
