/*
 * Runs a string-keyed event bus that is created on first use and reports trouble to the log.
 * Listeners live in an event table under a name and a caller key, and a trigger passes one
 * argument object to their callbacks. The trigger's lambda turns exceptions into log lines, so
 * they do not reach the sender.
 */
#include "foundation/EventListenerManager.h"

#include <exception>
#include <memory>
#include <string>

#include "foundation/LogTap.h"
#include "foundation/Singleton.h"
#include "foundation/TypeName.h"

namespace game {
namespace {
std::unique_ptr<EventListenerManager>& Slot() {
  static std::unique_ptr<EventListenerManager> instance;
  return instance;
}
}  // namespace

EventListenerManager& EventListenerManager::Instance() {
  auto& slot = Slot();
  if (!slot) {
    slot = std::make_unique<EventListenerManager>();
    // Registers the reset once per run, even if the bus is rebuilt; the reset acts on the slot,
    // not on a particular instance.
    static const bool registered = [] {
      SingletonRegistry::Register([] { ResetForTests(); });
      return true;
    }();
    (void)registered;
  }
  return *slot;
}

// Destroys the current bus, so references from Instance() must not be kept across this call; the
// next Instance() builds an empty one.
void EventListenerManager::ResetForTests() { Slot().reset(); }

void EventListenerManager::Add(std::string_view name, const void* caller,
                               const std::type_info& type, CallbackPrm callback) {
  // The overload without arguments wraps its callback in a lambda, so an empty one passes this
  // test and registers as a no-op.
  if (!callback) return;
  if (!_myEventCallback.Add(name, caller, type, std::move(callback))) {
    WriteLog(LogKind::Info, "重复注册: " + std::string(name));
  }
}

void EventListenerManager::Remove(const void* caller) { _myEventCallback.Remove(caller); }

void EventListenerManager::Trigger(std::string_view name, const EventArgs& o) {
  bool known = _myEventCallback.Dispatch(
      name, o, [this, &o, name](const EventTable::Entry& entry, const CallbackPrm& cb) {
        std::string what;
        try {
          cb(o);
          return true;
        } catch (const std::exception& e) {
          what = e.what();
        } catch (...) {
          what = "unknown exception";
        }
        std::string caller = entry.callerType ? ShortTypeName(*entry.callerType) : "?";
        // No stack trace is kept for C++ exceptions; the line stays in its usual shape.
        E("{0}", "Trigger():Caller:" + caller + " EvenetName:" + std::string(name) +
                     " \n Exception:" + what + "\n StackTrace:\n ");
        // False ends the dispatch, so later callers miss this event.
        return false;
      });
  if (!known) W("{0}", "Trigger():err : 未注册 " + std::string(name));
}

}  // namespace game
