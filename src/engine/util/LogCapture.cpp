/*
 * Records log lines and compares them with declared expectations. The constructor puts the object
 * on the sink stack and the destructor takes it off, so Write receives lines in between. Nothing
 * is judged on arrival: Unexpected and Missing compare the two lists afresh when called, so an
 * expectation may be declared before or after its line is logged.
 */
#include "engine/util/LogCapture.h"

#include <utility>

namespace engine {

LogCapture::LogCapture(bool forward) : forward_(forward) { Log::PushSink(*this); }

LogCapture::~LogCapture() { Log::RemoveSink(*this); }

void LogCapture::Write(LogLevel level, std::string_view text) {
  lines_.push_back(LogLine{level, std::string(text)});
  // WriteBelow is needed here: with this capture on top, Log::Write would lead straight back to
  // this method without end.
  if (forward_) Log::WriteBelow(*this, level, text);
}

void LogCapture::Expect(LogLevel level, std::string text) { expected_.push_back({level, std::move(text), true}); }

void LogCapture::ExpectContaining(LogLevel level, std::string part) {
  expected_.push_back({level, std::move(part), false});
}

// The level must be equal in both modes. An empty part is found in any text, so such an
// expectation covers every line of its level.
bool LogCapture::Expectation::Matches(const LogLine& line) const {
  if (line.level != level) return false;
  return whole ? line.text == text : line.text.find(text) != std::string::npos;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const LogLine& line : lines_)
    if (line.level == level) out.push_back(line.text);
  return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view part) const {
  for (const LogLine& line : lines_)
    if (line.level == level && line.text.find(part) != std::string::npos) return true;
  return false;
}

std::vector<LogLine> LogCapture::Unexpected() const {
  std::vector<LogLine> out;
  for (const LogLine& line : lines_) {
    // Info lines never count as unexpected, yet an expectation for an info line is still checked
    // by Missing.
    if (line.level == LogLevel::Info) continue;
    bool covered = false;
    // Matching uses nothing up: one expectation can cover many lines, and one line can satisfy
    // several expectations.
    for (const Expectation& e : expected_) covered = covered || e.Matches(line);
    if (!covered) out.push_back(line);
  }
  return out;
}

std::vector<std::string> LogCapture::Missing() const {
  std::vector<std::string> out;
  for (const Expectation& e : expected_) {
    bool seen = false;
    for (const LogLine& line : lines_) seen = seen || e.Matches(line);
    if (!seen) out.push_back(std::string(Log::LevelName(e.level)) + ": " + e.text);
  }
  return out;
}

std::string LogCapture::Problems() const {
  std::string out;
  for (const LogLine& line : Unexpected())
    out += "unexpected " + std::string(Log::LevelName(line.level)) + ": " + line.text + "\n";
  for (const std::string& missing : Missing()) out += "missing " + missing + "\n";
  return out;
}

void LogCapture::Clear() {
  lines_.clear();
  // Expectations go too, so they must be declared again after a Clear.
  expected_.clear();
}

}  // namespace engine
