/*
 * Routes debug lines to the engine log and to a short in-memory history. The static Log hands a
 * line to the newest live instance, whose Add stamps and stores it; with no instance the line
 * reaches the engine log only. Instances enter and leave a shared list of raw pointers in their
 * constructor and destructor.
 */
#include "engine/util/DebugMode.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/util/Log.h"

namespace engine {
namespace {

// Live instances, oldest first; the newest is current.
std::vector<DebugMode*>& Instances() {
  static std::vector<DebugMode*> instances;
  return instances;
}

}  // namespace

DebugMode::DebugMode(std::function<double()> wallClock) : wallClock_(std::move(wallClock)) {
  Instances().push_back(this);
}

// Erasing by value lets instances die in any order; Current then falls back to the newest
// survivor.
DebugMode::~DebugMode() { std::erase(Instances(), this); }

DebugMode* DebugMode::Current() { return Instances().empty() ? nullptr : Instances().back(); }

void DebugMode::Log(std::string_view text, bool isError) {
  if (DebugMode* current = Current()) {
    current->Add(text, isError);
    return;
  }
  isError ? engine::Log::Error(text) : engine::Log::Info(text);
}

void DebugMode::Add(std::string_view text, bool isError) {
  isError ? engine::Log::Error(text) : engine::Log::Info(text);
  // Without a clock the stamp is that of second 0, "12:00:00 AM".
  const std::string stamp = FormatClock(wallClock_ ? wallClock_() : 0.0);
  std::string entry;
  if (isError) {
    entry.append(kFrameLine).append("\n").append(stamp).append(" - [ERROR] - ").append(text);
    entry.append("\n").append(kFrameLine);
  } else {
    entry.append(stamp).append(" - ").append(text);
  }
  entries_.push_front(std::move(entry));
  while (entries_.size() > kMaxEntries) entries_.pop_back();
}

std::string DebugMode::Text() const {
  std::string out;
  for (const std::string& entry : entries_) {
    if (!out.empty()) out += '\n';
    out += entry;
  }
  return out;
}

std::string DebugMode::FormatClock(double secondsSince1970) {
  constexpr long long kDay = 24 * 60 * 60;
  long long seconds = static_cast<long long>(std::floor(secondsSince1970)) % kDay;
  // The remainder of a negative time is negative: -1 becomes 86399, which prints as "11:59:59 PM".
  if (seconds < 0) seconds += kDay;
  const int hour24 = static_cast<int>(seconds / 3600);
  const int minute = static_cast<int>(seconds / 60 % 60);
  const int second = static_cast<int>(seconds % 60);
  // Hours 0 and 12 both show as 12, while 15 shows as 3.
  const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d %s", hour12, minute, second, hour24 < 12 ? "AM" : "PM");
  return buffer;
}

}  // namespace engine
