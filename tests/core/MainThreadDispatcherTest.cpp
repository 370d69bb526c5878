/*
 * Checks that work queued from any thread runs on the main thread while the world advances a
 * frame. Items are queued through the dispatcher component and run by Frames, which the tests call
 * on their own thread. The threaded tests join their worker before the final checks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "core/MainThreadDispatcher.h"
#include "support/WorldTest.h"

namespace {

class MainThreadDispatcherTest : public WorldTest {
 protected:
  MainThreadDispatcher& dispatcher = Make("GameManager").AddComponent<MainThreadDispatcher>();
};

TEST_F(MainThreadDispatcherTest, MissingDispatcherIsAnError) {
  // Destroys only the component; the frame completes the destruction, after which the `dispatcher`
  // reference must not be used.
  world->Destroy(dispatcher);
  Frames(1);
  EXPECT_FALSE(MainThreadDispatcher::Exists());
  EXPECT_THROW(MainThreadDispatcher::Instance(), std::runtime_error);
}

TEST_F(MainThreadDispatcherTest, ItemEnqueuedDuringDrainRunsInSameFrame) {
  std::vector<int> ran;
  dispatcher.Enqueue(std::function<void()>([&] {
    ran.push_back(world->time().frameCount());
    MainThreadDispatcher::Instance().Enqueue(std::function<void()>([&] { ran.push_back(world->time().frameCount()); }));
  }));
  Frames(1);
  // Both entries name frame 1, so the inner item did not wait for a second frame.
  EXPECT_EQ(ran, (std::vector<int>{1, 1}));
}

TEST_F(MainThreadDispatcherTest, WorkerThreadItemsRunOnMainThreadEachExactlyOnce) {
  // Atomic because the worker thread would write them too if an item ever ran there.
  std::atomic<int> runs{0};
  std::thread::id mainId = std::this_thread::get_id();
  std::atomic<bool> offMain{false};
  std::thread worker([&] {
    for (int i = 0; i < 200; ++i)
      MainThreadDispatcher::Instance().Enqueue(std::function<void()>([&] {
        ++runs;
        if (std::this_thread::get_id() != mainId) offMain = true;
      }));
  });
  while (runs < 200) {
    Frames(1);
    // A lost item would keep the count below 200 for good; the cap turns that into a failed check
    // instead of an endless loop.
    if (world->time().frameCount() > 100000) break;
    std::this_thread::yield();
  }
  worker.join();
  // One more frame would push the count past 200 if an item were still queued a second time.
  Frames(1);
  EXPECT_EQ(runs, 200);
  EXPECT_FALSE(offMain);
}

// An item that waits for a worker which itself hands work to the main thread: the drain must not hold the queue.
TEST_F(MainThreadDispatcherTest, ItemWaitingOnAnEnqueueingWorkerDoesNotDeadlock) {
  bool workerFinished = false;
  int handedBack = 0;
  std::thread worker;
  dispatcher.Enqueue(std::function<void()>([&] {
    std::promise<void> enqueued;
    std::future<void> done = enqueued.get_future();
    // The promise is moved into the thread's closure, which must be mutable because set_value
    // changes it. The thread itself lives outside the item, so it can be joined after the frame.
    worker = std::thread([&, promise = std::move(enqueued)]() mutable {
      MainThreadDispatcher::Instance().Enqueue(std::function<void()>([&] { ++handedBack; }));
      promise.set_value();
    });
    // The time limit makes a blocked Enqueue show up as false rather than hang the test.
    workerFinished = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  }));
  Frames(1);
  worker.join();
  Frames(1);
  EXPECT_TRUE(workerFinished);
  EXPECT_EQ(handedBack, 1);
}

TEST_F(MainThreadDispatcherTest, FailingItemIsLoggedAndTheOthersStillRun) {
  log.Expect(engine::LogLevel::Error, "[Routine] step failed: queued work failed");
  std::vector<int> ran;
  dispatcher.Enqueue(std::function<void()>([&] { ran.push_back(1); }));
  dispatcher.Enqueue(std::function<void()>([] { throw std::runtime_error("queued work failed"); }));
  dispatcher.Enqueue(std::function<void()>([&] { ran.push_back(3); }));
  Frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

}  // namespace
