#pragma once
// Finds a control by its path of object names, "UIInGame/lightButton": each name is a descendant of the one before at
// any depth, the first anywhere in the scene. Scripted input, the autoplay bot and scenario tests press controls this
// way, through the same finger path as a person, so hit-testing and the UI's finger claim apply.
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/scene/World.h"

class ControlPath {
 public:
  // The first object on that path in creation order, active or not; nullptr when there is none.
  static engine::GameObject* Find(const engine::World& world, std::string_view path);
  // The centre of the control's laid-out rectangle in pixels from the screen's top-left (the input scripts'
  // coordinates), or nothing when it has not been laid out.
  static std::optional<glm::vec2> ScreenCentre(const engine::GameObject& control, int screenHeight);
  // Why a press at this control would do nothing ("hidden", "disabled", "not laid out"), or "" when it would act.
  static std::string WhyNotPressable(const engine::GameObject& control);
};
