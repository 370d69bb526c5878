/*
 * Routes each log line to one sink: the last one pushed, or stderr when none is registered. A sink
 * that wants others to see the line hands it down itself through WriteBelow, which calls the
 * neighbour directly instead of going through Write again. The stack is read and changed under one
 * mutex, which stays held while a sink runs, so sinks receive lines one at a time.
 */
#include "engine/util/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// Recursive: a sink may itself log (a forwarding capture writes to the sink below it).
std::recursive_mutex& SinkMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

std::vector<LogSink*>& Sinks() {
  static std::vector<LogSink*> sinks;
  return sinks;
}

std::atomic<std::uint64_t> errorLines{0};

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  // Counted here and not in WriteBelow, so an error forwarded through several sinks still counts
  // once. The counter is atomic because this happens before the lock is taken.
  if (level == LogLevel::Error) errorLines.fetch_add(1, std::memory_order_relaxed);
  std::lock_guard<std::recursive_mutex> lock(SinkMutex());
  auto& sinks = Sinks();
  if (sinks.empty()) {
    WriteToStderr(level, text);
    return;
  }
  sinks.back()->Write(level, text);
}

std::uint64_t Log::ErrorLineCount() { return errorLines.load(std::memory_order_relaxed); }

void Log::PushSink(LogSink& sink) {
  std::lock_guard<std::recursive_mutex> lock(SinkMutex());
  Sinks().push_back(&sink);
}

void Log::RemoveSink(LogSink& sink) {
  std::lock_guard<std::recursive_mutex> lock(SinkMutex());
  auto& sinks = Sinks();
  // Searches from the top, so a sink pushed twice loses its most recent entry. A reverse
  // iterator's base() is one place past its element, hence the step: in [a, b, c], `it` at b has
  // base c, and next(it) has base b.
  auto it = std::find(sinks.rbegin(), sinks.rend(), &sink);
  if (it != sinks.rend()) sinks.erase(std::next(it).base());
}

void Log::WriteBelow(const LogSink& from, LogLevel level, std::string_view text) {
  std::lock_guard<std::recursive_mutex> lock(SinkMutex());
  auto& sinks = Sinks();
  auto it = std::find(sinks.begin(), sinks.end(), &from);
  // The first test covers the bottom sink, which has nothing below it; the second covers a sink
  // that is not on the stack.
  if (it == sinks.begin() || it == sinks.end()) {
    WriteToStderr(level, text);
    return;
  }
  (*std::prev(it))->Write(level, text);
}

void Log::WriteToStderr(LogLevel level, std::string_view text) {
  std::string_view prefix = level == LogLevel::Info ? std::string_view() : LevelName(level);
  if (!prefix.empty())
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(prefix.size()), prefix.data(), static_cast<int>(text.size()),
                 text.data());
  else
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

std::string_view Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "Info";
    case LogLevel::Warning:
      return "Warning";
    case LogLevel::Error:
      return "Error";
  }
  return "Info";
}

}  // namespace engine
