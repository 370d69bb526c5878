#pragma once
// A fresh world with a 1000 x 500 screen and helpers to build UI trees for the UI tests. On a screen-space canvas
// at scale 1, canvas units are screen pixels and the canvas's centre is the screen's centre (500, 250).
#include <string>

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "support/WorldTest.h"

class EngineUITest : public WorldTest {
 protected:
  EngineUITest() { world->system<engine::Input>().state().SetScreenSize(1000, 500); }

  engine::UISystem& ui() { return world->system<engine::UISystem>(); }

  engine::Canvas& MakeCanvas(const char* name, int sortingOrder = 0) {
    engine::Canvas& c = Make(name).AddComponent<engine::Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
  }

  // An element with a plain colour image.
  engine::GameObject& MakeBox(const char* name, engine::GameObject& parent, glm::vec2 size,
                              glm::vec2 position = glm::vec2(0.f), bool withImage = true) {
    engine::GameObject& go = Make(name, &parent);
    if (withImage) go.AddComponent<engine::Image>();
    engine::RectTransform& rt = engine::RectTransform::Of(go);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return go;
  }

  // A button with an image counting its clicks into `clicks`.
  engine::Button& MakeButton(const char* name, engine::GameObject& parent, glm::vec2 size, glm::vec2 position,
                             int& clicks) {
    engine::GameObject& go = MakeBox(name, parent, size, position);
    engine::Button& b = go.AddComponent<engine::Button>();
    b.onClick.AddListener(this, [&clicks] { ++clicks; });
    return b;
  }

  static void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
  }
};
