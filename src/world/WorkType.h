#pragma once
// The kind of work at a WORK schedule point. Carried by the working state for its animation; game rules do not
// branch on it.
#include <array>

#include "engine/util/EnumNames.h"

enum class WorkType { FIX = 0, TEA = 1, SETTING = 2, WATER = 3, LIGHTING = 4, CODE = 5 };

constexpr std::array<engine::EnumName<WorkType>, 6> EnumNames(WorkType) {
  return {{{WorkType::FIX, "FIX"},
           {WorkType::TEA, "TEA"},
           {WorkType::SETTING, "SETTING"},
           {WorkType::WATER, "WATER"},
           {WorkType::LIGHTING, "LIGHTING"},
           {WorkType::CODE, "CODE"}}};
}
