#pragma once
// The floating "+gold" text over the impostor: it rises to `height` over `animTime`, rests there for `autoHide`
// seconds and goes back to the object pool by itself. Follows the game clock, so a paused game holds it in the air.
#include <string>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

class EfxMoney : public engine::ComponentT<EfxMoney> {
 public:
  engine::Handle<engine::Text> txtMoney;
  float height = 3.f;
  float animTime = 0.5f;
  float autoHide = 1.f;
  engine::Handle<engine::Transform> tf;  // the rising transform; its own when unset

  // `text` is already formatted ("+12"); the effect starts on the ground under `position`.
  void DoInit(const std::string& text, glm::vec3 position);

  void OnDisable() override;
  static void DescribeFields(engine::FieldList<EfxMoney>& f);

 private:
  engine::Transform& Rising();
};
