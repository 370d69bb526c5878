/*
 * Turns the text of an input script into a list of commands sorted by frame. Load reads the file
 * and hands its text to Parse, which cuts it into lines, drops comments and blank lines, and has
 * ParseLine check the words and fill one InputCommand. The first bad line ends the parse: Parse
 * puts the line number before its message, Load the path, and no partial script is returned.
 */
#include "app/harness/InputScript.h"

#include <algorithm>
#include <cstdint>

#include "engine/storage/FileIO.h"
#include "engine/util/NumberParse.h"

namespace {

constexpr std::int64_t kMaxFrame = 100000000;  // as --frames
constexpr std::int64_t kMaxFinger = 1000;
constexpr float kMaxPixel = 16384.f;  // as --size

// The words are views into `line`, so the text behind it must outlive them. '\r' counts as a
// blank, which lets lines ending in CRLF parse like the others.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The range is checked in 64 bits before narrowing to int, so a huge number is refused instead of
// wrapping; `out` stays untouched on failure.
bool WholeNumber(std::string_view word, std::int64_t min, std::int64_t max, int& out) {
  if (word.empty() || word.front() == '+' || word.front() == ' ') return false;
  std::int64_t value = 0;
  if (!engine::TryParseInt64(word, value) || value < min || value > max) return false;
  out = static_cast<int>(value);
  return true;
}

bool Pixel(std::string_view word, float& out) {
  float value = 0.f;
  if (!engine::TryParseFloat(word, value) || value > kMaxPixel) return false;
  out = value;
  return true;
}

// One line's command; "" when it is well formed, else what is wrong with it.
std::string ParseLine(const std::vector<std::string_view>& w, InputCommand& c) {
  // w[0] exists because Parse skips lines without words.
  if (!WholeNumber(w[0], 0, kMaxFrame, c.frame))
    return "the frame must be a whole number from 0, not '" + std::string(w[0]) + "'";
  if (w.size() < 2) return "a command must follow the frame";
  const std::string_view verb = w[1];
  // Counts the words after frame and verb: "5 drag 0 0 100 0 10 2" has 8 words, so args is 6 and
  // the finger is w[7]. Each verb checks args before it indexes further.
  const size_t args = w.size() - 2;
  auto point = [&](size_t at, glm::vec2& p) { return Pixel(w[at], p.x) && Pixel(w[at + 1], p.y); };
  // The finger is optional: "5 down 10 20" has four words, so index 4 is past the end and the
  // command keeps its default finger.
  auto finger = [&](size_t at) { return at >= w.size() || WholeNumber(w[at], 0, kMaxFinger, c.finger); };
  if (verb == "down" || verb == "move" || verb == "up") {
    c.kind = verb == "down"   ? InputCommand::Kind::Down
             : verb == "move" ? InputCommand::Kind::Move
                              : InputCommand::Kind::Up;
    if (args < 2 || args > 3) return std::string(verb) + " takes X Y [FINGER]";
    if (!point(2, c.at)) return std::string(verb) + ": X and Y must be pixels from 0";
    if (!finger(4)) return std::string(verb) + ": FINGER must be a whole number from 0";
    return "";
  }
  if (verb == "drag") {
    c.kind = InputCommand::Kind::Drag;
    if (args < 5 || args > 6) return "drag takes X1 Y1 X2 Y2 FRAMES [FINGER]";
    if (!point(2, c.at) || !point(4, c.to)) return "drag: X and Y must be pixels from 0";
    if (!WholeNumber(w[6], 1, kMaxFrame, c.frames)) return "drag: FRAMES must be a whole number from 1";
    if (!finger(7)) return "drag: FINGER must be a whole number from 0";
    return "";
  }
  if (verb == "key") {
    c.kind = InputCommand::Kind::Key;
    if (args != 1) return "key takes one of escape, jump, v";
    if (w[2] == "escape")
      c.key = engine::Key::Escape;
    else if (w[2] == "jump")
      c.key = engine::Key::Space;
    else if (w[2] == "v")
      c.key = engine::Key::V;
    else
      return "key takes one of escape, jump, v, not '" + std::string(w[2]) + "'";
    return "";
  }
  if (verb == "press") {
    c.kind = InputCommand::Kind::Press;
    if (args != 1) return "press takes one control path (object names separated by /)";
    c.path = std::string(w[2]);
    return "";
  }
  return "unknown command '" + std::string(verb) + "' (down, move, up, drag, key, press)";
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
  InputScript script;
  int lineNumber = 0;
  // For "a\nb" (size 3) pos goes 0, 2, 4 and the loop stops; a text ending in a newline gives one
  // more empty line, which is skipped.
  for (size_t pos = 0; pos <= text.size();) {
    ++lineNumber;
    const size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // A '#' starts a comment anywhere in the line, so a control path cannot contain one.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    InputCommand command;
    command.line = lineNumber;
    if (std::string problem = ParseLine(words, command); !problem.empty()) {
      error = "line " + std::to_string(lineNumber) + ": " + problem;
      return std::nullopt;
    }
    script.commands_.push_back(std::move(command));
  }
  // Lines may stand in any frame order. The sort must be stable so that commands of one frame,
  // such as a down and a move, keep their order in the file.
  std::stable_sort(script.commands_.begin(), script.commands_.end(),
                   [](const InputCommand& a, const InputCommand& b) { return a.frame < b.frame; });
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  std::string text;
  std::string readError;
  if (!engine::FileIO::ReadText(path, text, &readError)) {
    error = "cannot read the input script " + path + (readError.empty() ? "" : ": " + readError);
    return std::nullopt;
  }
  std::optional<InputScript> script = Parse(text, error);
  if (!script) error = "input script " + path + " " + error;
  return script;
}
