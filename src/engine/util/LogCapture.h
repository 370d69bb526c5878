#pragma once
// Records every log line while it lives (RAII: on top of the log's sink stack from construction to destruction).
// Tests declare the warnings and errors they expect; a fixture then fails on any other warning or error
// (Unexpected()) and on expectations that never matched (Missing()). Lines are swallowed unless `forward` is set.
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Log.h"

namespace engine {

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

class LogCapture : public LogSink {
 public:
  explicit LogCapture(bool forward = false);
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(LogLevel level, std::string_view text) override;

  // A line of this level whose whole text is `text` is expected (any number of times).
  void Expect(LogLevel level, std::string text);
  // A line of this level containing `part` is expected (any number of times).
  void ExpectContaining(LogLevel level, std::string part);

  const std::vector<LogLine>& lines() const { return lines_; }
  // Texts of the recorded lines of one level, in order.
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view part) const;
  // Warnings and errors that no expectation covers.
  std::vector<LogLine> Unexpected() const;
  // Expectations that matched no line, as "Warning: text" / "Error: text".
  std::vector<std::string> Missing() const;
  // Unexpected lines and missing expectations in one readable text; empty when all is as declared.
  std::string Problems() const;
  void Clear();

 private:
  struct Expectation {
    LogLevel level;
    std::string text;
    bool whole;
    bool Matches(const LogLine& line) const;
  };

  bool forward_;
  std::vector<LogLine> lines_;
  std::vector<Expectation> expected_;
};

}  // namespace engine
