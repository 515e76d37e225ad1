/*
 * Builds plain text buttons and one-shot animation controllers, and runs delayed steps tied to the
 * lifetime of a scene object.
 */
#include "ui/battle/BattleScreenParts.h"

#include <optional>

#include "engine/tween/DOTween.h"
#include "ui/battle/UILayout.h"

namespace game {

engine::Button* AddTextButton(const char* name, engine::Transform* parent, engine::Vector2 pos,
                              const std::string& label) {
  engine::Button* button = layout::AddButton(name, parent, pos, {300.f, 110.f});
  layout::AddText("Text", button->transform(), {}, {300.f, 110.f}, label);
  return button;
}

engine::AnimatorControllerPtr TriggeredController(const std::string& name, const std::string& shown,
                                                  bool loop, const std::string& trigger,
                                                  float length) {
  using engine::AnimatorConditionMode;
  // Nothing leads back from the trigger clip to `shown`: the one transition goes from any state to
  // that clip, which does not loop. Both clips get the same `length`.
  return engine::RuntimeAnimatorController::Create(
      name, {{shown, length, loop, {}}, {trigger, length, false, {}}},
      engine::AnimatorControllerData{
          shown,
          {{trigger, engine::AnimatorControllerParameterType::Trigger}},
          {},
          {{"any", trigger, {{AnimatorConditionMode::If, trigger, 0.f}}, std::nullopt}}});
}

void RunAfter(engine::GameObject* owner, float seconds, std::function<void()> action) {
  engine::DOTween::DelayedCall(seconds, std::move(action), false)
      .SetLink(engine::Handle<engine::GameObject>(owner));
}

void CloseAfter(engine::UIPanel* panel, float seconds) {
  // The delayed call is linked to the panel's object and the handle is tested as well, so a panel
  // destroyed earlier is not closed through a dead pointer.
  engine::Handle<engine::UIPanel> self(panel);
  RunAfter(panel->gameObject(), seconds, [self] {
    if (self) self->CloseSelf();
  });
}

}  // namespace game
