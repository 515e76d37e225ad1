// Board models dragged through the engine's input: press, drag and release on a collider at
// screen points taken from the main camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/field/BaseDragModel.h"
#include "engine/input/InputDriver.h"
#include "engine/input/MouseEvents3D.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/script/PlayerLoop.h"
#include "foundation/EventMgr.h"
#include "foundation/Singleton.h"

namespace game {
namespace {

using engine::Vector3;

// Answers the two yes-or-no questions from fields a test can set. It reports failure for each
// position lookup, so a released model finds no grid or seat to settle on.
class Board : public IDragBoard {
 public:
  bool canDrag = true;
  bool shelf = false;
  bool CanDrag() const override { return canDrag; }
  bool BShowShelter() const override { return shelf; }
  bool TryGetWorldPosByGridId(int, int, Vector3&) const override { return false; }
  bool TryGetDrawHeight(int, int, float&) const override { return false; }
  bool TryGetHeroSeatPos(int, Vector3&) const override { return false; }
};

// A model whose callbacks are added when it is made, as the board's squads do.
class Recorded : public BaseDragModel {
 public:
  std::vector<std::string> calls;
  // The model's position at the latest drag callback. It has to be taken there, because the
  // release puts the model back before a test could look.
  Vector3 heldAt;
  Recorded() {
    beginDragCallback = [this] { calls.push_back("start"); };
    dragCallback = [this] {
      calls.push_back("drag");
      heldAt = transform()->position();
    };
    endDragCallback = [this] { calls.push_back("end"); };
  }
};

// Each test runs the real input path: a world point is turned into a screen point by the camera,
// the input driver presses there, and the next frame delivers the event to the collider under it.
class DragModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerLoop::Reset();
    SingletonRegistry::ResetAll();
    IDragBoard::Register(&board);
    // Screen points depend on the resolution, so it is fixed before the camera is made and used.
    engine::Screen::SetResolution(1000, 2000);
    engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    // The camera hangs 40 units up and looks straight down, so moving the pointer over the screen
    // moves its hit point in world x and z.
    camGo->transform()->SetPosition({0, 40, 0});
    camGo->transform()->SetEulerAngles({90, 0, 0});
    cam = camGo->AddComponent<engine::Camera>();

    model = engine::GameObject::Create("Squad");
    model->transform()->SetPosition({0, 1, 0});
    // The box is centred on the model, so a press at the projected model position is sure to meet
    // it.
    model->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    child = engine::GameObject::Create("Persons");
    child->transform()->SetParent(model->transform(), false);
    // The lift of a held model shows on this child, whose starting height of 0.5 is the base for
    // the expected heights.
    child->transform()->SetLocalPosition({0, 0.5f, 0});
    drag = model->AddComponent<Recorded>();
    // One frame lets the components start before any input arrives.
    Step();
  }
  void TearDown() override {
    // The board belongs to the fixture, so its registration must end before the fixture does.
    IDragBoard::Register(nullptr);
    engine::MouseEvents3D::Reset();
    engine::PlayerLoop::Reset();
    SingletonRegistry::ResetAll();
  }
  static void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine::PlayerLoop::Step(1.f / 30.f);
  }
  engine::Vector3 ScreenOf(Vector3 world) const { return cam->WorldToScreenPoint(world); }

  Board board;
  engine::Camera* cam = nullptr;
  engine::GameObject* model = nullptr;
  engine::GameObject* child = nullptr;
  Recorded* drag = nullptr;
};

TEST_F(DragModelTest, HeldModelFollowsThePointerAtItsHeightAndGoesBackOnRelease) {
  const Vector3 at = ScreenOf({0, 1, 0});
  const Vector3 to = ScreenOf({5, 1, -3});
  engine::InputDriver::Press(at.x, at.y);
  Step();
  // In the normal view the child rises to 0.5 + 6 - 1 = 5.5. Only the child is lifted: the model
  // itself stays at height 1 while it is dragged, as the later check on `heldAt.y` shows.
  EXPECT_FLOAT_EQ(child->transform()->localPosition().y, 0.5f + 6.f - 1.f);
  engine::InputDriver::Move(to.x, to.y);
  Step();
  // The target went from world to screen and back through the camera, hence a tolerance here and
  // not an exact match.
  EXPECT_NEAR(drag->heldAt.x, 5.f, 1e-3f);
  EXPECT_NEAR(drag->heldAt.z, -3.f, 1e-3f);
  EXPECT_FLOAT_EQ(drag->heldAt.y, 1.f);
  engine::InputDriver::Release(to.x, to.y);
  Step();
  // The drag callback may come more than once, so only the first and last calls are pinned, with
  // at least one call between them.
  ASSERT_GE(drag->calls.size(), 3u);
  EXPECT_EQ(drag->calls.front(), "start");
  EXPECT_EQ(drag->calls.back(), "end");
  const Vector3 rest = model->transform()->position();
  EXPECT_FLOAT_EQ(rest.x, 0.f);
  EXPECT_FLOAT_EQ(rest.z, 0.f);
  // The child is compared with the class's own rest position, which a release applies.
  EXPECT_EQ(child->transform()->localPosition(), BaseDragModel::kRestLocal);
}

TEST_F(DragModelTest, ShelfViewLiftsByFour) {
  board.shelf = true;
  const Vector3 at = ScreenOf({0, 1, 0});
  engine::InputDriver::Press(at.x, at.y);
  Step();
  // With the shelf shown the child rises to 0.5 + 4 = 4.5, and nothing is taken off as in the
  // normal view.
  EXPECT_FLOAT_EQ(child->transform()->localPosition().y, 0.5f + 4.f);
}

TEST_F(DragModelTest, NothingDragsWhileTheBoardForbidsIt) {
  board.canDrag = false;
  const Vector3 at = ScreenOf({0, 1, 0});
  engine::InputDriver::Press(at.x, at.y);
  // Two frames of holding give a drag the time to begin, so the empty call list means it was
  // refused and not merely late.
  Step(2);
  engine::InputDriver::Release(at.x, at.y);
  Step();
  EXPECT_TRUE(drag->calls.empty());
  EXPECT_FLOAT_EQ(child->transform()->localPosition().y, 0.5f);
}

TEST_F(DragModelTest, FightStartRemovesTheColliderForGood) {
  EventMgr::Instance().Trigger("StartBattleRemoveBox");
  // The collider is gone only once the frame has run, so the check waits for it.
  Step();
  EXPECT_EQ(model->GetComponent<engine::BoxCollider>(), nullptr);
  const Vector3 at = ScreenOf({0, 1, 0});
  // The same point that starts a drag in the other tests now meets no collider, so not even the
  // start callback runs.
  engine::InputDriver::Tap(at.x, at.y);
  Step();
  EXPECT_TRUE(drag->calls.empty());
}

}  // namespace
}  // namespace game
