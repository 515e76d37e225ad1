/*
 * Passes scaled frame time to the roll and touches the text only when Tick returns one.
 */
#include "foundation/NumberScrollAnim.h"

#include "engine/core/Time.h"

namespace game {

void NumberScrollAnim::Awake() {
  if (!text) text = GetComponent<engine::Text>();
}

void NumberScrollAnim::Update() {
  if (auto shown = roll.Tick(engine::Time::deltaTime())) {
    if (text) text->SetText(*shown);
  }
}

}  // namespace game
