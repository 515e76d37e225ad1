/*
 * Holds the data server settings, looks up entries of the remote configuration and sends error
 * reports. Configure has to run first, because a report is given up while host_fb is empty. A
 * report then passes the per-minute allowance, is filled in as a ReqErrorInfoData and goes out
 * through NetworkManager. The allowance lives in one window shared by all callers.
 */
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
  // A static initialiser runs once, so the reset is registered on first use only, however often
  // Window is called.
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
  // A window starts with its first report, not on the clock's minute: opened at 5.0, it still
  // counts at 64.9 and is replaced at 65.0. A clock that has gone back also opens a new one.
  if (!w.open || now < w.start || now - w.start >= 60.0) w = RateWindow{now, 0, true, false};
  if (w.sent >= ServerUtil::ReportsPerMinute) {
    // With an allowance of 10, the eleventh report logs the warning and later ones in the window
    // are dropped silently.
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

std::string WithSlash(std::string address) {
  // An empty address stays empty, which LogErrorEvent relies on to see that no server is set.
  if (!address.empty() && address.back() != '/') address += '/';
  return address;
}

std::int64_t UtcSecondsNow() {
  using namespace std::chrono;
  // Rounds to the nearest second: 10.6 becomes 11.
  return std::llround(duration<double>(system_clock::now().time_since_epoch()).count());
}
}  // namespace

void ServerUtil::Configure(const std::string& baseAddress, const std::string& applicationId,
                           const std::string& releaseAddress, const std::string& debugAddress) {
  host_fb = WithSlash(baseAddress);
  appId = applicationId;
  host_release = WithSlash(releaseAddress);
  host_debug = WithSlash(debugAddress);
}

const std::string& ServerUtil::host() { return bIsDebug ? host_debug : host_release; }

bool ServerUtil::IsSelf(const std::string& otherUserId) {
  return !otherUserId.empty() && !userId.empty() && otherUserId == userId;
}

const nlohmann::json* ServerUtil::GetRemoteConfigByCfgId(const std::string& cfgId) {
  // A list that was never filled is JSON null and ends here. The pointer returned below points
  // into abList, so it must not be kept across a change of the list.
  if (!abList.is_structured()) return nullptr;
  for (const nlohmann::json& child : abList) {
    if (!child.is_object()) continue;
    auto it = child.find("cfg_id");
    if (it == child.end()) continue;
    // A text id compares as it stands, a number by its decimal text.
    const bool match = it->is_string() ? it->get_ref<const std::string&>() == cfgId
                                       : it->is_number() && it->dump() == cfgId;
    if (match) return &child;
  }
  return nullptr;
}

const nlohmann::json* ServerUtil::GetRemoteConfigByCfgId(std::int64_t cfgId) {
  return GetRemoteConfigByCfgId(std::to_string(cfgId));
}

void ServerUtil::LogErrorEvent(const std::string& event_id, const std::string& value,
                               int user_level, const std::string& gold, int /*diamond*/,
                               int point) {
  // The address is tested first, so a report without a server uses up none of the allowance.
  if (host_fb.empty() || !TakeReport()) return;
  ReqErrorInfoData data;
  data.user_id = userId;
  data.event_id = event_id;
  data.value = value;
  data.time = UtcSecondsNow();
  data.user_level = user_level;
  data.gold = gold;
  data.point = point;
  // Replaces the version that the constructor took from ServerUtil; error reports carry 0.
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
