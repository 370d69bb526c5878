#include "world/StageConfig.h"

#include "engine/templates/TemplateRefs.h"

void StageConfig::DescribeFields(engine::FieldList<StageConfig>& f) {
  f.AddCustom("spawnPoints",
              [](StageConfig& s, const nlohmann::json& v) { return engine::TemplateRefs::ReadList(v, s.spawnPoints); });
}
