#pragma once
// The log behind the hidden debug panel: every line goes to the engine log and the latest 20 stay here, newest first,
// stamped with the wall-clock time ("03:07:09 PM - text"). An error entry is one entry of three lines: twenty dashes,
// "hh:mm:ss tt - [ERROR] - text", twenty dashes; so the cap counts messages and the ring never keeps half a frame.
// The clock is injected: the world's wall clock (virtual in headless runs). Whoever owns the panel owns this.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class DebugMode {
 public:
  static constexpr std::size_t kMaxEntries = 20;
  static constexpr std::string_view kFrameLine = "--------------------";

  // `wallClock` returns seconds since 1970-01-01 00:00 local time.
  explicit DebugMode(std::function<double()> wallClock);
  ~DebugMode();
  DebugMode(const DebugMode&) = delete;
  DebugMode& operator=(const DebugMode&) = delete;

  // The latest created DebugMode that still exists, or nullptr.
  static DebugMode* Current();
  // Writes to the engine log (as an error when isError) and keeps the entry in Current() when there is one.
  static void Log(std::string_view text, bool isError = false);

  // Keeps an entry here and writes to the engine log.
  void Add(std::string_view text, bool isError = false);
  // Newest first, at most kMaxEntries.
  const std::deque<std::string>& entries() const { return entries_; }
  // All entries joined by line breaks, newest first: the panel's text.
  std::string Text() const;
  void Clear() { entries_.clear(); }

  // "hh:mm:ss tt" of the given seconds since 1970 (12-hour clock, "AM"/"PM").
  static std::string FormatClock(double secondsSince1970);

 private:
  std::function<double()> wallClock_;
  std::deque<std::string> entries_;
};

}  // namespace engine
