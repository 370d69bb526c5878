#include "core/MainThreadDispatcher.h"

#include <atomic>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

// The queue is process-wide, like the threads that feed it; only the live dispatcher drains it.
std::mutex& QueueLock() {
  static std::mutex lock;
  return lock;
}
std::deque<std::function<engine::Routine()>>& Queue() {
  static std::deque<std::function<engine::Routine()>> queue;
  return queue;
}
std::atomic<MainThreadDispatcher*> liveInstance{nullptr};

}  // namespace

MainThreadDispatcher& MainThreadDispatcher::Instance() {
  MainThreadDispatcher* d = liveInstance.load();
  if (!d)
    throw std::runtime_error(
        "MainThreadDispatcher could not find the MainThreadDispatcher object. Please ensure you have added the "
        "MainThreadDispatcher object with this script to your scene.");
  return *d;
}

bool MainThreadDispatcher::Exists() { return liveInstance.load() != nullptr; }

void MainThreadDispatcher::Awake() {
  MainThreadDispatcher* expected = nullptr;
  liveInstance.compare_exchange_strong(expected, this);  // a second dispatcher is not the instance
}

void MainThreadDispatcher::OnDestroy() {
  MainThreadDispatcher* expected = this;
  if (liveInstance.compare_exchange_strong(expected, nullptr)) {
    std::lock_guard<std::mutex> lock(QueueLock());
    Queue().clear();  // work queued for a world that is gone must not run in the next one
  }
}

void MainThreadDispatcher::Enqueue(std::function<engine::Routine()> routine) {
  std::lock_guard<std::mutex> lock(QueueLock());
  Queue().push_back(std::move(routine));
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  Enqueue(std::function<engine::Routine()>([action = std::move(action)]() { return ActionWrapper(action); }));
}

engine::Routine MainThreadDispatcher::ActionWrapper(std::function<void()> action) {
  action();
  co_await engine::NextFrame{};
}

void MainThreadDispatcher::Update() {
  // The queue is swapped out under the lock and the items run outside it, so a worker that enqueues never waits for
  // a drain, and an item may wait on such a worker. Items enqueued meanwhile from the main thread run in this drain.
  for (;;) {
    std::deque<std::function<engine::Routine()>> batch;
    {
      std::lock_guard<std::mutex> lock(QueueLock());
      batch.swap(Queue());
    }
    if (batch.empty()) return;
    while (!batch.empty()) {
      auto item = std::move(batch.front());
      batch.pop_front();
      try {
        StartRoutine(item());
      } catch (...) {
        // The failing item is dropped; the rest wait for the next frame ahead of anything queued since.
        std::lock_guard<std::mutex> lock(QueueLock());
        Queue().insert(Queue().begin(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
        throw;
      }
    }
  }
}
