#pragma once
// The part both of the game's remote configuration services share: the overrides are one JSON object of keys and
// values ({"goldPerKillNormal": 25, "rangeViewScale": 1.4}); defaults, fetched and activated values and the outcome
// of the last fetch are kept under one lock, so a fetch may end on a worker thread. Values() and Activate() belong
// to the main thread.
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "data/RemoteConfigService.h"
#include "data/RemoteValueMap.h"

class JsonRemoteConfigService : public RemoteConfigService {
 public:
  void CheckDependencies(std::function<void(const std::string& result)> done) override { done("Available"); }
  void SetDefaults(std::map<std::string, std::string> defaults, Done done) override;
  void Activate(Done done) override;
  RemoteFetchInfo LastFetch() const override;
  const RemoteValues& Values() const override { return values_; }

  // The overrides of a JSON text; none (with `error` set) when it is not one object of plain values.
  static std::optional<std::map<std::string, std::string>> ParseOverrides(const std::string& text, std::string& error);

 protected:
  // A fetch ended: what it brought (nothing on failure) and how it went. Any thread.
  void FetchEnded(std::optional<std::map<std::string, std::string>> fetched, RemoteFetchInfo info);

 private:
  void Rebuild();

  mutable std::mutex lock_;
  std::map<std::string, std::string> defaults_;
  std::optional<std::map<std::string, std::string>> fetched_;  // waiting for Activate
  std::map<std::string, std::string> active_;
  bool hasValues_ = false;
  RemoteFetchInfo info_;
  RemoteValueMap values_;
};
