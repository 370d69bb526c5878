/*
 * Reads the members of one JSON object by name and turns any mismatch into a ContentError. The
 * typed readers build a description of what they expect, fetch the value through Get, which also
 * records the name in read_, then check kind and range and call Fail if either is wrong. Finish
 * compares the object's keys with read_, so it belongs after the last read. FloatForJson serves
 * the opposite direction and uses no reader state.
 */
#include "data/json/JsonFieldReader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

// The JSON object is kept by reference, not copied, so it must outlive this reader. An empty path
// marks the root of the file.
JsonFieldReader::JsonFieldReader(std::string file, std::string path, const nlohmann::json& object, std::string kind)
    : file_(std::move(file)), path_(std::move(path)), object_(object), kind_(std::move(kind)) {
  if (!object_.is_object())
    throw ContentError(file_ + ": " + (path_.empty() ? std::string("the file") : "field '" + path_ + "'") +
                       ": expected an object (" + kind_ + "), found " + Describe(object_));
}

std::string JsonFieldReader::FieldPath(const std::string& name) const {
  return path_.empty() ? name : path_ + "." + name;
}

void JsonFieldReader::Fail(const std::string& name, const std::string& expected, const nlohmann::json* found) const {
  std::string message = file_ + ": field '" + FieldPath(name) + "'";
  if (found) {
    message += ": expected " + expected + ", found " + Describe(*found);
  } else {
    message += " is missing: expected " + expected;
  }
  throw ContentError(message);
}

std::string JsonFieldReader::Describe(const nlohmann::json& value) {
  if (value.is_object()) return "an object";
  if (value.is_array()) return "a list";
  // The replace handler substitutes invalid UTF-8; the default handler would throw its own
  // exception and hide the ContentError being built.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // A text of 41 characters or more becomes 37 plus three dots, so at most 40 remain.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

const nlohmann::json& JsonFieldReader::Get(const std::string& name, const std::string& expected) {
  auto it = object_.find(name);
  if (it == object_.end()) Fail(name, expected, nullptr);
  // Recorded before the caller checks the kind; Finish relies on this set to tell known fields
  // from unknown ones.
  read_.insert(name);
  return *it;
}

namespace {

// The largest 32-bit or 64-bit value as max means "no upper limit" and stays out of the message:
// (0, 2147483647) gives " of at least 0", while (1, 5) gives " from 1 to 5".
std::string Range(long long min, long long max) {
  if (max == std::numeric_limits<std::int32_t>::max() || max == std::numeric_limits<std::int64_t>::max())
    return min == std::numeric_limits<std::int32_t>::min() || min == std::numeric_limits<std::int64_t>::min()
               ? ""
               : " of at least " + std::to_string(min);
  return " from " + std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace

int JsonFieldReader::Int(const std::string& name, long long min, long long max) {
  // The cast keeps the value only if the caller's min and max themselves fit in an int.
  return static_cast<int>(Long(name, min, max));
}

std::int64_t JsonFieldReader::Long(const std::string& name, long long min, long long max) {
  const std::string expected = "a whole number" + Range(min, max);
  const nlohmann::json& v = Get(name, expected);
  // A number written as 5.0 is stored as floating point and is refused here, even though it is
  // whole.
  if (v.is_number_integer()) {
    long long x = 0;
    if (v.is_number_unsigned()) {
      unsigned long long u = v.get<unsigned long long>();
      // Without this check a value of 2^63 or more would turn negative in the cast and could pass
      // a range that allows negatives.
      if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) Fail(name, expected, &v);
      x = static_cast<long long>(u);
    } else {
      x = v.get<long long>();
    }
    if (x >= min && x <= max) return x;
  }
  Fail(name, expected, &v);
}

float JsonFieldReader::Float(const std::string& name, double min, double max, bool minExclusive) {
  std::string expected = "a decimal number";
  const bool bounded = max < static_cast<double>(std::numeric_limits<float>::max());
  if (minExclusive) {
    expected += " above " + nlohmann::json(min).dump();
  } else if (min > -static_cast<double>(std::numeric_limits<float>::max())) {
    expected += " of at least " + nlohmann::json(min).dump();
  }
  if (bounded) expected += " and at most " + nlohmann::json(max).dump();
  const nlohmann::json& v = Get(name, expected);
  if (v.is_number()) {
    double x = v.get<double>();
    // Checked as a double before narrowing, so 1e39 is refused rather than converted outside
    // float's range.
    bool ok = std::isfinite(x) && std::fabs(x) <= static_cast<double>(std::numeric_limits<float>::max()) && x <= max &&
              (minExclusive ? x > min : x >= min);
    if (ok) return static_cast<float>(x);
  }
  Fail(name, expected, &v);
}

bool JsonFieldReader::Bool(const std::string& name) {
  const nlohmann::json& v = Get(name, "true or false");
  if (!v.is_boolean()) Fail(name, "true or false", &v);
  return v.get<bool>();
}

std::optional<std::string> JsonFieldReader::OptionalText(const std::string& name) {
  const nlohmann::json& v = Get(name, "a text or null");
  // The key itself must still be present; only its value may be null. An empty text is accepted,
  // unlike in Text.
  if (v.is_null()) return std::nullopt;
  if (!v.is_string()) Fail(name, "a text or null", &v);
  return v.get<std::string>();
}

std::string JsonFieldReader::Text(const std::string& name) {
  const nlohmann::json& v = Get(name, "a text that is not empty");
  // The kind is tested first because get<std::string> throws the library's own exception on other
  // kinds.
  if (!v.is_string() || v.get<std::string>().empty()) Fail(name, "a text that is not empty", &v);
  return v.get<std::string>();
}

const nlohmann::json& JsonFieldReader::Object(const std::string& name) {
  const nlohmann::json& v = Get(name, "an object");
  if (!v.is_object()) Fail(name, "an object", &v);
  return v;
}

const nlohmann::json& JsonFieldReader::Array(const std::string& name) {
  const nlohmann::json& v = Get(name, "a list");
  if (!v.is_array()) Fail(name, "a list", &v);
  return v;
}

void JsonFieldReader::Finish() const {
  for (auto it = object_.begin(); it != object_.end(); ++it)
    if (read_.count(it.key()) == 0)
      throw ContentError(file_ + ": field '" + FieldPath(it.key()) + "' is not a field of " + kind_);
}

double JsonFieldReader::FloatForJson(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char text[32];
  // Tries ever more digits until the text reads back as the same float. For 0.15f one digit gives
  // 0.1 or 0.2, which differs, and two give 0.15, which matches. Nine digits are enough for any
  // finite single-precision value.
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
  }
  return static_cast<double>(value);
}
