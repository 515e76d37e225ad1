#pragma once
// The game clock (UTC seconds since 1970) and the day tests built on it.
#include <chrono>
#include <cstdint>
#include <functional>

namespace game {

class TimeTool {
 public:
  // Seconds added to the device's UTC clock to give the game clock.
  static inline std::int64_t timeDelta = 0;
  // Minutes to subtract from local time to get UTC: -480 is UTC+8.
  static inline std::int32_t timeZoneOffset = -480;

  // The device's UTC clock in (fractional) seconds since 1970. Tests set their own.
  using Clock = std::function<double()>;
  static void SetClock(Clock clock);
  static void ResetClock();

  // Whole seconds since 1970-01-01 00:00 UTC (rounded to the nearest) plus timeDelta.
  static std::int32_t GetTimeStamp();
  // The game clock as a UTC time point.
  static std::chrono::sys_seconds GetUTCNow();
  // Whether `stamp` falls on the same calendar day as the game clock in the zone of
  // timeZoneOffset.
  static bool IsToday(std::int64_t stamp);
  // Both stamps on one calendar day of that zone.
  static bool IsSameDay(std::int64_t a, std::int64_t b);
  // The UTC stamp at which the zone's calendar day of `stamp` begins.
  static std::int64_t DayStart(std::int64_t stamp);
};

}  // namespace game
