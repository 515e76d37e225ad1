#pragma once
// The error report to the maker's data server. The server's base address and the app id are
// settings handed over at start-up; until a base address is set no report is sent.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

class ServerUtil {
 public:
  // Base address of the data server (ending in "/") and the app id there.
  static inline std::string host_fb;
  static inline std::string appId;
  // Two further server base addresses (settings); only `host` reads them.
  static inline std::string host_release;
  static inline std::string host_debug;
  static inline bool bIsDebug = false;
  // The remote configuration list; nothing fills it yet.
  static inline nlohmann::json abList;
  static inline const std::string userId;
  static inline const int version = 1;

  // At most this many reports leave in one minute of real time; the rest are dropped.
  static constexpr int ReportsPerMinute = 10;

  // Sets the settings; a "/" is added to a base address that lacks it.
  static void Configure(const std::string& baseAddress, const std::string& applicationId,
                        const std::string& releaseAddress = "",
                        const std::string& debugAddress = "");

  // host_debug when bIsDebug, else host_release.
  static const std::string& host();

  // True when both ids are non-empty and equal.
  static bool IsSelf(const std::string& otherUserId);

  // The first child of abList whose "cfg_id" reads as the id; null when there is none.
  static const nlohmann::json* GetRemoteConfigByCfgId(const std::string& cfgId);
  static const nlohmann::json* GetRemoteConfigByCfgId(std::int64_t cfgId);

  // Posts one report to host_fb + "appdata/json" (`diamond` is not carried). A report that
  // fails is logged as a warning, so that it never reports itself.
  static void LogErrorEvent(const std::string& event_id, const std::string& value, int user_level,
                            const std::string& gold, int diamond, int point);
};

}  // namespace game
