/*
 * Evaluates a curve of timed keys and reads one from JSON with its errors named by file and field.
 * ReadFile loads and parses the text, Read checks it and builds the keys, and Evaluate finds the
 * pair of keys around a time and blends them. Evaluate relies on strictly rising times, which Read
 * enforces and the constructor leaves to its caller.
 */
#include "flow/DifficultyCurve.h"

#include <cfloat>
#include <utility>

#include "data/json/JsonFieldReader.h"
#include "engine/storage/FileIO.h"

DifficultyCurve::DifficultyCurve() : keys_{{0.f, 0.f}, {1.f, 1.f}} {}

DifficultyCurve::DifficultyCurve(std::vector<Key> keys, Interpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {}

float DifficultyCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The two checks above put `time` strictly between the first and last key, so there are at least
  // two keys and the search stops before the end.
  size_t next = 1;
  while (keys_[next].time < time) ++next;
  const Key& a = keys_[next - 1];
  const Key& b = keys_[next];
  float u = (time - a.time) / (b.time - a.time);
  // Eases in and out: a quarter of the way, 0.25, becomes 0.0625 x 2.5 = 0.156, while 0, 0.5 and 1
  // stay put.
  if (interpolation_ == Interpolation::Smooth) u = u * u * (3.f - 2.f * u);
  return a.value + (b.value - a.value) * u;
}

DifficultyCurve DifficultyCurve::Read(const nlohmann::json& json, const std::string& file) {
  JsonFieldReader root(file, "", json, "a difficulty curve");
  const Interpolation interpolation =
      root.Enum<Interpolation>("interpolation", {{"linear", Interpolation::Linear}, {"smooth", Interpolation::Smooth}});
  const nlohmann::json& list = root.Array("keys");
  root.Finish();
  if (list.empty()) throw ContentError(file + ": field 'keys' needs at least one key");

  std::vector<Key> keys;
  for (size_t i = 0; i < list.size(); ++i) {
    JsonFieldReader key(file, "keys[" + std::to_string(i) + "]", list[i], "a curve key");
    Key k;
    k.time = key.Float("time", 0.0, 1.0);
    k.value = key.Float("value", -FLT_MAX, FLT_MAX);
    key.Finish();
    // Equal times are refused too, since Evaluate divides by the difference between them.
    if (!keys.empty() && k.time <= keys.back().time)
      throw ContentError(file + ": field '" + key.FieldPath("time") + "' must be later than the key before it (" +
                         JsonFieldReader::Describe(list[i - 1]["time"]) + ")");
    keys.push_back(k);
  }
  return DifficultyCurve(std::move(keys), interpolation);
}

DifficultyCurve DifficultyCurve::ReadFile(const std::string& path, const std::string& shown) {
  std::string text, error;
  if (!engine::FileIO::ReadText(path, text, &error)) throw ContentError(shown + ": cannot be read: " + error);
  // Exceptions are off here, so bad text comes back as a discarded value and is reported as a
  // ContentError.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) throw ContentError(shown + ": not valid JSON");
  return Read(json, shown);
}
