/*
 * Runs the game binary as a child process under different command lines and checks what a caller
 * can see: the exit code, the text on stderr and the files left behind. The fixture makes a
 * scratch folder named after the process id, and the tests put their data and screenshots below
 * it. Paths stand in single quotes because the command string goes through a shell.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ConvoyRun.h"

namespace fs = std::filesystem;

namespace {
using convoy_test::ConvoyPath;
using convoy_test::Result;
using convoy_test::RunConvoy;

class ConvoyOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp and keeps the test body from running, but TearDown still runs,
    // then with an empty dir_.
    if (!fs::exists(ConvoyPath())) GTEST_SKIP() << "convoy is not built";
    dir_ = fs::temp_directory_path() / ("convoy-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // With an error code, a failed removal does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};
}  // namespace

TEST_F(ConvoyOptions, BadOptionsExitTwoWithUsage) {
  for (const char* args : {"--bogus", "--headless --frames abc", "--headless --fps 0",
                           "--headless --log-level loud", "--headless --frames 3 --seconds 1"}) {
    Result r = RunConvoy(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << args << ": " << r.err;
  }
}

// Without a display the game says so and runs headless; its last frame is drawn off screen.
TEST_F(ConvoyOptions, HelpExitsZeroAndNoDisplayRunsHeadlessWithAScreenshot) {
  EXPECT_EQ(RunConvoy("--help").code, 0);
  const fs::path shot = dir_ / "shot.bmp";
  Result r = RunConvoy(
      "--frames 3 --data '" + (dir_ / "data").string() + "' --screenshot '" + shot.string() + "'",
      "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("running headless"), std::string::npos) << r.err;
  SDL_Surface* image = SDL_LoadBMP(shot.string().c_str());
  // Fatal, because the size checks below dereference the surface.
  ASSERT_TRUE(image) << SDL_GetError();
  EXPECT_EQ(image->w, 1080);
  EXPECT_EQ(image->h, 1920);
  SDL_FreeSurface(image);

  // The folder no/such is never created, so the options parse but the write fails: exit code 1,
  // where bad options give 2.
  r = RunConvoy("--headless --frames 1 --data '" + (dir_ / "data").string() + "' --screenshot '" +
                (dir_ / "no" / "such" / "x.bmp").string() + "'");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("--screenshot"), std::string::npos) << r.err;
}

TEST_F(ConvoyOptions, HeadlessRunSavesTheStore) {
  // Neither level exists yet, so the run has to create both.
  fs::path data = dir_ / "nested" / "data";
  Result r =
      RunConvoy("--headless --frames 30 --seed 7 --log-level error --data '" + data.string() + "'");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fs::exists(data / "prefs.sqlite"));
  // The second run opens the store the first one left; 0.5 s at 60 fps comes to 30 frames.
  EXPECT_EQ(RunConvoy("--headless --seconds 0.5 --fps 60 --data '" + data.string() + "'").code, 0);
}

TEST_F(ConvoyOptions, DefaultDataFolderFollowsXdg) {
  std::string cmd = "XDG_DATA_HOME='" + dir_.string() + "' '" + ConvoyPath().string() +
                    "' --headless --frames 2 >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  // std::system returns a wait status, and its exit code is only meaningful after a normal exit.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(fs::exists(dir_ / "convoy" / "prefs.sqlite"));
}
