#pragma once
// The name -> (caller -> callback) table shared by the two string event buses. Callers are
// compared by identity; each name keeps its callers in registration order.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "foundation/EventArgs.h"

namespace game {

// A caller's identity: the address of the whole object, so that a caller registered through
// one base class is found again through another.
template <class C>
const void* CallerKey(const C* caller) {
  if constexpr (std::is_polymorphic_v<C>) {
    return caller ? dynamic_cast<const void*>(caller) : nullptr;
  } else {
    return caller;
  }
}

class EventTable {
 public:
  using CallbackParam = std::function<void(const EventArgs&)>;

  struct Entry {
    const void* caller = nullptr;
    const std::type_info* callerType = nullptr;
    CallbackParam callback;
  };

  // False (and nothing changes) when this caller already has a callback for the name.
  bool Add(std::string_view name, const void* caller, const std::type_info& type,
           CallbackParam callback);
  // Removes the caller from every name; names stay, possibly with no callers.
  void Remove(const void* caller);
  bool HasName(std::string_view name) const;
  size_t CallerCount(std::string_view name) const;

  // Calls the name's callers over a snapshot taken now: a caller removed meanwhile is
  // skipped, one added meanwhile waits for the next trigger. `call` runs each callback and
  // returns false to end the dispatch. Returns false when the name is unknown.
  bool Dispatch(std::string_view name, const EventArgs& args,
                const std::function<bool(const Entry& entry, const CallbackParam& cb)>& call);

 private:
  std::map<std::string, std::vector<Entry>, std::less<>> table_;
};

}  // namespace game
