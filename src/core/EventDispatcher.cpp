/*
 * Keeps one map of callback lists per priority band and delivers posts by walking the three maps
 * in turn. The public methods choose a band or visit all of them, while the static overloads do
 * the work on a single map. A list is created by the first registration for an id and dropped when
 * a post finds nothing live in it. The free functions at the end forward to the singleton.
 */
#include "core/EventDispatcher.h"

#include <string>

#include "core/EventPayload.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"

void EventDispatcher::RegisterListener(int eventID, EventCallback callback, DispatcherType eventType) {
  switch (eventType) {
    case DispatcherType::Early:
      RegisterListener(_earlyListeners, eventID, std::move(callback));
      break;
    case DispatcherType::Normal:
      RegisterListener(_normalListeners, eventID, std::move(callback));
      break;
    case DispatcherType::Late:
      RegisterListener(_lateListeners, eventID, std::move(callback));
      break;
    default:
      break;  // not a band: nothing is registered
  }
}

void EventDispatcher::PostEvent(int eventID, const EventParam& param) {
#ifndef NDEBUG
  // A mismatch is only logged; the post goes on with the same payload.
  if (std::string wrong = EventPayload::Mismatch(static_cast<EventID>(eventID), param); !wrong.empty())
    engine::Log::Error("[EventDispatcher] " + wrong);
#endif
  // Observers belong to the world, so without a current one they are skipped while the bands still
  // run.
  if (engine::World* world = engine::World::CurrentOrNull()) {
    const PostObservers& observers = world->statics<PostObservers>();
    if (!observers.empty()) observers.Invoke(eventID, param);
  }
  PostEvent(_earlyListeners, eventID, param);
  PostEvent(_normalListeners, eventID, param);
  PostEvent(_lateListeners, eventID, param);
}

void EventDispatcher::RemoveListener(int eventID, const EventCallback& callback) {
  // A removal does not say which band was used, so all three are tried. A callback registered
  // twice in one band keeps one registration there.
  RemoveListener(_earlyListeners, eventID, callback);
  RemoveListener(_normalListeners, eventID, callback);
  RemoveListener(_lateListeners, eventID, callback);
}

void EventDispatcher::ClearAllListener() {
  // A band being invoked holds its list through a shared pointer and outlives this call; bands
  // that post has not reached yet find nothing.
  _earlyListeners.clear();
  _normalListeners.clear();
  _lateListeners.clear();
}

void EventDispatcher::RegisterListener(ListenerMap& map, int eventID, EventCallback callback) {
  auto& entry = map[eventID];
  // Indexing the map inserts a null pointer for a new id, which is filled here.
  if (!entry) entry = std::make_shared<CallbackList>();
  engine::ListenerOwner owner = callback.owner();
  std::string key = callback.key();
  entry->Subscribe(std::move(owner), std::move(key), std::move(callback).fn());
}

void EventDispatcher::PostEvent(ListenerMap& map, int eventID, const EventParam& param) {
  auto it = map.find(eventID);
  if (it == map.end()) return;
  // The band's list as it stands now: registrations and removals made during the post count from the next one.
  std::shared_ptr<const CallbackList> list = it->second;
  // Once a callback has run, the iterator must not be used again: a registration made inside it
  // may have rehashed the map.
  if (list && list->Invoke(param) > 0) return;
  // Nothing was live, so nothing ran and the entry is where it was: dropped, as an emptied entry is.
  map.erase(it);
}

void EventDispatcher::RemoveListener(ListenerMap& map, int eventID, const EventCallback& callback) {
  auto it = map.find(eventID);
  if (it == map.end() || !it->second) return;
  // An emptied list stays in the map until a later post drops it, so removing during a post does
  // not disturb the entry.
  it->second->Unsubscribe(callback.owner(), callback.key());
}

const EventDispatcher::ListenerMap& EventDispatcher::band(DispatcherType type) const {
  switch (type) {
    case DispatcherType::Early:
      return _earlyListeners;
    case DispatcherType::Late:
      return _lateListeners;
    // Values outside the enum read the Normal band here, whereas registering with one stores
    // nothing.
    default:
      return _normalListeners;
  }
}

EventDispatcher::PostObservers& EventDispatcher::postObservers() {
  return engine::World::Current().statics<PostObservers>();
}

namespace EventDispatcherExtension {

void RegisterListener(const engine::Component&, EventID eventID, EventCallback callback, DispatcherType eventType) {
  if (EventDispatcher* bus = EventDispatcher::Instance())
    bus->RegisterListener(eventID, std::move(callback), eventType);
}

void PostEvent(const engine::Component&, EventID eventID, const EventParam& param) {
  if (EventDispatcher* bus = EventDispatcher::Instance()) bus->PostEvent(eventID, param);
}

void PostEvent(const engine::Component& component, EventID eventID) { PostEvent(component, eventID, EventParam{}); }

void RemoveListener(const engine::Component&, EventID eventID, const EventCallback& callback) {
  if (EventDispatcher::singletonDestroyed()) return;
  if (EventDispatcher* bus = EventDispatcher::InstanceIfExists()) bus->RemoveListener(eventID, callback);
}

}  // namespace EventDispatcherExtension
