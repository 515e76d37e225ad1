/*
 * Sends error reports and plain posts through ServerUtil and NetworkManager to a loopback server,
 * then checks what arrived, how often and when. Frames are stepped by hand and the pauses between
 * retries are read from the engine's unscaled clock, so seconds of game time need no real waiting.
 * Retry counts, the report allowance and ServerUtil's settings are shared between calls, so the
 * fixture resets them around each test. A report needs a base address from Configure first. The
 * last tests check ServerUtil's host, id and config lookups without any traffic.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/PlayerLoop.h"
#include "foundation/Singleton.h"
#include "platform/NetworkManager.h"
#include "platform/ServerUtil.h"
#include "support/LoopbackServer.h"

namespace game {
namespace {

using engine::PlayerLoop;
using engine::Time;
using engine::WebRequest;
using test::LoopbackServer;
using test::WaitForNetwork;

class ErrorReportTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // ServerUtil's address, debug switch and config list are static, so they are put back by hand
  // along with the fresh start.
  void TearDown() override {
    Fresh();
    ServerUtil::Configure("", "");
    ServerUtil::bIsDebug = false;
    ServerUtil::abList = nullptr;
  }
  // Drops the frame state and the singletons. It is also called between the cases of one test, so
  // that a case does not inherit the work of the one before.
  static void Fresh() {
    PlayerLoop::Reset();
    SingletonRegistry::ResetAll();
  }

  // Steps frames (each once the network is idle) until `done` holds, noting the game's real
  // clock in the frame each request reached the server.
  static std::vector<double> Drive(const LoopbackServer& server, const std::function<bool()>& done,
                                   int maxFrames = 900) {
    // Holds one time per request, in order of arrival; requests that came in the same frame share
    // the same value. The default limit of 900 frames is 30 s of game time, and reaching it is no
    // failure here, so callers check the outcome themselves.
    std::vector<double> sent;
    for (int i = 0; i < maxFrames; ++i) {
      // Waiting for the network before each look ties an arrival to a frame and not to the speed
      // of the machine.
      WaitForNetwork();
      while (sent.size() < server.count()) sent.push_back(Time::unscaledTimeAsDouble());
      // Checked before the step, so no further frame runs once the condition holds.
      if (done()) break;
      PlayerLoop::Step(1.f / 30.f);
    }
    return sent;
  }

  // Posts once through the helper; returns the request its callback got (null if none).
  static std::shared_ptr<WebRequest> PostOnce(const LoopbackServer& server,
                                              std::vector<double>* sent = nullptr,
                                              double* answeredAt = nullptr) {
    std::shared_ptr<WebRequest> got;
    NetworkManager::Instance()->Post(server.Url("/appdata/json"), "{}", [&](const auto& r) {
      got = r;
      if (answeredAt) *answeredAt = Time::unscaledTimeAsDouble();
    });
    // Six attempts with their pauses take about 5 s of game time, well inside the default limit.
    auto s = Drive(server, [&] { return got != nullptr; });
    if (sent) *sent = s;
    return got;
  }
};

// Sends two reports with different values, so that each field can be traced to the argument that
// fills it.
TEST_F(ErrorReportTest, ReportCarriesItsFieldsInOrder) {
  LoopbackServer server;
  ServerUtil::Configure(server.Url("/"), "1234");
  using namespace std::chrono;
  // The clock is read in whole seconds before and after, and the report's own time must lie
  // between them, with one second to spare at the end.
  const auto before = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  ServerUtil::LogErrorEvent("1001001", "y", 0, "x", 7, 0);
  ServerUtil::LogErrorEvent("1001001", "trace", 3, "bad \xff text", 0, 5);
  Drive(server, [&] { return server.count() == 2; });
  const auto after = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();

  auto got = server.received();
  // The entries are indexed below, so a missing report has to end the test here.
  ASSERT_EQ(got.size(), 2u);
  // The two posts run side by side and may arrive in either order.
  if (got[0].body.find("\"trace\"") != std::string::npos) std::swap(got[0], got[1]);
  EXPECT_EQ(got[0].method, "POST");
  EXPECT_EQ(got[0].path, "/appdata/json");
  EXPECT_EQ(got[0].contentType, "application/json");
  // The ordered parser keeps the keys as they were sent; the plain one sorts them, and the check
  // of their order would mean nothing.
  auto body = nlohmann::ordered_json::parse(got[0].body);
  std::vector<std::string> keys;
  for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"event_id", "value", "time", "user_level", "gold",
                                            "point", "version", "app_id", "user_id"}));
  EXPECT_EQ(body["event_id"], "1001001");
  EXPECT_EQ(body["value"], "y");
  EXPECT_EQ(body["gold"], "x");
  EXPECT_EQ(body["user_level"], 0);
  EXPECT_EQ(body["point"], 0);
  // The first call passed 7 as its fifth argument, yet version reads 0; point follows the sixth,
  // as the 5 in the second report shows.
  EXPECT_EQ(body["version"], 0);
  EXPECT_EQ(body["app_id"], "1234");
  EXPECT_EQ(body["user_id"], "");
  EXPECT_GE(body["time"].get<std::int64_t>(), before);
  EXPECT_LE(body["time"].get<std::int64_t>(), after + 1);

  // Text that is not UTF-8 still leaves as a valid report.
  auto second = nlohmann::json::parse(got[1].body);
  EXPECT_EQ(second["user_level"], 3);
  EXPECT_EQ(second["point"], 5);
  // The lone byte FF cannot occur in UTF-8 and arrives as EF BF BD, the replacement character
  // U+FFFD.
  EXPECT_EQ(second["gold"], "bad \xEF\xBF\xBD text");
}

// The server is running but its address is never given to ServerUtil, so neither a retry record
// nor a running request may appear.
TEST_F(ErrorReportTest, NoBaseAddressSendsNothing) {
  LoopbackServer server;
  ServerUtil::LogErrorEvent("1001001", "y", 0, "x", 0, 0);
  PlayerLoop::Step(1.f / 30.f);
  EXPECT_EQ(NetworkManager::dicRecordRequestCount().size(), 0u);
  EXPECT_EQ(WebRequest::RunningCount(), 0);
}

TEST_F(ErrorReportTest, AnySuccessStatusEndsThePost) {
  struct Case {
    std::vector<int> statuses;
    std::size_t requests;
    int status;  // of the request handed back
    int retriesCounted;
  };
  // The server gives the listed answers in turn. For {404, 302, 200} the 404 fails the first
  // attempt, the 302 would have ended a first attempt but not a retry, and the 200 ends the post:
  // three requests, two of them retries.
  for (const Case& c : {Case{{201}, 1, 201, 0},               // first attempt: below 400
                        Case{{302}, 1, 302, 0},               //
                        Case{{500, 200}, 2, 200, 1},          // first retry succeeds
                        Case{{503, 204}, 2, 204, 1},          // any 2xx ends the retries
                        Case{{404, 302, 200}, 3, 200, 2}}) {  // a retry needs a 2xx
    Fresh();
    LoopbackServer server(c.statuses);
    auto got = PostOnce(server);
    ASSERT_TRUE(got) << c.status;
    EXPECT_EQ(server.count(), c.requests) << c.status;
    EXPECT_EQ(got->responseCode(), c.status);
    EXPECT_EQ(got->timeout, 180);
    EXPECT_EQ(got->GetRequestHeader("Content-Type"), "application/json");
    // The record holds retries and not requests, so a post that succeeds at once reads 0 here.
    EXPECT_EQ(NetworkManager::dicRecordRequestCount()[server.Url("/appdata/json")],
              c.retriesCounted);
  }
}

// With every answer a 500, the requests leave at about 0, 0, 1, 2, 3 and 4 s and the callback
// comes at about 5 s.
TEST_F(ErrorReportTest, FailedPostsRetryFiveTimesPerAddressWithRealTimePauses) {
  LoopbackServer server({500});
  Time::SetTimeScale(0.f);  // the game paused: the pauses still run
  std::vector<double> sent;
  double answeredAt = 0;
  auto got = PostOnce(server, &sent, &answeredAt);
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->isHttpError());
  EXPECT_EQ(got->responseCode(), 500);
  ASSERT_EQ(sent.size(), 6u);         // the first attempt and five retries
  EXPECT_LT(sent[1] - sent[0], 0.1);  // the first retry at once
  for (std::size_t i = 2; i < sent.size(); ++i) {
    // A pause ends on the first frame at or after one second, so the gap may run over by a frame;
    // the small tolerance covers the rounding of summed frame times.
    EXPECT_GE(sent[i] - sent[i - 1], 1.0 - 1e-4) << i;
    EXPECT_LT(sent[i] - sent[i - 1], 1.1) << i;
  }
  EXPECT_GE(answeredAt - sent.back(), 1.0 - 1e-4);  // the last failed retry pauses too

  // The budget is spent for the run: later posts to the address are not retried.
  for (int i = 0; i < 5; ++i) {
    // With no retries left a post makes exactly one request, and its callback still gets the
    // failed answer.
    const std::size_t before = server.count();
    ASSERT_TRUE(PostOnce(server));
    EXPECT_EQ(server.count(), before + 1);
  }
  EXPECT_EQ(NetworkManager::dicRecordRequestCount()[server.Url("/appdata/json")], 5);

  // Another address has its own budget.
  LoopbackServer other({500, 200});
  // The count is kept by full address, and a second server has another one, so its single retry is
  // allowed.
  ASSERT_TRUE(PostOnce(other));
  EXPECT_EQ(other.count(), 2u);
}

TEST_F(ErrorReportTest, PostsRunningTogetherShareOneBudget) {
  LoopbackServer server({500});
  int answered = 0;
  for (int i = 0; i < 3; ++i)
    NetworkManager::Instance()->Post(server.Url("/appdata/json"), "{}",
                                     [&](const auto&) { ++answered; });
  Drive(server, [&] { return answered == 3; });
  EXPECT_EQ(answered, 3);
  // Three first attempts plus five retries shared between them make 8; a budget for each post
  // would make 18.
  EXPECT_EQ(server.count(), 3u + 5u);
}

// The hook turns logged errors into reports, so a failed report that was itself logged as an error
// would start another one, and so on without end.
TEST_F(ErrorReportTest, FailingReportDoesNotReportItself) {
  LoopbackServer server({500});
  ServerUtil::Configure(server.Url("/"), "1");
  // What the start-up's log hook does with errors, assertions and exceptions.
  engine::Application::AddLogMessageReceived(
      [](const std::string& message, const std::string& stack, engine::LogType type) {
        if (type != engine::LogType::Warning && type != engine::LogType::Log)
          ServerUtil::LogErrorEvent("1001001", stack, 0, message, 0, 0);
      });
  engine::Log::Warning("a warning is not reported");
  engine::Log::Error("boom");
  // The condition never holds, so all 400 frames run, about 13 s of game time against some 5 s of
  // retries.
  Drive(
      server, [] { return false; }, 400);  // well past the retries and their pauses
  // One report with its five retries; a report about the failure would add to the count and carry
  // another text in "gold".
  EXPECT_EQ(server.count(), 6u);
  for (const auto& r : server.received()) EXPECT_EQ(nlohmann::json::parse(r.body)["gold"], "boom");
}

TEST_F(ErrorReportTest, ReportsAreCappedPerMinute) {
  LoopbackServer server;
  ServerUtil::Configure(server.Url("/"), "1");
  // Sends three more than the allowance in a single frame and numbers them in the message.
  for (int i = 0; i < ServerUtil::ReportsPerMinute + 3; ++i)
    ServerUtil::LogErrorEvent("1001001", "", 0, std::to_string(i), 0, 0);
  // No request is running before the first one starts either, so the condition also asks for at
  // least one arrival.
  Drive(server, [&] { return WebRequest::RunningCount() == 0 && server.count() > 0; });
  // Five more frames give a report beyond the cap the chance to show itself.
  Drive(
      server, [] { return false; }, 5);
  EXPECT_EQ(server.count(), static_cast<std::size_t>(ServerUtil::ReportsPerMinute));

  PlayerLoop::Step(60.f);  // a minute later the allowance is back
  ServerUtil::LogErrorEvent("1001001", "", 0, "later", 0, 0);
  Drive(server, [&] { return server.count() > std::size_t(ServerUtil::ReportsPerMinute); });
  ASSERT_EQ(server.count(), ServerUtil::ReportsPerMinute + 1u);
  EXPECT_EQ(nlohmann::json::parse(server.received().back().body)["gold"], "later");
}

TEST_F(ErrorReportTest, HostFollowsTheDebugSwitch) {
  // The addresses come with and without a final slash: one is added where it is missing and an
  // existing one is not doubled.
  ServerUtil::Configure("https://fb.test", "1", "https://rel.test", "https://dbg.test/");
  EXPECT_EQ(ServerUtil::host_fb, "https://fb.test/");
  EXPECT_EQ(ServerUtil::host(), "https://rel.test/");
  ServerUtil::bIsDebug = true;
  EXPECT_EQ(ServerUtil::host(), "https://dbg.test/");
}

TEST_F(ErrorReportTest, SelfNeedsTwoEqualIdsThatAreNotEmpty) {
  // The user id stays empty, so no id is the player's own.
  EXPECT_EQ(ServerUtil::userId, "");
  // The empty id equals the empty user id, yet must not count as the player's own.
  EXPECT_FALSE(ServerUtil::IsSelf(""));
  EXPECT_FALSE(ServerUtil::IsSelf("42"));
}

TEST_F(ErrorReportTest, RemoteConfigIsTheFirstChildWithTheIdAsText) {
  EXPECT_EQ(ServerUtil::GetRemoteConfigByCfgId(7), nullptr);  // never filled
  // The list mixes usable entries with a bare number and an object without an id, which are passed
  // over. The id 7 appears twice to show that the first one wins, and 8 is a number to show that
  // it is compared as text.
  ServerUtil::abList = nlohmann::json::parse(R"([
    {"cfg_id": "7", "v": 1}, 3, {"v": 0}, {"cfg_id": 8, "v": 2},
    {"cfg_id": "7", "v": 3}, {"cfg_id": 8.5, "v": 4}])");
  struct Case {
    std::string id;
    int v;  // 0: none
  };
  for (const Case& c : {Case{"7", 1}, Case{"8", 2}, Case{"9", 0}, Case{"8.5", 4}, Case{"", 0}}) {
    const nlohmann::json* got = ServerUtil::GetRemoteConfigByCfgId(c.id);
    EXPECT_EQ(got ? (*got)["v"].get<int>() : 0, c.v) << c.id;
  }
  // A numeric id finds the same entry as the text "8".
  const nlohmann::json* byNumber = ServerUtil::GetRemoteConfigByCfgId(8);
  ASSERT_NE(byNumber, nullptr);
  EXPECT_EQ((*byNumber)["v"], 2);
  // An object's members are its children too.
  ServerUtil::abList = nlohmann::json::parse(R"({"a": {"cfg_id": "5", "v": 9}})");
  ASSERT_NE(ServerUtil::GetRemoteConfigByCfgId(5), nullptr);
  // A plain text has no children, so the lookup ends in null instead of failing.
  ServerUtil::abList = "text";
  EXPECT_EQ(ServerUtil::GetRemoteConfigByCfgId(5), nullptr);
}

}  // namespace
}  // namespace game
