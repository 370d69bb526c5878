#include "world/GoldContainer.h"

#include "engine/templates/TemplateRefs.h"

void GoldContainer::DescribeFields(engine::FieldList<GoldContainer>& f) {
  f.AddCustom("spawnInterval", [](GoldContainer& g, const nlohmann::json& v) -> std::string {
    if (!v.is_number() || v.get<float>() <= 0.f) return "expected a number of seconds above 0";
    g.spawnInterval = v.get<float>();
    return "";
  });
  f.AddCustom("spawnPoints", [](GoldContainer& g, const nlohmann::json& v) {
    return engine::TemplateRefs::ReadList(v, g.spawnPoints);
  });
}
