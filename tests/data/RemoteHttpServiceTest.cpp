// The HTTP remote configuration service against a loopback server: answers, errors, malformed bodies, answers slower
// than the time-out, and the cached copy with its lifetime.
#include "data/HttpRemoteConfigService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "data/RemoteTestServer.h"
#include "support/TempDir.h"

namespace {

using ::testing::HasSubstr;

// Each service a test builds through OptionsFor shares the fixture's cache folder and its hand-set
// clock. A second service in the same test therefore starts with what an earlier one left on disk,
// as a restarted game would.
class RemoteHttpServiceTest : public ::testing::Test {
 protected:
  // The clock lambda reads the fixture's `now` at each call, so a test can move time after the
  // service is built. It captures `this`, so a service must not outlive the fixture.
  HttpRemoteConfigService::Options OptionsFor(const std::string& url) {
    HttpRemoteConfigService::Options o;
    o.url = url;
    o.connectTimeoutMs = 1000;
    o.totalTimeoutMs = 400;
    o.cachePath = (cache / "remote-config.cache.json").string();
    o.clock = [this] { return now; };
    return o;
  }
  // Fetches and waits (at most 5 s of real time) for the task to end.
  static RemoteTask FetchAndWait(HttpRemoteConfigService& service, double cacheHours) {
    // The promise is shared with the callback because this function may give up after 5 s while
    // the request is still running. A late answer then still writes into a live promise.
    auto promise = std::make_shared<std::promise<RemoteTask>>();
    std::future<RemoteTask> ended = promise->get_future();
    service.Fetch(cacheHours, [promise](RemoteTask task) { promise->set_value(std::move(task)); });
    if (ended.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "the fetch never ended";
      // None of the tests expects Running, so the caller's check of the state fails as well.
      return RemoteTask{RemoteTask::State::Running, {}, 0};
    }
    return ended.get();
  }
  // The tests call this between the end of a fetch and the first look at Values().
  static void Activate(HttpRemoteConfigService& service) {
    service.Activate([](RemoteTask) {});
  }

  RemoteTestServer server;
  TempDir cache{"crewfall-remote-cache"};
  double now = 1.8e9;
};

TEST_F(RemoteHttpServiceTest, EachAnswerOfTheServerEndsTheFetchAsItShould) {
  ASSERT_TRUE(HttpRemoteConfigService::Supported());
  server.Script("/good", {200, R"({"goldPerKillNormal": 25, "rangeViewScale": 1.4, "note": "x"})", 0.0});
  server.Script("/error", {500, "oops", 0.0});
  server.Script("/broken", {200, R"({"goldPerKillNormal": )", 0.0});
  server.Script("/list", {200, R"([1, 2])", 0.0});
  server.Script("/slow", {200, R"({"goldPerKillNormal": 30})", 1.5});
  // `error` is compared as a part of the reported text, and just for the cases that must fail.
  struct Case {
    std::string path;
    bool ok;
    std::string error;
  } cases[] = {
      {"/good", true, ""},
      {"/error", false, "HTTP 500"},
      {"/broken", false, "not valid JSON"},
      {"/list", false, "expected one object"},
      {"/slow", false, "imed out"},  // "Operation timed out after ..."
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpRemoteConfigService service(OptionsFor(server.Url(c.path)));
    // The default of 10 differs from the 25 and the 30 the server sends, so the value read at the
    // end tells which source won.
    service.SetDefaults({{"goldPerKillNormal", "10"}}, [](RemoteTask) {});
    const auto started = std::chrono::steady_clock::now();
    // All cases share one cache file. A lifetime of 0 hours forces a request each time, otherwise
    // the copy of the /good answer could serve the cases after it.
    RemoteTask task = FetchAndWait(service, 0.0);
    const RemoteFetchInfo info = service.LastFetch();
    Activate(service);
    if (c.ok) {
      EXPECT_EQ(task.state, RemoteTask::State::Completed);
      EXPECT_EQ(info.status, RemoteFetchInfo::Status::Success);
      EXPECT_EQ(service.Values().GetInt("goldPerKillNormal", -1), 25);
      EXPECT_FLOAT_EQ(service.Values().GetFloat("rangeViewScale", -1.f), 1.4f);
      EXPECT_EQ(service.Values().text("note"), "x");
    } else {
      EXPECT_EQ(task.state, RemoteTask::State::Faulted);
      EXPECT_EQ(info.status, RemoteFetchInfo::Status::Failure);
      EXPECT_EQ(info.reason, RemoteFetchInfo::Reason::Error);
      EXPECT_THAT(info.error, HasSubstr(c.error));
      EXPECT_EQ(service.Values().GetInt("goldPerKillNormal", -1), 10) << "the defaults stay";
    }
    // The bound lies between the 400 ms time-out and the 1.5 s delay of /slow, so it holds only if
    // the fetch ended before the answer was sent. A case added after /slow would have to wait,
    // since the server sleeps out that delay before it accepts the next connection.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1400))
        << "the time-out ends a slow answer";
  }
}

// Neither address reaches the scripted server, yet both fetches must still end through the
// callback, with a fault.
TEST_F(RemoteHttpServiceTest, AnUnreachableAddressFailsAndOnlyHttpAddressesAreFollowed) {
  for (const std::string& url : {std::string("http://127.0.0.1:1/config"), std::string("file:///etc/passwd")}) {
    SCOPED_TRACE(url);
    HttpRemoteConfigService service(OptionsFor(url));
    EXPECT_EQ(FetchAndWait(service, 0.0).state, RemoteTask::State::Faulted);
    EXPECT_EQ(service.LastFetch().status, RemoteFetchInfo::Status::Failure);
  }
}

TEST_F(RemoteHttpServiceTest, AnAnswerYoungerThanTheCacheLifetimeComesFromTheCachedCopy) {
  server.Script("/config", {200, R"({"voteRate": 7})", 0.0});
  {
    HttpRemoteConfigService service(OptionsFor(server.Url("/config")));
    ASSERT_EQ(FetchAndWait(service, 12.0).state, RemoteTask::State::Completed);
    EXPECT_EQ(server.requests(), 1);
  }
  // The new answer marks the source of a value: 7 can now come only from the cached copy, 9 only
  // from a second request.
  server.Script("/config", {200, R"({"voteRate": 9})", 0.0});
  // `requests` is the running total, starting from the one request above. At 12.5 h the copy is
  // past its 12 h, so a request brings 9 and dates the copy anew; at 12.6 h that copy is 0.1 h old
  // and the total stays at 2.
  struct Step {
    double hoursLater;
    double cacheHours;
    int requests;
    int voteRate;
  } steps[] = {
      {11.5, 12.0, 1, 7},  // from the copy, no request
      {12.5, 12.0, 2, 9},  // too old: fetched again (and cached anew)
      {12.6, 12.0, 2, 9},
      {12.7, 0.0, 3, 9},  // debug mode asks every time
  };
  const double first = now;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.hoursLater);
    // Hours count from the first fetch, not from the step before: 11.5 h sets the clock 41400 s
    // ahead.
    now = first + step.hoursLater * 3600.0;
    HttpRemoteConfigService service(OptionsFor(server.Url("/config")));
    EXPECT_EQ(FetchAndWait(service, step.cacheHours).state, RemoteTask::State::Completed);
    Activate(service);
    EXPECT_EQ(server.requests(), step.requests);
    EXPECT_EQ(service.Values().GetInt("voteRate", -1), step.voteRate);
  }
}

TEST_F(RemoteHttpServiceTest, ClosingTheGameMidRequestStopsTheRequestWithoutCallingBack) {
  server.Script("/slow", {200, "{}", 3.0});
  auto options = OptionsFor(server.Url("/slow"));
  // With 10 s allowed and an answer due after 3 s, neither can end the request before the block
  // below closes, which leaves the service's destructor to do it.
  options.totalTimeoutMs = 10000;
  bool called = false;
  const auto started = std::chrono::steady_clock::now();
  {
    HttpRemoteConfigService service(options);
    // The callback refers to `called`, which is declared outside the block and so outlives the
    // service.
    service.Fetch(0.0, [&](RemoteTask) { called = true; });
    EXPECT_TRUE(service.fetching());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_FALSE(called);
  // 2.5 s is less than the server's 3 s delay, so a destructor that waited for the answer would
  // fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2500));
}

}  // namespace
