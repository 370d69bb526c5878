/*
 * Turns a slash-separated path of object names into an object of the scene, and tells where on the
 * screen it lies and whether a press there would act. Find tries the world's objects as the first
 * name and searches below each match for the remaining names, moving on to the next match when one
 * leads nowhere. Nothing is cached, so each call sees the scene as it stands.
 */
#include "app/ControlPath.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {
// The parts are views into the caller's text, which must outlive them. Empty parts are dropped:
// "/UIInGame//lightButton/" gives the same two names as "UIInGame/lightButton".
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// Depth-first in child order, so the first match is the one a reader of the scene tree sees first.
engine::GameObject* FindBelow(const engine::GameObject& root, const std::vector<std::string_view>& parts, size_t at) {
  const engine::Transform& transform = root.transform();
  for (int i = 0; i < transform.childCount(); ++i) {
    engine::GameObject& child = transform.GetChild(i).gameObject();
    // An object about to be destroyed hides everything below it as well.
    if (child.pendingDestroy()) continue;
    if (child.name() == parts[at]) {
      if (at + 1 == parts.size()) return &child;
      if (engine::GameObject* found = FindBelow(child, parts, at + 1)) return found;
    }
    // Looking deeper for the same name, with `at` unchanged, is what lets unnamed levels lie
    // between two names of a path.
    if (engine::GameObject* found = FindBelow(child, parts, at)) return found;
  }
  return nullptr;
}
}  // namespace

engine::GameObject* ControlPath::Find(const engine::World& world, std::string_view path) {
  const std::vector<std::string_view> parts = Split(path);
  if (parts.empty()) return nullptr;
  for (const auto& object : world.objects()) {
    if (!object || object->pendingDestroy() || object->name() != parts[0]) continue;
    if (parts.size() == 1) return object.get();
    if (engine::GameObject* found = FindBelow(*object, parts, 1)) return found;
  }
  return nullptr;
}

std::optional<glm::vec2> ControlPath::ScreenCentre(const engine::GameObject& control, int screenHeight) {
  const engine::RectTransform* rect = control.GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  const engine::Rect r = rect->screenRect();
  // With a screen 720 high, a rectangle at y 20 and 40 high has its centre 40 above the bottom, so
  // the result is y 680.
  if (r.width <= 0.f || r.height <= 0.f) return std::nullopt;
  // Laid out with the origin at the bottom-left; scripts count from the top-left.
  return glm::vec2(r.x + r.width * 0.5f, static_cast<float>(screenHeight) - (r.y + r.height * 0.5f));
}

std::string ControlPath::WhyNotPressable(const engine::GameObject& control) {
  if (!control.activeInHierarchy()) return "hidden";
  // A control without a Selectable is not refused here; it only needs a rectangle with an area.
  if (const engine::Selectable* selectable = control.GetComponent<engine::Selectable>())
    if (!selectable->IsInteractable()) return "disabled";
  const engine::RectTransform* rect = control.GetComponent<engine::RectTransform>();
  if (!rect || rect->screenRect().width <= 0.f || rect->screenRect().height <= 0.f) return "not laid out";
  return "";
}
