/*
 * Builds the marker canvas in code and hands back the IndicatorManager sitting on it. Two
 * zero-sized anchors are pinned to opposite corners, then the arrows are made and entered into the
 * manager's parallel lists, where one index means one NPC slot. Everything is wired by the time
 * Build returns, but the arrows stay hidden until the manager shows them.
 */
#include "world/live/IndicatorLayout.h"

#include <array>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIShellLayout.h"
#include "world/live/IndicatorManager.h"

namespace {
// Bright, tellable-apart tints in NPC order.
constexpr std::array<glm::vec4, IndicatorLayout::kIndicatorCount> kColors = {{
    {0.20f, 0.45f, 1.00f, 1.f},
    {0.25f, 0.85f, 0.35f, 1.f},
    {0.70f, 0.35f, 0.95f, 1.f},
    {1.00f, 0.85f, 0.20f, 1.f},
    {1.00f, 0.50f, 0.15f, 1.f},
    {0.15f, 0.90f, 0.90f, 1.f},
    {1.00f, 0.45f, 0.75f, 1.f},
    {0.95f, 0.95f, 0.95f, 1.f},
    {0.60f, 0.40f, 0.20f, 1.f},
    {0.55f, 0.95f, 0.60f, 1.f},
}};

// Both anchors share one corner, so the point follows that corner when the canvas changes size. On
// a canvas of 1920 by 1080 the insets give (44, 44) and (1876, 1036).
engine::Transform& Anchor(engine::GameObject& canvas, const char* name, glm::vec2 corner, glm::vec2 inset) {
  engine::GameObject& go = canvas.world().CreateGameObject(name, &canvas);
  engine::RectTransform& rt = engine::RectTransform::Of(go);
  rt.SetAnchors(corner, corner);
  rt.SetSizeDelta({0.f, 0.f});
  rt.SetAnchoredPosition(inset);
  return go.transform();
}

// An arrow along its own right-hand axis: a shaft and a square head turned to a point.
engine::GameObject& Arrow(engine::GameObject& canvas, int i) {
  engine::World& world = canvas.world();
  engine::GameObject& go = world.CreateGameObject("indicator" + std::to_string(i), &canvas);
  // The shaft reaches from -20 to 20 along x. The arrow must point along +x at zero rotation,
  // because the manager turns it by the plain angle of the direction.
  engine::RectTransform::Of(go).SetSizeDelta({40.f, 14.f});
  engine::Image& shaft = go.AddComponent<engine::Image>();
  shaft.raycastTarget = false;
  engine::GameObject& head = world.CreateGameObject("head", &go);
  engine::RectTransform& headRect = engine::RectTransform::Of(head);
  headRect.SetSizeDelta({20.f, 20.f});
  headRect.SetAnchoredPosition({18.f, 0.f});
  // Turned by 45 degrees, the 20 unit square is about 14 units from centre to corner, so the tip
  // lies near x = 32.
  head.transform().SetLocalRotation(glm::angleAxis(glm::radians(45.f), glm::vec3(0.f, 0.f, 1.f)));
  engine::Image& tip = head.AddComponent<engine::Image>();
  tip.raycastTarget = false;
  // Only the head is coloured here.
  tip.color = kColors[static_cast<size_t>(i)];
  go.SetActive(false);
  return go;
}
}  // namespace

IndicatorManager& IndicatorLayout::Build(engine::World& world) {
  engine::GameObject& canvas = UIShellLayout::MakeCanvas(world, "IndicatorManager", kSortingOrder);
  IndicatorManager& manager = canvas.AddComponent<IndicatorManager>();
  manager.anchorPointBottom = &Anchor(canvas, "anchorPointBottom", {0.f, 0.f}, {kSafeMargin, kSafeMargin});
  manager.anchorPointTop = &Anchor(canvas, "anchorPointTop", {1.f, 1.f}, {-kSafeMargin, -kSafeMargin});
  for (int i = 0; i < kIndicatorCount; ++i) {
    engine::GameObject& arrow = Arrow(canvas, i);
    manager.indicators.emplace_back(&arrow.transform());
    // This is the shaft's image, which IndicatorManager::DoReady colours from the colors list. The
    // three lists must grow together, as the manager reads them by the same index.
    manager.imgIndicators.emplace_back(arrow.GetComponent<engine::Image>());
    manager.colors.push_back(kColors[static_cast<size_t>(i)]);
  }
  return manager;
}
