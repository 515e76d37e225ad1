// The game binary's SDK road on the desktop, with the default settings: an advert watched
// for its reward, a purchase granted once and consumed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ConvoyRun.h"

namespace fs = std::filesystem;

namespace {

convoy_test::Result RunSdkCheck(const fs::path& data) {
  return convoy_test::RunConvoy("--headless --sdk-check --log-level info --data '" + data.string() +
                                "'");
}

// The data folder is made before the game starts because one test has to place a settings file in
// it first.
class ConvoySdk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(convoy_test::ConvoyPath())) GTEST_SKIP() << "convoy is not built";
    dir_ = fs::temp_directory_path() / ("convoy-sdk-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(ConvoySdk, AnAdvertIsRewardedAndAPurchaseGrantedOnceAndConsumed) {
  // The binding splits Result in its field order: exit code, then stderr.
  const auto [code, err] = RunSdkCheck(dir_ / "data");
  EXPECT_EQ(code, 0) << err;
  EXPECT_NE(err.find("1 answer(s), reward granted"), std::string::npos) << err;
  EXPECT_NE(err.find("bought 1 time(s), consumed 1 time(s), granted once"), std::string::npos)
      << err;
  // The folder started empty, so the run itself must have written the settings file.
  EXPECT_TRUE(fs::exists(dir_ / "data" / "settings.json"));
}

TEST_F(ConvoySdk, ABrokenSettingsFileIsReportedAndTheDefaultsServe) {
  // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
  // before the game process reads it.
  std::ofstream(dir_ / "data" / "settings.json") << "{\"simulation\": ";
  const auto [code, err] = RunSdkCheck(dir_ / "data");
  EXPECT_EQ(code, 0) << err;
  EXPECT_NE(err.find("settings.json: not a JSON object; the defaults are used"), std::string::npos)
      << err;
  // The unreadable file is kept under a new name, so its contents are not lost when the defaults
  // take over.
  EXPECT_TRUE(fs::exists(dir_ / "data" / "settings.json.broken"));
}

}  // namespace
