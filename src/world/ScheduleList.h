#pragma once
// The schedule points one crewmate visits, in order (one list per crewmate slot of a stage). Authored in stage maps:
// the map compiler resolves the mission tags (or a random pick) into `schedules` when the stage is built, so a list
// is complete in its template. Checked when the stage instance is created (Awake).
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "world/SchedulePoint.h"

class ScheduleList : public engine::ComponentT<ScheduleList> {
 public:
  std::vector<engine::Handle<SchedulePoint>> schedules;  // visiting order; a point may repeat
  std::vector<std::string> missions;                     // tags of the points, in the same order
  int randomMissionCount = 0;                            // how many points a random pick takes; 0 or less: 3 to 6

  const std::vector<engine::Handle<SchedulePoint>>& Schedules() const { return schedules; }

  // Logs "<name> has no any schedule. Please config it again!!!" when the list is empty; loading goes on.
  void Awake() override;

  static void DescribeFields(engine::FieldList<ScheduleList>& f);
};
