#pragma once
// The remote configuration service over HTTP(S): a GET of the same JSON object the file service reads, from an
// address in the settings (`--remote-config URL`). The request runs on a worker thread with a connect and a total
// time-out, so no frame ever waits for it; its end is reported through the task callback on that thread. A good
// answer is kept as "remote-config.cache.json" next to the save with the time it was fetched, and a fetch within the
// cache lifetime is answered from that copy without a request. Only http and https addresses are followed; bodies
// over 1 MB are refused.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "data/JsonRemoteConfigService.h"

class HttpRemoteConfigService : public JsonRemoteConfigService {
 public:
  static constexpr const char* kCacheFileName = "remote-config.cache.json";

  struct Options {
    std::string url;
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 5000;
    std::string cachePath;          // default: the data folder's kCacheFileName
    std::function<double()> clock;  // seconds since 1970; default: the system clock
  };
  explicit HttpRemoteConfigService(Options options);
  ~HttpRemoteConfigService() override;  // stops a running request and waits for its thread
  HttpRemoteConfigService(const HttpRemoteConfigService&) = delete;
  HttpRemoteConfigService& operator=(const HttpRemoteConfigService&) = delete;

  void Fetch(double cacheHours, Done done) override;
  // True while a request is on its way.
  bool fetching() const { return running_.load(); }
  // Whether this build can make requests at all (it has libcurl).
  static bool Supported();

 private:
  void Request(Done done);
  bool ReadCache(double cacheHours);

  Options options_;
  std::thread worker_;
  std::atomic<bool> running_{false};
  std::shared_ptr<std::atomic<bool>> abort_ = std::make_shared<std::atomic<bool>>(false);
};
