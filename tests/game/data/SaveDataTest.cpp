/*
 * Checks the JSON form of the save record in both directions. Writing must give compact text with
 * the members in a fixed order, and reading must restore an equal record. Reading is forgiving
 * about absent or unknown members and about formation arrays of the wrong length, but refuses a
 * document that is malformed or holds a value of the wrong type. The JSON library's ordered
 * document acts as an independent reader, since it keeps the members in the order in which they
 * were written.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/SaveData.h"

namespace game {
namespace {

TEST(SaveData, NewRecordRoundTripsFieldForField) {
  SaveData s;
  s.EXP = 17;
  // This amount does not fit in 32 bits, so it would come back changed if it were narrowed
  // anywhere on the way.
  s.Cash = 9999999999999;
  s.Player_Level_Reward = {2, 3};
  s.Daily_Supply.Set(7, {1, 0});
  s.Daily_Supply.Set(3, {2, 0});
  // A new record already has its formation arrays at full length, so an element can be assigned by
  // index without resizing first.
  s.Member_Car_Soldier[7] = {1001, SoldierType::Soldier, 3, 0, 0, false};
  s.Member_Car_Hero[5] = {10001, SoldierType::Hero, 2, 1, 4, true};
  s.Hero_Bag.push_back({10002, SoldierType::Soldier, 1, 0, 3, true});
  s.Last_Unlock_Soldier = {1003, 5};
  s.Item_List.Set(100001, {100001, 500});
  s.Hero_Stage_Box = {1700000000, 2, 1700000100, 1};
  s.Last_Soldier_Draw_Level = 3;
  s.First_Draw_Hero = false;
  // The second string holds a quote, a backslash, a line break and a non-ASCII letter, so it
  // survives only if escaping on writing and unescaping on reading agree.
  s.Granted_Orders = {"GPA.1", "a\"b\\c\n\u00e9"};

  // Map keys become member names in JSON, which are strings, so this checks that a negative key
  // and a negative count pass through that conversion too.
  s.Item_List.Set(-5, {-5, -9});
  const std::string text = s.ToJson();
  // Exactly the JSON library's compact form of the same document.
  EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(), text);
  auto back = SaveData::FromJson(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, s);
}

TEST(SaveData, JsonFormKeepsOrderAndShapes) {
  SaveData s;
  // The larger id is set first. It must also be written first, because the map keeps the order of
  // insertion and does not sort its keys.
  s.Item_List.Set(200001, {200001, 3});
  s.Item_List.Set(100001, {100001, 4});
  std::string text = s.ToJson();
  EXPECT_EQ(text.find(' '), std::string::npos);
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // text begins with these members.
  EXPECT_EQ(text.rfind("{\"EXP\":0,\"Cash\":0,", 0), 0u);
  EXPECT_NE(text.find("\"Item_List\":{\"200001\":{\"ID\":200001,\"Cnt\":3},\"100001\""),
            std::string::npos);
  EXPECT_NE(text.find("\"Last_Unlock_Soldier\":{\"Key\":0,\"Value\":0}"), std::string::npos);
  // The closing brace is part of the searched text, which pins these three as the last members of
  // the document.
  EXPECT_NE(text.find("\"Last_Battle_Pass_Level\":0,\"First_Purchase_Hero\":0,"
                      "\"Granted_Orders\":[]}"),
            std::string::npos);
  auto j = nlohmann::ordered_json::parse(text);
  // Even an untouched record writes all 36 soldier grids and all 6 hero seats, not just the
  // occupied ones.
  EXPECT_EQ(j["Member_Car_Soldier"].size(), 36u);
  EXPECT_EQ(j["Member_Car_Hero"].size(), 6u);
}

// Returns the member names in document order. That order is meaningful only because the parameter
// is the ordered document type.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

TEST(SaveData, MembersComeInTheRecordsOrder) {
  // The record's 49 fields as its table lists them, then the members added since.
  const std::vector<std::string> record = {"EXP",
                                           "Cash",
                                           "Gem",
                                           "Player_Level",
                                           "Badge",
                                           "Player_Level_Reward",
                                           "Music_Switch",
                                           "SFX_Switch",
                                           "Effect_Switch",
                                           "Notice_Switch",
                                           "Shake_Switch",
                                           "First_Purchase",
                                           "Daily_Supply",
                                           "DrawHero_Box",
                                           "DrawHero_Times",
                                           "Soldier_Bag",
                                           "Hero_Bag",
                                           "Member_Car_Soldier",
                                           "Member_Car_Hero",
                                           "Level",
                                           "Draw_Soldier_Times",
                                           "Draw_Soldier_Lucky",
                                           "Auto_Battle",
                                           "Speedup",
                                           "Shop_Item_Purchased",
                                           "IAP_Item_Purchased",
                                           "Offline_Claim_Point",
                                           "KorvaPass_Level",
                                           "KorvaMedels",
                                           "KorvaPass_Reward",
                                           "Mission_Box",
                                           "DailyMission_Progress",
                                           "KorvaPass_Purchased",
                                           "Season",
                                           "Offline_Stamp",
                                           "Tavern_Guarantee_ten",
                                           "Tavern_Default_Bonus",
                                           "Tavern_Active_Bonus",
                                           "Tavern_Active_ID",
                                           "Daily_Quest_List",
                                           "Unlock_Soldiers",
                                           "Unlock_Heroes_New",
                                           "Last_Unlock_Soldier",
                                           "Item_List",
                                           "Hero_Stage_Box",
                                           "Soldier_Stage_Box",
                                           "Last_Soldier_Draw_Level",
                                           "First_Draw_Hero",
                                           "Last_Battle_Pass_Level",
                                           "First_Purchase_Hero",
                                           "Granted_Orders"};
  // Guards the list itself: 49 original fields plus First_Purchase_Hero and Granted_Orders make
  // 51. A new field has to be added to the list and to this number.
  ASSERT_EQ(record.size(), 51u);
  SaveData s;
  // These lists and maps are empty in a new record and would give no element to look at, so each
  // gets one whose member names can be checked below.
  s.Hero_Bag.push_back({10001, SoldierType::Soldier, 1, 0, 0, true});
  s.IAP_Item_Purchased.push_back({3001, 1});
  s.Daily_Quest_List.Set(5, {5, 1, 2});
  s.Mission_Box.Set(30, {1, 0});
  const auto j = nlohmann::ordered_json::parse(s.ToJson());
  // The whole lists are compared, so a missing, extra, renamed or moved member fails the test.
  EXPECT_EQ(Keys(j), record);
  using Names = std::vector<std::string>;
  EXPECT_EQ(Keys(j["Hero_Bag"][0]),
            (Names{"soldierId", "type", "level", "starLevel", "fragmentCount", "isUnlock"}));
  EXPECT_EQ(Keys(j["IAP_Item_Purchased"][0]), (Names{"ID", "Cnt"}));
  EXPECT_EQ(Keys(j["Daily_Quest_List"]["5"]), (Names{"ID", "State", "Cnt"}));
  EXPECT_EQ(Keys(j["Mission_Box"]["30"]), (Names{"Claim1", "Claim2"}));
  EXPECT_EQ(Keys(j["Hero_Stage_Box"]), (Names{"OpenStamp", "Cnt", "AdStamp", "AdCnt"}));
  EXPECT_EQ(Keys(j["Last_Unlock_Soldier"]), (Names{"Key", "Value"}));
}

TEST(SaveData, MissingMembersKeepDefaults) {
  // The document sets one known member and one unknown. The unknown one is skipped without an
  // error, and whatever is absent keeps the value of a new record, such as Speedup 1, and not
  // simply zero.
  auto s = SaveData::FromJson(R"({"Level":12,"Unknown":[1,2]})");
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->Level, 12);
  EXPECT_TRUE(s->First_Draw_Hero);
  EXPECT_EQ(s->Speedup, 1);
  // Records from before these members were added.
  EXPECT_EQ(s->First_Purchase_Hero, 0);
  EXPECT_TRUE(s->Granted_Orders.empty());
  EXPECT_EQ(s->Member_Car_Soldier.size(), 36u);
}

TEST(SaveData, RejectsUnreadableDocuments) {
  // One bad value is enough to refuse the whole document; nothing is dropped or converted to make
  // it fit. The cases include text for a number, a fraction for an integer, a map key that is not
  // a number, and 4294967296, which is 2 to the power of 32 and would wrap to 0 in a 32-bit field.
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
      {R"({"Granted_Orders":["GPA.1",7]})"},
      {R"({"EXP":1,"Cash":)"},  // truncated write
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_FALSE(SaveData::FromJson(c.text, &err).has_value()) << c.text;
    // A refusal has to come with a message, so that it differs from the empty text below.
    EXPECT_FALSE(err.empty()) << c.text;
  }
  // Empty text gives no record but also no message. A caller can therefore tell that nothing has
  // been saved yet from a save that cannot be read.
  std::string err;
  EXPECT_FALSE(SaveData::FromJson("", &err).has_value());
  EXPECT_TRUE(err.empty());
}

TEST(SaveData, RepairsFormationArraysAndNullLists) {
  // The soldier array is too short with one entry. Member_Car_Hero appears twice, first as null
  // and then with eight entries, and whichever is used the result must have six seats.
  auto s = SaveData::FromJson(
      R"({"Member_Car_Soldier":[{"soldierId":1001,"level":2}],"Member_Car_Hero":null,)"
      R"("Soldier_Bag":null,"Member_Car_Hero":[{},{},{},{},{},{},{},{}]})");
  ASSERT_TRUE(s.has_value());
  ASSERT_EQ(s->Member_Car_Soldier.size(), 36u);
  EXPECT_EQ(s->Member_Car_Soldier[0].soldierId, 1001);
  // The missing grids are filled with empty entries, soldier id 0, behind the one that was read,
  // which stays in place.
  EXPECT_EQ(s->Member_Car_Soldier[35].soldierId, 0);
  EXPECT_EQ(s->Member_Car_Hero.size(), 6u);
  // A null list is read as an empty one and is not treated as a wrong type.
  EXPECT_TRUE(s->Soldier_Bag.empty());
}

}  // namespace
}  // namespace game
