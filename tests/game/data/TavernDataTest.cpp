/*
 * Checks the tavern's energy chests, its red-dot count, the guarantee counters and the experience
 * a drawn card is worth. Small Constant, Hero, Soldier and PlayerExp tables are loaded first, then
 * a TavernData is built over the shared save. Energy opens chests in cycles: opening one takes its
 * cost, and opening the last one clears the list of opened chests. Some setters write at once,
 * while energy only changes the record in memory and reaches storage with the next write, which
 * the last test follows through a real restart.
 */
#include "DataViewFixture.h"
#include "data/TavernData.h"
#include "foundation/ListenerType.h"
#include "game/data/DataTestSupport.h"

namespace game {
namespace {

using test::DataViewTest;

// ID,keyName,numValue,strValue,numValues,strValues
const std::string kConstants =
    "45,RewardsTimes,0,,10;20;30,NULL\n"
    "46,BoxReward,0,,NULL,200001:50;540001:1\n";

class TavernDataTest : public DataViewTest {
 protected:
  void SetUp() override {
    DataViewTest::SetUp();
    // The chest costs are 10, 20 and 30. Source type 0 in PlayerExp serves heroes and 1 serves
    // soldiers, and the entries of a row are ordered by quality.
    LoadTables(
        {{"Constant", kConstants},
         {"Hero", Hero(10401, 2) + Hero(10402, 4)},
         {"Soldier", Soldier(1001, 1) + Soldier(1002, 3)},
         // ID,SourceType,Level,PlayerExp
         {"PlayerExp", "1,0,0,60;120;240;480\n2,1,1,2;4\n3,1,1,2;4;8;16\n4,1,2,5;10;20;40\n"}});
  }
  // Only the id and the quality matter to these tests; the other columns are filler that completes
  // the row.
  static std::string Hero(int id, int quality) {
    // ID,Name,NameID,HeroSource,IsOnline,UIModel,UIModelGet,Model,EnemyModel,HeadIcon,Quality,...
    return std::to_string(id) + ",h,h,NULL,1,m,m,m,m,i," + std::to_string(quality) +
           ",d,1,NULL,NULL,NULL,1,1,1,0,0,0,0,0,1,1,1,1\n";
  }
  static std::string Soldier(int id, int quality) {
    // ID,Name,NameID,Model,EnemyModel,HeadIcon,Quality,IsOnline,Desc,SourceSrc,UlockStage,...
    return std::to_string(id) + ",s,s,m,m,i," + std::to_string(quality) +
           ",1,d,src,0,NULL,NULL,NULL,1,1,1,1,0,0,0,0,0,1,1\n";
  }
};

// A chest is met when the current energy alone reaches its cost, so 25 meets both 10 and 20.
// Opening the first spends 10, and the 15 left no longer meet 20.
TEST_F(TavernDataTest, EnergyChestCycle) {
  TavernData tavern(save);
  tavern.SetTavernExp(25);
  using S = BoxState;
  EXPECT_EQ(tavern.GetBoxState(0), S::Meet);
  EXPECT_EQ(tavern.GetBoxState(1), S::Meet);
  EXPECT_EQ(tavern.GetBoxState(2), S::Unmet);
  EXPECT_EQ(tavern.GetBoxState(3), S::Unmet);  // past the list: 999999

  EXPECT_TRUE(tavern.AddOpenBox(0));
  EXPECT_EQ(tavern.TavernExp(), 15);
  EXPECT_EQ(tavern.SelfBoxIdx(), 1);
  EXPECT_EQ(tavern.GetBoxState(0), S::Unfold);
  EXPECT_EQ(tavern.GetBoxState(1), S::Unmet);  // 20 against the 15 left
  EXPECT_EQ(save.DrawHero_Times, 15);
  EXPECT_EQ(save.DrawHero_Box, std::vector<std::int32_t>{0});

  // Refused: opened already, out of the list, not met. Each still writes.
  const int writes = services->writes;
  EXPECT_FALSE(tavern.AddOpenBox(0));
  EXPECT_FALSE(tavern.AddOpenBox(3));
  EXPECT_FALSE(tavern.AddOpenBox(-1));
  EXPECT_FALSE(tavern.AddOpenBox(1));
  EXPECT_EQ(tavern.TavernExp(), 15);
  EXPECT_EQ(services->writes, writes + 4);

  tavern.SetTavernExp(65);
  // Chests may be opened out of order: 65 - 30 - 20 leaves 15. The third opening ends the cycle,
  // but the energy left over is kept and meets the first cost of 10 again.
  EXPECT_TRUE(tavern.AddOpenBox(2));
  EXPECT_TRUE(tavern.AddOpenBox(1));  // the last of the cycle
  EXPECT_EQ(tavern.TavernExp(), 15);
  EXPECT_EQ(tavern.SelfBoxIdx(), 0);
  EXPECT_TRUE(save.DrawHero_Box.empty());
  EXPECT_EQ(tavern.GetBoxState(0), S::Meet);  // a new cycle with the energy left
  EXPECT_EQ(tavern.GetBoxState(1), S::Unmet);

  // Built from the same save, so it shows that the energy and the position in the cycle are both
  // in the record.
  TavernData reloaded(save);
  EXPECT_EQ(reloaded.TavernExp(), 15);
  EXPECT_EQ(reloaded.SelfBoxIdx(), 0);
}

TEST_F(TavernDataTest, RewardsRedDotAndCounters) {
  TavernData tavern(save);
  EXPECT_EQ(tavern.GetBoxRewardId(0), "200001:50");
  EXPECT_EQ(tavern.GetBoxRewardId(1), "540001:1");
  // An index past the reward list gets the last entry.
  EXPECT_EQ(tavern.GetBoxRewardId(7), "540001:1");

  EXPECT_TRUE(tavern.heroPoolFirst());
  EXPECT_EQ(tavern.GetCanOpenBoxNum(), 1);
  tavern.SetTavernExp(30);
  // Each chest is compared with the full 30, not with what the others would leave, so all three
  // count although together they cost 60.
  EXPECT_EQ(tavern.GetCanOpenBoxNum(), 4);  // three ready + the free draw
  tavern.SetHeroPoolFirst(false);
  EXPECT_EQ(tavern.GetCanOpenBoxNum(), 3);

  int changes = 0;
  EventListenerManager::Instance().AddEventListener(ListenerType::OnTavernExpChange, this,
                                                    [&] { ++changes; });
  const int writes = services->writes;
  tavern.SetTavernExp(31);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(services->writes, writes);  // energy is written by the next save
  EXPECT_EQ(save.DrawHero_Times, 31);   // of any view
  EXPECT_FALSE(save.First_Draw_Hero);

  // The guarantee calls do nothing when passed false: the counter stays as it is and nothing is
  // written.
  tavern.AddGuarantee10Num(false);
  EXPECT_EQ(services->writes, writes);
  tavern.AddGuarantee10Num(true);
  tavern.AddGuarantee10Num(true);
  EXPECT_EQ(tavern.HeroGuarantee10(), 2);
  tavern.ResetGuarantee10Num(false);
  EXPECT_EQ(tavern.HeroGuarantee10(), 2);
  tavern.ResetGuarantee10Num(true);
  EXPECT_EQ(tavern.HeroGuarantee10(), 0);
  tavern.SetDefaultGuarantee(7);
  tavern.SetActivityGuarantee(8);
  tavern.SetActivityPoolId(9);
  // Six writes: two adds and one reset with true, then one for each of the three setters.
  EXPECT_EQ(services->writes, writes + 6);
  EXPECT_EQ(save.Tavern_Guarantee_ten, 0);
  EXPECT_EQ(save.Tavern_Default_Bonus, 7);
  EXPECT_EQ(save.Tavern_Active_Bonus, 8);
  EXPECT_EQ(save.Tavern_Active_ID, 9);
  // These writes carry the energy and the spent free draw along unchanged.
  EXPECT_EQ(save.DrawHero_Times, 31);
  EXPECT_FALSE(save.First_Draw_Hero);
  EventListenerManager::Instance().RemoveEventListener(this);
}

// The quality picks the entry, counted from 1: quality 4 takes the fourth value, 480. A soldier
// also needs a row of its level with enough entries, so quality 3 at level 1 passes over 2;4 and
// takes 8 from the next row. An unknown hero falls back to another hero's value, but an unknown
// soldier is worth 0.
TEST_F(TavernDataTest, CardExperienceByQualityAndLevel) {
  TavernData tavern(save);
  struct Case {
    CardResult card;
    int exp;
  };
  const std::vector<Case> cases = {
      {{true, 10402, 0}, 480},  // quality 4
      {{true, 10401, 0}, 120},  // quality 2
      {{true, 19999, 0}, 120},  // no row: valued as 10401
      {{false, 1001, 1}, 2},    // quality 1, level 1: first row with enough entries
      {{false, 1002, 1}, 8},    // quality 3 skips the two-entry row
      {{false, 1002, 2}, 20},  {{false, 1002, 5}, 0},  // no row for that level
      {{false, 4242, 1}, 0},                           // no soldier row
  };
  for (const auto& c : cases)
    EXPECT_EQ(tavern.GetHeroOrSoldierExp(c.card), c.exp)
        << c.card.isHero << " " << c.card.soldierId << " " << c.card.level;
}

// All six chests cost 1 and are met with 6 energy, but the count stops at 5. The free draw is
// switched off first so that it does not add to the number.
TEST_F(TavernDataTest, TheRedDotIgnoresASixthReadyChest) {
  LoadTables({{"Constant", "45,RewardsTimes,0,,1;1;1;1;1;1,NULL\n"}});
  TavernData tavern(save);
  tavern.SetHeroPoolFirst(false);
  tavern.SetTavernExp(6);
  EXPECT_EQ(tavern.GetBoxState(5), BoxState::Meet);
  EXPECT_EQ(tavern.GetCanOpenBoxNum(), 5);
}

class TavernInGame : public test::DataTest {};

// The tavern values are set before AddMoney, whose write must store them too. After Restart the
// data is fetched through Mgr() again, since the earlier reference belongs to the previous run.
TEST_F(TavernInGame, EnergyAndTheSpentFreeDrawSurviveARestartAfterAnyWrite) {
  auto& tavern = Mgr().TavernData();
  tavern.SetTavernExp(25);
  tavern.SetHeroPoolFirst(false);
  UIHelp::AddMoney(1);  // a write of another view
  Restart();
  EXPECT_EQ(Mgr().TavernData().TavernExp(), 25);
  EXPECT_FALSE(Mgr().TavernData().heroPoolFirst());
}

}  // namespace
}  // namespace game
