#include "ui/battle/BattleScreenParts.h"

#include <optional>

#include "engine/tween/DOTween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace game {

engine::Button* AddTextButton(const char* name, engine::Transform* parent, engine::Vector2 pos,
                              const std::string& label) {
  engine::RectTransform* rt = engine::UI::CreateElement(name, parent, pos, {300.f, 110.f});
  rt->gameObject()->AddComponent<engine::Image>();
  auto* button = rt->gameObject()->AddComponent<engine::Button>();
  engine::UI::CreateElement("Text", rt, {}, {300.f, 110.f})
      ->gameObject()
      ->AddComponent<engine::Text>()
      ->SetText(label);
  return button;
}

engine::AnimatorControllerPtr TriggeredController(const std::string& name, const std::string& shown,
                                                  bool loop, const std::string& trigger,
                                                  float length) {
  using engine::AnimatorConditionMode;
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
  engine::Handle<engine::UIPanel> self(panel);
  RunAfter(panel->gameObject(), seconds, [self] {
    if (self) self->CloseSelf();
  });
}

}  // namespace game
