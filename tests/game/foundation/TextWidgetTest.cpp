/*
 * Runs the rolling number and the tips panel as components on real game objects, driven by hand
 * through the player loop. A test builds its objects, feeds a number or a pointer press, then
 * steps frames and reads the resulting text or active state. Input takes effect in the step that
 * follows it, so a Step comes between each press and its check. The geometry behind the tips panel
 * is also checked alone through its static functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputDriver.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/script/PlayerLoop.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/NumberScrollAnim.h"
#include "foundation/TipsView.h"

namespace game {
namespace {

using engine::GameObject;

class TextWidgetTest : public ::testing::Test {
 protected:
  // The player loop is shared by the process, so it is reset on both sides of a test.
  void SetUp() override { engine::PlayerLoop::Reset(); }
  void TearDown() override { engine::PlayerLoop::Reset(); }
};

TEST_F(TextWidgetTest, RollingNumberShowsStepsThenTheTarget) {
  GameObject* go = GameObject::Create("Cash");
  go->AddComponent<engine::RectTransform>();
  auto* text = go->AddComponent<engine::Text>();
  auto* anim = go->AddComponent<NumberScrollAnim>();
  text->SetText("1000");
  anim->OnUpdateNumber(1000, 2000);
  std::vector<std::string> shown;
  // 40 frames of 1/30 s give about 1.33 s, enough for the roll to finish.
  for (int i = 0; i < 40; ++i) {
    engine::PlayerLoop::Step(1.f / 30);
    // Only changes are recorded, so the size of `shown` counts distinct steps and not frames.
    if (shown.empty() || shown.back() != text->text()) shown.push_back(text->text());
  }
  EXPECT_GT(shown.size(), 5u);
  EXPECT_EQ(text->text(), "2000");
  EXPECT_FALSE(anim->roll.running());
}

TEST_F(TextWidgetTest, TipsInsideMath) {
  // A 1080 x 1920 screen over a root of the same size: the centre is (0, 0).
  engine::Rect root(0, 0, 1080, 1920);
  auto q = TipsView::PointerPoint({540, 960}, 1080, 1920, root);
  EXPECT_FLOAT_EQ(q.x, 0);
  EXPECT_FLOAT_EQ(q.y, 0);
  // a 200 x 100 panel with pivot (0, 1) at (-100, 50) covers x -100..100, y -50..50
  EXPECT_TRUE(TipsView::IsInside({0, 0}, {200, 100}, {0, 1}, {-100, 50}));
  // One unit inside the right and top edges, which lie at -100 + 200 = 100 and at 50.
  EXPECT_TRUE(TipsView::IsInside({99, 49}, {200, 100}, {0, 1}, {-100, 50}));
  EXPECT_FALSE(TipsView::IsInside({100, 0}, {200, 100}, {0, 1}, {-100, 50}));  // strict
  EXPECT_FALSE(TipsView::IsInside({0, -50}, {200, 100}, {0, 1}, {-100, 50}));
}

TEST_F(TextWidgetTest, TipsCloseOnAPressOutsideOnly) {
  engine::Screen::SetResolution(1080, 1920);
  GameObject* rootGo = GameObject::Create("UIRoot");
  auto* root = rootGo->AddComponent<engine::RectTransform>();
  root->SetSizeDelta({1080, 1920});
  GameObject* tips = GameObject::Create("Tips", rootGo->transform());
  auto* rt = tips->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta({200, 100});
  auto* view = tips->AddComponent<TipsView>();
  view->rootTransform = root;

  // Relative to the screen centre (540, 960) this is 20 and 10 units off, well within the 200 x
  // 100 panel.
  engine::InputDriver::Press(560, 970);  // inside, near the centre
  engine::PlayerLoop::Step(1.f / 30);
  EXPECT_TRUE(tips->activeSelf());
  engine::PlayerLoop::Step(1.f / 30);  // held: nothing new
  EXPECT_TRUE(tips->activeSelf());
  engine::InputDriver::Release(560, 970);
  engine::PlayerLoop::Step(1.f / 30);
  // 360 units sideways from the centre, far beyond the panel's half width of 100.
  engine::InputDriver::Press(900, 300);  // outside
  engine::PlayerLoop::Step(1.f / 30);
  EXPECT_FALSE(tips->activeSelf());
}

}  // namespace
}  // namespace game
