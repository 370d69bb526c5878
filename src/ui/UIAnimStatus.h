#pragma once
// Where a panel is in its show/hide cycle; other code reads it to know whether a screen is up or still moving.
#include <array>

#include "engine/util/EnumNames.h"

enum class UIAnimStatus { IsHide = 0, IsAnimationShow = 1, IsAnimationHide = 2, IsShow = 3 };

constexpr std::array<engine::EnumName<UIAnimStatus>, 4> EnumNames(UIAnimStatus) {
  return {{{UIAnimStatus::IsHide, "IsHide"},
           {UIAnimStatus::IsAnimationShow, "IsAnimationShow"},
           {UIAnimStatus::IsAnimationHide, "IsAnimationHide"},
           {UIAnimStatus::IsShow, "IsShow"}}};
}
