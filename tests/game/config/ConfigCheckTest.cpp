// The configuration check on a good, a truncated and a mislabelled data file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "config/ConfigCheck.h"
#include "config/ConfigManager.h"
#include "config/ConfigPacker.h"
#include "game/config/ConfigTestSupport.h"

namespace game {
namespace {

// Runs ConfigCheck over data files built in memory and looks at its exit code and report. SetUp
// packs a content directory in which only UnlockSystem has records; the tests pass those bytes,
// intact or damaged, to Check, which writes them to the data file and runs the check on it. The
// report lands in a shared stream that Check empties first, so it covers the latest run.
class ConfigCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("UnlockSystem", "Id,UnlockLevel\n1,0\n2,5\n");
    std::vector<std::string> errors, warnings;
    ASSERT_TRUE(ConfigPacker::Build(dir.root, bytes, errors, warnings));
    std::filesystem::create_directories(dir.root / "Config");
  }
  void TearDown() override { ConfigManager::Clear(); }
  int Check(const std::vector<std::uint8_t>& file) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Run opens the file.
    std::ofstream(ConfigCheck::DataFile(dir.root), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    out.str("");
    return ConfigCheck::Run(dir.root, out);
  }

  test::ContentDir dir;
  std::vector<std::uint8_t> bytes;
  std::ostringstream out;
};

TEST_F(ConfigCheckTest, ListsEveryTableWithItsCount) {
  EXPECT_EQ(Check(bytes), 0) << out.str();
  EXPECT_NE(out.str().find("UnlockSystem"), std::string::npos);
  EXPECT_NE(out.str().find("33 tables, 2 records"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("warning: table Hero is empty"), std::string::npos);
}

TEST_F(ConfigCheckTest, BrokenFilesFail) {
  auto truncated = bytes;
  // UnlockSystem is the last table, so this cuts its final four-byte UnlockLevel in half; records
  // count from 0, which makes it record 1.
  truncated.resize(truncated.size() - 2);
  EXPECT_EQ(Check(truncated), 1);
  EXPECT_NE(out.str().find("table UnlockSystem, record 1, field UnlockLevel"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("file offset"), std::string::npos);

  auto mislabelled = bytes;
  // Flipping the lowest bit changes the leading byte count by one, while the tables behind it stay
  // readable.
  mislabelled[0] ^= 1;
  EXPECT_EQ(Check(mislabelled), 1);
  EXPECT_NE(out.str().find("bytes follow its count"), std::string::npos) << out.str();

  std::filesystem::remove(ConfigCheck::DataFile(dir.root));
  EXPECT_EQ(ConfigCheck::Run(dir.root, out), 1);
}

}  // namespace
}  // namespace game
