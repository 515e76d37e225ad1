/*
 * Reads seconds from a replaceable clock, shifts them by timeDelta, and compares days by the stamp
 * at which each begins. The current time is taken through GetTimeStamp, so a replaced clock also
 * affects GetUTCNow and IsToday.
 */
#include "foundation/TimeTool.h"

#include <cmath>

namespace game {
namespace {
double SystemSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

TimeTool::Clock& CurrentClock() {
  static TimeTool::Clock clock = SystemSeconds;
  return clock;
}
}  // namespace

void TimeTool::SetClock(Clock clock) {
  // An empty function selects the system clock, because calling an empty std::function throws.
  CurrentClock() = clock ? std::move(clock) : Clock(SystemSeconds);
}

void TimeTool::ResetClock() { CurrentClock() = SystemSeconds; }

std::int32_t TimeTool::GetTimeStamp() {
  std::int64_t now = std::llround(CurrentClock()()) + timeDelta;
  return static_cast<std::int32_t>(now);
}

std::chrono::sys_seconds TimeTool::GetUTCNow() {
  return std::chrono::sys_seconds(std::chrono::seconds(GetTimeStamp()));
}

std::int64_t TimeTool::DayStart(std::int64_t stamp) {
  constexpr std::int64_t kDay = 86400;
  const std::int64_t z = static_cast<std::int64_t>(timeZoneOffset) * 60;
  // With timeZoneOffset -480, z is -28800; stamp 0 leaves rem 28800, so the day began at -28800,
  // midnight in UTC+8.
  std::int64_t rem = (stamp - z) % kDay;
  // The C++ remainder takes the sign of the dividend, so a negative one is moved into 0 to 86399.
  if (rem < 0) rem += kDay;
  return stamp - rem;
}

bool TimeTool::IsSameDay(std::int64_t a, std::int64_t b) { return DayStart(a) == DayStart(b); }

bool TimeTool::IsToday(std::int64_t stamp) { return IsSameDay(stamp, GetTimeStamp()); }

}  // namespace game
