/*
 * Lays out the canvases, finds what lies under a finger, sends pointer events to widgets and draws
 * the result. Each layout pass rebuilds the slots, items and tints and stamps the rectangles it
 * visits with the pass number; drawing walks the items forwards and hit testing backwards. A
 * finger accepted by Claim waits in claims_ until BeginFrame moves it to presses_, where it stays
 * until it lifts or vanishes. BeforeDraw lays out once more, so changes made by callbacks are
 * drawn in the same frame.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/Input.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParts.h"

namespace engine {

namespace {

// The Transform's local pose as a 2D affine map (x/y of position, rotation about z, x/y scale).
glm::mat3 LocalAffine(const Transform& t) {
  glm::mat3 r = glm::mat3_cast(t.localRotation());
  glm::vec3 s = t.localScale(), p = t.localPosition();
  glm::mat3 m(1.f);
  // glm matrices are stored by column: scaled x axis, scaled y axis, translation. A quarter turn
  // with scale 2 makes the first column (0, 2, 0).
  m[0] = glm::vec3(r[0][0] * s.x, r[0][1] * s.x, 0.f);
  m[1] = glm::vec3(r[1][0] * s.y, r[1][1] * s.y, 0.f);
  m[2] = glm::vec3(p.x, p.y, 1.f);
  return m;
}

glm::vec2 Apply2D(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.f)); }

glm::mat3 Scale2D(float k) {
  glm::mat3 m(1.f);
  m[0][0] = k;
  m[1][1] = k;
  return m;
}

// Climbs from the graphic that was hit, so a touch on a button's label reaches the button. The
// nearest object with a handler wins, and on one object a widget goes before a touch panel.
Component* FindHandler(GameObject& from) {
  for (GameObject* go = &from; go; go = go->parent()) {
    UIParts parts = UIParts::Of(*go);
    if (parts.selectable) return parts.selectable;
    if (parts.pointerDown) return parts.pointerDown;
  }
  return nullptr;
}

// Also drops handles whose target is gone. Register calls it first, so an item registered twice is
// listed once, at the end.
template <class T>
void Remove(std::vector<Handle<T>>& list, T& item) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Handle<T>& h) { return !h || h.get() == &item; }),
             list.end());
}

}  // namespace

UISystem::UISystem(World& world) : System(world) {
  // Created first, so the input applies the frame's events (and asks for claims) before this system dispatches.
  Input& input = world.system<Input>();
  input.state().uiClaim = [this](const FingerEvent& finger) { return Claim(finger); };
}

UISystem& UISystem::Current() { return World::Current().system<UISystem>(); }

void UISystem::Register(Canvas& canvas) {
  Remove(canvases_, canvas);
  canvases_.emplace_back(&canvas);
}
void UISystem::Unregister(Canvas& canvas) { Remove(canvases_, canvas); }
void UISystem::Register(Text& text) {
  Remove(texts_, text);
  texts_.emplace_back(&text);
}
void UISystem::Unregister(Text& text) { Remove(texts_, text); }

// Gives the drawing order of the last layout pass, leaving out canvases destroyed since.
std::vector<Canvas*> UISystem::canvasesInOrder() const {
  std::vector<Canvas*> out;
  for (const CanvasSlot& s : slots_)
    if (Canvas* c = s.canvas.get()) out.push_back(c);
  return out;
}

// ---- layout ----------------------------------------------------------------------------------------------------

void UISystem::LayoutNow() {
  // Raising the number makes all earlier placements stale: ScreenToLocal refuses them, and DrawTo
  // no longer takes their texts as laid out.
  ++pass_;
  slots_.clear();
  items_.clear();
  tints_.clear();
  projections_.clear();
  mainCamera_ = nullptr;
  mainCameraLooked_ = false;
  std::vector<Canvas*> roots;
  for (const Handle<Canvas>& h : canvases_)
    if (Canvas* c = h.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  // World-space canvases are drawn into the 3D passes, under every screen-space one.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    bool aw = a->renderMode == Canvas::RenderMode::WorldSpace, bw = b->renderMode == Canvas::RenderMode::WorldSpace;
    if (aw != bw) return aw;
    // The sort is stable, so among equal orders the canvas registered later is drawn on top.
    return a->sortingOrder < b->sortingOrder;
  });
  for (Canvas* c : roots) LayoutCanvas(*c);
}

void UISystem::LayoutCanvas(Canvas& canvas) {
  canvas.Drive();
  CanvasSlot slot;
  slot.canvas = Handle<Canvas>(&canvas);
  if (canvas.renderMode == Canvas::RenderMode::WorldSpace) {
    slot.world = true;
    slot.anchor = canvas.transform().position();
    slot.unitsPerPixel = canvas.scaleFactor();
    slot.layer = canvas.gameObject().layer();
    // Finding the main camera searches the whole scene: once per pass, and each camera's projection once too.
    Camera* cam = canvas.worldCamera.get();
    if (!cam) {
      // The flag records that the search was made, so a scene without a main camera is not
      // searched again for each canvas.
      if (!mainCameraLooked_) mainCamera_ = Camera::main();
      mainCameraLooked_ = true;
      cam = mainCamera_;
    }
    // Without a camera the canvas is still laid out, but its screen bounds are empty and no finger
    // can hit it.
    if (cam) {
      auto known = std::find_if(projections_.begin(), projections_.end(), [&](auto& p) { return p.first == cam; });
      if (known == projections_.end()) known = projections_.insert(projections_.end(), {cam, cam->projection()});
      slot.camera = known->second;
    }
  } else {
    const Transform& t = canvas.transform();
    float s = canvas.scaleFactor();
    // Scales, then moves: with scale 2 and the canvas at (400, 300), canvas point (10, 0) lands on
    // screen point (420, 300).
    slot.drawFromCanvas = Scale2D(s);
    slot.drawFromCanvas[2] = glm::vec3(t.localPosition().x, t.localPosition().y, 1.f);
  }
  // Items and placements refer to the slot by index, because pointers into slots_ would dangle
  // when the vector grows.
  int index = static_cast<int>(slots_.size());
  slots_.push_back(std::move(slot));
  Visit(canvas.gameObject(), true, glm::mat3(1.f), glm::mat3(1.f), GroupState{}, index);
}

void UISystem::Visit(GameObject& node, bool isRoot, const glm::mat3& parentHit, const glm::mat3& parentDraw,
                     GroupState group, int slot) {
  UIParts parts = UIParts::Of(node);
  RectTransform& rt = parts.rect ? *parts.rect : RectTransform::OfContainer(node);
  // A node's own rectangle is applied before its layout group arranges the children and before
  // they are visited, so the work runs from parent to child.
  if (!isRoot) rt.Apply();

  if (CanvasGroup* g = parts.group) {
    // The state was passed by value, so a change reaches this subtree and not the siblings. Alpha
    // 0.5 under a parent's 0.5 gives 0.25, or 0.5 when parent groups are ignored.
    group.alpha = (g->ignoreParentGroups ? 1.f : group.alpha) * g->alpha;
    group.interactable = (g->ignoreParentGroups || group.interactable) && g->interactable;
    group.blocksRaycasts = (g->ignoreParentGroups || group.blocksRaycasts) && g->blocksRaycasts;
  }
  float feedbackScale = 1.f;
  if (Selectable* s = parts.selectable) {
    // No test for active or enabled is needed: only active objects are visited, and UIParts keeps
    // only enabled widgets.
    bool usable = s->interactable && group.interactable;
    feedbackScale = s->FeedbackScale(usable);
    // A graphic reads the tints recorded so far, so a widget has to be visited before its target
    // or sit on the same object.
    if (const Graphic* target = s->resolvedTargetGraphic()) tints_.emplace_back(target, s->FeedbackTint(usable));
  }
  if (parts.layout) parts.layout->Arrange();

  // The root's position and scale are already in its slot; using its transform here would count
  // them twice.
  glm::mat3 local = isRoot ? glm::mat3(1.f) : LocalAffine(node.transform());
  glm::mat3 hit = parentHit * local;
  // The press feedback enters the drawing matrix alone, so a shrunken button keeps its full touch
  // area. As the rightmost factor it scales about the node's local origin, and the children
  // inherit it through draw.
  glm::mat3 draw = parentDraw * local * Scale2D(feedbackScale);
  RectTransform::Placement placement;
  placement.canvasFromLocal = hit;
  placement.drawFromLocal = draw;
  placement.localRect = rt.rect();
  placement.canvasSlot = slot;
  placement.pass = pass_;
  rt.SetPlacement(placement, ScreenBounds(slots_[static_cast<size_t>(slot)], hit, placement.localRect));

  if (Graphic* g = parts.graphic) {
    glm::vec4 tint(1.f);
    // Several widgets may share one target graphic; their tints multiply.
    for (const auto& [target, t] : tints_)
      if (target == g) tint *= t;
    tint.a *= group.alpha;
    // Added before the children are visited, so a parent's graphic lies under those of its
    // children.
    items_.push_back({g, &rt, tint, slot, group.blocksRaycasts});
  }

  for (Transform* child : node.transform().children()) {
    GameObject& go = child->gameObject();
    if (go.activeInHierarchy()) Visit(go, false, hit, draw, group, slot);
  }
}

Rect UISystem::ScreenBounds(const CanvasSlot& slot, const glm::mat3& canvasFromLocal, const Rect& local) const {
  // All four corners are mapped because under rotation any of them can become the outermost.
  const glm::vec2 corners[4] = {local.min(), {local.xMax(), local.y}, local.max(), {local.x, local.yMax()}};
  glm::vec2 lo(0.f), hi(0.f);
  for (int i = 0; i < 4; ++i) {
    glm::vec2 p = Apply2D(canvasFromLocal, corners[i]);
    glm::vec2 screen;
    if (slot.world) {
      if (!slot.camera) return {};
      glm::vec3 right = slot.camera->rotation * glm::vec3(1, 0, 0), up = slot.camera->rotation * glm::vec3(0, 1, 0);
      glm::vec3 worldPoint = slot.anchor + (right * p.x + up * p.y) * slot.unitsPerPixel;
      glm::vec3 s = slot.camera->WorldToScreenPoint(worldPoint);
      // One corner level with or behind the camera empties the whole bounds, as its projection
      // would be meaningless.
      if (s.z <= 0.f) return {};
      screen = glm::vec2(s);
    } else {
      screen = Apply2D(slot.drawFromCanvas, p);
    }
    lo = i == 0 ? screen : glm::min(lo, screen);
    hi = i == 0 ? screen : glm::max(hi, screen);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// ---- hit testing -------------------------------------------------------------------------------------------------

std::optional<glm::vec2> UISystem::ScreenToCanvas(const CanvasSlot& slot, glm::vec2 screen) const {
  if (!slot.world) {
    // A canvas scaled to zero has no inverse map, so no point on it can be found.
    if (std::abs(glm::determinant(slot.drawFromCanvas)) < 1e-12f) return std::nullopt;
    return Apply2D(glm::inverse(slot.drawFromCanvas), screen);
  }
  if (!slot.camera || slot.unitsPerPixel <= 0.f) return std::nullopt;
  // A world canvas faces the camera in a plane through its anchor. The touched point is read back
  // along the camera's right and up axes, undoing the mapping in ScreenBounds: at 0.01 units per
  // pixel, half a unit to the right of the anchor is canvas x 50.
  glm::vec3 forward = slot.camera->rotation * glm::vec3(0, 0, 1);
  std::optional<glm::vec3> onPlane = slot.camera->ScreenPointToPlane(screen, slot.anchor, forward);
  if (!onPlane) return std::nullopt;
  glm::vec3 d = (*onPlane - slot.anchor) / slot.unitsPerPixel;
  return glm::vec2(glm::dot(d, slot.camera->rotation * glm::vec3(1, 0, 0)),
                   glm::dot(d, slot.camera->rotation * glm::vec3(0, 1, 0)));
}

std::optional<glm::vec2> UISystem::ScreenToLocal(const RectTransform& rect, glm::vec2 screen) const {
  const RectTransform::Placement& p = rect.placement();
  // The slot index means something only within the pass that wrote it, so a rectangle not visited
  // by the latest pass gives no result.
  if (p.pass != pass_ || p.canvasSlot < 0 || p.canvasSlot >= static_cast<int>(slots_.size())) return std::nullopt;
  std::optional<glm::vec2> c = ScreenToCanvas(slots_[static_cast<size_t>(p.canvasSlot)], screen);
  if (!c || std::abs(glm::determinant(p.canvasFromLocal)) < 1e-12f) return std::nullopt;
  return Apply2D(glm::inverse(p.canvasFromLocal), *c);
}

UISystem::Hit UISystem::RaycastLaidOut(glm::vec2 screen) const {
  // The last item is drawn on top, so the search starts there.
  for (size_t i = items_.size(); i-- > 0;) {
    const Item& item = items_[i];
    // Alpha is not tested: a fully faded graphic still catches fingers unless its group stops
    // blocking raycasts.
    if (!item.graphic->raycastTarget || !item.blocksRaycasts) continue;
    std::optional<glm::vec2> local = ScreenToLocal(*item.rect, screen);
    // The topmost graphic hit ends the search even if no handler is found, so a plain panel
    // shields the buttons beneath it.
    if (local && item.rect->placement().localRect.Contains(*local))
      return {item.graphic, FindHandler(item.graphic->gameObject())};
  }
  return {};
}

UISystem::Hit UISystem::Raycast(glm::vec2 screen) {
  // Objects may have moved since the last pass, so the lists are rebuilt; references into slots_
  // or items_ do not survive this call.
  LayoutNow();
  return RaycastLaidOut(screen);
}

bool UISystem::Claim(const FingerEvent& finger) {
  Hit hit = Raycast(finger.screenPosition);
  // A finger on a graphic without a handler, or on a widget that cannot be used, is not claimed.
  if (!hit.handler) return false;
  if (auto* s = dynamic_cast<Selectable*>(hit.handler); s && !s->IsInteractable()) return false;
  claims_.push_back({finger.fingerId, Handle<Component>(hit.handler), finger.screenPosition});
  return true;
}

// ---- dispatch ----------------------------------------------------------------------------------------------------

void UISystem::Deliver(Press& press, bool down, bool up, glm::vec2 position) {
  PointerEventData data{press.fingerId, position, press.pressPosition};
  Component* handler = press.handler.get();
  // The handler is held by handle because it can be destroyed while the finger is still down.
  if (!handler) return;
  if (auto* panel = dynamic_cast<PointerDownHandler*>(handler)) {
    // Touch panels hear only of the finger going down, not of drags or lifts.
    if (down) panel->PointerDown(data);
    return;
  }
  auto* widget = dynamic_cast<Selectable*>(handler);
  if (!widget) return;
  if (down) {
    // Counted before the callback, so isPressed() is already true inside OnPointerDown.
    widget->AddPress();
    World::Guard("OnPointerDown", *widget, [&] { widget->OnPointerDown(data); });
  } else if (!up && position != press.pressPosition) {
    World::Guard("OnDrag", *widget, [&] { widget->OnDrag(data); });
  }
  // Not an else branch: a quick tap can go down and up in one frame and needs both halves.
  if (up) {
    widget->RemovePress();
    // A click needs the finger to lift over the widget it went down on.
    if (Raycast(position).handler == widget && widget->IsInteractable())
      World::Guard("OnPointerClick", *widget, [&] { widget->OnPointerClick(data); });
  }
}

void UISystem::BeginFrame() {
  // A copy, so callbacks that change the input state cannot disturb the loop.
  const std::vector<Finger> fingers = world().system<Input>().state().fingers();
  for (const Finger& f : fingers) {
    if (f.down) {
      auto claim = std::find_if(claims_.begin(), claims_.end(), [&](const Press& p) { return p.fingerId == f.id; });
      // A new finger without a claim does not belong to the UI.
      if (claim == claims_.end()) continue;
      presses_.push_back(*claim);
      claims_.erase(claim);
    }
    auto press = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == f.id; });
    if (press == presses_.end()) continue;
    // Copied because the erase below invalidates the iterator before Deliver needs the press.
    Press held = *press;
    if (f.up) presses_.erase(press);
    Deliver(held, f.down, f.up, f.screenPosition);
  }
  // Leftover claims are dropped so that a later touch with the same finger id cannot pick one up.
  claims_.clear();
  // Fingers that vanished without lifting (released by a pause) let go of their widget.
  presses_.erase(std::remove_if(presses_.begin(), presses_.end(),
                                [&](const Press& p) {
                                  bool gone = std::none_of(fingers.begin(), fingers.end(),
                                                           [&](const Finger& f) { return f.id == p.fingerId; });
                                  // The press is taken back without a click; otherwise the widget
                                  // would stay drawn as pressed.
                                  if (gone)
                                    if (auto* s = dynamic_cast<Selectable*>(p.handler.get())) s->RemovePress();
                                  return gone;
                                }),
                 presses_.end());
}

// ---- drawing -----------------------------------------------------------------------------------------------------

void UISystem::BeforeDraw() {
  // Layout runs even without a render system, so placements stay current for hit tests.
  LayoutNow();
  if (RenderSystem* render = world().findSystem<RenderSystem>()) DrawTo(render->canvas());
}

void UISystem::DrawTo(Canvas2D& canvas) {
  // Texts laid out under a canvas in this pass are drawn with it; others without a canvas above are world texts.
  for (const Handle<Text>& h : texts_) {
    Text* t = h.get();
    if (!t || !t->isActiveAndEnabled()) continue;
    const RectTransform* rt = t->gameObject().GetComponent<RectTransform>();
    if (rt && rt->placement().pass == pass_) continue;
    if (t->isWorldText()) t->EmitWorld(canvas);
  }

  int open = -1;  // the world slot whose billboard is pushed
  for (const Item& item : items_) {
    const CanvasSlot& slot = slots_[static_cast<size_t>(item.slot)];
    // Each canvas's items are contiguous, so one push serves them all, and the old billboard is
    // popped before the next one opens.
    if (open != item.slot && open >= 0) {
      canvas.PopWorldSpace();
      open = -1;
    }
    if (slot.world && open != item.slot) {
      canvas.PushWorldSpace(slot.anchor, slot.unitsPerPixel, slot.layer);
      open = item.slot;
    }
    const RectTransform::Placement& p = item.rect->placement();
    glm::mat3 m = slot.drawFromCanvas * p.drawFromLocal;
    glm::vec2 origin(m[2]), ax(m[0]), ay(m[1]);
    UIDrawPlacement place;
    place.scale = {glm::length(ax), glm::length(ay)};
    const Rect& r = p.localRect;
    // This is the unrotated rectangle; the angle and pivot are handed over separately. With the
    // origin at x 100, scale 2 and a local rectangle from -20 with width 40, it starts at 60 and
    // is 80 wide.
    place.rect = {origin.x + r.x * place.scale.x, origin.y + r.y * place.scale.y, r.width * place.scale.x,
                  r.height * place.scale.y};
    place.rotation = glm::degrees(std::atan2(ax.y, ax.x));
    place.pivot = item.rect->pivot();
    place.tint = item.tint;
    if (place.tint.a <= 0.f) continue;
    item.graphic->Emit(canvas, place);
  }
  // Closes the billboard left open when the last item belongs to a world canvas.
  if (open >= 0) canvas.PopWorldSpace();
}

}  // namespace engine
