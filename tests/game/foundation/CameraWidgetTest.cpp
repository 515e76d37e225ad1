/*
 * Checks the widgets that tie UI elements to the 3D scene: projection into an element, a follower,
 * clicks on named colliders and pooled numbers for HP changes. The base fixture builds a scene
 * with a tagged main camera, and tests move it on by stepping the player loop by hand. The popup
 * fixture adds a host dispatcher; a change sent there reaches the manager, which takes an item
 * from its pool and takes it back later. BattleLink and the player loop are shared global state,
 * so both are reset before and after each test.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/core/Time.h"
#include "engine/input/InputDriver.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/script/PlayerLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "foundation/BattleLink.h"
#include "foundation/CameraUtil.h"
#include "foundation/Click3DObject.h"
#include "foundation/Follow3DObject.h"
#include "foundation/GlobalEvent.h"
#include "foundation/UIPopupManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector3;

class CameraWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerLoop::Reset();
    BattleLink::ResetForTests();
    engine::Screen::SetResolution(1080, 1920);
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    cam = camGo->AddComponent<engine::Camera>();
    // From ten units back, the world origin projects to the middle of the 1080 x 1920 screen,
    // pixel (540, 960), which the expected values and taps below rely on.
    camGo->transform()->SetPosition({0, 0, -10});
  }
  void TearDown() override {
    BattleLink::ResetForTests();
    engine::PlayerLoop::Reset();
  }
  static void Frames(int n, float dt = 1.f / 30) {
    for (int i = 0; i < n; ++i) engine::PlayerLoop::Step(dt);
  }
  test::LogCapture log;
  engine::Camera* cam = nullptr;
};

TEST_F(CameraWidgetTest, WorldToScreenPointScalesToTheElement) {
  GameObject* ui = GameObject::Create("UIRoot");
  auto* rt = ui->AddComponent<RectTransform>();
  rt->SetSizeDelta({540, 960});  // half the screen's pixels
  Vector3 centre = CameraUtil::WorldToScreenPoint(rt, {0, 0, 0});
  EXPECT_NEAR(centre.x, 0, 1e-3);
  EXPECT_NEAR(centre.y, 0, 1e-3);
  // The camera gives pixels, while the helper gives units from the element's centre. With 1080
  // pixels over 540 units the distance is halved: a pixel x of 640 would give (640 - 540) / 2 =
  // 50.
  Vector3 s = cam->WorldToScreenPoint({1, 1, 0});
  Vector3 p = CameraUtil::WorldToScreenPoint(rt, {1, 1, 0});
  EXPECT_NEAR(p.x, (s.x - 540) / 2, 1e-3);
  EXPECT_NEAR(p.y, (s.y - 960) / 2, 1e-3);
  EXPECT_EQ(p.z, 0.f);
  Vector3 none = CameraUtil::WorldToScreenPoint(nullptr, {1, 1, 0});
  EXPECT_EQ(none.x, 0.f);

  // The direction runs from the point towards the camera and is normalized, so z is -1 and not
  // -10.
  Vector3 d = CameraUtil::ToCamDir({0, 0, 0});
  EXPECT_NEAR(d.z, -1.f, 1e-5);
  CameraUtil::InisitalCameraPos();
  EXPECT_FLOAT_EQ(CameraUtil::initialPos.z, -10.f);
}

TEST_F(CameraWidgetTest, FollowerTracksItsTargetAndGoesWithIt) {
  GameObject* ui = GameObject::Create("UIRoot");
  ui->AddComponent<RectTransform>()->SetSizeDelta({1080, 1920});
  GameObject* unit = GameObject::Create("Hero");
  GameObject* bar = GameObject::Create("Bar", ui->transform());
  bar->AddComponent<RectTransform>();
  auto* follow = bar->AddComponent<Follow3DObject>();
  follow->SetTarget(unit->transform());
  // The offset of (-70, 130) is applied as soon as the target is set, with no frame run. The hero
  // stands at the origin, which projects to the centre, so the offset is all that remains.
  EXPECT_NEAR(bar->transform()->localPosition().x, -70.f, 1e-3);
  EXPECT_NEAR(bar->transform()->localPosition().y, 130.f, 1e-3);
  unit->transform()->SetPosition({1, 0, 0});
  Frames(1);
  Vector3 s = cam->WorldToScreenPoint({1, 0, 0});
  // The root is as large as the screen, so one unit is one pixel here and the projection needs no
  // scaling.
  EXPECT_NEAR(bar->transform()->localPosition().x, s.x - 540 - 70, 1e-2);

  // Hidden outside a battle: it stays. Hidden in battle: it goes.
  unit->SetActive(false);
  Frames(1);
  // The handle turns false once its object is destroyed, so it can still be tested when the raw
  // pointer may no longer be used.
  engine::Handle<GameObject> barHandle = bar;
  EXPECT_TRUE(barHandle);
  BattleLink::SetInBattle([] { return true; });
  Frames(2);
  EXPECT_FALSE(barHandle);

  GameObject* bar2 = GameObject::Create("Bar2", ui->transform());
  bar2->AddComponent<RectTransform>();
  bar2->AddComponent<Follow3DObject>()->SetTarget(GameObject::Create("Car")->transform());
  // The battle flag is still on. This time the target is destroyed, not hidden, and the follower
  // has to go with it.
  engine::Destroy(GameObject::Find("Car"));
  Frames(3);
  EXPECT_EQ(GameObject::Find("Bar2", true), nullptr);
}

TEST_F(CameraWidgetTest, ClickOnANamedColliderButNotThroughUI) {
  GameObject* safe = GameObject::Create("Safe");
  safe->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
  GameObject* other = GameObject::Create("Detector");
  // The component sits on a different object from the collider: a hit is matched by the name of
  // the object that was hit.
  auto* click = other->AddComponent<Click3DObject>();
  int clicks = 0;
  click->AddListener([&] { ++clicks; }, "Safe");
  engine::InputDriver::Tap(540, 960);
  Frames(3);
  EXPECT_EQ(clicks, 1);

  click->AddListener([&] { ++clicks; }, "Box");  // another name: the safe no longer counts
  engine::InputDriver::Tap(540, 960);
  Frames(3);
  EXPECT_EQ(clicks, 1);

  click->AddListener([&] { ++clicks; }, "Safe");
  engine::Canvas* canvas = engine::UI::CreateCanvas("Canvas");
  // The button is centred on the tapped pixel, so the press meets its image before the box behind
  // it.
  RectTransform* button = engine::UI::CreateElement("Button", canvas->transform(), {}, {300, 300});
  button->gameObject()->AddComponent<engine::Image>();
  Frames(1);
  engine::InputDriver::Tap(540, 960);
  Frames(3);
  EXPECT_EQ(clicks, 1);  // the press landed on the UI
  click->RemoveAllListener();
  EXPECT_TRUE(click->name.empty());
}

TEST(UIPopupItem, FormatsOneDecimal) {
  struct Case {
    float v;
    const char* text;
  };
  // Ties round away from zero: 0.25 is exact in binary and gives 0.3, where rounding to even would
  // give 0.2. A value that rounds to nothing loses its sign, so -0.04 gives 0.0 and not -0.0.
  for (Case c : {Case{12.34f, "12.3"}, Case{-5.f, "-5.0"}, Case{0.f, "0.0"}, Case{0.25f, "0.3"},
                 Case{-0.25f, "-0.3"}, Case{-0.04f, "0.0"}, Case{1234.56f, "1234.6"}}) {
    EXPECT_EQ(UIPopupItem::FormatValue(c.v), c.text) << c.v;
  }
}

class PopupTest : public CameraWidgetTest {
 protected:
  void SetUp() override {
    CameraWidgetTest::SetUp();
    BattleLink::SetHostDispatcher(&host);
    // Whatever entity is asked for is placed at the origin, so the tests need no real entity
    // behind the id.
    BattleLink::SetEntityPosition([](engine::ecs::Entity) -> std::optional<Vector3> {
      return Vector3{0, 0, 0};
    });
    GameObject* itemTemplate = GameObject::Create("PopupItem");
    itemTemplate->AddComponent<RectTransform>();
    itemTemplate->AddComponent<engine::Text>();
    itemTemplate->AddComponent<UIPopupItem>();
    itemTemplate->SetActive(false);
    canvas = engine::UI::CreateCanvas("PopupCanvas");
    GameObject* pool = GameObject::Create("Pool", canvas->transform());
    mgr = canvas->gameObject()->AddComponent<UIPopupManager>();
    mgr->PopupItemPool.Prefab = itemTemplate;
    mgr->PopupItemPool.SpawnRoot = canvas->transform();
    mgr->PopupItemPool.PoolRoot = pool->transform();
    Frames(1);  // the manager starts and listens
  }
  void TearDown() override {
    // The dispatcher is a member of the fixture, so BattleLink must let go of its address before
    // the fixture is destroyed.
    BattleLink::SetHostDispatcher(nullptr);
    CameraWidgetTest::TearDown();
  }
  void Hit(float change) { host.Send(GlobalEvent::ChangeHp, ChangeHpData{unit, change}); }
  EventDispatcher host;
  engine::Canvas* canvas = nullptr;
  UIPopupManager* mgr = nullptr;
  engine::ecs::Entity unit{1, 0};  // only passed through
};

TEST_F(PopupTest, ChangesShowNumbersThatGoBackAfterHalfASecondOfRealTime) {
  Hit(12.34f);
  Hit(-5.f);
  // Sending runs the handlers at once, so both popups are out before a frame has passed.
  ASSERT_EQ(mgr->PopupItemPool.OutCount(), 2u);
  auto items = canvas->gameObject()->GetComponentsInChildren<UIPopupItem>();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->Text->text(), "12.3");
  EXPECT_TRUE(items[0]->Text->color() == items[0]->AddColor);
  EXPECT_EQ(items[1]->Text->text(), "-5.0");
  EXPECT_TRUE(items[1]->Text->color() == items[1]->SubColor);
  engine::Time::SetTimeScale(0.f);  // real time goes on while paused
  // 14 frames of 1/30 s make 0.467 s, just short of the half second; two more make 0.533 s. The
  // margin on both sides keeps rounding in the summed time from deciding the result.
  Frames(14);
  EXPECT_EQ(mgr->PopupItemPool.OutCount(), 2u);
  Frames(2);
  EXPECT_EQ(mgr->PopupItemPool.OutCount(), 0u);
  EXPECT_EQ(mgr->PopupItemPool.IdleCount(), 2u);
  // Zero is not a gain, so it takes SubColor. Finding one item also shows that the idle one is
  // left out of the search, although the pool lies under the canvas.
  Hit(0.f);
  auto zero = canvas->gameObject()->GetComponentsInChildren<UIPopupItem>();
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_TRUE(zero[0]->Text->color() == zero[0]->SubColor);
  engine::Time::SetTimeScale(1.f);
}

TEST_F(PopupTest, DestroyedPopupIsNotGivenBack) {
  Hit(-1.f);
  auto items = canvas->gameObject()->GetComponentsInChildren<UIPopupItem>();
  ASSERT_EQ(items.size(), 1u);
  engine::Destroy(items[0]->gameObject());
  // 20 frames, or 0.667 s, run past the moment when the popup would have been given back. If it
  // were counted as idle, a later hit could be handed a destroyed object.
  Frames(20);
  EXPECT_EQ(mgr->PopupItemPool.IdleCount(), 0u);
  EXPECT_EQ(mgr->PopupItemPool.OutCount(), 0u);  // the destroyed one is out no more
  Hit(-2.f);                                     // a fresh one is made
  EXPECT_EQ(mgr->PopupItemPool.OutCount(), 1u);
}

TEST_F(PopupTest, StopsListeningWhenDestroyed) {
  // The component is destroyed, not its canvas object, and the frame lets that take effect. A
  // handler still bound after this would call into a dead manager.
  engine::Destroy(mgr);
  Frames(1);
  Hit(-3.f);
  EXPECT_EQ(host.LiveHandlerCount(GlobalEvent::ChangeHp), 0u);
}

}  // namespace
}  // namespace game
