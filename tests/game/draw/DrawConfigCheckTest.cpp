// The checks of the draw pools and the tavern chests when the tables load.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/DrawConfigCheck.h"
#include "game/data/DataTestSupport.h"
#include "game/data/FixtureTables.h"

namespace game::test {
namespace {

// Loads small sets of config tables and reads the problems the draw and chest checks report for
// them. The shipped tables and a fit fixture set must give no problem, while each broken variant
// must give its own message. The loaded tables are shared static state, so TearDown clears them to
// keep one test's rows out of the next. Reward parsing is tested directly on strings and needs no
// tables.
class DrawConfigCheckTest : public ::testing::Test {
 protected:
  void TearDown() override { ConfigManager::Clear(); }
};

// An empty result means no problems, so a failed comparison with "" prints every reported line.
// The line break after each problem keeps a search from matching across two of them.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST_F(DrawConfigCheckTest, TheShippedTablesAreFit) {
  LoadShippedConfig();
  EXPECT_EQ(Joined(DrawConfigCheck::Problems()), "");
}

TEST_F(DrawConfigCheckTest, RowsThatADrawOrAChestCannotUseAreReported) {
  const std::string soldier = Row("Soldier", {{"ID", "1001"}, {"Quality", "1"}});
  const std::string heroRow = Row("Hero", {{"ID", "10001"}, {"Quality", "1"}});
  // A fit gem pool: soldier group 11, hero group 21, guarantee group 21.
  const std::string pool = "1,101,200001,250,2250,60,21\n";
  // Pool 101 draws from group 11 with weight 90 as type 1 and from group 21 with weight 10 as type
  // 2. In the group rows below, the third value is the card and the sixth its weight, so each
  // group holds one card of weight 100.
  const std::string drawPool = "1,101,11,90,1,1\n2,101,21,10,2,2\n";
  const std::string groups = "1,11,1001,0,1,100,0\n2,21,10001,0,0,100,0\n";
  struct Case {
    const char* name;
    // Maps a table name to its whole new body, not to single rows, so a case must repeat the rows
    // it wants to keep.
    std::map<std::string, std::string> replaced;
    // Part of the expected message; a case may cause further problems and still pass.
    const char* reported;
  };
  // Each case breaks one table and leaves the rest fit. For example, putting card 1999 into group
  // 11 fails because the fixture rows hold only soldier 1001 and hero 10001.
  const std::vector<Case> cases = {
      {"a group whose cards weigh nothing",
       {{"DrawGroup", "1,11,1001,0,1,0,0\n2,21,10001,0,0,100,0\n"}},
       "the cards of draw group 11 all weigh 0"},
      {"a group without cards",
       {{"DrawGroup", "2,21,10001,0,0,100,0\n"}},
       "draw group 11 has no card"},
      {"a group of neither kind",
       {{"DrawPool", "1,101,11,90,3,1\n2,101,21,10,2,2\n"}},
       "type 3 is neither 1"},
      {"a pool whose groups weigh nothing",
       {{"DrawPool", "1,101,11,0,1,1\n2,101,21,0,2,2\n"}},
       "pool row 1 (pool 101): no draw group with weight"},
      {"a gem pool without heroes",
       {{"DrawPool", "1,101,11,90,1,1\n"}},
       "a gem pool without a hero group"},
      {"a guarantee group without cards",
       {{"Pool", "1,101,200001,250,2250,60,99\n"}},
       "guarantee group 99 has no card"},
      {"a card that is no soldier",
       {{"DrawGroup", "1,11,1999,0,1,100,0\n2,21,10001,0,0,100,0\n"}},
       "card 1999 is neither a soldier nor a hero"},
      {"a milestone of 0",
       {{"Constant", "45,RewardsTimes,0,,50;0,NULL\n"}},
       "milestone 1 is 0, not above 0"},
      {"no milestone", {{"Constant", "45,RewardsTimes,0,,NULL,NULL\n"}}, "no chest milestone"},
      {"a reward that is not item:count",
       {{"Constant", "46,BoxReward,0,,NULL,200001:50;200001\n"}},
       "reward 1 \"200001\" is not item:count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so a replacement does not carry over to the next.
    std::map<std::string, std::string> tables = {{"Soldier", soldier},
                                                 {"Hero", heroRow},
                                                 {"Pool", pool},
                                                 {"DrawPool", drawPool},
                                                 {"DrawGroup", groups}};
    // Also adds a table the fit set lacks, as the milestone and reward cases do with Constant.
    for (const auto& [t, body] : c.replaced) tables[t] = body;
    LoadFixtureConfig(tables);
    const std::string found = Joined(DrawConfigCheck::Problems());
    EXPECT_NE(found.find(c.reported), std::string::npos) << found;
  }
  // The fit tables report nothing.
  LoadFixtureConfig({{"Soldier", soldier},
                     {"Hero", heroRow},
                     {"Pool", pool},
                     {"DrawPool", drawPool},
                     {"DrawGroup", groups}});
  // Shows that the messages above come from the replaced tables and not from the common base.
  EXPECT_EQ(Joined(DrawConfigCheck::Problems()), "");
}

TEST_F(DrawConfigCheckTest, ChestRewardsAreItemAndCount) {
  struct Case {
    const char* text;
    bool fit;
    std::int32_t item = 0;
    std::int64_t count = 0;
  };
  // The whole text must fit the form: "200001:5x" is refused rather than read as a count of 5, and
  // a count of 0 is refused too.
  for (const Case& c : {Case{"200001:50", true, 200001, 50}, Case{"540001:1", true, 540001, 1},
                        Case{"200001", false}, Case{"200001:0", false}, Case{"a:5", false},
                        Case{"200001:5x", false}, Case{"", false}}) {
    SCOPED_TRACE(c.text);
    const auto r = DrawConfigCheck::ParseReward(c.text);
    ASSERT_EQ(r.has_value(), c.fit);
    // A refused text has no item or count to compare.
    if (!r) continue;
    EXPECT_EQ(r->itemId, c.item);
    EXPECT_EQ(r->count, c.count);
  }
}

}  // namespace
}  // namespace game::test
