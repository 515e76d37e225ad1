/*
 * Runs GridScroller against engine UI objects: a 300 x 400 scroll view, a content node with a grid
 * of 100 x 100 cells, and an inactive cell template. Init builds the cells and calls back with a
 * cell and an item index, and the fixture keeps the latest index for each cell. A test scrolls by
 * moving the content and stepping the player loop, then compares item, cell and position. The
 * template, grid and empty mark are set before Init, which works with them.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/script/PlayerLoop.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/GridScroller.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;

class GridScrollerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerLoop::Reset();
    GameObject* view = GameObject::Create("Scroll");
    auto* viewRt = view->AddComponent<RectTransform>();
    viewRt->SetSizeDelta({300, 400});
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // Without inertia the content stays where a test puts it and does not drift in later frames.
    scroll->inertia = false;

    GameObject* content = GameObject::Create("Content", view->transform());
    contentRt = content->AddComponent<RectTransform>();
    // Anchored across the top edge with a top-left pivot, the content takes the view's width and
    // grows downwards, so a positive anchored y means scrolled down.
    contentRt->SetAnchorMin({0, 1});
    contentRt->SetAnchorMax({1, 1});
    contentRt->SetPivot({0, 1});
    contentRt->SetSizeDelta({0, 0});
    grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {100, 100};
    scroll->content = contentRt;

    GameObject* cell = GameObject::Create("Cell");
    cell->AddComponent<RectTransform>();
    cell->SetActive(false);

    list = view->AddComponent<GridScroller>();
    list->_itemPrefab = cell->transform();
    list->_grid = grid;
    empty = GameObject::Create("Empty");
    list->_EmptyMark = empty;
  }
  void TearDown() override { engine::PlayerLoop::Reset(); }

  void Bind(int items) {
    // The keys are cell pointers and Init builds new cells, so entries from an earlier list must
    // not linger.
    bound.clear();
    list->Init([this](engine::Transform* cell, int index) { bound[cell] = index; }, items);
    engine::PlayerLoop::Step(1.f / 30);  // the scroll view notes where it starts
  }
  void ScrollTo(float y) {
    contentRt->SetAnchoredPosition({0, y});
    // The step gives the scroll view a frame in which to notice the move and pass it on to the
    // list.
    engine::PlayerLoop::Step(1.f / 30);
  }
  // Every item from `first` on that the list should show has one cell, placed at its spot.
  void ExpectShown(int first) {
    auto dict = list->TranDict();
    std::set<RectTransform*> cells;
    for (auto& [i, rt] : dict) cells.insert(rt);
    EXPECT_EQ(cells.size(), dict.size());
    // Near the end there are fewer items left than cells, so the range stops at the item count.
    int last = std::min(first + list->core().transCount(), list->core().itemCount());
    for (int i = first; i < last; ++i) {
      ASSERT_TRUE(dict.count(i)) << "item " << i << " has no cell";
      RectTransform* rt = dict[i];
      EXPECT_EQ(bound[rt], i);
      engine::Vector2 p = list->IndexToPosition(i);
      EXPECT_FLOAT_EQ(rt->anchoredPosition().x, p.x);
      EXPECT_FLOAT_EQ(rt->anchoredPosition().y, p.y);
    }
  }

  test::LogCapture log;
  engine::ScrollRect* scroll = nullptr;
  RectTransform* contentRt = nullptr;
  engine::GridLayoutGroup* grid = nullptr;
  GridScroller* list = nullptr;
  GameObject* empty = nullptr;
  std::map<engine::Transform*, int> bound;
};

TEST_F(GridScrollerTest, BuildsCellsThatFitPlusTwoLines) {
  Bind(50);
  EXPECT_EQ(list->CellCount(), 18);
  // 50 items in lines of 3 need 17 lines of 100 each.
  EXPECT_FLOAT_EQ(contentRt->rect().height, 1700.f);
  EXPECT_FALSE(empty->activeSelf());
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_TRUE(scroll->vertical);
  // The list places its cells itself; a layout group still at work would arrange them by child
  // order and undo that.
  EXPECT_FALSE(grid->enabled());
  ExpectShown(0);
  EXPECT_EQ(list->TranDict()[4]->gameObject()->name(), "4");
}

TEST_F(GridScrollerTest, EmptyListShowsTheMark) {
  Bind(0);
  EXPECT_EQ(list->CellCount(), 0);
  EXPECT_TRUE(empty->activeSelf());
}

TEST_F(GridScrollerTest, ScrollToTheEndAndJumpBack) {
  Bind(50);
  ScrollTo(1300);  // the very end: the last line holds 2 items
  ExpectShown(39);
  ScrollTo(700);  // a jump of many lines into the middle
  ExpectShown(21);
  ScrollTo(1300);
  ExpectShown(39);
  ScrollTo(0);
  ExpectShown(0);
  EXPECT_EQ(list->CellCount(), 18);
  // Counts the children and not the list's own cells, so extra cells created by the jumps would
  // show here.
  EXPECT_EQ(static_cast<int>(grid->transform()->childCount()), 18);
}

TEST_F(GridScrollerTest, StartLineAndReinit) {
  list->Init([this](engine::Transform* c, int i) { bound[c] = i; }, 50, 5);
  EXPECT_FLOAT_EQ(contentRt->anchoredPosition().y, 500.f);
  ExpectShown(15);
  Bind(7);  // rebuilt with fewer items: the old cells go at the end of the frame
  engine::PlayerLoop::Step(1.f / 30);
  // Any of the 18 earlier cells left behind would raise this count above 7.
  EXPECT_EQ(static_cast<int>(grid->transform()->childCount()), 7);
  ExpectShown(0);
}

}  // namespace
}  // namespace game
