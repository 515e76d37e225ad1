/*
 * Keeps the sounding one-shots, the current music track and the two switches in one shared State,
 * and records what starts in a history. A play request first makes sure the switches are loaded
 * and the frame hook is registered, then looks the clip up in the catalogue, and only then
 * consults the switch. The frame hook counts one-shots down in unscaled time, so slowed or paused
 * game time does not stretch them.
 */
#include "engine/audio/AudioManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/res/ResMgr.h"
#include "engine/script/PlayerLoop.h"
#include "engine/store/PlayerPrefs.h"

namespace engine {

namespace {

struct OneShot {
  std::string clip;
  float remaining = 0;
};

struct State {
  bool initialized = false;
  bool musicOn = true;
  bool soundOn = true;
  std::string music;
  bool musicLoop = true;
  float musicVolume = 1;
  std::vector<OneShot> playing;
  std::vector<AudioRecord> history;
};

State& S() {
  static State s;
  return s;
}

// Kept outside State so that Reset(), which replaces State, does not clear it. Otherwise the next
// Init() would add a second hook and each frame would age the one-shots twice.
bool gHooked = false;

void Hook() {
  if (gHooked) return;
  gHooked = true;
  PlayerLoop::AddSystemHook(Phase::Update,
                            [](float) { AudioManager::Update(Time::unscaledDeltaTime()); });
}

void EnsureInit() {
  if (!S().initialized) AudioManager::Init();
}

const SoundAsset* FindClip(std::string_view clip) {
  ResMgr::EnsureCatalogue();
  return AssetCatalogue::Main().FindSound(clip);
}

void Record(AudioRecord::Kind kind, const std::string& clip, bool loop, float volume,
            bool resumed) {
  AudioRecord r;
  r.kind = kind;
  r.clip = clip;
  r.loop = loop;
  r.volume = volume;
  r.resumed = resumed;
  r.frame = Time::frameCount();
  auto& h = S().history;
  // At 4096 records the oldest 1024 go in one erase, leaving 3072 before the push, so the vector
  // is shifted once per 1024 records instead of on each one.
  if (h.size() >= AudioManager::kMaxHistory) {
    h.erase(h.begin(), h.begin() + static_cast<std::ptrdiff_t>(AudioManager::kMaxHistory / 4));
  }
  h.push_back(std::move(r));
}

}  // namespace

void AudioManager::Init() {
  State& s = S();
  s.initialized = true;
  s.musicOn = PlayerPrefs::GetInt(kMusicKey, 1) != 0;
  s.soundOn = PlayerPrefs::GetInt(kSoundKey, 1) != 0;
  Hook();
}

bool AudioManager::PlaySound(std::string_view clip, float volume) {
  EnsureInit();
  const SoundAsset* a = FindClip(clip);
  if (!a) {
    Log::Warning("Audio: unknown sound clip \"" + std::string(clip) + "\"");
    return false;
  }
  State& s = S();
  // Checked after the lookup, so an unknown clip is warned about even while sound is off.
  if (!s.soundOn) return false;
  s.playing.push_back({a->name, a->duration});
  Record(AudioRecord::Kind::Sound, a->name, false, volume, false);
  return true;
}

bool AudioManager::PlayMusic(std::string_view clip, bool loop, float volume) {
  EnsureInit();
  const SoundAsset* a = FindClip(clip);
  if (!a) {
    Log::Warning("Audio: unknown music clip \"" + std::string(clip) + "\"");
    return false;
  }
  State& s = S();
  // Same clip and loop flag: only the volume is taken over and no record is added. A different
  // loop flag counts as a new start.
  if (s.music == a->name && s.musicLoop == loop) {
    s.musicVolume = volume;
    return true;
  }
  s.music = a->name;
  s.musicLoop = loop;
  s.musicVolume = volume;
  if (s.musicOn) Record(AudioRecord::Kind::Music, s.music, loop, volume, false);
  return true;
}

void AudioManager::StopMusic() { S().music.clear(); }

void AudioManager::StopAllSound() { S().playing.clear(); }

void AudioManager::StopAll() {
  StopAllSound();
  StopMusic();
}

void AudioManager::SetMusicOn(bool on) {
  EnsureInit();
  State& s = S();
  PlayerPrefs::SetInt(kMusicKey, on ? 1 : 0);
  if (s.musicOn == on) return;
  s.musicOn = on;
  // Resumes with the loop flag and volume of the last PlayMusic(), even if that call came while
  // music was off.
  if (on && !s.music.empty())
    Record(AudioRecord::Kind::Music, s.music, s.musicLoop, s.musicVolume, true);
}

bool AudioManager::IsMusicOn() {
  EnsureInit();
  return S().musicOn;
}

void AudioManager::SetSoundOn(bool on) {
  EnsureInit();
  State& s = S();
  PlayerPrefs::SetInt(kSoundKey, on ? 1 : 0);
  s.soundOn = on;
  if (!on) s.playing.clear();
}

bool AudioManager::IsSoundOn() {
  EnsureInit();
  return S().soundOn;
}

const std::string& AudioManager::CurrentMusic() { return S().music; }

bool AudioManager::IsMusicPlaying() {
  EnsureInit();
  return S().musicOn && !S().music.empty();
}

bool AudioManager::MusicLoops() { return S().musicLoop; }

std::vector<std::string> AudioManager::PlayingSounds() {
  std::vector<std::string> out;
  for (const auto& p : S().playing) out.push_back(p.clip);
  return out;
}

const std::vector<AudioRecord>& AudioManager::History() { return S().history; }

void AudioManager::ClearHistory() { S().history.clear(); }

void AudioManager::Update(float dt) {
  if (dt <= 0) return;
  auto& playing = S().playing;
  // A 0.5 s clip at 0.2 s per frame goes 0.3, 0.1, -0.1 and is dropped on the third update.
  for (auto& p : playing) p.remaining -= dt;
  playing.erase(std::remove_if(playing.begin(), playing.end(),
                               [](const OneShot& p) { return p.remaining <= 0; }),
                playing.end());
}

void AudioManager::Reset() { S() = State(); }

}  // namespace engine
