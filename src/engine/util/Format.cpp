/*
 * Turns numbers into text through strings of decimal digits, so that rounding, grouping and
 * padding work on digits and not on binary values. The number functions build a Decimal, which
 * Fixed, Custom or General then writes out; FormatText parses the items of a text and lets
 * FormatArg::ToString pick the route for each argument. A Decimal cannot hold infinity or NaN, so
 * those become text before one is built. Malformed items are logged and copied unchanged, and the
 * rest of the text is still formatted.
 */
#include "engine/util/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "engine/util/Log.h"

namespace engine {
namespace {

// Rounding to this many significant digits hides binary noise: 0.1 + 0.2 comes out as 0.3, not
// 0.30000000000000004.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;

// |value| = 0.d1 d2 d3 ... x 10^point; `digits` has no leading or trailing zeros and is empty for zero.
struct Decimal {
  // 1250 is held as "125" with point 4, and 0.05 as "5" with point -1.
  std::string digits;
  int point = 0;
  bool negative = false;

  bool zero() const { return digits.empty(); }
  // Positions outside the stored digits read as '0', which supplies both the left padding and the
  // trailing zeros that were stripped, such as the last digit of 1250.
  char IntDigit(int i, int count) const {  // i-th of `count` integer digits, left-padded with zeros
    const int index = i - (count - point);
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
  }
  char FracDigit(int j) const {
    const int index = point + j;
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
  }
  int IntCount() const { return zero() || point < 0 ? 0 : point; }
  // A negative point adds the zeros after the decimal point: 0.05 has 1 - (-1) = 2 fractional
  // digits.
  int FracCount() const { return zero() ? 0 : std::max(0, static_cast<int>(digits.size()) - point); }
};

void Normalise(Decimal& d) {
  std::size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  d.digits.erase(0, lead);
  // Each leading zero removed moves the point down by one to keep the value, while trailing zeros
  // can go without adjustment.
  d.point -= static_cast<int>(lead);
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.point = 0;
}

// The C library prints the correctly rounded digits; only the digits and the exponent are read back, so the
// locale's decimal separator does not matter.
Decimal FromFloating(double value, int significant) {
  Decimal d;
  // The sign of negative zero is kept here; the writers leave out the minus when no digits remain.
  d.negative = std::signbit(value);
  if (value == 0.0) return d;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, std::fabs(value));
  const char* c = buffer;
  for (; *c && *c != 'e'; ++c)
    if (*c >= '0' && *c <= '9') d.digits += *c;
  const int exponent = *c == 'e' ? std::atoi(c + 1) : 0;
  // The printed form has one digit before its separator, the Decimal none, hence the extra one:
  // 125 prints as 1.25e+02 and gets point 3.
  d.point = exponent + 1;
  Normalise(d);
  return d;
}

Decimal FromInteger(long long value) {
  Decimal d;
  d.negative = value < 0;
  // Negated as unsigned because the lowest long long has no positive counterpart and negating it
  // directly would overflow.
  unsigned long long magnitude = d.negative ? 0ull - static_cast<unsigned long long>(value) : value;
  d.digits = std::to_string(magnitude);
  d.point = static_cast<int>(d.digits.size());
  Normalise(d);
  return d;
}

Decimal FromUnsigned(unsigned long long value) {
  Decimal d;
  d.digits = std::to_string(value);
  d.point = static_cast<int>(d.digits.size());
  Normalise(d);
  return d;
}

// Half away from zero on the decimal digits.
void RoundTo(Decimal& d, int decimals) {
  if (d.zero()) return;
  // Number of stored digits that survive: 1.25 at one decimal keeps 1 + 1 = 2, and the dropped 5
  // rounds it up to 1.3.
  const int keep = d.point + decimals;
  if (keep >= static_cast<int>(d.digits.size())) return;
  // Even the first digit lies beyond the rounding position, so the value is below half a unit:
  // 0.04 at no decimals is zero. When keep is exactly 0 the first digit still decides, so 0.05 at
  // one decimal becomes 0.1.
  if (keep < 0) {
    d.digits.clear();
    Normalise(d);
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    // The carry runs left through nines. 9.99 at one decimal keeps "99", which turns to "00",
    // gains a leading 1 and moves the point from 1 to 2, giving 10.
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  Normalise(d);
}

// Texts come from content files, so an item may carry any number of digits: reading saturates at `limit`.
constexpr std::size_t kMaxIndex = 1000000;
constexpr std::size_t kMaxAlignment = 1000;

// Advances `pos` past the digits. No digits and a written 0 both return 0, so callers compare
// `pos` before and after to tell them apart. Capping at every step keeps the multiplication from
// overflowing however long the number is.
std::size_t ReadCount(std::string_view text, std::size_t& pos, std::size_t limit) {
  std::size_t value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = std::min(limit, value * 10 + static_cast<std::size_t>(text[pos++] - '0'));
  }
  return value;
}

std::string SpecialText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

std::string IntegerPart(const Decimal& d, int minDigits, bool grouped) {
  const int count = std::max(d.IntCount(), minDigits);
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += d.IntDigit(i, count);
    // A comma follows a digit when a multiple of three digits is still to come, so 1234567 gets
    // one after the 1 and one after the 4. Padding zeros count as digits here.
    const int remaining = count - 1 - i;
    if (grouped && remaining > 0 && remaining % 3 == 0) out += ',';
  }
  return out;
}

std::string Fixed(Decimal d, int decimals, bool grouped) {
  decimals = std::clamp(decimals, 0, 99);
  RoundTo(d, decimals);
  // The sign is decided after rounding, so -0.001 at two decimals prints "0.00" without a minus.
  std::string out = (d.negative && !d.zero()) ? "-" : "";
  out += IntegerPart(d, 1, grouped);
  if (decimals > 0) {
    out += '.';
    for (int j = 0; j < decimals; ++j) out += d.FracDigit(j);
  }
  return out;
}

// ---- custom patterns ----

struct PatternInfo {
  int intPlaces = 0;   // "0" and "#" before the point
  int minInt = 0;      // places from the first "0" before the point to the point
  int fracPlaces = 0;  // places after the point
  int minFrac = 0;     // places after the point up to the last "0"
  // Set by a comma between two integer places, as in "#,##0".
  bool grouped = false;
  // Commas after the last integer place, before the point or the end; each divides the value by
  // 1000.
  int scaleCommas = 0;
  // Each one multiplies the value by 100 and is also printed.
  int percents = 0;
};

// Calls `visit(kind, c)` for each pattern element: 'p' place ('0'/'#'), '.', ',', '%' or 'l' literal character.
template <class F>
void WalkPattern(std::string_view pattern, F&& visit) {
  // Analyse and Custom both read patterns through this walk, so their place counts agree. A
  // backslash or quotes turn pattern characters into literals; an unclosed quote runs to the end,
  // and a lone final backslash yields nothing.
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '0' || c == '#') {
      visit('p', c);
    } else if (c == '.' || c == ',' || c == '%') {
      visit(c, c);
    } else if (c == '\\') {
      if (i + 1 < pattern.size()) visit('l', pattern[++i]);
    } else if (c == '\'' || c == '"') {
      for (++i; i < pattern.size() && pattern[i] != c; ++i) visit('l', pattern[i]);
    } else {
      visit('l', c);
    }
  }
}

// Collects the counts Custom needs before it can write the first digit. "#,##0.0#" gives 4 integer
// places, minInt 1, 2 fraction places, minFrac 1 and grouping.
PatternInfo Analyse(std::string_view pattern) {
  PatternInfo info;
  bool fraction = false;
  bool firstZeroSeen = false;
  int pendingCommas = 0;
  int fracIndex = 0;
  WalkPattern(pattern, [&](char kind, char c) {
    if (kind == 'p') {
      if (fraction) {
        ++fracIndex;
        ++info.fracPlaces;
        if (c == '0') info.minFrac = fracIndex;
      } else {
        // A comma's meaning depends on what follows: another integer place makes it a group
        // separator, while the point or the end makes it a scaling comma. "#,##0," has one of
        // each.
        if (pendingCommas > 0) info.grouped = true;
        pendingCommas = 0;
        ++info.intPlaces;
        if (c == '0') firstZeroSeen = true;
        // Every place from the first '0' on is mandatory, even a '#', so "0##" needs three digits.
        if (firstZeroSeen) ++info.minInt;
      }
    } else if (kind == '.') {
      if (!fraction) {
        info.scaleCommas = pendingCommas;
        pendingCommas = 0;
      }
      fraction = true;
    } else if (kind == ',') {
      if (!fraction && info.intPlaces > 0) ++pendingCommas;
    } else if (kind == '%') {
      ++info.percents;
    }
  });
  if (!fraction) info.scaleCommas = pendingCommas;
  return info;
}

std::string Custom(Decimal d, std::string_view pattern) {
  const PatternInfo info = Analyse(pattern);
  // Scaling only shifts the point: 0.125 with "0.0%" goes from point 0 to 2 and prints "12.5%". It
  // must precede rounding, which applies to the digits finally shown.
  if (!d.zero()) d.point += 2 * info.percents - 3 * info.scaleCommas;
  RoundTo(d, info.fracPlaces);
  const int intCount = std::max(d.IntCount(), info.minInt);
  // '#' places print only as far as the value has digits: 1.5 with "0.0##" shows one, with "0.00"
  // two. minFrac cannot exceed fracPlaces, as the clamp requires.
  const int fracShown = std::clamp(d.FracCount(), info.minFrac, info.fracPlaces);

  std::string out = (d.negative && !d.zero()) ? "-" : "";
  bool fraction = false;
  bool intWritten = false;
  int place = 0;
  int fracIndex = 0;
  auto writeInt = [&](int i) {
    out += d.IntDigit(i, intCount);
    const int remaining = intCount - 1 - i;
    if (info.grouped && remaining > 0 && remaining % 3 == 0) out += ',';
  };
  auto writeAllInt = [&] {
    for (int i = 0; i < intCount; ++i) writeInt(i);
    intWritten = true;
  };
  WalkPattern(pattern, [&](char kind, char c) {
    if (kind == 'p' && !fraction) {
      if (place == 0) {
        // Digits that outnumber the places are written ahead of the first one: 1234 with "0"
        // writes 123 here and the 4 at the place itself.
        for (int i = 0; i < intCount - info.intPlaces; ++i) writeInt(i);
      }
      const int fromRight = info.intPlaces - 1 - place;
      // Places are matched to digits from the right, so literals stay in position: 12345 with
      // "00-00" gives "123-45". A '#' left of the leading digit writes nothing.
      if (fromRight < intCount) writeInt(intCount - 1 - fromRight);
      ++place;
      intWritten = true;
    } else if (kind == 'p') {
      if (fracIndex < fracShown) out += d.FracDigit(fracIndex);
      ++fracIndex;
    } else if (kind == '.') {
      if (fraction) return;
      // With no place before the point, the integer digits are written now: 12.5 with ".00" gives
      // "12.50", while 0.5 gives ".50".
      if (!intWritten) writeAllInt();
      fraction = true;
      // The point is left out when no fraction digit follows, so 2 with "0.##" prints "2".
      if (fracShown > 0) out += '.';
    } else if (kind == ',') {
      // group separators and scaling are applied by the digit places
    } else if (kind == '%') {
      out += '%';
    } else {
      out += c;
    }
  });
  return out;
}

// Accepts one letter and at most two digits, such as "N" or "F1"; anything else is treated as a
// custom pattern by the caller. A precision of -1 means none was given, and `letter` is set in
// upper case.
bool IsStandardFormat(std::string_view format, char& letter, int& precision) {
  if (format.empty() || format.size() > 3) return false;
  const char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  precision = -1;
  if (format.size() > 1) {
    precision = 0;
    for (char digit : format.substr(1)) {
      if (digit < '0' || digit > '9') return false;
      precision = precision * 10 + (digit - '0');
    }
  }
  letter = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
  return letter == 'F' || letter == 'N' || letter == 'D' || letter == 'G';
}

// Shortest digits that read back as the same value.
template <class T>
Decimal Shortest(T value, int maxDigits) {
  for (int digits = 1; digits < maxDigits; ++digits) {
    Decimal d = FromFloating(static_cast<double>(value), digits);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, std::fabs(static_cast<double>(value)));
    char* end = nullptr;
    // A float must be read back as a float: 0.1f widened to double differs from the double nearest
    // 0.1, so strtod would reject the single digit 1.
    if constexpr (std::is_same_v<T, float>) {
      if (std::strtof(buffer, &end) == std::fabs(value)) return d;
    } else {
      if (std::strtod(buffer, &end) == std::fabs(value)) return d;
    }
  }
  // No test is needed here, since 17 digits identify any double and 9 any float.
  return FromFloating(static_cast<double>(value), maxDigits);
}

std::string General(const Decimal& d, int precision) {
  if (d.zero()) return "0";
  std::string out = d.negative ? "-" : "";
  const int count = static_cast<int>(d.digits.size());
  // Plain notation holds while the point stays within the larger of digit count and precision. For
  // doubles 1e14 prints in full and 1e15, with point 16, as "1E+15"; 0.0001 stays plain and
  // 0.00001 becomes "1E-05".
  if (d.point > std::max(count, precision) || d.point < -3) {
    out += d.digits[0];
    if (count > 1) out += "." + d.digits.substr(1);
    const int exponent = d.point - 1;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + buffer;
  }
  out += d.point > 0 ? IntegerPart(d, 1, false) : "0";
  if (d.FracCount() > 0) {
    out += '.';
    for (int j = 0; j < d.FracCount(); ++j) out += d.FracDigit(j);
  }
  return out;
}

// `plain` is the ready-made default text, returned for an empty format and for 'G' with any
// precision.
std::string FormatDecimal(const Decimal& d, std::string_view format, const std::string& plain) {
  if (format.empty()) return plain;
  char letter = 0;
  int precision = -1;
  if (IsStandardFormat(format, letter, precision)) {
    switch (letter) {
      case 'F':
        return Fixed(d, precision < 0 ? 2 : precision, false);
      case 'N':
        return Fixed(d, precision < 0 ? 2 : precision, true);
      case 'D': {
        Decimal whole = d;
        // Fractions are rounded away first, so 2.5 with "D" gives "3"; the precision is a minimum
        // width, so 7 with "D3" gives "007".
        RoundTo(whole, 0);
        std::string out = (whole.negative && !whole.zero()) ? "-" : "";
        return out + IntegerPart(whole, std::max(precision, 1), false);
      }
      default:
        return plain;
    }
  }
  return Custom(d, format);
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
  if (!std::isfinite(value)) return SpecialText(value);
  return Custom(FromFloating(value, kDoubleDigits), pattern);
}

std::string FormatNumber(float value, std::string_view pattern) {
  if (!std::isfinite(value)) return SpecialText(value);
  // At 15 digits the widened 0.1f would show as 0.100000001490116 under a long enough pattern.
  return Custom(FromFloating(value, kFloatDigits), pattern);
}

std::string FormatNumber(long long value, std::string_view pattern) { return Custom(FromInteger(value), pattern); }

std::string FormatFixed(double value, int decimals, bool grouped) {
  if (!std::isfinite(value)) return SpecialText(value);
  return Fixed(FromFloating(value, kDoubleDigits), decimals, grouped);
}

std::string FormatFixed(float value, int decimals, bool grouped) {
  if (!std::isfinite(value)) return SpecialText(value);
  return Fixed(FromFloating(value, kFloatDigits), decimals, grouped);
}

std::string FormatDefault(double value) {
  if (!std::isfinite(value)) return SpecialText(value);
  // The digits come from the shortest round trip; the 15 only sets where exponent notation begins.
  return General(Shortest(value, 17), kDoubleDigits);
}

std::string FormatDefault(float value) {
  if (!std::isfinite(value)) return SpecialText(value);
  return General(Shortest(value, 9), kFloatDigits);
}

std::string FormatArg::ToString(std::string_view format) const {
  switch (kind_) {
    case Kind::Int:
      return FormatDecimal(FromInteger(int_), format, std::to_string(int_));
    case Kind::UInt:
      return FormatDecimal(FromUnsigned(uint_), format, std::to_string(uint_));
    case Kind::Float:
      if (!std::isfinite(float_)) return SpecialText(float_);
      return FormatDecimal(FromFloating(float_, kFloatDigits), format, FormatDefault(float_));
    case Kind::Double:
      if (!std::isfinite(double_)) return SpecialText(double_);
      return FormatDecimal(FromFloating(double_, kDoubleDigits), format, FormatDefault(double_));
    case Kind::Text:
      // Text arguments ignore any format given in the item.
      return text_;
  }
  return text_;
}

// Copies the pattern and replaces each {index,alignment:format} item; alignment and format are
// optional. "{0,5:F1}" with the double 2.25 formats "2.3" and pads it to "  2.3".
std::string FormatText(std::string_view pattern, std::initializer_list<FormatArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  auto broken = [&](std::string_view item, const char* why) {
    Log::Warning("[Format] " + std::string(why) + " '" + std::string(item) + "' in \"" + std::string(pattern) + "\"");
    out.append(item);
  };
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '}') {
      out += '}';
      // A doubled brace prints once, and a lone closing brace is printed as it stands.
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    // The first closing brace ends the item, so a format cannot contain one, not even in quotes.
    const std::size_t close = pattern.find('}', i);
    if (close == std::string_view::npos) {
      broken(pattern.substr(i), "unclosed item");
      break;
    }
    const std::string_view item = pattern.substr(i, close - i + 1);
    const std::string_view body = pattern.substr(i + 1, close - i - 1);
    // Moved before parsing, so each `continue` below resumes after the item.
    i = close;

    std::size_t pos = 0;
    std::size_t start = pos;
    const std::size_t index = ReadCount(body, pos, kMaxIndex);
    bool ok = pos > start;
    int alignment = 0;
    if (ok && pos < body.size() && body[pos] == ',') {
      ++pos;
      const bool left = pos < body.size() && body[pos] == '-';
      if (left) ++pos;
      start = pos;
      // Reading up to one past the maximum tells a width that is too large, which is warned about,
      // from exactly 1000.
      const std::size_t width = ReadCount(body, pos, kMaxAlignment + 1);
      ok = pos > start;
      if (ok && width > kMaxAlignment)
        Log::Warning("[Format] alignment of '" + std::string(item) + "' cut to " + std::to_string(kMaxAlignment) +
                     " in \"" + std::string(pattern) + "\"");
      alignment = static_cast<int>(std::min(width, kMaxAlignment));
      if (left) alignment = -alignment;
    }
    std::string_view itemFormat;
    if (ok && pos < body.size()) {
      // Whatever follows index and alignment must start with a colon; a stray space, as in "{0 }",
      // makes the item broken.
      ok = body[pos] == ':';
      itemFormat = body.substr(pos + 1);
    }
    if (!ok) {
      broken(item, "broken item");
      continue;
    }
    if (index >= args.size()) {
      broken(item, "no argument for");
      continue;
    }
    std::string text = (args.begin() + index)->ToString(itemFormat);
    const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
    // Alignment only pads and never cuts: positive widths put the spaces before the text, negative
    // ones after it.
    if (text.size() < width) {
      if (alignment > 0)
        text.insert(0, width - text.size(), ' ');
      else
        text.append(width - text.size(), ' ');
    }
    out += text;
  }
  return out;
}

}  // namespace engine
