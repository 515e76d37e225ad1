/*
 * Covers two components that act on the wider program from an ordinary object: one holds a shared
 * top bar open for as long as it lives, the other replays a scene. Both do their work once the
 * player loop runs, so each test adds the component, steps, and then looks at the UI manager, the
 * log or the scene count. Panels and loop are both reset around every test, because they are
 * global.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/script/PlayerLoop.h"
#include "foundation/QuilloReplay.h"
#include "foundation/UITopItem.h"

namespace game {
namespace {

// An empty panel is enough, since the holder finds its bar by the registered name "UITopLayer" and
// not by type.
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

TEST_F(PanelWidgetTest, TopItemKeepsTheTopBarOpenOnThePopUpLayerWhileItLives) {
  // Registered for the common layer: the holder still opens it on the pop-up layer.
  engine::UIManager::Register<FakeTopLayer>("UITopLayer", engine::UILayer::Common);
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->AddComponent<UITopItem>();
  EXPECT_FALSE(engine::UIManager::IsOpen<FakeTopLayer>());  // opens when the holder starts
  engine::PlayerLoop::Step(1.f / 30);
  FakeTopLayer* bar = engine::UIManager::Get<FakeTopLayer>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->layer(), engine::UILayer::PopUp);
  EXPECT_EQ(bar->transform()->parent(), engine::UIManager::LayerRoot(engine::UILayer::PopUp));
  engine::Destroy(holder);
  // Destruction is carried out during a step, and the bar closes together with its holder.
  engine::PlayerLoop::Step(1.f / 30);
  EXPECT_FALSE(engine::UIManager::IsOpen<FakeTopLayer>());
}

TEST_F(PanelWidgetTest, TopItemWithoutTheTopBarLogsAndGoesOn) {
  std::vector<std::pair<engine::LogType, std::string>> messages;
  // The engine's own log messages are collected here, apart from the foundation lines held by the
  // fixture's log.
  const auto token = engine::Application::AddLogMessageReceived(
      [&](const std::string& m, const std::string&, engine::LogType t) {
        messages.emplace_back(t, m);
      });
  // A handle is used because the test asks about the object after its destruction, when a raw
  // pointer would dangle.
  engine::Handle<engine::GameObject> holder = engine::GameObject::Create("Holder");
  holder->AddComponent<UITopItem>();
  engine::PlayerLoop::Step(1.f / 30);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].first, engine::LogType::Error);
  EXPECT_NE(messages[0].second.find("UITopLayer"), std::string::npos) << messages[0].second;
  EXPECT_TRUE(engine::UIManager::OpenPanels().empty());
  engine::Destroy(holder.Get());
  engine::PlayerLoop::Step(1.f / 30);
  EXPECT_FALSE(holder);
  EXPECT_EQ(messages.size(), 1u);  // closing the missing bar is silent
  // The handler refers to a local list, so it must be removed before the test returns.
  engine::Application::RemoveHandler(token);
}

TEST_F(PanelWidgetTest, ReplaySetsTheSpeedAndReloadsTheScene) {
  int builds = 0;
  engine::SceneManager::RegisterScene("Test", [&](engine::Scene) {
    ++builds;
    // The speed is assigned after the component is added and takes effect at the first step.
    engine::GameObject::Create("Replayer")->AddComponent<QuilloReplay>()->playSpeed = 2.f;
  });
  engine::SceneManager::LoadScene("Test");
  // Loading runs the builder straight away, without a step.
  ASSERT_EQ(builds, 1);
  engine::PlayerLoop::Step(0.1f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.f);
  for (int i = 0; i < 10; ++i) engine::PlayerLoop::Step(0.1f);  // 1.5 s of scaled time
  // Exactly one more build: the first replayer has reloaded the scene, and the one in the rebuilt
  // scene has not yet done so again.
  EXPECT_EQ(builds, 2);
}

}  // namespace
}  // namespace game
