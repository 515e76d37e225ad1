// The hero reveal on the hero model stage: its timeline, the copies bar, the one picture and the
// model camera shared by every reveal, the model's pool, and reveals one after the other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/field/GameScene.h"
#include "battle/field/PoolManager.h"
#include "config/ConfigRecords.h"
#include "data/BagData.h"
#include "data/GameDataMgr.h"
#include "engine/input/InputDriver.h"
#include "engine/panels/UIManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/res/ResMgr.h"
#include "engine/script/PlayerLoop.h"
#include "game/data/DataTestSupport.h"
#include "game/data/FixtureTables.h"
#include "game/foundation/LogCapture.h"
#include "ui/draw/UITavernGetCardTips.h"
#include "ui/draw/UITavernHero.h"

namespace game::test {
namespace {

constexpr std::int32_t kHero = 10001;
constexpr float kTick = 0.01f;

SoldierData HeroCard(std::int32_t id, std::int32_t star, std::int32_t fragments) {
  return {id, SoldierType::Hero, 1, star, fragments, true};
}

class HeroRevealTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(
        engine::AssetCatalogue::Main().LoadFile(std::string(CONVOY_CONTENT_DIR) + "/assets.json"));
    GameScene::RegisterClasses();
    // The stage as the game's scene has it: the model root and the camera, off until a reveal.
    engine::GameObject* main = engine::GameObject::Create("GameMain");
    engine::GameObject* stage = engine::GameObject::Create("HeroModel", main->transform());
    root_ = engine::GameObject::Create("HeroViewRoot", stage->transform());
    camera_ = engine::GameObject::Create("Camera", stage->transform());
    camera_->AddComponent<engine::Camera>();
    camera_->SetActive(false);
    pools_ = engine::GameObject::Create("Pools")->AddComponent<Manager::PoolManager>();
    UITavernHero::Register();
    UITavernGetCardTips::Register();
    engine::PlayerLoop::Step(kTick);
  }
  void TearDown() override {
    engine::UIManager::Reset();
    engine::PlayerLoop::Reset();
    engine::AssetCatalogue::Main().Clear();
    engine::ResMgr::Reset();
    DataTest::TearDown();
  }

  // The hero cards the player holds (after the grant the reveal shows).
  static std::vector<SoldierData>& Heroes() { return Mgr().BagData().HeroList; }
  static UITavernHero* Reveal() { return engine::UIManager::Get<UITavernHero>(); }
  static UITavernHero* Open() {
    return engine::UIManager::Open<UITavernHero>(engine::UILayer::PopUp);
  }
  // Steps the game to `seconds` after the reveal started (counted in `clock_`).
  void StepTo(float seconds) {
    while (clock_ + kTick * 0.5f < seconds) {
      engine::PlayerLoop::Step(kTick);
      clock_ += kTick;
    }
  }
  // The player presses the close button once it shows.
  static void Confirm() {
    UITavernHero* hero = Reveal();
    ASSERT_TRUE(hero && hero->BtnConfirm);
    for (int i = 0; i < 400 && !hero->BtnConfirm->gameObject()->activeInHierarchy(); ++i)
      engine::PlayerLoop::Step(kTick);
    ASSERT_TRUE(engine::InputDriver::TapElement(hero->BtnConfirm->gameObject()));
    engine::PlayerLoop::Step(kTick);
  }
  static bool Shown(const engine::Handle<engine::GameObject>& go) {
    return go && go->activeInHierarchy();
  }
  template <class C>
  static bool Shown(const engine::Handle<C>& c) {
    return c && c->gameObject()->activeInHierarchy();
  }

  engine::GameObject* root_ = nullptr;
  engine::GameObject* camera_ = nullptr;
  Manager::PoolManager* pools_ = nullptr;
  float clock_ = 0.f;
};

// What shows at each point of the timeline: the picture, the block after the intro, the
// new-hero title, the name, the close button and the copies block.
TEST_F(HeroRevealTest, TheTimelineShowsEachPartAtItsPoint) {
  struct Point {
    float at;
    bool picture, other, newTitle, name, button, copies;
  };
  struct Case {
    const char* name;
    SoldierData owned;  // after the grant
    std::int32_t copies;
    std::vector<Point> points;
  };
  const Case cases[] = {
      {"a new hero, one copy",
       HeroCard(kHero, 0, 0),
       1,
       {{0.35f, false, false, false, false, false, false},
        {0.45f, true, false, false, false, false, false},
        {1.05f, true, true, true, false, false, false},
        {1.75f, true, true, true, true, false, false},
        {2.35f, true, true, true, true, true, false},
        {3.5f, true, true, true, true, true, false}}},
      {"a new hero, three copies",
       HeroCard(kHero, 0, 2),
       3,
       {{0.95f, true, false, false, false, false, false},
        {1.05f, true, true, true, false, false, false},
        {2.25f, true, true, true, true, false, false},
        {2.35f, true, true, true, true, true, true}}},
      {"a hero already owned",
       HeroCard(kHero, 1, 1),
       1,
       {{0.65f, true, false, false, false, false, false},
        {0.75f, true, true, false, true, false, false},
        {1.75f, true, true, false, true, false, false},
        {1.85f, true, true, false, true, true, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Heroes() = {c.owned};
    UITavernHero* hero = Open();
    ASSERT_NE(hero, nullptr);
    clock_ = 0.f;
    hero->AddHero(kHero, nullptr, c.copies);
    for (const Point& p : c.points) {
      StepTo(p.at);
      SCOPED_TRACE(p.at);
      EXPECT_EQ(Shown(hero->ImgHero), p.picture);
      EXPECT_EQ(Shown(hero->otherUi), p.other);
      EXPECT_EQ(Shown(hero->NewHeroText), p.newTitle);
      EXPECT_EQ(Shown(hero->TitleName), p.name);
      EXPECT_EQ(Shown(hero->BtnConfirm), p.button);
      EXPECT_EQ(Shown(hero->expParent), p.copies);
    }
    // The picture popped back to its size; the name is opaque white.
    StepTo(4.f);
    EXPECT_NEAR(hero->ImgHero->transform()->localScale().x, 1.f, 1e-4f);
    EXPECT_NEAR(hero->TitleName->GetColor().a, 1.f, 1e-4f);
    hero->CloseView();
    engine::PlayerLoop::Step(kTick);
  }
}

// The copies bar: its text, where it starts, where the rise ends and the next-star mark. The
// shipped costs of hero 10001's stars 1..5 are 1, 2, 4, 8 and 15.
TEST_F(HeroRevealTest, TheCopiesBarRisesByTheCopiesJustGained) {
  struct Case {
    const char* name;
    SoldierData owned;
    std::int32_t copies;  // AddHero's count; 0: the ten-draw form with this SlefMaxNum
    std::int32_t slefMaxNum;
    std::string text;
    float start, end;
    bool mark, isNew;
  };
  const Case cases[] = {
      {"owned, one copy toward 4", HeroCard(kHero, 2, 3), 1, -1, "3/4", 0.5f, 0.75f, false, false},
      {"enough before this grant", HeroCard(kHero, 2, 6), 1, -1, "6/4", 1.f, 1.f, true, false},
      {"copies beyond the cost", HeroCard(kHero, 2, 5), 2, -1, "5/4", 0.75f, 1.f, true, false},
      {"a new hero with three copies", HeroCard(kHero, 0, 2), 3, -1, "2/1", 0.f, 1.f, true, true},
      {"the last star", HeroCard(kHero, 5, 7), 1, -1, "max(7)", 1.f, 1.f, false, false},
      {"ten draw, first copy of a new hero", HeroCard(kHero, 0, 1), 0, 0, "0/1", 0.f, 0.f, false,
       true},
      {"ten draw, second copy", HeroCard(kHero, 0, 1), 0, 1, "1/1", 0.f, 1.f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Heroes() = {c.owned};
    UITavernHero* hero = Open();
    ASSERT_NE(hero, nullptr);
    clock_ = 0.f;
    if (c.copies > 0)
      hero->AddHero(kHero, nullptr, c.copies);
    else
      hero->SetData({true, kHero, 0}, nullptr, false,
                    std::make_shared<UITavernHeroData>(c.slefMaxNum));
    EXPECT_EQ(hero->isNew, c.isNew);
    EXPECT_EQ(hero->TextProgress->text(), c.text);
    EXPECT_NEAR(hero->ImgProgress->fillAmount(), c.start, 1e-4f);
    StepTo(5.f);
    EXPECT_FALSE(hero->isStartProgressBarAction);
    EXPECT_NEAR(hero->ImgProgress->fillAmount(), c.end, 1e-4f);
    EXPECT_EQ(Shown(hero->lvupImg), c.mark);
    hero->CloseView();
    engine::PlayerLoop::Step(kTick);
  }
}

TEST_F(HeroRevealTest, AStarRowWithoutACostCountsAsOne) {
  const auto* hero = EntityData_HeroCfgMgr::Instance().GetDataByID(kHero);
  ASSERT_NE(hero, nullptr);
  const std::int32_t code = hero->Star_Up;
  ConfigManager::Clear();
  LoadShippedConfigWithCell("HeroStarUp", std::to_string(code * 100 + 3), "Cost", "0");
  ASSERT_FALSE(HasFatalFailure());
  Heroes() = {HeroCard(kHero, 2, 3)};
  UITavernHero* reveal = Open();
  reveal->AddHero(kHero, nullptr, 1);
  EXPECT_EQ(reveal->TextProgress->text(), "3/1");
  EXPECT_TRUE(reveal->isLastUp);
  EXPECT_TRUE(reveal->isUp);
}

// One picture and one camera serve every reveal: the picture is handed back and the camera
// switched off at each close, and the model goes back to its pool.
TEST_F(HeroRevealTest, EveryRevealSharesOnePictureAndLeavesTheCameraOff) {
  const auto* row = EntityData_HeroCfgMgr::Instance().GetDataByID(kHero);
  ASSERT_NE(row, nullptr);
  std::string picture;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Heroes() = {HeroCard(kHero, 1, i)};
    UITavernHero* hero = Open();
    hero->SetData({true, kHero, 0});
    ASSERT_TRUE(hero->ImgHero->renderTexture());
    if (i == 0) picture = hero->ImgHero->renderTexture()->name;
    EXPECT_EQ(hero->ImgHero->renderTexture()->name, picture);
    EXPECT_EQ(engine::RenderTexture::temporariesInUse(), 1);
    EXPECT_TRUE(camera_->activeSelf());
    EXPECT_EQ(camera_->GetComponent<engine::Camera>()->targetTexture(),
              hero->ImgHero->renderTexture());
    ASSERT_TRUE(hero->curHeroModel);
    EXPECT_EQ(hero->curHeroModel->transform()->parent(), root_->transform());
    EXPECT_EQ(hero->curHeroModelName, row->UIModelGet);
    StepTo(1.f);
    hero->CloseView();
    engine::PlayerLoop::Step(kTick);
    EXPECT_EQ(engine::RenderTexture::temporariesInUse(), 0);
    EXPECT_FALSE(camera_->activeSelf());
    EXPECT_EQ(camera_->GetComponent<engine::Camera>()->targetTexture(), nullptr);
    ViewPrefabPool* pool = pools_->PoolOf(row->UIModelGet);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->OutCount(), 0u);
    EXPECT_EQ(pool->IdleCount(), 1u);
  }
}

TEST_F(HeroRevealTest, HeroModelsStandOnTheStageAndOneHeroStandsLower) {
  for (std::int32_t id : {kHero, 10404}) {
    SCOPED_TRACE(id);
    Heroes() = {HeroCard(id, 1, 1)};
    UITavernHero* hero = Open();
    hero->SetData({true, id, 0});
    ASSERT_TRUE(hero->curHeroModel);
    const engine::Transform* t = hero->curHeroModel->transform();
    EXPECT_EQ(t->localPosition(),
              id == 10404 ? engine::Vector3(0.f, -0.53f, 0.f) : engine::Vector3::zero());
    EXPECT_EQ(t->localScale(), engine::Vector3::one());
    hero->CloseView();
    engine::PlayerLoop::Step(kTick);
  }
}

// A reveal model that is missing: the substitute stands in, and goes back to its own pool.
TEST_F(HeroRevealTest, ASubstituteModelGoesBackToItsOwnPool) {
  ConfigManager::Clear();
  LoadShippedConfigWithCell("Hero", std::to_string(kHero), "UIModelGet", "no_such_model");
  ASSERT_FALSE(HasFatalFailure());
  LogCapture log;
  for (int i = 0; i < 2; ++i) {
    Heroes() = {HeroCard(kHero, 1, 1)};
    UITavernHero* hero = Open();
    hero->SetData({true, kHero, 0});
    ASSERT_TRUE(hero->curHeroModel);
    EXPECT_EQ(hero->curHeroModel->ABName,
              engine::AssetCatalogue::Lower(UITavernHero::kSubstituteModel));
    hero->CloseView();
    engine::PlayerLoop::Step(kTick);
    ViewPrefabPool* pool = pools_->PoolOf(UITavernHero::kSubstituteModel);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->IdleCount(), 1u) << "the same substitute serves again";
    EXPECT_EQ(pool->OutCount(), 0u);
  }
  EXPECT_EQ(log.CountContaining(LogKind::Error, "no find model name:no_such_model"), 2u);
}

// The ten-card result's queue: one reveal after the other, in order, each with its copies.
TEST_F(HeroRevealTest, TheQueueShowsTheHeroesOneAfterTheOther) {
  constexpr std::int32_t kOther = 10002;
  Heroes() = {HeroCard(kHero, 0, 1), HeroCard(kOther, 1, 3)};
  UITavernHero::ShowQueue({{true, kHero, 0}, {true, kOther, 0}, {true, kHero, 0}}, {0, 3, 1});
  std::vector<std::pair<std::int32_t, bool>> shown;
  for (int i = 0; i < 5 && Reveal(); ++i) {
    UITavernHero* hero = Reveal();
    shown.emplace_back(hero->_heroCfg ? hero->_heroCfg->ID : 0, hero->isNew);
    Confirm();
    ASSERT_FALSE(HasFatalFailure());
  }
  EXPECT_EQ(shown, (std::vector<std::pair<std::int32_t, bool>>{
                       {kHero, true}, {kOther, false}, {kHero, false}}));
  EXPECT_EQ(Reveal(), nullptr);
  EXPECT_EQ(engine::RenderTexture::temporariesInUse(), 0);
  UITavernHero::ShowQueue({}, {});  // an empty queue shows nothing
  EXPECT_EQ(Reveal(), nullptr);
}

// The item grant's entry: its callback runs once, then the card obtained tip opens; a reveal
// asked for while one is on show waits for it.
TEST_F(HeroRevealTest, TheCallbackRunsOnceAndALaterRevealWaits) {
  Heroes() = {HeroCard(kHero, 1, 2), HeroCard(10002, 1, 2)};
  int calls = 0, laterCalls = 0;
  Open()->AddHero(
      kHero, [&] { ++calls; }, 2);
  Open()->AddHero(
      10002, [&] { ++laterCalls; }, 1);
  ASSERT_NE(Reveal(), nullptr);
  EXPECT_EQ(Reveal()->_heroCfg->ID, kHero);
  EXPECT_EQ(Reveal()->heroNum, 2);
  Confirm();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(laterCalls, 0);
  EXPECT_NE(engine::UIManager::Get<UITavernGetCardTips>(), nullptr);
  ASSERT_NE(Reveal(), nullptr) << "the waiting reveal follows";
  UITavernHero* later = Reveal();
  EXPECT_EQ(later->_heroCfg->ID, 10002);
  later->CloseView();
  later->CloseView();  // a second press in the same frame
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(laterCalls, 1);
}

}  // namespace
}  // namespace game::test
