#include "core/EventDispatcher.h"

void EventDispatcher::RegisterListener(int eventID, EventCallback callback, DispatcherType eventType) {
  switch (eventType) {
    case DispatcherType::Early: RegisterListener(_earlyListeners, eventID, std::move(callback)); break;
    case DispatcherType::Normal: RegisterListener(_normalListeners, eventID, std::move(callback)); break;
    case DispatcherType::Late: RegisterListener(_lateListeners, eventID, std::move(callback)); break;
    default: break;  // not a band: nothing is registered
  }
}

void EventDispatcher::PostEvent(int eventID, const EventParam& param) {
  PostEvent(_earlyListeners, eventID, param);
  PostEvent(_normalListeners, eventID, param);
  PostEvent(_lateListeners, eventID, param);
}

void EventDispatcher::RemoveListener(int eventID, const EventCallback& callback) {
  RemoveListener(_earlyListeners, eventID, callback);
  RemoveListener(_normalListeners, eventID, callback);
  RemoveListener(_lateListeners, eventID, callback);
}

void EventDispatcher::ClearAllListener() {
  _earlyListeners.clear();
  _normalListeners.clear();
  _lateListeners.clear();
}

void EventDispatcher::RegisterListener(ListenerMap& map, int eventID, EventCallback callback) {
  // Lists are replaced, never changed in place, so a post that is running keeps the list it started with.
  auto& entry = map[eventID];
  auto next = entry ? std::make_shared<CallbackList>(*entry) : std::make_shared<CallbackList>();
  next->push_back(std::move(callback));
  entry = std::move(next);
}

void EventDispatcher::PostEvent(ListenerMap& map, int eventID, const EventParam& param) {
  auto it = map.find(eventID);
  if (it == map.end()) return;
  if (!it->second || it->second->empty()) {
    map.erase(it);
    return;
  }
  std::shared_ptr<const CallbackList> snapshot = it->second;
  for (const EventCallback& callback : *snapshot) callback(param);
}

void EventDispatcher::RemoveListener(ListenerMap& map, int eventID, const EventCallback& callback) {
  auto it = map.find(eventID);
  if (it == map.end() || !it->second) return;
  const CallbackList& list = *it->second;
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i].SameAs(callback)) {
      auto next = std::make_shared<CallbackList>(list);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      it->second = std::move(next);
      return;
    }
  }
}

const EventDispatcher::ListenerMap& EventDispatcher::band(DispatcherType type) const {
  switch (type) {
    case DispatcherType::Early: return _earlyListeners;
    case DispatcherType::Late: return _lateListeners;
    default: return _normalListeners;
  }
}

namespace EventDispatcherExtension {

void RegisterListener(const engine::Component&, EventID eventID, EventCallback callback, DispatcherType eventType) {
  if (EventDispatcher* bus = EventDispatcher::Instance()) bus->RegisterListener(eventID, std::move(callback), eventType);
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
