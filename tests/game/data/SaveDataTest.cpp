#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/SaveData.h"

namespace game {
namespace {

TEST(SaveData, NewRecordRoundTripsFieldForField) {
  SaveData s;
  s.EXP = 17;
  s.Cash = 9999999999999;
  s.Player_Level_Reward = {2, 3};
  s.Daily_Supply.Set(7, {1, 0});
  s.Daily_Supply.Set(3, {2, 0});
  s.Member_Car_Soldier[7] = {1001, SoldierType::Soldier, 3, 0, 0, false};
  s.Member_Car_Hero[5] = {10001, SoldierType::Hero, 2, 1, 4, true};
  s.Hero_Bag.push_back({10002, SoldierType::Soldier, 1, 0, 3, true});
  s.Last_Unlock_Soldier = {1003, 5};
  s.Item_List.Set(100001, {100001, 500});
  s.Hero_Stage_Box = {1700000000, 2, 1700000100, 1};
  s.Last_Soldier_Draw_Level = 3;
  s.First_Draw_Hero = false;

  auto back = SaveData::FromJson(s.ToJson());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, s);
}

TEST(SaveData, JsonFormKeepsOrderAndShapes) {
  SaveData s;
  s.Item_List.Set(200001, {200001, 3});
  s.Item_List.Set(100001, {100001, 4});
  std::string text = s.ToJson();
  EXPECT_EQ(text.find(' '), std::string::npos);
  EXPECT_EQ(text.rfind("{\"EXP\":0,\"Cash\":0,", 0), 0u);
  EXPECT_NE(text.find("\"Item_List\":{\"200001\":{\"ID\":200001,\"Cnt\":3},\"100001\""),
            std::string::npos);
  EXPECT_NE(text.find("\"Last_Unlock_Soldier\":{\"Key\":0,\"Value\":0}"), std::string::npos);
  EXPECT_NE(text.find("\"Last_Battle_Pass_Level\":0}"), std::string::npos);
  auto j = nlohmann::ordered_json::parse(text);
  EXPECT_EQ(j.size(), 49u);
  EXPECT_EQ(j["Member_Car_Soldier"].size(), 36u);
  EXPECT_EQ(j["Member_Car_Hero"].size(), 6u);
}

TEST(SaveData, MissingMembersKeepDefaults) {
  auto s = SaveData::FromJson(R"({"Level":12,"Unknown":[1,2]})");
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->Level, 12);
  EXPECT_TRUE(s->First_Draw_Hero);
  EXPECT_EQ(s->Speedup, 1);
  EXPECT_EQ(s->Member_Car_Soldier.size(), 36u);
}

TEST(SaveData, RejectsUnreadableDocuments) {
  struct Case {
    const char* text;
  } cases[] = {
      {"not json"},
      {"[1,2,3]"},
      {R"({"Level":"twelve"})"},
      {R"({"Cash":1.5})"},
      {R"({"Level":4294967296})"},
      {R"({"Item_List":{"abc":{"ID":1,"Cnt":2}}})"},
      {R"({"Soldier_Bag":[{"soldierId":true}]})"},
      {R"({"EXP":1,"Cash":)"},  // truncated write
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_FALSE(SaveData::FromJson(c.text, &err).has_value()) << c.text;
    EXPECT_FALSE(err.empty()) << c.text;
  }
  std::string err;
  EXPECT_FALSE(SaveData::FromJson("", &err).has_value());
  EXPECT_TRUE(err.empty());
}

TEST(SaveData, RepairsFormationArraysAndNullLists) {
  auto s = SaveData::FromJson(
      R"({"Member_Car_Soldier":[{"soldierId":1001,"level":2}],"Member_Car_Hero":null,)"
      R"("Soldier_Bag":null,"Member_Car_Hero":[{},{},{},{},{},{},{},{}]})");
  ASSERT_TRUE(s.has_value());
  ASSERT_EQ(s->Member_Car_Soldier.size(), 36u);
  EXPECT_EQ(s->Member_Car_Soldier[0].soldierId, 1001);
  EXPECT_EQ(s->Member_Car_Soldier[35].soldierId, 0);
  EXPECT_EQ(s->Member_Car_Hero.size(), 6u);
  EXPECT_TRUE(s->Soldier_Bag.empty());
}

}  // namespace
}  // namespace game
