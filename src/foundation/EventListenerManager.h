#pragma once
// Second string-keyed event bus, same contract as EventMgr, except that a trigger of a name
// nobody registered logs a warning, and an exception thrown by a callback is caught, logged
// with the caller's type and the event name, and ends that dispatch.
#include <functional>
#include <string_view>
#include <typeinfo>

#include "foundation/ClassExtension.h"
#include "foundation/EventArgs.h"
#include "foundation/EventTable.h"

namespace game {

class EventListenerManager : public ClassExtension {
 public:
  using CallbackPrm = std::function<void(const EventArgs&)>;
  using Callback = std::function<void()>;

  // The one bus of the run.
  static EventListenerManager& Instance();
  static EventListenerManager& eventManager() { return Instance(); }
  // Replaces the bus with an empty one (tests).
  static void ResetForTests();

  template <class C>
  void AddEventListener(std::string_view name, C* caller, CallbackPrm callback) {
    if (!caller) return;
    Add(name, CallerKey(caller), typeid(*caller), std::move(callback));
  }
  template <class C>
  void AddEventListener(std::string_view name, C* caller, Callback callback) {
    if (!caller) return;
    Add(name, CallerKey(caller), typeid(*caller), [cb = std::move(callback)](const EventArgs&) {
      if (cb) cb();
    });
  }

  template <class C>
  void RemoveEventListener(const C* caller) {
    Remove(CallerKey(caller));
  }

  void Trigger(std::string_view name) { Trigger(name, EventArgs{}); }
  void Trigger(std::string_view name, const EventArgs& o);

  bool HasEvent(std::string_view name) const { return _myEventCallback.HasName(name); }
  size_t ListenerCount(std::string_view name) const { return _myEventCallback.CallerCount(name); }

 private:
  void Remove(const void* caller);
  void Add(std::string_view name, const void* caller, const std::type_info& type,
           CallbackPrm callback);

  EventTable _myEventCallback;
};

}  // namespace game
