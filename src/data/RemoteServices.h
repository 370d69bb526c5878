#pragma once
// Wraps the remote configuration service for the start-up sequence: checks that it can be used, registers the
// in-app defaults, fetches with a cache lifetime and activates, reporting each outcome as a ServiceStatus; every
// wait has a time-out, so a missing network never holds up the start by more than a few seconds. The service's
// callbacks may arrive on any thread: they are taken over on the main thread (through the main-thread queue)
// before they touch any state. The service is the local file one, or the HTTP one when an address is set.
// One scene component; the first one created is the instance; its "static" state lives in the current world.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/GameConfigRemote.h"
#include "data/RemoteConfigService.h"
#include "data/ServiceStatus.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/util/AnalyticsSink.h"

class RemoteServices : public engine::ComponentT<RemoteServices> {
 public:
  using StatusListener = std::function<void(ServiceStatus)>;

  bool dontDestroyOnLoad = true;  // one scene only: kept for the scene files, no effect
  bool isDebugMode = false;       // fetched values never come from the cache
  ServiceStatus status = ServiceStatus::Checking;

  static RemoteServices* instance();
  // Faulted without an instance; writing needs one.
  static ServiceStatus Status();
  static void SetStatus(ServiceStatus value);
  static std::vector<RemoteDefault>& defaultRemoteConfig();
  static ServiceStatus RemoteStatus();
  static ServiceStatus AnalyticStatus();
  static std::string& topic();
  static std::string& token();
  static bool IsConnected();

  // Timed sequences of the start-up; `status` hears the outcome (may be empty).
  static engine::Routine DoCheckStatus(StatusListener status, bool initRemote, float timeOut);
  static engine::Routine DoFetchRemoteData(StatusListener status, float cacheExpirationHours, float timeOut);
  static void FetchAsync(StatusListener status, float cacheExpirationHours);
  // The apply step of the start-up: values reach the configuration only for Completed (through its range rules).
  static void ApplyFetched(ServiceStatus status);

  static int RemoteGetValueInt(const std::string& title, int defaultValue);
  static float RemoteGetValueFloat(const std::string& title, float defaultValue);
  static std::string RemoteGetValueString(const std::string& title, const std::string& defaultValue);
  static std::vector<std::uint8_t> RemoteGetValueArray(const std::string& title,
                                                       const std::vector<std::uint8_t>& defaultValue);
  static ServiceStatus LogTaskCompletion(const RemoteTask& task, const std::string& operation);

  // The address of the HTTP service (`--remote-config URL`); empty: the local file. Process-wide, set before the
  // scene is built.
  static void SetAddress(std::string url);
  static std::string Address();
  // Replaces the service (tests); the instance makes its own at creation.
  static void SetService(std::shared_ptr<RemoteConfigService> service);
  static RemoteConfigService* service();
  // Shown when the service's dependencies cannot be resolved (the screens module sets it to an error toast).
  static std::function<void(const std::string&)>& onErrorMessage();
  static engine::AnalyticsSink& analytics();

  void Awake() override;
  void OnDestroy() override;

 private:
  // Made on the main thread when a request goes out; its Run, callable from any thread, hands work to the main
  // thread, where it runs only while the world that asked still exists.
  struct MainThreadHop {
    std::weak_ptr<int> alive;
    std::thread::id mainThread;
    static MainThreadHop Here();
    void Run(std::function<void()> fn) const;
  };
};
