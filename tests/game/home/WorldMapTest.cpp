// The city model behind the map page: its area colours by the player's area, the screen point
// it reports, the tap into the world map and back, and the area flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/field/GameScene.h"
#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "engine/panels/UIManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "game/foundation/LogCapture.h"
#include "game/home/HomeScreenFixture.h"
#include "ui/home/AreaProgress.h"
#include "ui/home/ItemFlagOccupied.h"
#include "ui/home/MainMapItem.h"
#include "ui/home/UIWorldMap.h"

namespace game::test {
namespace {

using engine::Vector3;
using Shade = GameScene::AreaShade;

// What a listener heard of "OnChangeMainMapProgress".
struct ProgressEar {
  // Registers under its own address, which is also the key the destructor removes it by. The
  // callback writes through that address too, so an ear must stay where it was built.
  ProgressEar() {
    EventListenerManager::Instance().AddEventListener(
        ListenerType::OnChangeMainMapProgress, this, [this](const EventArgs& args) {
          // An event without a readable first argument is still recorded, as (-1, -1, -1), so the
          // size of points counts events and not only valid ones.
          const Vector3* p = args.Get<Vector3>(0);
          points.push_back(p ? *p : Vector3{-1.f, -1.f, -1.f});
        });
  }
  ~ProgressEar() { EventListenerManager::Instance().RemoveEventListener(this); }
  std::vector<Vector3> points;
};

class WorldMapTest : public HomeScreenTest {
 protected:
  // A fatal assertion in the base set-up leaves only that function, so the check stops this one
  // from building the home half on a broken fixture.
  void SetUp() override {
    HomeScreenTest::SetUp();
    if (HasFatalFailure()) return;
    home = GameScene::BuildHomeHalf();
    Step();  // the camera switch starts listening
  }
  static PlayerDataInfo& Player() { return GameDataMgr::Instance().PlayerData(); }
  // Goes to the first stage of an area of 20 stages: area 1 is stage 1, area 3 is stage 41, area 6
  // is stage 101.
  static void ToArea(int area) { Player().SetStage((area - 1) * 20 + 1); }
  // Nothing in Build is relied on to run the set-up, so onInit is called by hand. An ear created
  // before this call hears one event from it.
  static MainMapItem* MapItem() {
    MainMapItem* item = MainMapItem::Build("MainMapItem", Canvas());
    item->onInit();
    return item;
  }
  // Takes a zero-based index while the objects are numbered from one, so Area(0) finds "Area1".
  static engine::Transform* Area(int i) {
    return engine::GameObject::Find(
               std::string(GameScene::kCityMap) + "/map/Area" + std::to_string(i + 1), true)
        ->transform();
  }
  // Reads the shades back by comparing each model's shared material with the three area materials.
  // A model wearing none of them adds no entry, which makes the list shorter than the expected
  // five and fails the comparison.
  static std::vector<Shade> Shades() {
    std::vector<Shade> out;
    for (int i = 0; i < GameScene::kAreaModels; ++i) {
      auto material = Area(i)->gameObject()->GetComponent<engine::Renderer>()->sharedMaterial();
      for (Shade s : {Shade::Passed, Shade::Current, Shade::Ahead})
        if (material == GameScene::AreaMaterial(s)) out.push_back(s);
    }
    return out;
  }
  static engine::Camera* HomeCamera() {
    return engine::GameObject::Find(GameScene::kHomeCamera, true)->GetComponent<engine::Camera>();
  }
  // Reads the camera object's own switch and not that of its parents.
  static bool CameraShown(const char* name) {
    return engine::GameObject::Find(std::string("HomeScene/HomeCameras/") + name, true)
        ->activeSelf();
  }
  // Kept so that a test can switch the whole home half off.
  engine::GameObject* home = nullptr;
};

// Walks one map item through several areas. Each round clears the ear before the stage changes, so
// the event from the item's set-up is dropped and only the round's own event is counted.
TEST_F(WorldMapTest, AreasColourByThePlayersAreaAndReportTheCurrentOne) {
  constexpr Shade P = Shade::Passed, C = Shade::Current, A = Shade::Ahead;
  struct Case {
    int area;
    int current;
    std::vector<Shade> shades;
  };
  // The second number is the zero-based index of the current model, (area - 1) modulo 5: area 3
  // gives 2, and area 6 gives 0 again.
  const Case cases[] = {
      {1, 0, {C, A, A, A, A}},
      {3, 2, {P, P, C, A, A}},
      {6, 0, {C, A, A, A, A}},  // past the last model the areas start again
  };
  // The shade lists below are written out for five models, so another count must stop the test
  // before they are compared.
  ASSERT_EQ(GameScene::kAreaModels, 5);
  ProgressEar ear;
  MainMapItem* item = MapItem();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    ear.points.clear();
    ToArea(c.area);
    EXPECT_EQ(Shades(), c.shades);
    EXPECT_EQ(item->areaNum, c.area);
    ASSERT_EQ(ear.points.size(), c.area == 1 ? 0u : 1u);  // area 1 was coloured at set-up
    if (!ear.points.empty()) {
      // The reported point has to be the current model's world position as the home camera
      // projects it, so it is worked out here anew; only x and y are compared.
      const Vector3 expected = HomeCamera()->WorldToScreenPoint(Area(c.current)->position());
      EXPECT_NEAR(ear.points[0].x, expected.x, 0.01f);
      EXPECT_NEAR(ear.points[0].y, expected.y, 0.01f);
    }
  }
}

// Stages 1 to 20 are all area 1, so moves among them must cost neither a repaint nor an event;
// stage 21 is the first that does.
TEST_F(WorldMapTest, OnlyANewAreaRecoloursAndMovesTheProgressBar) {
  ProgressEar ear;
  MainMapItem* item = MapItem();
  ASSERT_EQ(ear.points.size(), 1u);
  // A colour set by hand shows whether a stage change paints again.
  auto* first = Area(0)->gameObject()->GetComponent<engine::Renderer>();
  first->SetSharedMaterial(nullptr);
  // Stage 20 is the edge case: (20 - 1) / 20 is still 0 in whole numbers, while stage 21 gives 1,
  // the second area.
  for (int stage : {2, 19, 20}) Player().SetStage(stage);
  EXPECT_EQ(first->sharedMaterial(), nullptr);
  EXPECT_EQ(ear.points.size(), 1u);

  Player().SetStage(21);
  EXPECT_EQ(item->areaNum, 2);
  EXPECT_EQ(first->sharedMaterial(), GameScene::AreaMaterial(Shade::Passed));
  EXPECT_EQ(Shades()[1], Shade::Current);
  ASSERT_EQ(ear.points.size(), 2u);
  // Projected with the home camera whichever camera is the main one when the stage changes.
  home->SetActive(false);
  // Stage 41 opens area 3, so the point belongs to the model at index 2.
  Player().SetStage(41);
  ASSERT_EQ(ear.points.size(), 3u);
  const Vector3 expected = HomeCamera()->WorldToScreenPoint(Area(2)->position());
  EXPECT_NEAR(ear.points[2].x, expected.x, 0.01f);
  EXPECT_NEAR(ear.points[2].y, expected.y, 0.01f);
}

TEST_F(WorldMapTest, AMapWithoutAreaModelsColoursNothing) {
  ProgressEar ear;
  // The rounds go to areas 2 and 3, so each one is a real change of area and not a repeat of the
  // one before.
  for (int children : {0, 1}) {  // nothing, or only the ground
    SCOPED_TRACE(children);
    engine::GameObject* bare = engine::GameObject::Create("BareMap");
    for (int i = 0; i < children; ++i) engine::GameObject::Create("Ground", bare->transform());
    MainMapItem* item = MainMapItem::Build("Bare", Canvas());
    // The bare map is put in before onInit, so that the set-up already works on a model without
    // areas.
    item->map = bare->transform();
    item->onInit();
    ToArea(children + 2);
    EXPECT_TRUE(item->AreaGroups.empty());
    EXPECT_EQ(item->areaNum, children + 2);
  }
  EXPECT_TRUE(ear.points.empty());
}

// Follows one tap through the camera switch, the delayed opening of the page and the way back,
// then takes the page and the widget away by other routes.
TEST_F(WorldMapTest, ATapShowsTheWorldMapHalfASecondLaterAndClosingGoesBack) {
  LogCapture log;
  // Stage 25 is the fifth stage of area 2, with four of 20 behind it, which gives the 0.2 and
  // "20%" checked below.
  Player().SetStage(25);
  MainMapItem* item = MapItem();
  ASSERT_TRUE(CameraShown("CM HomeCam"));
  engine::GameObject* collider =
      engine::GameObject::Find(std::string(GameScene::kCityMap) + "/MainMapCollider");
  // Projects the collider to the screen, so the tap has to find the model through the camera as a
  // finger would.
  const Vector3 at = HomeCamera()->WorldToScreenPoint(collider->transform()->position());
  engine::InputDriver::Tap(at.x, at.y);
  Step();
  EXPECT_TRUE(CameraShown("CM WorldMapCam"));
  EXPECT_FALSE(CameraShown("CM HomeCam"));
  // The text means "start executing" and its partner below "execution finished"; each must be
  // logged once for one tap.
  EXPECT_EQ(log.CountContaining(LogKind::Info, "开始执行"), 1u);
  // The two holds close in on the half second: after 0.4 s the page must not exist yet, and 0.15 s
  // later it must.
  Hold(0.4f);
  EXPECT_EQ(engine::UIManager::Get<UIWorldMap>(), nullptr);
  Hold(0.15f);
  auto* worldMap = engine::UIManager::Get<UIWorldMap>();
  ASSERT_NE(worldMap, nullptr);
  EXPECT_EQ(log.CountContaining(LogKind::Info, "执行结束"), 1u);
  EXPECT_EQ(worldMap->layer(), engine::UILayer::Common);
  EXPECT_FLOAT_EQ(worldMap->SliderStage->value(), 0.2f);
  EXPECT_EQ(worldMap->TextProgress->text(), "20%");

  Tap(worldMap->BtnClose.Get());
  Step();
  EXPECT_EQ(engine::UIManager::Get<UIWorldMap>(), nullptr);
  EXPECT_TRUE(CameraShown("CM HomeCam"));
  EXPECT_FALSE(CameraShown("CM WorldMapCam"));

  // Opened and closed from elsewhere, it still hands back the first camera.
  EventListenerManager::Instance().Trigger(ListenerType::OnChangeCurrentVcam,
                                           EventArgs::Of(std::int32_t{1}));
  // The event above has moved the camera choice to index 1, so closing the page has something to
  // undo and the check cannot pass by itself.
  engine::UIManager::OpenByName(UIWorldMap::kName);
  engine::UIManager::CloseByName(UIWorldMap::kName);
  EXPECT_TRUE(CameraShown("CM HomeCam"));

  // Gone with the page, the widget leaves the model without a tap action.
  engine::Destroy(item->gameObject());
  Step();
  // The collider belongs to the city model and outlives the widget, so an action left on it would
  // call into a destroyed object.
  EXPECT_FALSE(collider->GetComponent<Click3DObject>()->clickAction);
  // Stage 45 is in area 3 while 25 was in area 2, so a listener left behind would have a change to
  // act on.
  Player().SetStage(45);  // heard by nobody now
}

TEST_F(WorldMapTest, TheFlagShowsTheAreaProgressUntilItGoes) {
  ItemFlagOccupied* flag = ItemFlagOccupied::Build("ItemFlagOccupied", Canvas());
  Step();
  EXPECT_EQ(flag->TextProgress->text(), "0%");
  struct Case {
    int stage;
    float value;
    const char* text;
  };
  // Progress is the number of stages already passed in the area, divided by 20: stage 20 has 19
  // passed, 21 starts again at 0, and 32 has 11.
  for (Case c : {Case{20, 0.95f, "95%"}, Case{21, 0.f, "0%"}, Case{32, 0.55f, "55%"}}) {
    Player().SetStage(c.stage);
    EXPECT_FLOAT_EQ(flag->SliderLevel->value(), c.value) << c.stage;
    EXPECT_EQ(flag->TextProgress->text(), c.text) << c.stage;
  }
  engine::Destroy(flag->gameObject());
  Step();
  Player().SetStage(40);  // heard by nobody now
}

// 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties: the first goes down to 12
// and the second up to 38. Rounding halves up would give 13.
TEST(AreaProgressText, RoundsHalvesToTheEvenPercent) {
  struct Case {
    float progress;
    const char* text;
  };
  for (Case c : {Case{0.f, "0%"}, Case{0.125f, "12%"}, Case{0.375f, "38%"}, Case{0.95f, "95%"},
                 Case{1.f, "100%"}})
    EXPECT_EQ(AreaProgress::Text(c.progress), c.text) << c.progress;
}

}  // namespace
}  // namespace game::test
