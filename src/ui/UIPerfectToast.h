#pragma once
// The banner toast: one large line that flies in, holds and goes away ("Kill them all!" at the start of play, a new
// high score). Two variants: Scale (shrinks in from a larger size) and Zoom (comes in from depth). A new banner while
// one is up replaces the text at once and starts from closer; a banner shown with waitAnimation cannot be replaced
// until it has gone. Runs on the real clock. Main thread; one instance in the scene.
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

class UIPerfectToast : public engine::ComponentT<UIPerfectToast> {
 public:
  UIAnimType type = UIAnimType::Scale;
  float maxTranY = 0.f;  // 0: the scale variant shrinks away at the end; else it slides to this anchored height
  engine::Handle<engine::Text> textMes;
  engine::Handle<engine::RectTransform> textMesRectTransform;
  glm::vec4 textColor{1.f};
  float beginTranY = 0.f;

  static constexpr glm::vec3 scaleMax{1.f, 1.f, 1.f};
  static constexpr glm::vec3 scaleRe{0.55f, 0.55f, 0.55f};
  static constexpr glm::vec3 scaleMin{0.5f, 0.5f, 0.5f};

  static UIPerfectToast* instance();
  static bool isAnimation();
  static bool waitAnimationDone();
  static float timeIn();
  static float timeDelay();

  void Show(const std::string& mes) { Show(mes, 1.5f, false, glm::vec4(0.f)); }
  // color (0, 0, 0, 0) keeps textColor.
  void Show(const std::string& mes, float timeAutoHide, bool waitAnimation, glm::vec4 color);
  void DoScaleAnimation(glm::vec3 start, float timeInAnimation, float timeDelayToHideAnimation);
  void DoZoomAnimation(float start, float timeInAnimation, float timeDelayToHideAnimation);

  void Awake() override;
  void OnDestroy() override;
};
