#pragma once
// The build's settings: server addresses, the application id, advert unit ids, support links
// and what the simulated store and advert network answer on the desktop. Read from
// "settings.json" in the writable data folder; a missing file is written with the defaults, a
// broken one is reported, kept aside (".broken") and replaced by the defaults. The defaults point
// nowhere real.
#include <string>

namespace game {

struct AppSettings {
  // The pay server's HTTPS base address; purchases name base + "/v1/ext/payNotify/success".
  std::string pay_server = "https://pay.example.invalid";
  // The data server's base addresses, each ending in "/"; error reports go to data_server.
  std::string data_server = "https://data.example.invalid/";
  std::string data_server_release = "https://release.example.invalid/";
  std::string data_server_debug = "https://debug.example.invalid/";
  // The game's application id at the data server.
  std::string app_id = "1000";
  // Advert unit ids, one per advert kind.
  std::string reward_ad_unit = "ca-app-pub-0000000000000000/0000000001";
  std::string interstitial_ad_unit = "ca-app-pub-0000000000000000/0000000002";
  std::string banner_ad_unit = "ca-app-pub-0000000000000000/0000000003";
  // Support links and address.
  std::string support_mail = "support@example.invalid";
  std::string social_page = "https://social.example.invalid/convoy";
  // The chat server's invitation link.
  std::string chat_invite = "https://chat.example.invalid/convoy";
  std::string rate_page = "https://store.example.invalid/convoy";
  // Real seconds after which an unanswered rewarded advert is given up.
  float advert_timeout_seconds = 60.f;

  // The desktop's simulated SDK: the outcome of each kind of request ("success", "failure",
  // "cancel", "not_ready", "no_reward", "never", "duplicate", "late") and its real-time delays.
  struct Simulation {
    std::string purchase = "success";
    std::string reward_ad = "success";
    std::string interstitial_ad = "success";
    float answer_seconds = 0.2f;
    float advert_seconds = 1.5f;
    float late_seconds = 120.f;
  } simulation;

  static constexpr const char* kFileName = "settings.json";

  // The settings in use (the defaults until Load or Set).
  static const AppSettings& Get();
  static void Set(AppSettings settings);
  // Reads dir/settings.json into the settings in use. False when the file was missing or
  // broken and the defaults were used (and written); a member missing or of the wrong type
  // takes its default, with a warning.
  static bool Load(const std::string& dir, std::string* error = nullptr);

  // The JSON text of these settings, and the settings of a JSON text (false, defaults and the
  // reason when it is not a JSON object).
  std::string ToJson() const;
  static bool FromJson(const std::string& text, AppSettings* out, std::string* error = nullptr);
};

}  // namespace game
