#pragma once
// What a crewmate does at a schedule point: waits there or works there (working finishes a mission).
// Authored on SchedulePoint; read by the crewmates' state chains.
#include <array>

#include "engine/util/EnumNames.h"

enum class ScheduleType { WAIT = 0, WORK = 1 };

constexpr std::array<engine::EnumName<ScheduleType>, 2> EnumNames(ScheduleType) {
  return {{{ScheduleType::WAIT, "WAIT"}, {ScheduleType::WORK, "WORK"}}};
}
