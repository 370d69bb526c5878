/*
 * Describes one show-and-hide component through public fields, so builders such as UIKit can set
 * it up straight after adding it. The short Show and Hide overloads funnel into the Show with
 * three actions and the Hide with one, while the In and Out field groups hold separate settings
 * for the two directions. Progress is kept in status_, read through Status and IsAnimation and
 * meant to change through SetStatus so that listeners hear of it. The static Do helpers need no
 * UIAnimation instance. The EnumNames tables at the end give the enum values their text names.
 */
#pragma once
// Shows and hides one screen, popup or panel with a slide or a fade, keeps its status for others to read, plays its
// direct child panels along, and registers screens and popups with UIManager. Show and hide run on the real clock
// (they work while the game is paused) as routines on UIManager's object, so there must be a UIManager in the scene;
// the small static helpers below run on the game clock. Main thread.
#include <array>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "ui/UIAnimStatus.h"

class UIAnimation : public engine::ComponentT<UIAnimation> {
 public:
  enum class NavigationType { None = 0, Screen = 1, Menu = 2, Popup = 3, Toast = 4 };
  // animationIn and animationOut share this enum, so the type itself does not stop an Out kind
  // from being stored in animationIn; whoever sets the fields must keep the directions apart.
  enum class Type { None = 0, SlideIn = 1, SlideOut = 2, FadeIn = 3, FadeOut = 4 };
  enum class MovePosition {
    ParentPosition = 0,
    LocalPosition = 1,
    TopScreenEdge = 2,
    RightScreenEdge = 3,
    BottomScreenEdge = 4,
    LeftScreenEdge = 5
  };
  using Action = std::function<void()>;

  NavigationType navigation = NavigationType::None;
  bool dontPlayWithParent = false;
  bool hideAtStart = true;
  bool hideAtEnd = true;
  bool animationAtStart = false;
  engine::UIEvent<UIAnimStatus> OnStatusChanged;

  Type animationIn = Type::FadeIn;
  MovePosition startPos = MovePosition::ParentPosition;
  float timeAnimationIn = 0.25f;  // seconds, real time
  float timeDelayIn = 0.f;
  engine::UIEvent<> m_StartEvent;
  engine::UIEvent<> m_ShowCompletedEvent;
  engine::UIEvent<> m_HideCompletedEvent;

  Type animationOut = Type::FadeOut;
  MovePosition endPos = MovePosition::ParentPosition;
  float timeAnimationOut = 0.175f;
  float timeDelayOut = 0.f;
  // Differs only in its first letter from OnHideCompleted(), which returns the lasting event;
  // assigning here replaces an action that is still waiting.
  Action onHideCompleted;  // runs once, at the next completed hide

  engine::Handle<engine::RectTransform> rectTransform;
  engine::Handle<engine::CanvasGroup> canvasGroup;

  UIAnimStatus Status() const { return status_; }
  // Tells OnStatusChanged (and the panel trace) only when the value changes.
  void SetStatus(UIAnimStatus value);
  // Both directions count, so a caller that must tell a show from a hide has to read Status()
  // instead.
  bool IsAnimation() const {
    return status_ == UIAnimStatus::IsAnimationShow || status_ == UIAnimStatus::IsAnimationHide;
  }
  // Returned by reference so listeners land on this component's own event; keep the result in an
  // auto& rather than a copy.
  engine::UIEvent<>& OnStart() { return m_StartEvent; }
  engine::UIEvent<>& OnShowCompleted() { return m_ShowCompletedEvent; }
  engine::UIEvent<>& OnHideCompleted() { return m_HideCompletedEvent; }

  void Show() { Show({}, {}, {}, false); }
  // A lone argument means playback, not a callback: a lambda without captures would convert to
  // bool here and not be called, so callbacks go through the longer overloads.
  void Show(bool playback) { Show({}, {}, {}, playback); }
  void Show(Action onStart, Action onCompleted, bool playback) {
    Show(std::move(onStart), std::move(onCompleted), {}, playback);
  }
  void Show(Action onStart, Action onCompleted, Action onHide, bool playback);
  void Hide() { Hide({}); }
  void Hide(Action onCompleted);

  void Play(Type type, bool playBack, Action onStart, Action onShowCompleted, Action onHideDone);
  void SlideIn(glm::vec2 from, float time, float delay, Action onStart, Action onComplete, engine::Ease ease);
  void SlideOut(glm::vec2 to, float time, float delay, Action onComplete, engine::Ease ease);
  void FaceIn(float time, float delay, float end, Action onStart, Action onComplete, engine::Ease ease);
  void FaceOut(float time, float delay, float end, Action onComplete, engine::Ease ease);
  void ShowElements(Action onCompleted);
  void HideElements(Action onCompleted);
  glm::vec2 GetPosition(MovePosition movePosition) const;

  // Small tween helpers for result screens (game clock). A missing target is logged and skipped.
  static void DoShakeScreen(engine::Transform* tran, float timeAnimation, float strength, float timeDelay,
                            Action onDone = {});
  static void DoScale(engine::Transform* tran, glm::vec3 scaleTo, float timeAnimation, float delayTime,
                      bool autoRevese);
  static void DoMoveZ(engine::Transform* tran, float from, float to, float timeAnimation, float delayTime,
                      bool autoRevese, Action onDone = {});
  static void DoRotateZ(engine::Transform* tran, float to, float timeAnimation, float delayTime, Action onDone = {});
  static void DoAlpha(engine::Graphic* img, float from, float to, float timeAnimation, float delayTime, bool autoRevese,
                      Action onDone = {});
  static void DoNumber(engine::Text* text, float startValue, float endValue, const std::string& fomat,
                       Action onDone = {});
  static void DoNumber(engine::Text* text, float startValue, float endValue, const std::string& fomat, float timeScale,
                       const std::string& soundCount, const std::string& soundDone, Action onDone = {});

  void Awake() override;
  void Start() override;
  static void DescribeFields(engine::FieldList<UIAnimation>& f);

 private:
  // Static, with a handle in place of `this`, because the routine lives on UIManager's object and
  // can outlast the panel: a handle can be tested for a destroyed panel, a raw pointer cannot. The
  // actions come by value so they stay alive after the caller has returned.
  static engine::Routine ShowRoutine(engine::Handle<UIAnimation> self, Action onStart, Action onCompleted,
                                     bool playback);
  static engine::Routine HideRoutine(engine::Handle<UIAnimation> self, Action onCompleted);
  void PlayUnguarded(Type type, bool playBack, Action onStart, Action onShowCompleted, Action onHideCompleted);
  Action ShowFinish(Action onShowCompleted);
  Action HideFinish(Action onHideCompleted);
  engine::CanvasGroup& Group();
  engine::RectTransform& Rect();
  glm::vec2 RootCanvasSize() const;

  // A new panel counts as hidden, so setting IsHide on it first is no change and reaches no
  // listener.
  UIAnimStatus status_ = UIAnimStatus::IsHide;
};

// The argument only picks the overload; its value is ignored and the whole table comes back. The
// array size must grow together with the enum: a size raised without a new entry still compiles
// and leaves an empty entry at the end.
constexpr std::array<engine::EnumName<UIAnimation::NavigationType>, 5> EnumNames(UIAnimation::NavigationType) {
  using N = UIAnimation::NavigationType;
  return {{{N::None, "None"}, {N::Screen, "Screen"}, {N::Menu, "Menu"}, {N::Popup, "Popup"}, {N::Toast, "Toast"}}};
}
constexpr std::array<engine::EnumName<UIAnimation::Type>, 5> EnumNames(UIAnimation::Type) {
  using T = UIAnimation::Type;
  return {{{T::None, "None"},
           {T::SlideIn, "SlideIn"},
           {T::SlideOut, "SlideOut"},
           {T::FadeIn, "FadeIn"},
           {T::FadeOut, "FadeOut"}}};
}
constexpr std::array<engine::EnumName<UIAnimation::MovePosition>, 6> EnumNames(UIAnimation::MovePosition) {
  using M = UIAnimation::MovePosition;
  return {{{M::ParentPosition, "ParentPosition"},
           {M::LocalPosition, "LocalPosition"},
           {M::TopScreenEdge, "TopScreenEdge"},
           {M::RightScreenEdge, "RightScreenEdge"},
           {M::BottomScreenEdge, "BottomScreenEdge"},
           {M::LeftScreenEdge, "LeftScreenEdge"}}};
}
