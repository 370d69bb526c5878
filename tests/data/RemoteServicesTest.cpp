// The start-up's remote configuration sequence: the check, the defaults, the fetch and its time-outs, with the
// local file service and the HTTP one; values reach the configuration only through its range rules.
#include "data/RemoteServices.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "core/MainThreadDispatcher.h"
#include "data/FileRemoteConfigService.h"
#include "data/GameConfig.h"
#include "data/HttpRemoteConfigService.h"
#include "data/RemoteTestServer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/NetworkReachability.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace {

using engine::LogLevel;
using ::testing::ElementsAre;

// The order the start-up sequence runs them in, with the apply step of the configuration.
engine::Routine StartUp(std::vector<ServiceStatus>* reported, GameConfig* config, float timeOut) {
  // The fetch starts after the check has run to its end. Both pointers lead to fixture members,
  // because the sequence is resumed over many frames and the caller's locals could be gone by
  // then.
  co_await RemoteServices::DoCheckStatus({}, true, timeOut);
  co_await RemoteServices::DoFetchRemoteData(
      [reported, config](ServiceStatus status) {
        // This can run more than once and even after the sequence has ended: a time-out reports
        // TimeOut, and the late answer then reports Completed. The lambda holds copies of the
        // pointers, so it does not depend on the finished routine.
        reported->push_back(status);
        if (status == ServiceStatus::Completed) GameConfigRemote::Apply(*config, RemoteServices::service()->Values());
      },
      12.f, timeOut);
}

// The service, its address, the defaults and the statuses are reached through static members of
// RemoteServices, so they do not belong to one world or one component. The fixture points the data
// folder to a temporary directory and sets both static settings again when it ends, so that they
// don't carry over into the next test.
class RemoteServicesTest : public WorldTest {
 protected:
  RemoteServicesTest() { engine::DataFolder::SetOverride(data.path().string()); }
  ~RemoteServicesTest() override {
    engine::DataFolder::SetOverride("");
    RemoteServices::SetAddress("");
  }

  // The order matters: a given service is set before the component is added, and the defaults are
  // filled before any frame runs, since the check waits for them. A server address must be set
  // before this call.
  RemoteServices& MakeServices(std::shared_ptr<RemoteConfigService> service = nullptr) {
    engine::GameObject& go = Make("RemoteServices");
    go.AddComponent<MainThreadDispatcher>();
    if (service) RemoteServices::SetService(std::move(service));
    RemoteServices& s = go.AddComponent<RemoteServices>();
    RemoteServices::defaultRemoteConfig() = GameConfigRemote::RegisterDefaults(config);
    return s;
  }
  // Runs the sequence and returns the frames it took.
  int RunStartUp(RemoteServices& services, float timeOut = 5.f, int maxFrames = 2000) {
    engine::RoutineHandle h = services.StartRoutine(StartUp(&reported, &config, timeOut));
    int frames = 0;
    // The limit keeps a sequence that never ends from hanging the test. At 60 frames to the
    // second, the default time-out of 5 s is about 300 frames, far below 2000.
    while (world->routines().IsRunning(h) && frames < maxFrames) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
  // The temporary stream is closed at the end of the statement, so the text is complete on disk
  // before a service reads it.
  void WriteOverrides(const std::string& text) { std::ofstream(data / FileRemoteConfigService::kFileName) << text; }

  TempDir data{"crewfall-remote"};
  GameConfig config;
  std::vector<ServiceStatus> reported;
};

TEST_F(RemoteServicesTest, TheFilesOverridesPassTheConfigurationsRangeRulesWithinAFewFrames) {
  // The keys mix accepted and refused values: a number, a number written as text, a negative
  // range, a decimal comma, a zero and a key the configuration does not use.
  WriteOverrides(R"({"goldPerKillNormal": 25, "rangeViewMin": -3, "rangeViewScale": "1.4",
                     "timePlayToShowAds": "2,5", "easyStage": 0, "voteMax": 4, "unknownKey": 1})");
  // Taken before the run, because the refused values must leave exactly these in place.
  const float rangeViewMin = config.rangeViewMin(), timePlay = config.timePlayToShowAds;
  const int easyStage = config.easyStage();
  RemoteServices& services = MakeServices();
  const int frames = RunStartUp(services);
  EXPECT_LE(frames, 6) << "the local file answers at once";
  EXPECT_THAT(reported, ElementsAre(ServiceStatus::Completed));
  EXPECT_EQ(RemoteServices::Status(), ServiceStatus::Available);
  EXPECT_EQ(RemoteServices::RemoteStatus(), ServiceStatus::Completed);
  EXPECT_EQ(config.goldPerKillNormal(), 25);
  EXPECT_FLOAT_EQ(config.rangeViewScale(), 1.4f);
  EXPECT_EQ(config.voteMaxByAds(), 4) << "read back under its other name";
  EXPECT_FLOAT_EQ(config.rangeViewMin(), rangeViewMin) << "a negative view is refused";
  EXPECT_FLOAT_EQ(config.timePlayToShowAds, timePlay) << "only a decimal point parses";
  EXPECT_EQ(config.easyStage(), easyStage) << "0 is refused";
  // These reads ask the service directly and skip the range rules. An unused key is still found, a
  // missing one gives the caller's own fallback of -2, and a number sent as text comes back
  // unchanged.
  EXPECT_EQ(RemoteServices::RemoteGetValueInt("unknownKey", 0), 1);
  EXPECT_EQ(RemoteServices::RemoteGetValueInt("missing", -2), -2);
  EXPECT_EQ(RemoteServices::RemoteGetValueString("rangeViewScale", ""), "1.4");
}

TEST_F(RemoteServicesTest, WithoutAFileTheDefaultsStandAndABrokenFileChangesNothing) {
  RemoteServices& services = MakeServices();
  RunStartUp(services);
  EXPECT_THAT(reported, ElementsAre(ServiceStatus::Completed));
  EXPECT_EQ(config.goldPerKillNormal(), GameConfig().goldPerKillNormal());

  // The second half needs a fresh start: a new world drops the first component, but the service is
  // static and has to be dropped separately below.
  world = std::make_unique<engine::World>();
  reported.clear();
  RemoteServices::SetService(nullptr);
  WriteOverrides(R"({"goldPerKillNormal": 25,)");
  // Expected log lines are announced before the run that writes them.
  log.ExpectContaining(LogLevel::Error, "remote-config.json: not valid JSON");
  RunStartUp(MakeServices());
  // One failed fetch reports twice, first the fault and then the general error. Neither is
  // Completed, so the apply step in StartUp is never reached.
  EXPECT_THAT(reported, ElementsAre(ServiceStatus::Faulted, ServiceStatus::UnkownError));
  EXPECT_EQ(config.goldPerKillNormal(), GameConfig().goldPerKillNormal());
}

TEST_F(RemoteServicesTest, EmptyDefaultsFaultTheRegistrationAndTheFetchWaitsItsWholeTimeOut) {
  RemoteServices& services = MakeServices();
  // MakeServices has just filled the defaults, so they are emptied after it and before the first
  // frame.
  RemoteServices::defaultRemoteConfig().clear();
  log.Expect(LogLevel::Error, "[RemoteServices] defaultRemoteConfig is empty: fill the defaults before the check");
  // The wait for the defaults uses up the whole time-out, so the fetch it then starts is reported late.
  log.Expect(LogLevel::Error, "[RemoteServices] DoFetchRemoteData: no answer after 1.0 s");
  const int frames = RunStartUp(services, 1.f);
  EXPECT_NEAR(frames, 60, 3) << "one second of waiting for defaults that never come";
  EXPECT_THAT(reported, ElementsAre(ServiceStatus::TimeOut));
  // The fetch started when the time was already used up, so its answer arrives in the frames after
  // the sequence has ended.
  Frames(2);
  EXPECT_THAT(reported, ElementsAre(ServiceStatus::TimeOut, ServiceStatus::Completed));
  EXPECT_EQ(RemoteServices::RemoteStatus(), ServiceStatus::Completed);
}

// Two clocks are at work: the time-out is counted in frames, the server's delay in real time. The
// 0.5 s pass in about 30 quick frames, long before the 0.8 s of the server are over.
TEST_F(RemoteServicesTest, ASlowServerTimesOutFirstAndIsAppliedLateWhileFramesGoOn) {
  RemoteTestServer server;
  server.Script("/config", {200, R"({"goldPerKillNormal": 40})", 0.8});
  // The address comes first, because it decides that MakeServices ends up with the HTTP service
  // and not the file one; the ASSERT_NE below makes sure, and the later static_cast relies on it.
  RemoteServices::SetAddress(server.Url("/config"));
  RemoteServices& services = MakeServices();
  ASSERT_NE(dynamic_cast<HttpRemoteConfigService*>(RemoteServices::service()), nullptr);
  log.ExpectContaining(LogLevel::Error, "[RemoteServices] DoFetchRemoteData: no answer after 0.5 s");
  const int frames = RunStartUp(services, 0.5f);
  EXPECT_NEAR(frames, 30, 3);
  EXPECT_THAT(reported, ElementsAre(ServiceStatus::TimeOut));
  auto* http = static_cast<HttpRemoteConfigService*>(RemoteServices::service());
  EXPECT_TRUE(http->fetching()) << "the frames went on while the request was out";
  EXPECT_EQ(config.goldPerKillNormal(), GameConfig().goldPerKillNormal());

  // No frame runs in this wait, so the request can finish on its own thread but nothing can be
  // delivered to the game yet. The limit of 5 s keeps a stuck request from hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (http->fetching() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(config.goldPerKillNormal(), GameConfig().goldPerKillNormal()) << "applied on the main thread only";
  // The waiting answer is handed over in these frames, and the callback applies 40 although the
  // sequence ended long ago.
  Frames(3);
  EXPECT_THAT(reported, ElementsAre(ServiceStatus::TimeOut, ServiceStatus::Completed));
  EXPECT_EQ(config.goldPerKillNormal(), 40);
}

TEST_F(RemoteServicesTest, WithoutInternetTheFetchReportsNoInternetAfterItsTimeOut) {
  RemoteTestServer server;
  // The 2 s delay keeps the answer out of reach of the 0.25 s time-out, which is about 15 frames.
  server.Script("/config", {200, "{}", 2.0});
  RemoteServices::SetAddress(server.Url("/config"));
  RemoteServices& services = MakeServices();
  engine::NetworkReachability::Set(engine::Reachability::NotReachable);
  log.Expect(LogLevel::Error, "[RemoteServices] DoFetchRemoteData: no internet connection");
  RunStartUp(services, 0.25f);
  // NoInternet takes the place of TimeOut here; it is not reported in addition to it.
  EXPECT_THAT(reported, ElementsAre(ServiceStatus::NoInternet));
}

TEST_F(RemoteServicesTest, AServerErrorReportsTheFaultAndTheErrorAndKeepsTheConfiguration) {
  RemoteTestServer server;
  server.Script("/config", {503, "busy", 0.0});
  RemoteServices::SetAddress(server.Url("/config"));
  RemoteServices& services = MakeServices();
  log.ExpectContaining(LogLevel::Error, "HTTP 503");
  // RunStartUp is not used because it runs frames without a pause and could use up the 5 s
  // time-out before the server has answered. With 2 ms of sleep in each of some 300 frames, the
  // answer has at least 0.6 s of real time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  engine::RoutineHandle h = services.StartRoutine(StartUp(&reported, &config, 5.f));
  while (world->routines().IsRunning(h) && std::chrono::steady_clock::now() < deadline) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // let the worker answer within the 5 s of frames
  }
  EXPECT_THAT(reported, ElementsAre(ServiceStatus::Faulted, ServiceStatus::UnkownError));
  EXPECT_EQ(config.goldPerKillNormal(), GameConfig().goldPerKillNormal());
}

// LogTaskCompletion turns the state of a task into a status. A fault also logs a heading with the
// operation's name and then its error: code 17 is put in front as "Error.17: ", while code 0
// leaves the bare text.
TEST_F(RemoteServicesTest, TaskOutcomesBecomeStatuses) {
  MakeServices();
  log.Expect(LogLevel::Error, "[RemoteServices] Fetch Encounted an error");
  log.Expect(LogLevel::Error, "[RemoteServices] Error.17: quota");
  log.Expect(LogLevel::Error, "[RemoteServices] offline");
  EXPECT_EQ(RemoteServices::LogTaskCompletion({RemoteTask::State::Completed, {}, 0}, "Fetch"),
            ServiceStatus::Completed);
  EXPECT_EQ(RemoteServices::LogTaskCompletion({RemoteTask::State::Canceled, {}, 0}, "Fetch"), ServiceStatus::Canceled);
  // A task that is still running counts as starting up, not as an error, and logs nothing expected
  // here.
  EXPECT_EQ(RemoteServices::LogTaskCompletion({RemoteTask::State::Running, {}, 0}, "Fetch"), ServiceStatus::Initialing);
  EXPECT_EQ(RemoteServices::LogTaskCompletion({RemoteTask::State::Faulted, {"quota"}, 17}, "Fetch"),
            ServiceStatus::Faulted);
  // The second fault writes its heading again, so it is announced a second time.
  log.Expect(LogLevel::Error, "[RemoteServices] Fetch Encounted an error");
  EXPECT_EQ(RemoteServices::LogTaskCompletion({RemoteTask::State::Faulted, {"offline"}, 0}, "Fetch"),
            ServiceStatus::Faulted);
}

}  // namespace
