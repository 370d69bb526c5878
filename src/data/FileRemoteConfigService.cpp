/*
 * Answers a remote configuration fetch from a local JSON file. Each fetch picks the path, stamps
 * the time, reads and parses the file, hands the outcome to FetchEnded and then calls done. The
 * callback runs before Fetch returns, so a caller must be ready for it during the call itself.
 */
#include "data/FileRemoteConfigService.h"

#include <chrono>

#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"

FileRemoteConfigService::FileRemoteConfigService(std::string path) : path_(std::move(path)) {}

void FileRemoteConfigService::Fetch(double /*cacheHours*/, Done done) {
  const std::string path = path_.empty() ? engine::FileIO::Join(engine::DataFolder::Path(), kFileName) : path_;
  RemoteFetchInfo info;
  // The world's wall clock is virtual headless: a headless run reports the same fetch time every time.
  engine::World* world = engine::World::CurrentOrNull();
  info.fetchTime = world ? world->time().wallClockSeconds()
                         : std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::string text, error;
  if (!engine::FileIO::Exists(path)) {
    info.status = RemoteFetchInfo::Status::Success;
    FetchEnded(std::map<std::string, std::string>{}, info);
    return done(RemoteTask{});
  }
  std::optional<std::map<std::string, std::string>> values;
  if (engine::FileIO::ReadText(path, text, &error)) values = ParseOverrides(text, error);
  // values is empty both when the read failed and when ParseOverrides gave nothing; error went to
  // both calls, so one branch reports either.
  if (!values) {
    info.status = RemoteFetchInfo::Status::Failure;
    info.reason = RemoteFetchInfo::Reason::Error;
    info.error = path + ": " + error;
    FetchEnded(std::nullopt, info);
    return done(RemoteTask{RemoteTask::State::Faulted, {info.error}, 0});
  }
  info.status = RemoteFetchInfo::Status::Success;
  FetchEnded(std::move(values), info);
  done(RemoteTask{});
}
