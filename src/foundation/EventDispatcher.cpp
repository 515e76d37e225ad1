/*
 * Stores type-erased handlers in per-id slot lists and calls them in order on a send. Each slot
 * remembers its payload type, which is compared with the sent type before the untyped pointer is
 * handed over. Removal only marks a slot dead, so handlers may add, remove or send again while a
 * send is running.
 */
#include "foundation/EventDispatcher.h"

#include <string>

#include "foundation/LogTap.h"
#include "foundation/TypeName.h"

namespace game {

namespace detail {
void ReportPayloadMismatch(EventId id, const std::type_info& handler, const std::type_info& sent) {
  WriteLog(LogKind::Error, "[EventDispatcher] event " + std::to_string(id) + ": handler takes " +
                               FullTypeName(handler) + ", send carries " + FullTypeName(sent));
}
}  // namespace detail

EventDispatcher::EventData* EventDispatcher::Find(EventId id, bool create) {
  auto it = _eventDatas.find(id);
  if (it != _eventDatas.end()) return &it->second;
  if (!create) return nullptr;
  // unordered_map keeps element addresses across a rehash, so a running send's pointer survives
  // handlers adding new ids.
  return &_eventDatas.emplace(id, EventData(id)).first->second;
}

void EventDispatcher::Add(EventId id, HandlerKey key, const std::type_info& payload,
                          std::function<void(EventId, const void*)> call) {
  EventData* data = Find(id, true);
  data->_handlers.push_back(Slot{key, &payload, std::move(call), true});
}

void EventDispatcher::Remove(EventId id, HandlerKey key) {
  EventData* data = Find(id, false);
  if (!data) return;
  for (Slot& s : data->_handlers) {
    // Only the first live match is removed, so a handler added twice needs two removals.
    if (s.live && s.key == key) {
      s.live = false;
      // A handler may be removing itself while it runs: keep its code alive until no send
      // is under way.
      if (sending_ == 0) s.call = nullptr;
      return;
    }
  }
}

void EventDispatcher::Dispatch(EventId id, const std::type_info& payload, const void* data) {
  EventData* ed = Find(id, false);
  if (!ed) return;
  // The destructor lowers the counter even when a handler throws; nested sends of any id raise it
  // further.
  struct Depth {
    int& d;
    explicit Depth(int& v) : d(v) { ++d; }
    ~Depth() { --d; }
  } depth(sending_);
  // Fixed before the loop: with 2 slots, a handler appended by the first gets index 2 and waits
  // for the next send.
  const size_t n = ed->_handlers.size();
  for (size_t i = 0; i < n; ++i) {
    Slot& s = ed->_handlers[i];
    if (!s.live || !s.call) continue;
    // The stored call casts the pointer to its own payload type without checking, so a mismatch
    // must stop here.
    if (*s.payload != payload) {
      detail::ReportPayloadMismatch(id, *s.payload, payload);
      continue;
    }
    s.call(id, data);
  }
}

size_t EventDispatcher::SlotCount(EventId id) const {
  auto it = _eventDatas.find(id);
  return it == _eventDatas.end() ? 0 : it->second._handlers.size();
}

size_t EventDispatcher::LiveHandlerCount(EventId id) const {
  auto it = _eventDatas.find(id);
  if (it == _eventDatas.end()) return 0;
  size_t n = 0;
  for (const Slot& s : it->second._handlers) n += s.live ? 1 : 0;
  return n;
}

}  // namespace game
