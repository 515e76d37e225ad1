#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/core/Time.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/script/PlayerLoop.h"
#include "foundation/QuilloReplay.h"
#include "foundation/UITopItem.h"

namespace game {
namespace {

class FakeTopLayer : public engine::UIPanel {};

class PanelWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerLoop::Reset();
    engine::UIManager::Reset();
  }
  void TearDown() override {
    engine::UIManager::Reset();
    engine::PlayerLoop::Reset();
  }
  test::LogCapture log;
};

TEST_F(PanelWidgetTest, TopItemKeepsTheTopBarOpenWhileItLives) {
  engine::UIManager::Register<FakeTopLayer>("UITopLayer", engine::UILayer::Common);
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->AddComponent<UITopItem>();
  engine::PlayerLoop::Step(1.f / 30);
  ASSERT_TRUE(engine::UIManager::IsOpen<FakeTopLayer>());
  engine::Destroy(holder);
  engine::PlayerLoop::Step(1.f / 30);
  EXPECT_FALSE(engine::UIManager::IsOpen<FakeTopLayer>());
}

TEST_F(PanelWidgetTest, TopItemWithoutTheTopBarGoesOn) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->AddComponent<UITopItem>();
  engine::PlayerLoop::Step(1.f / 30);
  engine::Destroy(holder);
  engine::PlayerLoop::Step(1.f / 30);
  SUCCEED();
}

TEST_F(PanelWidgetTest, ReplaySetsTheSpeedAndReloadsTheScene) {
  int builds = 0;
  engine::SceneManager::RegisterScene("Test", [&](engine::Scene) {
    ++builds;
    engine::GameObject::Create("Replayer")->AddComponent<QuilloReplay>()->playSpeed = 2.f;
  });
  engine::SceneManager::LoadScene("Test");
  ASSERT_EQ(builds, 1);
  engine::PlayerLoop::Step(0.1f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.f);
  for (int i = 0; i < 10; ++i) engine::PlayerLoop::Step(0.1f);  // 1.5 s of scaled time
  EXPECT_EQ(builds, 2);
}

}  // namespace
}  // namespace game
