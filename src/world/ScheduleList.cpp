/*
 * Reads a schedule list's fields from its template and reports an empty list at Awake.
 */
#include "world/ScheduleList.h"

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateRefs.h"
#include "engine/util/Log.h"

void ScheduleList::Awake() {
  if (schedules.empty()) engine::Log::Error(name() + " has no any schedule. Please config it again!!!");
}

void ScheduleList::DescribeFields(engine::FieldList<ScheduleList>& f) {
  f.AddCustom("schedules", [](ScheduleList& list, const nlohmann::json& v) {
    // The points are references to other template objects, so they need the reference reader; the
    // two fields below are plain values.
    return engine::TemplateRefs::ReadList(v, list.schedules);
  });
  f.Add("missions", &ScheduleList::missions);
  f.Add("randomMissionCount", &ScheduleList::randomMissionCount);
}
