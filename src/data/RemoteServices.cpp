/*
 * Runs the start-up exchange with the configuration service as routines that look at shared state
 * once a frame. DoCheckStatus moves the instance's status, then RemoteStatus, as the service's
 * callbacks come in; DoFetchRemoteData waits for RemoteStatus to reach Completed, calls FetchAsync
 * and watches the same field for the answer. Callbacks pass through MainThreadHop, so
 * RemoteStatics needs no lock, while the address, which is kept outside the world, has one.
 * ApplyFetched and the RemoteGetValue readers then work on what the service has activated.
 */
#include "data/RemoteServices.h"

#include <cstdio>
#include <ctime>
#include <exception>
#include <mutex>
#include <thread>

#include "core/MainThreadDispatcher.h"
#include "data/DataStatics.h"
#include "data/FileRemoteConfigService.h"
#include "data/HttpRemoteConfigService.h"
#include "engine/scene/World.h"
#include "engine/storage/NetworkReachability.h"
#include "engine/util/AnalyticsName.h"
#include "engine/util/Log.h"

namespace {

constexpr const char* kTag = "[RemoteServices] ";

// One set per world, reached through DataStatics. RemoteStatus is what the waits in DoCheckStatus
// and DoFetchRemoteData poll, so a callback ends a wait just by writing it.
struct RemoteStatics {
  engine::Handle<RemoteServices> instance;
  std::vector<RemoteDefault> defaultRemoteConfig;
  ServiceStatus RemoteStatus = ServiceStatus::Initialing;
  ServiceStatus AnalyticStatus = ServiceStatus::Initialing;
  std::string topic = "default";
  std::string token;
  std::shared_ptr<RemoteConfigService> service;
  std::function<void(const std::string&)> onErrorMessage;
  engine::AnalyticsSink analytics;
  // Callbacks hold this weakly: one that comes back after its world is gone finds it expired.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  // Taken when the statics are first touched, so that first touch must come from the main thread.
  std::thread::id mainThread = std::this_thread::get_id();
};

RemoteStatics& TheRemoteStatics() { return DataStatics<RemoteStatics>(); }

// Function-local statics rather than RemoteStatics: the address is set before a world is built and
// has to outlast each one.
std::mutex& AddressLock() {
  static std::mutex lock;
  return lock;
}
std::string& AddressText() {
  static std::string address;
  return address;
}

// Zero without a world, so a wait adds nothing to its time in that case.
float FrameTime() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->time().deltaTime() : 0.f;
}

// Nine significant digits are enough to bring a float back unchanged: 1.4f is written as
// 1.39999998 and parses to the same float.
std::string DefaultText(const RemoteDefault& d) {
  if (std::holds_alternative<int>(d.value)) return std::to_string(std::get<int>(d.value));
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(std::get<float>(d.value)));
  return text;
}

// Fractions of a second are dropped; 0 gives "1970-01-01 00:00:00 UTC".
std::string UtcText(double secondsSince1970) {
  const std::time_t t = static_cast<std::time_t>(secondsSince1970);
  std::tm parts{};
  gmtime_r(&t, &parts);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
  return text;
}

void Report(const RemoteServices::StatusListener& listener, ServiceStatus status) {
  if (listener) listener(status);
}

}  // namespace

RemoteServices* RemoteServices::instance() { return TheRemoteStatics().instance.get(); }

// Faulted is neither Checking nor Available, so a check whose instance is destroyed midway leaves
// its wait and stops there.
ServiceStatus RemoteServices::Status() {
  RemoteServices* self = instance();
  return self ? self->status : ServiceStatus::Faulted;
}

void RemoteServices::SetStatus(ServiceStatus value) {
  if (RemoteServices* self = instance()) self->status = value;
}

std::vector<RemoteDefault>& RemoteServices::defaultRemoteConfig() { return TheRemoteStatics().defaultRemoteConfig; }
ServiceStatus RemoteServices::RemoteStatus() { return TheRemoteStatics().RemoteStatus; }
ServiceStatus RemoteServices::AnalyticStatus() { return TheRemoteStatics().AnalyticStatus; }
std::string& RemoteServices::topic() { return TheRemoteStatics().topic; }
std::string& RemoteServices::token() { return TheRemoteStatics().token; }
std::function<void(const std::string&)>& RemoteServices::onErrorMessage() { return TheRemoteStatics().onErrorMessage; }
engine::AnalyticsSink& RemoteServices::analytics() { return TheRemoteStatics().analytics; }
bool RemoteServices::IsConnected() { return engine::NetworkReachability::Get() != engine::Reachability::NotReachable; }

void RemoteServices::SetAddress(std::string url) {
  std::lock_guard<std::mutex> guard(AddressLock());
  AddressText() = std::move(url);
}

// Returns a copy made under the lock; a reference would be read after the lock is released.
std::string RemoteServices::Address() {
  std::lock_guard<std::mutex> guard(AddressLock());
  return AddressText();
}

void RemoteServices::SetService(std::shared_ptr<RemoteConfigService> service) {
  TheRemoteStatics().service = std::move(service);
}
RemoteConfigService* RemoteServices::service() { return TheRemoteStatics().service.get(); }

// A service put in by SetService beforehand is kept. Otherwise the address is read here once, so a
// later SetAddress does not change the service already made.
void RemoteServices::Awake() {
  RemoteStatics& s = TheRemoteStatics();
  if (s.instance) return;  // the first one stays the instance
  s.instance = engine::Handle<RemoteServices>(this);
  if (s.service) return;
  const std::string url = Address();
  if (url.empty()) {
    s.service = std::make_shared<FileRemoteConfigService>();
  } else {
    HttpRemoteConfigService::Options options;
    options.url = url;
    s.service = std::make_shared<HttpRemoteConfigService>(options);
  }
}

// A second component that never became the instance must not clear the first one's handle. Once it
// is cleared, the next Awake can take the place; the service stays as it is.
void RemoteServices::OnDestroy() {
  if (TheRemoteStatics().instance.get() == this) TheRemoteStatics().instance.reset();
}

RemoteServices::MainThreadHop RemoteServices::MainThreadHop::Here() {
  RemoteStatics& s = TheRemoteStatics();
  return MainThreadHop{s.alive, s.mainThread};
}

// The world is tested when the work runs, not when it is queued, because it can end in between.
// With a dispatcher the work is queued even from the main thread, so callers can't count on it
// being done when Run returns.
void RemoteServices::MainThreadHop::Run(std::function<void()> fn) const {
  // Touches nothing of the world from the calling thread: the token and the thread id were taken on the main thread.
  auto guarded = [alive = alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  };
  if (MainThreadDispatcher::Exists()) {
    MainThreadDispatcher::Instance().Enqueue(std::function<void()>(guarded));
  } else if (std::this_thread::get_id() == mainThread) {
    guarded();  // no queue in this scene, and we are on the main thread already
  }
  // Otherwise there is no main thread to hand it to: the answer is dropped and the waits time out.
}

// The returned status goes straight into RemoteStatus for SetDefaults. A Running task maps to
// Initialing, which keeps DoCheckStatus waiting. A non-zero error code is put before each message,
// as in "Error.7: text".
ServiceStatus RemoteServices::LogTaskCompletion(const RemoteTask& task, const std::string& operation) {
  switch (task.state) {
    case RemoteTask::State::Canceled:
      engine::Log::Info(kTag + operation + " Canceled");
      return ServiceStatus::Canceled;
    case RemoteTask::State::Faulted:
      engine::Log::Error(kTag + operation + " Encounted an error");
      for (const std::string& error : task.errors)
        engine::Log::Error(kTag + (task.errorCode ? "Error." + std::to_string(task.errorCode) + ": " : std::string()) +
                           error);
      return ServiceStatus::Faulted;
    case RemoteTask::State::Running:
      return ServiceStatus::Initialing;
    case RemoteTask::State::Completed:
      engine::Log::Info(kTag + operation + " Completed");
      return ServiceStatus::Completed;
  }
  return ServiceStatus::UnkownError;
}

// Two steps share one time budget: the dependency check, then, with initRemote, the registration
// of the defaults. defaultRemoteConfig must be filled before this runs, since an empty list makes
// RemoteStatus Faulted.
engine::Routine RemoteServices::DoCheckStatus(StatusListener status, bool initRemote, float timeOut) {
  RemoteServices* self = instance();
  if (!self || !service()) {
    Report(status, ServiceStatus::Faulted);
    engine::Log::Error(std::string(kTag) + "DoCheckStatus: no RemoteServices in the scene");
    co_return;
  }
  float waited = 0.f;
  // Set before the call because a service may answer inside it; set afterwards, it would overwrite
  // an Available that had already arrived.
  SetStatus(ServiceStatus::Checking);
  // Only "Available" changes the status. The other outcomes are logged, and the wait below then
  // runs to its time-out.
  service()->CheckDependencies([hop = MainThreadHop::Here()](const std::string& result) {
    hop.Run([result] {
      if (result.empty()) {
        engine::Log::Error(std::string(kTag) + "the dependency check gave no result");
      } else if (result != "Available") {
        engine::Log::Error(std::string(kTag) + "Could not resolve all dependencies: " + result);
        if (auto& toast = onErrorMessage()) toast("Could not resolve all remote configuration dependencies: " + result);
      } else {
        SetStatus(ServiceStatus::Available);
        engine::Log::Info(std::string(kTag) + "Status: Available");
      }
    });
  });
  while (Status() == ServiceStatus::Checking && waited < timeOut) {
    waited += FrameTime();
    co_await engine::NextFrame{};
  }
  if (Status() != ServiceStatus::Available) co_return;

  RemoteStatics& s = TheRemoteStatics();
  s.AnalyticStatus = ServiceStatus::Initialing;
  // An analytics failure is kept in AnalyticStatus alone, so the remote values are still set up.
  try {
    service()->SetAnalyticsCollection(true);
    s.AnalyticStatus = ServiceStatus::Available;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kTag) + "analytics: " + e.what());
    s.AnalyticStatus = ServiceStatus::UnkownError;
  }

  if (initRemote) {
    // Initialing is what the wait below looks for, so it has to be in place before SetDefaults can
    // answer.
    s.RemoteStatus = ServiceStatus::Initialing;
    if (!s.defaultRemoteConfig.empty()) {
      std::map<std::string, std::string> defaults;
      // With a duplicate key the later entry wins.
      for (const RemoteDefault& d : s.defaultRemoteConfig) defaults[d.key] = DefaultText(d);
      try {
        service()->SetDefaults(std::move(defaults), [hop = MainThreadHop::Here()](RemoteTask task) {
          hop.Run([task] { TheRemoteStatics().RemoteStatus = LogTaskCompletion(task, "SetDefaultsAsync"); });
        });
      } catch (const std::exception& e) {
        s.RemoteStatus = ServiceStatus::Faulted;
        engine::Log::Error(std::string(kTag) + "SetDefaultsAsync: " + e.what());
      }
    } else {
      s.RemoteStatus = ServiceStatus::Faulted;
      engine::Log::Error(std::string(kTag) + "defaultRemoteConfig is empty: fill the defaults before the check");
    }
    // waited carries on from the first wait: with a timeOut of 5 s and a check that took 2 s, 3 s
    // are left here.
    while (TheRemoteStatics().RemoteStatus == ServiceStatus::Initialing && waited < timeOut) {
      waited += FrameTime();
      co_await engine::NextFrame{};
    }
  }
}

// Waits for the defaults registered by DoCheckStatus, then fetches, with one timeOut for both. If
// the defaults take 2 s of 5, the answer has 3 s. The fetch is sent even when the first wait runs
// out.
engine::Routine RemoteServices::DoFetchRemoteData(StatusListener status, float cacheExpirationHours, float timeOut) {
  engine::Log::Info(std::string(kTag) + "DoFetchRemoteData");
  if (!instance() || !service()) {
    engine::Log::Error(std::string(kTag) + "DoFetchRemoteData: no RemoteServices in the scene");
    Report(status, ServiceStatus::Faulted);
    co_return;
  }
  float waited = 0.f;
  while (waited < timeOut && TheRemoteStatics().RemoteStatus != ServiceStatus::Completed) {
    waited += FrameTime();
    co_await engine::NextFrame{};
  }
  // Replaces Completed before the request goes out, so the second wait can tell an answer from the
  // earlier state.
  TheRemoteStatics().RemoteStatus = ServiceStatus::Fetching;
  FetchAsync(
      [status](ServiceStatus reported) {
        TheRemoteStatics().RemoteStatus = reported;
        Report(status, reported);
      },
      cacheExpirationHours);
  while (waited < timeOut && TheRemoteStatics().RemoteStatus == ServiceStatus::Fetching) {
    waited += FrameTime();
    co_await engine::NextFrame{};
  }
  // Any other status was written by the listener above, which has already told the caller;
  // reporting here would repeat it.
  if (TheRemoteStatics().RemoteStatus != ServiceStatus::Fetching) co_return;
  if (!IsConnected()) {
    engine::Log::Error(std::string(kTag) + "DoFetchRemoteData: no internet connection");
    Report(status, ServiceStatus::NoInternet);
  } else {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(waited));
    engine::Log::Error(std::string(kTag) + "DoFetchRemoteData: no answer after " + seconds + " s");
    Report(status, ServiceStatus::TimeOut);
  }
}

// Goes from Fetch to LastFetch to Activate, each callback brought to the main thread first. The
// listener may hear more than one status for a fetch: a Faulted task is reported, then the outcome
// in LastFetch is reported too.
void RemoteServices::FetchAsync(StatusListener status, float cacheExpirationHours) {
  RemoteServices* self = instance();
  if (!service()) return Report(status, ServiceStatus::UnAvailable);
  // Zero hours makes the service fetch regardless of its cache.
  const double hours = self && self->isDebugMode ? 0.0 : static_cast<double>(cacheExpirationHours);
  auto fetched = [status, hop = MainThreadHop::Here()](RemoteTask task) {
    hop.Run([status, task] {
      switch (task.state) {
        case RemoteTask::State::Canceled:
          engine::Log::Info(std::string(kTag) + "Fetch canceled.");
          Report(status, ServiceStatus::Canceled);
          break;
        case RemoteTask::State::Faulted:
          engine::Log::Info(std::string(kTag) + "Fetch encountered an error.");
          Report(status, ServiceStatus::Faulted);
          break;
        default:
          engine::Log::Info(std::string(kTag) + "Fetch completed successfully!");
          break;
      }
      // Looked up again rather than captured, since SetService may have replaced the service while
      // the request was out.
      RemoteConfigService* s = service();
      if (!s) return;
      const RemoteFetchInfo info = s->LastFetch();
      switch (info.status) {
        case RemoteFetchInfo::Status::Success:
          // Completed is reported only from the activation callback; before that, Values() would
          // not yet hold what was fetched.
          s->Activate([status, hop = MainThreadHop::Here()](RemoteTask) {
            hop.Run([status] {
              RemoteConfigService* active = service();
              if (!active) return;
              std::string lines = std::string(kTag) + "Remote data loaded and ready (last fetch time " +
                                  UtcText(active->LastFetch().fetchTime) + ").";
              // keys() is null while the service has neither defaults nor values.
              if (const std::vector<std::string>* keys = active->Values().keys())
                for (const std::string& key : *keys) lines += "\n" + key + ": " + active->Values().text(key);
              engine::Log::Info(lines);
              Report(status, ServiceStatus::Completed);
            });
          });
          break;
        case RemoteFetchInfo::Status::Failure:
          if (info.reason == RemoteFetchInfo::Reason::Throttled) {
            engine::Log::Error(std::string(kTag) + "Fetch throttled until " + UtcText(info.throttledEndTime));
            Report(status, ServiceStatus::TimeOut);
          } else if (info.reason == RemoteFetchInfo::Reason::Error) {
            engine::Log::Error(std::string(kTag) + "Fetch failed: " + info.error);
            Report(status, ServiceStatus::UnkownError);
          } else {
            Report(status, ServiceStatus::UnAvailable);
          }
          break;
        case RemoteFetchInfo::Status::Pending:
          engine::Log::Error(std::string(kTag) + "Latest fetch call still pending.");
          // Fetching leaves RemoteStatus as it was, so DoFetchRemoteData goes on waiting.
          Report(status, ServiceStatus::Fetching);
          break;
        default:
          Report(status, ServiceStatus::UnAvailable);
          break;
      }
    });
  };
  // Catches only what Fetch throws while starting; failures later on arrive through the task and
  // LastFetch.
  try {
    service()->Fetch(hours, fetched);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kTag) + "FetchAsync: " + e.what());
    Report(status, ServiceStatus::UnkownError);
  }
}

// The analytics event goes out for every status, with the status name in it, so failed starts are
// counted as well.
void RemoteServices::ApplyFetched(ServiceStatus status) {
  if (status == ServiceStatus::Completed)
    if (RemoteConfigService* s = service()) GameConfigRemote::ApplyIfLoaded(s->Values());
  TheRemoteStatics().analytics.Send(
      engine::NormalizeAnalyticsName("DoFetchRemoteData_" + engine::EnumToString(status)));
}

int RemoteServices::RemoteGetValueInt(const std::string& title, int defaultValue) {
  RemoteConfigService* s = service();
  return s ? s->Values().GetInt(title, defaultValue) : defaultValue;
}

float RemoteServices::RemoteGetValueFloat(const std::string& title, float defaultValue) {
  RemoteConfigService* s = service();
  return s ? s->Values().GetFloat(title, defaultValue) : defaultValue;
}

std::string RemoteServices::RemoteGetValueString(const std::string& title, const std::string& defaultValue) {
  RemoteConfigService* s = service();
  // Has tells a missing key from one whose text is empty; text() gives an empty string for both in
  // RemoteValueMap.
  return s && s->Values().Has(title) ? s->Values().text(title) : defaultValue;
}

// The bytes are those of the stored text, one per char, with no decoding.
std::vector<std::uint8_t> RemoteServices::RemoteGetValueArray(const std::string& title,
                                                              const std::vector<std::uint8_t>& defaultValue) {
  RemoteConfigService* s = service();
  if (!s || !s->Values().Has(title)) return defaultValue;
  const std::string text = s->Values().text(title);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}
