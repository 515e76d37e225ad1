// Enemy convoys built from a convoy row's "id;lvl|..." text, and the board's name label.
#include <gtest/gtest.h>

#include "battle/field/EnemyTeam.h"
#include "battle/field/HpBar.h"
#include "battle/field/PlayerView.h"
#include "battle/field/PoolManager.h"
#include "battle/field/StageRows.h"
#include "battle/field/UIHeadInfo.h"
#include "battle/field/UIHeroInfoLayer.h"
#include "battle/field/ViewClasses.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/render/Renderer.h"
#include "engine/res/ComponentRegistry.h"
#include "foundation/Follow3DObject.h"
#include "game/field/FieldTestSupport.h"

namespace game::test {
namespace {

// The fixture builds the team's scene by hand: six grid anchors, one soldier formation, the
// containers and the pools. A test gives the team a board, calls Init with a convoy row and then
// Arrive. Before Arrive the views are only queued, so there is nothing to look at yet.
class EnemyTeamTest : public FieldTest {
 protected:
  void SetUp() override {
    // The catalogue's models carry the view classes: unregistered before it loads, their
    // templates have no views and the pools hand out nothing.
    if (!engine::ComponentRegistry::Contains("EnemyView")) ViewClasses::Register();
    FieldTest::SetUp();
    pools = engine::GameObject::Create("Pools")->AddComponent<PoolManager>();
    engine::GameObject* root = engine::GameObject::Create("EnemyTeam");
    auto child = [&](const char* name, engine::Transform* parent) {
      return engine::GameObject::Create(name, parent)->transform();
    };
    engine::Transform* anchors = child("posList", root->transform());
    // The anchors stand 2 units apart at height 1, so grid 2 lies at x = 4, a number the position
    // checks rely on.
    for (int k = 0; k < 6; ++k)
      child("grid", anchors)->SetLocalPosition(engine::Vector3{float(k) * 2.f, 1.f, 0.f});
    engine::GameObject* form = engine::GameObject::Create("form1");
    // The formation has one place, scaled to 0.5. A squad's single person takes over that scale,
    // which shows that it was placed by the formation.
    child("p0", form->transform())->SetLocalScale(engine::Vector3{0.5f, 0.5f, 0.5f});
    team = root->AddComponent<EnemyTeam>();
    team->posListTransform = anchors;
    team->gridContainer = child("grids", root->transform());
    team->carContainer = child("car", root->transform());
    team->heroContainer = child("hero", root->transform());
    board.soldierFormList = {form};
    Step();
  }

  static EntityData_MotorcadeCfg Convoy(int hero, int level, int star, std::string enemy) {
    EntityData_MotorcadeCfg row;
    row.Hero = hero;
    row.Level = level;
    row.star = star;
    row.Enemy = std::move(enemy);
    return row;
  }

  // Every squad has one person.
  void OnePersonASquad() {
    board.levelUpData = [](int, int, int& n) {
      n = 1;
      return true;
    };
    team->SetBoard(board);
  }

  // Loads what the convoy queued and lets the views arrive.
  void Arrive() {
    pools->LoadAsync();
    Step(3);
  }

  PoolManager* pools = nullptr;
  EnemyTeam* team = nullptr;
  ConvoyBoard board;
};

TEST(ConvoyText, EntriesKeepTheirIndexIdAndLevel) {
  // Each `|` starts a new entry, even for text that means nothing: spaces are trimmed, `x` becomes
  // id 0 with level 0, and `7` without a level gets level 0. No entry is dropped, because its
  // index tells which grid it belongs to.
  const auto entries = StageRows::ConvoyEntries("1001;3|0;0| 1002 ; 2 |x|7");
  ASSERT_EQ(entries.size(), 5u);
  const int want[5][3] = {{0, 1001, 3}, {1, 0, 0}, {2, 1002, 2}, {3, 0, 0}, {4, 7, 0}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].index, want[i][0]) << i;
    EXPECT_EQ(entries[i].soldierId, want[i][1]) << i;
    EXPECT_EQ(entries[i].level, want[i][2]) << i;
  }
  // Empty text gives no entries at all, not one entry of zeros.
  EXPECT_TRUE(StageRows::ConvoyEntries("").empty());
}

TEST_F(EnemyTeamTest, SquadsTakeTheLevelBonusAndAnEmptyEntryKeepsItsGrid) {
  // Keeps each id and level the team asks the board for, in order, so the lookups can be checked
  // as well as their results.
  std::vector<std::pair<int, int>> asked;
  board.levelUpData = [&](int relate, int level, int& n) {
    asked.emplace_back(relate, level);
    n = 1;
    return true;
  };
  team->SetBoard(board);
  EntityData_MotorcadeCfg row;
  row.ID = 1;
  row.Enemy = "1001;3|0;0|1002;2";
  // The second argument is added to each level: 3 becomes 5 and 2 becomes 4.
  team->Init(row, 2);
  Arrive();

  // The records are keyed by entry index. The empty entry in the middle leaves no record, but the
  // one after it keeps key 2 and does not move up to 1.
  ASSERT_EQ(team->_enemyCfgs.size(), 2u);
  EXPECT_EQ(team->_enemyCfgs.at(0).configID, 1001);
  EXPECT_EQ(team->_enemyCfgs.at(0).Lv, 5);
  EXPECT_EQ(team->_enemyCfgs.at(2).configID, 1002);
  EXPECT_EQ(team->_enemyCfgs.at(2).Lv, 4);
  EXPECT_FALSE(team->_enemyCfgs.at(2).isHero);
  // The lookups already use the raised levels, and the empty entry is never looked up.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1001, 5}, {1002, 4}}));
  ASSERT_EQ(team->enemyDic.count(1), 0u);
  ASSERT_EQ(team->enemyDic.at(2).size(), 1u);
  Base::View* soldier = team->enemyDic.at(2)[0].Get();
  ASSERT_NE(soldier, nullptr);
  // Grid 2 rides the default car: lowered by the car's drop height.
  const auto* car = EntityData_CarCfgMgr::Instance().GetDataByID(EnemyTeam::kDefaultCarId);
  ASSERT_NE(car, nullptr);
  EXPECT_NEAR(soldier->transform()->position().x, 4.f, 1e-4f);
  EXPECT_NEAR(soldier->transform()->position().y, 1.f - car->DropHeight, 1e-4f);
  EXPECT_NEAR(soldier->transform()->localScale().x, 0.5f, 1e-4f);
  // Labelled with its level, bonus included, for the window's scene painter.
  const auto* body = soldier->GetComponent<engine::Renderer>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->label, "Lv4");
  EXPECT_NE(team->car.Get(), nullptr) << "no hero: the default car";
  EXPECT_EQ(team->hero.Get(), nullptr);
  // Two squads of one person each, and the empty grid adds nothing.
  EXPECT_EQ(team->GetSoldierCount(), 2);
}

TEST_F(EnemyTeamTest, AMissingLevelUpRowSkipsOnlyItsEntry) {
  board.levelUpData = [](int relate, int, int& n) {
    n = 1;
    // The count is filled in even for the row that is reported missing, so the test shows that the
    // return value decides and not the number.
    return relate != 1001;
  };
  team->SetBoard(board);
  EntityData_MotorcadeCfg row;
  row.Enemy = "1001;9|1002;1|1002;1";
  team->Init(row, 0);
  Arrive();
  // The record is written before the level-up lookup can fail, so it stays although grid 0 gets no
  // models.
  EXPECT_EQ(team->_enemyCfgs.size(), 3u) << "the record of the skipped entry stays";
  EXPECT_EQ(team->enemyDic.count(0), 0u);
  EXPECT_EQ(team->GetSoldierCount(), 2) << "later entries still get their models";
}

TEST_F(EnemyTeamTest, AHeroSitsOnItsCarsBossPosAndCountsOnce) {
  OnePersonASquad();
  team->Init(Convoy(10001, 3, 2, "1001;1"), 0);
  Arrive();
  Base::View* hero = team->hero.Get();
  Base::View* car = team->car.Get();
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(team->heroCfg.isHero);
  EXPECT_EQ(team->heroCfg.configID, 10001);
  EXPECT_EQ(team->heroCfg.Lv, 3);
  EXPECT_EQ(team->heroCfg.Star, 2);
  ASSERT_NE(hero->GetComponent<engine::Renderer>(), nullptr);
  EXPECT_EQ(hero->GetComponent<engine::Renderer>()->label, "Lv3");
  const engine::Transform* seat = car->transform()->Find("BossPos");
  ASSERT_NE(seat, nullptr);
  // Hero and car arrive from the pools on their own, so whichever comes second has to bring about
  // the seating. The distance to the seat is about zero only if that works in the order met here.
  const engine::Vector3 d = hero->transform()->position() - seat->position();
  EXPECT_LT(d.magnitude(), 1e-4f) << "the hero is seated whichever of hero and car came first";
  // One hero and one soldier.
  EXPECT_EQ(team->GetSoldierCount(), 2);
}

TEST_F(EnemyTeamTest, AHerosBarFollowsItAndMotorbikeSquadsLinkWithoutTheCar) {
  // The layer is registered before Init, since a convoy with a hero puts its health bar there.
  UIHeroInfoLayer::Register();
  team->bossPrefab =
      engine::GameObject::Create("boss", team->transform())->AddComponent<BossMerge>();
  OnePersonASquad();
  // Hero 10001 rides car 20002: grids 0 to 3 on the car, 4 and 5 on motorbikes.
  team->Init(Convoy(10001, 4, 1, "1001;1|0;0|0;0|0;0|1002;1"), 0);
  Arrive();
  Base::View* hero = team->hero.Get();
  ASSERT_NE(hero, nullptr);
  engine::GameObject* bar = team->bossPrefab->GetBossHpBar();
  ASSERT_NE(bar, nullptr);
  // The bar is tied to the hero's transform, so it moves along without the team updating it.
  EXPECT_EQ(bar->GetComponent<Follow3DObject>()->Target(), hero->transform());
  EXPECT_EQ(bar->GetComponent<HpBar>()->_bossData, (SoldierData{10001, SoldierType::Hero, 4, 1}));

  // `at` throws when a squad or its person is absent, so a missing model fails the test here and
  // not through a bad pointer.
  auto person = [&](int k) {
    return team->enemyDic.at(k).at(0)->gameObject()->GetComponent<PlayerView>();
  };
  ASSERT_NE(person(0), nullptr);
  ASSERT_NE(person(4), nullptr);
  // The flag stands for a motorbike of one's own: the person riding the car reports false and the
  // one at grid 4 reports true.
  EXPECT_FALSE(person(0)->isOnVehical());
  EXPECT_TRUE(person(4)->isOnVehical());

  team->StartFight();
  // The car's entity and its id are read after StartFight, and the soldiers' links are compared
  // with that id.
  const GameEntity carEntity = team->car->SelfEntity();
  ASSERT_TRUE(carEntity.hasComponentsBaseIdComp());
  const int carId = carEntity.componentsBaseIdComp()->Value;
  const GameEntity onCar = person(0)->SelfEntity();
  ASSERT_TRUE(onCar.hasComponentsBattleAttachCarComp());
  EXPECT_EQ(onCar.componentsBattleAttachCarComp()->CarID, carId);
  // A motorbike squad carries no link to the car, so it does not depend on the car's entity.
  EXPECT_FALSE(person(4)->SelfEntity().hasComponentsBattleAttachCarComp());
  EXPECT_EQ(hero->gameObject()->GetComponent<PlayerView>()->_hpBar.Get(), bar)
      << "the hero's unit drives the bar";
}

TEST_F(EnemyTeamTest, AConvoyWithoutAHeroHasNoBar) {
  UIHeroInfoLayer::Register();
  team->bossPrefab =
      engine::GameObject::Create("boss", team->transform())->AddComponent<BossMerge>();
  team->SetBoard(board);
  // An untouched row has neither hero nor enemies. The default car still arrives, while the layer
  // for the bar is not even opened.
  EntityData_MotorcadeCfg row;
  team->Init(row, 0);
  Arrive();
  EXPECT_EQ(team->bossPrefab->GetBossHpBar(), nullptr);
  EXPECT_FALSE(engine::UIManager::IsOpen<UIHeroInfoLayer>());
  EXPECT_NE(team->car.Get(), nullptr);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(FieldTest, NameLabelShowsStarsBelowLevelFiveAndTheNumberFromIt) {
  UIHeadInfo::Register();
  UIHeadInfo* label = engine::UIManager::Open<UIHeadInfo>();
  ASSERT_NE(label, nullptr);
  // The names are set for the current language, because the label looks them up by a key built
  // from the kind of unit and its id.
  engine::LocalizationManager::SetTranslation(engine::LocalizationManager::CurrentLanguage(),
                                              "soldier/name/1001", "Brawler");
  engine::LocalizationManager::SetTranslation(engine::LocalizationManager::CurrentLanguage(),
                                              "hero/name/10001", "Godfather");
  struct Case {
    int id, level;
    const char* name;
    float width;
    std::vector<bool> shown;  // four stars, then the level text
    const char* number;
  };
  // The width grows by 60 for each star, so three give 180 and four give 240. From level 5 the
  // stars give way to the number at a fixed 80. A hero shows its name only, with width 0.
  const Case cases[] = {
      {1001, 3, "Brawler", 180.f, {true, true, true, false, false}, ""},
      {1001, 4, "Brawler", 240.f, {true, true, true, true, false}, ""},
      {1001, 5, "Brawler", 80.f, {false, false, false, false, true}, "5"},
      {1001, 12, "Brawler", 80.f, {false, false, false, false, true}, "12"},
      {10001, 3, "Godfather", 0.f, {false, false, false, false, false}, ""},
  };
  for (const Case& c : cases) {
    // One label serves all the cases, so the number is cleared first. Otherwise the 12 of the case
    // before would still be there when the hero's label is checked.
    label->txt_level->SetText("");
    label->InitData(c.id, c.level);
    EXPECT_EQ(label->txt_name->text(), c.name) << c.id;
    EXPECT_FLOAT_EQ(label->starPos->sizeDelta().x, c.width) << c.level;
    std::vector<bool> shown;
    for (int i = 0; i < label->starPos->childCount(); ++i)
      shown.push_back(label->starPos->GetChild(i)->gameObject()->activeSelf());
    EXPECT_EQ(shown, c.shown) << c.id << " level " << c.level;
    EXPECT_EQ(label->txt_level->text(), c.number) << c.level;
  }
}

}  // namespace
}  // namespace game::test
