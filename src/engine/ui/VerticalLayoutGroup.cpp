/*
 * Passes field description straight to the helper shared by layout groups.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void VerticalLayoutGroup::DescribeFields(FieldList<VerticalLayoutGroup>& f) { DescribeGroupFields(f); }

}  // namespace engine
