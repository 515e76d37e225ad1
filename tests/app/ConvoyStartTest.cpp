// The game's start-up through its start-up object: from an empty data folder it reads the
// configuration, starts a new record, preloads the first battle's models behind the loading
// panel and shows the home scene with tutorial step 1 due; a broken configuration ends the run
// with exit code 1 naming the table and the byte offset.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ConvoyRun.h"

namespace fs = std::filesystem;

namespace {
using convoy_test::ConvoyPath;
using convoy_test::Result;
using convoy_test::RunConvoy;

class ConvoyStart : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(ConvoyPath())) GTEST_SKIP() << "convoy is not built";
    dir_ = fs::temp_directory_path() / ("convoy-start-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(ConvoyStart, AnEmptyDataFolderStartsANewGameAndReachesHome) {
  const Result r =
      RunConvoy("--headless --log-level info --data '" + (dir_ / "data").string() + "'");
  ASSERT_EQ(r.code, 0) << r.err;
  // The steps, in order.
  const std::vector<std::string> steps = {"[GameMain] reading the configuration",
                                          "[GameMain] configuration loaded",
                                          "new game started: stage 1",
                                          "[GameMain] battle host created",
                                          "[GameMain] preloading ",
                                          "[GameMain] loaded 1 of ",
                                          "[GameMain] tutorial step 1 due",
                                          "[GameMain] home scene shown"};
  std::size_t last = 0;
  for (const std::string& step : steps) {
    const std::size_t at = r.err.find(step, last);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << step << "\n" << r.err;
    last = at;
  }
  // The loading text grows to 100 % before the panel closes.
  EXPECT_NE(r.err.find("100%"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(dir_ / "data" / "prefs.sqlite"));
}

TEST_F(ConvoyStart, ABrokenConfigurationExitsOneWithTheTableAndTheOffset) {
  const fs::path content = dir_ / "content";
  fs::copy(CONVOY_CONTENT_DIR, content, fs::copy_options::recursive);
  const fs::path data = content / "Config" / "Config.data";
  // Cut inside the first table's records.
  fs::resize_file(data, 40);
  const Result r = RunConvoy("--headless --seconds 30 --log-level error --content '" +
                             content.string() + "' --data '" + (dir_ / "data").string() + "'");
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("Activities_DrawPool"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("offset"), std::string::npos) << r.err;
  // A missing file says which path it could not read.
  fs::remove(data);
  const Result missing = RunConvoy("--headless --log-level error --content '" + content.string() +
                                   "' --data '" + (dir_ / "data").string() + "'");
  EXPECT_EQ(missing.code, 1) << missing.err;
  EXPECT_NE(missing.err.find("Config.data"), std::string::npos) << missing.err;
}

}  // namespace
