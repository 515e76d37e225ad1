// The packer: CSV checks, the written file, and the round trip through the reader.
#include <gtest/gtest.h>

#include <fstream>

#include "config/ConfigManager.h"
#include "config/ConfigPacker.h"
#include "config/ConfigRecords.h"
#include "config/CsvReader.h"
#include "game/config/ConfigTestSupport.h"

namespace game {
namespace {

using test::ContentDir;

// Packs CSV files into the binary config file and reads the bytes back through ConfigManager.
// Tests overwrite single tables in the content directory, run Build or Pack, then look at the
// collected messages, the bytes or the loaded records. The config tables are static and outlive a
// test, so the fixture clears them before and after; Build also empties both message lists, so
// that counts refer to one run.
class ConfigPackerTest : public ::testing::Test {
 protected:
  void SetUp() override { ConfigManager::Clear(); }
  void TearDown() override { ConfigManager::Clear(); }

  bool Build(std::vector<std::uint8_t>& bytes) {
    errors.clear();
    warnings.clear();
    return ConfigPacker::Build(dir.root, bytes, errors, warnings);
  }
  std::string AllErrors() const {
    std::string s;
    for (const auto& e : errors) s += e + "\n";
    return s;
  }

  ContentDir dir;
  std::vector<std::string> errors, warnings;
};

TEST(CsvReader, QuotesLineEndsAndMarks) {
  std::vector<CsvRow> rows;
  std::string error;
  // The byte order mark is dropped, a doubled quote becomes one, and commas and line breaks inside
  // quotes stay in the cell.
  ASSERT_TRUE(
      CsvReader::Parse("\xEF\xBB\xBF"
                       "a,b\r\n\"x, \"\"y\"\"\",\"two\nlines\"\r\n\n1,\n",
                       rows, error))
      << error;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"x, \"y\"", "two\nlines"}));
  EXPECT_EQ(rows[1].line, 2);
  EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"1", ""}));
  EXPECT_EQ(rows[2].line, 5);

  // An unclosed quote is an error, reported with the line it opened on.
  EXPECT_FALSE(CsvReader::Parse("a,\"open\n", rows, error));
  EXPECT_NE(error.find("line 1"), std::string::npos);
  // Text straight after a closing quote is refused rather than joined to the cell.
  EXPECT_FALSE(CsvReader::Parse("a,\"x\"y\n", rows, error));
}

// One record of every field kind goes through the packer and comes back from the reader.
TEST_F(ConfigPackerTest, EveryKindRoundTrips) {
  // Columns in another order than declared.
  dir.Write("Test",
            "Map8,ID,HP,HasUse,Name1,Name2,Vec1,Vec2,Vec4,Map1,Map2,Map4,Map5,Map6\n"
            "\"k;v|a;b\",7,-1.5,TRUE,\"Hello, \"\"world\"\"\",\xE4\xBD\xA0\xE5\xA5\xBD,1;2;3,0.5;2,"
            "a;;b,1;10|2;20,3;0.25,4;four,x;5,y;1e2\n"
            "\"\",8,0,0,,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL\n");
  dir.Write("PlayerLevel", "Level,RequiredExp,Reward,RewardType\n1,0,100001;50,1\n2,100,NULL,2\n");
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(Build(bytes)) << AllErrors();
  ConfigLoadError err;
  ASSERT_TRUE(ConfigManager::DeserializeFile(bytes, &err)) << err.ToString();

  const auto* t = EntityData_TestCfgMgr::Instance().GetDataByID(7);
  ASSERT_NE(t, nullptr);
  // Exact comparison is fine here, as -1.5 has an exact binary form.
  EXPECT_EQ(t->HP, -1.5f);
  EXPECT_TRUE(t->HasUse);
  EXPECT_EQ(t->Name1, "Hello, \"world");  // the reader drops quotes at both ends
  // The dropped quote costs a warning only, so the build still succeeds.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("config/Test.csv:2: column Name1: the reader drops double quotes"),
            std::string::npos);
  EXPECT_EQ(t->Name2, "\xE4\xBD\xA0\xE5\xA5\xBD");
  EXPECT_EQ(t->Vec1, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(t->Vec2, (std::vector<float>{0.5f, 2.0f}));
  // The empty piece between the two semicolons is kept, so positions in the list do not shift.
  EXPECT_EQ(t->Vec4, (std::vector<std::string>{"a", "", "b"}));
  // In a map cell, | separates the entries and ; separates key from value: 1;10|2;20 gives 1 to 10
  // and 2 to 20.
  EXPECT_EQ(t->Map1.Get(2, 0), 20);
  EXPECT_EQ(t->Map2.Get(3, 0), 0.25f);
  EXPECT_EQ(t->Map4.Get(4, ""), "four");
  EXPECT_EQ(t->Map5.Get("x", 0), 5);
  EXPECT_EQ(t->Map6.Get("y", 0), 100.0f);
  EXPECT_EQ(t->Map8.Get("a", ""), "b");
  const auto* empty = EntityData_TestCfgMgr::Instance().GetDataByID(8);
  ASSERT_NE(empty, nullptr);
  // Both an empty cell and the word NULL load as empty: Map8 and Name1 are blank in this row, Vec1
  // is NULL.
  EXPECT_TRUE(empty->Vec1.empty() && empty->Map8.empty() && empty->Name1.empty());
  EXPECT_FALSE(empty->HasUse);
  EXPECT_EQ(EntityData_PlayerLevelCfgMgr::Instance().GetDataByLevel(1)->Reward,
            (std::vector<std::int32_t>{100001, 50}));
  // The file starts with the count of the bytes that follow.
  const std::uint32_t count = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
  // The count is stored lowest byte first and leaves out its own four bytes.
  EXPECT_EQ(count, bytes.size() - 4);
}

TEST_F(ConfigPackerTest, ErrorsNameFileLineAndColumn) {
  dir.Write("UnlockCar", "ID,Level,Extra\n1,2,3\n");
  dir.Write("UnlockSystem", "Id\n1\n");
  dir.Write("Stage", test::HeaderOf(*FindConfigTable("Stage")) +
                         "1,0,0,0,0,0,0,0,,0,1;2,5\n"
                         "2,zero,0,0,0,0,0,0,,0,1;x,5\n"
                         "3,0,0\n");
  // Key 1 appears twice inside one map cell, which is an error, unlike a record key that repeats
  // between rows.
  dir.Write("Award", "ID,Cash,Gem,Exp,item,random\n30006,0,0,0,1;10|1;20,NULL\n");
  dir.Write("Hero", test::HeaderOf(*FindConfigTable("Hero")));
  dir.Write("Buff",
            "Id,Name,Desc,BuffType,GroupId,IsDebuff,Duration,CaromTimes,SkillOutput,"
            "IntervalTime,Attrs,MaxOverlays,EffectId\n1,a,b,1,1,maybe,1,1,1,1,NULL,1,0\n");
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(Build(bytes));
  const std::string all = AllErrors();
  for (const char* want : {
           "config/UnlockCar.csv:1: column 3: unknown column 'Extra'",
           "config/UnlockSystem.csv:1: missing column 'UnlockLevel'",
           "config/Stage.csv:3: column Type: not an integer: 'zero'",
           "config/Stage.csv:3: column Enemy_Team: not an integer: 'x'",
           "config/Stage.csv:4: 3 cells, the header has 12",
           "config/Award.csv:2: column item: repeated key 1",
           "config/Buff.csv:2: column IsDebuff: not a bool",
       }) {
    EXPECT_NE(all.find(want), std::string::npos) << "missing: " << want << "\n" << all;
  }
}

TEST_F(ConfigPackerTest, MissingFileAndRepeatedKeys) {
  std::filesystem::remove(dir.root / "config" / "Skill.csv");
  dir.Write("UnlockCar", "ID,Level\n1,2\n1,3\n");
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(Build(bytes));
  // Only the missing file counts as an error; the repeated record key is a warning and would not
  // fail the build by itself.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("config/Skill.csv: cannot open"), std::string::npos);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("config/UnlockCar.csv:3: column ID: key 1 repeats"),
            std::string::npos);
}

TEST_F(ConfigPackerTest, NothingIsWrittenOnError) {
  const auto out = dir.root / "out" / "Config" / "Config.data";
  ASSERT_TRUE(ConfigPacker::Pack(dir.root, out, errors, warnings)) << AllErrors();
  const auto goodSize = std::filesystem::file_size(out);
  // With no records, the file is the four-byte length plus a four-byte zero count for each of the
  // 33 tables: 4 + 132 = 136 bytes.
  EXPECT_EQ(goodSize, 4u + 33u * 4u);

  dir.Write("UnlockCar", "ID,Level\n1,two\n");
  EXPECT_FALSE(ConfigPacker::Pack(dir.root, out, errors, warnings));
  // A failed pack must leave the earlier output in place and no temporary file beside it.
  EXPECT_EQ(std::filesystem::file_size(out), goodSize);
  EXPECT_FALSE(std::filesystem::exists(out.string() + ".tmp"));
}

// A truncated and a corrupted file are rejected with the table, record and offset.
TEST_F(ConfigPackerTest, TruncatedAndCorruptedFilesAreRejected) {
  dir.Write("UnlockSystem", "Id,UnlockLevel\n1,0\n2,5\n");
  dir.Write("Item",
            "Id,Name,Desc,Icon,Quality,Type,ExtValue\n100001,Item/Cash,,itemicon_money,1,1,\n");
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(Build(bytes)) << AllErrors();

  auto truncated = bytes;
  // One byte of the last UnlockLevel is left. The leading length no longer matches either, yet the
  // error names the field where the data ran out.
  truncated.resize(truncated.size() - 3);
  ConfigLoadError err;
  EXPECT_FALSE(ConfigManager::DeserializeFile(truncated, &err));
  EXPECT_EQ(err.table, "UnlockSystem");
  EXPECT_EQ(err.record, 1);
  EXPECT_EQ(err.field, "UnlockLevel");
  EXPECT_NE(err.ToString().find("end of data"), std::string::npos);
  // Item comes before UnlockSystem and was readable, but a failed load must not publish the tables
  // it had already read.
  EXPECT_TRUE(EntityData_ItemCfgMgr::Instance().Dict().empty());

  // Item is table 18; make its Name's byte count negative.
  auto corrupted = bytes;
  const std::string name = "Item/Cash";
  auto at = std::search(corrupted.begin(), corrupted.end(), name.begin(), name.end());
  ASSERT_NE(at, corrupted.end());
  // A text is stored as a four-byte count followed by its bytes, so the count starts four bytes
  // before the name.
  const auto countPos = static_cast<std::size_t>(at - corrupted.begin()) - 4;
  // This is the count's highest byte, so it sets the sign: 9 becomes 0xFF000009, or -16777207.
  corrupted[countPos + 3] = 0xFF;
  EXPECT_FALSE(ConfigManager::DeserializeFile(corrupted, &err));
  EXPECT_EQ(err.table, "Item");
  EXPECT_EQ(err.record, 0);
  EXPECT_EQ(err.field, "Name");
  // Error offsets start after the file's four-byte length, so a file position is four higher.
  EXPECT_EQ(err.offset, countPos - 4);  // payload offset
  EXPECT_NE(err.message.find("negative text byte count"), std::string::npos);
}

}  // namespace
}  // namespace game
