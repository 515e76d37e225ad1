#pragma once
// Fixtures of the battle field tests: the data fixture with the shipped catalogue, a host object
// carrying the battle host and the stage manager, frames stepped at 30 per second, recorders
// standing in for the screens that later parts build (opened by class name), and bare units of
// either side.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/field/GameManager.h"
#include "battle/field/StageManager.h"
#include "battle/sim/StatFlag.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Time.h"
#include "engine/panels/UIManager.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/res/ResMgr.h"
#include "engine/scene/GameObject.h"
#include "game/data/DataTestSupport.h"

namespace game::test {
using namespace game::Manager;

inline constexpr float kFrame = 1.f / 30.f;

inline void Step(int frames = 1) {
  for (int i = 0; i < frames; ++i) engine::PlayerLoop::Step(kFrame);
}
// Steps frames until `seconds` of real time have passed since now.
inline void StepReal(float seconds) {
  const float end = engine::Time::unscaledTime() + seconds;
  while (engine::Time::unscaledTime() + 1e-4f < end) Step();
}

// A screen of a later part: each opening is logged with its name, the real time and the data.
struct PanelOpening {
  std::string name;
  float realTime;
};
inline std::vector<PanelOpening>& PanelLog() {
  static std::vector<PanelOpening> log;
  return log;
}
template <int N>
class RecordedPanel : public engine::UIPanel {
 protected:
  void OnOpen() override { PanelLog().push_back({panelName(), engine::Time::unscaledTime()}); }
};
inline void RegisterRecordedPanels() {
  PanelLog().clear();
  engine::UIManager::Register<RecordedPanel<0>>("UIBattleLayer", engine::UILayer::Common);
  engine::UIManager::Register<RecordedPanel<1>>("UIVictoryLayer", engine::UILayer::Common);
  engine::UIManager::Register<RecordedPanel<2>>("UIDefeatLayer", engine::UILayer::Common);
  engine::UIManager::Register<RecordedPanel<3>>("UIGuide", engine::UILayer::PopUp);
}
// The data record of the open screen of that name, or null.
template <class Data>
Data* OpenedWith(const std::string& name) {
  engine::UIPanel* p = engine::UIManager::GetByName(name);
  return p ? p->GetData<Data>() : nullptr;
}
inline std::vector<std::string> PanelsOpened() {
  std::vector<std::string> out;
  for (const auto& p : PanelLog()) out.push_back(p.name);
  return out;
}

class FieldTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    ASSERT_TRUE(
        engine::AssetCatalogue::Main().LoadFile(std::string(CONVOY_CONTENT_DIR) + "/assets.json"));
    engine::AudioManager::Reset();
    RegisterRecordedPanels();
    hostObject = engine::GameObject::Create("GameManager");
    host = hostObject->AddComponent<GameManager>();
    stage = hostObject->AddComponent<StageManager>();
    Step();  // both start
  }
  void TearDown() override {
    engine::PlayerLoop::Reset();  // the host goes with the scene
    Contexts::sharedInstance().game.Reset();
    engine::AudioManager::Reset();
    engine::AssetCatalogue::Main().Clear();
    engine::ResMgr::Reset();
    DataTest::TearDown();
  }

  static GameContext& Game() { return Contexts::sharedInstance().game; }

  // A unit of one side as the groups see it: stats (100 hit points) and a position, no view.
  static GameEntity Unit(bool isPlayer) {
    GameEntity e = Game().CreateEntity();
    e.isComponentsTagPlayerTag(isPlayer);
    e.isComponentsTagEnemyTag(!isPlayer);
    std::vector<float> stats(static_cast<std::size_t>(StatFlag::All), 0.f);
    stats[static_cast<std::size_t>(StatFlag::Hp)] =
        stats[static_cast<std::size_t>(StatFlag::MaxHp)] = 100.f;
    e.AddComponentsBattleStatsComp(std::move(stats), nullptr);
    e.AddComponentsTransformPosComp(engine::Vector3{});
    return e;
  }
  static std::vector<std::string> SoundsPlayed() {
    std::vector<std::string> out;
    for (const auto& r : engine::AudioManager::History())
      if (r.kind == engine::AudioRecord::Kind::Sound) out.push_back(r.clip);
    return out;
  }

  engine::GameObject* hostObject = nullptr;
  GameManager* host = nullptr;
  StageManager* stage = nullptr;
};

}  // namespace game::test
