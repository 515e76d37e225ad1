// The asset catalogue refuses a unit's model that has no "die" clip ending in an "end" event,
// since a dying unit's view takes it out of the battle at that event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/sim/UnitModelCheck.h"
#include "battle/sim/systems/HpSystem.h"
#include "config/ConfigManager.h"
#include "config/ConfigRecords.h"
#include "engine/res/AssetCatalogue.h"
#include "game/data/DataTestSupport.h"
#include "game/data/FixtureTables.h"

namespace game::test {
namespace {

class UnitModelCheckTest : public ::testing::Test {
 protected:
  // The check and the loaded tables are both held statically, outside this fixture, so TearDown
  // empties both. Otherwise a later test in the same process would load its models under this
  // check, or find these rows.
  void SetUp() override { UnitModelCheck::Register(); }
  void TearDown() override {
    engine::AssetCatalogue::SetModelCheck({});
    ConfigManager::Clear();
  }
};

TEST_F(UnitModelCheckTest, AUnitModelWithoutTheEndOfDyingIsLeftOut) {
  // The tables are loaded before the catalogue because they decide which models belong to units.
  // "Walker_Enemy" here and "walker_enemy" below are one model, since case does not count.
  LoadFixtureConfig(
      {{"Soldier",
        Row("Soldier", {{"ID", "1001"}, {"Model", "walker"}, {"EnemyModel", "Walker_Enemy"}})},
       {"Hero", Row("Hero", {{"ID", "10001"}, {"Model", "boss"}, {"EnemyModel", "boss_enemy"}})}});
  // "walker_enemy" has a "die" clip but no "end" event in it, and "boss" has no "die" clip, so
  // both are left out. "boss_enemy" passes although its clip is spelt "Die" and its "end" comes at
  // 0.5 of a length of 1. "truck" has no "die" clip either, but no table row gives it to a unit.
  const char* text = R"({"models": {
    "walker": {"clips": [{"name": "die", "length": 1, "events": [{"name": "end", "time": 1}]}]},
    "walker_enemy": {"clips": [{"name": "die", "length": 1, "events": [{"name": "damage", "time": 1}]}]},
    "boss": {"clips": [{"name": "idle", "length": 1}]},
    "boss_enemy": {"clips": [{"name": "Die", "length": 1, "events": [{"name": "end", "time": 0.5}]}]},
    "truck": {"clips": [{"name": "idle", "length": 1}]}
  }})";
  engine::AssetCatalogue catalogue;
  std::vector<std::string> errors;
  EXPECT_FALSE(catalogue.LoadText(text, &errors));
  // An assertion, because the lines below index both errors. They come in the order of the models
  // in the text.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("walker_enemy"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("\"end\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("boss"), std::string::npos) << errors[1];
  EXPECT_NE(errors[1].find("\"die\""), std::string::npos) << errors[1];
  EXPECT_EQ(catalogue.FindModel("walker_enemy"), nullptr);
  EXPECT_EQ(catalogue.FindModel("boss"), nullptr);
  for (const char* kept : {"walker", "boss_enemy", "truck"})
    EXPECT_NE(catalogue.FindModel(kept), nullptr) << kept << ": fit, or no unit's model";
}

// Every model that the shipped tables give a unit passes, and its dying ends well before the
// dead unit's time-out.
TEST_F(UnitModelCheckTest, TheShippedUnitModelsEndTheirDyingBeforeTheTimeOut) {
  LoadShippedConfig();
  engine::AssetCatalogue catalogue;
  std::vector<std::string> errors;
  EXPECT_TRUE(catalogue.LoadFile(std::string(CONVOY_CONTENT_DIR) + "/assets.json", &errors));
  for (const std::string& e : errors) ADD_FAILURE() << e;
  std::vector<std::string> models;
  for (const auto& [id, row] : EntityData_HeroCfgMgr::Instance().Dict())
    models.insert(models.end(), {row.Model, row.EnemyModel});
  for (const auto& [id, row] : EntityData_SoldierCfgMgr::Instance().Dict())
    models.insert(models.end(), {row.Model, row.EnemyModel});
  for (const std::string& name : models) {
    const engine::ModelAsset* model = catalogue.FindModel(name);
    ASSERT_NE(model, nullptr) << name;
    // FindClip needs no null check here: a unit's model without a "die" clip would have been left
    // out, and the assertion above would have stopped the test.
    for (const engine::AnimEventData& e : model->FindClip("die")->events) {
      if (e.name == "end") {
        EXPECT_LT(e.time, HpSystem::kDeadTimeout - 1.f) << name;
      }
    }
  }
}

}  // namespace
}  // namespace game::test
