#include "engine/store/PlayerPrefs.h"

#include "engine/core/Application.h"

namespace engine {

namespace {
// Never destroyed, so that code running at exit can still read and write. Every write is
// already committed, so nothing is lost by not closing the file at exit.
KeyValueStore& Instance() {
  static auto* store = new KeyValueStore();
  return *store;
}
}  // namespace

bool PlayerPrefs::Open(const std::string& folder) { return Instance().Open(folder); }

void PlayerPrefs::Close() { Instance().Close(); }

bool PlayerPrefs::IsOpen() { return Instance().IsOpen(); }

KeyValueStore& PlayerPrefs::Store() {
  KeyValueStore& s = Instance();
  if (!s.IsOpen()) s.Open(Application::persistentDataPath());
  return s;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return Store().GetInt(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }

}  // namespace engine
