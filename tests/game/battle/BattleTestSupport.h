#pragma once
// Fixture of the battle simulation tests: fresh contexts of its own with the id hook, a clean
// engine, and the battle field stand-in over configuration tables the test loads first.
#include <gtest/gtest.h>

#include <memory>

#include "battle/sim/Contexts.h"
#include "engine/core/Time.h"
#include "engine/script/PlayerLoop.h"
#include "game/battle/BattleFieldDouble.h"

namespace game::test {

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerLoop::Reset();
    ContextsIdExtensions::SubscribeId(contexts);
    LoadConfig();
    field = std::make_unique<BattleFieldDouble>(contexts);
  }
  void TearDown() override {
    field.reset();
    engine::PlayerLoop::Reset();
  }
  // Loads the configuration that the stand-in's lookups are built from; none by default.
  virtual void LoadConfig() {}

  GameContext& game() { return contexts.game; }
  GameEntity Entity(int id) {
    return ContextsExtensions::GetEntityWithComponentsBaseIdComp(contexts.game, id);
  }

  Contexts contexts;
  std::unique_ptr<BattleFieldDouble> field;
};

}  // namespace game::test
