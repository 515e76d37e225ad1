// Reads that other code relies on: neutral values for short lists, bad qualities and missing
// constant rows; fields by name; the constant keys and the asset catalogue.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "config/AssetBundleNames.h"
#include "config/ConfigManager.h"
#include "config/ConfigPacker.h"
#include "config/ConfigRecords.h"
#include "config/ConstKey.h"
#include "config/ConstValue.h"
#include "game/config/ConfigTestSupport.h"

namespace game {
namespace {

// Checks that lookups into config data give a neutral or caller-supplied value when a list is
// short, an index is out of range or a row is missing. Most record tests fill structs by hand and
// need no loaded tables. The constant test instead packs a CSV, loads it into ConfigManager's
// static tables and reads it through ConstantTable, so it clears them around its work. The last
// test pins the sizes and some names of the asset catalogue.
TEST(ConfigRecords, ShortListsAndBadQualitiesGiveNeutralValues) {
  EntityData_PlayerExpCfg exp;
  EXPECT_EQ(exp.ExpForQuality(1), 0);  // empty list
  exp.PlayerExp = {5, 7, 9};
  EXPECT_EQ(exp.ExpForQuality(1), 5);
  EXPECT_EQ(exp.ExpForQuality(4), 9);  // clamped to the list's length
  // Qualities count from 1. Too high a quality is clamped to the last entry, but zero and below
  // give 0 rather than the first entry.
  EXPECT_EQ(exp.ExpForQuality(0), 0);
  EXPECT_EQ(exp.ExpForQuality(-3), 0);

  EntityData_BattleForceCfg force;
  force.Soldier1 = 10;
  force.Hero4 = 40;
  // Soldier and hero slots also count from 1, so 0 and 5 fall outside and yield 0.
  EXPECT_EQ(force.SoldierPower(1), 10);
  EXPECT_EQ(force.HeroPower(4), 40);
  EXPECT_EQ(force.SoldierPower(0), 0);
  EXPECT_EQ(force.HeroPower(5), 0);

  EntityData_HeroCfg hero;
  hero.ActiveSkills = {40111};
  // Skill, form and position lists are indexed from 0, unlike the qualities and slots above.
  EXPECT_EQ(hero.ActiveSkill(0), 40111);
  EXPECT_EQ(hero.ActiveSkill(1), 0);
  EXPECT_EQ(hero.NormalAttackSkill(), 0);
  EntityData_CarCfg car;
  car.Form = {1, 1, 0};
  car.Heropos = {0.5f, 1.0f};
  EXPECT_EQ(car.FormAt(2), 0);
  EXPECT_EQ(car.FormAt(5), 0);
  EXPECT_EQ(car.HeroPos(1), 1.0f);
  EXPECT_EQ(car.HeroPos(2), 0.0f);

  EXPECT_EQ(ConstValue::QualityKey(4), "Quality/Legendary");
  EXPECT_EQ(ConstValue::QualityKey(0), "");
  EXPECT_EQ(ConstValue::QualityKey(7), "");
  EXPECT_EQ(ConstValue::QualityKey(-1), "");
}

TEST(ConfigRecords, SkillTipsYieldFieldsByName) {
  EntityData_SkillTipsCfg tips;
  tips.CoolDown = 12;
  tips.Harm = "150%";
  // WordShow holds names of other fields, which GetFieldText turns into their values.
  tips.WordShow = {"CoolDown", "Harm"};
  EXPECT_EQ(tips.GetFieldText("CoolDown"), "12");
  EXPECT_EQ(tips.GetFieldText("Harm"), "150%");
  // A list comes back as one text, joined with semicolons.
  EXPECT_EQ(tips.GetFieldText("WordShow"), "CoolDown;Harm");
  EXPECT_FALSE(tips.GetFieldText("Nope").has_value());
  // A field is found by its name only; a position such as 0 gives no value, which differs from a
  // field whose text is empty.
  EXPECT_FALSE(tips.GetFieldText("0").has_value());
}

TEST(ConfigRecords, ConstantRowsAndMissingRows) {
  // The enum value is the row's ID in the Constant table, so renumbering a key would read another
  // row; these two stop the build if that happens.
  static_assert(ConstKeyExtension::ToId(ConstKey::BoxReward) == 46);
  static_assert(ConstKeyExtension::ToId(ConstKey::Unlock_Car) == 1);
  test::ContentDir dir;
  dir.Write("Constant",
            "ID,keyName,numValue,strValue,numValues,strValues\n"
            "5,Draw_CardCostInitialize,2.9,,NULL,NULL\n"
            "6,Draw_CardCostAdd,-2.9,,NULL,NULL\n"
            "7,Draw_CardCostLimit,1e20,,NULL,NULL\n"
            "26,LuckyPoint_Critical,0,,1;2,NULL\n"
            "46,BoxReward,0,,NULL,200001:50\n");
  std::vector<std::uint8_t> bytes;
  std::vector<std::string> errors, warnings;
  ASSERT_TRUE(ConfigPacker::Build(dir.root, bytes, errors, warnings));
  ConfigManager::Clear();
  ASSERT_TRUE(ConfigManager::DeserializeFile(bytes));

  // Conversion drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2, where rounding down
  // would give -3.
  EXPECT_EQ(ConstantTable::NumInt(ConstKey::Draw_CardCostInitialize), 2);
  EXPECT_EQ(ConstantTable::NumInt(ConstValue::DRAW_CARD_COST_ADD_ID), -2);
  // 1e20 does not fit in 32 bits and is held at the maximum; a bare cast of such a float is
  // undefined in C++.
  EXPECT_EQ(ConstantTable::NumInt(ConstKey::Draw_CardCostLimit), INT32_MAX);
  EXPECT_FLOAT_EQ(ConstantTable::Num(5), 2.9f);
  // The index starts at 0, so index 1 of 1;2 is 2, and index 2 is past the end and returns the
  // fallback passed in.
  EXPECT_EQ(ConstantTable::NumValueAt(ConstKey::LuckyPoint_Critical, 1), 2);
  EXPECT_EQ(ConstantTable::NumValueAt(ConstKey::LuckyPoint_Critical, 2, -1), -1);
  // The colon does not split a cell, so 200001:50 stays one string.
  EXPECT_EQ(ConstantTable::StrValues(ConstKey::BoxReward).size(), 1u);
  // Missing rows: the neutral value, never a read through null.
  EXPECT_EQ(ConstantTable::Row(ConstKey::Skill_Id), nullptr);
  EXPECT_EQ(ConstantTable::Num(ConstKey::Skill_Id, 3.0f), 3.0f);
  EXPECT_EQ(ConstantTable::NumInt(ConstKey::Enemy_Soldier_Gold), 0);
  EXPECT_TRUE(ConstantTable::NumValues(ConstKey::Unlock_Car).empty());
  EXPECT_TRUE(ConstantTable::StrValues(ConstKey::DailyBox30).empty());
  EXPECT_EQ(ConstantTable::NumValueAt(ConstKey::Unlock_Car, 0, 99), 99);
  // A plain TEST has no TearDown, so the static tables are emptied here for the tests that follow.
  ConfigManager::Clear();
}

TEST(AssetBundleNames, CatalogueShape) {
  EXPECT_EQ(AssetBundleNames::Bundles.size(), 74u);
  // A set drops duplicates, so an equal size proves that no bundle is listed twice.
  std::set<std::string_view> unique(AssetBundleNames::Bundles.begin(),
                                    AssetBundleNames::Bundles.end());
  EXPECT_EQ(unique.size(), 74u);
  EXPECT_EQ(AssetBundleNames::Effect_prefab::Assets.size(), 113u);
  EXPECT_EQ(AssetBundleNames::Soldier_prefab::Assets.size(), 31u);
  EXPECT_EQ(AssetBundleNames::Boss_prefab::GODFATHER_HERO, "godfather_hero");
  EXPECT_EQ(AssetBundleNames::Merge_kuang01_prefab::MERGE_KUANG, "merge_kuang");
  EXPECT_EQ(AssetBundleNames::Uimainmap_prefab::UIMAINMAP, "uimainmap");
  // Bundle names must hold no capitals. The cast is needed because std::isupper is undefined for
  // negative char values.
  for (auto b : AssetBundleNames::Bundles)
    for (char c : b) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << b;
}

}  // namespace
}  // namespace game
