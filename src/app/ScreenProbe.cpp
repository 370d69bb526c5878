/*
 * Answers two debug keys and keeps the run's trace flushed. After each update the F9 press writes
 * a block of log lines built from the live buttons, player and enemies, while F12 asks the render
 * system for a picture. The keys need the debug switch; the flush at frame end does not.
 */
#include "app/ScreenProbe.h"

#include <limits>
#include <vector>

#include "app/ControlPath.h"
#include "app/FloorPath.h"
#include "app/harness/DebugSwitch.h"
#include "app/harness/TraceRecorder.h"
#include "characters/PlayerController.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "engine/ui/Button.h"
#include "engine/util/Log.h"
#include "npc/EnemyController.h"
#include "npc/GroundDistance.h"
#include "outcome/CoinManager.h"

namespace {

// Climbs from the control to its root, putting each parent's name in front, so a button Play under
// Menu under Canvas becomes "Canvas/Menu/Play".
std::string PathOf(const engine::GameObject& control) {
  std::string path = control.name();
  for (const engine::Transform* t = control.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

std::string Pixels(float v) { return std::to_string(static_cast<int>(v + (v < 0.f ? -0.5f : 0.5f))); }

}  // namespace

void ScreenProbe::AfterUpdate(float /*dt*/) {
  if (!DebugSwitch::IsOn()) return;
  if (engine::Input::GetKeyDown(engine::Key::F9)) {
    LogControls();
    LogSteer();
    engine::Log::Info("[Probe] coins " + std::to_string(CoinManager::totalCoin()));
    engine::Log::Info("[Probe] end");
  }
  if (engine::Input::GetKeyDown(engine::Key::F12)) SaveScreenshot();
}

void ScreenProbe::EndFrame() {
  // findSystem may give null, in which case there is no trace to flush.
  if (TraceRecorder* trace = world().findSystem<TraceRecorder>()) trace->Flush();
}

void ScreenProbe::LogControls() const {
  const int height = engine::Input::screenHeight();
  for (const engine::Button* button : world().FindComponents<engine::Button>()) {
    const engine::GameObject& control = button->gameObject();
    // A non-empty answer is the reason a press would not act, so that button is left out.
    if (!ControlPath::WhyNotPressable(control).empty()) continue;
    if (std::optional<glm::vec2> centre = ControlPath::ScreenCentre(control, height))
      engine::Log::Info("[Probe] control " + PathOf(control) + " " + Pixels(centre->x) + " " + Pixels(centre->y));
  }
}

void ScreenProbe::LogSteer() const {
  const PlayerController* player = world().FindFirstComponent<PlayerController>();
  if (!player) return;
  const glm::vec3 at = player->transform().position();
  std::optional<glm::vec3> target;
  float best = std::numeric_limits<float>::max();
  for (const EnemyController* npc : world().FindComponents<EnemyController>()) {
    if (npc->isDead || !npc->gameObject().activeInHierarchy()) continue;
    const float d = GroundDistance(at, npc->transform().position());
    // Starting from the largest float lets the first living enemy qualify; on equal distances the
    // earlier one stays.
    if (d < best) {
      best = d;
      target = npc->transform().position();
    }
  }
  if (!target) return;
  // Without a corner from the path search, the steer points straight at the target.
  const glm::vec3 next = FloorPath::NextCorner(world(), at, *target).value_or(*target);
  // Screen right is world +x and screen up world +z, as the joystick maps them.
  const glm::vec2 direction(next.x - at.x, -(next.z - at.z));
  // Scaling by 100 keeps two decimals through the rounding: an offset of 0.5 in x and 0.25 in z
  // logs as 50 and -25.
  engine::Log::Info("[Probe] steer " + Pixels(direction.x * 100.f) + " " + Pixels(direction.y * 100.f) + " reach " +
                    std::to_string(player->targetInRange.size()));
}

void ScreenProbe::SaveScreenshot() {
  const std::string folder = engine::DataFolder::Path() + "/screenshots";
  std::string error;
  if (!engine::FileIO::CreateFolders(folder, &error)) {
    engine::Log::Warning("[Probe] " + error);
    return;
  }
  const std::string path = folder + "/shot-" + std::to_string(++shots_) + ".png";
  engine::RenderSystem& render = world().system<engine::RenderSystem>();
  // The callback holds its own copy of the path, so it does not depend on this function's locals
  // still existing.
  render.SaveScreenshot(path, [path](bool ok) {
    if (ok)
      engine::Log::Info("[Probe] screenshot " + path);
    else
      engine::Log::Warning("[Probe] screenshot " + path + " could not be written");
  });
}
