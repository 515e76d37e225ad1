#pragma once
// A list of listeners that UI widgets invoke (a button's onClick, a toggle's onValueChanged).
//   button->onClick.AddListener([] { ... });
// Listeners run in the order they were added. A listener may add or remove listeners (its own
// included) while the event is being invoked: removed ones that have not run yet are skipped,
// added ones run from the next Invoke on.
// Listeners added at run time are not copied with the widget.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one listener of one event; 0 is never handed out.
using ListenerId = std::uint64_t;

template <class... Args>
class UIEvent {
 public:
  using Callback = std::function<void(Args...)>;

  UIEvent() = default;
  // Listeners added at run time belong to the object they were added to: a copied widget
  // (Instantiate of a live object) starts without them.
  UIEvent(const UIEvent&) {}
  UIEvent& operator=(const UIEvent&) {
    RemoveAllListeners();
    return *this;
  }

  // An empty callback is ignored (returns 0).
  ListenerId AddListener(Callback cb) {
    if (!cb) return 0;
    auto entry = std::make_shared<Entry>(Entry{++nextId_, std::move(cb), true});
    listeners_.push_back(entry);
    return entry->id;
  }
  // False when no listener has that id.
  bool RemoveListener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->live = false;
        listeners_.erase(it);
        return true;
      }
    }
    return false;
  }
  void RemoveAllListeners() {
    for (auto& e : listeners_) e->live = false;
    listeners_.clear();
  }
  int GetListenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    // A copy keeps every entry alive for the call even if listeners change the list.
    std::vector<std::shared_ptr<Entry>> snapshot = listeners_;
    for (const auto& e : snapshot)
      if (e->live) e->fn(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Callback fn;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> listeners_;
  ListenerId nextId_ = 0;
};

}  // namespace engine
