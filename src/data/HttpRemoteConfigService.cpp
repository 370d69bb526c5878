/*
 * Fetches override values over HTTP, with a cache file in front. Fetch first tries the cache on
 * the calling thread and otherwise starts a worker, which downloads, parses, rewrites the cache
 * and hands the outcome to the base through FetchEnded. The atomics running_ and abort_ are shared
 * between the two threads. Fetch expects a single calling thread, since it tests and sets running_
 * in separate steps and handles worker_ without a lock.
 */
#include "data/HttpRemoteConfigService.h"

#include <chrono>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"

#if CREWFALL_HAS_CURL
#include <curl/curl.h>
#endif

namespace {

constexpr size_t kMaxBody = 1 << 20;

// Wall-clock time is needed because it is stored in the cache file and compared in later runs.
double SystemNow() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

struct Response {
  bool ok = false;
  long status = 0;
  std::string body;
  std::string error;
};

#if CREWFALL_HAS_CURL
// libcurl calls this for each piece of the body, and a return value other than the piece's size
// stops the transfer. With 1,048,000 bytes held, a piece of 1,000 would pass the limit of
// 1,048,576 and is refused whole.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  if (body->size() + size * count > kMaxBody) return 0;  // ends the transfer with a write error
  body->append(data, size * count);
  return size * count;
}

// A non-zero result makes libcurl abandon the transfer; this is how the destructor cuts a running
// request short.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

Response Get(const std::string& url, long connectMs, long totalMs, std::atomic<bool>& abort) {
  static std::once_flag once;
  // The global set-up must run once per process, and several services could arrive here on their
  // own threads.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  Response r;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "cannot start a request";
    return r;
  }
  // libcurl writes into this buffer during the transfer. Starting it empty lets the code below
  // tell whether a detailed message was given.
  char message[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for its time-outs, which do not suit a worker thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, totalMs);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
  // Progress calls are off by default; without this line abort would not be looked at.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) {
    r.error = message[0] ? message : curl_easy_strerror(code);
  } else if (r.status >= 400) {
    r.error = "HTTP " + std::to_string(r.status);
  } else {
    r.ok = true;
  }
  return r;
}
#else
Response Get(const std::string&, long, long, std::atomic<bool>&) {
  Response r;
  r.error = "this build makes no HTTP requests";
  return r;
}
#endif

}  // namespace

bool HttpRemoteConfigService::Supported() { return CREWFALL_HAS_CURL != 0; }

HttpRemoteConfigService::HttpRemoteConfigService(Options options) : options_(std::move(options)) {
  if (options_.cachePath.empty()) options_.cachePath = engine::FileIO::Join(engine::DataFolder::Path(), kCacheFileName);
  if (!options_.clock) options_.clock = SystemNow;
}

// The flag goes up before the join, or the join could last until the request's time-out. The
// worker uses this object's members, so it has to end before they are destroyed.
HttpRemoteConfigService::~HttpRemoteConfigService() {
  abort_->store(true);
  if (worker_.joinable()) worker_.join();
}

// On a cache hit done runs on the calling thread before Fetch returns, even while a request is
// running; after a request it runs on the worker.
void HttpRemoteConfigService::Fetch(double cacheHours, Done done) {
  if (ReadCache(cacheHours)) return done(RemoteTask{});
  if (running_.load()) return done(RemoteTask{RemoteTask::State::Faulted, {"a fetch is already running"}, 0});
  if (worker_.joinable()) worker_.join();  // the previous request has ended
  // Set before the thread starts, so the worker's own reset cannot be overwritten.
  running_ = true;
  worker_ = std::thread([this, done = std::move(done)] { Request(done); });
}

// True means the values have already been handed to FetchEnded; any unusable cache gives false and
// leads to a request.
bool HttpRemoteConfigService::ReadCache(double cacheHours) {
  if (cacheHours <= 0.0) return false;
  std::string text;
  if (!engine::FileIO::ReadText(options_.cachePath, text)) return false;
  // The last argument turns exceptions off: broken text gives a discarded value, which fails the
  // is_object test.
  nlohmann::json cached = nlohmann::json::parse(text, nullptr, false);
  if (!cached.is_object() || !cached.contains("fetchTime") || !cached["fetchTime"].is_number() ||
      !cached.contains("body") || !cached["body"].is_string())
    return false;
  const double fetchTime = cached["fetchTime"].get<double>();
  const double age = options_.clock() - fetchTime;
  // For 12 hours the limit is 43,200 seconds: an age of 43,199 is used, 43,200 is not. A negative
  // age means the clock was set back, and the copy counts as stale.
  if (age < 0.0 || age >= cacheHours * 3600.0) return false;
  std::string error;
  auto values = ParseOverrides(cached["body"].get<std::string>(), error);
  if (!values) return false;
  RemoteFetchInfo info;
  info.status = RemoteFetchInfo::Status::Success;
  info.fetchTime = fetchTime;
  FetchEnded(std::move(values), info);
  return true;
}

void HttpRemoteConfigService::Request(Done done) {
  // Worker thread: touches only the options, the lock-guarded state of the base and the cache file.
  Response response = Get(options_.url, options_.connectTimeoutMs, options_.totalTimeoutMs, *abort_);
  RemoteFetchInfo info;
  std::optional<std::map<std::string, std::string>> values;
  std::string error = response.error;
  if (response.ok) values = ParseOverrides(response.body, error);
  if (values) {
    info.status = RemoteFetchInfo::Status::Success;
    info.fetchTime = options_.clock();
    nlohmann::json cached = {{"fetchTime", info.fetchTime}, {"url", options_.url}, {"body", response.body}};
    engine::FileIO::WriteAtomic(options_.cachePath, cached.dump(2));
  } else {
    info.status = RemoteFetchInfo::Status::Failure;
    info.reason = RemoteFetchInfo::Reason::Error;
    info.error = options_.url + ": " + error;
  }
  const bool ok = values.has_value();
  FetchEnded(std::move(values), info);
  // Cleared after FetchEnded and before done, so the callback finds the result stored and
  // fetching() false.
  running_ = false;
  if (abort_->load()) return;  // the game is closing: nobody is left to tell
  done(ok ? RemoteTask{} : RemoteTask{RemoteTask::State::Faulted, {info.error}, 0});
}
