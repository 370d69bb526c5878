#pragma once
// The reward bar on the result screen: the wins towards the next free skin, and after every rewardCount-th win the
// claim button that gives a random skin not yet owned for a rewarded video. rewardCount (the configuration's) sets
// both the claim and the bar; a rewardCount of 0 (or less) offers nothing and shows an empty bar. Main thread.
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

struct SkinData;

class UIReward : public engine::ComponentT<UIReward> {
 public:
  static constexpr float kSkinPriceLimit = 9000.f;

  engine::Handle<engine::Slider> sliderProcess;
  engine::Handle<engine::Text> processStatus;
  engine::Handle<engine::Image> imgThumb;
  engine::Handle<engine::Image> imgFill;
  engine::Handle<engine::Button> btnClaim;
  engine::Sprite defaultThumb;        // the thumb's picture when created, shown while no skin is left to win
  glm::vec4 defaultThumbColour{1.f};  // and its colour
  std::shared_ptr<SkinData> offered;  // the skin the claim button gives

  float process() const { return _process; }
  // Moves the bar to v (over 0.25 s on the real clock when v > 0 and differs from what it shows).
  void SetProcess(float v);
  // The wins shown as the bar, and the claim after every rewardCount-th win.
  void Init();
  // The thumb shows this skin's shop picture (its tile colour without one); nullptr: the thumb as created.
  void ShowThumb(const std::shared_ptr<SkinData>& skin);
  // The skin a coming claim may give that the bar shows: the first not yet owned, or nullptr.
  static std::shared_ptr<SkinData> NextFreeSkin();
  // What the bar shows now.
  float shownProcess() const { return shown_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowValue(float value);
  void Claim();

  float _process = 0.f;
  float shown_ = 0.f;
  engine::Tween bar_;
};
