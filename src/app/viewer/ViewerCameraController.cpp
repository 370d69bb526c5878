/*
 * Keeps a camera looking at a point on the ground plane through three values: a focus on y = 0, a
 * distance and a pitch. Input in Update and calls from outside both end up changing the focus and
 * distance, and Apply turns these into the object's position and rotation. Frame fits a box into
 * the uncovered part of the screen, stores the result as the home view and sets the limits that
 * later pans and zooms are clamped to. A flag records whether the view is still that home view;
 * while it is, a resize or a new clear area fits the map again.
 */
#include "app/viewer/ViewerCameraController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

std::array<glm::vec3, 8> Corners(const engine::Bounds& b) {
  return {{{b.min.x, b.min.y, b.min.z},
           {b.max.x, b.min.y, b.min.z},
           {b.min.x, b.max.y, b.min.z},
           {b.max.x, b.max.y, b.min.z},
           {b.min.x, b.min.y, b.max.z},
           {b.max.x, b.min.y, b.max.z},
           {b.min.x, b.max.y, b.max.z},
           {b.max.x, b.max.y, b.max.z}}};
}

// The viewport fraction is scaled to pixels because the lens casts its ray from a pixel position.
// Empty when that ray does not meet y = 0.
std::optional<glm::vec3> OnGround(const engine::CameraProjection& lens, glm::vec2 viewport) {
  return lens.ScreenPointToPlane(viewport * lens.pixelSize, glm::vec3(0.f), glm::vec3(0.f, 1.f, 0.f));
}

}  // namespace

// The direction has no x part, so screen right stays world +x, which the key pan relies on. A
// pitch of 60 gives about (0, -0.87, 0.5); values below 10 count as 10, which keeps the view
// tilted towards the ground.
glm::vec3 ViewerCameraController::viewDirection() const {
  const float p = glm::radians(std::clamp(pitch, 10.f, 90.f));
  // Straight down would leave the look rotation without a horizon; a hair off keeps screen up on +z.
  return glm::normalize(glm::vec3(0.f, -std::sin(p), std::max(std::cos(p), 1e-4f)));
}

ViewerCameraController::Framing ViewerCameraController::FrameBounds(const engine::CameraProjection& lensIn,
                                                                    glm::vec3 viewDirection,
                                                                    const engine::Bounds& bounds, glm::vec2 lo,
                                                                    glm::vec2 hi) {
  Framing out;
  // An empty box returns the defaults: focus at the origin, distance 10.
  if (bounds.empty) return out;
  engine::CameraProjection lens = lensIn;
  lens.rotation = engine::Transform::LookRotation(viewDirection);
  const std::array<glm::vec3, 8> corners = Corners(bounds);
  const glm::vec3 centre = bounds.center();
  out.focus = {centre.x, 0.f, centre.z};

  auto place = [&](glm::vec3 focus, float distance) { lens.position = focus - viewDirection * distance; };
  auto fits = [&](glm::vec3 focus, float distance) {
    place(focus, distance);
    for (const glm::vec3& c : corners) {
      glm::vec3 v = lens.WorldToViewportPoint(c);
      // The depth test comes first because a corner behind the camera can still project to x and y
      // inside the rectangle.
      if (v.z <= lens.nearClipPlane || v.x < lo.x || v.x > hi.x || v.y < lo.y || v.y > hi.y) return false;
    }
    return true;
  };

  // The tilted view shows the near half of the map larger than the far half, so after each fit the focus moves to
  // centre the map's picture, and the distance is fitted again; a few rounds settle it.
  for (int round = 0; round < 4; ++round) {
    // Doubling from 1 brackets the answer: a map that needs 37 fails at 32 and fits at 64, so the
    // search runs between those. The cap ends the loop when no distance fits.
    float farthest = 1.f;
    while (!fits(out.focus, farthest) && farthest < 1e5f) farthest *= 2.f;
    float nearest = farthest * 0.5f;
    // Bisection keeps a fitting distance in farthest and a closer one in nearest; 40 halvings use
    // up the precision of a float.
    for (int i = 0; i < 40; ++i) {
      const float mid = 0.5f * (nearest + farthest);
      (fits(out.focus, mid) ? farthest : nearest) = mid;
    }
    out.distance = farthest;
    // The search leaves the lens at its last trial distance, so it is placed again before the
    // corners are measured.
    place(out.focus, out.distance);
    glm::vec2 lo2(1e9f), hi2(-1e9f);
    for (const glm::vec3& c : corners) {
      glm::vec2 v(lens.WorldToViewportPoint(c));
      lo2 = glm::min(lo2, v);
      hi2 = glm::max(hi2, v);
    }
    // The ground points under the picture's centre and under the target rectangle's centre differ
    // by just the distance the focus has to move along the ground.
    std::optional<glm::vec3> picturedCentre = OnGround(lens, (lo2 + hi2) * 0.5f);
    std::optional<glm::vec3> screenCentre = OnGround(lens, (lo + hi) * 0.5f);
    if (!picturedCentre || !screenCentre) break;
    glm::vec3 shift = *picturedCentre - *screenCentre;
    shift.y = 0.f;
    if (glm::length(shift) < 1e-4f * out.distance) break;
    out.focus += shift;
  }
  // Relax by a hair so the last round's shift cannot push a corner over the margin.
  float d = out.distance;
  while (!fits(out.focus, d) && d < out.distance * 2.f) d *= 1.01f;
  out.distance = d;
  return out;
}

void ViewerCameraController::Awake() { Apply(); }

engine::Camera* ViewerCameraController::camera() const { return gameObject().GetComponent<engine::Camera>(); }

// Besides fitting the view, this sets panArea_ and maxDistance, so it must run before pans are
// limited to a map. Without a camera or with an empty box everything stays as it was.
void ViewerCameraController::Frame(const engine::Bounds& bounds, bool keepView) {
  engine::Camera* cam = camera();
  if (!cam || bounds.empty) return;
  // At least one pixel each way, since the clear area is divided by this.
  const glm::vec2 screen = glm::max(glm::vec2(cam->pixelWidth(), cam->pixelHeight()), glm::vec2(1.f));
  glm::vec2 lo(0.f), hi(1.f);
  // A clear area too small to hold a map is ignored (a tiny window with its panels).
  if (clearArea_.width >= screen.x * 0.3f && clearArea_.height >= screen.y * 0.3f) {
    lo = glm::clamp(clearArea_.min() / screen, glm::vec2(0.f), glm::vec2(1.f));
    hi = glm::clamp(clearArea_.max() / screen, glm::vec2(0.f), glm::vec2(1.f));
  }
  home_ = FrameBounds(cam->projection(), viewDirection(), bounds, lo + frameMargin, hi - frameMargin);
  framedAspect_ = cam->aspect();
  panArea_ = bounds;
  panArea_.Encapsulate(home_.focus);  // the home view is always in reach
  // Three times the home distance, but never below twice minDistance, so the clamp range stays
  // valid for tiny maps: a home distance of 1 with a minimum of 2 gives 4.
  maxDistance = std::max(home_.distance * 3.f, minDistance * 2.f);
  // The first framing resets even with keepView, as there is no earlier view to keep.
  const bool reset = !keepView || !framed_ || atHome_;
  framed_ = true;
  if (reset) {
    ResetView();
  } else {
    targetDistance_ = std::clamp(targetDistance_, minDistance, maxDistance);
    ClampFocus();
    Apply();
  }
}

// Changes under half a pixel are ignored, so this can be called every frame without fitting the
// map again. Once the author has moved the view, the new area is only stored, for the next Frame.
void ViewerCameraController::SetClearArea(const engine::Rect& pixels) {
  const auto same = [](float a, float b) { return std::fabs(a - b) < 0.5f; };
  if (same(pixels.x, clearArea_.x) && same(pixels.y, clearArea_.y) && same(pixels.width, clearArea_.width) &&
      same(pixels.height, clearArea_.height))
    return;
  clearArea_ = pixels;
  if (framed_ && atHome_) Frame(panArea_);
}

void ViewerCameraController::ResetView() {
  focus_ = home_.focus;
  // Setting both distances ends a zoom that is still easing.
  distance_ = targetDistance_ = std::clamp(home_.distance, minDistance, maxDistance);
  zoomAnchor_ = focus_;
  atHome_ = true;
  Apply();
}

std::optional<glm::vec3> ViewerCameraController::GroundPoint(glm::vec2 screen) const {
  engine::Camera* cam = camera();
  if (!cam) return std::nullopt;
  return cam->ScreenPointToPlane(screen, glm::vec3(0.f), glm::vec3(0.f, 1.f, 0.f));
}

// If the ground under from is at x = 4 and under to at x = 6, the focus moves by -2, and the point
// at 4 appears where 6 was. At the edge of the pan area the clamp wins and the point slips from
// the finger.
void ViewerCameraController::PanScreen(glm::vec2 from, glm::vec2 to) {
  std::optional<glm::vec3> a = GroundPoint(from), b = GroundPoint(to);
  if (!a || !b) return;
  glm::vec3 shift = *a - *b;
  shift.y = 0.f;
  focus_ += shift;
  atHome_ = false;
  ClampFocus();
  Apply();
}

// Only the target and anchor change here; EaseZoom does the moving. Factors multiply the target,
// not the current distance, so quick notches add up: 20, 16, 12.8 at a step of 1.25. The negated
// test also rejects NaN.
void ViewerCameraController::ZoomAt(glm::vec2 screen, float factor) {
  if (!(factor > 0.f)) return;
  targetDistance_ = std::clamp(targetDistance_ * factor, minDistance, maxDistance);
  zoomAnchor_ = GroundPoint(screen).value_or(focus_);
  atHome_ = false;
}

void ViewerCameraController::ZoomAtNow(glm::vec2 screen, float factor) {
  if (!(factor > 0.f)) return;
  const float d = std::clamp(distance_ * factor, minDistance, maxDistance);
  // The target follows at once, otherwise EaseZoom would pull the pinch back.
  targetDistance_ = d;
  atHome_ = false;
  ScaleAbout(GroundPoint(screen).value_or(focus_), d);
}

void ViewerCameraController::Wheel(float notches, glm::vec2 screen) {
  if (notches != 0.f) ZoomAt(screen, std::pow(zoomStep, -notches));
}

// With the anchor at x = 10, the focus at 0 and the distance going from 20 to 10, k is 0.5 and the
// focus moves to 5.
void ViewerCameraController::ScaleAbout(glm::vec3 anchor, float newDistance) {
  if (distance_ <= 0.f) return;
  const float k = newDistance / distance_;
  anchor.y = 0.f;
  // Scaling the camera's position about a ground point, with the view direction fixed, leaves that point's picture
  // where it was: the cursor keeps its spot on the map.
  focus_ = anchor + (focus_ - anchor) * k;
  focus_.y = 0.f;
  distance_ = newDistance;
  ClampFocus();
  Apply();
}

void ViewerCameraController::ClampFocus() {
  // Before the first Frame there is no area, and the focus is free.
  if (panArea_.empty) return;
  focus_.x = std::clamp(focus_.x, panArea_.min.x, panArea_.max.x);
  focus_.z = std::clamp(focus_.z, panArea_.min.z, panArea_.max.z);
}

// Every change to the focus or distance has to be followed by this to show on screen.
void ViewerCameraController::Apply() {
  const glm::vec3 dir = viewDirection();
  transform().SetPosition(focus_ - dir * distance_);
  transform().SetRotation(engine::Transform::LookRotation(dir));
}

void ViewerCameraController::Update() {
  const float dt = world().time().unscaledDeltaTime();
  // A window resized before the author touched the view gets the whole map fitted again.
  if (framed_ && atHome_) {
    engine::Camera* cam = camera();
    if (cam && std::fabs(cam->aspect() - framedAspect_) > 1e-3f) Frame(panArea_);
  }
  // Input comes after the refit so it acts on the fitted view, and easing comes last so a zoom
  // asked for in this frame starts moving in it.
  HandleFingers();
  Wheel(engine::Input::scrollDelta(), engine::Input::scrollPosition());
  HandleKeys(dt);
  EaseZoom(dt);
}

void ViewerCameraController::HandleFingers() {
  const engine::Finger* first = nullptr;
  const engine::Finger* second = nullptr;
  for (const engine::Finger& f : engine::Input::fingers()) {
    // A finger being lifted still counts, so its last movement is not lost.
    if (f.overUI || !(f.held || f.up)) continue;
    if (!first)
      first = &f;
    else if (!second)
      second = &f;
  }
  if (first && second) {
    const glm::vec2 mid = (first->screenPosition + second->screenPosition) * 0.5f;
    const glm::vec2 lastMid = (first->lastScreenPosition + second->lastScreenPosition) * 0.5f;
    const float span = glm::length(first->screenPosition - second->screenPosition);
    const float lastSpan = glm::length(first->lastScreenPosition - second->lastScreenPosition);
    // Fingers spreading from 100 to 200 pixels give 0.5, halving the distance. Zooming about the
    // old midpoint first keeps its ground point in place, so the pan can then carry that point to
    // the new midpoint.
    if (span > 1.f && lastSpan > 1.f && span != lastSpan) ZoomAtNow(lastMid, lastSpan / span);
    if (mid != lastMid) PanScreen(lastMid, mid);
  } else if (first && first->screenDelta() != glm::vec2(0.f)) {
    PanScreen(first->lastScreenPosition, first->screenPosition);
  }
}

void ViewerCameraController::HandleKeys(float dt) {
  using engine::Input;
  using engine::Key;
  if (Input::GetKeyDown(Key::R)) ResetView();
  const glm::vec2 centre(static_cast<float>(Input::screenWidth()) * 0.5f,
                         static_cast<float>(Input::screenHeight()) * 0.5f);
  // '+' is Shift and '=' on most layouts: the unshifted key zooms in as well.
  for (Key in : {Key::E, Key::Plus, Key::Equals, Key::KeypadPlus})
    if (Input::GetKeyDown(in)) ZoomAt(centre, 1.f / zoomStep);
  for (Key out : {Key::Q, Key::Minus, Key::KeypadMinus})
    if (Input::GetKeyDown(out)) ZoomAt(centre, zoomStep);

  glm::vec2 move(0.f);
  if (Input::GetKey(Key::LeftArrow) || Input::GetKey(Key::A)) move.x -= 1.f;
  if (Input::GetKey(Key::RightArrow) || Input::GetKey(Key::D)) move.x += 1.f;
  if (Input::GetKey(Key::UpArrow) || Input::GetKey(Key::W)) move.y += 1.f;
  if (Input::GetKey(Key::DownArrow) || Input::GetKey(Key::S)) move.y -= 1.f;
  // A zero move must stop here, because normalizing it would give NaN.
  if (move == glm::vec2(0.f) || dt <= 0.f) return;
  engine::Camera* cam = camera();
  const float fov = cam ? cam->fieldOfView : 60.f;
  // Height of the view at the focus distance, so panning looks equally fast at any zoom: distance
  // 20 and 60 degrees give about 23 units.
  const float viewHeight = 2.f * distance_ * std::tan(glm::radians(fov) * 0.5f);
  const glm::vec2 step = glm::normalize(move) * keyPanSpeed * viewHeight * dt;
  focus_ += glm::vec3(step.x, 0.f, step.y);  // screen right is +x, screen up is +z on the ground
  atHome_ = false;
  ClampFocus();
  Apply();
}

// The exponential makes the easing independent of frame rate: two half steps leave the same gap as
// one whole step. Within 0.1% of the target it snaps, so the equality test above can end the zoom.
void ViewerCameraController::EaseZoom(float dt) {
  if (distance_ == targetDistance_) return;
  float next = targetDistance_ + (distance_ - targetDistance_) * std::exp(-zoomSharpness * std::max(dt, 0.f));
  if (std::fabs(next - targetDistance_) < 1e-3f * targetDistance_) next = targetDistance_;
  ScaleAbout(zoomAnchor_, next);
}
