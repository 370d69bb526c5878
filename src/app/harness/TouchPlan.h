#pragma once
// Finger and key actions planned by frame, handed to the world's input the frame before they apply, so a frame's
// planned input is there when that frame reads its input. Scripted input and the autoplay bot plan through this;
// positions are pixels from the screen's top-left, as a person would point at the screen.
#include <map>

#include <glm/vec2.hpp>

#include "engine/input/Key.h"

class TouchPlan {
 public:
  void Down(int frame, int finger, glm::vec2 at) { Add(frame, {Kind::Down, finger, at}); }
  void Move(int frame, int finger, glm::vec2 at) { Add(frame, {Kind::Move, finger, at}); }
  void Up(int frame, int finger, glm::vec2 at) { Add(frame, {Kind::Up, finger, at}); }
  // Down at `frame`, up at the next.
  void Tap(int frame, int finger, glm::vec2 at);
  // Down at `frame` at `from`, evenly moved each frame, up at `frame + frames` at `to` (frames >= 1).
  void Drag(int frame, int finger, glm::vec2 from, glm::vec2 to, int frames);
  // The key goes down at `frame` and up at the next.
  void Key(int frame, engine::Key key);

  // Queues what is planned up to `frame` (earlier frames first, a frame's actions in the order they were planned)
  // into the current world's input and forgets it.
  void QueueFrame(int frame);
  bool empty() const { return actions_.empty(); }
  // The last frame with anything planned, or -1.
  int lastFrame() const { return actions_.empty() ? -1 : actions_.rbegin()->first; }

 private:
  enum class Kind { Down, Move, Up, KeyDown, KeyUp };
  struct Action {
    Kind kind;
    int finger = 0;
    glm::vec2 at{0.f};
    engine::Key key = engine::Key::None;
  };
  void Add(int frame, Action action) { actions_.emplace(frame, action); }

  std::multimap<int, Action> actions_;  // equal frames keep the order they were planned in
};
