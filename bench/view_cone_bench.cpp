// The crewmates' view cones on a full stage: the first authored stage with 15 crewmates from the authored templates,
// their cones shown (first blood). One iteration updates every cone once, as one frame does: "Walking" moves every
// crewmate on by a walker's step first, all of them at once (a fan is cast again every few steps); "Standing" is a
// frame in which nobody moved (every fan is kept).
#include <benchmark/benchmark.h>

#include <vector>

#include "app/GameContent.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/util/LogCapture.h"
#include "npc/CrewmateController.h"
#include "world/SchedulePoint.h"
#include "world/live/ViewCone.h"

namespace {

constexpr int kConeCrewmates = 15;

struct ConeStage {
  engine::LogCapture quiet;  // content and stage lines are not part of the measure
  engine::World world;
  std::vector<CrewmateController*> crew;
  std::vector<glm::vec3> homes;
  std::vector<ViewCone*> cones;

  ConeStage() {
    world.CreateGameObject("GameManager").AddComponent<GameStateManager>();
    LoadAuthoredContent(world);
    engine::TemplateLibrary& library = engine::TemplateLibrary::Of(world);
    engine::GameObject& map = world.Instantiate(*library.Find("Stage_00"));  // walls and points; nobody walks
    std::vector<engine::GameObject*> templates;
    for (engine::GameObject* t : library.All())
      if (t->GetComponent<CrewmateController>()) templates.push_back(t);
    std::vector<glm::vec3> spots;
    for (auto* point : map.GetComponentsInChildren<SchedulePoint>()) spots.push_back(point->transform().position());
    for (int i = 0; i < kConeCrewmates; ++i) {
      auto* npc =
          world.Instantiate(*templates[static_cast<size_t>(i) % templates.size()]).GetComponent<CrewmateController>();
      npc->Init(spots[static_cast<size_t>(i) % spots.size()] + glm::vec3(0.4f * static_cast<float>(i / 7), 0.f, 0.f));
      crew.push_back(npc);
      homes.push_back(npc->transform().position());
    }
    EventDispatcher::Instance()->PostEvent(EventID::OnEnemyFirstBlood, EventParam());
    for (int f = 0; f < 3; ++f) world.Frame(1.f / 60.f);
    cones = world.FindComponents<ViewCone>();
  }
};

void BM_ViewConesWalking(benchmark::State& state) {
  ConeStage stage;
  int frame = 0;
  for (auto _ : state) {
    const float walked = 0.035f * static_cast<float>(frame++ % 60);  // 2.1 units a second, back and forth
    for (size_t i = 0; i < stage.crew.size(); ++i)
      stage.crew[i]->transform().SetPosition(stage.homes[i] + glm::vec3(walked, 0.f, 0.f));
    for (ViewCone* cone : stage.cones) cone->LateUpdate();
  }
  std::uint64_t builds = 0;
  for (ViewCone* cone : stage.cones) builds += cone->buildCount();
  state.counters["cones"] = static_cast<double>(stage.cones.size());
  state.counters["fans_built_per_frame"] =
      benchmark::Counter(static_cast<double>(builds), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ViewConesWalking)->Unit(benchmark::kMicrosecond);

void BM_ViewConesStanding(benchmark::State& state) {
  ConeStage stage;
  for (auto _ : state)
    for (ViewCone* cone : stage.cones) cone->LateUpdate();
  state.counters["cones"] = static_cast<double>(stage.cones.size());
}
BENCHMARK(BM_ViewConesStanding)->Unit(benchmark::kMicrosecond);

}  // namespace
