#pragma once
// The map popup: the stage seen from above, filling the screen, with a marker for the impostor, each NPC (the dead
// greyed) and each vent. Opening it posts OnMapShow and closing it OnMapHide (the gameplay controller stops the
// game clock in between); its close button closes it. Markers are placed each frame while it is up, framing every
// spawn point, vent and character of the live stage. Main thread.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIAnimation.h"

class PopupMap : public engine::ComponentT<PopupMap> {
 public:
  static constexpr float kMinExtent = 20.f;  // world units: a tiny stage is not blown up to the whole screen
  static constexpr float kMargin = 3.f;

  engine::Handle<UIAnimation> anim;  // the panel animation on this object when unset
  engine::Handle<engine::Button> closeButton;
  engine::Handle<engine::RectTransform> mapArea;  // markers are laid out inside it
  engine::Handle<engine::Image> playerMarker;
  glm::vec4 npcColor{0.45f, 0.85f, 1.f, 1.f};
  glm::vec4 deadColor{0.35f, 0.35f, 0.38f, 1.f};
  glm::vec4 ventColor{0.95f, 0.75f, 0.2f, 1.f};
  float markerSize = 28.f;

  static PopupMap* instance();
  void Show();
  void Hide();
  UIAnimStatus Status() const;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Spot {
    glm::vec3 position;
    glm::vec4 color;
  };
  std::vector<Spot> GatherSpots(glm::vec3* player) const;
  engine::Image& Marker(size_t index);
  void Place(engine::RectTransform& marker, glm::vec3 position, glm::vec2 min, glm::vec2 max) const;

  std::vector<engine::Handle<engine::Image>> markers_;
};
