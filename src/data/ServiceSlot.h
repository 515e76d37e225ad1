#pragma once
// The one registered implementation of a neighbour's interface, set by that neighbour at
// start-up: `class IFoo : public ServiceSlot<IFoo>` gives IFoo::Get() (null while none is
// registered) and IFoo::Register (null removes it).

namespace game {

template <class Service>
class ServiceSlot {
 public:
  static Service* Get() { return Slot(); }
  static void Register(Service* service) { Slot() = service; }

 protected:
  ServiceSlot() = default;
  ~ServiceSlot() = default;

 private:
  static Service*& Slot() {
    static Service* service = nullptr;
    return service;
  }
};

}  // namespace game
