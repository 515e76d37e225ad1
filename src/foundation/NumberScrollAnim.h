#pragma once
// Rolling number on a text: OnUpdateNumber(from, to) rolls the shown value toward `to`, showing
// the short number form every intervalTime and `to` once duringTime has passed. A roll to 0
// never runs. Uses the scaled frame time.
#include <cstdint>

#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/ui/Text.h"
#include "foundation/NumberRoll.h"

namespace game {

class NumberScrollAnim : public engine::Cloneable<NumberScrollAnim, engine::MonoBehaviour> {
 public:
  // The text it writes; the text on its own object when not set.
  engine::Handle<engine::Text> text;
  NumberRoll roll;

  void OnUpdateNumber(std::int64_t from, std::int64_t to) { roll.OnUpdateNumber(from, to); }
  // Ends the roll; the text keeps what it shows.
  void OnStopAnim() { roll.OnStopAnim(); }

  void Awake() override;
  void Update() override;
};

}  // namespace game
