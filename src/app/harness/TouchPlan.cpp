/*
 * Breaks taps, drags and key presses into single actions stored by frame, then hands the due ones
 * to the input and drops them. Positions stay in top-left pixels until they are queued.
 */
#include "app/harness/TouchPlan.h"

#include "engine/input/Input.h"

void TouchPlan::Tap(int frame, int finger, glm::vec2 at) {
  Down(frame, finger, at);
  Up(frame + 1, finger, at);
}

// With 4 frames from x 0 to x 100, the finger goes down at 0, moves to 25, 50 and 75, and goes up
// at 100 on the fourth frame. One frame gives no moves.
void TouchPlan::Drag(int frame, int finger, glm::vec2 from, glm::vec2 to, int frames) {
  if (frames < 1) frames = 1;
  Down(frame, finger, from);
  for (int i = 1; i < frames; ++i)
    Move(frame + i, finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
  Up(frame + frames, finger, to);
}

void TouchPlan::Key(int frame, engine::Key key) {
  Add(frame, {Kind::KeyDown, 0, {}, key});
  Add(frame + 1, {Kind::KeyUp, 0, {}, key});
}

void TouchPlan::QueueFrame(int frame) {
  // The input counts from the bottom-left; plans from the top-left.
  const float height = static_cast<float>(engine::Input::screenHeight());
  // The first entry after `frame`, so overdue actions are queued too.
  auto end = actions_.upper_bound(frame);
  for (auto it = actions_.begin(); it != end; ++it) {
    const Action& a = it->second;
    const glm::vec2 at(a.at.x, height - a.at.y);
    switch (a.kind) {
      case Kind::Down:
        engine::Input::QueueFingerDown(a.finger, at);
        break;
      case Kind::Move:
        engine::Input::QueueFingerMove(a.finger, at);
        break;
      case Kind::Up:
        engine::Input::QueueFingerUp(a.finger, at);
        break;
      case Kind::KeyDown:
        engine::Input::QueueKeyDown(a.key);
        break;
      case Kind::KeyUp:
        engine::Input::QueueKeyUp(a.key);
        break;
    }
  }
  actions_.erase(actions_.begin(), end);
}
