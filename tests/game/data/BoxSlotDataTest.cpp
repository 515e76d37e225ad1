#include "DataViewFixture.h"
#include "data/BoxSlotData.h"

namespace game {
namespace {

using test::DataViewTest;

constexpr std::int32_t kTroopCd = 14400;
constexpr std::int32_t kCapoCd = 28800;
constexpr double kT0 = 1767225600;  // 2026-01-01 00:00 UTC = 08:00 at UTC+8

class BoxSlotDataTest : public DataViewTest {
 protected:
  void SetUp() override {
    DataViewTest::SetUp();
    SetNow(kT0);
    LoadTables(
        {{"Constant", "47,SOLDIER_BOX_CD,14400,,NULL,NULL\n48,HERO_BOX_CD,28800,,NULL,NULL\n"}});
  }
  std::int32_t At(double offset) const { return static_cast<std::int32_t>(kT0 + offset); }
};

TEST_F(BoxSlotDataTest, QueueCoolDownsThroughArrivalsAndOpenings) {
  BoxSlotData boxes(save);
  EXPECT_FALSE(boxes.HaveBox());
  // First soldier chest of a new game: no cool-down yet. First hero chest: the full wait.
  boxes.AddSoldierBox(1);
  boxes.AddHeroBox(1);
  EXPECT_EQ(boxes.soldierStageBox.OpenStamp, 0);
  EXPECT_EQ(boxes.TroopWaitSeconds(), 0);
  EXPECT_EQ(boxes.heroStageBox.OpenStamp, At(kCapoCd));
  EXPECT_TRUE(boxes.HaveBox());
  EXPECT_EQ(save.Soldier_Stage_Box.Cnt, 1);
  EXPECT_EQ(save.Hero_Stage_Box.OpenStamp, At(kCapoCd));

  SetNow(kT0 + 100);
  boxes.AddHeroBox(2);  // queue not empty: time unchanged
  EXPECT_EQ(boxes.heroStageBox.OpenStamp, At(kCapoCd));
  EXPECT_EQ(boxes.heroStageBox.Cnt, 3);

  boxes.DeductTroopNum(1);  // the last one: cool-down restarts although empty
  EXPECT_EQ(boxes.soldierStageBox.Cnt, 0);
  EXPECT_EQ(boxes.soldierStageBox.OpenStamp, At(100 + kTroopCd));
  SetNow(kT0 + 50000);
  boxes.AddSoldierBox(1);  // arrival into an empty queue restarts from the arrival
  EXPECT_EQ(boxes.soldierStageBox.OpenStamp, At(50000 + kTroopCd));
  EXPECT_EQ(boxes.TroopWaitSeconds(), kTroopCd);

  BoxSlotData reloaded(save);
  EXPECT_EQ(reloaded.soldierStageBox, boxes.soldierStageBox);
  EXPECT_EQ(reloaded.heroStageBox, boxes.heroStageBox);
}

TEST_F(BoxSlotDataTest, AdvertsSpeedUpByAnHourThreeTimesADayAtUtcPlus8) {
  BoxSlotData boxes(save);
  boxes.AddHeroBox(1);  // opens at T0 + 8 h
  for (int i = 0; i < 3; ++i) {
    bool result = false;
    boxes.WatchCapoAd([&](bool ok) { result = ok; });
    ASSERT_EQ(services->adverts.size(), static_cast<std::size_t>(i + 1));
    services->adverts.back()(true);
    EXPECT_TRUE(result);
  }
  EXPECT_EQ(boxes.heroStageBox.AdCnt, 3);
  EXPECT_EQ(boxes.heroStageBox.OpenStamp, At(kCapoCd - 3 * 3600));
  EXPECT_EQ(save.Hero_Stage_Box.AdCnt, 3);
  EXPECT_EQ(boxes.CapoAdsLeft(), 0);
  bool refused = true;
  boxes.WatchCapoAd([&](bool ok) { refused = !ok; });
  EXPECT_TRUE(refused);
  EXPECT_EQ(services->adverts.size(), 3u);

  SetNow(kT0 + 16 * 3600);  // 00:00 next day at UTC+8
  EXPECT_EQ(boxes.CapoAdsLeft(), 3);
  boxes.WatchCapoAd();
  services->adverts.back()(true);
  EXPECT_EQ(boxes.heroStageBox.AdCnt, 1);

  // Three adverts can bring the opening into the past: the chest is free.
  boxes.DeductCapoTime(10 * 3600);
  EXPECT_EQ(boxes.CapoWaitSeconds(), 0);
}

TEST_F(BoxSlotDataTest, OneAdvertRequestPerQueueAtATime) {
  BoxSlotData boxes(save);
  boxes.AddHeroBox(1);
  boxes.AddSoldierBox(1);
  std::vector<bool> capo, troop;
  boxes.WatchCapoAd([&](bool ok) { capo.push_back(ok); });
  EXPECT_TRUE(boxes.IsCapoAdPending());
  boxes.WatchCapoAd([&](bool ok) { capo.push_back(ok); });  // refused at once
  EXPECT_EQ(capo, std::vector<bool>{false});
  boxes.WatchTroopAd([&](bool ok) { troop.push_back(ok); });  // the other queue may ask
  ASSERT_EQ(services->adverts.size(), 2u);
  EXPECT_EQ(services->advertPlacements, (std::vector<std::string>{"CapoBox", "TroopBox"}));

  services->adverts[0](false);
  services->adverts[0](true);  // a second answer does nothing
  EXPECT_EQ(capo, (std::vector<bool>{false, false}));
  EXPECT_EQ(boxes.heroStageBox.AdCnt, 0);
  EXPECT_FALSE(boxes.IsCapoAdPending());
  services->adverts[1](true);
  EXPECT_EQ(troop, std::vector<bool>{true});
  EXPECT_EQ(boxes.soldierStageBox.AdCnt, 1);

  SaveData blank;
  BoxSlotData empty(blank);  // no chest waiting: no advert
  bool ok = true;
  empty.WatchTroopAd([&](bool r) { ok = r; });
  EXPECT_FALSE(ok);
}

TEST_F(BoxSlotDataTest, ClockSetBackNeverGivesANegativeWait) {
  BoxSlotData boxes(save);
  boxes.AddHeroBox(1);
  SetNow(kT0 + kCapoCd + 500);
  EXPECT_EQ(boxes.CapoWaitSeconds(), 0);
  SetNow(kT0 - 86400);  // set back a day
  EXPECT_EQ(boxes.CapoWaitSeconds(), kCapoCd + 86400);
  boxes.ResetCapoAd();
  EXPECT_EQ(boxes.heroStageBox.AdStamp, At(-86400));
}

TEST_F(BoxSlotDataTest, TakingMoreChestsThanWaitIsRefused) {
  BoxSlotData slots(save);
  slots.AddHeroBox(1);
  const StageBox before = slots.heroStageBox;
  const int writes = services->writes;
  EXPECT_FALSE(slots.DeductCapoNum(2));
  EXPECT_FALSE(slots.DeductCapoNum(0));
  EXPECT_FALSE(slots.DeductTroopNum(1));  // none waiting
  EXPECT_EQ(slots.heroStageBox, before);
  EXPECT_EQ(slots.soldierStageBox.Cnt, 0);
  EXPECT_EQ(services->writes, writes);
  // So the next chest won counts: the queue never held -1.
  EXPECT_TRUE(slots.DeductCapoNum(1));
  slots.AddHeroBox(1);
  EXPECT_EQ(slots.heroStageBox.Cnt, 1);
  EXPECT_TRUE(slots.HaveBox());
}

}  // namespace
}  // namespace game
