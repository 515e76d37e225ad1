#pragma once
// Events of one unit, sent on the dispatcher of its stats component.
#include "foundation/EventEnumBase.h"

namespace game {

class StatEvent : public EventEnumBase {
 public:
  static constexpr EventId Change = 3;  // StatChangeData
};

}  // namespace game
