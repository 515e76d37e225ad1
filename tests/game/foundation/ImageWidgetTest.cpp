/*
 * Drives the image-based widgets through a hand-stepped player loop and reads the result from the
 * engine components they control. Frame animation swaps an image's sprite, the progress ring sets
 * a fill amount, and the particle mask computes a clip rectangle from its ancestors. Objects are
 * built directly in each test, and work a widget does in Start or on a frame becomes visible only
 * after stepping. The loop is reset around every test so no object carries over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/script/PlayerLoop.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/CircleProgressBar.h"
#include "foundation/FrameAnimation.h"
#include "foundation/ParticleMask.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;

class ImageWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::PlayerLoop::Reset(); }
  void TearDown() override { engine::PlayerLoop::Reset(); }
  static void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine::PlayerLoop::Step(dt);
  }
  test::LogCapture log;
};

TEST_F(ImageWidgetTest, FrameAnimationFromAnAtlasPlaysOnceAndStopsOnTheLastFrame) {
  GameObject* go = GameObject::Create("Fx");
  go->AddComponent<RectTransform>();
  auto* image = go->AddComponent<engine::Image>();
  auto* anim = go->AddComponent<FrameAnimation>();
  // The sprites are listed out of order on purpose, so that the check on the first frame proves
  // ordering by name.
  std::vector<engine::Sprite> sprites{
      {"fx_2", 8, 8, "fx"}, {"fx_1", 8, 8, "fx"}, {"fx_3", 8, 8, "fx"}};
  anim->SpriteAtlas = std::make_shared<engine::SpriteAtlas>("fx", sprites);
  anim->atlasChildName = "fx_{0}";
  anim->AutoPlay = true;
  Frames(1);  // Start builds the frames in name order
  ASSERT_EQ(anim->FrameCount(), 3);
  EXPECT_EQ(anim->SpriteFrames[0].name, "fx_1");
  // Six steps are more than three frames need, which shows that the animation holds the last
  // sprite instead of wrapping when Loop is off.
  Frames(6);
  EXPECT_EQ(image->sprite().name, "fx_3");
  EXPECT_FALSE(anim->IsPlaying());
  // Rewind shows the first sprite at once, without a step, and also restarts an animation that had
  // already ended.
  anim->Rewind();
  EXPECT_EQ(image->sprite().name, "fx_1");
  EXPECT_TRUE(anim->IsPlaying());
  anim->frames.Loop = true;
  Frames(3);
  EXPECT_EQ(image->sprite().name, "fx_1");  // looped round after the last frame
  anim->Stop();
  EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(ImageWidgetTest, MissingAtlasSpritesAreSkippedWithAWarning) {
  GameObject* go = GameObject::Create("Fx");
  go->AddComponent<engine::Image>();
  auto* anim = go->AddComponent<FrameAnimation>();
  // Only "fx_1" fits the name pattern. The absent "fx_2" costs one warning and no frame, so the
  // animation still builds with what it found.
  anim->SpriteAtlas = std::make_shared<engine::SpriteAtlas>(
      "fx", std::vector<engine::Sprite>{{"fx_1", 8, 8, "fx"}, {"other", 8, 8, "fx"}});
  anim->atlasChildName = "fx_{0}";
  Frames(1);
  EXPECT_EQ(anim->FrameCount(), 1);
  EXPECT_EQ(log.CountContaining(LogKind::Warning, "fx_2"), 1u);
  EXPECT_FALSE(anim->IsPlaying());  // no AutoPlay
}

TEST_F(ImageWidgetTest, CircleProgressSetsTheFill) {
  GameObject* go = GameObject::Create("Ring");
  auto* image = go->AddComponent<engine::Image>();
  image->type = engine::Image::Type::Filled;
  auto* bar = go->AddComponent<CircleProgressBar>();
  bar->progressImg = image;
  bar->setValue(0.25f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  // A value above 1 is clamped to a full ring.
  bar->setValue(3.f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.f);
}

TEST_F(ImageWidgetTest, ParticleMaskClipsToTheMaskAndFollowsScrolling) {
  GameObject* view = GameObject::Create("View");
  auto* viewRt = view->AddComponent<RectTransform>();
  viewRt->SetSizeDelta({200, 100});
  view->transform()->SetPosition({500, 400, 0});
  view->AddComponent<engine::Mask>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  GameObject* content = GameObject::Create("Content", view->transform());
  auto* contentRt = content->AddComponent<RectTransform>();
  contentRt->SetSizeDelta({800, 100});
  scroll->content = contentRt;
  GameObject* fx = GameObject::Create("Sparkle", content->transform());
  fx->AddComponent<RectTransform>();
  // The whole parent chain, with its mask and scroll view, exists before this call because the
  // widget looks up its mask as it is added. The checks below run before any step.
  auto* pm = fx->AddComponent<ParticleMask>();
  EXPECT_EQ(pm->mask.Get(), viewRt);
  EXPECT_FLOAT_EQ(pm->_UseClipRect, 1.f);
  // The rectangle holds the minimum x and y, then the maximum x and y. A 200 by 100 view centred
  // on (500, 400) gives 400, 350, 600, 450.
  EXPECT_FLOAT_EQ(pm->_ClipRect.x, 400.f);
  EXPECT_FLOAT_EQ(pm->_ClipRect.y, 350.f);
  EXPECT_FLOAT_EQ(pm->_ClipRect.z, 600.f);
  EXPECT_FLOAT_EQ(pm->_ClipRect.w, 450.f);
  Frames(1);
  view->transform()->SetPosition({600, 400, 0});  // moving the view moves the clip
  contentRt->SetAnchoredPosition({-50, 0});       // a scroll triggers the update
  Frames(1);
  // The left edge is now 600 - 100 = 500. Moving the content by -50 has no part in that number,
  // since the clip follows the mask and not the content.
  EXPECT_FLOAT_EQ(pm->_ClipRect.x, 500.f);
}

}  // namespace
}  // namespace game
