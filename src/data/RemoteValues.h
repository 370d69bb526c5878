#pragma once
// What the game reads from the remote configuration service once a fetch has completed: the keys it knows and each
// value as text or as a 64-bit whole number. The service client implements it; RemoteValueMap is a plain in-memory
// implementation (tests, headless runs, a cached answer). Main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class RemoteValues {
 public:
  virtual ~RemoteValues() = default;
  // The known keys; nullptr while the service has none (nothing fetched).
  virtual const std::vector<std::string>* keys() const = 0;
  virtual std::string text(const std::string& key) const = 0;
  // The value as a 64-bit whole number; none when it is not one.
  virtual std::optional<std::int64_t> int64(const std::string& key) const = 0;

  // The reading rules of the game: a key the service does not know gives the fallback; integers are read as 64-bit
  // whole numbers and cut to 32 bits; decimals are parsed in the en-US form with a decimal point and nothing else
  // (no sign, no exponent, no group separators, no spaces), the fallback when that fails.
  int GetInt(const std::string& key, int fallback) const;
  float GetFloat(const std::string& key, float fallback) const;
  bool Has(const std::string& key) const;

  // The en-US decimal parse of the rules above.
  static std::optional<float> ParseDecimal(const std::string& text);
};
