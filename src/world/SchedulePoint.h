#pragma once
// A marker of the stage where a crewmate waits or works for `time` seconds (game clock). Its position is the
// destination; its object's tag names it in schedule lists' mission tags. Authored in stage maps; no behaviour.
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "world/ScheduleType.h"
#include "world/WorkType.h"

class SchedulePoint : public engine::ComponentT<SchedulePoint> {
 public:
  ScheduleType scheduleType = ScheduleType::WAIT;
  WorkType workType = WorkType::FIX;
  float time = 0.f;  // seconds of waiting or working there

  static void DescribeFields(engine::FieldList<SchedulePoint>& f);
};
