#pragma once
// Lazily created plain singleton, plus a registry that lets tests start from fresh instances.
#include <functional>
#include <memory>
#include <vector>

namespace game {

// Every singleton base that holds run state registers a reset here on first use.
class SingletonRegistry {
 public:
  static void Register(std::function<void()> reset);
  // Destroys every singleton created so far; the next use of each creates a fresh one.
  // Only for tests: references to the old instances dangle afterwards.
  static void ResetAll();
};

// T needs a default constructor reachable from Singleton<T> (public, or friend Singleton<T>).
template <class T>
class Singleton {
 public:
  static T& Instance() { return GetInstance(); }

  static T& GetInstance() {
    auto& slot = Slot();
    if (!slot) {
      slot.reset(new T());
      static const bool registered = [] {
        SingletonRegistry::Register([] { ResetForTests(); });
        return true;
      }();
      (void)registered;
    }
    return *slot;
  }

  // True once the instance exists (never creates it).
  static bool HasInstance() { return Slot() != nullptr; }

  // Destroys the instance; the next Instance() creates a new one.
  static void ResetForTests() { Slot().reset(); }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

}  // namespace game
