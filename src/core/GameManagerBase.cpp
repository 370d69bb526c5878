/*
 * Eases the world's time scale down to a value or back to 1 with tweens that share one target.
 * Each call kills the running tween first, so two of them never write the scale at once. The
 * target variable serves only by its address.
 */
#include "core/GameManagerBase.h"

#include "engine/tween/TweenManager.h"

namespace {
// Tweens of the global time scale share this target, so a new slow motion replaces a running one.
const int kTimeScaleTarget = 0;
}  // namespace

void GameManagerBaseCommon::DOSlowMotion(float endValue, float timeAnimation, std::function<void()> actionOnDone) {
  engine::World& world = engine::World::Current();
  world.tweens().KillTarget(&kTimeScaleTarget);
  // Slow motion starts from full speed: interrupted at 0.4, the scale jumps to 1 before easing
  // again.
  world.time().SetTimeScale(1.f);
  world.tweens()
      .To([&world] { return world.time().timeScale(); }, [&world](float v) { world.time().SetTimeScale(v); }, endValue,
          timeAnimation)
      .SetEase(engine::Ease::OutCubic)
      .SetUpdate(true)
      .SetTarget(&kTimeScaleTarget)
      .OnComplete([done = std::move(actionOnDone)] {
        if (done) done();
      });
}

void GameManagerBaseCommon::DOStopSlowMotion(float timeAnimation, float timeDelay, std::function<void()> actionOnDone) {
  engine::World& world = engine::World::Current();
  // The scale is left where the killed tween had brought it, so during the delay the game stays at
  // that speed.
  world.tweens().KillTarget(&kTimeScaleTarget);
  world.tweens()
      .To([&world] { return world.time().timeScale(); }, [&world](float v) { world.time().SetTimeScale(v); }, 1.f,
          timeAnimation)
      .SetEase(engine::Ease::OutCubic)
      .SetDelay(timeDelay)
      .SetUpdate(true)
      .SetTarget(&kTimeScaleTarget)
      .OnComplete([done = std::move(actionOnDone)] {
        if (done) done();
      });
}
