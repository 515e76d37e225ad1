// The shipped content: the packed configuration file loads whole, the rows the code relies
// on exist, every reference between rows resolves, the enemy, draw, quest and battle pass rows
// work together as the game reads them, and every asset name and text key the tables name is
// in the asset catalogue and the texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "config/ConfigCheck.h"
#include "config/ConfigManager.h"
#include "config/ConfigRecords.h"
#include "config/ConstKey.h"
#include "config/ConstValue.h"
#include "config/SheetGenCommonFunc.h"
#include "data/BattlePassData.h"
#include "data/DailyQuestData.h"
#include "data/DataViewServices.h"
#include "data/SaveData.h"
#include "foundation/TimeTool.h"

namespace game {
namespace {

// Loads the packed configuration once for the whole suite, keeps the loader's status and printed
// text in static members, and lets the tests walk the parsed tables through the config managers.
// Since those managers are shared singletons, the tables are cleared before the load and after the
// last test, and a failed load stops each test before its body. The row tests follow ids from one
// table to the next. Two later tests swap in a stage service or a clock and put things back
// through a destructor. The last two compare the tables with JSON files read from the source
// folder instead of the content folder.
const std::filesystem::path kContent = CONVOY_CONTENT_DIR;
const std::filesystem::path kSource = CONVOY_SOURCE_DIR;

// Works on its own copy of the text. The lambda takes unsigned char because std::tolower is
// undefined for negative values, which a plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The status and output are static because gtest makes a new fixture object for each test, while
// the load happens once per suite.
class ContentTest : public ::testing::Test {
 protected:
  // The clear comes first so that the load does not start on top of tables an earlier suite in the
  // same process left behind. The output is kept even on success, since a test searches it for
  // table names.
  static void SetUpTestSuite() {
    ConfigManager::Clear();
    std::ostringstream out;
    checkStatus = ConfigCheck::Run(kContent, out);
    checkOutput = out.str();
  }
  static void TearDownTestSuite() { ConfigManager::Clear(); }
  // A fatal failure in SetUp makes gtest skip the test body, so no test walks half-loaded tables,
  // and the message carries the loader's own report.
  void SetUp() override { ASSERT_EQ(checkStatus, 0) << checkOutput; }

  static int checkStatus;
  static std::string checkOutput;
};
// Starts as a failure: if the suite setup ends before the status is assigned, the tests still fail
// instead of running on empty tables.
int ContentTest::checkStatus = 1;
std::string ContentTest::checkOutput;

// Gives the dictionary of a manager type by reference, so a range-for over it sees id and row
// without copying. The rows belong to the manager, so nothing taken from here may be kept past a
// clear.
template <class Mgr>
const auto& D() {
  return Mgr::Instance().Dict();
}
// These short lookups return null for an id without a row, and the tests below use that null as
// the sign of a broken reference.
const EntityData_SkillCfg* Skill(int id) {
  return EntityData_SkillCfgMgr::Instance().GetDataById(id);
}
const EntityData_ItemCfg* Item(int id) { return EntityData_ItemCfgMgr::Instance().GetDataById(id); }
const EntityData_EffectCfg* Effect(int id) {
  return EntityData_EffectCfgMgr::Instance().GetDataById(id);
}
// Draw group rows are keyed by their own row id and several can share one GroupID, so a group is
// found by scanning the rows and not by a keyed lookup.
bool HasGroup(int group) {
  for (const auto& [id, g] : D<EntityData_DrawGroupCfgMgr>())
    if (g.GroupID == group) return true;
  return false;
}

// A table not marked readByGame may be empty, but its name must still appear in the load report,
// so a table that the check skips is noticed too.
TEST_F(ContentTest, EveryTableTheGameReadsHasRows) {
  for (const auto& t : ConfigTableRegistry()) {
    if (t.readByGame) {
      EXPECT_GT(ConfigManager::RecordCount(t.name), 0) << t.name;
    }
    EXPECT_NE(checkOutput.find(std::string(t.name)), std::string::npos) << t.name;
  }
}

// The ids here are written out by hand, so a new fixed id in the game code has to be added to this
// test as well. EXPECT is used so that one run lists every missing row.
TEST_F(ContentTest, FixedRowsExist) {
  for (int id : {ConstValue::ITEM_MONEY, ConstValue::ITEM_GEM, ConstValue::ITEM_PASS,
                 ConstValue::ITEM_HONOR})
    EXPECT_NE(Item(id), nullptr) << "item " << id;
  for (int id : {30006, 30007, 30008})
    EXPECT_NE(EntityData_AwardCfgMgr::Instance().GetDataByID(id), nullptr) << "award " << id;
  EXPECT_NE(EntityData_IAPCfgMgr::Instance().GetDataByID(4001), nullptr);
  for (int id : {20000, 20001})
    EXPECT_NE(EntityData_CarCfgMgr::Instance().GetDataByID(id), nullptr) << "car " << id;
  for (int id : {1, 2})
    EXPECT_NE(EntityData_PoolCfgMgr::Instance().GetDataByID(id), nullptr) << "pool " << id;
  // A pool number is not the key of its table, so the rows are scanned until one carries it; 103
  // and 104 may each appear on several rows.
  for (int pool : {103, 104}) {
    bool found = false;
    for (const auto& [id, r] : D<EntityData_DrawPoolCfgMgr>()) found = found || r.PoolID == pool;
    EXPECT_TRUE(found) << "draw pool " << pool;
  }
  for (int id = 1; id <= 10; ++id)
    EXPECT_NE(EntityData_UnlockSystemCfgMgr::Instance().GetDataById(id), nullptr)
        << "unlock " << id;
  // The list has gaps on purpose of the check: rows such as 2, 8 or 22 are not demanded here, so
  // removing one of those does not fail this test.
  const int rows[] = {1,  5,  6,  7,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 25,
                      26, 27, 33, 34, 35, 36, 37, 39, 40, 42, 43, 44, 45, 46, 47, 48};
  for (int id : rows) EXPECT_NE(ConstantTable::Row(id), nullptr) << "constant row " << id;
}

TEST_F(ContentTest, ConstantListsHaveTheirLengths) {
  EXPECT_EQ(ConstantTable::NumValues(ConstKey::Unlock_Car).size(), 6u);
  // The starting soldiers may fill at most 36 places, and here a 0 is not taken as an empty place:
  // it would have to name a soldier row like any other id.
  const auto& start = ConstantTable::NumValues(ConstKey::Soldier_Initialize);
  EXPECT_FALSE(start.empty());
  EXPECT_LE(start.size(), 36u);
  for (int id : start)
    EXPECT_NE(EntityData_SoldierCfgMgr::Instance().GetDataByID(id), nullptr) << "soldier " << id;
  EXPECT_EQ(ConstantTable::NumValues(ConstKey::PrestigeMedals_EachTime).size(), 2u);
  // Critical values and their weights belong together by position, so a list one entry longer than
  // the other would leave a value without a weight.
  const auto& crit = ConstantTable::NumValues(ConstKey::LuckyPoint_Critical);
  EXPECT_FALSE(crit.empty());
  EXPECT_EQ(crit.size(), ConstantTable::NumValues(ConstKey::LuckyPoint_CriticalWeight).size());
  const auto& milestones = ConstantTable::NumValues(ConstKey::RewardsTimes);
  const auto& boxes = ConstantTable::StrValues(ConstKey::BoxReward);
  EXPECT_FALSE(milestones.empty());
  EXPECT_FALSE(boxes.empty());
  // Milestones must not go down; equal neighbours would still pass, since is_sorted accepts them.
  EXPECT_TRUE(std::is_sorted(milestones.begin(), milestones.end()));
  for (const auto& b : boxes) {  // item id ":" count
    const auto colon = b.find(':');
    // Has to be fatal: without a colon, colon + 1 would wrap round to 0 and the count would be
    // parsed from the whole text. With "12:5" the colon is at 2, giving id 12 and count 5.
    ASSERT_NE(colon, std::string::npos) << b;
    auto id = SheetGenCommonFunc::ParseInt(b.substr(0, colon));
    // Fatal because the id is dereferenced on the next line.
    ASSERT_TRUE(id.has_value()) << b;
    EXPECT_NE(Item(*id), nullptr) << b;
    EXPECT_TRUE(SheetGenCommonFunc::ParseInt(b.substr(colon + 1)).has_value()) << b;
  }
  // These lists are flat: an award id, then a number, then the next award id. Four entries are
  // read as pairs at 0 and 2.
  for (ConstKey k : {ConstKey::DailyBox30, ConstKey::DailyBox60, ConstKey::DailyBox100}) {
    const auto& pairs = ConstantTable::StrValues(k);
    EXPECT_EQ(pairs.size() % 2, 0u) << static_cast<int>(k);
    // The bound i + 1 keeps a list of odd length, already reported above, from being read past its
    // end.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
      auto award = SheetGenCommonFunc::ParseInt(pairs[i]);
      ASSERT_TRUE(award && SheetGenCommonFunc::ParseInt(pairs[i + 1])) << pairs[i];
      EXPECT_NE(EntityData_AwardCfgMgr::Instance().GetDataByID(*award), nullptr) << *award;
    }
  }
  EXPECT_NE(Skill(ConstantTable::NumInt(ConstKey::Skill_Id)), nullptr);
  EXPECT_NE(EntityData_HeroCfgMgr::Instance().GetDataByID(
                ConstantTable::NumInt(ConstKey::FirstFreeDrawReward)),
            nullptr);
  // For whole numbers this means the limit is at least the starting cost: with a start of 10, a
  // limit of 10 passes because 10 > 9, and a limit of 9 fails.
  EXPECT_GT(ConstantTable::Num(ConstKey::Draw_CardCostLimit),
            ConstantTable::Num(ConstKey::Draw_CardCostInitialize) - 1);
}

// Skill lists name skill rows; 0 in an active or passive list is an empty slot.
void ExpectSkills(const std::vector<std::int32_t>& ids, const std::string& who,
                  bool zeroIsNone = true) {
  // With zeroIsNone false, a 0 must resolve to a skill row like any other id, which is how the
  // callers treat attack skills.
  for (int id : ids)
    EXPECT_TRUE((zeroIsNone && id == 0) || Skill(id) != nullptr) << who << " skill " << id;
}

// Heroes and soldiers point to their upgrade rows by a code that many rows share, one per level,
// so the codes are first gathered into sets and then looked up for each unit.
TEST_F(ContentTest, UnitRowsResolve) {
  std::set<int> levelCodes, starCodes, soldierCodes;
  for (const auto& [id, r] : D<EntityData_HeroLevelUpCfgMgr>()) levelCodes.insert(r.Code);
  for (const auto& [id, r] : D<EntityData_HeroStarUpCfgMgr>()) {
    starCodes.insert(r.Code);
    ExpectSkills(r.Skill, "star row " + std::to_string(id));
  }
  // Soldier level rows carry the shared code in RelateId, where the hero tables use Code.
  for (const auto& [id, r] : D<EntityData_SoldierLevelUpCfgMgr>()) soldierCodes.insert(r.RelateId);
  for (const auto& [id, h] : D<EntityData_HeroCfgMgr>()) {
    const std::string who = "hero " + std::to_string(id);
    // Hero ids lie from 10000 to 19999 and soldier ids below 2000, so a bare card id, as in the
    // draw groups, can belong to one of the two tables at most.
    EXPECT_TRUE(id >= 10000 && id < 20000) << who;
    EXPECT_TRUE(h.Quality >= 1 && h.Quality <= 4) << who;
    // Fatal, so an empty attack list ends the whole test and the units after it are not examined
    // in that run.
    ASSERT_FALSE(h.AttackSkill.empty()) << who;
    EXPECT_GE(h.ActiveSkills.size(), 2u) << who;
    ExpectSkills(h.AttackSkill, who, false);
    ExpectSkills(h.ActiveSkills, who);
    ExpectSkills(h.PassiveSkills, who);
    EXPECT_NE(EntityData_CarCfgMgr::Instance().GetDataByID(h.Car), nullptr) << who;
    EXPECT_TRUE(levelCodes.count(h.Level_Up)) << who;
    EXPECT_TRUE(starCodes.count(h.Star_Up)) << who;
  }
  for (const auto& [id, s] : D<EntityData_SoldierCfgMgr>()) {
    const std::string who = "soldier " + std::to_string(id);
    EXPECT_LT(id, 2000) << who;
    EXPECT_TRUE(s.Quality >= 1 && s.Quality <= 4) << who;
    ASSERT_FALSE(s.AttackSkill.empty()) << who;
    ExpectSkills(s.AttackSkill, who, false);
    ExpectSkills(s.ActiveSkills, who);
    ExpectSkills(s.PassiveSkills, who);
    EXPECT_TRUE(soldierCodes.count(s.Level_Up)) << who;
  }
  for (const auto& [id, c] : D<EntityData_CarCfgMgr>()) {
    // Each car must give exactly six Form entries and three Heropos entries; a shorter or longer
    // list fails.
    EXPECT_EQ(c.Form.size(), 6u) << "car " << id;
    EXPECT_EQ(c.Heropos.size(), 3u) << "car " << id;
  }
}

TEST_F(ContentTest, SkillBuffAndEffectRowsResolve) {
  // An effect id of 0 means no effect; any other value must have a row.
  const auto effectOrNone = [](int id) { return id == 0 || Effect(id) != nullptr; };
  for (const auto& [id, s] : D<EntityData_SkillCfgMgr>()) {
    const std::string who = "skill " + std::to_string(id);
    EXPECT_TRUE(s.Buffs == 0 || EntityData_BuffCfgMgr::Instance().GetDataById(s.Buffs)) << who;
    for (int e : {s.CastEffect, s.CastEffectLefthand, s.CastEffectRighthand, s.MissileEffect,
                  s.ContinuousEffect})
      EXPECT_TRUE(effectOrNone(e)) << who << " effect " << e;
    // The lookup gives null when the skill has no such entry. The value is stored as a float, so
    // it is cast back to an id; a float holds whole numbers exactly up to 16777216.
    if (const float* morph = s.ExtValue.find("attackSkill")) {
      EXPECT_NE(Skill(static_cast<int>(*morph)), nullptr) << who;
    }
    // A skill shown in the interface shares its id with its tips row. Skills without the UI flag
    // need no tips.
    if (s.UI) {
      EXPECT_NE(EntityData_SkillTipsCfgMgr::Instance().GetDataById(id), nullptr) << who;
    }
  }
  for (const auto& [id, b] : D<EntityData_BuffCfgMgr>())
    EXPECT_TRUE(effectOrNone(b.EffectId)) << "buff " << id;
  for (const auto& [id, e] : D<EntityData_EffectCfgMgr>())
    EXPECT_TRUE(effectOrNone(e.HitEffect)) << "effect " << id;
  // Each WordShow entry is the name of a field in the same tips row, read through GetFieldText;
  // "0" marks an entry that shows nothing.
  for (const auto& [id, t] : D<EntityData_SkillTipsCfgMgr>())
    for (const auto& name : t.WordShow)
      EXPECT_TRUE(name == "0" || t.GetFieldText(name).has_value()) << "tips " << id << " " << name;
}

TEST_F(ContentTest, StagesAndConvoysResolve) {
  const auto& stages = D<EntityData_StageCfgMgr>();
  EXPECT_GE(stages.size(), 60u);
  // Counts along with the ids, which relies on the dictionary being walked in ascending order.
  // With ids 1, 2, 4 the third stage is compared with 3 and fails. The daily quest test depends on
  // this rule when it takes the number of stages as the top stage.
  int expect = 1;
  for (const auto& [id, s] : stages) {
    EXPECT_EQ(id, expect++) << "stages run from 1 without gaps";
    EXPECT_TRUE(s.Type >= 0 && s.Type <= 6) << "stage " << id;
    EXPECT_LE(s.Enemy_Team.size(), 6u) << "stage " << id;
    // Single slots may be 0, but a stage with only zeros would have nobody to fight, so at least
    // one slot must be filled.
    bool any = false;
    for (int m : s.Enemy_Team) {
      any = any || m != 0;
      EXPECT_TRUE(m == 0 || EntityData_MotorcadeCfgMgr::Instance().GetDataByID(m))
          << "stage " << id << " convoy " << m;
    }
    EXPECT_TRUE(any) << "stage " << id << " has no convoy";
  }
  for (const auto& [id, m] : D<EntityData_MotorcadeCfgMgr>()) {
    const std::string who = "convoy " + std::to_string(id);
    EXPECT_TRUE(m.Hero == 0 || EntityData_HeroCfgMgr::Instance().GetDataByID(m.Hero)) << who;
    // The enemies are packed into one text: squads are split by '|', and soldier id and level by
    // ';'. So "101;3|0;0" gives two squads, soldier 101 at level 3 and an empty place.
    auto entries = SheetGenCommonFunc::GetListString(m.Enemy, '|');
    ASSERT_TRUE(entries.has_value()) << who;
    EXPECT_LE(entries->size(), 6u) << who;
    for (const auto& e : *entries) {
      auto pair = SheetGenCommonFunc::GetListInt(e, ';');
      // The size is tested before the entry is indexed, and the check is fatal because a malformed
      // entry has no first number to look up.
      ASSERT_TRUE(pair && pair->size() == 2) << who << " entry '" << e << "'";
      EXPECT_TRUE((*pair)[0] == 0 || EntityData_SoldierCfgMgr::Instance().GetDataByID((*pair)[0]))
          << who << " soldier " << (*pair)[0];
    }
  }
  // Battle power rows for every level a unit reaches, and for every star level plus 1.
  int top = 1;
  // One table serves soldier levels, hero levels and hero stars, so the highest need of the three
  // decides how far it must reach. A highest star row of 5 asks for row 6.
  for (const auto& [id, r] : D<EntityData_SoldierLevelUpCfgMgr>()) top = std::max(top, r.Level);
  for (const auto& [id, r] : D<EntityData_HeroLevelUpCfgMgr>()) top = std::max(top, r.Level);
  for (const auto& [id, r] : D<EntityData_HeroStarUpCfgMgr>()) top = std::max(top, r.Level + 1);
  // Walks all rows from 1 to the top, so a hole in the middle is found as well as a table that
  // ends too early.
  for (int level = 1; level <= top; ++level) {
    EXPECT_NE(EntityData_BattleForceCfgMgr::Instance().GetDataByID(level), nullptr)
        << "battle force row " << level;
  }
}

// Follows the chain of a draw: a pool names a PoolID, the draw pool rows with that number name a
// group, and the group's rows name the cards.
TEST_F(ContentTest, DrawRowsResolve) {
  std::set<int> pools;
  for (const auto& [id, p] : D<EntityData_DrawPoolCfgMgr>()) {
    pools.insert(p.PoolID);
    EXPECT_TRUE(HasGroup(p.GroupID)) << "draw pool row " << id;
    EXPECT_TRUE(p.Type == 1 || p.Type == 2) << "draw pool row " << id;
  }
  for (const auto& [id, g] : D<EntityData_DrawGroupCfgMgr>()) {
    // A card id does not say its kind, so it is accepted if either the soldier or the hero table
    // has it.
    const bool card = EntityData_SoldierCfgMgr::Instance().GetDataByID(g.CardID) ||
                      EntityData_HeroCfgMgr::Instance().GetDataByID(g.CardID);
    EXPECT_TRUE(card) << "draw group row " << id << " card " << g.CardID;
  }
  for (const auto& [id, p] : D<EntityData_PoolCfgMgr>()) {
    EXPECT_TRUE(pools.count(p.PoolID)) << "pool " << id;
    // GuaranteeCard in this table holds a draw group, not a card id, and 0 means there is none.
    EXPECT_TRUE(p.GuaranteeCard == 0 || HasGroup(p.GuaranteeCard)) << "pool " << id;
  }
  int section = 0;
  for (const auto& [id, d] : D<EntityData_SoldierDrawCfgMgr>()) {
    EXPECT_EQ(id, section++) << "soldier draw rows run from 0";
    // Groups and weights are matched by position, so both lists need the same length.
    EXPECT_EQ(d.PriceCard.size(), d.Weight.size()) << "soldier draw " << id;
    for (int g : d.PriceCard) EXPECT_TRUE(HasGroup(g)) << "soldier draw " << id << " group " << g;
    EXPECT_TRUE(d.LuckyPrice == 0 || HasGroup(d.LuckyPrice)) << "soldier draw " << id;
  }
}

TEST_F(ContentTest, RewardRowsNameKnownItems) {
  // Looks up the keys only; the amounts stored beside the item ids are not judged here.
  const auto items = [](const OrderedDict<std::int32_t, std::int32_t>& m, const std::string& who) {
    for (const auto& [item, n] : m) EXPECT_NE(Item(item), nullptr) << who << " item " << item;
  };
  for (const auto& [id, a] : D<EntityData_AwardCfgMgr>())
    items(a.item, "award " + std::to_string(id));
  for (const auto& [id, p] : D<EntityData_IAPCfgMgr>()) items(p.Item, "iap " + std::to_string(id));
  for (const auto& [id, s] : D<EntityData_ShopCfgMgr>()) {
    const std::string who = "shop " + std::to_string(id);
    items(s.Item, who);
    // A PriceType of 0 ties the offer to the purchase row with the same id as the offer. Any other
    // value is itself an item id.
    if (s.PriceType == 0) {
      EXPECT_NE(EntityData_IAPCfgMgr::Instance().GetDataByID(id), nullptr) << who;
    } else {
      EXPECT_NE(Item(s.PriceType), nullptr) << who;
    }
  }
  for (const auto& [id, p] : D<EntityData_DailyApplyCfgMgr>()) {
    items(p.Item, "daily pack " + std::to_string(id));
    // Packs of type 2 need a purchase row under their own id; other types are not looked up there.
    if (p.Type == 2) {
      EXPECT_NE(EntityData_IAPCfgMgr::Instance().GetDataByID(id), nullptr) << "daily pack " << id;
    }
  }
  for (const auto& [id, q] : D<EntityData_DailyQuestCfgMgr>()) {
    items(q.QuestReward, "quest " + std::to_string(id));
    // A quest with a target of 0 or less is refused.
    EXPECT_GT(q.QuestTimes, 0) << "quest " << id;
  }
  for (const auto& [id, l] : D<EntityData_BattlePassLevelCfgMgr>()) {
    EXPECT_NE(EntityData_BattlePassCfgMgr::Instance().GetDataByID(l.Season), nullptr) << id;
    // Award lists are flat pairs that start with an item id, so a length of 2 or 4 means one or
    // two items, and the loop looks up places 0 and 2.
    for (const auto* award : {&l.Award1, &l.Award2}) {
      EXPECT_TRUE(award->size() == 2 || award->size() == 4) << "pass level " << id;
      for (std::size_t i = 0; i + 1 < award->size(); i += 2)
        EXPECT_NE(Item((*award)[i]), nullptr) << "pass level " << id;
    }
  }
  // Starts at -1 so that the first level may require 0. After that the requirement must rise
  // strictly: 0, 100, 100 fails at the third level.
  int lastExp = -1;
  for (const auto& [level, l] : D<EntityData_PlayerLevelCfgMgr>()) {
    EXPECT_GT(l.RequiredExp, lastExp) << "player level " << level;
    lastExp = l.RequiredExp;
    // Fatal because the first entry is read right after it.
    ASSERT_EQ(l.Reward.size(), 2u) << "player level " << level;
    EXPECT_NE(Item(l.Reward[0]), nullptr) << "player level " << level;
  }
  for (const auto& [id, e] : D<EntityData_PlayerExpCfgMgr>())
    EXPECT_FALSE(e.PlayerExp.empty()) << "player exp " << id;
  int offline = 0;
  for (const auto& [id, o] : D<EntityData_OfflineAwardCfgMgr>())
    EXPECT_EQ(id, offline++) << "offline rows run from 0 without gaps";
  for (const auto& [id, it] : D<EntityData_ItemCfgMgr>()) {
    // Random boxes: entries "id;count;weight" (heroes) or "id;count;level;weight" (soldiers).
    if (it.Type == 8 || it.Type == 9) {
      auto entries = SheetGenCommonFunc::GetListString(it.ExtValue, '|');
      ASSERT_TRUE(entries && !entries->empty()) << "item " << id;
      // Taken by copy because the next step rewrites the separators. A hero box entry "10001:1:50"
      // becomes "10001;1;50" and gives the three numbers that type 8 needs.
      for (std::string e : *entries) {
        std::replace(e.begin(), e.end(), ':', ';');  // either separator is read
        auto nums = SheetGenCommonFunc::GetListInt(e, ';');
        ASSERT_TRUE(nums && nums->size() == (it.Type == 8 ? 3u : 4u))
            << "item " << id << " '" << e << "'";
        const bool known =
            it.Type == 8 ? EntityData_HeroCfgMgr::Instance().GetDataByID((*nums)[0]) != nullptr
                         : EntityData_SoldierCfgMgr::Instance().GetDataByID((*nums)[0]) != nullptr;
        EXPECT_TRUE(known) << "item " << id << " card " << (*nums)[0];
      }
    }
    // Items of type 3 hold a hero id as text. Text that is not a number becomes 0, which lies
    // outside the hero id range, so it is reported like a missing row.
    if (it.Type == 3) {
      EXPECT_NE(EntityData_HeroCfgMgr::Instance().GetDataByID(
                    SheetGenCommonFunc::ParseInt(it.ExtValue).value_or(0)),
                nullptr)
          << "item " << id;
    }
    // Same rule as for heroes, with the soldier table.
    if (it.Type == 5) {
      EXPECT_NE(EntityData_SoldierCfgMgr::Instance().GetDataByID(
                    SheetGenCommonFunc::ParseInt(it.ExtValue).value_or(0)),
                nullptr)
          << "item " << id;
    }
  }
}

// Every enemy squad's level (the convoy's level plus the stage's Level_Add) and every boss's
// level and star have the rows that the battle reads; level 1 and star 0 need none.
TEST_F(ContentTest, EnemyLevelsAndStarsHaveTheirRows) {
  // The level is part of the key because a code that exists may still lack one particular level,
  // which UnitRowsResolve, looking at codes alone, would not notice.
  std::set<std::pair<int, int>> soldierLevels, heroLevels, heroStars;  // (code, level)
  for (const auto& [id, r] : D<EntityData_SoldierLevelUpCfgMgr>())
    soldierLevels.insert({r.RelateId, r.Level});
  for (const auto& [id, r] : D<EntityData_HeroLevelUpCfgMgr>())
    heroLevels.insert({r.Code, r.Level});
  for (const auto& [id, r] : D<EntityData_HeroStarUpCfgMgr>()) heroStars.insert({r.Code, r.Level});
  for (const auto& [id, m] : D<EntityData_MotorcadeCfgMgr>()) {
    // A convoy without a boss has no level or star to check.
    if (m.Hero == 0) continue;
    const auto* hero = EntityData_HeroCfgMgr::Instance().GetDataByID(m.Hero);
    ASSERT_NE(hero, nullptr) << "convoy " << id;
    // Levels below 1 fail even if a row for them exists, because the row is accepted only for
    // levels above 1.
    EXPECT_TRUE(m.Level == 1 || (m.Level > 1 && heroLevels.count({hero->Level_Up, m.Level})))
        << "convoy " << id << " boss level " << m.Level;
    EXPECT_TRUE(m.star == 0 || (m.star > 0 && heroStars.count({hero->Star_Up, m.star})))
        << "convoy " << id << " boss star " << m.star;
  }
  // Squads are checked per stage and not per convoy, because one convoy can serve several stages
  // with different Level_Add values.
  for (const auto& [stage, st] : D<EntityData_StageCfgMgr>()) {
    for (int convoy : st.Enemy_Team) {
      const auto* m = EntityData_MotorcadeCfgMgr::Instance().GetDataByID(convoy);
      if (!m) continue;  // an empty slot (a missing row fails StagesAndConvoysResolve)
      const auto entries = SheetGenCommonFunc::GetListString(m->Enemy, '|');
      ASSERT_TRUE(entries.has_value()) << "convoy " << convoy;
      for (const auto& e : *entries) {
        const auto pair = SheetGenCommonFunc::GetListInt(e, ';');
        ASSERT_TRUE(pair && pair->size() == 2) << "convoy " << convoy << " entry '" << e << "'";
        if ((*pair)[0] == 0) continue;
        const auto* soldier = EntityData_SoldierCfgMgr::Instance().GetDataByID((*pair)[0]);
        ASSERT_NE(soldier, nullptr) << "convoy " << convoy;
        // A squad of level 3 in a stage with Level_Add 2 fights at level 5, so the soldier's code
        // needs a row for level 5.
        const int level = (*pair)[1] + st.Level_Add;
        EXPECT_TRUE(level == 1 || (level > 1 && soldierLevels.count({soldier->Level_Up, level})))
            << "stage " << stage << " convoy " << convoy << " soldier " << soldier->ID << " level "
            << level;
      }
    }
  }
}

// Every cash draw section can draw a soldier at the stage where it opens.
TEST_F(ContentTest, EveryDrawSectionHasASoldierWhenItOpens) {
  for (const auto& [id, d] : D<EntityData_SoldierDrawCfgMgr>()) {
    // UlockStage is the last stage before the opening: a section with 4 opens at stage 5. A
    // soldier counts if its own value is below 5, so 4 is drawable there and 5 is not.
    const int opens = d.UlockStage + 1;
    bool drawable = false;
    // Both lengths bound the index, so lists of unequal length, which DrawRowsResolve reports, are
    // not read past the shorter end.
    for (std::size_t i = 0; i < d.PriceCard.size() && i < d.Weight.size(); ++i) {
      // Entries with a weight of 0 or less do not count as drawable, here and for the group rows
      // below.
      if (d.Weight[i] <= 0) continue;
      for (const auto& [rowId, g] : D<EntityData_DrawGroupCfgMgr>()) {
        if (g.GroupID != d.PriceCard[i] || g.Weight <= 0) continue;
        const auto* soldier = EntityData_SoldierCfgMgr::Instance().GetDataByID(g.CardID);
        // A hero card gives a null soldier and so does not satisfy the section.
        drawable = drawable || (soldier && soldier->UlockStage < opens);
      }
    }
    EXPECT_TRUE(drawable) << "soldier draw " << id << " opens at stage " << opens
                          << " without an unlocked soldier";
  }
}

// The daily draw at a given stage, through the quest view itself.
class StageServices : public DataViewServices {
 public:
  explicit StageServices(int stage) : stage_(stage) {}
  // The single override; all else keeps the behaviour of the base class.
  std::int32_t Stage() override { return stage_; }

 private:
  int stage_;
};

// Only rows that the daily draw can pick count: every quest kind that a game action reports
// can be drawn, none that nothing reports is, and a day holds quests from stage 1 on, enough
// for the 100-point chest at the top stage.
TEST_F(ContentTest, DailyQuestsThatCanBeDrawn) {
  // The quest kinds are listed by hand, so a kind that starts or stops being reported by the game
  // must be changed here together with the table.
  const std::set<int> reported = {1, 2, 4, 5, 6, 8, 9, 10, 15, 16, 17, 18, 19};
  std::set<int> drawableKinds;
  // Rows with a FrontQuest are left out, so a kind that occurs only behind another quest does not
  // count. The comparison of sets then fails both for a missing kind and for a surplus one.
  for (const auto& [id, q] : D<EntityData_DailyQuestCfgMgr>())
    if (q.FrontQuest == 0) drawableKinds.insert(q.Questtype);
  EXPECT_EQ(drawableKinds, reported);

  // The destructor takes the service out on each way out of the test, so later tests do not see a
  // fixed stage.
  struct Restore {
    ~Restore() { DataViewServices::Install(nullptr); }
  } restore;
  // The count equals the highest stage id because stages run from 1 without gaps.
  const int top = static_cast<int>(D<EntityData_StageCfgMgr>().size());
  for (int stage = 1; stage <= top; ++stage) {
    // The service must be installed before the quest data is built, since the constructor draws
    // the quests for the stage it is given.
    DataViewServices::Install(std::make_unique<StageServices>(stage));
    SaveData save;
    DailyQuestData quests(save);  // an empty record draws the day's quests
    EXPECT_FALSE(quests.questitemdata.empty()) << "no quest at stage " << stage;
    int activeness = 0;
    for (const auto& [id, q] : quests.questitemdata)
      activeness += EntityData_DailyQuestCfgMgr::Instance().GetDataByID(id)->Activeness;
    // Lower stages need just some quest; the full 100 points are asked for at the top stage alone.
    if (stage == top) {
      EXPECT_GE(activeness, 100) << "the top chest cannot be reached";
    }
  }
}

// Splits the day number into calendar fields, for failure messages: day 19723 after 1970-01-01
// gives "2024-01-01". That is ten characters and the terminator, which fit the buffer of 16.
std::string DayText(std::chrono::sys_days day) {
  const std::chrono::year_month_day ymd{day};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return text;
}

// Medals count on every day of the next two years from today: some season has begun and is
// not over yet, at the first and the last second of each UTC day.
TEST_F(ContentTest, ABattlePassSeasonRunsOnEveryDayOfTheNextTwoYears) {
  using namespace std::chrono;
  // Restores the real clock even when a fatal check returns early; otherwise later tests would run
  // at a fixed time.
  struct Restore {
    ~Restore() { TimeTool::ResetClock(); }
  } restore;
  // Rounded down to midnight UTC. The two years count from the day of the run, so the same tables
  // can pass now and fail later once the remaining seasons no longer cover the window.
  const sys_days today = floor<days>(system_clock::now());
  SaveData save;
  std::optional<BattlePassData> pass;
  for (int d = 0; d < 730; ++d) {
    // 86399 is the last second of a day of 86400. Testing both ends catches a season that starts
    // or stops in the middle of a day.
    for (const seconds at : {seconds(0), seconds(86399)}) {
      const sys_seconds now = today + days(d) + at;
      // The time is captured by value because the clock function stays installed after this turn
      // of the loop has ended. It returns whole seconds since 1970, which a double holds exactly.
      TimeTool::SetClock([now] { return static_cast<double>(now.time_since_epoch().count()); });
      const EntityData_BattlePassCfg* season = BattlePassData::GetCurSeason();
      ASSERT_NE(season, nullptr) << "no season has begun on " << DayText(today + days(d));
      // Built after the clock is set, and rebuilt when the current season is a different row, so
      // the finish check below is made against the season found for this moment.
      if (!pass || pass->seasonData != season) pass.emplace(save);
      ASSERT_FALSE(pass->IsSeasonFinish())
          << "season " << season->ID << " is over on " << DayText(today + days(d));
    }
  }
}

// ---- Asset catalogue and texts -------------------------------------------------------------

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& path) {
  // Keeps two failures apart: a file that cannot be opened gives no value, while one that cannot
  // be parsed gives a JSON null, which the callers then reject as not being an object.
  std::ifstream in(path);
  if (!in) return std::nullopt;
  // The last argument turns exceptions off, so bad JSON comes back as a discarded value instead of
  // ending the test with a throw.
  auto j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) return nlohmann::json();
  return j;
}

// Merges the keys of several sections into one lower-case set, so a name may sit in any of the
// sections given.
std::set<std::string> NamesIn(const nlohmann::json& catalogue,
                              std::initializer_list<const char*> sections) {
  std::set<std::string> names;
  for (const char* s : sections) {
    // The const operator[] must not be used with an absent key, hence the test first. An absent
    // section adds no names, and the lookups then fail with a readable message.
    if (!catalogue.contains(s) || !catalogue[s].is_object()) continue;
    for (auto it = catalogue[s].begin(); it != catalogue[s].end(); ++it)
      names.insert(Lower(it.key()));
  }
  return names;
}

TEST_F(ContentTest, EveryAssetNameResolves) {
  const auto catalogue = ReadJson(kSource / "content" / "assets.json");
  ASSERT_TRUE(catalogue.has_value()) << "content/assets.json is missing";
  ASSERT_TRUE(catalogue->is_object()) << "content/assets.json is not a JSON object";
  const auto models = NamesIn(*catalogue, {"models"});
  const auto effects = NamesIn(*catalogue, {"effects"});
  const auto sprites = NamesIn(*catalogue, {"sprites", "textures"});
  const auto expect = [](const std::set<std::string>& in, const std::string& name,
                         const std::string& who) {
    // Both sides are in lower case, so the tables may differ from the catalogue in letter case but
    // not in spelling.
    EXPECT_TRUE(in.count(Lower(name))) << who << " names '" << name << "'";
  };
  for (const auto& [id, h] : D<EntityData_HeroCfgMgr>()) {
    const std::string who = "hero " + std::to_string(id);
    expect(models, h.Model, who);
    expect(models, h.UIModel, who);
    expect(sprites, h.HeadIcon, who);
  }
  for (const auto& [id, s] : D<EntityData_SoldierCfgMgr>()) {
    const std::string who = "soldier " + std::to_string(id);
    expect(models, s.Model, who);
    expect(models, s.EnemyModel, who);
    expect(sprites, s.HeadIcon, who);
    // Each soldier needs a second picture whose name is built from the first: a HeadIcon of
    // "guard" also requires "long_guard".
    expect(sprites, "long_" + s.HeadIcon, who);
  }
  for (const auto& [id, c] : D<EntityData_CarCfgMgr>())
    expect(models, c.Model, "car " + std::to_string(id));
  for (const auto& [id, e] : D<EntityData_EffectCfgMgr>())
    expect(effects, e.Path, "effect " + std::to_string(id));
  // Icons are asked for only where the skill is shown in the interface.
  for (const auto& [id, s] : D<EntityData_SkillCfgMgr>())
    if (s.UI) expect(sprites, s.Icon, "skill " + std::to_string(id));
  for (const auto& [id, it] : D<EntityData_ItemCfgMgr>())
    expect(sprites, it.Icon, "item " + std::to_string(id));
  for (const auto& [id, s] : D<EntityData_ShopCfgMgr>())
    expect(sprites, s.ItemIcon, "shop " + std::to_string(id));

  // Names written in the code itself.
  const auto templates = NamesIn(*catalogue, {"prefabs", "models"});
  const auto atlases = NamesIn(*catalogue, {"atlases"});
  const auto sounds = NamesIn(*catalogue, {"sounds"});
  expect(templates, "GameManager", "code");
  expect(templates, "NinjaToken", "code");
  for (const char* n : {"ItemIcon_Exp", "ItemIcon_Gems", "ItemIcon_Money"})
    expect(sprites, n, "code");
  expect(atlases, "ShopAtlas", "code");
  // Repeats by hand the sound names used in code, so a new or renamed sound has to be changed here
  // too.
  for (const char* n : {"bgm",
                        "bgm_battle",
                        "bgm_camp",
                        "bgm_battle_attack",
                        "fight_end_win",
                        "fight_end_lose",
                        "bomb",
                        "win",
                        "lose",
                        "button",
                        "merge",
                        "soldier_on_car",
                        "capo_on_car",
                        "in_barracks",
                        "getCard",
                        "cashAppear",
                        "cashCollectEnd",
                        "gemAppear",
                        "gemCollectEnd",
                        "playerExpAppear",
                        "playerExpCollectEnd",
                        "prestigeAppear",
                        "prestigeCollectEnd",
                        "battlePassAppear",
                        "battlePassCollectEnd"})
    expect(sounds, n, "code");
}

TEST_F(ContentTest, EveryTextKeyResolves) {
  const auto english = ReadJson(kSource / "content" / "i18n" / "English.json");
  const auto chinese = ReadJson(kSource / "content" / "i18n" / "Chinese.json");
  ASSERT_TRUE(english && chinese) << "content/i18n/English.json or Chinese.json is missing";
  // Separate from the check above: an unparsable file has a value but is not an object, and
  // looking up keys in it would prove nothing.
  ASSERT_TRUE(english->is_object() && chinese->is_object());
  // A key must exist in both languages, and each gap is reported on its own.
  const auto expect = [&](const std::string& key, const std::string& who) {
    EXPECT_TRUE(english->contains(key)) << who << ": no English text for '" << key << "'";
    EXPECT_TRUE(chinese->contains(key)) << who << ": no Chinese text for '" << key << "'";
  };
  // Starts at 1 because the quality values of units run from 1; entry 0 is not looked up.
  for (std::size_t q = 1; q < ConstValue::QUALITY_TRAN_KEY.size(); ++q)
    expect(std::string(ConstValue::QUALITY_TRAN_KEY[q]), "quality");
  for (const auto& [id, h] : D<EntityData_HeroCfgMgr>())
    expect(h.NameID, "hero " + std::to_string(id));
  for (const auto& [id, s] : D<EntityData_SoldierCfgMgr>())
    expect(s.NameID, "soldier " + std::to_string(id));
  for (const auto& [id, s] : D<EntityData_SkillCfgMgr>()) {
    if (!s.UI) continue;
    expect(s.NameId, "skill " + std::to_string(id));
    expect(s.Desc, "skill " + std::to_string(id));
  }
  // Text keys are made from a fixed prefix and the table value, so renaming a SkillType or a
  // WordShow field also changes the key that both text files must hold.
  for (const auto& [id, t] : D<EntityData_SkillTipsCfgMgr>()) {
    expect("UIMainHeroInfo/" + t.SkillType, "skill tips " + std::to_string(id));
    for (const auto& name : t.WordShow)
      if (name != "0") expect("EntityData_SkillTips/" + name, "skill tips " + std::to_string(id));
  }
  for (const auto& [id, it] : D<EntityData_ItemCfgMgr>())
    expect(it.Name, "item " + std::to_string(id));
  // In the quest table GuaranteeCard is used as a text key, unlike the column of the same name in
  // the pool table, which holds a draw group.
  for (const auto& [id, q] : D<EntityData_DailyQuestCfgMgr>())
    expect(q.GuaranteeCard, "quest " + std::to_string(id));
  for (const auto& [id, p] : D<EntityData_DailyApplyCfgMgr>())
    expect(p.Name, "daily pack " + std::to_string(id));
  // A name that parses as a number, such as "500", is shown as it is and needs no text; any other
  // name must be a key in both languages.
  for (const auto& [id, s] : D<EntityData_ShopCfgMgr>()) {
    // Gem offers carry their amount as the name.
    if (!SheetGenCommonFunc::ParseInt(s.Name)) expect(s.Name, "shop " + std::to_string(id));
  }
}

}  // namespace
}  // namespace game
