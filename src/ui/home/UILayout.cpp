/*
 * Builds the UI elements that the home panels are made of and offers a few timed helpers for them.
 * The builders rest on each other: Node creates the element, AddImage and AddText put a graphic on
 * it, and the button, label, slider and list builders combine these. They return raw pointers to
 * components owned by their game objects, so callers that keep them store handles. The timed
 * helpers tie their tweens to an object or panel so that the work can be stopped or skipped when
 * it goes away.
 */
#include "ui/home/UILayout.h"

#include <optional>

#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "foundation/GridScroller.h"
#include "ui/home/LocalizedLabel.h"

namespace game::layout {

// Anchors at the parent's opposite corners with a zero size delta make the element exactly as
// large as its parent and keep it so on a resize. In a parent of 300 by 40 it measures 300 by 40.
engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent) {
  engine::RectTransform* rt = engine::UI::CreateElement(name, parent, {}, {0.f, 0.f});
  rt->SetAnchorMin({0.f, 0.f});
  rt->SetAnchorMax({1.f, 1.f});
  rt->SetSizeDelta({0.f, 0.f});
  return rt;
}

engine::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                            engine::Vector2 size) {
  return engine::UI::CreateElement(name, parent, pos, size);
}

engine::Image* AddImage(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                        engine::Vector2 size) {
  return Node(name, parent, pos, size)->gameObject()->AddComponent<engine::Image>();
}

engine::Image* AddMark(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                       engine::Vector2 size) {
  engine::Image* image = AddImage(name, parent, pos, size);
  // Lets pointer input pass to whatever lies beneath, so a mark or red dot placed on a button does
  // not block its clicks.
  image->raycastTarget = false;
  return image;
}

engine::Image* AddRedDot(const std::string& name, engine::Transform* parent, engine::Vector2 pos) {
  engine::Image* dot = AddMark(name, parent, pos, {40.f, 40.f});
  dot->SetColor(kRedDotColor);
  return dot;
}

engine::Button* AddButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                          engine::Vector2 size, engine::Color color) {
  engine::Image* image = AddImage(name, parent, pos, size);
  image->SetColor(color);
  auto* button = image->gameObject()->AddComponent<engine::Button>();
  // The button needs to know which graphic shows its state; here it is the image that also gives
  // it its clickable area.
  button->targetGraphic = engine::Handle<engine::Graphic>(image);
  return button;
}

engine::Button* AddTextButton(const std::string& name, engine::Transform* parent,
                              engine::Vector2 pos, const std::string& label, engine::Color color) {
  engine::Button* button = AddButton(name, parent, pos, {300.f, 110.f}, color);
  AddText("Text", button->transform(), {}, {300.f, 110.f}, label, kLabelSize);
  return button;
}

engine::Text* AddLabel(engine::Button* button, const char* key, const char* fallback,
                       engine::Vector2 pos, engine::Vector2 size, int fontSize) {
  auto* rt = dynamic_cast<engine::RectTransform*>(button->transform());
  // If either dimension is not positive, both are replaced by the button's size: on a button of 80
  // by 80, a size of {200, 0} becomes {80, 80}. The button itself must not be null.
  if (size.x <= 0.f || size.y <= 0.f) size = rt ? rt->sizeDelta() : engine::Vector2{};
  return AddLocalizedText("Text", button->transform(), pos, size, key, fallback, fontSize);
}

engine::Text* AddText(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                      engine::Vector2 size, const std::string& text, int fontSize) {
  auto* t = Node(name, parent, pos, size)->gameObject()->AddComponent<engine::Text>();
  t->fontSize = fontSize;
  t->alignment = engine::TextAnchor::MiddleCenter;
  // The text ignores the pointer, so a label leaves the clicks to the button under it.
  t->raycastTarget = false;
  t->SetText(text);
  return t;
}

engine::Text* AddLocalizedText(const std::string& name, engine::Transform* parent,
                               engine::Vector2 pos, engine::Vector2 size, const char* key,
                               const char* fallback, int fontSize) {
  // A null pointer must not reach the std::string parameter of AddText, where building the string
  // would be undefined behaviour.
  if (!fallback) fallback = "";
  // Without a key the fallback becomes plain text with no LocalizedLabel attached. With a key the
  // text starts empty and the label component receives both the key and the fallback.
  if (!key || !*key) return AddText(name, parent, pos, size, fallback, fontSize);
  engine::Text* text = AddText(name, parent, pos, size, "", fontSize);
  text->gameObject()->AddComponent<LocalizedLabel>()->SetKey(key, fallback);
  return text;
}

// Makes a display-only progress bar. The root carries the track image and the slider, and a
// stretched child serves as the fill that the slider resizes. Both images ignore the pointer and
// the slider is not interactable, so its value changes from code and not by dragging.
engine::Slider* AddSlider(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                          engine::Vector2 size) {
  engine::RectTransform* root = Node(name, parent, pos, size);
  auto* track = root->gameObject()->AddComponent<engine::Image>();
  track->raycastTarget = false;
  track->SetColor(kTrackColor);
  engine::RectTransform* area = Stretch("Fill Area", root);
  engine::RectTransform* fill = Stretch("Fill", area);
  auto* bar = fill->gameObject()->AddComponent<engine::Image>();
  bar->raycastTarget = false;
  bar->SetColor(kFillColor);
  auto* slider = root->gameObject()->AddComponent<engine::Slider>();
  slider->fillRect = engine::Handle<engine::RectTransform>(fill);
  slider->SetInteractable(false);
  return slider;
}

// Builds the chain view, viewport, content: the view holds the scroll logic, the viewport clips,
// and the content carries the grid and moves. The caller gets the pieces back and adds its rows
// under `content`.
VerticalList AddVerticalList(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                             float rowHeight) {
  VerticalList list;
  list.view = Node("ScrollPanel", parent, pos, size);
  list.scroll = list.view->gameObject()->AddComponent<engine::ScrollRect>();
  list.scroll->horizontal = false;
  list.scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  engine::Image* viewport = AddImage("Viewport", list.view, {}, size);
  viewport->SetColor(kTrackColor);
  viewport->gameObject()->AddComponent<engine::Mask>();
  list.content = Node("Content", viewport->transform(), {}, {});
  // Anchored along the viewport's top edge with the pivot at its top left, the content takes the
  // viewport's full width and grows downwards, so the first row stays at the top as its height
  // increases. It starts with no height.
  list.content->SetAnchorMin({0.f, 1.f});
  list.content->SetAnchorMax({1.f, 1.f});
  list.content->SetPivot({0.f, 1.f});
  list.content->SetSizeDelta({0.f, 0.f});
  list.content->SetAnchoredPosition({0.f, 0.f});
  list.grid = list.content->gameObject()->AddComponent<engine::GridLayoutGroup>();
  // A cell as wide as the view leaves room for a single column, which turns the grid into a list.
  list.grid->cellSize = {size.x, rowHeight};
  list.scroll->viewport = viewport->rectTransform();
  list.scroll->content = list.content;
  auto* scroller = list.view->gameObject()->AddComponent<GridScroller>();
  scroller->_grid = list.grid;
  scroller->_moveType = GridScroller::Movement::Vertical;
  return list;
}

// Scales the target to `scale` and back to 1, taking `seconds` each way, so 0.1 means 0.2 seconds
// in all. A null transform is ignored.
void Pulse(engine::Transform* t, float scale, float seconds) {
  const engine::Handle<engine::Transform> target(t);
  if (!target) return;
  // Stops a pulse still running on the same target, then resets the scale; without the reset, an
  // interrupted pulse would start the next one from a half-scaled size.
  engine::DOTween::Kill(target);
  target->SetLocalScale({1.f, 1.f, 1.f});
  engine::DOTween::Sequence()
      .Append(engine::DOScale(target, scale, seconds))
      .Append(engine::DOScale(target, 1.f, seconds))
      .SetTarget(target);
}

// Creates a controller with two states of equal length: `shown`, where it starts and which may
// loop, and one that plays once. The name in `trigger` serves as the second state, as the
// parameter and as the condition of the "any" transition, so setting that parameter starts the
// state of the same name. No transition leads back to `shown`.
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
  // The last argument keeps the delay on scaled game time, so slowing or pausing that time holds
  // it up as well. The link drops the call if the owner is destroyed first, so the action does not
  // run for a dead object.
  engine::DOTween::DelayedCall(seconds, std::move(action), false)
      .SetLink(engine::Handle<engine::GameObject>(owner));
}

void CloseAfter(engine::UIPanel* panel, float seconds) {
  engine::Handle<engine::UIPanel> self(panel);
  // The link covers the destruction of the game object; the handle test covers a panel that is
  // gone by the time the delay ends.
  RunAfter(panel->gameObject(), seconds, [self] {
    if (self) self->CloseSelf();
  });
}

}  // namespace game::layout
