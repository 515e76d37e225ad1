// The settings file: made when missing, a broken one set aside and replaced, members read
// one by one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/AppSettings.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Loads the settings file from a scratch directory and checks what ends up in memory and on disk.
// A test writes the file with Write or leaves it absent, calls AppSettings::Load on the directory,
// then compares Get and the file's text with a default-built AppSettings. The current settings are
// static state that outlives a test, so TearDown sets them back to the defaults.
class AppSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart, but tests in one process share this path, so
    // TearDown has to empty it.
    dir_ = fs::temp_directory_path() / ("convoy_settings_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    AppSettings::Set({});
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Write(const std::string& text) { std::ofstream(dir_ / AppSettings::kFileName) << text; }
  std::string Read(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  fs::path dir_;
};

TEST_F(AppSettingsTest, AMissingFileIsWrittenWithTheDefaults) {
  EXPECT_FALSE(AppSettings::Load(dir_.string()));
  const std::string text = Read(dir_ / AppSettings::kFileName);
  EXPECT_EQ(text, AppSettings{}.ToJson());
  EXPECT_NE(text.find("\"pay_server\""), std::string::npos);
  EXPECT_TRUE(AppSettings::Load(dir_.string())) << "the written file reads back";
}

TEST_F(AppSettingsTest, ABrokenFileIsKeptAsideAndReplacedByTheDefaults) {
  for (const char* broken : {"{\"app_id\": \"7\"", "[]", "", "\xff\xfe"}) {
    // Starting from a changed app_id proves that a failed load resets the settings instead of
    // leaving them as they were.
    AppSettings changed;
    changed.app_id = "changed";
    AppSettings::Set(changed);
    Write(broken);
    std::string error;
    EXPECT_FALSE(AppSettings::Load(dir_.string(), &error)) << broken;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(AppSettings::Get().app_id, AppSettings{}.app_id);
    // From the second pass on, the .broken file of the pass before is already there, so setting a
    // file aside must replace it.
    EXPECT_EQ(Read(dir_ / (std::string(AppSettings::kFileName) + ".broken")), broken);
    EXPECT_EQ(Read(dir_ / AppSettings::kFileName), AppSettings{}.ToJson());
  }
}

TEST_F(AppSettingsTest, EachMemberIsReadAndAWrongOneTakesItsDefault) {
  // The number for data_server has the wrong type and -1 is refused for answer_seconds; neither
  // stops its neighbours from being read, and the unknown member does not fail the load.
  Write(R"({"app_id": "42", "data_server": 5, "advert_timeout_seconds": 12.5,
            "simulation": {"purchase": "failure", "answer_seconds": -1}, "unknown": true})");
  EXPECT_TRUE(AppSettings::Load(dir_.string()));
  const AppSettings& s = AppSettings::Get();
  EXPECT_EQ(s.app_id, "42");
  EXPECT_EQ(s.data_server, AppSettings{}.data_server);
  EXPECT_FLOAT_EQ(s.advert_timeout_seconds, 12.5f);
  EXPECT_EQ(s.simulation.purchase, "failure");
  EXPECT_FLOAT_EQ(s.simulation.answer_seconds, AppSettings{}.simulation.answer_seconds);
  EXPECT_EQ(s.simulation.reward_ad, "success");
}

}  // namespace
}  // namespace game
