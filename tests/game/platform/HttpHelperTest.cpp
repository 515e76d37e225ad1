// The HTTP helper's GET, file download and PUT upload against a loopback server: what is sent,
// what each callback gets, and that it gets it once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "engine/script/PlayerLoop.h"
#include "foundation/Singleton.h"
#include "platform/NetworkManager.h"
#include "support/LoopbackServer.h"

namespace game {
namespace {

using engine::WebRequest;
using test::LoopbackServer;
using test::StepUntil;
namespace fs = std::filesystem;

// Fixture that gives each test a reset player loop and reset singletons, before and after, so that
// no request or manager of one test reaches the next. Downloads go to a directory named with the
// process id, so test processes running side by side do not write into each other's files.
class HttpHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fresh();
    dir_ = fs::temp_directory_path() / ("http_helper_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    Fresh();
    // With an error_code given, remove_all reports a failure there instead of throwing, so a
    // failed clean-up does not fail the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  static void Fresh() {
    engine::PlayerLoop::Reset();
    SingletonRegistry::ResetAll();
  }
  // Binary mode keeps line ends as they were written. A file that cannot be opened reads as an
  // empty string, so a missing download shows up as a failed comparison.
  static std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Counts the calls of a request callback and keeps the last request.
  struct Calls {
    int count = 0;
    std::shared_ptr<WebRequest> request;
    // The callback keeps a pointer to this object, so the object has to stay in place until the
    // request is over.
    NetworkManager::ResultCallback Callback() {
      return [this](const std::shared_ptr<WebRequest>& r) {
        ++count;
        request = r;
      };
    }
  };
  // Steps until the callback ran, then a few frames more to see it not run again.
  static void Finish(const Calls& calls) {
    // A failed ASSERT returns from this helper only, not from the test, so callers check `request`
    // themselves before they use it.
    ASSERT_TRUE(StepUntil([&] { return calls.count > 0; }));
    StepUntil([] { return false; }, 5);
    EXPECT_EQ(calls.count, 1);
  }

  fs::path dir_;
};

TEST_F(HttpHelperTest, GetHandsTheFinishedRequestOnceAndErrorsAreNotRetried) {
  struct Case {
    int status;
    bool httpError;
  };
  for (const Case& c : {Case{200, false}, Case{404, true}, Case{500, true}}) {
    SCOPED_TRACE(c.status);
    // Resets the loop and the manager for each status, so the request records checked below come
    // from this row alone.
    Fresh();
    LoopbackServer server({c.status});
    Calls calls;
    NetworkManager::Instance()->Get(server.Url("/news"), calls.Callback());
    Finish(calls);
    ASSERT_TRUE(calls.request);
    EXPECT_EQ(calls.request->responseCode(), c.status);
    EXPECT_EQ(calls.request->isHttpError(), c.httpError);
    // The body is handed over for 404 and 500 too, not just for 200.
    EXPECT_EQ(calls.request->downloadText(), "reply 0");
    // One received request after the extra frames is what shows that an error status was not tried
    // again.
    ASSERT_EQ(server.count(), 1u);
    EXPECT_EQ(server.received()[0].method, "GET");
    EXPECT_EQ(server.received()[0].path, "/news");
    EXPECT_TRUE(NetworkManager::dicRecordRequestCount().empty());
  }
}

TEST_F(HttpHelperTest, DownloadWritesTheFileOnlyWhenItSucceeds) {
  const fs::path file = dir_ / "notice.txt";
  {
    LoopbackServer server;
    Calls calls;
    NetworkManager::Instance()->DownloadFile(server.Url("/notice"), file.string(),
                                             calls.Callback());
    Finish(calls);
    ASSERT_TRUE(calls.request);
    EXPECT_EQ(calls.request->result(), WebRequest::Result::Success);
    EXPECT_EQ(ReadAll(file), "reply 0");
  }
  // An error page leaves the earlier file as it was.
  LoopbackServer failing({503});
  Calls calls;
  NetworkManager::Instance()->DownloadFile(failing.Url("/notice"), file.string(), calls.Callback());
  Finish(calls);
  ASSERT_TRUE(calls.request);
  EXPECT_TRUE(calls.request->isHttpError());
  EXPECT_EQ(ReadAll(file), "reply 0");
}

TEST_F(HttpHelperTest, UploadPutsTheBytesWithoutAContentTypeAndReportsSuccess) {
  struct Case {
    int status;
    bool ok;
  };
  for (const Case& c : {Case{200, true}, Case{201, true}, Case{403, false}}) {
    SCOPED_TRACE(c.status);
    LoopbackServer server({c.status});
    int calls = 0;
    std::optional<bool> got;
    // The explicit length keeps the zero byte: built from the literal alone, the string would end
    // after "a". The body check below compares all three bytes.
    NetworkManager::Instance()->UploadByPut(server.Url("/save/1"), std::string("a\0b", 3),
                                            [&](bool ok) {
                                              ++calls;
                                              got = ok;
                                            });
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    StepUntil([] { return false; }, 5);
    EXPECT_EQ(calls, 1);
    // An optional that was never set equals neither true nor false, so this also fails if the
    // callback did not run.
    EXPECT_EQ(got, c.ok);
    ASSERT_EQ(server.count(), 1u);
    const auto sent = server.received()[0];
    EXPECT_EQ(sent.method, "PUT");
    EXPECT_EQ(sent.path, "/save/1");
    EXPECT_EQ(sent.body, std::string("a\0b", 3));
    EXPECT_EQ(sent.contentType, "");
  }
  std::string refused;
  {
    LoopbackServer gone;
    // The server is destroyed at the end of this block and only its address is kept. The upload
    // below therefore gets no HTTP status at all, and its callback must still run, with false.
    refused = gone.Url("/save/1");
  }
  std::optional<bool> got;
  NetworkManager::Instance()->UploadByPut(refused, "x", [&](bool ok) { got = ok; });
  ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
  EXPECT_FALSE(*got);
}

}  // namespace
}  // namespace game
