#include "platform/ServerUtil.h"

#include <chrono>
#include <cmath>

#include "engine/core/Time.h"
#include "foundation/LogTap.h"
#include "foundation/Singleton.h"
#include "platform/NetworkManager.h"
#include "platform/ReqErrorInfoData.h"

namespace game {
namespace {
// The reports of the current minute.
struct RateWindow {
  double start = 0.0;
  int sent = 0;
  bool open = false;
  bool warned = false;
};
RateWindow& Window() {
  static RateWindow window;
  static const bool registered = [] {
    SingletonRegistry::Register([] { window = RateWindow{}; });
    return true;
  }();
  (void)registered;
  return window;
}

// Takes one report from this minute's allowance; false once it is spent.
bool TakeReport() {
  RateWindow& w = Window();
  const double now = engine::Time::unscaledTimeAsDouble();
  if (!w.open || now < w.start || now - w.start >= 60.0) w = RateWindow{now, 0, true, false};
  if (w.sent >= ServerUtil::ReportsPerMinute) {
    if (!w.warned)
      WriteLog(LogKind::Warning,
               "[ServerUtil] too many error reports: the rest of this minute's "
               "are dropped");
    w.warned = true;
    return false;
  }
  ++w.sent;
  return true;
}

std::int64_t UtcSecondsNow() {
  using namespace std::chrono;
  return std::llround(duration<double>(system_clock::now().time_since_epoch()).count());
}
}  // namespace

void ServerUtil::Configure(const std::string& baseAddress, const std::string& applicationId) {
  host_fb = baseAddress;
  if (!host_fb.empty() && host_fb.back() != '/') host_fb += '/';
  appId = applicationId;
}

void ServerUtil::LogErrorEvent(const std::string& event_id, const std::string& value,
                               int user_level, const std::string& gold, int /*diamond*/,
                               int point) {
  if (host_fb.empty() || !TakeReport()) return;
  ReqErrorInfoData data;
  data.user_id = userId;
  data.event_id = event_id;
  data.value = value;
  data.time = UtcSecondsNow();
  data.user_level = user_level;
  data.gold = gold;
  data.point = point;
  data.version = 0;
  NetworkManager::Instance()->Post(
      host_fb + "appdata/json", data.ToString(),
      [](const std::shared_ptr<engine::WebRequest>& request) {
        if (request->isNetworkError() || request->isHttpError())
          WriteLog(LogKind::Warning,
                   "[ServerUtil] error report not delivered: " + request->error());
      });
}

}  // namespace game
