#pragma once
// Number and text formatting as the game's texts are written: composite patterns ("{0}/{1}", "+{0}", "{0:00.00}"),
// custom numeric patterns ("00.00", "#0", "0", "#,##0.#"), fixed decimals ("F1") and plain value texts.
// Same result on every device: no locale, "." as decimal point and "," as group separator.
//
// Rounding: a number is first reduced to 15 significant digits (7 for a float), then rounded to the shown decimals
// half away from zero (2.5 -> "3", -0.125 -> "-0.13" with "0.00"). A result that shows only zeros has no minus sign.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/util/EnumNames.h"

namespace engine {

// Custom numeric pattern: "0" (digit or zero), "#" (digit if any), "." (decimal point), "," (group separator between
// digit places; directly before the point or the end it divides by 1000), "%" (times 100), "\x" and '...' / "..."
// literals; anything else is copied. One section only (no ";").
std::string FormatNumber(double value, std::string_view pattern);
std::string FormatNumber(float value, std::string_view pattern);
std::string FormatNumber(long long value, std::string_view pattern);
inline std::string FormatNumber(long value, std::string_view pattern) {
  return FormatNumber(static_cast<long long>(value), pattern);
}
inline std::string FormatNumber(int value, std::string_view pattern) {
  return FormatNumber(static_cast<long long>(value), pattern);
}

// Exactly `decimals` decimals ("F1" = one decimal); `grouped` adds "," every three integer digits ("N0").
std::string FormatFixed(double value, int decimals, bool grouped = false);
std::string FormatFixed(float value, int decimals, bool grouped = false);

// The plain text of a value: integers as they are; floats in the shortest form that reads back as the same value
// ("0.1", "2.5", "100"), switching to "1E+15" form from 1e15 on (1e7 for a float) and below 1e-4; "NaN",
// "Infinity", "-Infinity".
std::string FormatDefault(double value);
std::string FormatDefault(float value);

// One argument of a composite pattern; converts implicitly from numbers, texts, booleans ("True"/"False") and
// enumerations (their EnumNames name, else the number).
class FormatArg {
 public:
  enum class Kind { Int, UInt, Float, Double, Text };

  FormatArg(int v) : kind_(Kind::Int), int_(v) {}
  FormatArg(long v) : kind_(Kind::Int), int_(v) {}
  FormatArg(long long v) : kind_(Kind::Int), int_(v) {}
  FormatArg(unsigned v) : kind_(Kind::UInt), uint_(v) {}
  FormatArg(unsigned long v) : kind_(Kind::UInt), uint_(v) {}
  FormatArg(unsigned long long v) : kind_(Kind::UInt), uint_(v) {}
  FormatArg(float v) : kind_(Kind::Float), float_(v) {}
  FormatArg(double v) : kind_(Kind::Double), double_(v) {}
  FormatArg(bool v) : kind_(Kind::Text), text_(v ? "True" : "False") {}
  FormatArg(char v) : kind_(Kind::Text), text_(1, v) {}
  FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
  FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
  FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
  template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
  FormatArg(E v) : kind_(Kind::Text), text_(EnumToString(v)) {}

  // The argument with an item format ("00.00", "F1", "N0", "D2"; empty = plain text). Texts ignore the format.
  std::string ToString(std::string_view format = {}) const;

 private:
  Kind kind_;
  long long int_ = 0;
  unsigned long long uint_ = 0;
  float float_ = 0.f;
  double double_ = 0.0;
  std::string text_;
};

// Composite formatting: "{index[,alignment][:format]}" items, "{{" and "}}" for braces. A broken item or a missing
// argument is copied as written and logged as a warning.
std::string FormatText(std::string_view pattern, std::initializer_list<FormatArg> args);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
  return FormatText(pattern, {FormatArg(args)...});
}

}  // namespace engine
