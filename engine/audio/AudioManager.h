#pragma once
// The sound player: one-shot sounds and one looping music track by clip name, with global
// music and sound switches.
//
//   AudioManager::PlayMusic("bgm");          // replaces the current track
//   AudioManager::PlaySound("button");       // one-shot, ends after the clip's duration
//   AudioManager::SetMusicOn(false);         // silent; the track is kept ...
//   AudioManager::SetMusicOn(true);          // ... and resumes
//
// Clip names are matched without regard to letter case against the sounds of the asset
// catalogue; an unknown clip logs a warning and nothing plays. With the sound switch off a
// one-shot does not play at all (turning it off also stops those playing); with the music
// switch off a requested track becomes the current one but stays silent until music is on
// again. The switches are kept in PlayerPrefs ("audio_music_on", "audio_sound_on").
// There is no audio device here: what plays is recorded in History() for tests and tools,
// and one-shots end after their duration of real time (frames stepped by the player).
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioRecord {
  enum class Kind { Sound, Music };
  Kind kind = Kind::Sound;
  std::string clip;  // the catalogue's spelling
  bool loop = false;
  float volume = 1;
  bool resumed = false;  // music that came back when the switch was turned on
  std::int64_t frame = 0;
};

class AudioManager {
 public:
  static constexpr const char* kMusicKey = "audio_music_on";
  static constexpr const char* kSoundKey = "audio_sound_on";

  // Reads the switches from PlayerPrefs and joins the frame loop. Called by the first use too.
  static void Init();

  // True when the sound plays (known clip, sound switch on).
  static bool PlaySound(std::string_view clip, float volume = 1.f);
  // True when the clip is known (it becomes the current track, audible when music is on).
  // Asking for the track that is already current changes nothing.
  static bool PlayMusic(std::string_view clip, bool loop = true, float volume = 1.f);
  static void StopMusic();
  // Stops every one-shot; the music goes on.
  static void StopAllSound();
  // Stops the one-shots and the music.
  static void StopAll();

  static void SetMusicOn(bool on);
  static bool IsMusicOn();
  static void SetSoundOn(bool on);
  static bool IsSoundOn();

  // The current track ("" when none), and whether it is heard.
  static const std::string& CurrentMusic();
  static bool IsMusicPlaying();
  static bool MusicLoops();
  // One-shots still sounding, oldest first.
  static std::vector<std::string> PlayingSounds();

  // What started playing, oldest first; the oldest records are dropped beyond kMaxHistory.
  static constexpr std::size_t kMaxHistory = 4096;
  static const std::vector<AudioRecord>& History();
  static void ClearHistory();

  // Ends one-shots whose duration has passed (the frame hook calls it with real time).
  static void Update(float realDeltaSeconds);
  // Silence, no history; the switches are read again from PlayerPrefs on next use.
  static void Reset();
};

}  // namespace engine
