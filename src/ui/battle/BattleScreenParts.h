#pragma once
// Small building blocks of the battle screens: text buttons, triggered animations, delayed steps.
#include <functional>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

namespace game {

// A button with an image and a label under `parent`, centred at `pos`.
engine::Button* AddTextButton(const char* name, engine::Transform* parent, engine::Vector2 pos,
                              const std::string& label);

// A two-state animation: `shown` (looping or not) from the start, and the clip `trigger` that
// the trigger of that name switches to from any state.
engine::AnimatorControllerPtr TriggeredController(const std::string& name, const std::string& shown,
                                                  bool loop, const std::string& trigger,
                                                  float length);

// Runs `action` after `seconds` of game time, unless `owner` is destroyed first.
void RunAfter(engine::GameObject* owner, float seconds, std::function<void()> action);
// Closes the panel after `seconds` of game time.
void CloseAfter(engine::UIPanel* panel, float seconds);

}  // namespace game
