/*
 * Registers the loadable fields of a row, exactly those that every group shares.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine {

void HorizontalLayoutGroup::DescribeFields(FieldList<HorizontalLayoutGroup>& f) { DescribeGroupFields(f); }

}  // namespace engine
