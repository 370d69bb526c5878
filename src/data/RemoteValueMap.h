#pragma once
// Remote values held in memory as texts (tests, headless runs, a cached service answer). Whole numbers are read from
// the text: an optional minus sign and digits within 64 bits.
#include <map>
#include <string>
#include <vector>

#include "data/RemoteValues.h"

class RemoteValueMap : public RemoteValues {
 public:
  RemoteValueMap() = default;  // no keys at all (nothing fetched)
  explicit RemoteValueMap(std::map<std::string, std::string> values);

  void Set(const std::string& key, std::string value);

  const std::vector<std::string>* keys() const override;
  std::string text(const std::string& key) const override;
  std::optional<std::int64_t> int64(const std::string& key) const override;

 private:
  bool fetched_ = false;
  std::map<std::string, std::string> values_;
  std::vector<std::string> keys_;
};
