#pragma once
// Developer keys of the desktop window, for whoever tests the game by hand or drives the real window with outside
// mouse and key events. With the debug switch on: F9 logs where things are on the screen ("[Probe] control PATH X
// Y" for every control a press would act on, "[Probe] steer DX DY" toward the nearest living crewmate along the
// walkable floor, "[Probe] coins N", then "[Probe] end"), F12 saves a numbered picture of the frame in the data
// folder's "screenshots" folder and logs its path. Positions are pixels from the screen's top-left, as a mouse points.
// The run's trace is flushed every frame, so whoever drives the window reads what happened while it runs. Lives in the
// world as a system.
#include "engine/scene/System.h"

class ScreenProbe final : public engine::System {
 public:
  explicit ScreenProbe(engine::World& world) : System(world) {}
  void AfterUpdate(float dt) override;
  void EndFrame() override;

 private:
  void LogControls() const;
  void LogSteer() const;
  void SaveScreenshot();

  int shots_ = 0;
};
