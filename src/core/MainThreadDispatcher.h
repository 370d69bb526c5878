#pragma once
// Hands work from other threads (advert and remote-configuration callbacks) to the main thread: Enqueue from any
// thread; each frame the dispatcher takes the queued items under a short lock and starts each as a timed sequence
// whose first step (and so a wrapped action) runs at once.
#include <deque>
#include <functional>
#include <mutex>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class MainThreadDispatcher : public engine::ComponentT<MainThreadDispatcher> {
 public:
  bool dontDestroyOnLoad = true;

  MainThreadDispatcher() = default;
  MainThreadDispatcher(const MainThreadDispatcher& other)
      : ComponentT(other), dontDestroyOnLoad(other.dontDestroyOnLoad) {}

  // The dispatcher; throws std::runtime_error when the scene has none.
  static MainThreadDispatcher& Instance();
  static bool Exists();

  void Enqueue(std::function<engine::Routine()> routine);
  void Enqueue(std::function<void()> action);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static engine::Routine ActionWrapper(std::function<void()> action);
};
