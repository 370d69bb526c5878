/*
 * Gives collider-only stages something to see and sets up the scene shown before play. Build
 * copies a template under one environment object and passes it to Dress, which adds the boxes and
 * props and reports the floor's bounds; those bounds then place the camera. Dress also works alone
 * on a stage that already exists, which is how StageDresser uses it.
 */
#include "app/StagePreview.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "app/StageDresser.h"
#include "app/StageProps.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/util/Log.h"
#include "world/StageConfig.h"
#include "world/stagemap/StageLayers.h"

namespace {

// Each stage's floor and walls, pale floors under dark walls so characters and view cones read on them.
struct StageFloorLook {
  glm::vec4 floor, wall;
};
const StageFloorLook kStageFloorLooks[] = {
    {{0.78f, 0.84f, 0.88f, 1.f}, {0.29f, 0.33f, 0.42f, 1.f}},  // steel blue
    {{0.80f, 0.86f, 0.80f, 1.f}, {0.27f, 0.36f, 0.32f, 1.f}},  // mint
    {{0.88f, 0.84f, 0.76f, 1.f}, {0.40f, 0.33f, 0.28f, 1.f}},  // sand
    {{0.84f, 0.81f, 0.88f, 1.f}, {0.34f, 0.30f, 0.44f, 1.f}},  // lavender
    {{0.82f, 0.82f, 0.82f, 1.f}, {0.30f, 0.31f, 0.34f, 1.f}},  // concrete
    {{0.88f, 0.82f, 0.80f, 1.f}, {0.42f, 0.30f, 0.30f, 1.f}},  // brick
};
const glm::vec4 kCrewColors[] = {
    {0.15f, 0.45f, 0.9f, 1.f}, {0.2f, 0.75f, 0.3f, 1.f}, {0.95f, 0.8f, 0.2f, 1.f},
    {0.95f, 0.5f, 0.1f, 1.f},  {0.6f, 0.3f, 0.85f, 1.f}, {0.95f, 0.95f, 0.95f, 1.f},
    {0.4f, 0.85f, 0.85f, 1.f}, {0.9f, 0.4f, 0.7f, 1.f},  {0.45f, 0.3f, 0.2f, 1.f},
};

// A given id is looked up as it is, without checking for a StageConfig. With no id, the template
// with a StageConfig whose name sorts lowest wins, so the choice does not hang on the library's
// order; null when there is none.
engine::GameObject* FindStage(engine::World& world, const std::string& stageId) {
  engine::TemplateLibrary& library = engine::TemplateLibrary::Of(world);
  if (!stageId.empty()) return library.Find(stageId);
  engine::GameObject* first = nullptr;
  for (engine::GameObject* t : library.All())
    if (t->GetComponent<StageConfig>() && (!first || t->name() < first->name())) first = t;
  return first;
}

}  // namespace

void StagePreview::Dress(engine::World& world, engine::GameObject& stage, glm::vec3* floorLow, glm::vec3* floorHigh) {
  // Floors and walls are colliders in the template; give each a box to look at.
  const int ground = world.layers().NameToLayer(StageLayers::kGround);
  // The look is derived from the stage's name, so the same name gets the same colours in every
  // run.
  const StageFloorLook& look = kStageFloorLooks[StageProps::Variant(stage.name(), std::size(kStageFloorLooks))];
  // The bounds start inside out, so the first floor box sets both ends.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (engine::BoxCollider* box : stage.GetComponentsInChildren<engine::BoxCollider>()) {
    // Triggers are areas without a solid surface, so they get no box.
    if (box->isTrigger) continue;
    // As a child of the collider's own object, the box can take the collider's centre and size
    // unchanged as local values.
    engine::GameObject& shown = world.CreateGameObject("Look", &box->gameObject());
    shown.transform().SetLocalPosition(box->center);
    shown.transform().SetLocalScale(box->size);
    auto& renderer = shown.AddComponent<engine::MeshRenderer>();
    renderer.primitive = engine::PrimitiveMesh::Box;
    const bool isFloor = box->gameObject().layer() == ground;
    renderer.color = isFloor ? look.floor : look.wall;
    if (isFloor) {
      // World position and scale are used here because the bounds must span floors under different
      // parents. A floor centred at x 5 with scale 10 covers 0 to 10; rotation is not taken into
      // account.
      glm::vec3 c = shown.transform().position();
      glm::vec3 half = shown.transform().lossyScale() * 0.5f;
      lo = glm::min(lo, c - half);
      hi = glm::max(hi, c + half);
    }
  }
  // Still inside out means no floor box was found; both ends go to the origin so the camera sums
  // stay finite.
  if (lo.x > hi.x) lo = hi = glm::vec3(0.f);
  StageProps::Place(world, stage);
  if (floorLow) *floorLow = lo;
  if (floorHigh) *floorHigh = hi;
}

bool StagePreview::Build(engine::World& world, const std::string& stageId) {
  engine::GameObject* templ = FindStage(world, stageId);
  if (!templ) {
    engine::Log::Warning("[StagePreview] no stage template" + (stageId.empty() ? std::string() : " '" + stageId + "'"));
    return false;
  }
  engine::GameObject& environment = world.CreateGameObject("enviroiment");
  engine::GameObject& stage = world.Instantiate(*templ, &environment);
  stage.SetActive(true);

  glm::vec3 lo, hi;
  Dress(world, stage, &lo, &hi);
  // The dresser sits outside the environment object, so hiding that object puts away stage, models
  // and camera without disabling the dresser itself.
  world.CreateGameObject("StageDresser").AddComponent<StageDresser>().preview = environment.handle();

  if (auto* config = stage.GetComponent<StageConfig>()) {
    for (size_t i = 0; i < config->spawnPoints.size(); ++i) {
      engine::Transform* spawn = config->spawnPoints[i].get();
      // An empty slot is skipped but keeps its index, so the colours of later spawn points do not
      // shift.
      if (!spawn) continue;
      engine::ModelColors colors;
      if (i == 0) {
        colors["primary"] = {0.85f, 0.12f, 0.1f, 1.f};
      } else {
        // Slot 0 has its own red, so crew colours count from slot 1 and wrap after nine: slot 10
        // has the colour of slot 1.
        colors["primary"] = kCrewColors[(i - 1) % std::size(kCrewColors)];
        colors["secondary"] = colors["primary"] * glm::vec4(0.7f, 0.7f, 0.7f, 1.f);
      }
      engine::GameObject* built =
          engine::ModelBuilder::Build(world, "Crewmate", &environment, colors, i == 0 ? "Player" : "Crewmate");
      // A failed build ends the model placement, yet the camera is still set up and Build returns
      // true.
      if (!built) break;
      engine::GameObject& model = *built;
      model.transform().SetPosition(spawn->position());
      model.transform().SetEulerAngles({0.f, i == 0 ? 0.f : 180.f, 0.f});
    }
  }

  // A tilted game camera looking at the middle of the floor, far enough back to take in the whole map.
  glm::vec3 middle = (lo + hi) * 0.5f;
  // Depth weighs 1.6 times as much as width: a floor 20 wide and 15 deep gives max(20, 24) = 24.
  float extent = std::max(hi.x - lo.x, (hi.z - lo.z) * 1.6f);
  engine::GameObject& cameraObject = world.CreateGameObject("GameCamera", &environment);
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 30.f;
  // Drawn first, so the stage's own follow camera, once there is one, takes the screen over.
  camera.depth = -1.f;
  const float pitch = 55.f;
  // Half the extent over the tangent of half the view angle is the distance at which the extent
  // just fills the view; 0.75 moves the camera closer. An extent of 20 gives 10 / 0.268 * 0.75,
  // about 28.
  const float distance = extent * 0.5f / std::tan(glm::radians(camera.fieldOfView * 0.5f)) * 0.75f;
  // A unit vector up and toward -z, matching the pitch set below so the view runs through the
  // middle. At distance 28 the camera is about 22.9 above it and 16.1 behind.
  glm::vec3 back = glm::vec3(0.f, std::sin(glm::radians(pitch)), -std::cos(glm::radians(pitch)));
  cameraObject.transform().SetPosition(middle + back * distance);
  cameraObject.transform().SetEulerAngles({pitch, 0.f, 0.f});
  return true;
}
