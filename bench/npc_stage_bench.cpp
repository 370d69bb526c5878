// The NPC side of a normal stage as it plays: the first authored stage with 30 crewmates from the authored templates
// walking their schedule lists (restarted when finished, so they never stand idle), three bodies lying about, and the
// impostor walking the corridors with its exposure capsule on. Every view area that meets a body or the impostor casts
// its line of sight on every physics step; the views are marked as having reported already, so the crewmates keep
// working instead of all stopping in fright after the first look. One iteration is one frame of 1/60 s.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/GameContent.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/util/LogCapture.h"
#include "npc/CrewmateController.h"
#include "npc/InteractRadaEnemy.h"
#include "npc/NpcLayers.h"
#include "npc/SightLine.h"
#include "world/ScheduleList.h"
#include "world/StageConfig.h"

namespace {

constexpr int kCrewmates = 30;
constexpr int kBodies = 3;
constexpr float kFrame = 1.f / 60.f;

// Walks the impostor stand-in from schedule point to schedule point.
class ImpostorWalk : public engine::ComponentT<ImpostorWalk> {
 public:
  std::vector<glm::vec3> route;
  size_t next = 0;
  void Update() override {
    auto* agent = gameObject().GetComponent<engine::NavMeshAgent>();
    const glm::vec3 here = transform().position(), goal = route[next % route.size()];
    if (glm::length(glm::vec2(here.x - goal.x, here.z - goal.z)) < 0.5f) ++next;
    agent->SetDestination(route[next % route.size()]);
  }
};

// Starts a crewmate's list again when it has worked through it.
class ChainRestarter : public engine::ListenerScope {
 public:
  ChainRestarter() {
    EventDispatcher::Instance()->RegisterListener(
        EventID::OnEnemyScheduleFinish, EventCallback(this, "restart", [](const EventParam& p) {
          engine::GameObject* go = p.gameObject();
          auto* crew = go ? go->GetComponent<CrewmateController>() : nullptr;
          if (!crew) return;
          crew->InitSchedule(std::vector<engine::Handle<SchedulePoint>>(crew->schedules));
          crew->fsm.Initialize(crew->allStates.front());
        }));
  }
};

struct StageRun {
  engine::LogCapture quiet;  // content and stage lines are not part of the measure
  engine::World world;
  std::unique_ptr<ChainRestarter> restarter;

  StageRun() {
    world.CreateGameObject("GameManager").AddComponent<GameStateManager>();
    LoadAuthoredContent(world);
    engine::TemplateLibrary& library = engine::TemplateLibrary::Of(world);
    StageConfig* stage = world.Instantiate(*library.Find("Stage_00")).GetComponent<StageConfig>();
    for (auto* surface : stage->gameObject().GetComponentsInChildren<engine::NavMeshSurface>()) surface->BuildNavMesh();
    std::vector<ScheduleList*> lists = stage->gameObject().GetComponentsInChildren<ScheduleList>();
    std::vector<engine::GameObject*> templates;
    for (engine::GameObject* t : library.All())
      if (t->GetComponent<CrewmateController>()) templates.push_back(t);

    std::vector<glm::vec3> spots;
    for (auto* point : stage->gameObject().GetComponentsInChildren<SchedulePoint>())
      spots.push_back(point->transform().position());
    for (int i = 0; i < kCrewmates + kBodies; ++i) {
      engine::GameObject& go = world.Instantiate(*templates[static_cast<size_t>(i) % templates.size()]);
      auto* crew = go.GetComponent<CrewmateController>();
      const glm::vec3 at = spots[static_cast<size_t>(i) % spots.size()] +
                           glm::vec3(0.3f * static_cast<float>(i % 3), 0.f, 0.3f * static_cast<float>(i / 3 % 3));
      crew->Init(at);
      crew->InitSchedule(lists[static_cast<size_t>(i) % lists.size()]->Schedules());
      if (i >= kCrewmates) crew->DoHit(AttackType::Knife);
    }
    MakeImpostor(spots);
    restarter = std::make_unique<ChainRestarter>();
    GameStateManager::Ready();
    GameStateManager::Play();
    for (InteractRadaEnemy* view : world.FindComponents<InteractRadaEnemy>()) view->scanned = true;
    for (int f = 0; f < 120; ++f) world.Frame(kFrame);
  }

  void MakeImpostor(const std::vector<glm::vec3>& route) {
    engine::Layers& layers = world.layers();
    engine::GameObject& player = world.CreateGameObject("Impostor");
    player.SetTag("Player");
    player.SetLayer(layers.NameToLayer(NpcLayers::kPlayer));
    player.transform().SetPosition(route.front());
    auto& body = player.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& capsule = player.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.35f;
    capsule.center = {0.f, 0.9f, 0.f};
    capsule.height = 1.8f;
    auto& agent = player.AddComponent<engine::NavMeshAgent>();
    agent.speed = 4.f;
    agent.radius = 0.35f;
    player.AddComponent<ImpostorWalk>().route = route;
    engine::GameObject& exposure = world.CreateGameObject("Exposure", &player);
    exposure.SetTag(SightLine::kImpostorTag);
    exposure.SetLayer(layers.NameToLayer(NpcLayers::kExposure));
    auto& shape = exposure.AddComponent<engine::CapsuleCollider>();
    shape.isTrigger = true;
    shape.radius = 0.4f;
    shape.center = {0.f, 0.9f, 0.f};
    shape.height = 1.8f;
  }
};

void BM_StageThirtyCrewmatesFrame(benchmark::State& state) {
  StageRun run;
  std::uint64_t rays = 0;
  for (InteractRadaEnemy* view : run.world.FindComponents<InteractRadaEnemy>()) view->rayCount = 0;
  for (auto _ : state) run.world.Frame(kFrame);
  for (InteractRadaEnemy* view : run.world.FindComponents<InteractRadaEnemy>()) rays += view->rayCount;
  state.counters["rays_per_frame"] = benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StageThirtyCrewmatesFrame)->Unit(benchmark::kMillisecond);

}  // namespace
