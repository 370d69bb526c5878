/*
 * Turns calendar fields into a count of seconds and back with integer arithmetic alone, and reads
 * date texts in two stages. Tokenize cuts the text into numbers, words and separators; Parse then
 * collects the numbers in order, lets ReadWord judge the words, decides which number is year,
 * month and day, checks the ranges and hands the result to FromCivil. Both formatters go the other
 * way through CivilFromSeconds. No zone conversion happens in either direction, and nothing is
 * kept between calls.
 */
#include "data/DateText.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/scene/World.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Counts years from March, so a leap day falls at the end of its year and the month formula needs
// no leap case. For 1 January 1970, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 *
// 146097 + 135080 - 719468 gives day 0.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  std::int64_t year;
  int month, day, hour, minute, second;
};

Civil CivilFromSeconds(std::int64_t seconds) {
  // Rounds down for negative input too, so rest stays within 0 to 86399: -1 gives day -1 and rest
  // 86399, which is 23:59:59 of the day before.
  std::int64_t days = seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
  std::int64_t rest = seconds - days * kSecondsPerDay;
  std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. On the last day of an era, doe 146096 becomes
  // 145999 and yields 399, where a plain division would give 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  Civil c{};
  c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the previous March-based year, so the calendar year is one
  // higher.
  c.year = yoe + era * 400 + (c.month <= 2 ? 1 : 0);
  c.hour = static_cast<int>(rest / 3600);
  c.minute = static_cast<int>(rest / 60 % 60);
  c.second = static_cast<int>(rest % 60);
  return c;
}

bool IsLeap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, since it indexes the table unchecked.
int DaysInMonth(long long y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

struct Token {
  enum Kind { Number, Separator, Word } kind = Number;
  long long value = 0;
  // Counts leading zeros as well; Parse recognises a year by its four digits, not by its value.
  int digits = 0;
  char separator = 0;
  std::string word;  // lower case, dots removed
};

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool Tokenize(std::string_view text, std::vector<Token>& tokens) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= '0' && c <= '9') {
      Token t;
      t.kind = Token::Number;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Ten digits or more reject the whole text, which keeps every value within an int.
        if (++t.digits > 9) return false;
        t.value = t.value * 10 + (text[i] - '0');
        ++i;
      }
      tokens.push_back(t);
    } else if (IsAsciiLetter(c) || c >= 0x80) {
      Token t;
      t.kind = Token::Word;
      while (i < text.size()) {
        unsigned char d = static_cast<unsigned char>(text[i]);
        if (IsAsciiLetter(d)) {
          t.word.push_back(static_cast<char>(d | 0x20));
        } else if (d >= 0x80) {
          t.word.push_back(static_cast<char>(d));
        } else if (d == '.' && i + 1 < text.size() && IsAsciiLetter(static_cast<unsigned char>(text[i + 1]))) {
          // "a.m.": the dots of a marker belong to the word
        } else if (d == '.' && !t.word.empty() && IsAsciiLetter(static_cast<unsigned char>(t.word.back()))) {
          ++i;  // the closing dot of "a.m."
          break;
        } else {
          break;
        }
        ++i;
      }
      tokens.push_back(t);
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0) {
      ++i;
    } else {
      Token t;
      t.kind = Token::Separator;
      t.separator = static_cast<char>(c);
      tokens.push_back(t);
      ++i;
    }
  }
  return true;
}

enum class Marker { None, Am, Pm };

// False means an unknown word, which makes Parse give up. The last four words are accepted but
// leave the marker as it was, so a "Z" shifts nothing.
bool ReadWord(const std::string& w, Marker& marker) {
  // Morning and afternoon markers of the languages the game ships in, besides English.
  static const char* const am[] = {"am", "\xE5\x8D\x88\xE5\x89\x8D", "\xE4\xB8\x8A\xE5\x8D\x88",
                                   "\xEC\x98\xA4\xEC\xA0\x84"};
  static const char* const pm[] = {"pm", "\xE5\x8D\x88\xE5\xBE\x8C", "\xE4\xB8\x8B\xE5\x8D\x88",
                                   "\xEC\x98\xA4\xED\x9B\x84"};
  for (const char* a : am)
    if (w == a) {
      marker = Marker::Am;
      return true;
    }
  for (const char* p : pm)
    if (w == p) {
      marker = Marker::Pm;
      return true;
    }
  return w == "t" || w == "z" || w == "utc" || w == "gmt";
}

}  // namespace

// Checks no ranges; Parse does that before calling.
std::int64_t DateText::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  return DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600LL + minute * 60LL + second;
}

std::string DateText::Format(std::int64_t localSeconds) {
  Civil c = CivilFromSeconds(localSeconds);
  char text[48];
  // The padding to four digits matters for reading back, because Parse takes a leading year only
  // when it has exactly four.
  std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d", static_cast<long long>(c.year), c.month, c.day,
                c.hour, c.minute, c.second);
  return text;
}

std::string DateText::FormatUs(std::int64_t localSeconds) {
  Civil c = CivilFromSeconds(localSeconds);
  int hour12 = c.hour % 12 == 0 ? 12 : c.hour % 12;
  char text[48];
  std::snprintf(text, sizeof text, "%d/%d/%lld %d:%02d:%02d %s", c.month, c.day, static_cast<long long>(c.year), hour12,
                c.minute, c.second, c.hour < 12 ? "AM" : "PM");
  return text;
}

std::optional<std::int64_t> DateText::Parse(std::string_view text) {
  std::vector<Token> tokens;
  if (!Tokenize(text, tokens)) return std::nullopt;
  std::vector<const Token*> numbers;
  std::vector<char> after;  // the separator that follows each number (0 when none)
  Marker marker = Marker::None;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == Token::Number) {
      numbers.push_back(&t);
      // Blanks produce no token, so in "5. 3. 2024" the dot still directly follows its number.
      after.push_back(i + 1 < tokens.size() && tokens[i + 1].kind == Token::Separator ? tokens[i + 1].separator : 0);
    } else if (t.kind == Token::Word) {
      if (!ReadWord(t.word, marker)) return std::nullopt;
    } else if ((t.separator == '+' || t.separator == '-') && numbers.size() >= 5) {
      break;  // a zone offset after the time: the clock time is taken as written
    } else if (t.separator == '+') {
      return std::nullopt;
    }
  }
  // A fraction of a second (after seconds, separated by '.' or ',') is dropped.
  if (numbers.size() == 7 && (after[5] == '.' || after[5] == ',')) numbers.pop_back();
  // Date only, date with hour and minute, or date with seconds. An hour without minutes is
  // refused, so numbers[3] and numbers[4] both exist whenever there is a time.
  if (numbers.size() != 3 && numbers.size() != 5 && numbers.size() != 6) return std::nullopt;

  long long year = 0, month = 0, day = 0;
  const Token& a = *numbers[0];
  const Token& b = *numbers[1];
  const Token& c = *numbers[2];
  if (a.digits == 4) {
    year = a.value, month = b.value, day = c.value;
  } else if (c.digits == 4) {
    year = c.value;
    // Only en-US puts the month first, and its general form always carries AM/PM after the time; a slash date with
    // a 24-hour time and no marker ("05/03/2024 14:07:09") comes from a day-first language.
    const bool hasTime = numbers.size() >= 5;
    bool monthFirst = after[0] == '/' && !(hasTime && marker == Marker::None);
    // The two corrections cannot undo each other, as each needs the other number to be at most 12.
    // "25/3/2024 2:07:09 PM" starts month-first and becomes 25 March; "3/25/2024 14:07:09" starts
    // day-first and becomes March 25. With both above 12, the range check below rejects the date.
    if (monthFirst && a.value > 12 && b.value <= 12) monthFirst = false;
    if (!monthFirst && b.value > 12 && a.value <= 12) monthFirst = true;
    month = monthFirst ? a.value : b.value;
    day = monthFirst ? b.value : a.value;
  } else {
    return std::nullopt;
  }
  long long hour = 0, minute = 0, second = 0;
  if (numbers.size() >= 5) {
    hour = numbers[3]->value;
    minute = numbers[4]->value;
    if (numbers.size() == 6) second = numbers[5]->value;
  }
  // 12 PM stays 12 and 12 AM becomes 0. An hour already in 24-hour form, such as 14 with PM, is
  // left alone.
  if (marker == Marker::Pm && hour < 12) hour += 12;
  if (marker == Marker::Am && hour == 12) hour = 0;
  // The month test must come before DaysInMonth, which relies on short-circuit evaluation to get a
  // valid index.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, static_cast<int>(month)))
    return std::nullopt;
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return FromCivil(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), static_cast<int>(hour),
                   static_cast<int>(minute), static_cast<int>(second));
}

std::int64_t DateText::ParseOrFallback(const std::optional<std::string>& text) {
  if (!text) return kFallback;
  // An absent text and a malformed one give the same result, so callers cannot tell them apart.
  return Parse(*text).value_or(kFallback);
}

std::int64_t DateText::Now() {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return kFallback;
  // The cast alone would round towards zero; floor keeps times before 1970 in the right second, so
  // -0.5 becomes -1.
  return static_cast<std::int64_t>(std::floor(world->time().wallClockSeconds()));
}
