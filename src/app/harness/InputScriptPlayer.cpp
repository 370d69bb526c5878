/*
 * Feeds a script's commands into the touch plan as their frames come up, then has the plan queue
 * what is due. A single cursor walks the commands, which the script keeps in frame order, so each
 * pass stops at the first command still in the future. Play runs this step at once, so commands
 * for the very next frame are not missed; after that it runs at the end of each frame.
 */
#include "app/harness/InputScriptPlayer.h"

#include <optional>
#include <string>
#include <utility>

#include "app/ControlPath.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"

void InputScriptPlayer::Play(InputScript script) {
  script_ = std::move(script);
  next_ = 0;
  PlanAndQueue();
}

void InputScriptPlayer::PlanAndQueue() {
  // Between frames the world's frame count is the index of the frame about to run.
  const int frame = world().time().frameCount();
  // Overdue commands are planned for the current frame, not their own: started at count 10, a
  // script plays its commands of frames 0 to 10 together.
  const auto& commands = script_.commands();
  while (next_ < commands.size() && commands[next_].frame <= frame) Plan(commands[next_++], frame);
  plan_.QueueFrame(frame);
}

void InputScriptPlayer::Plan(const InputCommand& c, int frame) {
  switch (c.kind) {
    case InputCommand::Kind::Down:
      plan_.Down(frame, c.finger, c.at);
      return;
    case InputCommand::Kind::Move:
      plan_.Move(frame, c.finger, c.at);
      return;
    case InputCommand::Kind::Up:
      plan_.Up(frame, c.finger, c.at);
      return;
    case InputCommand::Kind::Drag:
      plan_.Drag(frame, c.finger, c.at, c.to, c.frames);
      return;
    case InputCommand::Kind::Key:
      plan_.Key(frame, c.key);
      return;
    case InputCommand::Kind::Press: {
      const engine::GameObject* control = ControlPath::Find(world(), c.path);
      std::string why = control ? ControlPath::WhyNotPressable(*control) : "there is no such control";
      std::optional<glm::vec2> centre;
      // A missing control has already filled `why`, so the pointer is dereferenced only when it is
      // set.
      if (why.empty()) centre = ControlPath::ScreenCentre(*control, engine::Input::screenHeight());
      if (!centre) {
        engine::Log::Warning("[InputScript] line " + std::to_string(c.line) + ": press " + c.path +
                             " does nothing: " + (why.empty() ? "not laid out" : why));
        return;
      }
      plan_.Tap(frame, c.finger, *centre);
      return;
    }
  }
}
