#include "world/SchedulePoint.h"

#include <string>

namespace {

// An enumeration field written as its name ("WORK") or its number; numbers outside the named values are refused
// (the registry's generic enum reader would take any number).
template <class E, size_t N>
std::string ReadNamedEnum(const nlohmann::json& v, E& out, const std::array<engine::EnumName<E>, N>& names) {
  for (const auto& entry : names) {
    if ((v.is_string() && v.get<std::string>() == entry.name) ||
        (v.is_number_integer() && v.get<int>() == static_cast<int>(entry.value))) {
      out = entry.value;
      return "";
    }
  }
  std::string expected = "expected one of";
  for (const auto& entry : names) expected += " " + std::string(entry.name);
  return expected + " (or 0.." + std::to_string(N - 1) + ")";
}

}  // namespace

void SchedulePoint::DescribeFields(engine::FieldList<SchedulePoint>& f) {
  f.AddCustom("scheduleType", [](SchedulePoint& p, const nlohmann::json& v) {
    return ReadNamedEnum(v, p.scheduleType, EnumNames(ScheduleType{}));
  });
  f.AddCustom("workType", [](SchedulePoint& p, const nlohmann::json& v) {
    return ReadNamedEnum(v, p.workType, EnumNames(WorkType{}));
  });
  f.AddCustom("time", [](SchedulePoint& p, const nlohmann::json& v) -> std::string {
    if (!v.is_number() || v.get<float>() < 0.f) return "expected a number of seconds (0 or more)";
    p.time = v.get<float>();
    return "";
  });
}
