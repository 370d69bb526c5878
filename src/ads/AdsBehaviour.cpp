/*
 * Keeps the process-wide advert mode in one atomic and translates between modes and their words
 * through a single table, so a new mode needs a row there before it can be parsed or named.
 */
#include "ads/AdsBehaviour.h"

#include <atomic>

namespace {
std::atomic<AdsBehaviour> current{AdsBehaviour::Fill};

constexpr struct {
  AdsBehaviour value;
  const char* name;
} kNames[] = {{AdsBehaviour::Fill, "fill"},
              {AdsBehaviour::NoFill, "nofill"},
              {AdsBehaviour::Fail, "fail"},
              {AdsBehaviour::EarlyClose, "early-close"},
              {AdsBehaviour::Off, "off"}};
}  // namespace

AdsBehaviour AdsBehaviourSetting::Get() { return current.load(); }

void AdsBehaviourSetting::Set(AdsBehaviour behaviour) { current.store(behaviour); }

// The whole text must match, case included: "early-close" is found, "Fill" gives nullopt.
std::optional<AdsBehaviour> AdsBehaviourSetting::Parse(const std::string& text) {
  for (const auto& n : kNames)
    if (text == n.name) return n.value;
  return std::nullopt;
}

std::string AdsBehaviourSetting::Name(AdsBehaviour behaviour) {
  for (const auto& n : kNames)
    if (behaviour == n.value) return n.name;
  return "fill";
}
