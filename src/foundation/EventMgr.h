#pragma once
// First string-keyed event bus. One callback per (event name, caller); a caller is removed
// from every name at once. Triggers dispatch over a snapshot of the callers; an exception
// thrown by a callback is not caught here and reaches the code that called Trigger.
#include <functional>
#include <string_view>
#include <typeinfo>

#include "foundation/EventArgs.h"
#include "foundation/EventTable.h"
#include "foundation/Singleton.h"

namespace game {

class EventMgr : public Singleton<EventMgr> {
 public:
  using CallbackParam = std::function<void(const EventArgs&)>;
  using Callback = std::function<void()>;

  EventMgr() = default;

  template <class C>
  void AddListener(std::string_view name, C* caller, CallbackParam callback) {
    if (!caller) return;
    Add(name, CallerKey(caller), typeid(*caller), std::move(callback));
  }
  template <class C>
  void AddListener(std::string_view name, C* caller, Callback callback) {
    if (!caller) return;
    Add(name, CallerKey(caller), typeid(*caller), [cb = std::move(callback)](const EventArgs&) {
      if (cb) cb();
    });
  }

  template <class C>
  void RemoveListener(const C* caller) {
    Remove(CallerKey(caller));
  }

  void Trigger(std::string_view name) { Trigger(name, EventArgs{}); }
  void Trigger(std::string_view name, const EventArgs& param);

  // Inspection for tests and tools.
  bool HasEvent(std::string_view name) const { return _dicEvent.HasName(name); }
  size_t ListenerCount(std::string_view name) const { return _dicEvent.CallerCount(name); }

 private:
  void Remove(const void* caller);
  void Add(std::string_view name, const void* caller, const std::type_info& type,
           CallbackParam callback);

  EventTable _dicEvent;
};

}  // namespace game
