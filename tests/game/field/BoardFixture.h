#pragma once
// The formation board as the game builds it when it switches to battle, for tests that drive it
// as a player does: presses, drags and releases through the engine's input at screen points
// taken from the battle half's main camera.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/field/BossMerge.h"
#include "battle/field/GameMain.h"
#include "battle/field/GameScene.h"
#include "battle/field/MergeKuangController.h"
#include "battle/field/SoldierMerge.h"
#include "battle/field/Team.h"
#include "battle/field/TeamController.h"
#include "data/PlatformData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Application.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Camera.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/scene/Transform.h"
#include "engine/script/PlayerLoop.h"
#include "engine/store/PlayerPrefs.h"
#include "game/data/DataTestSupport.h"
#include "game/field/FormationFixture.h"

namespace game::test {

constexpr SoldierData Card(int id, int level) { return {id, SoldierType::Soldier, level}; }

inline void Frame(int n = 1) {
  for (int i = 0; i < n; ++i) engine::PlayerLoop::Step(1.f / 30.f);
}

class BoardTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    UseShippedContent();
  }

  // Stage 3 (trucks 0 and 1 open) with these grids of truck 0 and 1, heroes and bag, saved, then
  // the game starts, switches to battle and waits until the board and its models stand.
  void StartBoard(std::vector<SoldierData> truck0, std::vector<SoldierData> truck1 = {},
                  std::vector<SoldierData> heroes = {}, std::vector<SoldierData> bag = {},
                  std::vector<SoldierData> heroBag = {}) {
    std::vector<SoldierData> grids = truck0;
    grids.resize(6);
    grids.insert(grids.end(), truck1.begin(), truck1.end());
    SetFormation(3, grids, heroes, std::move(bag), std::move(heroBag));
    Mgr().SaveData();
    StartGame();
    if (!HasFatalFailure()) EnterBattle(BoardStands);
    if (HasFatalFailure()) return;
    Frame(3);  // the cameras settle
    writes_ = engine::PlayerPrefs::Store().WriteCount();
    engine::AudioManager::Reset();
  }
  // The game starts on the stored record (a new game without one) and shows the home half.
  // The configuration is read off the main thread: on a busy machine the wait also gives it
  // up to a minute of real time.
  void StartGame() {
    main_ = GameScene::Build();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int i = 0; !main_->started() && main_->StartupError().empty() &&
                    (i < 600 || std::chrono::steady_clock::now() < until);
         ++i)
      Frame();
    ASSERT_TRUE(main_->started()) << main_->StartupError();
  }
  // Switches to battle and steps until `ready` holds.
  void EnterBattle(bool (*ready)()) {
    main_->ChangeToBattle();
    for (int i = 0; i < 300 && !ready(); ++i) Frame();
    ASSERT_TRUE(ready());
  }
  static TeamController* Board() { return TeamController::Peek(); }
  static bool BoardStands() {
    TeamController* b = Board();
    if (!b || b->HeroMergk.size() != 2 || b->Mergk.size() != 12) return false;
    for (int t = 0; t < 2; ++t)
      for (int g = 0; g < 6; ++g)
        if (!Settled(t, g)) return false;
    return true;
  }
  // The squad shows as many persons as its card asks.
  static bool Settled(int t, int g) {
    SoldierMerge* squad = Squad(t, g);
    if (!squad || !squad->SoliderGirdData) return false;
    int n = 0;
    squad->GetSoliderCount(n);
    const int want = squad->SoliderGirdData->SoldierData.soldierId == 0
                         ? 0
                         : squad->SoliderGirdData->GetSoldierLevelUpCfg(1);
    return n == want;
  }
  static Team* Truck(int t) { return Board()->GetTeam(t); }
  static SoldierMerge* Squad(int t, int g) { return Truck(t) ? Truck(t)->GetSoldier(g) : nullptr; }
  static BossMerge* Seat(int t) { return Truck(t) ? Truck(t)->HeroSeat() : nullptr; }
  static GridData& Grid(int t, int g) { return Mgr().PlatformData().platformList[t].TeamList[g]; }
  static std::vector<SoldierData> Cards(int t) {
    std::vector<SoldierData> out;
    for (const GridData& g : Mgr().PlatformData().platformList[t].TeamList)
      out.push_back(g.SoldierData);
    return out;
  }
  std::uint64_t Writes() const { return engine::PlayerPrefs::Store().WriteCount() - writes_; }
  static std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (const auto& r : engine::AudioManager::History())
      if (r.kind == engine::AudioRecord::Kind::Sound) out.push_back(r.clip);
    return out;
  }

  static engine::Vector2 ScreenOf(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Where a player presses a squad or a seat: the top of its collider.
  static engine::Vector2 PressPoint(const engine::Component* model) {
    return ScreenOf(model->transform()->position() + engine::Vector3{0.f, 3.9f, 0.f});
  }
  // The screen point that holds a dragged model over a slot: the slot's point at the height the
  // model is held.
  static engine::Vector2 Over(const engine::Component* slot, const engine::Component* held) {
    engine::Vector3 p = slot->transform()->position();
    p.y = held->transform()->position().y;
    return ScreenOf(p);
  }
  // Press on the model, move to `to` and hold a few frames, then release there.
  static void Drag(engine::Vector2 from, engine::Vector2 to, int holdFrames = 6) {
    engine::InputDriver::Press(from.x, from.y);
    Frame();
    engine::InputDriver::Move(to.x, to.y);
    Frame(holdFrames);
    engine::InputDriver::Release(to.x, to.y);
    Frame();
  }
  void DragSquad(int t, int g, int toT, int toG) {
    SoldierMerge* squad = Squad(t, g);
    Drag(PressPoint(squad), Over(Board()->GridMarker(toT, toG), squad));
    Frame(2);  // the new models arrive
  }

  GameMain* main_ = nullptr;
  std::uint64_t writes_ = 0;
};
}  // namespace game::test
