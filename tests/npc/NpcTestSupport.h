#pragma once
// A small stage for the NPC tests: a walled room on the navigation mesh, the NPC and area layers, a game state
// manager, crewmates and gold keepers built as their templates are (body capsule tagged "Enemy" on the NPC object,
// model with an animator, body objects, view and reach areas), schedule points, a stand-in impostor (body tagged
// "Player", exposure capsule tagged "AttackTag") and a recorder of the NPC bus events.
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavTestStage.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ListenerOwner.h"
#include "npc/CrewmateController.h"
#include "npc/GoldKeeperController.h"
#include "npc/InteractRadaEnemy.h"
#include "npc/InteractRadaFlee.h"
#include "npc/InteractRadaPlayer.h"
#include "npc/NpcLayers.h"
#include "support/WorldTest.h"
#include "world/SchedulePoint.h"

namespace npctest {

// Every post of the given ids, in order, with its payload.
class BusRecorder : public engine::ListenerScope {
 public:
  explicit BusRecorder(std::vector<EventID> ids) : ids_(std::move(ids)) {
    for (EventID id : ids_)
      EventDispatcher::Instance()->RegisterListener(id, EventCallback(this, Key(id), [this, id](const EventParam& p) {
                                                      posts.push_back({id, p});
                                                    }));
  }
  ~BusRecorder() {
    if (EventDispatcher* bus = EventDispatcher::InstanceIfExists())
      for (EventID id : ids_) bus->RemoveListener(id, EventCallback(this, Key(id), nullptr));
  }
  BusRecorder(const BusRecorder&) = delete;
  BusRecorder& operator=(const BusRecorder&) = delete;

  int Count(EventID id) const {
    int n = 0;
    for (const auto& p : posts) n += p.id == id;
    return n;
  }
  std::vector<EventParam> Of(EventID id) const {
    std::vector<EventParam> out;
    for (const auto& p : posts)
      if (p.id == id) out.push_back(p.param);
    return out;
  }
  struct Post {
    EventID id;
    EventParam param;
  };
  std::vector<Post> posts;

 private:
  static std::string Key(EventID id) { return "rec" + std::to_string(static_cast<int>(id)); }
  std::vector<EventID> ids_;
};

// What the stage controller does in killer mode after the crewmates have reacted to a found body: hides it.
class BodyHider : public engine::ListenerScope {
 public:
  BodyHider() {
    EventDispatcher::Instance()->RegisterListener(
        EventID::OnEnemyScanDie,
        EventCallback(this, "hide",
                      [](const EventParam& p) {
                        const auto* m = p.As<MessageEnemyScanDie>();
                        if (!m || m->playerScanned || !m->victim) return;
                        if (auto* npc = m->victim->GetComponent<EnemyController>()) npc->DoHidden();
                      }),
        DispatcherType::Late);
  }
};

struct NpcParts {
  engine::GameObject* root = nullptr;
  engine::GameObject* model = nullptr;
  engine::GameObject* dieNormal = nullptr;
  engine::GameObject* dieGun = nullptr;
  engine::GameObject* dieBazooka = nullptr;
  engine::GameObject* view = nullptr;
  engine::GameObject* cone = nullptr;
  InteractRadaEnemy* sight = nullptr;
  engine::NavMeshAgent* agent = nullptr;
};

class NpcWorldTest : public WorldTest {
 protected:
  static constexpr float kSpeed = 2.f;
  static constexpr float kViewRadius = 1.f;  // scaled by the view area's scale (1 after spawn with the defaults)

  // A 24 x 12 room (inner floor 1..23 x 1..11), a wall from z 1 to 6 at x 12.
  NpcWorldTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    engine::Layers& layers = world->layers();
    NpcLayers::Define(layers, world->system<engine::PhysicsWorld>().layerMatrix());
    rows = navtest::RoomRows(24, 12);
    for (int k = 1; k < 6; ++k) rows[static_cast<size_t>(k)][12] = '#';
    navtest::MakeStage(*world, navtest::Pointers(rows)).BuildNavMesh();
  }

  int Layer(const char* name) const { return world->layers().NameToLayer(name); }

  template <class Controller>
  Controller& MakeNpc(const char* name, glm::vec3 at, NpcParts* parts = nullptr, float viewScale = 4.f) {
    NpcParts p;
    engine::GameObject& root = Make(name);
    p.root = &root;
    root.SetTag("Enemy");
    root.SetLayer(Layer(EnemyController::ENEMY_LAYER));
    root.transform().SetPosition(at);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0.f, 0.9f, 0.f};
    p.agent = &root.AddComponent<engine::NavMeshAgent>();
    p.agent->speed = kSpeed;
    p.agent->acceleration = 50.f;
    p.agent->radius = 0.4f;
    p.model = &Make("Model", &root);
    p.model->AddComponent<engine::Animator>();
    p.model->AddComponent<engine::MeshRenderer>();
    engine::GameObject& group = Make("DieGroup", &root);
    p.dieNormal = &Make("DieNormal", &group);
    p.dieGun = &Make("DieGun", &group);
    p.dieBazooka = &Make("DieBazooka", &group);
    for (engine::GameObject* o : {p.dieNormal, p.dieGun, p.dieBazooka}) o->SetActive(false);
    // Set before the controller wakes, as a template's fields are.
    Controller& c = root.AddComponent<Controller>();
    c.dieGroup = &group.transform();
    c.dieObjNormal = p.dieNormal;
    c.dieObjGun = p.dieGun;
    c.dieObjBazooka = p.dieBazooka;

    p.view = &Make("View", &root);
    p.view->SetLayer(Layer(NpcLayers::kViewArea));
    p.view->transform().SetLocalScale(glm::vec3(viewScale));
    auto& viewShape = p.view->AddComponent<engine::SphereCollider>();
    viewShape.isTrigger = true;
    viewShape.radius = kViewRadius;
    p.cone = &Make("Cone", p.view);
    p.cone->SetActive(false);  // as authored: the area hides it when enabled, before a test could hand it over
    p.sight = &p.view->AddComponent<InteractRadaEnemy>();
    p.sight->viewRangeMesh = p.cone;

    engine::GameObject& reach = Make("Reach", &root);
    reach.SetLayer(Layer(NpcLayers::kReachArea));
    auto& reachShape = reach.AddComponent<engine::SphereCollider>();
    reachShape.isTrigger = true;
    reachShape.radius = 1.5f;
    reach.AddComponent<InteractRadaPlayer>();
    if (parts) *parts = p;
    return c;
  }

  SchedulePoint& MakePoint(glm::vec3 at, ScheduleType type, float time, WorkType work = WorkType::FIX) {
    engine::GameObject& go = Make("Point");
    go.transform().SetPosition(at);
    auto& point = go.AddComponent<SchedulePoint>();
    point.scheduleType = type;
    point.time = time;
    point.workType = work;
    return point;
  }

  // The stand-in impostor: a body tagged "Player" and an exposure capsule tagged "AttackTag" (off at first).
  engine::GameObject& MakeImpostor(glm::vec3 at) {
    engine::GameObject& player = Make("Impostor");
    player.SetTag("Player");
    player.SetLayer(Layer(NpcLayers::kPlayer));
    player.transform().SetPosition(at);
    auto& body = player.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& capsule = player.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0.f, 0.9f, 0.f};
    engine::GameObject& exposure = Make("Exposure", &player);
    exposure.SetTag("AttackTag");
    exposure.SetLayer(Layer(NpcLayers::kExposure));
    exposure.transform().SetLocalPosition({0.f, 0.f, 0.f});
    exposureCollider = &exposure.AddComponent<engine::CapsuleCollider>();
    exposureCollider->isTrigger = true;
    exposureCollider->radius = 0.5f;
    exposureCollider->height = 2.f;
    exposureCollider->center = {0.f, 1.f, 0.f};
    exposureCollider->SetEnabled(false);
    return player;
  }

  void Play() {
    GameStateManager::Ready();
    GameStateManager::Play();
  }

  std::vector<std::string> rows;
  engine::CapsuleCollider* exposureCollider = nullptr;
};

}  // namespace npctest
