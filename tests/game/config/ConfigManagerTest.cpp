// Loading the tables: order, counts, repeated keys, lookups and all-or-nothing failure.
#include <gtest/gtest.h>

#include "config/ConfigManager.h"
#include "config/ConfigRecords.h"
#include "config/DynamicPacket.h"
#include "game/config/ConfigTestSupport.h"

namespace game {
namespace {

using test::Bytes;

int TableIndex(std::string_view name) {
  const auto reg = ConfigTableRegistry();
  for (std::size_t i = 0; i < reg.size(); ++i)
    if (reg[i].name == name) return static_cast<int>(i);
  return -1;
}

// A payload in which every table is empty except those the callback writes: it is called
// with the table's name and must write that table's count and records.
template <class Write>
std::vector<std::uint8_t> Payload(Write write) {
  Bytes b;
  for (const auto& t : ConfigTableRegistry())
    if (!write(t.name, b)) b.I32(0);
  return b.b;
}

class ConfigManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { ConfigManager::Clear(); }
  void TearDown() override { ConfigManager::Clear(); }
};

TEST_F(ConfigManagerTest, RegistryHoldsThe33TablesInLoadOrder) {
  const auto reg = ConfigTableRegistry();
  ASSERT_EQ(reg.size(), 33u);
  EXPECT_EQ(reg.front().name, "Activities_DrawPool");
  EXPECT_EQ(TableIndex("Constant"), 7);
  EXPECT_EQ(TableIndex("PlayerLevel"), 21);
  EXPECT_EQ(reg.back().name, "UnlockSystem");
  int unread = 0;
  for (const auto& t : reg) {
    EXPECT_EQ(t.fields.front().name, t.keyField) << t.name;  // the key is the first field
    unread += t.readByGame ? 0 : 1;
  }
  EXPECT_EQ(unread, 3);
}

TEST_F(ConfigManagerTest, RepeatedKeyReplacesInFirstPlaceAndCountsBelowOneReadNothing) {
  const auto payload = Payload([](std::string_view t, Bytes& b) {
    if (t == "UnlockCar") {
      b.I32(-3);  // a negative count reads nothing; the next table starts right after it
      return true;
    }
    if (t == "UnlockSystem") {
      b.I32(3).I32(7).I32(70).I32(2).I32(20).I32(7).I32(71);
      return true;
    }
    return false;
  });
  ASSERT_TRUE(ConfigManager::DeserializeData(payload));
  const auto& mgr = EntityData_UnlockSystemCfgMgr::Instance();
  ASSERT_EQ(mgr.Dict().size(), 2u);
  EXPECT_EQ(mgr.Dict().at_index(0).first, 7);
  EXPECT_EQ(mgr.Dict().at_index(0).second.UnlockLevel, 71);
  EXPECT_EQ(mgr.Dict().at_index(1).first, 2);
  ASSERT_NE(mgr.GetDataById(7), nullptr);
  EXPECT_EQ(mgr.GetDataById(7), &mgr.Dict().at_index(0).second);  // same shared record
  EXPECT_EQ(mgr.GetDataById(3), nullptr);
  EXPECT_TRUE(EntityData_UnlockCarCfgMgr::Instance().Dict().empty());
  // Tables outside the file stay empty.
  EXPECT_EQ(EntityData_EnemyCfgMgr::Instance().GetDataByID(0), nullptr);
  EXPECT_EQ(EntityData_TextCfgMgr::Instance().GetDataById(""), nullptr);
  EXPECT_TRUE(EntityData_RewardCfgMgr::Instance().List().empty());
  EXPECT_EQ(ConfigManager::RecordCount("UnlockSystem"), 2);
  EXPECT_EQ(ConfigManager::RecordCount("Nope"), -1);
}

TEST_F(ConfigManagerTest, TrailingBytesAreIgnored) {
  auto payload = Payload([](std::string_view, Bytes&) { return false; });
  payload.push_back(0xAB);
  EXPECT_TRUE(ConfigManager::DeserializeData(payload));
}

TEST_F(ConfigManagerTest, ShortPayloadFailsOnTheFirstCount) {
  ConfigLoadError err;
  EXPECT_FALSE(ConfigManager::DeserializeData(std::vector<std::uint8_t>{1, 0}, &err));
  EXPECT_EQ(err.table, "Activities_DrawPool");
  EXPECT_EQ(err.record, -1);
  EXPECT_EQ(err.offset, 0u);
  EXPECT_NE(err.ToString().find("end of data"), std::string::npos);

  EXPECT_FALSE(ConfigManager::DeserializeFile(std::vector<std::uint8_t>{0, 0, 0}, &err));
  EXPECT_NE(err.message.find("4-byte count"), std::string::npos);
}

// A load that fails part-way reports where and leaves every table as it was.
TEST_F(ConfigManagerTest, FailedLoadChangesNoTable) {
  const auto good = Payload([](std::string_view t, Bytes& b) {
    if (t == "UnlockCar") {
      b.I32(1).I32(1).I32(10);
      return true;
    }
    return false;
  });
  ASSERT_TRUE(ConfigManager::DeserializeData(good));

  // Constant holds one good record and a second whose list cell does not parse; UnlockCar,
  // later in the file, must keep the earlier load's record.
  std::size_t badOffset = 0;
  const auto bad = Payload([&](std::string_view t, Bytes& b) {
    if (t == "Constant") {
      b.I32(2);
      b.I32(1).Str("Unlock_Car").F32(0).Str("").Str("0;1;2;3;4;5").Str("");
      b.I32(5).Str("k").F32(1).Str("");
      badOffset = b.b.size();
      b.Str("1;x").Str("");
      return true;
    }
    if (t == "UnlockCar") {
      b.I32(1).I32(2).I32(20);
      return true;
    }
    return false;
  });
  ConfigLoadError err;
  EXPECT_FALSE(ConfigManager::DeserializeData(bad, &err));
  EXPECT_EQ(err.table, "Constant");
  EXPECT_EQ(err.record, 1);
  EXPECT_EQ(err.field, "numValues");
  EXPECT_EQ(err.offset, badOffset);
  EXPECT_NE(err.message.find("'x'"), std::string::npos) << err.message;
  EXPECT_TRUE(EntityData_ConstantCfgMgr::Instance().Dict().empty());
  ASSERT_EQ(EntityData_UnlockCarCfgMgr::Instance().Dict().size(), 1u);
  EXPECT_NE(EntityData_UnlockCarCfgMgr::Instance().GetDataByID(1), nullptr);
}

TEST_F(ConfigManagerTest, HugeRecordCountFailsAtTheEndOfData) {
  const auto payload = Payload([](std::string_view t, Bytes& b) {
    if (t == "UnlockCar") {
      b.I32(0x7fffffff).I32(1).I32(2);
      return true;
    }
    return false;
  });
  ConfigLoadError err;
  EXPECT_FALSE(ConfigManager::DeserializeData(payload, &err));
  EXPECT_EQ(err.table, "UnlockCar");
  EXPECT_EQ(err.record, 1);
  EXPECT_EQ(err.field, "Level");  // the next table's empty count was taken as its ID
}

TEST_F(ConfigManagerTest, OneManagerReadsItsOwnTable) {
  const auto bytes = Bytes().I32(1).I32(4).I32(40).b;
  DynamicPacket p(bytes);
  ASSERT_TRUE(EntityData_UnlockSystemCfgMgr::Instance().Deserialize(p));
  EXPECT_EQ(EntityData_UnlockSystemCfgMgr::Instance().GetDataById(4)->UnlockLevel, 40);
  DynamicPacket shortPacket(Bytes().I32(2).I32(9).I32(90).b);
  EXPECT_FALSE(EntityData_UnlockSystemCfgMgr::Instance().Deserialize(shortPacket));
  EXPECT_NE(EntityData_UnlockSystemCfgMgr::Instance().GetDataById(4), nullptr);  // unchanged
  EXPECT_EQ(EntityData_UnlockSystemCfgMgr::Instance().GetDataById(9), nullptr);
}

}  // namespace
}  // namespace game
