#pragma once
// A script of timed input for a run (--input FILE): one command a line, "#" starts a comment.
//   FRAME down X Y [FINGER]            a finger goes down
//   FRAME move X Y [FINGER]            it moves
//   FRAME up X Y [FINGER]              it goes up
//   FRAME drag X1 Y1 X2 Y2 FRAMES [FINGER]   down at FRAME, moves evenly, up at FRAME + FRAMES at X2 Y2
//   FRAME key escape|jump|v            the key goes down at FRAME and up the frame after
//   FRAME press PATH                   a tap at the centre of that control (ControlPath), down at FRAME, up after
// X and Y are pixels from the screen's top-left; FINGER defaults to 0. Input of frame F is applied before frame F's
// input is read. Parsing is all or nothing: a malformed line gives one message with its line number.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Key.h"

struct InputCommand {
  enum class Kind { Down, Move, Up, Drag, Key, Press };
  Kind kind = Kind::Down;
  int frame = 0;
  int line = 0;  // where it was written, for messages
  glm::vec2 at{0.f};
  glm::vec2 to{0.f};  // drag only
  int frames = 0;     // drag only: frames from down to up (1 or more)
  int finger = 0;
  engine::Key key = engine::Key::None;
  std::string path;  // press only
};

class InputScript {
 public:
  // The commands in frame order (a frame's commands in the order they were written); nothing and `error` set
  // ("line N: ...") when a line is malformed.
  static std::optional<InputScript> Parse(std::string_view text, std::string& error);
  // Reads and parses a file; errors name the file.
  static std::optional<InputScript> Load(const std::string& path, std::string& error);

  const std::vector<InputCommand>& commands() const { return commands_; }

 private:
  std::vector<InputCommand> commands_;
};
