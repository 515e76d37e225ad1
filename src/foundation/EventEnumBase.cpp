/*
 * Hands out event ids from one shared counter: first 4, then 5.
 */
#include "foundation/EventEnumBase.h"

namespace game {

EventId EventEnumBase::AutoIndex() {
  static EventId index = kFirstFreeId;
  return index++;
}

}  // namespace game
