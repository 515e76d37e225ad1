// Slot markers: the halo by level and partners, the merge hint, and the rings of a drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/field/MergeKuangController.h"
#include "battle/field/PoolManager.h"
#include "battle/field/View.h"
#include "data/BagData.h"
#include "data/PlatformData.h"
#include "foundation/EventArgs.h"
#include "foundation/EventMgr.h"
#include "game/field/ViewTestSupport.h"

namespace game::test {
namespace {

// Builds slot markers on chosen grids or seats and checks which effect ids and child objects they
// show. The fixture supplies the effect rows the markers look up, then empties the grids and the
// bag, so a test's own soldiers are the only merge partners. After that the tests act on a marker
// through events or direct calls and read its ids and active states back.
class MergeMarkerTest : public ViewTest {
 protected:
  // Halos and merge hints of levels 5 to 10.
  std::string MoreEffects() const override {
    // Two rows a level, each id being a base plus the level. Level 6 gets the ids 30006 and 31006
    // that the tests below expect.
    std::string rows;
    for (int level = MergeKuangController::minMergeId; level <= MergeKuangController::maxMergeId;
         ++level)
      rows += Fx(MergeKuangController::kHaloAlone + level, 0, 0) +
              Fx(MergeKuangController::kHaloPartner + level, 0, 0);
    return rows;
  }
  void SetUp() override {
    ViewTest::SetUp();
    for (TeamGroup& truck : Trucks()) {
      // The drag test takes its locked grid from truck 2, so that truck has to end up locked here.
      truck.IsLocked = truck.TeamId > 1;
      // An empty soldier on each grid: one left over from the starting data could count as a
      // partner and change the halo id.
      for (GridData& g : truck.TeamList) g.UpdateSoldierData({});
    }
    Mgr().BagData().SoldierList.clear();
  }
  static std::vector<TeamGroup>& Trucks() { return Mgr().PlatformData().platformList; }
  static GridData& Grid(int team, int grid) { return Trucks()[team].TeamList[grid]; }

  MergeKuangController* Marker(int team, int grid) {
    engine::GameObject* go = engine::GameObject::Create("merge_kuang");
    auto part = [go](const char* name) {
      return engine::GameObject::Create(name, go->transform());
    };
    // The parts are assigned before the init call, because the halo is made as a child of halotips
    // and the tests read its id as soon as Marker returns.
    auto* m = go->AddComponent<MergeKuangController>();
    m->OutRing = part("OutRing");
    m->InRing = part("InRing");
    m->halotips = part("halotips");
    m->canmergetips = part("canmergetips");
    m->selecttips = part("selecttips");
    // A negative grid asks for a seat marker, which is bound to the team alone.
    if (grid < 0)
      m->InitHeroData(team);
    else
      m->InitData(team, grid);
    return m;
  }
};

TEST_F(MergeMarkerTest, HaloByLevelAndPartners) {
  struct Case {
    int level;
    bool boardPartner;
    bool bagPartner;
    int halo;
  };
  // Level 4 lies below the range and has no halo. Level 12 lies above it and is held at 10, so it
  // gives 30010 or 31010. A partner on the board or in the bag moves the id from the 30000 row to
  // the 31000 row.
  const std::vector<Case> cases = {
      {4, false, false, 0},    {5, false, false, 30005},  {5, true, false, 31005},
      {5, false, true, 31005}, {12, false, false, 30010}, {12, true, false, 31010},
  };
  for (const Case& c : cases) {
    // The trace packs the case into one number: level 5 with a bag partner reads 501, level 12
    // with a board partner 1210.
    SCOPED_TRACE(c.level * 100 + c.boardPartner * 10 + c.bagPartner);
    Grid(0, 0).UpdateSoldierData({1001, SoldierType::Soldier, c.level});
    // Written in both cases, so the partner of the case before does not stay on the board.
    Grid(1, 2).UpdateSoldierData(c.boardPartner ? SoldierData{1001, SoldierType::Soldier, c.level}
                                                : SoldierData{});
    Mgr().BagData().SoldierList.clear();
    if (c.bagPartner) Mgr().BagData().SoldierList.push_back({1001, SoldierType::Soldier, c.level});
    MergeKuangController* m = Marker(0, 0);
    EXPECT_EQ(m->haloId(), c.halo);
    EXPECT_EQ(m->haloprefab() != nullptr, c.halo != 0);
    // Holds for level 4 too: the holder is active even when it has no effect in it.
    EXPECT_TRUE(m->halotips->activeSelf());
    engine::Destroy(m->gameObject());
    Frame();
  }
}

// Halo and merge hint keep their own effect: one does not hide the other, refreshes keep the
// halo shown, and a halo whose effect went is made again at the next refresh.
TEST_F(MergeMarkerTest, HaloAndHintKeepTheirOwnEffects) {
  Grid(0, 0).UpdateSoldierData({1001, SoldierType::Soldier, 6});
  MergeKuangController* m = Marker(0, 0);
  ASSERT_EQ(m->haloId(), 30006);
  // The hint uses the partner row, 31006, although no partner is placed, while the halo stays on
  // 30006.
  m->Updatecanmergetips(true);
  EXPECT_EQ(m->hintId(), 31006);
  EXPECT_EQ(m->haloId(), 30006);
  // Sent twice to show that a repeated refresh neither drops the halo nor brings the hint back.
  EventMgr::Instance().Trigger("DeleteEffect");
  EventMgr::Instance().Trigger("DeleteEffect");
  EXPECT_EQ(m->haloId(), 30006);
  EXPECT_TRUE(m->halotips->activeSelf());
  EXPECT_FALSE(m->canmergetips->activeSelf());

  // The effect is destroyed from outside the marker, which then has to report id 0 and not keep a
  // stale 30006.
  engine::Destroy(m->haloprefab()->gameObject());
  Frame();
  EXPECT_EQ(m->haloId(), 0);
  EventMgr::Instance().Trigger("DeleteEffect");
  EXPECT_EQ(m->haloId(), 30006);
  ASSERT_NE(m->haloprefab(), nullptr);
  EXPECT_EQ(m->haloprefab()->transform()->parent(), m->halotips->transform());
}

TEST_F(MergeMarkerTest, SoldierDragRingsTheGridsAndLeavesTheSeats) {
  Grid(0, 0).UpdateSoldierData({1001, SoldierType::Soldier, 5});
  MergeKuangController* full = Marker(0, 0);
  MergeKuangController* empty = Marker(0, 1);
  MergeKuangController* locked = Marker(2, 0);
  MergeKuangController* seat = Marker(0, -1);
  // A filled grid shows the outer ring and hides its halo, while empty and locked grids show the
  // inner ring. The seat gets no outer ring.
  EventMgr::Instance().Trigger("DeleteEffectStartDrag", EventArgs::Of(true));
  EXPECT_TRUE(full->OutRing->activeSelf());
  EXPECT_FALSE(full->InRing->activeSelf());
  EXPECT_FALSE(full->halotips->activeSelf());
  EXPECT_TRUE(empty->InRing->activeSelf());
  EXPECT_TRUE(locked->InRing->activeSelf());
  EXPECT_FALSE(seat->OutRing->activeSelf());

  // The end of the drag brings the halo back with the same id, without another init call.
  EventMgr::Instance().Trigger("DeleteEffectEndDrag", EventArgs::Of(true));
  EXPECT_FALSE(full->OutRing->activeSelf());
  EXPECT_TRUE(full->halotips->activeSelf());
  EXPECT_EQ(full->haloId(), 30005);
}

}  // namespace
}  // namespace game::test
