// The small tween helpers of result screens: shakes, pulses, z moves, turns, fades and counting numbers, on the game
// clock. Each kills the tweens already running on its target first.
#include <algorithm>
#include <cmath>
#include <memory>

#include "audio/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "ui/UIAnimation.h"

namespace {
engine::TweenManager& PanelTweens() { return engine::World::Current().tweens(); }

// The lambdas hold a plain reference to the transform, so the tween must end with its object;
// SetLink passes the owner's handle for that. SetTarget sets the key KillTarget looks for. Scale,
// z and turn tweens on one transform share it, so a new DoScale also stops a running DoMoveZ
// there.
engine::Tween ScaleTo(engine::Transform& t, glm::vec3 to, float time) {
  engine::Handle<engine::GameObject> link(&t.gameObject());
  return PanelTweens()
      .To([&t] { return t.localScale(); }, [&t](glm::vec3 s) { t.SetLocalScale(s); }, to, time)
      .SetTarget(&t)
      .SetLink(link);
}

engine::Tween MoveZ(engine::Transform& t, float to, float time) {
  engine::Handle<engine::GameObject> link(&t.gameObject());
  return PanelTweens()
      .To([&t] { return t.localPosition().z; },
          [&t](float z) {
            // Reads the position afresh at each step and replaces z alone, so x and y changed by
            // other code meanwhile are kept.
            glm::vec3 p = t.localPosition();
            p.z = z;
            t.SetLocalPosition(p);
          },
          to, time)
      .SetTarget(&t)
      .SetLink(link);
}

// The key is the graphic, not its transform, so a fade and a scale on the same object leave each
// other running. The lambdas go through the handle, hence the 0 when the graphic is gone.
engine::Tween Alpha(engine::Graphic& g, float to, float time) {
  engine::Handle<engine::Graphic> link(&g);
  return PanelTweens()
      .To([link] { return link ? link->alpha() : 0.f; },
          [link](float a) {
            if (link) link->SetAlpha(a);
          },
          to, time)
      .SetTarget(&g)
      .SetLink(link);
}

// Calling an empty std::function throws, and the callbacks default to empty.
void Call(const UIAnimation::Action& fn) {
  if (fn) fn();
}

// To `to` over 70 % of the time (after the delay, easing in), then back to `back` over the rest (easing out).
template <class Make>
void ThereAndBack(Make make, float to, float back, float time, float delay, UIAnimation::Action onDone) {
  // With time 1 and delay 0.2 the outward leg runs from 0.2 to 0.9 s and the return from 0.9 to
  // 1.2 s: the delay comes on top of the time and applies once. The return tween is made only when
  // the first completes, and onDone waits for both.
  make(to, 0.7f * time).SetDelay(delay).SetEase(engine::Ease::InCubic).OnComplete([make, back, time, onDone] {
    make(back, 0.3f * time).SetEase(engine::Ease::OutCubic).OnComplete([onDone] { Call(onDone); });
  });
}
}  // namespace

void UIAnimation::DoShakeScreen(engine::Transform* tran, float timeAnimation, float strength, float timeDelay,
                                Action onDone) {
  // A null target ends the call at once and onDone does not run, so nothing may depend on it; the
  // same holds for the other helpers that take an onDone.
  if (!tran) return;
  engine::Transform& t = *tran;
  engine::Handle<engine::GameObject> link(&t.gameObject());
  PanelTweens()
      .Shake([&t] { return t.localPosition(); }, [&t](glm::vec3 p) { t.SetLocalPosition(p); }, timeAnimation,
             glm::vec3(strength), engine::World::Current().random(), 10, 90.f, true)
      .SetDelay(timeDelay)
      .SetTarget(&t)
      .SetLink(link)
      .OnComplete([onDone] { Call(onDone); });
}

void UIAnimation::DoScale(engine::Transform* tran, glm::vec3 scaleTo, float timeAnimation, float delayTime,
                          bool autoRevese) {
  if (!tran) {
    engine::Log::Error("[UIAnimation] DoScale: NULL");
    return;
  }
  engine::Transform& t = *tran;
  PanelTweens().KillTarget(&t);
  if (!autoRevese) {
    ScaleTo(t, scaleTo, 0.35f * timeAnimation).SetEase(engine::Ease::InCubic);
    return;
  }
  // Out over 35 % of the time, back over 65 %: with timeAnimation 1 and delay 0.2 the pulse peaks
  // at 0.55 s and ends at 1.2 s. It returns to scale 1, not to the scale it started from.
  ScaleTo(t, scaleTo, 0.35f * timeAnimation)
      .SetDelay(delayTime)
      .SetEase(engine::Ease::InCubic)
      .OnComplete(
          [&t, timeAnimation] { ScaleTo(t, glm::vec3(1.f), 0.65f * timeAnimation).SetEase(engine::Ease::OutCubic); });
}

void UIAnimation::DoMoveZ(engine::Transform* tran, float from, float to, float timeAnimation, float delayTime,
                          bool autoRevese, Action onDone) {
  if (!tran) {
    engine::Log::Error("[UIAnimation] DoMoveZ: NULL");
    return;
  }
  engine::Transform& t = *tran;
  PanelTweens().KillTarget(&t);
  if (!autoRevese) {
    MoveZ(t, to, timeAnimation).SetDelay(delayTime).SetEase(engine::Ease::OutCubic).OnComplete([onDone] {
      Call(onDone);
    });
    return;
  }
  // The outward leg starts at the current z; `from` is only where the return leg ends.
  ThereAndBack([&t](float z, float time) { return MoveZ(t, z, time); }, to, from, timeAnimation, delayTime, onDone);
}

void UIAnimation::DoRotateZ(engine::Transform* tran, float to, float timeAnimation, float delayTime, Action onDone) {
  if (!tran) {
    engine::Log::Error("[UIAnimation] DoRotateZ: NULL");
    return;
  }
  engine::Transform& t = *tran;
  PanelTweens().KillTarget(&t);
  engine::Handle<engine::GameObject> link(&t.gameObject());
  // The whole angle vector is tweened, so x and y go to 0 while z goes to `to`. The turn takes 70
  // % of the time: 2 s given means 1.4 s after the delay.
  PanelTweens()
      .To([&t] { return t.localEulerAngles(); }, [&t](glm::vec3 e) { t.SetLocalEulerAngles(e); },
          glm::vec3(0.f, 0.f, to), 0.7f * timeAnimation)
      .SetDelay(delayTime)
      .SetEase(engine::Ease::InOutCubic)
      .SetTarget(&t)
      .SetLink(link)
      .OnComplete([onDone] { Call(onDone); });
}

void UIAnimation::DoAlpha(engine::Graphic* img, float from, float to, float timeAnimation, float delayTime,
                          bool autoRevese, Action onDone) {
  if (!img) {
    engine::Log::Error("[UIAnimation] DoAlpha: NULL");
    return;
  }
  engine::Graphic& g = *img;
  // Kill first, then set the start value, so that no older fade writes over `from`.
  PanelTweens().KillTarget(&g);
  g.SetAlpha(from);
  if (!autoRevese) {
    Alpha(g, to, timeAnimation).SetEase(engine::Ease::OutCubic).OnComplete([onDone] { Call(onDone); });
    return;
  }
  ThereAndBack([&g](float a, float time) { return Alpha(g, a, time); }, to, from, timeAnimation, delayTime, onDone);
}

void UIAnimation::DoNumber(engine::Text* text, float startValue, float endValue, const std::string& fomat,
                           Action onDone) {
  DoNumber(text, startValue, endValue, fomat, 0.01f, "sfx_score_loop", "sfx_score_stop", std::move(onDone));
}

void UIAnimation::DoNumber(engine::Text* text, float startValue, float endValue, const std::string& fomat,
                           float timeScale, const std::string& soundCount, const std::string& soundDone,
                           Action onDone) {
  if (!text) return;
  engine::Handle<engine::Text> link(text);
  auto show = [link, fomat](float value) {
    if (!link) return;
    const auto whole = static_cast<long long>(std::floor(value));
    // Both a composite pattern ("+{0}") and a numeric one ("#,##0") are accepted.
    link->SetText(fomat.find('{') != std::string::npos ? engine::Format(fomat, whole)
                                                       : engine::FormatNumber(whole, fomat));
  };
  show(startValue);
  // The length follows the end value, not the distance, within 0.25 to 1.5 s: at timeScale 0.01 an
  // end of 10 takes 0.25 s, 100 takes 1 s and 500 takes 1.5 s.
  const float duration = std::clamp(endValue * timeScale, 0.25f, 1.5f);
  // Shared so that copies of the callback see one count. It starts at the number already shown, so
  // the first sound comes with the first change of the whole number.
  auto last = std::make_shared<long long>(static_cast<long long>(std::floor(startValue)));
  PanelTweens()
      .Number(startValue, endValue, duration,
              [show, last, soundCount](float value) {
                const auto whole = static_cast<long long>(std::floor(value));
                if (whole == *last) return;
                *last = whole;
                SoundManager::Play(soundCount);
                show(value);
              })
      .SetTarget(text)
      .SetLink(link)
      .OnComplete([show, endValue, soundDone, onDone] {
        SoundManager::Play(soundDone);
        // Writes the end value before onDone, so the callback finds the final text in place.
        show(endValue);
        Call(onDone);
      });
}
