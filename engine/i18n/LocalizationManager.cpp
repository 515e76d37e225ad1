/*
 * Holds the texts of every loaded language in one process-wide State and answers key lookups from
 * it. Init reads the language list, loads one table per name and picks the current index; query
 * methods call EnsureInit first, so they can trigger that load themselves. A lookup tries the
 * current language and then index 0, which makes the order of the list significant.
 * SetCurrentLanguage moves the index, saves the name and then calls the handlers. The vectors
 * `names` and `languages` must grow and shrink together, since an index found in one is meant to
 * fit the other.
 */
#include "engine/i18n/LocalizationManager.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

namespace engine {

namespace {

using json = nlohmann::json;

// 32 * 2^20 = 33,554,432 bytes; a file of exactly this size is still read.
constexpr std::size_t kMaxFileBytes = 32u << 20;

struct Language {
  std::string name;
  std::unordered_map<std::string, std::string> texts;
};

// `current` indexes `languages` and is -1 while there are none. `names` repeats the language names
// in the same order so that GetAllLanguages can return a reference instead of building a list.
struct State {
  bool initialized = false;
  std::vector<std::string> names;
  std::vector<Language> languages;
  int current = -1;
  std::uint64_t nextToken = 1;
  std::vector<std::pair<std::uint64_t, LocalizationManager::ChangeHandler>> handlers;
};

State& S() {
  static State s;
  return s;
}

// CurrentLanguage returns a reference, so its "no language" answer needs a string that outlives
// the call.
const std::string& Empty() {
  static const std::string e;
  return e;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Returns the position in `languages`, or -1. Init also calls it while the list is still growing,
// to spot duplicates.
int IndexOf(std::string_view language) {
  const State& s = S();
  for (std::size_t i = 0; i < s.languages.size(); ++i) {
    if (EqualsIgnoreCase(s.languages[i].name, language)) return static_cast<int>(i);
  }
  return -1;
}

// A language name doubles as a file name: letters, digits, blanks, '_', '-' and '(' ')' only.
bool IsSafeName(const std::string& name) {
  // With '/', '\' and '.' refused, a listed name cannot lead out of the folder when LoadLanguage
  // builds its path. A name of 64 bytes passes, one of 65 does not.
  if (name.empty() || name.size() > 64) return false;
  for (unsigned char c : name) {
    if (!(std::isalnum(c) || c == ' ' || c == '_' || c == '-' || c == '(' || c == ')')) {
      return false;
    }
  }
  return true;
}

bool ReadFile(const std::string& path, std::string& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot open " + path;
    return false;
  }
  f.seekg(0, std::ios::end);
  auto size = f.tellg();
  // tellg gives -1 on failure, so the sign is tested before the cast to an unsigned type, which
  // would turn -1 into a huge size.
  if (size < 0 || static_cast<std::size_t>(size) > kMaxFileBytes) {
    error = path + " is too large or unreadable";
    return false;
  }
  f.seekg(0);
  out.assign(std::istreambuf_iterator<char>(f), {});
  return true;
}

// Failures are only logged: the language keeps an empty table and Init still lists it, so its
// lookups fall through to the first language.
void LoadLanguage(const std::string& folder, Language& lang) {
  std::string path = folder + "/" + lang.name + ".json";
  std::string text, error;
  if (!ReadFile(path, text, error)) {
    Log::Warning("Localisation: " + error + "; language '" + lang.name + "' has no texts");
    return;
  }
  // The last argument turns parse exceptions off; malformed input comes back as a discarded value,
  // tested next.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("Localisation: " + path + " is not a JSON object of texts; language '" + lang.name +
               "' has no texts");
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!it.value().is_string()) {
      Log::Warning("Localisation: " + path + ": the text of '" + it.key() +
                   "' is not a string; skipped");
      continue;
    }
    lang.texts[it.key()] = it.value().get<std::string>();
  }
}

// Leaves `out` untouched when it returns false. The range check also covers `current` being -1, so
// callers need not test for an empty table.
bool Lookup(int index, std::string_view key, std::string& out) {
  const State& s = S();
  if (index < 0 || index >= static_cast<int>(s.languages.size())) return false;
  const auto& texts = s.languages[static_cast<std::size_t>(index)].texts;
  auto it = texts.find(std::string(key));
  // An empty text counts as missing, which lets an untranslated entry fall back to the first
  // language.
  if (it == texts.end() || it->second.empty()) return false;
  out = it->second;
  return true;
}

// Loads the shipped texts on first use when nobody called Init and the content folder is known.
void EnsureInit() {
  // Init sets `initialized` even when it fails, so a missing folder is tried and logged once, not
  // at every lookup.
  if (!S().initialized && !Application::dataPath().empty()) LocalizationManager::Init();
}

}  // namespace

bool LocalizationManager::Init(const std::string& folder) {
  State& s = S();
  // Handlers and `nextToken` are kept, so subscribers survive a reload; only Reset drops them.
  s.names.clear();
  s.languages.clear();
  s.current = -1;
  s.initialized = true;

  std::string text, error;
  std::string listPath = folder + "/languages.json";
  if (!ReadFile(listPath, text, error)) {
    Log::Error("Localisation: " + error + "; no languages loaded");
    return false;
  }
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    Log::Error("Localisation: " + listPath + " is not a JSON array of language names");
    return false;
  }
  for (const auto& v : doc) {
    if (!v.is_string() || !IsSafeName(v.get<std::string>())) {
      Log::Error("Localisation: " + listPath + " lists a bad language name " + v.dump() +
                 "; skipped");
      continue;
    }
    std::string name = v.get<std::string>();
    // The comparison ignores case: after "English", an entry "english" is skipped and the first
    // one keeps its place.
    if (IndexOf(name) >= 0) {
      Log::Warning("Localisation: language '" + name + "' is listed twice");
      continue;
    }
    Language lang;
    lang.name = name;
    LoadLanguage(folder, lang);
    s.names.push_back(name);
    s.languages.push_back(std::move(lang));
  }
  if (s.languages.empty()) {
    Log::Error("Localisation: " + listPath + " lists no languages");
    return false;
  }
  // The first language is the default, and a saved name replaces it only if it was loaded. The
  // index is set directly, so loading neither raises the handlers nor writes the preference.
  s.current = 0;
  std::string saved = PlayerPrefs::GetString(kLanguageKey);
  if (!saved.empty()) {
    int i = IndexOf(saved);
    if (i >= 0) {
      s.current = i;
    } else {
      Log::Warning("Localisation: the saved language '" + saved + "' is not available");
    }
  }
  return true;
}

bool LocalizationManager::Init() { return Init(Application::dataPath() + "/i18n"); }

bool LocalizationManager::IsInitialized() { return S().initialized; }

// Also clears `initialized`, so the next query may load the default folder again.
void LocalizationManager::Reset() { S() = State(); }

const std::vector<std::string>& LocalizationManager::GetAllLanguages() {
  EnsureInit();
  return S().names;
}

bool LocalizationManager::HasLanguage(std::string_view language) {
  EnsureInit();
  return IndexOf(language) >= 0;
}

const std::string& LocalizationManager::CurrentLanguage() {
  EnsureInit();
  const State& s = S();
  if (s.current < 0) return Empty();
  return s.languages[static_cast<std::size_t>(s.current)].name;
}

bool LocalizationManager::SetCurrentLanguage(std::string_view language) {
  EnsureInit();
  State& s = S();
  int i = IndexOf(language);
  if (i < 0) {
    Log::Warning("Localisation: unknown language '" + std::string(language) + "'");
    return false;
  }
  // Choosing the current language again succeeds without saving or notifying.
  if (i == s.current) return true;
  s.current = i;
  // A copy, because a handler may call Init or SetTranslation and so change the vector that holds
  // the original.
  const std::string name = s.languages[static_cast<std::size_t>(i)].name;
  PlayerPrefs::SetString(kLanguageKey, name);
  auto handlers = s.handlers;  // a handler may add or remove handlers
  for (auto& [token, handler] : handlers) {
    bool stillThere = false;
    // The loop runs over the copy but checks each token against the live list: a handler removed
    // by an earlier one is not called, and one added meanwhile waits for the next change.
    for (const auto& h : S().handlers) stillThere = stillThere || h.first == token;
    if (stillThere && handler) handler(name);
  }
  return true;
}

bool LocalizationManager::TryGetTranslation(std::string_view key, std::string& out) {
  EnsureInit();
  const State& s = S();
  if (Lookup(s.current, key, out)) return true;
  // With current = 2 and a key present only in language 0, the first lookup fails and this one
  // finds it. When current is already 0 the same table is not searched twice.
  return s.current != 0 && Lookup(0, key, out);
}

std::string LocalizationManager::GetTranslation(std::string_view key) {
  std::string out;
  TryGetTranslation(key, out);
  return out;
}

std::string LocalizationManager::GetTranslation(std::string_view key, std::string_view fallback) {
  std::string out;
  if (!TryGetTranslation(key, out)) out = std::string(fallback);
  return out;
}

void LocalizationManager::SetTranslation(std::string_view language, std::string_view key,
                                         std::string_view text) {
  State& s = S();
  int i = IndexOf(language);
  if (i < 0) {
    Language lang;
    lang.name = std::string(language);
    s.names.push_back(lang.name);
    s.languages.push_back(std::move(lang));
    // The new entry is the last one: with three languages after the push, its index is 2.
    i = static_cast<int>(s.languages.size()) - 1;
    // The first language added to an empty table becomes current, otherwise lookups would keep
    // failing with -1.
    if (s.current < 0) s.current = 0;
    // Stops EnsureInit from loading the folder later, which would clear the text added here.
    s.initialized = true;
  }
  // Storing an empty text makes Lookup treat the key as missing in this language.
  s.languages[static_cast<std::size_t>(i)].texts[std::string(key)] = std::string(text);
}

// The token identifies the handler for removal, as std::function objects cannot be compared with
// each other. Handlers run in the order they were added.
std::uint64_t LocalizationManager::AddLanguageChanged(ChangeHandler handler) {
  State& s = S();
  std::uint64_t token = s.nextToken++;
  s.handlers.emplace_back(token, std::move(handler));
  return token;
}

bool LocalizationManager::RemoveLanguageChanged(std::uint64_t token) {
  auto& hs = S().handlers;
  for (auto it = hs.begin(); it != hs.end(); ++it) {
    if (it->first == token) {
      hs.erase(it);
      return true;
    }
  }
  return false;
}

}  // namespace engine
