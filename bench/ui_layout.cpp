// Cost of a screen of 200 widgets: building it (objects, components, first layout) and each frame's layout pass,
// hit test and drawing into the 2D canvas.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/render/Canvas2D.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

// 10 panels, each a column of 5 rows; a row holds an icon, a label and a button with a background: 200 widgets
// with graphics (plus the panels' and rows' containers).
void BuildScreen(engine::World& world) {
  // No window is opened here to supply a size, so the screen size is set by hand before anything
  // is laid out. The hit test's point, (640, 360), is the middle of this screen and has to move
  // with it.
  world.system<engine::Input>().state().SetScreenSize(1280, 720);
  engine::GameObject& root = world.CreateGameObject("Canvas");
  root.AddComponent<engine::Canvas>();
  for (int p = 0; p < 10; ++p) {
    engine::GameObject& panel = world.CreateGameObject("Panel" + std::to_string(p), &root);
    panel.AddComponent<engine::Image>();
    panel.AddComponent<engine::CanvasGroup>();
    auto& column = panel.AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = 4;
    // The rows, icons, labels and buttons are given no size in this function; both kinds of layout
    // group are told to control it, so the layout pass has real sizing work at two levels.
    column.controlChildWidth = true;
    column.controlChildHeight = true;
    engine::RectTransform& prt = engine::RectTransform::Of(panel);
    prt.SetSizeDelta({240, 340});
    // Panels are 240 wide but only 110 apart, from x = -500 for the first to 490 for the last, so
    // neighbours overlap by 130 units.
    prt.SetAnchoredPosition({-500.f + 110.f * static_cast<float>(p), 0.f});
    for (int r = 0; r < 5; ++r) {
      engine::GameObject& row = world.CreateGameObject("Row", &panel);
      auto& line = row.AddComponent<engine::HorizontalLayoutGroup>();
      line.controlChildWidth = true;
      line.controlChildHeight = true;
      world.CreateGameObject("Icon", &row).AddComponent<engine::Image>();
      auto& label = world.CreateGameObject("Label", &row).AddComponent<engine::Text>();
      label.text = "Row " + std::to_string(r);
      engine::GameObject& button = world.CreateGameObject("Buy", &row);
      button.AddComponent<engine::Image>();
      button.AddComponent<engine::Button>();
    }
  }
}

// The world is created and destroyed inside the timed loop, so its own set-up and teardown count
// towards the figure along with the widgets and the first layout.
void BM_UIBuildAndLayout200Widgets(benchmark::State& state) {
  for (auto _ : state) {
    engine::World world;
    BuildScreen(world);
    world.system<engine::UISystem>().LayoutNow();
  }
}
BENCHMARK(BM_UIBuildAndLayout200Widgets)->Unit(benchmark::kMicrosecond);

// The first layout runs before the loop and nothing changes afterwards, so the figure is the cost
// of repeating the pass over an unchanged tree.
void BM_UILayoutPass200Widgets(benchmark::State& state) {
  engine::World world;
  BuildScreen(world);
  engine::UISystem& ui = world.system<engine::UISystem>();
  ui.LayoutNow();
  for (auto _ : state) ui.LayoutNow();
}
BENCHMARK(BM_UILayoutPass200Widgets)->Unit(benchmark::kMicrosecond);

void BM_UIHitTest200Widgets(benchmark::State& state) {
  engine::World world;
  BuildScreen(world);
  engine::UISystem& ui = world.system<engine::UISystem>();
  // The result is handed to DoNotOptimize because nothing else uses it, and the compiler could
  // otherwise drop work whose outcome is ignored.
  for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast({640.f, 360.f}).handler);
}
BENCHMARK(BM_UIHitTest200Widgets)->Unit(benchmark::kMicrosecond);

void BM_UIDraw200Widgets(benchmark::State& state) {
  engine::World world;
  BuildScreen(world);
  engine::UISystem& ui = world.system<engine::UISystem>();
  engine::Canvas2D canvas;
  engine::DrawList list;
  // Laid out once, ahead of the loop, so that only drawing is timed; the canvas and the list are
  // also kept across iterations rather than created for each one.
  ui.LayoutNow();
  for (auto _ : state) {
    ui.DrawTo(canvas);
    canvas.TakeInto(list);
  }
}
BENCHMARK(BM_UIDraw200Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace
