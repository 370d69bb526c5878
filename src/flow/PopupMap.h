#pragma once
// The map popup: the live stage seen from above, filling the screen: its floors and walls, a marker for the impostor,
// each NPC (the dead greyed) and each vent. Opening it posts OnMapShow and closing it OnMapHide (the gameplay
// controller stops the game clock in between); its close button closes it. The plan is drawn again whenever a
// different stage is open; markers are placed each frame while the popup is up. Main thread.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIAnimation.h"
#include "world/StageConfig.h"

class PopupMap : public engine::ComponentT<PopupMap> {
 public:
  static constexpr float kMinExtent = 20.f;  // world units: a tiny stage is not blown up to the whole screen
  static constexpr float kMargin = 2.f;
  static constexpr const char* kFloorGroup = "Floor";  // the stage's groups of boxes, as its map builds them
  static constexpr const char* kWallGroup = "Walls";

  engine::Handle<UIAnimation> anim;  // the panel animation on this object when unset
  engine::Handle<engine::Button> closeButton;
  engine::Handle<engine::RectTransform> mapArea;      // the rectangle the stage is fitted into
  engine::Handle<engine::RectTransform> stageLayer;   // floors and walls, under everything
  engine::Handle<engine::RectTransform> markerLayer;  // NPCs and vents
  engine::Handle<engine::Image> playerMarker;         // above the others
  glm::vec4 floorColor{0.2f, 0.23f, 0.32f, 1.f};
  glm::vec4 wallColor{0.55f, 0.6f, 0.72f, 1.f};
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
  struct Box {
    glm::vec2 min, max;  // world x and z
  };
  std::vector<Spot> GatherSpots(glm::vec3* player) const;
  static std::vector<Box> BoxesOf(const StageConfig& stage, const char* group);
  void DrawPlan(const StageConfig* stage);
  engine::Image& Piece(std::vector<engine::Handle<engine::Image>>& pool, size_t index, engine::RectTransform* parent,
                       glm::vec2 size);
  glm::vec2 ToMap(glm::vec3 position) const;

  std::vector<engine::Handle<engine::Image>> markers_;
  std::vector<engine::Handle<engine::Image>> plan_;
  engine::Handle<StageConfig> drawnStage_;
  bool planDrawn_ = false;
  glm::vec2 min_{-kMinExtent * 0.5f}, max_{kMinExtent * 0.5f};  // the world square the map shows
};
