/*
 * Shows and hides a panel by sliding or fading it, and keeps its status in step with the motion.
 * Show and Hide start routines that wait for a running animation, set the moving status and call
 * Play, which picks a tween. The tween's end runs the closure from ShowFinish or HideFinish, which
 * sets the final status and then calls callbacks and events. Child panels play after the parent
 * has arrived on a show, but together with it on a hide. Closures hold handles instead of raw
 * pointers, because the panel may be destroyed while they wait.
 */
#include "ui/UIAnimation.h"

#include <exception>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Log.h"
#include "ui/PanelTrace.h"
#include "ui/UIManager.h"

using engine::Handle;

void UIAnimation::DescribeFields(engine::FieldList<UIAnimation>& f) {
  // The argument's value is ignored; its type picks the EnumNames overload, so one lambda serves
  // the different enums.
  auto names = [](auto e) {
    std::vector<std::pair<std::string, decltype(e)>> out;
    for (const auto& entry : EnumNames(e)) out.emplace_back(std::string(entry.name), entry.value);
    return out;
  };
  f.AddEnum("navigation", &UIAnimation::navigation, names(NavigationType{}))
      .Add("dontPlayWithParent", &UIAnimation::dontPlayWithParent)
      .Add("hideAtStart", &UIAnimation::hideAtStart)
      .Add("hideAtEnd", &UIAnimation::hideAtEnd)
      .Add("animationAtStart", &UIAnimation::animationAtStart)
      .AddEnum("animationIn", &UIAnimation::animationIn, names(Type{}))
      .AddEnum("startPos", &UIAnimation::startPos, names(MovePosition{}))
      .Add("timeAnimationIn", &UIAnimation::timeAnimationIn)
      .Add("timeDelayIn", &UIAnimation::timeDelayIn)
      .AddEnum("animationOut", &UIAnimation::animationOut, names(Type{}))
      .AddEnum("endPos", &UIAnimation::endPos, names(MovePosition{}))
      .Add("timeAnimationOut", &UIAnimation::timeAnimationOut)
      .Add("timeDelayOut", &UIAnimation::timeDelayOut);
}

// Setting the same status again is silent. The field changes before the calls, so a listener that
// reads the status sees the new one.
void UIAnimation::SetStatus(UIAnimStatus value) {
  if (value == status_) return;
  status_ = value;
  OnStatusChanged.InvokeFor(name(), value);
  PanelTrace::Report(name(), value);
}

void UIAnimation::Awake() { rectTransform = &engine::RectTransform::Of(gameObject()); }

void UIAnimation::Start() {
  try {
    // A panel shown before its first frame keeps what the show did.
    if (status_ == UIAnimStatus::IsHide) gameObject().SetActive(!hideAtStart);
    if (animationAtStart) Show({}, {}, false);
  } catch (const std::exception& e) {
    engine::Log::Error("[UIAnimation] " + name() + " !!!!!!!!!! " + e.what());
  }
}

// Looks the rect up on demand, so a panel can be played before its Awake has run.
engine::RectTransform& UIAnimation::Rect() {
  if (!rectTransform) rectTransform = &engine::RectTransform::Of(gameObject());
  return *rectTransform;
}

engine::CanvasGroup& UIAnimation::Group() {
  if (!canvasGroup) canvasGroup = &engine::CanvasGroup::Of(gameObject());
  return *canvasGroup;
}

void UIAnimation::Show(Action onStart, Action onCompleted, Action onHide, bool playback) {
  // Kept on the panel until a hide completes; a further Show replaces it, even with an empty
  // action.
  onHideCompleted = std::move(onHide);
  UIManager::DoStartRoutine(
      ShowRoutine(Handle<UIAnimation>(this), std::move(onStart), std::move(onCompleted), playback));
}

void UIAnimation::Hide(Action onCompleted) {
  UIManager::DoStartRoutine(HideRoutine(Handle<UIAnimation>(this), std::move(onCompleted)));
}

engine::Routine UIAnimation::ShowRoutine(Handle<UIAnimation> self, Action onStart, Action onCompleted, bool playback) {
  // Asked once, before the wait. A show refused here ends without running its callbacks.
  if (!self || UIManager::AnyShowing(self->navigation)) co_return;
  while (self && self->IsAnimation()) co_await engine::NextFrame{};
  if (!self || self->status_ == UIAnimStatus::IsShow) co_return;
  // The status changes before Play, so another waiting routine sees a moving panel and goes on
  // waiting. Of two queued shows, the second then finds IsShow and ends without callbacks.
  self->SetStatus(UIAnimStatus::IsAnimationShow);
  self->Play(self->animationIn, playback, std::move(onStart), std::move(onCompleted), {});
}

// A hide requested during a show is not lost: it waits until the panel is fully shown, then plays.
engine::Routine UIAnimation::HideRoutine(Handle<UIAnimation> self, Action onCompleted) {
  while (self && self->IsAnimation()) co_await engine::NextFrame{};
  if (!self || self->status_ == UIAnimStatus::IsHide) co_return;
  self->SetStatus(UIAnimStatus::IsAnimationHide);
  self->Play(self->animationOut, false, {}, {}, std::move(onCompleted));
}

void UIAnimation::Play(Type type, bool playBack, Action onStart, Action onShowCompleted, Action onHideDone) {
  try {
    PlayUnguarded(type, playBack, std::move(onStart), std::move(onShowCompleted), std::move(onHideDone));
  } catch (const std::exception& e) {
    // Leaves the moving status, since routines waiting on IsAnimation would otherwise wait
    // forever.
    SetStatus(UIAnimStatus::IsHide);
    engine::Log::Error("[UIAnimaion] SlideIn: " + name() + " " + e.what());
  }
}

void UIAnimation::PlayUnguarded(Type type, bool playBack, Action onStart, Action onShowCompleted, Action onHideDone) {
  UIManager::Register(*this);
  Handle<UIAnimation> self(this);
  Action started = [self, onStart] {
    if (onStart) onStart();
    if (self) self->m_StartEvent.InvokeFor(self->name());
  };
  // The type decides which callbacks count: the In types ignore onHideDone, and the Out types
  // ignore onStart and onShowCompleted. With playBack a slide swaps its ends, so SlideIn enters
  // from endPos.
  switch (type) {
    case Type::SlideIn:
      SlideIn(GetPosition(playBack ? endPos : startPos), timeAnimationIn, timeDelayIn, started,
              ShowFinish(std::move(onShowCompleted)), engine::Ease::OutCubic);
      break;
    case Type::SlideOut:
      SlideOut(GetPosition(playBack ? startPos : endPos), timeAnimationOut, timeDelayOut,
               HideFinish(std::move(onHideDone)), engine::Ease::InCubic);
      break;
    case Type::FadeIn:
      FaceIn(timeAnimationIn, timeDelayIn, 1.f, started, ShowFinish(std::move(onShowCompleted)),
             engine::Ease::OutCubic);
      break;
    case Type::FadeOut:
      FaceOut(timeAnimationOut, timeDelayOut, 0.f, HideFinish(std::move(onHideDone)), engine::Ease::InCubic);
      break;
    case Type::None:
      engine::Log::Warning("[UIAnimaion] " + engine::EnumToString(startPos) + " not implemented!");
      break;
  }
}

// The returned closure first plays the child panels; IsShow, the callback and the event follow
// when ShowElements reports completion. The handle is tested again after the callback, which may
// destroy the panel.
UIAnimation::Action UIAnimation::ShowFinish(Action onShowCompleted) {
  Handle<UIAnimation> self(this);
  return [self, onShowCompleted] {
    if (!self) return;
    self->ShowElements([self, onShowCompleted] {
      if (!self) return;
      self->SetStatus(UIAnimStatus::IsShow);
      if (onShowCompleted) onShowCompleted();
      if (self) self->m_ShowCompletedEvent.InvokeFor(self->name());
    });
  };
}

UIAnimation::Action UIAnimation::HideFinish(Action onHideDone) {
  Handle<UIAnimation> self(this);
  return [self, onHideDone] {
    if (!self) return;
    self->SetStatus(UIAnimStatus::IsHide);
    if (onHideDone) onHideDone();
    if (!self) return;
    self->m_HideCompletedEvent.InvokeFor(self->name());
    if (self && self->onHideCompleted) {
      // Moved out and cleared before the call, so it runs once and an onHide set by the action
      // itself is not erased.
      Action once = std::move(self->onHideCompleted);
      self->onHideCompleted = {};
      once();
    }
    // Comes last, so the callbacks above still find the object active.
    if (self) self->gameObject().SetActive(!self->hideAtEnd);
  };
}

namespace {
// The target is what CompleteTarget later uses to find this tween. The handle lets getter and
// setter do nothing harmful if the rect is gone.
engine::Tween MoveAnchored(engine::RectTransform& rect, glm::vec2 to, float time) {
  Handle<engine::RectTransform> link(&rect);
  return engine::World::Current()
      .tweens()
      .To([link] { return link ? link->anchoredPosition() : glm::vec2(0.f); },
          [link](glm::vec2 p) {
            if (link) link->SetAnchoredPosition(p);
          },
          to, time)
      .SetTarget(&rect)
      .SetLink(link)
      .SetUpdate(true);
}

engine::Tween FadeGroup(engine::CanvasGroup& group, float to, float time) {
  Handle<engine::CanvasGroup> link(&group);
  return engine::World::Current()
      .tweens()
      .To([link] { return link ? link->alpha : 0.f; },
          [link](float a) {
            if (link) link->alpha = a;
          },
          to, time)
      .SetTarget(&group)
      .SetLink(link)
      .SetUpdate(true);
}
}  // namespace

void UIAnimation::SlideIn(glm::vec2 from, float time, float delay, Action onStart, Action onComplete,
                          engine::Ease ease) {
  // An earlier fade-out leaves alpha at 0, which would make the slide invisible. A panel without a
  // group does not get one here.
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->alpha = 1.f;
  engine::RectTransform& rect = Rect();
  world().tweens().CompleteTarget(&rect);
  // Activation follows CompleteTarget, because finishing a leftover hide may switch the object
  // off. The start position is set at once, so the panel waits there during the delay.
  gameObject().SetActive(true);
  rect.SetAnchoredPosition(from);
  MoveAnchored(rect, UIManager::startAnchoredPosition2D(), time)
      .SetDelay(delay)
      .SetEase(ease)
      .OnStart(std::move(onStart))
      .OnComplete(std::move(onComplete));
}

void UIAnimation::SlideOut(glm::vec2 to, float time, float delay, Action onComplete, engine::Ease ease) {
  // The empty action means that nothing waits for the children; they leave while the parent moves.
  HideElements({});
  engine::RectTransform& rect = Rect();
  world().tweens().CompleteTarget(&rect);
  MoveAnchored(rect, to, time).SetDelay(delay).SetEase(ease).OnComplete(std::move(onComplete));
}

void UIAnimation::FaceIn(float time, float delay, float end, Action onStart, Action onComplete, engine::Ease ease) {
  engine::CanvasGroup& group = Group();
  engine::RectTransform& rect = Rect();
  // Completing a leftover tween first, so that its end cannot land on the panel after it is shown.
  world().tweens().CompleteTarget(&group);
  world().tweens().CompleteTarget(&rect);
  // Alpha is cleared before activation so the panel does not flash at full strength, and the
  // position is reset because an earlier slide may have left it at a screen edge.
  group.alpha = 0.f;
  gameObject().SetActive(true);
  rect.SetAnchoredPosition(UIManager::startAnchoredPosition2D());
  FadeGroup(group, end, time)
      .SetDelay(delay)
      .SetEase(ease)
      .OnStart(std::move(onStart))
      .OnComplete(std::move(onComplete));
}

void UIAnimation::FaceOut(float time, float delay, float end, Action onComplete, engine::Ease ease) {
  HideElements({});
  engine::CanvasGroup& group = Group();
  world().tweens().CompleteTarget(&group);
  FadeGroup(group, end, time).SetDelay(delay).SetEase(ease).OnComplete(std::move(onComplete));
}

namespace {
// Looks at direct children only. Deeper panels get their turn when a child plays and gathers its
// own children; those under a child without a UIAnimation are not reached.
std::vector<UIAnimation*> ChildPanels(const engine::GameObject& object) {
  std::vector<UIAnimation*> out;
  for (engine::Transform* child : object.transform().children())
    if (auto* panel = child->gameObject().GetComponent<UIAnimation>())
      if (!panel->dontPlayWithParent) out.push_back(panel);
  return out;
}
}  // namespace

void UIAnimation::ShowElements(Action onCompleted) {
  std::vector<UIAnimation*> children = ChildPanels(gameObject());
  if (children.empty()) {
    if (onCompleted) onCompleted();
    return;
  }
  // The children start together, and the last one in the list carries onCompleted: with three, it
  // is index 2, whatever the others' durations. They go straight to Play, so they skip the
  // AnyShowing test and the IsAnimationShow status.
  for (std::size_t i = 0; i < children.size(); ++i)
    children[i]->Play(children[i]->animationIn, false, {}, i + 1 == children.size() ? onCompleted : Action{}, {});
}

void UIAnimation::HideElements(Action onCompleted) {
  std::vector<UIAnimation*> children = ChildPanels(gameObject());
  if (children.empty()) {
    if (onCompleted) onCompleted();
    return;
  }
  for (std::size_t i = 0; i < children.size(); ++i)
    children[i]->Play(children[i]->animationOut, false, {}, {}, i + 1 == children.size() ? onCompleted : Action{});
}

glm::vec2 UIAnimation::RootCanvasSize() const {
  engine::Canvas* root = nullptr;
  // The walk goes on to the top without stopping at the first canvas, so the outermost one wins;
  // without a canvas the size is zero.
  for (const engine::GameObject* go = &gameObject(); go; go = go->parent())
    if (auto* canvas = go->GetComponent<engine::Canvas>()) root = canvas;
  return root ? root->rectTransform().size() : glm::vec2(0.f);
}

glm::vec2 UIAnimation::GetPosition(MovePosition movePosition) const {
  const glm::vec2 rest = UIManager::startAnchoredPosition2D();
  try {
    const engine::RectTransform* own = rectTransform.get();
    const engine::RectTransform* parent = own ? own->parentRect() : nullptr;
    // A panel without a parent rect is measured against the UI container instead.
    if (!parent) parent = UIManager::UIContainer();
    const glm::vec2 screen = RootCanvasSize();
    const glm::vec2 size = own ? own->size() : glm::vec2(0.f);
    const glm::vec2 pivot = own ? own->pivot() : glm::vec2(0.5f);
    switch (movePosition) {
      case MovePosition::ParentPosition:
        return parent ? parent->anchoredPosition() : rest;
      case MovePosition::LocalPosition:
        return parent ? glm::vec2(0.f) : rest;
      case MovePosition::TopScreenEdge:
        // Half the screen plus the panel's share on the pivot's side. For a 1280x720 canvas and a
        // centred 400x200 panel with pivot 0.5, the top gives y = 360 + 100 = 460 and the right x
        // = 640 + 200 = 840, so the panel just touches the edge from outside.
        return {rest.x, screen.y / 2 + size.y * pivot.y};
      case MovePosition::BottomScreenEdge:
        return {rest.x, -(screen.y / 2 + size.y * pivot.y)};
      case MovePosition::RightScreenEdge:
        return {screen.x / 2 + size.x * pivot.x, rest.y};
      case MovePosition::LeftScreenEdge:
        return {-(screen.x / 2 + size.x * pivot.x), rest.y};
    }
    engine::Log::Warning("[UIAnimaion] This should not happen! DoMoveIn in UIAnimator went to the default setting!");
    return rest;
  } catch (const std::exception& e) {
    engine::Log::Error("[UIAnimaion] GetPosition: " + name() + " " + e.what());
    return glm::vec2(0.f);
  }
}
