/*
 * Exercises two paged scroll views and a button animation by calling their pointer handlers
 * directly, with no input system involved. A shared fixture builds a horizontal scroll view with a
 * given number of page children, and the paging component is added afterwards, because it works
 * from the content it finds. Tests then alternate between a call, some 30 Hz steps for the glide,
 * and a check of the normalised scroll position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/script/PlayerLoop.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/ButtonAnim.h"
#include "foundation/PageSelectView.h"
#include "foundation/ScrollPageView.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;

// A 100 wide view over `pages` children of 100 each, side by side.
struct PagedFixture {
  GameObject* view = nullptr;
  engine::ScrollRect* scroll = nullptr;
  explicit PagedFixture(int pages) {
    view = GameObject::Create("Pages");
    view->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    scroll->vertical = false;
    GameObject* content = GameObject::Create("Content", view->transform());
    auto* crt = content->AddComponent<RectTransform>();
    // The anchors pin the content to the view's left edge and stretch it over the view's height.
    // The size's x is therefore the real width, and its y of 0 adds nothing to the height.
    crt->SetAnchorMin({0, 0});
    crt->SetAnchorMax({0, 1});
    crt->SetPivot({0, 0.5f});
    crt->SetSizeDelta({100.f * pages, 0});
    scroll->content = crt;
    for (int i = 0; i < pages; ++i) GameObject::Create("Page", content->transform());
  }
};

class PagedViewTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::PlayerLoop::Reset(); }
  void TearDown() override { engine::PlayerLoop::Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::PlayerLoop::Step(1.f / 30);
  }
  test::LogCapture log;
};

TEST_F(PagedViewTest, PageSelectGlidesAndTurnsOnePagePerDrag) {
  PagedFixture f(6);
  auto* pages = f.view->AddComponent<PageSelectView>();
  std::vector<int> changes;
  pages->AddListener([&](int i) { changes.push_back(i); });
  // Before the first page turn the index is -1, so turning to any valid page counts as a change.
  EXPECT_EQ(pages->currentPageIndex(), -1);
  pages->PageTo(3, true);
  Frames(10);
  // With six pages, index 3 rests at 2/3 and index 4 already at the far end.
  EXPECT_NEAR(f.scroll->horizontalNormalizedPosition(), 2.f / 3, 1e-3);
  // Valid indexes are 0 to 5. Both calls are refused with a warning and leave the current page and
  // the listener untouched, as the final list of changes shows.
  pages->PageTo(-1, false);
  pages->PageTo(6, false);
  EXPECT_EQ(log.CountContaining(LogKind::Warning, "页码不存在"), 2u);

  engine::PointerEventData e;
  e.position = {50, 50};
  pages->OnBeginDrag(e);
  // Four units to the left are not yet a page turn; the fifth, below, is. Dragging left moves to
  // the next page.
  e.position = {46, 50};
  pages->OnDrag(e);
  EXPECT_EQ(pages->currentPageIndex(), 3);
  e.position = {45, 50};
  pages->OnDrag(e);
  EXPECT_EQ(pages->currentPageIndex(), 4);
  Frames(10);
  EXPECT_NEAR(f.scroll->horizontalNormalizedPosition(), 1.f, 1e-3);
  EXPECT_EQ(changes, (std::vector<int>{3, 4}));
}

TEST_F(PagedViewTest, ScrollPageJumpsAndSettlesAfterADrag) {
  PagedFixture f(6);  // content 600 over a 100 view: pages at 0, 0, .2, .4, .6, 1
  auto* pages = f.view->AddComponent<ScrollPageView>();
  // With sensitivity at 0 the page is chosen from where the content was released.
  pages->sensitivity = 0.f;
  ASSERT_EQ(pages->snap().posList.size(), 6u);
  pages->pageTo(3);
  // No step comes before this check: pageTo moves at once, unlike the glide after a drag.
  EXPECT_NEAR(f.scroll->horizontalNormalizedPosition(), 0.4f, 1e-3);
  EXPECT_EQ(pages->currentPageIndex(), 3);
  engine::PointerEventData e;
  pages->OnBeginDrag(e);
  // 0.52 lies 0.12 from page 3 at 0.4 and 0.08 from page 4 at 0.6, so page 4 is the nearer. The
  // index changes on release, and the position follows over the next frames.
  f.scroll->SetHorizontalNormalizedPosition(0.52f);
  pages->OnEndDrag(e);
  EXPECT_EQ(pages->currentPageIndex(), 4);
  Frames(10);
  EXPECT_NEAR(f.scroll->horizontalNormalizedPosition(), 0.6f, 1e-3);
}

TEST_F(PagedViewTest, ButtonAnimScalesDownAndBack) {
  GameObject* b = GameObject::Create("Button");
  auto* anim = b->AddComponent<ButtonAnim>();
  engine::PointerEventData e;
  anim->OnPointerDown(e);
  // Eight steps are about 0.27 s, long enough for the scale to reach its end value in each
  // direction.
  Frames(8);
  EXPECT_NEAR(b->transform()->localScale().x, 0.9f, 1e-4);
  anim->OnPointerUp(e);
  Frames(8);
  EXPECT_NEAR(b->transform()->localScale().x, 1.f, 1e-4);
}

}  // namespace
}  // namespace game
