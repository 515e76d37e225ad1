#include "config/AppSettings.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"

namespace game {
namespace {

AppSettings& Current() {
  static AppSettings settings;
  return settings;
}

using Json = nlohmann::ordered_json;

template <class T>
void Read(const Json& j, const char* key, T& field, std::string& warnings) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) {
      field = it->get<std::string>();
      return;
    }
  } else {
    if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0) {
      field = it->get<T>();
      return;
    }
  }
  warnings += std::string(warnings.empty() ? "" : ", ") + key;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  const auto tmp = path.string() + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f || !(f << text) || !f.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

}  // namespace

const AppSettings& AppSettings::Get() { return Current(); }
void AppSettings::Set(AppSettings settings) { Current() = std::move(settings); }

std::string AppSettings::ToJson() const {
  Json j;
  j["pay_server"] = pay_server;
  j["data_server"] = data_server;
  j["data_server_release"] = data_server_release;
  j["data_server_debug"] = data_server_debug;
  j["app_id"] = app_id;
  j["reward_ad_unit"] = reward_ad_unit;
  j["interstitial_ad_unit"] = interstitial_ad_unit;
  j["banner_ad_unit"] = banner_ad_unit;
  j["support_mail"] = support_mail;
  j["social_page"] = social_page;
  j["rate_page"] = rate_page;
  j["advert_timeout_seconds"] = advert_timeout_seconds;
  Json& s = j["simulation"];
  s["purchase"] = simulation.purchase;
  s["reward_ad"] = simulation.reward_ad;
  s["interstitial_ad"] = simulation.interstitial_ad;
  s["answer_seconds"] = simulation.answer_seconds;
  s["advert_seconds"] = simulation.advert_seconds;
  s["late_seconds"] = simulation.late_seconds;
  return j.dump(2) + "\n";
}

bool AppSettings::FromJson(const std::string& text, AppSettings* out, std::string* error) {
  *out = AppSettings{};
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) {
    if (error) *error = "not a JSON object";
    return false;
  }
  std::string warnings;
  Read(j, "pay_server", out->pay_server, warnings);
  Read(j, "data_server", out->data_server, warnings);
  Read(j, "data_server_release", out->data_server_release, warnings);
  Read(j, "data_server_debug", out->data_server_debug, warnings);
  Read(j, "app_id", out->app_id, warnings);
  Read(j, "reward_ad_unit", out->reward_ad_unit, warnings);
  Read(j, "interstitial_ad_unit", out->interstitial_ad_unit, warnings);
  Read(j, "banner_ad_unit", out->banner_ad_unit, warnings);
  Read(j, "support_mail", out->support_mail, warnings);
  Read(j, "social_page", out->social_page, warnings);
  Read(j, "rate_page", out->rate_page, warnings);
  Read(j, "advert_timeout_seconds", out->advert_timeout_seconds, warnings);
  if (auto it = j.find("simulation"); it != j.end()) {
    if (it->is_object()) {
      Simulation& s = out->simulation;
      Read(*it, "purchase", s.purchase, warnings);
      Read(*it, "reward_ad", s.reward_ad, warnings);
      Read(*it, "interstitial_ad", s.interstitial_ad, warnings);
      Read(*it, "answer_seconds", s.answer_seconds, warnings);
      Read(*it, "advert_seconds", s.advert_seconds, warnings);
      Read(*it, "late_seconds", s.late_seconds, warnings);
    } else {
      warnings += std::string(warnings.empty() ? "" : ", ") + "simulation";
    }
  }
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
    if (!f && !f.eof())
      reason = "cannot read " + path.string();
    else if (FromJson(text, &read, &reason))
      ok = true;
    else
      reason = path.string() + ": " + reason;
    if (!ok) {
      // Kept aside for the player to look at; the defaults take its place.
      const fs::path aside = path.string() + ".broken";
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
  Current() = read;
  if (error) *error = reason;
  return ok;
}

}  // namespace game
