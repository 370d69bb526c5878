// Pictures of every look, kept for a reader next to the test program (screenshots/looks/): the impostor in each skin
// holding each weapon, a crew member (and the impostor, for its own moves) at a few moments of each animation, each
// kind of death and the bodies it leaves, and the crew's view cones, the last two as the game's camera sees them.
// The checks are coarse (something drawn, looks that differ); the pictures are for eyes.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include "WindowTestFixture.h"
#include "app/GameContent.h"
#include "app/ItemIconStudio.h"
#include "app/StagePreview.h"
#include "app/StageProps.h"
#include "characters/ItemIcons.h"
#include "characters/ItemPortrait.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "data/DataAssets.h"
#include "data/SkinsAsset.h"
#include "data/WeaponsAsset.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ModelView.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "npc/EnemyController.h"
#include "npc/InteractRadaEnemy.h"
#include "world/SchedulePoint.h"
#include "world/live/ViewCone.h"
#include "world/stagemap/StageLayers.h"

namespace {

namespace fs = std::filesystem;

class LooksScreenshotTest : public WindowTest {
 protected:
  LooksScreenshotTest() {
    width = 960;
    height = 320;
  }
  void SetUp() override {
    WindowTest::SetUp();
    if (HasFatalFailure()) return;
    content = LoadAuthoredContent(*world);
    std::string error;
    ASSERT_TRUE(DataAssets::Load("", catalogues, error)) << error;
    folder = fs::read_symlink("/proc/self/exe").parent_path() / "screenshots" / "looks";
    fs::create_directories(folder);
  }
  void Keep(const engine::Texture& picture, const std::string& name) {
    const fs::path file = folder / (name + ".png");
    std::string error;
    ASSERT_TRUE(picture.SavePng(file.string(), &error)) << error;
    std::cout << "[ screenshot ] " << file.string() << "\n";
  }
  // Share of the picture that is not the background.
  static float Drawn(const engine::Texture& picture, glm::vec4 background) {
    int drawn = 0;
    for (int y = 0; y < picture.height(); y += 2)
      for (int x = 0; x < picture.width(); x += 2) drawn += glm::length(picture.GetPixel(x, y) - background) > 0.05f;
    return static_cast<float>(drawn) / static_cast<float>((picture.width() / 2) * (picture.height() / 2));
  }
  engine::Camera& Camera(glm::vec4 background) {
    engine::GameObject& go = world->CreateGameObject("Camera");
    auto& camera = go.AddComponent<engine::Camera>();
    camera.fieldOfView = 30.f;
    camera.backgroundColor = background;
    return camera;
  }
  engine::GameObject& Floor() {
    engine::GameObject& go = world->CreateGameObject("Floor");
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.primitive = engine::PrimitiveMesh::Plane;
    r.color = {0.78f, 0.84f, 0.88f, 1.f};
    r.meshScale = {40.f, 1.f, 40.f};
    return go;
  }

  // An attack's state names its weapon's kind ("AttackKatana"): the impostor holds that weapon.
  const WeaponData* WeaponFor(const std::string& stateName) const {
    for (const auto& w : catalogues.weapons->list)
      if (stateName == "Attack" + w->id.value_or("")) return w.get();
    return nullptr;
  }

  ContentReport content;
  DataAssets catalogues;
  fs::path folder;
};

const glm::vec4 kBackground{0.12f, 0.14f, 0.18f, 1.f};

// One picture per skin: the impostor holding each of the five weapons, side by side, as the camera of a stage sees
// them (from above and in front).
TEST_F(LooksScreenshotTest, TheImpostorInEachSkinHoldingEachWeapon) {
  ASSERT_TRUE(content.problems.empty()) << content.problems.front().Text();
  Floor();
  engine::Camera& camera = Camera(kBackground);
  std::set<std::uint32_t> looks;
  for (const auto& skin : catalogues.skins->list) {
    SCOPED_TRACE(skin->id.value_or(""));
    std::vector<engine::GameObject*> built;
    const auto& weapons = catalogues.weapons->list;
    for (size_t i = 0; i < weapons.size(); ++i) {
      const float x = (2.f - static_cast<float>(i)) * 1.25f;  // the camera looks back at +z: +x is on the left
      engine::GameObject* m = ItemPortrait::Mannequin(*world, skin.get(), weapons[i].get(), {x, 0.f, 0.f});
      ASSERT_NE(m, nullptr);
      // The weapon raised as in its attack, where it shows best.
      static const char* kPoses[] = {"AttackHands", "AttackKnife", "AttackKatana", "AttackPistol", "AttackBazooka"};
      static const float kMoments[] = {0.38f, 0.2f, 0.32f, 0.5f, 0.6f};
      ASSERT_TRUE(ItemPortrait::Pose(*m, kPoses[i], kMoments[i]));
      built.push_back(m);
    }
    camera.transform().SetPosition({0.f, 3.1f, 4.6f});
    camera.transform().SetEulerAngles({33.f, 180.f, 0.f});
    world->Frame(0.f);
    auto picture = Capture();
    ASSERT_NE(picture, nullptr);
    Keep(*picture, "skin-" + skin->id.value_or(""));
    EXPECT_GT(Drawn(*picture, kBackground), 0.3f);
    // The middle impostor's body colour, outfit and hat give each skin a picture of its own.
    std::uint32_t hash = 2166136261u;
    for (int y = 40; y < height - 40; y += 4)
      for (int x = width / 2 - 60; x < width / 2 + 60; x += 4) {
        glm::vec4 c = picture->GetPixel(x, y);
        hash = (hash ^ static_cast<std::uint32_t>(c.x * 31 + c.y * 17 + c.z * 7)) * 16777619u;
      }
    looks.insert(hash);
    for (engine::GameObject* m : built) world->DestroyImmediate(*m);
  }
  EXPECT_EQ(looks.size(), catalogues.skins->list.size()) << "every skin looks different";
}

// A row of four moments of each state: a crew member for the crew's set, the impostor for its own set.
TEST_F(LooksScreenshotTest, ACharacterAtFourMomentsOfEachAnimation) {
  Floor();
  engine::Camera& camera = Camera(kBackground);
  camera.transform().SetPosition({0.f, 3.6f, 6.6f});
  camera.transform().SetEulerAngles({25.f, 180.f, 0.f});
  int pictures = 0;
  for (const char* setName : {"Crewmate", "Impostor"}) {
    const engine::AnimationSet* set = engine::AnimationLibrary::Of(*world).Find(setName);
    ASSERT_NE(set, nullptr) << setName;
    for (const engine::AnimationState& state : set->states) {
      SCOPED_TRACE(state.name);
      const float length = state.clip >= 0 ? set->clips[static_cast<size_t>(state.clip)].length : 1.f;
      std::vector<engine::GameObject*> built;
      for (int i = 0; i < 4; ++i) {
        const glm::vec3 at{(1.5f - static_cast<float>(i)) * 1.9f, 0.f, 0.f};
        const bool crew = std::string(setName) == "Crewmate";
        engine::GameObject* c = crew ? ItemPortrait::Crewmate(*world, {0.2f, 0.38f, 0.92f, 1.f}, at)
                                     : ItemPortrait::Mannequin(*world, nullptr, WeaponFor(state.name), at);
        ASSERT_NE(c, nullptr);
        // Walk and run: the four at rising speeds.
        if (auto* animator = c->GetComponentInChildren<engine::Animator>(); animator && !state.blend.empty())
          animator->SetFloat(state.blendParam, state.blend.back().at * static_cast<float>(i) / 3.f);
        // A blend's time is its phase: a quarter of a cycle apart.
        const float moment = state.clip >= 0 ? length * (0.05f + 0.3f * static_cast<float>(i)) : 0.25f * i;
        ASSERT_TRUE(ItemPortrait::Pose(*c, state.name, moment));
        built.push_back(c);
      }
      world->Frame(0.f);
      auto picture = Capture();
      ASSERT_NE(picture, nullptr);
      Keep(*picture, std::string("anim-") + setName + "-" + state.name);
      EXPECT_GT(Drawn(*picture, kBackground), 0.3f);
      ++pictures;
      for (engine::GameObject* c : built) world->DestroyImmediate(*c);
    }
  }
  EXPECT_GT(pictures, 30);
}

// Everyone a stage holds, side by side as the game's camera sees them: each crew template's own colour, the gold
// keeper in its hat with its sack, and the impostor.
TEST_F(LooksScreenshotTest, TheCrewLineUpFromTheGamesCamera) {
  Floor();
  engine::Camera& camera = Camera(kBackground);
  camera.transform().SetPosition({0.f, 7.f, 5.f});
  camera.transform().SetEulerAngles({55.f, 180.f, 0.f});
  std::vector<engine::GameObject*> models;
  for (engine::GameObject* templ : engine::TemplateLibrary::Of(*world).All()) {
    engine::GameObject* model = engine::ModelBuilder::FindPart(*templ, "Model");
    auto* view = model ? model->GetComponent<engine::ModelView>() : nullptr;
    if (!view || view->model != "Crewmate" || templ->name() == ItemPortrait::kPlayerTemplate) continue;
    models.push_back(&world->Instantiate(*model));
  }
  models.push_back(ItemPortrait::Mannequin(*world, nullptr, nullptr));
  ASSERT_GE(models.size(), 6u) << "four crews, the gold keeper and the impostor";
  for (size_t i = 0; i < models.size(); ++i)
    models[i]->transform().SetPosition(
        {(0.5f * static_cast<float>(models.size() - 1) - static_cast<float>(i)) * 1.5f, 0.f, 0.f});
  world->Frame(0.f);
  auto picture = Capture();
  ASSERT_NE(picture, nullptr);
  Keep(*picture, "crew-line-up");
  // The body colours differ from one to the next.
  std::vector<glm::vec4> bodies;
  for (engine::GameObject* m : models)
    bodies.push_back(engine::ModelBuilder::FindPart(*m, "Body")->GetComponent<engine::MeshRenderer>()->color);
  for (size_t i = 0; i < bodies.size(); ++i)
    for (size_t j = i + 1; j < bodies.size(); ++j)
      EXPECT_GT(glm::length(glm::vec3(bodies[i] - bodies[j])), 0.25f) << i << " and " << j << " look alike";
}

// The stage as the player sees it: the game camera's height, angle and field of view, at the window's usual size.
class GameCameraPictureTest : public LooksScreenshotTest {
 protected:
  GameCameraPictureTest() {
    width = 1280;
    height = 720;
  }
  void SetUp() override {
    LooksScreenshotTest::SetUp();
    if (HasFatalFailure()) return;
    world->CreateGameObject("GameManager").AddComponent<GameStateManager>();
  }
  // The game camera's place over a spot (the rig's offset and tilt, its landscape field of view).
  engine::Camera& GameCamera(glm::vec3 over) {
    engine::Camera& camera = Camera(kBackground);
    camera.fieldOfView = 24.f;
    camera.transform().SetPosition(over + glm::vec3(0.f, 26.f, -22.f));
    camera.transform().SetEulerAngles({50.f, 0.f, 0.f});
    return camera;
  }
  EnemyController& Spawn(const char* templateName, glm::vec3 at) {
    engine::GameObject* templ = engine::TemplateLibrary::Of(*world).Find(templateName);
    EXPECT_NE(templ, nullptr) << templateName;
    auto* npc = world->Instantiate(*templ).GetComponent<EnemyController>();
    npc->Init(at);
    npc->transform().SetEulerAngles({0.f, 180.f, 0.f});  // facing the camera
    return *npc;
  }
  engine::GameObject& WallBlock(glm::vec3 at, glm::vec3 size) {
    engine::GameObject& go = world->CreateGameObject("Wall");
    go.SetLayer(world->layers().NameToLayer(StageLayers::kWall));
    go.transform().SetPosition(at + glm::vec3(0.f, size.y * 0.5f, 0.f));
    go.AddComponent<engine::BoxCollider>().size = size;
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.color = {0.36f, 0.4f, 0.5f, 1.f};
    r.meshScale = size;
    return go;
  }
  void Run(float seconds) {
    for (float t = 0.f; t < seconds - 1e-4f; t += 1.f / 60.f) world->Frame(1.f / 60.f);
  }
  // Share of sampled pixels that differ between two pictures of one size.
  static float Differs(const engine::Texture& a, const engine::Texture& b) {
    int differ = 0, all = 0;
    for (int y = 0; y < a.height(); y += 3)
      for (int x = 0; x < a.width(); x += 3, ++all) differ += glm::length(a.GetPixel(x, y) - b.GetPixel(x, y)) > 0.08f;
    return static_cast<float>(differ) / static_cast<float>(all);
  }
};

// Each kind of death as it plays, left to right a moment later each, then the bodies all kinds leave, side by side
// with a gold keeper's.
TEST_F(GameCameraPictureTest, EachKindOfDeathPlaysAndLeavesItsBody) {
  ASSERT_TRUE(content.problems.empty()) << content.problems.front().Text();
  Floor();
  GameCamera({0.f, 0.f, 0.f});
  struct Kind {
    const char* name;
    AttackType attack;
  };
  const Kind kinds[] = {{"blow", AttackType::Katana}, {"shot", AttackType::Pistol}, {"blast", AttackType::Bazooka}};
  const float moments[] = {0.1f, 0.3f, 0.55f, 1.6f};  // seconds since the hit, left to right
  std::vector<std::shared_ptr<engine::Texture>> lastMoments;
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    std::vector<EnemyController*> row;
    for (int i = 0; i < 4; ++i)
      row.push_back(&Spawn("Crewmate_Blue", {(static_cast<float>(i) - 1.5f) * 2.6f, 0.f, 0.f}));
    world->Frame(1.f / 60.f);
    // The rightmost falls first, so that all four moments are on the picture at once.
    for (int i = 3; i >= 0; --i) {
      row[static_cast<size_t>(i)]->DoHit(kind.attack);
      Run(i > 0 ? moments[i] - moments[i - 1] : moments[0]);
    }
    world->Frame(0.f);
    auto picture = Capture();
    ASSERT_NE(picture, nullptr);
    Keep(*picture, std::string("death-") + kind.name);
    for (EnemyController* npc : row) {
      npc->Init({0.f, 0.f, 0.f});  // gets the body out of the way before the next row
      world->DestroyImmediate(npc->gameObject());
    }
    // The bodies at rest alone, to compare kinds.
    EnemyController& lone = Spawn("Crewmate_Blue", {0.f, 0.f, 0.f});
    world->Frame(1.f / 60.f);
    lone.DoHit(kind.attack);
    Run(2.f);
    world->Frame(0.f);
    lastMoments.push_back(Capture());
    ASSERT_NE(lastMoments.back(), nullptr);
    world->DestroyImmediate(lone.gameObject());
  }
  EXPECT_GT(Differs(*lastMoments[0], *lastMoments[1]), 0.002f) << "a shot's body differs from a blow's";
  EXPECT_GT(Differs(*lastMoments[0], *lastMoments[2]), 0.002f) << "a blast's body differs from a blow's";
  EXPECT_GT(Differs(*lastMoments[1], *lastMoments[2]), 0.002f) << "a blast's body differs from a shot's";

  const AttackType all[] = {AttackType::Normal, AttackType::Knife, AttackType::Katana, AttackType::Pistol,
                            AttackType::Bazooka};
  std::vector<EnemyController*> bodies;
  for (size_t i = 0; i < std::size(all); ++i)
    bodies.push_back(&Spawn("Crewmate_Blue", {(static_cast<float>(i) - 3.f) * 2.4f, 0.f, 0.f}));
  bodies.push_back(&Spawn("GoldKeeper", {2.f * 2.4f + 0.6f, 0.f, 0.f}));
  world->Frame(1.f / 60.f);
  for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->DoHit(i < std::size(all) ? all[i] : AttackType::Katana);
  Run(2.5f);
  world->Frame(0.f);
  auto row = Capture();
  ASSERT_NE(row, nullptr);
  Keep(*row, "bodies-hands-knife-katana-pistol-bazooka-keeper");
}

// Three crewmates in a walled corner, their cones cut by the walls: two calm, one alarmed.
TEST_F(GameCameraPictureTest, ViewConesOnTheFloorStopAtTheWalls) {
  ASSERT_TRUE(content.problems.empty()) << content.problems.front().Text();
  Floor();
  engine::Camera& camera = GameCamera({0.f, 0.f, 1.f});
  WallBlock({-1.5f, 0.f, 2.5f}, {7.f, 2.f, 0.5f});
  WallBlock({3.f, 0.f, -1.f}, {0.5f, 2.f, 5.f});
  WallBlock({-5.f, 0.f, -2.f}, {0.5f, 2.f, 3.f});
  EnemyController& calm = Spawn("Crewmate_Blue", {-3.f, 0.f, 3.8f});  // beyond the long wall
  Spawn("Crewmate_Green", {1.5f, 0.f, 0.5f});
  EnemyController& alarmed = Spawn("Crewmate_Yellow", {-1.f, 0.f, -3.f});
  world->Frame(1.f / 60.f);
  EventDispatcher::Instance()->PostEvent(EventID::OnEnemyFirstBlood, EventParam());
  alarmed.gameObject().GetComponentInChildren<InteractRadaEnemy>()->scanned = true;
  Run(0.5f);
  world->Frame(0.f);
  auto picture = Capture();
  ASSERT_NE(picture, nullptr);
  Keep(*picture, "view-cones");
  // On the floor beside the crewmate beyond the long wall the cone shows; on this side of the wall, within its reach,
  // it does not.
  auto floorAt = [&](glm::vec3 at) {
    const glm::vec3 p = camera.WorldToScreenPoint(at);
    return picture->GetPixel(static_cast<int>(p.x), height - 1 - static_cast<int>(p.y));
  };
  const float reach = calm.gameObject().GetComponentInChildren<ViewCone>(true)->builtRange();
  ASSERT_GT(reach, 2.f);
  const glm::vec4 bare = floorAt({6.f, 0.f, -6.f});  // far from everyone
  EXPECT_GT(glm::length(floorAt({-3.f, 0.f, 5.6f}) - bare), 0.03f) << "the cone tints the floor";
  EXPECT_LT(glm::length(floorAt({-3.f, 0.f, 1.4f}) - bare), 0.03f) << "the wall stops the cone";
  EXPECT_TRUE(alarmed.gameObject().GetComponentInChildren<ViewCone>(true)->alert());
}

// A stage chest shut, rattling while searched, and thrown open, side by side.
TEST_F(GameCameraPictureTest, AChestShutSearchedAndOpen) {
  ASSERT_TRUE(content.problems.empty()) << content.problems.front().Text();
  Floor();
  engine::Camera& camera = GameCamera({0.f, 0.f, 0.f});
  camera.fieldOfView = 10.f;  // close enough to see the lid
  const char* states[] = {"Shut", "Search", "Open"};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& chest = world->CreateGameObject(states[i]);
    chest.SetActive(false);  // woken once the model and the set are named
    chest.transform().SetPosition({(static_cast<float>(i) - 1.f) * 1.6f, 0.f, 0.f});
    chest.transform().SetEulerAngles({0.f, 180.f, 0.f});  // turned to the camera, as on a stage
    chest.AddComponent<engine::Animator>();
    chest.AddComponent<engine::ModelView>().model = "Chest";
    auto& player = chest.AddComponent<engine::ClipPlayer>();
    player.animations = "Chest";
    chest.SetActive(true);
    ASSERT_TRUE(player.Play(states[i], i == 2 ? 1.f : 0.05f)) << states[i];
  }
  world->Frame(1.f / 60.f);
  world->Frame(0.f);
  auto picture = Capture();
  ASSERT_NE(picture, nullptr);
  Keep(*picture, "chest-shut-search-open");
  EXPECT_GT(Drawn(*picture, kBackground), 0.3f);
}

// The first stage as it plays after first blood: crewmates at their work points, each cone cut by the stage's own
// walls, from the game camera over the first of them.
TEST_F(GameCameraPictureTest, ViewConesOnTheFirstStage) {
  ASSERT_TRUE(content.problems.empty()) << content.problems.front().Text();
  engine::GameObject* stageTemplate = engine::TemplateLibrary::Of(*world).Find("Stage_00");
  ASSERT_NE(stageTemplate, nullptr);
  engine::GameObject& stage = world->Instantiate(*stageTemplate);
  StagePreview::Dress(*world, stage);  // floors and walls to look at, as the window gives them
  std::vector<glm::vec3> spots;
  for (auto* point : stage.GetComponentsInChildren<SchedulePoint>()) spots.push_back(point->transform().position());
  ASSERT_GE(spots.size(), 3u);
  const char* crews[] = {"Crewmate_Blue", "Crewmate_Green", "Crewmate_Purple", "Crewmate_Yellow"};
  for (size_t i = 0; i < 4 && i < spots.size(); ++i) Spawn(crews[i], spots[i]);
  GameCamera({spots[0].x, 0.f, spots[0].z});
  world->Frame(1.f / 60.f);
  EventDispatcher::Instance()->PostEvent(EventID::OnEnemyFirstBlood, EventParam());
  Run(0.5f);
  world->Frame(0.f);
  auto picture = Capture();
  ASSERT_NE(picture, nullptr);
  Keep(*picture, "view-cones-stage-00");
  EXPECT_GT(Drawn(*picture, kBackground), 0.5f);
}

// A stage as the window furnishes it: each crewmate at its work point facing the prop that says what the work is,
// barrels and crates in the corners; from high over the research wing, then with the furniture put away.
TEST_F(GameCameraPictureTest, AFurnishedStage) {
  ASSERT_TRUE(content.problems.empty()) << content.problems.front().Text();
  engine::GameObject* stageTemplate = engine::TemplateLibrary::Of(*world).Find("Stage_05");
  ASSERT_NE(stageTemplate, nullptr);
  engine::GameObject& stage = world->Instantiate(*stageTemplate);
  StagePreview::Dress(*world, stage);
  const char* crews[] = {"Crewmate_Blue", "Crewmate_Green", "Crewmate_Purple", "Crewmate_Yellow"};
  size_t spawned = 0;
  std::map<std::string, glm::vec3> closeUps;  // a spot for each kind of prop: one loose, each kind of work
  for (const StageProp& prop : StageProps::Plan(*world, stage)) {
    if (prop.kind == StageProp::Kind::Vent) continue;
    closeUps.emplace(prop.kind == StageProp::Kind::Work ? prop.model : "loose", prop.position);
    if (prop.kind != StageProp::Kind::Work) continue;
    EnemyController& crew = Spawn(crews[spawned++ % std::size(crews)], prop.servedPoint);
    crew.transform().SetEulerAngles({0.f, prop.yaw + 180.f, 0.f});
  }
  ASSERT_GE(closeUps.size(), 4u);
  // The whole wing from high up, then close over each kind of prop, where the checks are made.
  engine::Camera& camera = GameCamera({0.f, 0.f, 0.f});
  camera.transform().SetPosition({0.f, 62.f, -44.f});
  camera.transform().SetEulerAngles({54.f, 0.f, 0.f});
  Run(0.2f);
  world->Frame(0.f);
  auto overview = Capture();
  ASSERT_NE(overview, nullptr);
  Keep(*overview, "furnished-stage-05");
  EXPECT_GT(Drawn(*overview, kBackground), 0.5f);

  std::map<std::string, std::shared_ptr<engine::Texture>> furnished;
  camera.transform().SetEulerAngles({50.f, 0.f, 0.f});
  for (const auto& [kind, at] : closeUps) {
    camera.transform().SetPosition(at + glm::vec3(0.f, 7.f, -5.8f));
    world->Frame(0.f);
    furnished[kind] = Capture();
    ASSERT_NE(furnished[kind], nullptr);
    Keep(*furnished[kind], "furnished-stage-05-" + kind);
  }
  for (engine::Transform* child : stage.transform().children())
    if (child->gameObject().name() == StageProps::kPropsObject) child->gameObject().SetActive(false);
  for (const auto& [kind, at] : closeUps) {
    camera.transform().SetPosition(at + glm::vec3(0.f, 7.f, -5.8f));
    world->Frame(0.f);
    auto bare = Capture();
    ASSERT_NE(bare, nullptr);
    EXPECT_GT(Differs(*furnished[kind], *bare), 0.01f) << kind << " should show from the game's height";
  }
}

class ShopPictureTest : public LooksScreenshotTest {
 protected:
  ShopPictureTest() { width = height = ItemIcons::kSize; }
};

// The shop's pictures as `crewfall render-icons` takes them: the subject fills the square on a clear background.
TEST_F(ShopPictureTest, ShopPicturesFillTheirSquare) {
  ItemIconStudio studio(*world);
  for (const auto& skin : catalogues.skins->list) {
    ASSERT_TRUE(studio.ShowSkin(*skin));
    auto picture = Capture();
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(Drawn(*picture, ItemIconStudio::kBackdrop), 0.08f) << skin->id.value_or("");
    ItemIconStudio::ClearBackdrop(*picture);
    EXPECT_EQ(picture->GetPixel(0, 0).w, 0.f) << "the corner is transparent";
    Keep(*picture, "icon-skin-" + skin->id.value_or(""));
  }
  for (const auto& weapon : catalogues.weapons->list) {
    ASSERT_TRUE(studio.ShowWeapon(*weapon));
    auto picture = Capture();
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(Drawn(*picture, ItemIconStudio::kBackdrop), 0.03f) << weapon->id.value_or("");
    ItemIconStudio::ClearBackdrop(*picture);
    Keep(*picture, "icon-weapon-" + weapon->id.value_or(""));
  }
}

}  // namespace
