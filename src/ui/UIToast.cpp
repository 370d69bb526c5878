/*
 * Runs a single toast strip that slides in, waits out its time and slides away. The static show
 * calls find the instance and end in ShowNow, which sets kind and time, picks icon and sound, then
 * slides the strip in if hidden or cross-fades the text if it is up. AutoHide counts the time down
 * and moves the strip out. Status runs from IsHide through IsAnimationShow to IsShow and back, and
 * it shares per-world statics with the remaining time, so Hide needs only to set that time to
 * zero.
 */
#include "ui/UIToast.h"

#include "audio/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Log.h"
#include "engine/util/StringUtil.h"
#include "ui/UIManager.h"
#include "ui/UserAction.h"

namespace {
struct ToastStatics {
  engine::Handle<UIToast> instance;
  // Counts down: the seconds the toast still has, not those passed.
  float elapsedTime = 0.f;
  ToastType toastType = ToastType::Notification;
  UIAnimStatus status = UIAnimStatus::IsHide;
};
ToastStatics& TheToastStatics() { return engine::World::Current().statics<ToastStatics>(); }

constexpr float kSlideSeconds = 0.125f;
constexpr float kSlideDelay = 0.05f;
constexpr float kCrossFadeSeconds = 0.15f;

// Callers drop their request when this returns null, so a message before the toast exists is only
// logged as a warning.
UIToast* Existing() {
  UIToast* toast = UIToast::instance();
  if (!toast) engine::Log::Warning("[UIToast]  instance NULL");
  return toast;
}
}  // namespace

UIToast* UIToast::instance() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->statics<ToastStatics>().instance.get() : nullptr;
}
float UIToast::elapsedTime() { return TheToastStatics().elapsedTime; }
ToastType UIToast::toastType() { return TheToastStatics().toastType; }
UIAnimStatus UIToast::Status() { return TheToastStatics().status; }
engine::Sprite UIToast::IconTip() {
  UIToast* toast = instance();
  return toast ? toast->iconTip : engine::Sprite{};
}

void UIToast::ShowNotice(const std::string& mes) {
  if (UIToast* t = Existing()) t->ShowNow(mes, ToastType::Notification, 3.f, {}, "");
}
void UIToast::ShowError(const std::string& mes) {
  if (UIToast* t = Existing()) t->ShowNow(mes, ToastType::Error, 5.f, {}, "");
}
void UIToast::ShowUnlock(const std::string& mes, const engine::Sprite& sprite) {
  if (UIToast* t = Existing()) t->ShowNow(mes, ToastType::Unlock, 5.f, sprite, "");
}
void UIToast::ShowLoading(const std::string& mes, float timeAutoHide, const engine::Sprite& icon) {
  if (UIToast* t = Existing()) t->ShowNow(mes, ToastType::Loading, timeAutoHide, icon, "");
}
void UIToast::Show(const std::string& mes, const engine::Sprite& icon, ToastType type, float timeAutoHide) {
  if (UIToast* t = Existing()) t->ShowNow(mes, type, timeAutoHide, icon, "");
}

void UIToast::Hide(bool /*active*/) {
  if (Existing()) TheToastStatics().elapsedTime = 0.f;
}

void UIToast::Close() {
  if (Existing() && TheToastStatics().toastType != ToastType::Loading) Hide();
}

void UIToast::Awake() {
  TheToastStatics().instance = engine::Handle<UIToast>(this);
  if (!mainTransform) mainTransform = &engine::RectTransform::Of(gameObject());
  if (closeButton) closeButton->onClick.AddListener(this, UserAction::Bind([] { Hide(); }));
  if (deActive) deActive->SetActive(false);
  if (contentTransform) contentTransform->gameObject().SetActive(false);
  mainTransform->SetAnchoredPosition(UIManager::startAnchoredPosition2D());
}

void UIToast::OnDestroy() {
  ToastStatics& s = TheToastStatics();
  if (s.instance.get() == this) s.instance.reset();
}

void UIToast::ShowNow(const std::string& mes, ToastType type, float timeAutoHide, const engine::Sprite& icon,
                      std::string soundEffect) {
  ToastStatics& s = TheToastStatics();
  s.toastType = type;
  s.elapsedTime = timeAutoHide;

  const engine::Sprite* kindIcon = nullptr;
  const std::string* kindSound = nullptr;
  switch (type) {
    case ToastType::Loading:
      kindIcon = &iconLoading;
      break;
    case ToastType::Notification:
      kindIcon = &iconNotification, kindSound = &soundNotification;
      break;
    case ToastType::Error:
      kindIcon = &iconError, kindSound = &soundError;
      break;
    case ToastType::Unlock:
      kindIcon = &iconUnlock, kindSound = &soundUnlock;
      break;
  }
  if (iconImage) {
    if (icon)
      iconImage->sprite = icon;
    else if (kindIcon && *kindIcon)
      iconImage->sprite = *kindIcon;
    // Without a picture the row is the message alone rather than a blank square.
    iconImage->gameObject().SetActive(static_cast<bool>(iconImage->sprite));
  }
  // The kind's sound wins; soundEffect as passed in is played only when the kind has none, as with
  // Loading.
  if (kindSound && !kindSound->empty()) soundEffect = *kindSound;
  if (!soundEffect.empty()) SoundManager::Play(soundEffect);

  const std::string text(engine::Trim(mes));
  // Time and sound have been handled by now, so a repeat during the countdown renews it without
  // moving the strip: AutoHide reads elapsedTime afresh each frame, and an error with 1 second
  // left is back at 5.
  if (s.status == UIAnimStatus::IsShow && message && message->text == text) {
    engine::Log::Warning("Sample mes... return");
    return;
  }
  // Two countdowns would both subtract from the shared time, and 5 seconds would be over in 2.5.
  if (countdown_) StopRoutine(countdown_);
  if (slidingOut_ && contentTransform) {
    // A toast leaving the screen would take the new message with it: the new one comes in afresh instead.
    world().tweens().KillTarget(contentTransform.get());
    // The killed tween's OnComplete will not run, so its flag and status are settled here; IsHide
    // then selects the fresh slide.
    slidingOut_ = false;
    s.status = UIAnimStatus::IsHide;
  }
  if (s.status == UIAnimStatus::IsHide)
    SlideInFresh(text);
  else
    CrossFadeTo(text);
  countdown_ = StartRoutine(AutoHide());
  if (deActive) deActive->SetActive(type == ToastType::Loading);
}

// visible is false for an empty text, which leaves the strip in place but fully transparent.
void UIToast::Reveal(bool visible) {
  if (contents) contents->alpha = visible ? 1.f : 0.f;
  if (message) message->SetEnabled(visible);
  if (horizontalLayoutGroup) horizontalLayoutGroup->SetEnabled(visible);
}

void UIToast::SlideInFresh(const std::string& text) {
  // Set before the early return, so that even without content the toast counts as up until
  // AutoHide sets IsHide.
  TheToastStatics().status = UIAnimStatus::IsAnimationShow;
  if (!contentTransform) return;
  engine::RectTransform& content = *contentTransform;
  content.gameObject().SetActive(true);
  world().tweens().KillTarget(&content);
  if (message) {
    message->SetText(text);
    message->SetEnabled(false);
  }
  if (horizontalLayoutGroup) horizontalLayoutGroup->SetEnabled(false);
  // Starts at the mark above the screen; text and layout stay off through the 0.05 second delay
  // and come on as the move begins, with IsShow following at 0.175 seconds.
  content.SetAnchoredPosition(contentStartPos ? contentStartPos->anchoredPosition() : glm::vec2(0.f));
  const bool visible = !text.empty();
  engine::Handle<engine::RectTransform> link(&content);
  world()
      .tweens()
      .To([link] { return link ? link->anchoredPosition() : glm::vec2(0.f); },
          [link](glm::vec2 p) {
            if (link) link->SetAnchoredPosition(p);
          },
          UIManager::startAnchoredPosition2D(), kSlideSeconds)
      .SetDelay(kSlideDelay)
      .SetUpdate(true)
      .SetTarget(&content)
      .SetLink(link)
      .OnStart([this, visible] { Reveal(visible); })
      .OnComplete([this, visible] {
        Reveal(visible);
        TheToastStatics().status = UIAnimStatus::IsShow;
      });
}

void UIToast::CrossFadeTo(const std::string& text) {
  if (!contents) return;
  engine::CanvasGroup& group = *contents;
  // Drops a fade still under way; the new one starts from whatever alpha that left, as the getter
  // reads it.
  world().tweens().KillTarget(&group);
  engine::Handle<engine::CanvasGroup> link(&group);
  auto fade = [this, link, &group](float to) {
    return world()
        .tweens()
        .To([link] { return link ? link->alpha : 0.f; },
            [link](float a) {
              if (link) link->alpha = a;
            },
            to, kCrossFadeSeconds)
        .SetUpdate(true)
        .SetTarget(&group)
        .SetLink(link);
  };
  const bool visible = !text.empty();
  // The text is swapped at alpha 0, where the change cannot be seen, then faded back: 0.15 seconds
  // each way. An empty text ends at 0 instead.
  fade(0.f).OnComplete([this, text, visible, fade] {
    if (message) {
      message->SetText(text);
      message->SetEnabled(false);
    }
    if (horizontalLayoutGroup) horizontalLayoutGroup->SetEnabled(false);
    auto show = [this, visible] {
      if (message) message->SetEnabled(visible);
      if (horizontalLayoutGroup) horizontalLayoutGroup->SetEnabled(visible);
    };
    fade(visible ? 1.f : 0.f).OnStart(show).OnComplete(show);
  });
}

engine::Routine UIToast::AutoHide() {
  ToastStatics& s = TheToastStatics();
  // Unscaled time keeps the countdown going while the game is paused. The last step can overshoot,
  // for instance 0.01 - 0.016 = -0.006, hence the reset after the loop.
  while (s.elapsedTime > 0.f) {
    co_await engine::NextFrame{};
    s.elapsedTime -= world().time().unscaledDeltaTime();
  }
  s.elapsedTime = 0.f;
  if (deActive) deActive->SetActive(false);
  if (!contentTransform) {
    s.status = UIAnimStatus::IsHide;
    co_return;
  }
  engine::RectTransform& content = *contentTransform;
  engine::Handle<engine::RectTransform> link(&content);
  // A time shorter than the entrance can end while the strip is still coming in; the two slides
  // must not pull at the same position.
  world().tweens().KillTarget(&content);
  // Status keeps its old value during the slide, so this flag is how ShowNow knows the strip is
  // leaving.
  slidingOut_ = true;
  world()
      .tweens()
      .To([link] { return link ? link->anchoredPosition() : glm::vec2(0.f); },
          [link](glm::vec2 p) {
            if (link) link->SetAnchoredPosition(p);
          },
          contentStartPos ? contentStartPos->anchoredPosition() : glm::vec2(0.f), kSlideSeconds)
      .SetUpdate(true)
      .SetTarget(&content)
      .SetLink(link)
      .OnComplete([this, link] {
        slidingOut_ = false;
        TheToastStatics().status = UIAnimStatus::IsHide;
        if (link) link->gameObject().SetActive(false);
      });
}
