#include "world/InteractChest.h"

#include "engine/templates/TemplateRefs.h"

void InteractChest::DescribeFields(engine::FieldList<InteractChest>& f) {
  f.AddCustom("anim", [](InteractChest& c, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, c.anim); });
}
