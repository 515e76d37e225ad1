/*
 * Holds one settings object for the process and carries it to and from a JSON file. The member
 * tables pair each key with its field, and both WriteAll and ReadAll walk them, so writing and
 * reading cannot disagree on a key. Load reads the file through FromJson into a local object and
 * puts it in use only at the end; when that fails it writes the defaults through ToJson and
 * WriteFile. Set replaces the object without touching the file.
 */
#include "config/AppSettings.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <type_traits>

#include "engine/core/Log.h"

namespace game {
namespace {

AppSettings& Current() {
  // Built with the defaults at the first call, so Get works before Load.
  static AppSettings settings;
  return settings;
}

using Json = nlohmann::ordered_json;
using Simulation = AppSettings::Simulation;

// Each member once, in file order: its key and its field.
template <class Owner, class T>
struct Member {
  const char* key;
  // A pointer to member, so one constant table serves whichever object is read or written.
  T Owner::*field;
};
// A setting without a row in one of these tables is neither written nor read.
constexpr Member<AppSettings, std::string> kTexts[] = {
    {"pay_server", &AppSettings::pay_server},
    {"data_server", &AppSettings::data_server},
    {"data_server_release", &AppSettings::data_server_release},
    {"data_server_debug", &AppSettings::data_server_debug},
    {"app_id", &AppSettings::app_id},
    {"reward_ad_unit", &AppSettings::reward_ad_unit},
    {"interstitial_ad_unit", &AppSettings::interstitial_ad_unit},
    {"banner_ad_unit", &AppSettings::banner_ad_unit},
    {"support_mail", &AppSettings::support_mail},
    {"social_page", &AppSettings::social_page},
    {"chat_invite", &AppSettings::chat_invite},
    {"rate_page", &AppSettings::rate_page},
};
constexpr Member<AppSettings, float> kNumbers[] = {
    {"advert_timeout_seconds", &AppSettings::advert_timeout_seconds},
};
constexpr Member<Simulation, std::string> kSimulationTexts[] = {
    {"purchase", &Simulation::purchase},
    {"reward_ad", &Simulation::reward_ad},
    {"interstitial_ad", &Simulation::interstitial_ad},
};
constexpr Member<Simulation, float> kSimulationNumbers[] = {
    {"answer_seconds", &Simulation::answer_seconds},
    {"advert_seconds", &Simulation::advert_seconds},
    {"late_seconds", &Simulation::late_seconds},
};

template <class Owner, class T, std::size_t N>
void WriteAll(Json& j, const Owner& owner, const Member<Owner, T> (&members)[N]) {
  // ordered_json keeps the order of insertion, so the file follows the tables.
  for (const auto& m : members) j[m.key] = owner.*m.field;
}

void AddWarning(std::string& warnings, const char* key) {
  warnings += std::string(warnings.empty() ? "" : ", ") + key;
}

// A text member takes a JSON text, a number member a finite number of at least 0.
template <class Owner, class T, std::size_t N>
void ReadAll(const Json& j, Owner& owner, const Member<Owner, T> (&members)[N],
             std::string& warnings) {
  for (const auto& m : members) {
    auto it = j.find(m.key);
    // An absent key leaves the field as it is, without a warning; FromJson has already put the
    // default there.
    if (it == j.end()) continue;
    if constexpr (std::is_same_v<T, std::string>) {
      if (it->is_string()) {
        owner.*m.field = it->template get<std::string>();
        continue;
      }
    } else {
      // 0 passes and -1 does not; a refused value leaves the default and adds the key to the
      // warnings.
      if (it->is_number() && std::isfinite(it->template get<double>()) &&
          it->template get<double>() >= 0) {
        owner.*m.field = it->template get<T>();
        continue;
      }
    }
    AddWarning(warnings, m.key);
  }
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  // The text goes to a file beside the target and is then renamed over it, so a failed write
  // leaves the target as it was.
  const auto tmp = path.string() + ".tmp";
  {
    // The inner block closes the stream before the rename, which Windows can refuse for an open
    // file.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f || !(f << text) || !f.flush()) return false;
  }
  // With an error code the rename reports failure through the result instead of throwing.
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

}  // namespace

// The reference is to the shared object, so a later Set or Load shows through it.
const AppSettings& AppSettings::Get() { return Current(); }
void AppSettings::Set(AppSettings settings) { Current() = std::move(settings); }

std::string AppSettings::ToJson() const {
  Json j;
  WriteAll(j, *this, kTexts);
  WriteAll(j, *this, kNumbers);
  // ordered_json keeps its members in a vector, so adding another member to j while sim is in use
  // could leave the reference dangling.
  Json& sim = j["simulation"];
  WriteAll(sim, simulation, kSimulationTexts);
  WriteAll(sim, simulation, kSimulationNumbers);
  return j.dump(2) + "\n";
}

bool AppSettings::FromJson(const std::string& text, AppSettings* out, std::string* error) {
  *out = AppSettings{};
  // The last argument turns exceptions off: broken text gives a discarded value, which fails the
  // object test just as "[]" does.
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) {
    if (error) *error = "not a JSON object";
    return false;
  }
  std::string warnings;
  ReadAll(j, *out, kTexts, warnings);
  ReadAll(j, *out, kNumbers, warnings);
  if (auto it = j.find("simulation"); it != j.end()) {
    if (it->is_object()) {
      ReadAll(*it, out->simulation, kSimulationTexts, warnings);
      ReadAll(*it, out->simulation, kSimulationNumbers, warnings);
    } else {
      AddWarning(warnings, "simulation");
    }
  }
  // Unusable members are only logged; the result is still true.
  if (!warnings.empty())
    engine::Log::Warning("[AppSettings] unusable value, the default is used: " + warnings);
  return true;
}

bool AppSettings::Load(const std::string& dir, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path path = fs::path(dir) / kFileName;
  std::string reason;
  bool ok = false;
  AppSettings read;
  std::error_code ec;
  if (fs::exists(path, ec)) {
    std::ifstream f(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    // A file that could not be opened has its fail bit set without the end-of-file bit.
    if (!f && !f.eof())
      reason = "cannot read " + path.string();
    else if (FromJson(text, &read, &reason))
      ok = true;
    else
      reason = path.string() + ": " + reason;
    if (!ok) {
      // Kept aside for the player to look at; the defaults take its place.
      const fs::path aside = path.string() + ".broken";
      // Moved before the defaults are written, as they go to the same path.
      fs::rename(path, aside, ec);
      engine::Log::Error("[AppSettings] " + reason +
                         "; the defaults are used (the file is kept as " +
                         aside.filename().string() + ")");
    }
  } else {
    reason = path.string() + " is missing; written with the defaults";
    engine::Log::Info("[AppSettings] " + reason);
  }
  if (!ok) {
    read = AppSettings{};
    fs::create_directories(path.parent_path(), ec);
    if (!WriteFile(path, read.ToJson()))
      engine::Log::Warning("[AppSettings] cannot write " + path.string());
  }
  // The defaults come into use even when they could not be written to disk.
  Current() = read;
  // Empty after a good read, so the caller's old text is cleared.
  if (error) *error = reason;
  return ok;
}

}  // namespace game
