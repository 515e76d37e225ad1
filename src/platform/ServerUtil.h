#pragma once
// The error report to the maker's data server. The server's base address and the app id are
// settings handed over at start-up; until a base address is set no report is sent.
#include <string>

namespace game {

class ServerUtil {
 public:
  // Base address of the data server (ending in "/") and the app id there.
  static inline std::string host_fb;
  static inline std::string appId;
  static inline const std::string userId;
  static inline const int version = 1;

  // At most this many reports leave in one minute of real time; the rest are dropped.
  static constexpr int ReportsPerMinute = 10;

  // Sets the two settings; a "/" is added to a base address that lacks it.
  static void Configure(const std::string& baseAddress, const std::string& applicationId);

  // Posts one report to host_fb + "appdata/json" (`diamond` is not carried). A report that
  // fails is logged as a warning, so that it never reports itself.
  static void LogErrorEvent(const std::string& event_id, const std::string& value, int user_level,
                            const std::string& gold, int diamond, int point);
};

}  // namespace game
