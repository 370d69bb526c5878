#include "engine/util/AnalyticsSink.h"

#include "engine/util/Format.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

std::string ValueText(const AnalyticsValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&value)) return FormatDefault(*d);
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
  return std::get<std::string>(value);
}

}  // namespace

void AnalyticsSink::Send(std::string_view name, const AnalyticsValues& values) {
  // Kept before it is logged, so a log sink that hears the line finds the event it describes at the back.
  sent_.push_back(AnalyticsEvent{std::string(name), values});
  if (sent_.size() > kKeptEvents) sent_.pop_front();
  Log::Info(Describe(sent_.back()));
}

std::string AnalyticsSink::Describe(const AnalyticsEvent& event) {
  std::string out = "event " + event.name + " {";
  for (std::size_t i = 0; i < event.values.size(); ++i) {
    if (i > 0) out += ", ";
    out += event.values[i].first + ": " + ValueText(event.values[i].second);
  }
  out += "}";
  return out;
}

}  // namespace engine
