#pragma once
// Typed event dispatcher keyed by a 16-bit event id. Each id carries one payload type
// (or none). Handlers are kept in the order added; removing one empties its slot, and slots
// are never compacted, so a send walks the list without copying it:
//  - a handler removed during a send is not called afterwards by that send;
//  - a handler added during a send is first called by the next send;
//  - an exception thrown by a handler ends the send and reaches the sender.
// A handler whose payload type does not match the send is skipped with an error line.
#include <cstdint>
#include <deque>
#include <functional>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace game {

using EventId = std::int16_t;

// Identity of a handler: the object and the method it calls (or the free function).
struct HandlerKey {
  const void* target = nullptr;
  const void* method = nullptr;
  friend bool operator==(const HandlerKey&, const HandlerKey&) = default;
};

namespace detail {
template <auto Method>
inline constexpr char kMethodTag = 0;

template <class T>
struct HandlerSig {
  using type = void(EventId, const T&);
};
template <>
struct HandlerSig<void> {
  using type = void(EventId);
};

void ReportPayloadMismatch(EventId id, const std::type_info& handler, const std::type_info& sent);
}  // namespace detail

// EventHandler<> takes the event id; EventHandler<T> the id and the payload T.
template <class T = void>
class EventHandler {
 public:
  using Sig = typename detail::HandlerSig<T>::type;
  using Fn = std::function<Sig>;

  EventHandler() = default;
  // A free function; it is its own identity.
  EventHandler(Sig* fn)  // NOLINT(google-explicit-constructor)
      : key_{nullptr, reinterpret_cast<const void*>(fn)}, fn_(fn) {}
  // Any callable, with an explicit identity (e.g. the owner and a tag of its own).
  EventHandler(HandlerKey key, Fn fn) : key_(key), fn_(std::move(fn)) {}

  // A member function of an object: EventHandler<ChangeHpData>::Bind<&Popup::OnHp>(this).
  template <auto Method, class C>
  static EventHandler Bind(C* object) {
    HandlerKey key{object, &detail::kMethodTag<Method>};
    if constexpr (std::is_void_v<T>) {
      return EventHandler(key, [object](EventId id) { (object->*Method)(id); });
    } else {
      return EventHandler(key, [object](EventId id, const T& d) { (object->*Method)(id, d); });
    }
  }

  const HandlerKey& key() const { return key_; }
  const Fn& fn() const { return fn_; }
  explicit operator bool() const { return static_cast<bool>(fn_); }

 private:
  HandlerKey key_;
  Fn fn_;
};

class EventDispatcher {
 public:
  struct Slot {
    HandlerKey key;
    const std::type_info* payload = nullptr;  // typeid(void) for handlers without payload
    std::function<void(EventId, const void*)> call;
    bool live = false;
  };

  class EventData {
   public:
    explicit EventData(EventId type) : EventType(type) {}
    const EventId EventType;
    // Stable references under push_back: a handler may add handlers while it runs.
    std::deque<Slot> _handlers;
  };

  void AddHandler(EventId id, const EventHandler<>& handler) {
    if (!handler) return;
    auto fn = handler.fn();
    Add(id, handler.key(), typeid(void), [fn = std::move(fn)](EventId e, const void*) { fn(e); });
  }
  template <class T>
  void AddHandler(EventId id, const EventHandler<T>& handler) {
    if (!handler) return;
    auto fn = handler.fn();
    Add(id, handler.key(), typeid(T),
        [fn = std::move(fn)](EventId e, const void* p) { fn(e, *static_cast<const T*>(p)); });
  }

  void RemoveHandler(EventId id, const EventHandler<>& handler) { Remove(id, handler.key()); }
  template <class T>
  void RemoveHandler(EventId id, const EventHandler<T>& handler) {
    Remove(id, handler.key());
  }

  void Send(EventId id) { Dispatch(id, typeid(void), nullptr); }
  template <class T>
  void Send(EventId id, const T& payload) {
    Dispatch(id, typeid(T), &payload);
  }

  // Number of slots (null ones included) under an id; 0 when the id was never used.
  size_t SlotCount(EventId id) const;
  size_t LiveHandlerCount(EventId id) const;
  bool HasEventData(EventId id) const { return _eventDatas.count(id) != 0; }

 private:
  EventData* Find(EventId id, bool create);
  void Add(EventId id, HandlerKey key, const std::type_info& payload,
           std::function<void(EventId, const void*)> call);
  void Remove(EventId id, HandlerKey key);
  void Dispatch(EventId id, const std::type_info& payload, const void* data);

  std::unordered_map<EventId, EventData> _eventDatas;
  int sending_ = 0;
};

}  // namespace game
