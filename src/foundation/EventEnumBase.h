#pragma once
// Event ids of the typed dispatcher. The battle's ids are fixed and distinct; further holders
// draw fresh ids from AutoIndex, which starts after them.
#include <cstdint>

#include "foundation/EventDispatcher.h"

namespace game {

class EventEnumBase {
 public:
  // Returns the counter, then adds one.
  static EventId AutoIndex();

 protected:
  static constexpr EventId kFirstFreeId = 4;
};

}  // namespace game
