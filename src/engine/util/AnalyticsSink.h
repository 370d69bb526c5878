#pragma once
// Stand-in for the analytics services: writes each event to the engine log as "event <name> {key: value, ...}" and
// keeps the latest events so tests can read what was sent. Owned by whoever sends analytics (the game's analytics
// manager); names arrive already normalised (NormalizeAnalyticsName).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::int64_t, double, std::string, bool>;
// Named values in the order they were given.
using AnalyticsValues = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
  std::string name;
  AnalyticsValues values;
};

class AnalyticsSink {
 public:
  static constexpr std::size_t kKeptEvents = 256;

  void Send(std::string_view name, const AnalyticsValues& values = {});
  // The last kKeptEvents events, oldest first.
  const std::deque<AnalyticsEvent>& sent() const { return sent_; }
  void Clear() { sent_.clear(); }

  // "event name {a: 1, b: text}"; "event name {}" without values.
  static std::string Describe(const AnalyticsEvent& event);

 private:
  std::deque<AnalyticsEvent> sent_;
};

}  // namespace engine
