/*
 * Runs the player through its life: booting with a data folder and a seed, stepping frames,
 * quitting, and shutting down with the preferences saved. The fixture resets the player around
 * each test and gives it a temporary folder that does not exist yet. The frame tests skip Boot and
 * step the loop directly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/player/Player.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/script/PlayerLoop.h"
#include "engine/store/PlayerPrefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
struct Listener : MonoBehaviour {
  int quits = 0;
  std::vector<bool> focus;
  int updates = 0;
  // The count in Update starts at 1, so -1 does not match and the listener quits only when a test
  // sets this.
  int quitAfter = -1;
  void Update() override {
    if (++updates == quitAfter) Application::Quit();
  }
  void OnApplicationQuit() override { ++quits; }
  void OnApplicationFocus(bool f) override { focus.push_back(f); }
};

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Player::Reset();
    // The process id keeps test runs going on at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("convoy-player-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override {
    PlayerPrefs::Close();
    Player::Reset();
    // With an error code, remove_all reports a failure here instead of throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};
}  // namespace

TEST_F(PlayerTest, BootMakesTheDataFolderAndShutdownSavesTheStore) {
  PlayerOptions o;
  o.dataDir = (dir_ / "a" / "b").string();
  o.seed = 99;
  std::string error;
  ASSERT_TRUE(Player::Boot(o, &error)) << error;
  EXPECT_EQ(Application::persistentDataPath(), o.dataDir);
  EXPECT_FALSE(Application::dataPath().empty());
  EXPECT_EQ(Random::seed(), 99u);
  PlayerPrefs::SetInt("guide_1", 1);
  EXPECT_EQ(Player::RunFrames(30), 30);
  EXPECT_EQ(Time::frameCount(), 30);
  // 30 frames of 1/30 s each.
  EXPECT_NEAR(Time::time(), 1.f, 1e-4);
  ASSERT_TRUE(Player::Shutdown(&error)) << error;
  EXPECT_TRUE(fs::exists(Player::StorePath()));
  // Closing and reopening makes the value come from the saved file, not from memory.
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(o.dataDir));
  EXPECT_EQ(PlayerPrefs::GetInt("guide_1"), 1);
}

TEST_F(PlayerTest, BootRefusesAFolderThatCannotBeMade) {
  fs::create_directories(dir_);
  // A plain file stands where a parent folder is needed, so "sub" cannot be created.
  std::ofstream(dir_ / "file") << "x";
  PlayerOptions o;
  o.dataDir = (dir_ / "file" / "sub").string();
  std::string error;
  EXPECT_FALSE(Player::Boot(o, &error));
  EXPECT_NE(error.find("data folder"), std::string::npos);
}

TEST_F(PlayerTest, QuitStopsTheRunAndReachesBehavioursOnce) {
  auto* l = GameObject::Create("L")->AddComponent<Listener>();
  l->quitAfter = 5;
  int subscribers = 0;
  Application::AddQuitting([&] { ++subscribers; });
  // The frame that asks to quit is still counted, and the other 95 do not run.
  EXPECT_EQ(Player::RunFrames(100), 5);
  EXPECT_EQ(l->quits, 1);
  EXPECT_EQ(subscribers, 1);
  Application::RaiseFocusChanged(false);
  EXPECT_EQ(l->focus, std::vector<bool>{false});
}

TEST_F(PlayerTest, RunSecondsAndBadSteps) {
  EXPECT_EQ(Player::RunSeconds(1.f, 30.f), 30);
  EXPECT_EQ(Player::RunSeconds(0.5f, 0.f), 15);  // fps <= 0 counts as 30
  EXPECT_EQ(Player::RunSeconds(-1.f), 0);
  Player::Step(std::numeric_limits<float>::quiet_NaN());
  // 1 s + 0.5 s from the runs above; the negative run and the NaN step add nothing.
  EXPECT_NEAR(Time::unscaledTime(), 1.5f, 1e-4);
}
