/*
 * Builds a fixed stage once in the constructor, then poses the crew and redraws every HUD on each
 * Animate call. The constructor stores the crewmates that were built in crew_, and Animate walks
 * that list. Positions, bar fills and the timer depend only on the index and the time passed in,
 * with no random numbers, so equal times give equal scenes. HUD drawing goes into the render
 * system's canvas, which is why the benchmark calls Animate before each world frame.
 */
#include "StageScene.h"

#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderSystem.h"

namespace bench {

namespace {

engine::MeshRenderer& Block(engine::World& world, const char* name, glm::vec3 at, glm::vec3 size, glm::vec4 color,
                            engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Box) {
  engine::GameObject& go = world.CreateGameObject(name);
  go.transform().SetPosition(at);
  // The size is applied as scale, so it equals the block's dimensions only for primitives one unit
  // across.
  go.transform().SetLocalScale(size);
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.primitive = mesh;
  r.color = color;
  return r;
}

const glm::vec4 kCrewColors[] = {{0.85f, 0.15f, 0.12f, 1}, {0.1f, 0.3f, 0.9f, 1},  {0.1f, 0.6f, 0.2f, 1},
                                 {0.95f, 0.85f, 0.2f, 1},  {0.95f, 0.5f, 0.1f, 1}, {0.6f, 0.2f, 0.8f, 1},
                                 {0.95f, 0.95f, 0.95f, 1}, {0.3f, 0.3f, 0.3f, 1},  {0.45f, 0.8f, 0.95f, 1}};

}  // namespace

StageScene::StageScene(engine::World& world, int characters) : world_(world) {
  engine::GameObject& camGo = world.CreateGameObject("GameCamera");
  camGo.SetTag("MainCamera");
  // From 30 up and tilted down by 55 degrees, the view's centre line meets the floor about 21
  // units ahead (30 / tan 55), at z near -1, close to the middle of the stage.
  camGo.transform().SetPosition({0, 30, -22});
  camGo.transform().SetLocalEulerAngles({55, 0, 0});
  auto& cam = camGo.AddComponent<engine::Camera>();
  cam.fieldOfView = 40.f;
  cam.backgroundColor = {0.08f, 0.09f, 0.12f, 1};

  Block(world, "Floor", {0, 0, 0}, {36, 1, 24}, {0.55f, 0.57f, 0.6f, 1}, engine::PrimitiveMesh::Plane);
  for (int i = 0; i < 5; ++i) {
    // x is the segment's left end, and adding half its length of 9 gives the centre: i = 0 is
    // centred at -13.5 and covers -18 to -9. The height of 0.75 is half of 1.5, so walls stand on
    // the floor.
    float x = -18.f + 9.f * static_cast<float>(i);
    Block(world, "WallNorth", {x + 4.5f, 0.75f, 12}, {9, 1.5f, 0.4f}, {0.35f, 0.38f, 0.45f, 1});
    Block(world, "WallSouth", {x + 4.5f, 0.75f, -12}, {9, 1.5f, 0.4f}, {0.35f, 0.38f, 0.45f, 1});
  }
  for (int i = 0; i < 4; ++i) {
    float z = -12.f + 6.f * static_cast<float>(i);
    Block(world, "WallWest", {-18, 0.75f, z + 3.f}, {0.4f, 1.5f, 6}, {0.35f, 0.38f, 0.45f, 1});
    Block(world, "WallEast", {18, 0.75f, z + 3.f}, {0.4f, 1.5f, 6}, {0.35f, 0.38f, 0.45f, 1});
  }
  Block(world, "Divider", {-6, 0.75f, 4}, {0.4f, 1.5f, 8}, {0.35f, 0.38f, 0.45f, 1});
  Block(world, "Divider", {6, 0.75f, -4}, {0.4f, 1.5f, 8}, {0.35f, 0.38f, 0.45f, 1});
  // The shipped models, as the game draws them.
  engine::AssetProblems problems;
  // The path is fixed at compile time from the source tree, so the working directory does not
  // matter but the tree must be present. Loading comes before the Build calls, which ask for
  // models by name.
  engine::ModelLibrary::Of(world).LoadFolder(CREWFALL_SOURCE_DIR "/assets/models", "models/", problems);
  const char* props[] = {"Table", "Console", "Crate", "Barrel", "Vent", "Chest"};
  for (int i = 0; i < 12; ++i) {
    engine::GameObject* p = engine::ModelBuilder::Build(world, props[i % 6]);
    // Even indices go to z = -9 and odd ones to 9, with x running from -15 to 14.7. The position
    // depends on i alone, so a prop that fails to build leaves a gap and the others stay put.
    if (p) p->transform().SetPosition({-15.f + 2.7f * static_cast<float>(i), 0, (i % 2 ? 9.f : -9.f)});
  }
  for (int i = 0; i < characters; ++i) {
    engine::ModelColors colors;
    colors["primary"] = kCrewColors[i % 9];
    colors["secondary"] = kCrewColors[i % 9] * 0.7f;
    // The multiplication by 0.7 darkens the colour but scales alpha as well, so alpha is put back
    // to 1.
    colors["secondary"].w = 1.f;
    engine::GameObject* built =
        engine::ModelBuilder::Build(world, "Crewmate", nullptr, colors, "Crewmate" + std::to_string(i));
    // Every crewmate uses the same model, so the first failure ends the loop. Null is never
    // stored, and Animate relies on that when it uses the pointers unchecked.
    if (!built) break;
    crew_.push_back(built);
  }
}

void StageScene::Animate(float time) {
  auto& canvas = world_.system<engine::RenderSystem>().canvas();
  engine::TextStyle name;
  name.size = 22.f;
  for (size_t i = 0; i < crew_.size(); ++i) {
    float k = static_cast<float>(i);
    // Each index gets its own circle: radius from 2 to below 8, its own speed and starting angle,
    // and a centre within 12 of the middle in x and 6 in z. For k = 5 the radius is 4.5, the speed
    // 0.65 radians a second and the centre (-9.5, -2.5).
    float radius = 2.f + std::fmod(k * 1.7f, 6.f);
    float angle = time * (0.4f + 0.05f * k) + k;
    glm::vec3 centre(-12.f + std::fmod(k * 5.3f, 24.f), 0.f, -6.f + std::fmod(k * 3.1f, 12.f));
    glm::vec3 at = centre + glm::vec3(std::cos(angle) * radius, 0.f, std::sin(angle) * radius);
    crew_[i]->transform().SetPosition(at);
    // This is the derivative of the circle's position by angle, already of unit length, so the
    // crewmate faces the way it walks.
    crew_[i]->transform().SetForward({-std::sin(angle), 0.f, std::cos(angle)});
    canvas.PushWorldSpace(at + glm::vec3(0, 1.6f, 0), 0.012f);
    canvas.DrawQuad({-40, -4, 80, 8}, {0, 0, 0, 0.6f});
    engine::QuadStyle bar;
    bar.color = {0.2f, 0.9f, 0.3f, 1};
    // The fill swings between 0.3 and 1, so the bar changes every frame but is never empty. It
    // sits one unit inside the dark plate on each side.
    bar.fill = {engine::FillMethod::Horizontal, 0.3f + 0.7f * std::fabs(std::sin(time + k)), 0, true};
    canvas.DrawQuad({-39, -3, 78, 6}, bar);
    canvas.PopWorldSpace();
    canvas.DrawWorldText("Crew " + std::to_string(i + 1), at + glm::vec3(0, 1.9f, 0), name, 0.012f);
  }
  engine::TextStyle hud;
  hud.size = 30.f;
  // The HUD is placed for 1280 x 720, the size the benchmarks ask for, and does not read the
  // window's size; a benchmark at another size needs this changed too.
  const glm::ivec2 screen = {1280, 720};
  canvas.DrawQuad({0, static_cast<float>(screen.y) - 60, static_cast<float>(screen.x), 60}, {0, 0, 0, 0.45f});
  canvas.DrawText("Stage 12   <color=#FFD700>1250</color> gold", {20, static_cast<float>(screen.y) - 50, 600, 40}, hud);
  engine::QuadStyle timer;
  timer.color = {1, 1, 1, 0.9f};
  // The dial fills once every 10 seconds and starts again: at 12.5 s it stands at 0.25.
  timer.fill = {engine::FillMethod::Radial360, std::fmod(time * 0.1f, 1.f), 2, true};
  canvas.DrawQuad({static_cast<float>(screen.x) - 80, static_cast<float>(screen.y) - 55, 50, 50}, timer);
}

}  // namespace bench
