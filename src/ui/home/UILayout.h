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
class GridLayoutGroup;
class Image;
class ScrollRect;
class Slider;
class Text;
class Transform;
class UIPanel;
}  // namespace engine

namespace game::layout {

// The battle screens' colours where they have no art.
inline constexpr engine::Color kButtonColor{0.17f, 0.23f, 0.33f, 1.f};  // a plain button
inline constexpr engine::Color kGoColor{0.16f, 0.55f, 0.24f, 1.f};      // buy, continue, claim x3
inline constexpr engine::Color kFightColor{0.85f, 0.4f, 0.1f, 1.f};     // into battle
inline constexpr engine::Color kStripColor{0.f, 0.f, 0.f, 0.45f};       // a bar behind texts
inline constexpr engine::Color kDimColor{0.f, 0.f, 0.f, 0.6f};          // a modal backdrop
inline constexpr engine::Color kRedDotColor{0.9f, 0.15f, 0.12f, 1.f};   // a red dot
inline constexpr engine::Color kOwnSideColor{0.55f, 0.85f, 1.f, 1.f};   // the player's count
inline constexpr engine::Color kEnemySideColor{1.f, 0.5f, 0.42f, 1.f};  // the enemy's count
inline constexpr engine::Color kTrackColor{0.08f, 0.08f, 0.1f, 0.85f};  // a bar's empty part
inline constexpr engine::Color kFillColor{1.f, 0.78f, 0.2f, 1.f};       // a progress bar's fill
inline constexpr int kLabelSize = 36;

// An element of the whole parent's size (a panel's full-screen root).
engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent);
engine::RectTransform* Node(const std::string& name, engine::Transform* parent,
                            engine::Vector2 pos = {}, engine::Vector2 size = {100.f, 100.f});
engine::Image* AddImage(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                        engine::Vector2 size);
// An image that lets presses through to the control under it (a red dot, a state picture).
engine::Image* AddMark(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                       engine::Vector2 size);
// A red dot that marks a control with something new.
engine::Image* AddRedDot(const std::string& name, engine::Transform* parent, engine::Vector2 pos);
// A button on its own image (its target graphic) of `color`.
engine::Button* AddButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                          engine::Vector2 size, engine::Color color = kButtonColor);
// A button of 300 x 110 with its label.
engine::Button* AddTextButton(const std::string& name, engine::Transform* parent,
                              engine::Vector2 pos, const std::string& label,
                              engine::Color color = kButtonColor);
// The label "Text" over the whole of a button, or over its part at `pos` and `size`: the
// translation of `key`, `fallback` while the texts have none; it follows language changes.
engine::Text* AddLabel(engine::Button* button, const char* key, const char* fallback,
                       engine::Vector2 pos = {}, engine::Vector2 size = {},
                       int fontSize = kLabelSize);
engine::Text* AddText(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                      engine::Vector2 size, const std::string& text = "", int fontSize = 28);
// A text showing the translation of `key` (`fallback` while the texts have none) that follows
// language changes.
engine::Text* AddLocalizedText(const std::string& name, engine::Transform* parent,
                               engine::Vector2 pos, engine::Vector2 size, const char* key,
                               const char* fallback = "", int fontSize = 28);
// A left-to-right 0..1 slider with its fill.
engine::Slider* AddSlider(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                          engine::Vector2 size);

// A vertical list of rows of `rowHeight` that recycles its cells: "ScrollPanel" (the scroll
// view of `size`) over its masked "Viewport", with the rows' "Content" on a grid, top first.
struct VerticalList {
  engine::RectTransform* view = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  engine::GridLayoutGroup* grid = nullptr;
};
VerticalList AddVerticalList(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                             float rowHeight);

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
