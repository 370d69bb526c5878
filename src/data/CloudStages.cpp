/*
 * Converts stage records to the exchange form and back, member by member, so a new member must be
 * added to both copies.
 */
#include "data/CloudStages.h"

#include "data/DateText.h"

CloudStages CloudStages::FromStages(const std::vector<StageData>& stages) {
  CloudStages out;
  out.time_created = DateText::Format(DateText::Now());
  for (const StageData& s : stages) {
    // publish is not set here and keeps its default, true.
    StageCloud c;
    c.index = s.index;
    c.id = s.id;
    c.name = s.name;
    c.description = s.description;
    c.unlockPrice = s.unlockPrice;
    c.unlockType = s.unlockType;
    out.list.push_back(std::move(c));
  }
  return out;
}

// Overwrites the id without comparing it, so the caller must pair the right records.
StageData& CloudStages::UpdateToStageData(StageData& stageData, const StageCloud& cloud) {
  stageData.index = cloud.index;
  stageData.id = cloud.id;
  stageData.name = cloud.name;
  stageData.description = cloud.description;
  stageData.unlockPrice = cloud.unlockPrice;
  stageData.unlockType = cloud.unlockType;
  return stageData;
}
