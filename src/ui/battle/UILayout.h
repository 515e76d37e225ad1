#pragma once
// Building a screen's layout in code: named UI elements under a parent, anchored at its centre,
// with the widgets a control needs. Names are the controls' paths in the layout. Also the small
// timed parts of the screens: pulses, triggered animations, delayed steps.
#include <functional>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
class UIPanel;
}  // namespace engine

namespace game::layout {

// An element of the whole parent's size (a panel's full-screen root).
engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent);
engine::RectTransform* Node(const std::string& name, engine::Transform* parent,
                            engine::Vector2 pos = {}, engine::Vector2 size = {100.f, 100.f});
engine::Image* AddImage(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                        engine::Vector2 size);
// An image that lets presses through to the control under it (a red dot, a state picture).
engine::Image* AddMark(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                       engine::Vector2 size);
// A button on its own image (its target graphic).
engine::Button* AddButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                          engine::Vector2 size);
// A button of 300 x 110 with its label.
engine::Button* AddTextButton(const std::string& name, engine::Transform* parent,
                              engine::Vector2 pos, const std::string& label);
engine::Text* AddText(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                      engine::Vector2 size, const std::string& text = "", int fontSize = 28);
// A left-to-right 0..1 slider with its fill.
engine::Slider* AddSlider(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                          engine::Vector2 size);

// Scales `t` to `scale` over `seconds` and back to 1 over as long, from scale 1 (a pulse
// already running is cut short).
void Pulse(engine::Transform* t, float scale, float seconds);

// A two-state animation: `shown` (looping or not) from the start, and the clip `trigger` that
// the trigger of that name switches to from any state.
engine::AnimatorControllerPtr TriggeredController(const std::string& name, const std::string& shown,
                                                  bool loop, const std::string& trigger,
                                                  float length);

// Runs `action` after `seconds` of game time, unless `owner` is destroyed first.
void RunAfter(engine::GameObject* owner, float seconds, std::function<void()> action);
// Closes the panel after `seconds` of game time.
void CloseAfter(engine::UIPanel* panel, float seconds);

}  // namespace game::layout
