#pragma once
// The game's event bus: a synchronous broadcast by integer event id in three priority bands (Early, Normal, Late).
// A lazily created singleton on the scene object "EventDispatcher". Main thread only; takes no lock.
#include <memory>
#include <unordered_map>

#include "core/EventCallback.h"
#include "core/EventID.h"
#include "core/LazySingleton.h"
#include "engine/scene/ListenerList.h"

class EventDispatcher : public LazySingleton<EventDispatcher> {
 public:
  static constexpr const char* kSingletonName = "EventDispatcher";
  using CallbackList = engine::ListenerList<const EventParam&>;
  // Lists are held shared, so a post keeps its list while a nested post drops the entry.
  using ListenerMap = std::unordered_map<int, std::shared_ptr<CallbackList>>;

  void RegisterListener(int eventID, EventCallback callback, DispatcherType eventType = DispatcherType::Normal);
  void RegisterListener(EventID eventID, EventCallback callback, DispatcherType eventType = DispatcherType::Normal) {
    RegisterListener(static_cast<int>(eventID), std::move(callback), eventType);
  }
  // Calls the id's callbacks of the Early, then Normal, then Late band; a callback whose owner is gone or being
  // destroyed is skipped, also when that happened earlier in this post. A failure inside a callback is not caught:
  // it goes up to the poster and the remaining callbacks of this post are skipped. Debug builds log an error when the
  // payload is not what the id carries (EventPayload.h).
  void PostEvent(int eventID, const EventParam& param = {});
  void PostEvent(EventID eventID, const EventParam& param = {}) { PostEvent(static_cast<int>(eventID), param); }
  // Removes the most recent registration of the callback (same owner and handler) from each band.
  void RemoveListener(int eventID, const EventCallback& callback);
  void RemoveListener(EventID eventID, const EventCallback& callback) {
    RemoveListener(static_cast<int>(eventID), callback);
  }
  void ClearAllListener();

  // The per-band forms.
  static void RegisterListener(ListenerMap& map, int eventID, EventCallback callback);
  static void PostEvent(ListenerMap& map, int eventID, const EventParam& param);
  static void RemoveListener(ListenerMap& map, int eventID, const EventCallback& callback);

  const ListenerMap& band(DispatcherType type) const;

  // Hears every post of the current world before its first band runs (a run's trace), whether or not anyone
  // listens to the id. Lives in the world, not on the bus, so watching never creates the bus's scene object.
  using PostObservers = engine::ListenerList<int, const EventParam&>;
  static PostObservers& postObservers();

 private:
  ListenerMap _earlyListeners;
  ListenerMap _normalListeners;
  ListenerMap _lateListeners;
};

// The short forms components call on themselves; the component is not used, each forwards to the bus singleton.
namespace EventDispatcherExtension {
void RegisterListener(const engine::Component& component, EventID eventID, EventCallback callback,
                      DispatcherType eventType = DispatcherType::Normal);
void PostEvent(const engine::Component& component, EventID eventID, const EventParam& param);
void PostEvent(const engine::Component& component, EventID eventID);
// Removal for disable hooks: skipped when the bus no longer exists (after quit).
void RemoveListener(const engine::Component& component, EventID eventID, const EventCallback& callback);
}  // namespace EventDispatcherExtension
