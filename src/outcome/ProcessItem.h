#pragma once
// One stage of the main screen's progress bar: its number, a long bar for a stage with a gift (a gold stage, a free
// outfit, a crazy stage) or a short one, tinted passed / current / next, and the gift's icon. An icon without a
// picture shows as a tile with its name. Main thread.
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ProcessItem : public engine::ComponentT<ProcessItem> {
 public:
  engine::Handle<engine::Text> txtStage;
  engine::Handle<engine::Image> longBar;
  engine::Handle<engine::Image> shortBar;
  engine::Handle<engine::Image> imgGift;
  engine::Handle<engine::Text> txtGift;  // the gift's name when its icon has no picture

  // A gift is given when the sprite has a picture or a name.
  void FillData(const std::string& stage, glm::vec4 color, bool special, const engine::Sprite& gift);
};
