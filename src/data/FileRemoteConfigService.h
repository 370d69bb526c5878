#pragma once
// The default remote configuration service: the overrides of "remote-config.json" in the data folder, when the file
// is there. It answers at once, so start-up never waits for a network that is not there. No file: a successful
// fetch with no overrides. Main thread.
#include <string>

#include "data/JsonRemoteConfigService.h"

class FileRemoteConfigService : public JsonRemoteConfigService {
 public:
  static constexpr const char* kFileName = "remote-config.json";

  // The file read at each fetch (default: the data folder's).
  explicit FileRemoteConfigService(std::string path = "");
  void Fetch(double cacheHours, Done done) override;

 private:
  std::string path_;
};
