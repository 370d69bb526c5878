#pragma once
// Reads the fields of one JSON object of a content file strictly: every field must be present with the right kind
// and within its range, and Finish() refuses fields nobody asked for. Faults throw ContentError with the file, the
// field path ("list[3].unlockPrice") and what was expected.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/json/ContentError.h"

class JsonFieldReader {
 public:
  // `kind` names what the object is ("a skin") for the unknown-field message.
  JsonFieldReader(std::string file, std::string path, const nlohmann::json& object, std::string kind);

  int Int(const std::string& name, long long min, long long max);
  std::int64_t Long(const std::string& name, long long min, long long max);
  // A decimal within [min, max]; with minExclusive the minimum itself is refused.
  float Float(const std::string& name, double min, double max, bool minExclusive = false);
  bool Bool(const std::string& name);
  // A text, or null for an absent text.
  std::optional<std::string> OptionalText(const std::string& name);
  // A text that is not empty.
  std::string Text(const std::string& name);
  // A text naming one of the values.
  template <class E>
  E Enum(const std::string& name, const std::vector<std::pair<const char*, E>>& values);
  const nlohmann::json& Object(const std::string& name);
  const nlohmann::json& Array(const std::string& name);
  // Fails on any field that was not read.
  void Finish() const;

  std::string FieldPath(const std::string& name) const;
  [[noreturn]] void Fail(const std::string& name, const std::string& expected, const nlohmann::json* found) const;
  const std::string& file() const { return file_; }

  // A short text of a JSON value for messages ("1.5", "\"abc\"", "an object").
  static std::string Describe(const nlohmann::json& value);
  // The double whose shortest text reads back as this float (0.15f is written 0.15, not 0.15000000596046448).
  static double FloatForJson(float value);

 private:
  const nlohmann::json& Get(const std::string& name, const std::string& expected);

  std::string file_;
  std::string path_;
  const nlohmann::json& object_;
  std::string kind_;
  std::set<std::string> read_;
};

template <class E>
E JsonFieldReader::Enum(const std::string& name, const std::vector<std::pair<const char*, E>>& values) {
  std::string expected = "one of";
  for (size_t i = 0; i < values.size(); ++i) expected += std::string(i ? ", " : " ") + values[i].first;
  const nlohmann::json& v = Get(name, expected);
  if (v.is_string())
    for (const auto& [text, value] : values)
      if (v.get<std::string>() == text) return value;
  Fail(name, expected, &v);
}
