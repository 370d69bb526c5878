#pragma once
// What the game needs from a remote configuration service: a dependency check, registered defaults, a fetch with a
// cache lifetime, activation of what was fetched, the outcome of the last fetch and the activated values. Tasks end
// through their callbacks, which may run on any thread; RemoteServices takes them over on the main thread. Values()
// and LastFetch() are read on the main thread.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/RemoteValues.h"

struct RemoteTask {
  enum class State { Completed, Canceled, Faulted, Running };
  State state = State::Completed;
  std::vector<std::string> errors;  // one per inner failure
  int errorCode = 0;                // the service's own code when it raised the failure; 0 otherwise
};

struct RemoteFetchInfo {
  enum class Status { Success, Failure, Pending, NoFetchYet };
  enum class Reason { None, Throttled, Error, Other };
  Status status = Status::NoFetchYet;
  Reason reason = Reason::None;
  double throttledEndTime = 0.0;  // seconds since 1970
  double fetchTime = 0.0;         // seconds since 1970 of the last successful fetch
  std::string error;              // what went wrong, for the log
};

class RemoteConfigService {
 public:
  using Done = std::function<void(RemoteTask)>;
  virtual ~RemoteConfigService() = default;

  // Reports whether the service can be used; `result` names the outcome ("Available" when it can).
  virtual void CheckDependencies(std::function<void(const std::string& result)> done) = 0;
  virtual void SetAnalyticsCollection(bool /*enabled*/) {}
  // Texts by key, as the service keeps them.
  virtual void SetDefaults(std::map<std::string, std::string> defaults, Done done) = 0;
  // Fetches new values unless the cached ones are younger than cacheHours (0: always fetch).
  virtual void Fetch(double cacheHours, Done done) = 0;
  virtual void Activate(Done done) = 0;
  virtual RemoteFetchInfo LastFetch() const = 0;
  // The defaults with the activated values over them; no keys before defaults or values exist.
  virtual const RemoteValues& Values() const = 0;
};
