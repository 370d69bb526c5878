#pragma once
// Plays an input script (--input) into the world's input through the same finger and key queue as a device, so
// hit-testing and the UI's finger claim apply. Lives in the world as a system: at the end of each frame it plans the
// next frame's commands; a press finds its control then and taps its centre, or, when the control is missing, hidden,
// disabled or not laid out yet, does nothing and logs a warning naming the line.
#include <cstddef>

#include "app/harness/InputScript.h"
#include "app/harness/TouchPlan.h"
#include "engine/scene/System.h"

class InputScriptPlayer final : public engine::System {
 public:
  explicit InputScriptPlayer(engine::World& world) : System(world) {}

  // Plays `script` from the next frame on (frame numbers are the world's frame indices, from 0).
  void Play(InputScript script);
  void EndFrame() override { PlanAndQueue(); }
  // Every command has been handed to the input.
  bool finished() const { return next_ >= script_.commands().size() && plan_.empty(); }

 private:
  void PlanAndQueue();
  void Plan(const InputCommand& command, int frame);

  InputScript script_;
  std::size_t next_ = 0;
  TouchPlan plan_;
};
