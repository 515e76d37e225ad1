// The shipped catalogue's models and effects carry their view classes, anchors and parts, and a
// model without the clips its view needs is refused by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/field/ViewClasses.h"
#include "engine/player/CatalogueTemplates.h"
#include "engine/res/ComponentRegistry.h"
#include "game/field/ViewTestSupport.h"

namespace game::test {
namespace {

// Checks the asset catalogue against the view classes that its entries name. The fixture installs
// the templates and registers the views before loading the shipped assets, so that the pools can
// then build each model with its components. Two tests spawn entries by name and inspect the
// resulting view through dynamic casts; the third feeds in faulty models and reads the messages.
// Load messages collect in one shared list, which must be cleared before a second load is judged
// by it.
class CatalogueViewsTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    engine::CatalogueTemplates::Install();
    ViewClasses::Register();
    ASSERT_TRUE(engine::AssetCatalogue::Main().LoadFile(
        std::string(CONVOY_CONTENT_DIR) + "/assets.json", &errors));
  }
  void TearDown() override {
    engine::AssetCatalogue::Main().Clear();
    ViewTest::TearDown();
  }
  std::vector<std::string> errors;
};

TEST_F(CatalogueViewsTest, EveryShippedModelAndEffectNamesARegisteredView) {
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // rfind with position 0 tests for a prefix: an unregistered class is accepted only if its entry
  // starts with "GameManager:".
  for (const std::string& missing : engine::AssetCatalogue::Main().UnregisteredClasses())
    EXPECT_EQ(missing.rfind("GameManager:", 0), 0u) << missing;
  const auto& catalogue = engine::AssetCatalogue::Main();
  for (engine::AssetKind kind : {engine::AssetKind::Model, engine::AssetKind::Effect})
    for (const std::string& name : catalogue.Names(kind)) {
      if (name == "ninja_moto") continue;  // a vehicle, part of a unit
      // Spawning goes through the pools by catalogue name, and the view must carry that same name
      // in ABName.
      Base::View* view = pools->Spawn(name);
      ASSERT_NE(view, nullptr) << name;
      EXPECT_EQ(view->ABName, name);
      if (kind == engine::AssetKind::Effect) {
        EXPECT_NE(dynamic_cast<EffectView*>(view), nullptr);
      }
    }
}

TEST_F(CatalogueViewsTest, AUnitModelComesWithItsKindAnchorsVehicleAndClips) {
  struct Case {
    const char* model;
    // The first three flags expect EnemyView, NinjaView and NinjaHeroView in turn. The model's
    // name does not decide the class: wildcat_enemy is expected as a NinjaHeroView and not as an
    // EnemyView.
    bool enemy, blink, dash, vehicle;
  };
  const Case cases[] = {{"player_warrior", false, false, false, true},
                        {"enemy_warrior", true, false, false, true},
                        {"player_shadow", false, true, false, true},
                        {"wildcat_enemy", false, false, true, false},
                        {"thebeard_hero", false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    auto* view = dynamic_cast<PlayerView*>(pools->Spawn(c.model));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(dynamic_cast<EnemyView*>(view) != nullptr, c.enemy);
    EXPECT_EQ(dynamic_cast<NinjaView*>(view) != nullptr, c.blink);
    EXPECT_EQ(dynamic_cast<NinjaHeroView*>(view) != nullptr, c.dash);
    ASSERT_NE(view->GetAnchorPos(3), nullptr);
    EXPECT_EQ(view->GetAnchorPos(3)->gameObject()->name(), "Head");
    // An anchor id that the model does not define gives null, so callers have to check the result.
    EXPECT_EQ(view->GetAnchorPos(0), nullptr);
    EXPECT_TRUE(view->Shadow.IsAlive());
    EXPECT_EQ(view->Vehecle.IsAlive(), c.vehicle);
    EXPECT_TRUE(view->CheckParamId(AnimView::Param_Die));
    Frame();
    // Holds for models with a vehicle too: having one does not mean riding it.
    EXPECT_FALSE(view->isOnVehical()) << "walking by default";
  }
  auto* car = dynamic_cast<CarView*>(pools->Spawn("basetruckcar"));
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->shadow.IsAlive());
  EXPECT_EQ(car->tails.size(), 2u);
}

TEST_F(CatalogueViewsTest, AModelWithoutTheClipsItsViewNeedsIsRefusedByName) {
  errors.clear();
  // Each model lacks one thing: no_death has no die clip, endless_attack has an attack1 clip
  // without the end event that its die clip carries, and car has only the Pose1Boom clip.
  EXPECT_FALSE(engine::AssetCatalogue::Main().LoadText(R"({"models": {
    "no_death": {"clips": [{"name": "idle", "length": 1, "loop": true}],
                 "components": [{"class": "PlayerView"}]},
    "endless_attack": {"clips": [{"name": "die", "length": 1, "events": [{"name": "end", "time": 1}]},
                                 {"name": "attack1", "length": 1}],
                       "controller": {"parameters": [{"name": "die", "type": "bool"},
                                                     {"name": "attack1", "type": "bool"}],
                                      "states": [{"name": "die", "clip": "die"},
                                                 {"name": "attack1", "clip": "attack1"}]},
                       "components": [{"class": "EnemyView"}]},
    "car": {"clips": [{"name": "Pose1Boom", "length": 1}], "components": [{"class": "CarView"}]}
  }})",
                                                       &errors));
  // One message per faulty model, so a model that drew two or none would show up here.
  ASSERT_EQ(errors.size(), 3u);
  for (const char* name : {"no_death", "endless_attack", "car"}) {
    const bool named = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      return e.find(name) != std::string::npos;
    });
    EXPECT_TRUE(named) << name;
    // Reporting is not enough: a refused model must also be absent from the catalogue, so it
    // cannot be looked up later.
    EXPECT_EQ(engine::AssetCatalogue::Main().FindModel(name), nullptr) << name;
  }
}

}  // namespace
}  // namespace game::test
