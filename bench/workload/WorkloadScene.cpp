/*
 * Assembles the benchmark world and gathers its numbers. The constructor sets the broad-phase cell
 * size, builds the map, the player and the agents, then puts the game into play; the layers are
 * defined while the map is built, and the later steps look them up by name. The player, the
 * crewmates and the reach areas share one Counts object, while line-of-sight tallies stay on each
 * sight component until CollectSightCounts sums them. The requested number of agents must not
 * exceed the layout's list, which BuildAgent indexes directly.
 */
#include "WorkloadScene.h"

#include "WorkloadComponents.h"
#include "WorkloadCrewmate.h"
#include "core/GameStateManager.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "npc/InteractRadaEnemy.h"
#include "npc/InteractRadaPlayer.h"

namespace workload {

namespace {

constexpr float kAgentRadius = 0.4f;
constexpr float kSpeed = 3.f;
// The workload's agents pass through one another: the navigation agents keep only a token distance apart.
constexpr float kAvoidRadius = 0.01f;
constexpr float kViewRadius = 5.f;
constexpr float kReachRadius = 1.2f;
constexpr float kOffsetHeight = 0.6f;
// The body capsule is 1.8 tall round a centre 0.95 up, as in the workload, but reaches down through the floor so the
// line-of-sight ray, which starts at the agent's feet, starts inside its own body and passes through it.
constexpr float kBodyCentre = 0.9f;
// Around the centre at 0.9 this spans heights from -0.1 to 1.9 relative to the feet.
constexpr float kBodyHeight = 2.f;
constexpr float kAreaCentre = 0.95f;

struct LayerSet {
  int floor, walls, agents, player, areas;
};

LayerSet DefineLayers(engine::World& world) {
  engine::Layers& layers = world.layers();
  LayerSet l{layers.Define("Floor"), layers.Define("Walls"), layers.Define("Agents"), layers.Define("Player"),
             layers.Define("Areas")};
  engine::LayerCollisionMatrix& m = world.system<engine::PhysicsWorld>().layerMatrix();
  // Areas keep colliding with agents and the player only, so the trigger spheres never meet walls,
  // the floor or one another.
  for (int other = 0; other < engine::LayerCollisionMatrix::kLayers; ++other)
    m.Ignore(l.areas, other, other != l.agents && other != l.player);
  m.Ignore(l.agents, l.agents, true);  // agents pass through one another and the player
  m.Ignore(l.agents, l.player, true);
  m.Ignore(l.player, l.walls, true);  // the player passes through walls
  return l;
}

// The body shared by the player and the agents. It is kinematic and free of gravity, so the
// physics step neither pushes nor drops it and its movement has to come from code.
engine::GameObject& MakeBody(engine::World& world, const char* name, int layer, const char* tag) {
  engine::GameObject& go = world.CreateGameObject(name);
  go.SetLayer(layer);
  go.SetTag(tag);
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  auto& capsule = go.AddComponent<engine::CapsuleCollider>();
  capsule.radius = kAgentRadius;
  capsule.height = kBodyHeight;
  capsule.center = {0.f, kBodyCentre, 0.f};
  return go;
}

}  // namespace

// The layout is kept by reference and handed on to the crewmates, so the caller's object must
// outlive the scene.
WorkloadScene::WorkloadScene(const Layout& layout, const Options& options)
    : layout_(layout), options_(options), world_(std::make_unique<engine::World>()) {
  world_->CreateGameObject("GameManager").AddComponent<GameStateManager>();
  // Set before BuildMap adds the floor and wall colliders.
  world_->system<engine::PhysicsWorld>().scene().settings().cellSize = options_.cellSize;
  BuildMap();
  BuildPlayer();
  for (int i = 0; i < options_.agents; ++i) BuildAgent(i);
  GameStateManager::Ready();
  GameStateManager::Play();
}

// Members go in reverse order of declaration, so the world and its components are destroyed before
// counts_, which they point to.
WorkloadScene::~WorkloadScene() = default;

void WorkloadScene::BuildMap() {
  const LayerSet l = DefineLayers(*world_);
  engine::GameObject& stage = world_->CreateGameObject("Stage");
  engine::GameObject& floor = world_->CreateGameObject("Floor", &stage);
  floor.SetLayer(l.floor);
  // The box is 1 thick, so a centre at -0.5 puts its top at height 0, where the bodies' feet are.
  // The walls, 2 tall and centred at 1, stand on that same plane.
  floor.transform().SetPosition({0.f, -0.5f, 0.f});
  floor.AddComponent<engine::BoxCollider>().size = {60.f, 1.f, 60.f};
  for (const Wall& w : layout_.walls) {
    engine::GameObject& wall = world_->CreateGameObject("Wall", &stage);
    wall.SetLayer(l.walls);
    wall.transform().SetPosition({static_cast<float>(w.cx), 1.f, static_cast<float>(w.cz)});
    wall.AddComponent<engine::BoxCollider>().size = {static_cast<float>(w.sx), 2.f, static_cast<float>(w.sz)};
  }
  // The surface is built last, once the floor and every wall exist under Stage. Its two masks hold
  // one layer bit each: the floor to walk on, the walls as obstacles.
  auto& surface = stage.AddComponent<engine::NavMeshSurface>();
  surface.agentRadius = kAgentRadius;
  surface.agentHeight = 1.8f;
  surface.maxClimb = 0.3f;
  surface.walkableLayers = 1u << l.floor;
  surface.obstacleLayers = 1u << l.walls;
  surface.BuildNavMesh();
}

void WorkloadScene::BuildPlayer() {
  const int layer = world_->layers().NameToLayer("Player");
  engine::GameObject& player = MakeBody(*world_, "Player", layer, "AttackTag");
  player.transform().SetPosition({20.f, 0.f, 0.f});
  player.AddComponent<WorkloadPlayer>().counts = &counts_;
}

void WorkloadScene::BuildAgent(int index) {
  const AgentStart& start = layout_.agents[static_cast<size_t>(index)];
  engine::Layers& layers = world_->layers();
  engine::GameObject& go = MakeBody(*world_, "Agent", layers.NameToLayer("Agents"), "Enemy");
  go.transform().SetPosition({static_cast<float>(start.x), 0.f, static_cast<float>(start.z)});
  auto& agent = go.AddComponent<engine::NavMeshAgent>();
  agent.speed = kSpeed;
  agent.acceleration = 1000.f;  // the workload's agents walk at full speed at once
  agent.radius = kAvoidRadius;
  agent.stoppingDistance = 0.1f;
  world_->CreateGameObject("Model", &go).AddComponent<engine::Animator>();
  auto& crewmate = go.AddComponent<WorkloadCrewmate>(layout_, counts_, index);

  // With the offset both areas are centred at 0.95 + 0.6 = 1.55 above the agent's origin,
  // otherwise at 0.95.
  const float areaY = kAreaCentre + (options_.offset ? kOffsetHeight : 0.f);
  const int areas = layers.NameToLayer("Areas");
  // View and reach sit on child objects of their own because they need the Areas layer while the
  // body stays on Agents.
  engine::GameObject& view = world_->CreateGameObject("View", &go);
  view.SetLayer(areas);
  auto& viewShape = view.AddComponent<engine::SphereCollider>();
  viewShape.isTrigger = true;
  viewShape.radius = kViewRadius;
  viewShape.center = {0.f, areaY, 0.f};
  auto& sight = view.AddComponent<InteractRadaEnemy>();
  sight.controller = &crewmate;
  // The mask names walls and bodies but not Areas, which keeps the trigger spheres out of the
  // looks.
  sight.enviMask = layers.GetMask({"Walls", "Agents", "Player"});
  // A borrowed pointer: the world owns the component, and this list is valid only while the agent
  // exists.
  sights_.push_back(&sight);

  engine::GameObject& reach = world_->CreateGameObject("Reach", &go);
  reach.SetLayer(areas);
  auto& reachShape = reach.AddComponent<engine::SphereCollider>();
  reachShape.isTrigger = true;
  reachShape.radius = kReachRadius;
  reachShape.center = {0.f, areaY, 0.f};
  reach.AddComponent<InteractRadaPlayer>().character = &crewmate;
  reach.AddComponent<ReachCounter>().counts = &counts_;
  agents_.push_back(&go);
}

double WorkloadScene::Checksum() const {
  double sum = 0;
  for (const engine::GameObject* a : agents_) {
    const glm::vec3 p = a->transform().position();
    // Weighting z by 3 makes swapped coordinates show: (1, 2) adds 7 while (2, 1) adds 5.
    sum += static_cast<double>(p.x) + 3.0 * static_cast<double>(p.z);
  }
  return sum;
}

void WorkloadScene::ResetCounts() {
  // Assigned in place, so the pointers that components hold to counts_ stay valid.
  counts_ = Counts{};
  for (InteractRadaEnemy* sight : sights_) sight->rayCount = sight->sightCount = 0;
}

void WorkloadScene::CollectSightCounts() {
  // Starts from zero because the sight tallies are running totals; a second call gives the same
  // sums instead of doubling them.
  counts_.rays = counts_.losClear = 0;
  for (const InteractRadaEnemy* sight : sights_) {
    counts_.rays += sight->rayCount;
    counts_.losClear += sight->sightCount;
  }
}

}  // namespace workload
