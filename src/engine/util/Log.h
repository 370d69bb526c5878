#pragma once
// The engine log: info, warning and error lines from anywhere in the game. Lines go to the sink on top of a stack
// (stderr when the stack is empty), so a test can capture them (see LogCapture). Safe to call from any thread.
#include <cstdint>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Receives log lines while it is on top of the sink stack.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // The sink stack; the caller keeps the sink alive until it is removed. Remove takes the sink out wherever it sits.
  static void PushSink(LogSink& sink);
  static void RemoveSink(LogSink& sink);
  // Hands a line to the sink below `from` on the stack (stderr at the bottom); for sinks that pass lines on.
  static void WriteBelow(const LogSink& from, LogLevel level, std::string_view text);

  // Error lines written since the process started, whichever sink took them (a strict run fails on any).
  static std::uint64_t ErrorLineCount();

  // Writes one line to stderr: the text as is for info, with "Warning: " or "Error: " in front otherwise.
  static void WriteToStderr(LogLevel level, std::string_view text);
  static std::string_view LevelName(LogLevel level);
};

}  // namespace engine
