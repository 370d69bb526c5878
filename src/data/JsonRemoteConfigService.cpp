/*
 * Holds configuration values in stages: FetchEnded parks a fetched set, Activate makes it the
 * active one, and Rebuild lays that over the defaults to form values_. lock_ guards the stages, as
 * a fetch may end on another thread.
 */
#include "data/JsonRemoteConfigService.h"

#include <nlohmann/json.hpp>

void JsonRemoteConfigService::SetDefaults(std::map<std::string, std::string> defaults, Done done) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    defaults_ = std::move(defaults);
    hasValues_ = true;
  }
  // Rebuild takes lock_ itself and the mutex is not recursive, so the block above must close
  // first.
  Rebuild();
  done(RemoteTask{});
}

void JsonRemoteConfigService::Activate(Done done) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    // With nothing waiting, the active set stays and the task still succeeds. A new set replaces
    // the old one whole.
    if (fetched_) {
      active_ = std::move(*fetched_);
      fetched_.reset();
      hasValues_ = true;
    }
  }
  Rebuild();
  done(RemoteTask{});
}

RemoteFetchInfo JsonRemoteConfigService::LastFetch() const {
  std::lock_guard<std::mutex> guard(lock_);
  return info_;
}

void JsonRemoteConfigService::FetchEnded(std::optional<std::map<std::string, std::string>> fetched,
                                         RemoteFetchInfo info) {
  std::lock_guard<std::mutex> guard(lock_);
  // A failed fetch updates only info_; a set already waiting is kept.
  if (fetched) fetched_ = std::move(fetched);
  info_ = std::move(info);
}

void JsonRemoteConfigService::Rebuild() {
  std::lock_guard<std::mutex> guard(lock_);
  if (!hasValues_) return;
  std::map<std::string, std::string> all = defaults_;
  // Defaults a=1, b=2 with active b=3 give a=1, b=3.
  for (const auto& [key, value] : active_) all[key] = value;
  values_ = RemoteValueMap(std::move(all));
}

// All or nothing: a single null, array or nested object rejects the whole text.
std::optional<std::map<std::string, std::string>> JsonRemoteConfigService::ParseOverrides(const std::string& text,
                                                                                          std::string& error) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  if (!json.is_object()) {
    error = "expected one object of keys and values";
    return std::nullopt;
  }
  std::map<std::string, std::string> values;
  for (auto it = json.begin(); it != json.end(); ++it) {
    const nlohmann::json& v = it.value();
    if (v.is_string()) {
      values[it.key()] = v.get<std::string>();
    } else if (v.is_number() || v.is_boolean()) {
      values[it.key()] = v.dump();
    } else {
      error = "'" + it.key() + "': expected a number or a text";
      return std::nullopt;
    }
  }
  return values;
}
