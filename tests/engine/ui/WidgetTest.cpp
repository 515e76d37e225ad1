/*
 * Sets UI widgets from code, with no pointer input, and checks the state and events that follow.
 * The tests build their elements under the fixture's root; where events matter, listeners record
 * them into local variables that are compared at the end. Setters are checked right after the
 * call, while scroll events, the elastic spring and tweens need Step() to run frames first.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITweens.h"

using namespace engine;

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
  RectTransform* panel = Element("tabs", root);
  auto* group = panel->gameObject()->AddComponent<ToggleGroup>();
  std::vector<Toggle*> t;
  std::vector<std::vector<bool>> seen(3);
  for (int i = 0; i < 3; ++i) {
    auto* tg = Element("tab", panel)->gameObject()->AddComponent<Toggle>();
    // State first, then group, then listener: the set-up leaves no record, so seen holds only what
    // the test itself causes.
    tg->SetIsOnWithoutNotify(i == 0);
    tg->SetGroup(group);
    tg->onValueChanged.AddListener([&seen, i](bool on) { seen[i].push_back(on); });
    t.push_back(tg);
  }
  t[2]->SetIsOn(true);
  EXPECT_FALSE(t[0]->isOn());
  EXPECT_FALSE(t[1]->isOn());
  EXPECT_TRUE(t[2]->isOn());
  EXPECT_EQ(seen[0], std::vector<bool>{false});
  EXPECT_EQ(seen[2], std::vector<bool>{true});
  // The last one on cannot be switched off.
  t[2]->SetIsOn(false);
  EXPECT_TRUE(t[2]->isOn());
  EXPECT_EQ(group->ActiveToggles().size(), 1u);
  // Without notify, the others still go off, silently.
  t[1]->SetIsOnWithoutNotify(true);
  EXPECT_FALSE(t[2]->isOn());
  // The silent change adds nothing here. The two entries are the switch on and the refused
  // switch-off, which notifies as well.
  EXPECT_EQ(seen[2].size(), 2u);
  group->allowSwitchOff = true;
  t[1]->SetIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiTest, SliderClampsAndRoundsAndMovesItsFill) {
  RectTransform* s = Element("slider", root, {}, {200, 20});
  auto* slider = s->gameObject()->AddComponent<Slider>();
  RectTransform* fill = Element("fill", s);
  slider->fillRect = fill;
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  // 3.6 rounds to 4, and 4 on a scale of 0 to 10 puts the fill's right anchor at 0.4.
  slider->SetValue(3.6f);
  EXPECT_FLOAT_EQ(slider->value(), 4.f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.4f);
  slider->SetValue(25.f);
  EXPECT_FLOAT_EQ(slider->value(), 10.f);
  slider->SetValue(10.f);  // no change, no event
  slider->SetValueWithoutNotify(2.f);
  // Events carry the value after rounding and clamping, not the 3.6 and 25 passed in.
  EXPECT_EQ(values, (std::vector<float>{4.f, 10.f}));
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.2f);
}

TEST_F(UiTest, ScrollNormalizedPositionMovesTheContent) {
  RectTransform* view = Element("view", root, {}, {300, 400});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = Element("content", view, {}, {300, 1000});
  // Anchored and pivoted at the top, the content's y is the distance scrolled. 1000 of content in
  // a view of 400 leaves 600 to scroll, so position 0 gives y 600, 0.5 gives 300 and 1 gives 0.
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({1, 1});
  content->SetPivot({0, 1});
  content->SetSizeDelta({0, 1000});
  scroll->content = content;
  scroll->horizontal = false;
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);  // top shown
  scroll->SetVerticalNormalizedPosition(0.f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600.f);
  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300.f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
  std::vector<Vector2> changes;
  scroll->onValueChanged.AddListener([&](Vector2 v) { changes.push_back(v); });
  // This step, before the change, must add no event; the single record is then the move to the
  // top.
  Step();
  scroll->SetNormalizedPosition({0, 1});
  Step();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0].y, 1.f);
  // Past the end, an elastic view springs back; a clamped one never goes past.
  content->SetAnchoredPosition({0, -200});
  Step(60);
  EXPECT_NEAR(content->anchoredPosition().y, 0.f, 0.5f);
  scroll->StopMovement();
  EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

TEST_F(UiTest, ListenersMayRemoveThemselvesAndCopiesHaveNone) {
  auto* b = Element("b", root)->gameObject()->AddComponent<Button>();
  int first = 0, second = 0;
  ListenerId id = 0;
  // The lambda holds id by reference because AddListener returns it only after the lambda is made;
  // a copy would stay 0.
  id = b->onClick.AddListener([&] {
    ++first;
    b->onClick.RemoveListener(id);
  });
  b->onClick.AddListener([&] { ++second; });
  // The first listener leaves during this call, and the second must still be reached.
  b->onClick.Invoke();
  b->onClick.Invoke();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  // One listener is still on the original here, so a count of 0 shows that cloning leaves
  // listeners behind.
  Handle<GameObject> copy = Instantiate(b->gameObject(), root);
  EXPECT_EQ(copy->GetComponent<Button>()->onClick.GetListenerCount(), 0);
  b->onClick.RemoveAllListeners();
  EXPECT_EQ(b->onClick.GetListenerCount(), 0);
}

TEST_F(UiTest, TweensFadeGraphicsGroupsAndMoveRects) {
  RectTransform* e = Element("e", root);
  auto* img = e->gameObject()->AddComponent<Image>();
  auto* group = e->gameObject()->AddComponent<CanvasGroup>();
  DOFade(img, 0.f, 0.5f);
  DOFade(group, 0.5f, 0.5f);
  DOAnchorPos(e, {100, 50}, 0.5f);
  // The three tweens run side by side, and these steps take them past their 0.5 s, so exact end
  // values can be compared.
  Step(20);
  EXPECT_FLOAT_EQ(img->color().a, 0.f);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_EQ(e->anchoredPosition(), Vector2(100, 50));
  EXPECT_FLOAT_EQ(img->displayedColor().a, 0.f);
}
