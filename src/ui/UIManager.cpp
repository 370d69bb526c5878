/*
 * Keeps the interface's state in the current world's UIManagerStatics and works on it through
 * static calls, while the component found by instance() supplies the scene objects and runs the
 * routines. Awake publishes that instance, so calls that need it have no effect or give a fallback
 * before then. Start resets the panel lists, fills the labels and starts the first size and
 * orientation checks. From then on LateUpdate compares the measured rectangle with the stored one
 * and, on a change, refreshes ratio, scale and orientation before telling the size listeners.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"
#include "ui/UIManagerStatics.h"
#include "ui/UIToast.h"
#include "ui/UserAction.h"

using engine::Handle;

UIManagerStatics& UIManagerStatics::Get() { return engine::World::Current().statics<UIManagerStatics>(); }

// Answers null when there is no world at all, whereas UIManagerStatics::Get() goes through
// World::Current() and so counts on one.
UIManager* UIManager::instance() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->statics<UIManagerStatics>().instance.get() : nullptr;
}

void UIManager::DescribeFields(engine::FieldList<UIManager>& f) {
  f.Add("bundleVersion", &UIManager::bundleVersion)
      .Add("appIdDROI", &UIManager::appIdDROI)
      .Add("appIdIOS", &UIManager::appIdIOS)
      .Add("email", &UIManager::email)
      .Add("emailCC", &UIManager::emailCC)
      .Add("storePageUrl", &UIManager::storePageUrl);
}

engine::RectTransform* UIManager::UIContainer() {
  UIManager* self = instance();
  return self ? self->uiContainer.get() : nullptr;
}

void UIManager::SetUIContainer(engine::RectTransform* container) {
  if (UIManager* self = instance()) self->uiContainer = container;
}

int UIManager::BundleVersion() {
  UIManager* self = instance();
  // The fallback equals the default of bundleVersion, so the version text reads "ver 0.1.0 build
  // 100000" both without an instance and with an unconfigured one.
  return self ? self->bundleVersion : 100000;
}

std::string UIManager::AppId() {
  UIManager* self = instance();
  return self ? self->appIdDROI : std::string();
}

std::string UIManager::appVerstionDetail() {
  return "ver " + appVersion() + " build " + std::to_string(BundleVersion());
}

// ---- registry

UIAnimation* UIManager::CurScreen() { return UIManagerStatics::Get().curScreen.get(); }
UIAnimation* UIManager::CurPopup() { return UIManagerStatics::Get().curPopup.get(); }

void UIManager::SetCurScreen(UIAnimation* panel) {
  auto& current = UIManagerStatics::Get().curScreen;
  if (current.get() != panel) current = panel;
}

void UIManager::SetCurPopup(UIAnimation* panel) {
  auto& current = UIManagerStatics::Get().curPopup;
  if (current.get() != panel) current = panel;
}

std::vector<Handle<UIAnimation>>& UIManager::listScreen() { return UIManagerStatics::Get().listScreen; }
std::vector<Handle<UIAnimation>>& UIManager::listPopup() { return UIManagerStatics::Get().listPopup; }

// A panel that plays again is not listed twice, but it does become current again. Panels of
// another navigation kind leave both the lists and the current panel untouched.
void UIManager::Register(UIAnimation& panel) {
  auto add = [&panel](std::vector<Handle<UIAnimation>>& list) {
    if (std::none_of(list.begin(), list.end(), [&](const Handle<UIAnimation>& h) { return h.get() == &panel; }))
      list.emplace_back(&panel);
  };
  if (panel.navigation == UIAnimation::NavigationType::Popup) {
    add(listPopup());
    SetCurPopup(&panel);
  } else if (panel.navigation == UIAnimation::NavigationType::Screen) {
    add(listScreen());
    SetCurScreen(&panel);
  }
}

bool UIManager::AnyShowing(UIAnimation::NavigationType navigation) {
  auto showing = [navigation](const std::vector<Handle<UIAnimation>>& list) {
    return std::any_of(list.begin(), list.end(), [navigation](const Handle<UIAnimation>& h) {
      // The handle is tested first because entries of destroyed panels stay in the lists. The kind
      // is compared as well, since both lists are searched whichever kind is asked for.
      return h && h->navigation == navigation && h->Status() == UIAnimStatus::IsAnimationShow;
    });
  };
  return showing(listScreen()) || showing(listPopup());
}

glm::vec2 UIManager::startAnchoredPosition2D() { return UIManagerStatics::Get().startAnchoredPosition2D; }
void UIManager::SetStartAnchoredPosition2D(glm::vec2 position) {
  UIManagerStatics::Get().startAnchoredPosition2D = position;
}

engine::RoutineHandle UIManager::DoStartRoutine(engine::Routine routine) {
  UIManager* self = instance();
  // An inactive object is refused like a missing one, so callers must expect an empty handle and a
  // routine that was not started.
  if (!self || !self->gameObject().activeInHierarchy()) return {};
  return self->StartRoutine(std::move(routine));
}

void UIManager::DoStopRoutine(engine::RoutineHandle routine) {
  if (UIManager* self = instance()) self->StopRoutine(routine);
}

// Walks copies of the lists, so a panel registered as a result of Hide cannot invalidate the loop.
// The callback runs as soon as the Hide calls have returned; nothing here waits for an animation
// to end.
void UIManager::ResetAllUIAnimaion(Action actionOnDone) {
  for (auto& popup : std::vector<Handle<UIAnimation>>(listPopup()))
    if (popup) popup->Hide();
  for (auto& screen : std::vector<Handle<UIAnimation>>(listScreen()))
    if (screen) screen->Hide();
  if (actionOnDone) actionOnDone();
}

// ---- screen shape and orientation

ListenerList<>& UIManager::OnSizeChanged() { return UIManagerStatics::Get().onSizeChanged; }
ListenerList<UIManager::Orientation>& UIManager::OnOrientationChanged() {
  return UIManagerStatics::Get().onOrientationChanged;
}
float UIManager::screenRatio() { return UIManagerStatics::Get().screenRatio; }
UIManager::Orientation UIManager::currentOrientation() { return UIManagerStatics::Get().currentOrientation; }
std::optional<UIScreenRect> UIManager::uiScreenRect() { return UIManagerStatics::Get().uiScreenRect; }
bool UIManager::autorotateToLandscape() { return UIManagerStatics::Get().autorotateToLandscape; }

// Takes height divided by width, and each limit belongs to the step it closes. A 1080x1920 screen
// gives 1.778 and factor 1, 1536x2048 gives 1.333 and 1.12, and 1080x2160 gives 2.0 and 0.96.
// Above 2.06 the factor returns to 1.
float UIManager::ScaleRatioFor(float r) {
  if (r <= 1.f) return 1.22f;
  if (r <= 1.34f) return 1.12f;
  if (r <= 1.67f) return 1.02f;
  if (r <= 1.78f) return 1.f;
  if (r <= 2.f) return 0.96f;
  if (r <= 2.06f) return 0.95f;
  return 1.f;
}

float UIManager::scaleRatio() { return ScaleRatioFor(screenRatio()); }

// Prefers uiRect and falls back to uiContainer; with neither, or without an instance, the result
// is an all-zero rectangle.
UIScreenRect UIManager::MeasureUIRect() {
  UIManager* self = instance();
  engine::RectTransform* rect = self ? (self->uiRect ? self->uiRect.get() : self->uiContainer.get()) : nullptr;
  if (!rect) return {};
  const engine::Rect r = rect->rect();
  return {glm::vec2(r.width, r.height), glm::vec2(r.x, r.y)};
}

void UIManager::UpdateUIScreenRect() {
  UIManager* self = instance();
  if (!self) return;
  UIManagerStatics& s = UIManagerStatics::Get();
  s.uiScreenRect = MeasureUIRect();
  // A zero width would divide by zero, so the previous ratio is kept. The ratio must be stored
  // before scaleRatio() below, which reads it back from the statics.
  if (s.uiScreenRect->size.x > 0.f) s.screenRatio = s.uiScreenRect->size.y / s.uiScreenRect->size.x;
  const float factor = scaleRatio();
  for (auto& object : self->scaleRatioTransform)
    if (object) object->transform().SetLocalScale(glm::vec3(factor));
}

// The result is Landscape or Portrait but not Unknown, so the first check in a fresh world counts
// as a change and reaches the listeners.
void UIManager::CheckDeviceOrientation() {
  Orientation found = Orientation::Landscape;  // a device lying flat counts as landscape
  switch (engine::Input::deviceOrientation()) {
    case engine::DeviceOrientation::Portrait:
    case engine::DeviceOrientation::PortraitUpsideDown:
      found = Orientation::Portrait;
      break;
    default:
      break;
  }
  if (found != currentOrientation()) ChangeOrientation(found);
}

void UIManager::ChangeOrientation(Orientation value) {
  UIManagerStatics& s = UIManagerStatics::Get();
  engine::Log::Info("OnOrientationChanged: " + engine::EnumToString(s.currentOrientation) + " " +
                    engine::EnumToString(value));
  if (value == s.currentOrientation) return;
  // Stored before the listeners are told, so one that calls currentOrientation() already reads the
  // new value.
  s.currentOrientation = value;
  s.onOrientationChanged.Invoke(value);
}

void UIManager::SupportLandScape(engine::Toggle& toggle) {
  UIManagerStatics::Get().autorotateToLandscape = toggle.isOn();
  CheckDeviceOrientation();
  UIToast::ShowNotice("Support LandScape: " + engine::EnumToString(currentOrientation()));
}

// ---- life cycle

void UIManager::Awake() {
  UIManagerStatics& s = UIManagerStatics::Get();
  // The latest UIManager to wake takes over as the instance.
  s.instance = Handle<UIManager>(this);
  s.autorotateToLandscape = false;
  if (!uiContainer) uiContainer = &engine::RectTransform::Of(gameObject());
}

void UIManager::OnDestroy() {
  UIManagerStatics& s = UIManagerStatics::Get();
  // If another UIManager has taken over in the meantime, its registration must survive the end of
  // this one.
  if (s.instance.get() == this) s.instance.reset();
}

void UIManager::Start() {
  UIManagerStatics& s = UIManagerStatics::Get();
  // Panels registered before this point drop out of the lists, while curScreen and curPopup keep
  // their values.
  s.listScreen.clear();
  s.listPopup.clear();
  world().application().targetFrameRate = 60;
  // This build is neither of the phone platforms: no platform list is hidden and the store page stays as configured.
  s.shareUrl = storePageUrl;
  for (auto& label : versionBuildTexts)
    if (label) label->SetText(appVerstionDetail());
  if (takeScreenshot) {
    takeScreenshot->gameObject().SetActive(false);
    takeScreenshot->onClick.AddListener(this, UserAction::Bind([this] { TakeScreenshotAndShare(); }));
  }
  StartRoutine(ScreenSizeRoutine());
  StartRoutine(OrientationRoutine());
}

engine::Routine UIManager::ScreenSizeRoutine() {
  // firstPass belongs to the world and is cleared in the first round, so this measures once, and a
  // UIManager started later in the same world skips it.
  for (int round = 0; round < 1000 && UIManagerStatics::Get().firstPass; ++round) {
    co_await engine::EndOfFrame{};
    UpdateUIScreenRect();
    UIManagerStatics::Get().firstPass = false;
  }
}

engine::Routine UIManager::OrientationRoutine() {
  if (currentOrientation() != Orientation::Unknown)
    engine::Log::Info("DeviceOrientation_" + engine::EnumToString(currentOrientation()));
  // Does nothing when the orientation is already known, for example from an earlier UIManager in
  // this world.
  for (int frame = 0; frame < 1000 && currentOrientation() == Orientation::Unknown; ++frame) {
    CheckDeviceOrientation();
    if (currentOrientation() == Orientation::Unknown) co_await engine::NextFrame{};
  }
}

void UIManager::LateUpdate() {
  UIManagerStatics& s = UIManagerStatics::Get();
  if (s.uiScreenRect) {
    const UIScreenRect now = MeasureUIRect();
    const glm::vec2 ds = now.size - s.uiScreenRect->size, dp = now.position - s.uiScreenRect->position;
    // These are squared lengths, so 1e-10 means a shift of 0.00001 units: rounding noise is
    // ignored, while a real change in either size or position gets through. With no stored
    // rectangle yet, the update below runs unconditionally.
    if (glm::dot(ds, ds) < 1e-10f && glm::dot(dp, dp) < 1e-10f) return;
  }
  UpdateUIScreenRect();
  CheckDeviceOrientation();
  s.onSizeChanged.Invoke();
}
