/*
 * Plays music and one-shot sounds through the static AudioManager and checks what is playing, what
 * was recorded and which switches survive a reset. Clip names and durations come from the Main
 * catalogue, time passes only through PlayerLoop::Step, and the on/off switches live in
 * PlayerPrefs. All of these are process-wide, so the fixture sets them up before each test and
 * clears them afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/res/ResMgr.h"
#include "engine/script/PlayerLoop.h"
#include "engine/store/PlayerPrefs.h"

using engine::AudioManager;
using engine::AudioRecord;

namespace {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerLoop::Reset();
    engine::PlayerPrefs::Close();
    // Preferences are kept in memory, so the tests neither read nor change a stored file.
    engine::PlayerPrefs::Store().OpenInMemory();
    ASSERT_TRUE(engine::AssetCatalogue::Main().LoadText(R"({"sounds": {
        "bgm": {"duration": 60}, "bgm_battle": {"duration": 45},
        "button": {"duration": 0.5}, "win": {"duration": 2}}})"));
    // Comes last because a reset takes the switches from the preferences, which must be open by
    // then.
    AudioManager::Reset();
  }
  void TearDown() override {
    AudioManager::Reset();
    engine::AssetCatalogue::Main().Clear();
    engine::ResMgr::Reset();
    engine::PlayerPrefs::Close();
    engine::PlayerLoop::Reset();
  }
  // Flattens the history to texts such as "sound:button" or "music:bgm(resumed)", so order, kind
  // and resumption can be compared in one go.
  static std::vector<std::string> Clips() {
    std::vector<std::string> out;
    for (const auto& r : AudioManager::History()) {
      out.push_back((r.kind == AudioRecord::Kind::Music ? "music:" : "sound:") + r.clip +
                    (r.resumed ? "(resumed)" : ""));
    }
    return out;
  }
};

TEST_F(AudioTest, PlaysKnownClipsByNameAndRecordsThem) {
  EXPECT_TRUE(AudioManager::PlaySound("Button"));
  EXPECT_FALSE(AudioManager::PlaySound("no_such_clip"));
  EXPECT_TRUE(AudioManager::PlayMusic("BGM"));
  EXPECT_TRUE(AudioManager::PlayMusic("bgm"));  // already the track: not restarted
  EXPECT_FALSE(AudioManager::PlayMusic("nothing"));
  EXPECT_EQ(AudioManager::CurrentMusic(), "bgm");  // an unknown track changes nothing
  EXPECT_TRUE(AudioManager::IsMusicPlaying());
  EXPECT_TRUE(AudioManager::MusicLoops());
  // Five calls leave two records: the unknown clips and the repeated track add nothing, and
  // "Button" is recorded in the catalogue's spelling.
  EXPECT_EQ(Clips(), (std::vector<std::string>{"sound:button", "music:bgm"}));
  AudioManager::PlayMusic("bgm_battle");
  EXPECT_EQ(AudioManager::CurrentMusic(), "bgm_battle");
}

TEST_F(AudioTest, OneShotsEndAfterTheirDurationAndStopAllSoundKeepsMusic) {
  AudioManager::PlayMusic("bgm");
  AudioManager::PlaySound("button");
  AudioManager::PlaySound("win");
  // After 0.3 both clips still run; after the second step, at 0.6, "button" with 0.5 is over and
  // "win" with 2 goes on.
  engine::PlayerLoop::Step(0.3f);
  EXPECT_EQ(AudioManager::PlayingSounds(), (std::vector<std::string>{"button", "win"}));
  engine::PlayerLoop::Step(0.3f);
  EXPECT_EQ(AudioManager::PlayingSounds(), std::vector<std::string>{"win"});
  AudioManager::PlaySound("button");
  AudioManager::StopAllSound();
  EXPECT_TRUE(AudioManager::PlayingSounds().empty());
  EXPECT_TRUE(AudioManager::IsMusicPlaying());
  AudioManager::StopAll();
  EXPECT_FALSE(AudioManager::IsMusicPlaying());
  // StopAll also forgets the current track, whereas switching music off keeps it for resuming.
  EXPECT_EQ(AudioManager::CurrentMusic(), "");
}

TEST_F(AudioTest, SwitchesSilenceAndMusicResumes) {
  AudioManager::PlayMusic("bgm");
  AudioManager::PlaySound("win");
  AudioManager::SetSoundOn(false);
  EXPECT_TRUE(AudioManager::PlayingSounds().empty());  // turning sound off stops them
  EXPECT_FALSE(AudioManager::PlaySound("button"));
  AudioManager::SetMusicOn(false);
  EXPECT_FALSE(AudioManager::IsMusicPlaying());
  // Returns true although nothing is heard: the track is remembered and starts when music is
  // switched on again.
  EXPECT_TRUE(AudioManager::PlayMusic("bgm_battle"));  // becomes current, stays silent
  EXPECT_EQ(AudioManager::CurrentMusic(), "bgm_battle");
  EXPECT_FALSE(AudioManager::IsMusicPlaying());
  AudioManager::SetMusicOn(true);
  EXPECT_TRUE(AudioManager::IsMusicPlaying());
  AudioManager::SetSoundOn(true);
  EXPECT_TRUE(AudioManager::PlaySound("button"));
  // The silent "bgm_battle" gets its record only on resuming, and the refused "button" gets none,
  // so just the last "button" appears.
  EXPECT_EQ(Clips(), (std::vector<std::string>{"music:bgm", "sound:win",
                                               "music:bgm_battle(resumed)", "sound:button"}));
}

TEST_F(AudioTest, HistoryStaysBounded) {
  for (std::size_t i = 0; i < AudioManager::kMaxHistory + 10; ++i)
    AudioManager::PlaySound("button");
  // The pair of bounds leaves open how old records are dropped, one at a time or in blocks, but
  // rules out emptying the whole history.
  EXPECT_LE(AudioManager::History().size(), AudioManager::kMaxHistory);
  EXPECT_GT(AudioManager::History().size(), AudioManager::kMaxHistory / 2);
}

TEST_F(AudioTest, SwitchesAreKeptInPreferences) {
  AudioManager::SetMusicOn(false);
  AudioManager::SetSoundOn(false);
  // The default of 1 differs from the expected 0, so a key that was not written fails here.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AudioManager::kMusicKey, 1), 0);
  AudioManager::Reset();  // as after a restart
  EXPECT_FALSE(AudioManager::IsMusicOn());
  EXPECT_FALSE(AudioManager::IsSoundOn());
  // Checks the other direction too, since a stored 0 must be overwritten and not just set once.
  AudioManager::SetMusicOn(true);
  AudioManager::Reset();
  EXPECT_TRUE(AudioManager::IsMusicOn());
}

}  // namespace
