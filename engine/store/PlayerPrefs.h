#pragma once
// The game's preferences store: a static facade over one KeyValueStore.
//
//   PlayerPrefs::SetString("savev1", json);      // on disk when the call returns
//   int step = PlayerPrefs::GetInt("guide_3");   // 0 when absent
//
// The first call opens <Application::persistentDataPath()>/prefs.sqlite, or a store in memory
// when no data folder is set. Open() picks the folder explicitly (tests use a temporary one).
// Main thread only.
#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.h"

namespace engine {

class PlayerPrefs {
 public:
  // Closes the current store and opens <folder>/prefs.sqlite. False when it runs in memory.
  static bool Open(const std::string& folder);
  // Writes what is pending and closes; the next call opens again.
  static void Close();
  static bool IsOpen();
  // The store behind the facade (opened on first use).
  static KeyValueStore& Store();

  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static int GetInt(std::string_view key, int defaultValue = 0);
  static bool HasKey(std::string_view key);
  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();
};

}  // namespace engine
