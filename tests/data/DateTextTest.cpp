/*
 * Pins down which date notations are understood and what each one means, then which are refused,
 * and finally that written dates read back to the same second. Parse yields an empty optional for
 * text it cannot read, while ParseOrFallback turns that into a fixed date. A time zone in the text
 * does not shift the clock time.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DateText.h"

namespace {

// Day and month are both below 13, so 3/5 and 5/3 are each valid dates and a wrong choice of order
// shows in the result. The afternoon hour does the same for AM and PM.
const std::int64_t kMarch5 = DateText::FromCivil(2024, 3, 5, 14, 7, 9);

TEST(DateTextTest, ReadsTheFormsOtherDevicesWrite) {
  struct Case {
    const char* text;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"3/5/2024 2:07:09 PM", kMarch5},          // en-US general form
      {"3/5/2024 2:07 PM", kMarch5 - 9},         // without seconds
      {"2024-03-05T14:07:09", kMarch5},          // ISO 8601
      {"2024-03-05T14:07:09.1234567", kMarch5},  // with a fraction
      {"2024-03-05T14:07:09+01:00", kMarch5},    // with a zone: the clock time as written
      {"2024-03-05T14:07:09Z", kMarch5},
      {"2024-03-05 14:07:09", kMarch5},
      {"05/03/2024 14:07:09", kMarch5},                                      // 24-hour, no AM/PM: day first
      {"5/3/2024 09:07:09", DateText::FromCivil(2024, 3, 5, 9, 7, 9)},       // also before noon
      {"25/03/2024 14:07:09", DateText::FromCivil(2024, 3, 25, 14, 7, 9)},   // day first when the first is > 12
      {"03/25/2024 14:07:09", DateText::FromCivil(2024, 3, 25, 14, 7, 9)},   // month first when nothing else fits
      {"05/03/2024 2:07:09 PM", DateText::FromCivil(2024, 5, 3, 14, 7, 9)},  // with AM/PM: month first (en-US)
      {"05/03/2024", DateText::FromCivil(2024, 5, 3)},                       // a bare date: month first
      {"05.03.2024 14:07:09", kMarch5},                                      // dots: day first
      {"2024/03/05 14:07:09", kMarch5},                                      // year first
      {"2024. 3. 5. \xEC\x98\xA4\xED\x9B\x84 2:07:09", kMarch5},             // Korean afternoon marker
      {"12/31/1999 12:00:00 AM", DateText::FromCivil(1999, 12, 31, 0, 0, 0)},
      {"1/1/2000 12:30:00 PM", DateText::FromCivil(2000, 1, 1, 12, 30, 0)},
      {"2/29/2024", DateText::FromCivil(2024, 2, 29)},
  };
  for (const Case& c : cases) {
    auto parsed = DateText::Parse(c.text);
    // Stops at the first text that is not read, because the next line dereferences the result.
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.expected) << c.text;
  }
}

TEST(DateTextTest, RefusesWhatIsNoDate) {
  // Among these are a day that February lacks, a 13 that fits no month in either order, hour 25, a
  // two-digit year, a month written as a word and a date without a day.
  for (const char* text : {"", "soon", "2/30/2024", "13/13/2024", "2024-03-05T25:00:00", "3/5/24 2:07 PM",
                           "12345678901/1/2024", "March 5, 2024", "2024-03"}) {
    EXPECT_FALSE(DateText::Parse(text).has_value()) << text;
  }
  // Unreadable text and an absent value end in the same date, the first of January 1999.
  EXPECT_EQ(DateText::ParseOrFallback(std::string("garbage")), DateText::kFallback);
  EXPECT_EQ(DateText::ParseOrFallback(std::nullopt), DateText::kFallback);
  EXPECT_EQ(DateText::Format(DateText::kFallback), "1999-01-01T00:00:00");
}

TEST(DateTextTest, WrittenFormReadsBackExactly) {
  // Includes the leap day of 2000 and the last second of a year, where an error in the calendar
  // arithmetic would show.
  for (std::int64_t t : {DateText::kFallback, kMarch5, DateText::FromCivil(2100, 12, 31, 23, 59, 59),
                         DateText::FromCivil(1970, 1, 1), DateText::FromCivil(2000, 2, 29, 12, 0, 0)}) {
    const std::string text = DateText::Format(t);
    // Comparing the optional itself with t also fails when nothing was parsed.
    EXPECT_EQ(DateText::Parse(text), t) << text;
    EXPECT_EQ(DateText::Parse(DateText::FormatUs(t)), t) << DateText::FormatUs(t);
  }
  EXPECT_EQ(DateText::FormatUs(kMarch5), "3/5/2024 2:07:09 PM");
  EXPECT_EQ(DateText::Format(kMarch5), "2024-03-05T14:07:09");
}

}  // namespace
