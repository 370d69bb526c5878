#pragma once
// Dates of the save file are texts. Values are local date and time in whole seconds since 1970-01-01 00:00 (the
// scale of the world's wall clock). Reading is lenient: it takes the forms that devices in other languages write
// (en-US "3/5/2024 2:07:09 PM", day-first "05/03/2024 14:07:09", "05.03.2024 14:07:09", year-first "2024/03/05",
// Korean and Japanese markers, ISO 8601). A slash date is month-first only with an AM/PM marker (or no time at all),
// unless its numbers allow only the other order. Writing uses ISO 8601 "yyyy-MM-ddTHH:mm:ss", the one form that every
// such reader parses back the same, whatever its language.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateText {
 public:
  // 1 January 1999, 00:00: what a missing or unreadable date reads as.
  static constexpr std::int64_t kFallback = 915148800;

  static std::string Format(std::int64_t localSeconds);
  // The en-US general form ("3/5/2024 2:07:09 PM"), for tools and tests.
  static std::string FormatUs(std::int64_t localSeconds);
  static std::optional<std::int64_t> Parse(std::string_view text);
  static std::int64_t ParseOrFallback(const std::optional<std::string>& text);
  // Now on the current world's wall clock (virtual in headless runs); the fallback date when there is no world.
  static std::int64_t Now();

  static std::int64_t FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
};
