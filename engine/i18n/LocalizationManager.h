#pragma once
// The localisation table: texts by key for each language, the list of languages and the
// current one.
//
//   LocalizationManager::Init(contentDir + "/i18n");
//   std::string on = LocalizationManager::GetTranslation("UISetting/On");
//   std::string lv = LocalizationManager::GetTranslation("UIBattle/Level", "Level");
//   std::string t  = LocalizationManager::GetTranslationFormatOr("Time/DaysHours", "{0}d {1}h", 2,
//   5);
//
// The folder holds "languages.json" (the languages in order, e.g. ["English", "Chinese"]) and
// one "<Language>.json" per language, a flat object of key -> text.
// A key that the current language lacks (or leaves empty) is looked up in the first language;
// a key found in neither gives the fallback, or the empty text when none is given.
// The current language starts as the one chosen last time (kept in PlayerPrefs under
// "i18n_language"), else the first one. Changing it raises the change handlers. Without an
// Init call the first lookup loads <Application::dataPath()>/i18n. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/i18n/Format.h"

namespace engine {

class LocalizationManager {
 public:
  using ChangeHandler = std::function<void(const std::string& language)>;
  static constexpr const char* kLanguageKey = "i18n_language";

  // Loads the folder (see above). False when the language list cannot be read (errors logged;
  // the table then has no languages). A broken language file leaves that language empty.
  static bool Init(const std::string& folder);
  // Loads <Application::dataPath()>/i18n.
  static bool Init();
  static bool IsInitialized();
  // Drops every text, language and handler.
  static void Reset();

  static const std::vector<std::string>& GetAllLanguages();
  static bool HasLanguage(std::string_view language);
  static const std::string& CurrentLanguage();
  // Case-insensitive. An unknown language is refused (false, warning) and nothing changes.
  // A change is remembered in PlayerPrefs and raises the change handlers.
  static bool SetCurrentLanguage(std::string_view language);

  static bool TryGetTranslation(std::string_view key, std::string& out);
  static std::string GetTranslation(std::string_view key);
  static std::string GetTranslation(std::string_view key, std::string_view fallback);
  template <class... A>
  static std::string GetTranslationFormat(std::string_view key, const A&... args) {
    return Format(GetTranslation(key), args...);
  }
  template <class... A>
  static std::string GetTranslationFormatOr(std::string_view key, std::string_view fallback,
                                            const A&... args) {
    return Format(GetTranslation(key, fallback), args...);
  }

  // Adds or replaces one text of a language (the language is added when new).
  static void SetTranslation(std::string_view language, std::string_view key,
                             std::string_view text);

  static std::uint64_t AddLanguageChanged(ChangeHandler handler);
  static bool RemoveLanguageChanged(std::uint64_t token);
};

}  // namespace engine
