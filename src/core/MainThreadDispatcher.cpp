#include "core/MainThreadDispatcher.h"

#include <atomic>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

// The queue is process-wide, like the threads that feed it; only the live dispatcher drains it.
std::recursive_mutex& QueueLock() {
  static std::recursive_mutex lock;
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
    std::lock_guard<std::recursive_mutex> lock(QueueLock());
    Queue().clear();  // work queued for a world that is gone must not run in the next one
  }
}

void MainThreadDispatcher::Enqueue(std::function<engine::Routine()> routine) {
  std::lock_guard<std::recursive_mutex> lock(QueueLock());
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
  std::lock_guard<std::recursive_mutex> lock(QueueLock());
  // Re-entrant: an item that enqueues another from the main thread has it run in this same drain.
  while (!Queue().empty()) {
    auto item = std::move(Queue().front());
    Queue().pop_front();
    StartRoutine(item());
  }
}
