/*
 * Builds animator controllers from the asset catalogue and drives them frame by frame through
 * PlayerLoop::Step. A test gives an Animator a model by name, or a controller made from JSON text,
 * then changes parameters or calls Play, steps the loop and reads the current state and the
 * animation events that arrived. Events are caught by a small recording script on the same
 * GameObject. The player loop and the main catalogue are global, so the fixture resets the loop
 * around each test and loads the shipped catalogue before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ModelAnimation.h"
#include "engine/core/Application.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/scene/Scene.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/script/PlayerLoop.h"

using namespace engine;

namespace {

// Keeps event names in order of delivery, so a test can compare a whole clip with one expected
// list.
struct Events : Cloneable<Events, MonoBehaviour> {
  std::vector<std::string> names;
  void OnAnimationEvent(const std::string& n) override { names.push_back(n); }
};

class ModelAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerLoop::Reset();
    // A fatal failure in SetUp makes gtest skip the test body, so nothing runs against a catalogue
    // that did not load.
    ASSERT_TRUE(
        AssetCatalogue::Main().LoadFile(std::string(CONVOY_SOURCE_DIR) + "/content/assets.json"));
  }
  void TearDown() override { PlayerLoop::Reset(); }
};

TEST_F(ModelAnimationTest, EveryShippedModelBuildsCleanly) {
  // Logged errors are counted apart from the null check, so a build that returns a controller but
  // complains still fails.
  int errors = 0;
  auto token = Application::AddLogMessageReceived(
      [&](const std::string&, const std::string&, LogType t) { errors += t == LogType::Error; });
  const auto names = AssetCatalogue::Main().Names(AssetKind::Model);
  ASSERT_FALSE(names.empty());
  for (const auto& n : names) {
    auto c = RuntimeAnimatorController::ForModel(n);
    ASSERT_TRUE(c) << n;
    EXPECT_GE(c->defaultState(), 0) << n;
    EXPECT_EQ(c->clips().size(), AssetCatalogue::Main().FindModel(n)->clips.size()) << n;
  }
  Application::RemoveHandler(token);
  EXPECT_EQ(errors, 0);
}

TEST_F(ModelAnimationTest, UnitViewPatternPlaysASkillThroughItsBool) {
  GameObject* go = GameObject::Create("player_warrior(Clone)");
  auto* a = go->AddComponent<Animator>();
  ASSERT_TRUE(a->SetModel("Player_Warrior"));  // case-insensitive
  auto* ev = go->AddComponent<Events>();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("idle"));

  int hash = Animator::StringToHash("attack1");
  bool known = false;
  // The skill is started by hash below, so the hash must first be found among the controller's own
  // parameters. A renamed parameter then fails here and not later as a missing event.
  for (const auto& p : a->parameters()) known |= p.nameHash == hash;
  ASSERT_TRUE(known);
  a->SetBool(hash, true);
  // Thirty steps of 1/30 s cap the wait at one second. Stopping at "end" keeps the list to a
  // single pass while the bool is still true.
  for (int i = 0; i < 30 && (ev->names.empty() || ev->names.back() != "end"); ++i)
    PlayerLoop::Step(1.f / 30.f);
  EXPECT_EQ(ev->names, (std::vector<std::string>{"start", "left", "right", "effect", "keep",
                                                 "damage", "end"}));
  a->SetBool(hash, false);  // the view's end handler stops the parameter
  PlayerLoop::Step(1.f / 30.f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("idle"));
}

TEST_F(ModelAnimationTest, ModelWithoutControllerHasAStatePerClip) {
  GameObject* go = GameObject::Create("car");
  auto* a = go->AddComponent<Animator>();
  ASSERT_TRUE(a->SetModel("basetruckcar"));
  auto* ev = go->AddComponent<Events>();
  EXPECT_EQ(a->currentStateName(), "idle");
  EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Pose1Boom")));
  a->Play(Animator::StringToHash("Pose1Boom"), -1, 0.f);  // the car view plays by hash
  // A single long step passes three events, and they must still arrive separately and in order.
  PlayerLoop::Step(2.f);
  EXPECT_EQ(ev->names, (std::vector<std::string>{"damage", "effect", "end"}));
}

TEST_F(ModelAnimationTest, UnknownModelIsAnErrorAndLeavesTheAnimatorAsItWas) {
  GameObject* go = GameObject::Create("x");
  auto* a = go->AddComponent<Animator>();
  EXPECT_FALSE(a->SetModel("no_such_model"));
  EXPECT_FALSE(a->runtimeAnimatorController());
  a->SetTrigger("Attack");  // no controller: a warning, nothing else
  a->Play("idle");
  PlayerLoop::Step(0.1f);
  EXPECT_EQ(a->currentStateName(), "");
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().length, 0.f);
}

TEST_F(ModelAnimationTest, CatalogueConditionsMapOntoTransitions) {
  // A local catalogue keeps the made-up model "M" out of the main one that other tests share.
  AssetCatalogue cat;
  ASSERT_TRUE(cat.LoadText(R"({"models": {"M": {
    "clips": [{"name": "idle", "length": 1.0, "loop": true, "events": []},
              {"name": "hit", "length": 0.5, "loop": false, "events": [{"name": "end", "time": 0.5}]},
              {"name": "walk", "length": 1.0, "loop": true, "events": []}],
    "controller": {"default": "idle",
      "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Level", "type": "int", "default": 2}],
      "states": [{"name": "idle", "clip": "idle", "speed": 1.0}, {"name": "hit", "clip": "hit", "speed": 2.0},
                 {"name": "walk", "clip": "walk", "speed": 1.0}],
      "transitions": [{"from": "any", "to": "hit", "trigger": "Hit"},
                      {"from": "hit", "to": "idle", "exitTime": 1.0},
                      {"from": "idle", "to": "walk", "int": "Level", "equals": 3}]}}}})"));
  auto c = ModelAnimation::FromAsset(*cat.FindModel("m"));
  GameObject* go = GameObject::Create("m");
  auto* a = go->AddComponent<Animator>();
  a->SetController(c);
  EXPECT_EQ(a->GetInteger("Level"), 2);
  a->SetTrigger("Hit");
  // The trigger moves to "hit" at the start of the step, and the same 0.1 s already counts there:
  // 0.1 * 2 = 0.2 s of the clip.
  PlayerLoop::Step(0.1f);
  EXPECT_EQ(a->currentStateName(), "hit");
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().speed, 2.f);
  PlayerLoop::Step(0.2f);  // 0.6 s of a 0.5 s clip at speed 2: back to idle
  // Level is still 2 here, so the idle to walk transition, which needs 3, must not fire.
  EXPECT_EQ(a->currentStateName(), "idle");
  a->SetInteger("Level", 3);
  PlayerLoop::Step(0.1f);
  EXPECT_EQ(a->currentStateName(), "walk");
}

}  // namespace
