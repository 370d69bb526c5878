#pragma once
// The authored difficulty curve: keys (time, value) in rising time order, read between keys linearly or smoothly
// (an ease in and out between each pair, so the curve never overshoots its keys), and held at the end keys outside
// them. Authored in "data/difficulty.json":
//   {"interpolation": "smooth", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class DifficultyCurve {
 public:
  enum class Interpolation { Linear, Smooth };
  struct Key {
    float time = 0.f;
    float value = 0.f;
  };

  // The identity on 0..1.
  DifficultyCurve();
  DifficultyCurve(std::vector<Key> keys, Interpolation interpolation);

  float Evaluate(float time) const;
  const std::vector<Key>& keys() const { return keys_; }
  Interpolation interpolation() const { return interpolation_; }

  // Throws ContentError naming `file` and the field at fault.
  static DifficultyCurve Read(const nlohmann::json& json, const std::string& file);
  // Reads a file; throws ContentError (named after `shown`) when it cannot be read or parsed or is invalid.
  static DifficultyCurve ReadFile(const std::string& path, const std::string& shown);

 private:
  std::vector<Key> keys_;
  Interpolation interpolation_ = Interpolation::Linear;
};
