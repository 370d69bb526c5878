/*
 * Plays one line of text as a banner by tweening its alpha together with its scale, height or
 * depth. Show finishes whatever the previous banner still had running and hands over to the scale
 * or the zoom variant. Both work in two stages: the entrance's completion starts the delayed exit,
 * and the exit's completion clears isAnimation. That flag, the timings and the instance live in
 * per-world statics, and the next Show reads the flag to refuse the call or to pick a nearer
 * start.
 */
#include "ui/UIPerfectToast.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Log.h"

namespace {
struct BannerStatics {
  engine::Handle<UIPerfectToast> instance;
  bool isAnimation = false;
  bool waitAnimationDone = false;
  float timeIn = 0.25f;
  float timeDelay = 0.25f;
};
BannerStatics& TheBannerStatics() { return engine::World::Current().statics<BannerStatics>(); }

engine::TweenManager& BannerTweens() { return engine::World::Current().tweens(); }

// Getter and setter hold a handle, so a tween that outlives the text reads 0 and writes nothing.
// SetTarget is what lets Show find and finish the fade by its text.
engine::Tween FadeText(engine::Text& text, float to, float time) {
  engine::Handle<engine::Text> link(&text);
  return BannerTweens()
      .To([link] { return link ? link->alpha() : 0.f; },
          [link](float a) {
            if (link) link->SetAlpha(a);
          },
          to, time)
      .SetTarget(&text)
      .SetLink(link)
      .SetUpdate(true);
}

template <class Get, class Set, class T>
engine::Tween OnRect(engine::RectTransform& rect, Get get, Set set, T to, float time) {
  engine::Handle<engine::RectTransform> link(&rect);
  return BannerTweens()
      .To([link, get] { return link ? get(*link) : T{}; },
          [link, set](T v) {
            if (link) set(*link, v);
          },
          to, time)
      .SetTarget(&rect)
      .SetLink(link)
      .SetUpdate(true);
}

glm::vec3 ScaleOf(engine::RectTransform& r) { return r.transform().localScale(); }
void SetScale(engine::RectTransform& r, glm::vec3 s) { r.transform().SetLocalScale(s); }
float DepthOf(engine::RectTransform& r) { return r.anchoredPosition3D().z; }
void SetDepth(engine::RectTransform& r, float z) {
  glm::vec3 p = r.anchoredPosition3D();
  r.SetAnchoredPosition3D({p.x, p.y, z});
}
float HeightOf(engine::RectTransform& r) { return r.anchoredPosition().y; }
void SetHeight(engine::RectTransform& r, float y) { r.SetAnchoredPosition({r.anchoredPosition().x, y}); }
}  // namespace

UIPerfectToast* UIPerfectToast::instance() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->statics<BannerStatics>().instance.get() : nullptr;
}
bool UIPerfectToast::isAnimation() { return TheBannerStatics().isAnimation; }
bool UIPerfectToast::waitAnimationDone() { return TheBannerStatics().waitAnimationDone; }
float UIPerfectToast::timeIn() { return TheBannerStatics().timeIn; }
float UIPerfectToast::timeDelay() { return TheBannerStatics().timeDelay; }

// Both references must be set before this runs; otherwise the banner is not registered and
// instance() stays null. The label's colour and height at this moment become the defaults for
// later banners.
void UIPerfectToast::Awake() {
  if (!textMes) {
    engine::Log::Error("[PerfectToast] textMes NULL");
    return;
  }
  if (!textMesRectTransform) {
    engine::Log::Error("[PerfectToast] textMesRectTransform NULL");
    return;
  }
  textColor = textMes->color;
  beginTranY = textMesRectTransform->anchoredPosition().y;
  TheBannerStatics().instance = engine::Handle<UIPerfectToast>(this);
}

void UIPerfectToast::OnDestroy() {
  BannerStatics& s = TheBannerStatics();
  if (s.instance.get() == this) s.instance.reset();
}

void UIPerfectToast::Show(const std::string& mes, float timeAutoHide, bool waitAnimation, glm::vec4 color) {
  BannerStatics& s = TheBannerStatics();
  if (s.isAnimation && s.waitAnimationDone) return;
  if (!textMes || !textMesRectTransform) return;
  // The exit takes timeIn again after the hold: 1.5 gives 0.375 in, 1.125 hold and 0.375 out,
  // 1.875 seconds in all.
  s.timeIn = 0.25f * timeAutoHide;
  s.timeDelay = 0.75f * timeAutoHide;
  s.waitAnimationDone = waitAnimation;
  textMes->SetText(mes);
  // All four components count, so opaque black has a dot product of 1 and is used as given.
  textMes->color = glm::dot(color, color) < 1e-10f ? textColor : color;
  // Whether a banner is still up decides where the new one starts; finishing the old one's tweens (each step may
  // start the next) would otherwise report it gone.
  const bool onScreen = s.isAnimation;
  // The first pass finishes the entrance, whose callback starts the exit on the same targets; the
  // second finishes that. The limit of 4 keeps the loop finite.
  for (int step = 0;
       step < 4 && (BannerTweens().IsTweening(textMes.get()) || BannerTweens().IsTweening(textMesRectTransform.get()));
       ++step) {
    BannerTweens().CompleteTarget(textMes.get());
    BannerTweens().CompleteTarget(textMesRectTransform.get());
  }
  textMes->SetAlpha(0.f);
  if (type == UIAnimType::Scale)
    DoScaleAnimation(onScreen ? scaleRe : scaleMax, s.timeIn, s.timeDelay);
  else
    DoZoomAnimation(onScreen ? -150.f : -500.f, s.timeIn, s.timeDelay);
}

void UIPerfectToast::DoScaleAnimation(glm::vec3 start, float a, float d) {
  engine::Text& text = *textMes;
  engine::RectTransform& rect = *textMesRectTransform;
  TheBannerStatics().isAnimation = true;
  // An earlier banner may have slid away or shrunk to nothing, so both position and scale start
  // over.
  rect.transform().SetLocalPosition(glm::vec3(0.f));
  rect.transform().SetLocalScale(start);
  FadeText(text, 0.95f, a);
  const float endHeight = maxTranY;
  OnRect(rect, ScaleOf, SetScale, scaleMin, a).OnComplete([&text, &rect, a, d, endHeight] {
    // Fade and movement wait the same d and run for the same a, so they end together; the movement
    // alone clears the flag.
    FadeText(text, 0.f, a).SetDelay(d);
    auto away = endHeight == 0.f ? OnRect(rect, ScaleOf, SetScale, glm::vec3(0.f), a)
                                 : OnRect(rect, HeightOf, SetHeight, endHeight, a);
    away.SetDelay(d).OnComplete([] { TheBannerStatics().isAnimation = false; });
  });
}

void UIPerfectToast::DoZoomAnimation(float start, float a, float d) {
  engine::Text& text = *textMes;
  engine::RectTransform& rect = *textMesRectTransform;
  // Marked as on screen like the scale variant, so that a second banner starts closer and waitAnimation holds.
  TheBannerStatics().isAnimation = true;
  SetHeight(rect, beginTranY);
  SetDepth(rect, start);
  FadeText(text, 1.f, a);
  // The text passes through its resting depth and leaves on the far side: -500 to 0 and on to 500,
  // or -150 to 0 to 150 for a replacement.
  OnRect(rect, DepthOf, SetDepth, 0.f, a).OnComplete([&text, &rect, start, a, d] {
    FadeText(text, 0.f, a).SetDelay(d);
    OnRect(rect, DepthOf, SetDepth, -start, a).SetDelay(d).OnComplete([] { TheBannerStatics().isAnimation = false; });
  });
}
