/*
 * Sends WebRequest objects to a loopback server and to local files, and checks what the main
 * thread sees of them. An HTTP answer is fetched off that thread and becomes visible only when a
 * PlayerLoop step hands it over, so the tests step frames themselves. Most of them pump frames
 * through Run until the request is done; the timing and abort tests count single steps instead.
 * Outcomes split into success, HTTP error and network error.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/script/PlayerLoop.h"
#include "support/LoopbackServer.h"

namespace engine {
namespace {

using test::LoopbackServer;
using test::StepUntil;
using test::WaitForNetwork;

class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerLoop::Reset(); }
  void TearDown() override { PlayerLoop::Reset(); }

  // Callers assert the returned bool before they read a result, since the result, code and error
  // are final only once isDone is true.
  static bool Run(const std::shared_ptr<WebRequest>& r) {
    return StepUntil([&] { return r->isDone(); });
  }
};

TEST_F(WebRequestTest, AnswerReachesTheRequestInALaterFrameOnly) {
  LoopbackServer server;
  PlayerLoop::Step(1.f / 30.f);
  auto r = WebRequest::Get(server.Url("/hello"));
  ASSERT_TRUE(r->SendWebRequest());
  // Taken after the send, so the check for sentFrame + 1 below shows that a single step delivered
  // the answer.
  const auto sentFrame = Time::frameCount();
  WaitForNetwork();  // finished off the main thread, not yet handed over
  EXPECT_FALSE(r->isDone());
  PlayerLoop::Step(1.f / 30.f);
  EXPECT_TRUE(r->isDone());
  EXPECT_EQ(Time::frameCount(), sentFrame + 1);
  EXPECT_EQ(r->result(), WebRequest::Result::Success);
  EXPECT_EQ(r->responseCode(), 200);
  EXPECT_EQ(r->downloadText(), "reply 0");
  EXPECT_TRUE(r->error().empty());
  EXPECT_FALSE(r->SendWebRequest());  // once only
}

TEST_F(WebRequestTest, StatusDecidesBetweenSuccessAndHttpError) {
  struct Case {
    int status;
    WebRequest::Result result;
  };
  // 399 and 400 sit on either side of the border between success and error. A redirect such as 302
  // counts as success and keeps its own code.
  for (const Case& c :
       {Case{200, WebRequest::Result::Success}, Case{204, WebRequest::Result::Success},
        Case{302, WebRequest::Result::Success}, Case{399, WebRequest::Result::Success},
        Case{400, WebRequest::Result::ProtocolError}, Case{404, WebRequest::Result::ProtocolError},
        Case{503, WebRequest::Result::ProtocolError}}) {
    LoopbackServer server({c.status});
    auto r = WebRequest::Get(server.Url());
    r->SendWebRequest();
    ASSERT_TRUE(Run(r)) << c.status;
    EXPECT_EQ(r->result(), c.result) << c.status;
    EXPECT_EQ(r->responseCode(), c.status);
    EXPECT_FALSE(r->isNetworkError()) << c.status;
    EXPECT_EQ(r->isHttpError(), c.status >= 400) << c.status;
  }
}

TEST_F(WebRequestTest, PostSendsBodyAndHeaders) {
  LoopbackServer server;
  // The é takes two bytes in UTF-8, so a length counted in characters would cut the body short.
  auto r = WebRequest::Post(server.Url("/appdata/json"), R"({"a":"é"})", "application/json");
  // Post has already stored a content type from its third argument; a second entry would make the
  // count 2.
  r->SetRequestHeader("content-type", "application/json");  // replaces, does not add
  EXPECT_EQ(r->requestHeaders().size(), 1u);
  r->SendWebRequest();
  ASSERT_TRUE(Run(r));
  auto got = server.received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "POST");
  EXPECT_EQ(got[0].path, "/appdata/json");
  EXPECT_EQ(got[0].body, R"({"a":"é"})");
  EXPECT_EQ(got[0].contentType, "application/json");
}

TEST_F(WebRequestTest, UnreachableOrRefusedAddressesAreNetworkErrors) {
  std::string closed;
  {
    // This server dies at the end of the block, leaving a URL whose port no longer has a listener.
    LoopbackServer gone;
    closed = gone.Url();
  }
  // Three ways to fail before any HTTP reply: no listener, a scheme that is not supported, and a
  // URL without a host. With no reply there is no status, so the code stays 0.
  for (const std::string& url :
       {closed, std::string("ftp://127.0.0.1/x"), std::string("http://")}) {
    auto r = WebRequest::Get(url);
    r->SendWebRequest();
    ASSERT_TRUE(Run(r)) << url;
    EXPECT_TRUE(r->isNetworkError()) << url;
    EXPECT_FALSE(r->isHttpError()) << url;
    EXPECT_EQ(r->responseCode(), 0) << url;
    EXPECT_FALSE(r->error().empty()) << url;
  }
}

TEST_F(WebRequestTest, DownloadReplacesTheFileOnlyWhenItSucceeds) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that share the temp directory apart.
  const fs::path dir = fs::temp_directory_path() / ("webrequest_dl_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "got.txt";
  // Uses EXPECT_TRUE because ASSERT_TRUE returns without a value, which a lambda that returns the
  // request cannot do.
  auto download = [&](const std::string& url, const fs::path& to) {
    auto r = WebRequest::Get(url);
    r->downloadPath = to.string();
    r->SendWebRequest();
    EXPECT_TRUE(Run(r)) << url;
    return r;
  };
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };

  LoopbackServer ok;
  auto r = download(ok.Url("/a"), file);
  EXPECT_EQ(r->result(), WebRequest::Result::Success);
  EXPECT_EQ(r->downloadText(), "");  // the reply went to the file
  EXPECT_EQ(read(file), "reply 0");

  // An error page, a refused address and a file that cannot be written keep what was there.
  LoopbackServer failing({404});
  EXPECT_TRUE(download(failing.Url("/a"), file)->isHttpError());
  std::string closed;
  {
    LoopbackServer gone;
    closed = gone.Url("/a");
  }
  EXPECT_TRUE(download(closed, file)->isNetworkError());
  EXPECT_EQ(read(file), "reply 0");
  // Neither failed download may leave a partial file beside the target.
  EXPECT_FALSE(fs::exists(file.string() + ".part"));
  // The directory "no" is never created, so opening the file fails although the server answers
  // normally. That still counts as a network error, with the path in its message.
  const fs::path nowhere = dir / "no" / "such.txt";
  auto unwritable = download(ok.Url("/a"), nowhere);
  EXPECT_TRUE(unwritable->isNetworkError());
  EXPECT_EQ(unwritable->error(), "Cannot write file " + nowhere.string());
  EXPECT_FALSE(fs::exists(nowhere));

  // A local file is copied.
  { std::ofstream(dir / "src.bin", std::ios::binary) << std::string("x\0y", 3); }
  download("file://" + (dir / "src.bin").string(), file);
  // The explicit length 3 keeps the NUL byte; built from the bare literal, the string would end
  // after "x".
  EXPECT_EQ(read(file), std::string("x\0y", 3));
  fs::remove_all(dir);
}

TEST_F(WebRequestTest, TimeOutIsANetworkError) {
  LoopbackServer server;
  server.Stall();
  auto r = WebRequest::Get(server.Url());
  // The stalled server sends no answer, so only this limit can end the request.
  r->timeout = 1;
  r->SendWebRequest();
  ASSERT_TRUE(Run(r));
  EXPECT_TRUE(r->isNetworkError());
  EXPECT_EQ(r->error(), "Request timeout");
}

TEST_F(WebRequestTest, AbortEndsARunningRequestAtOnce) {
  LoopbackServer server;
  server.Stall();
  auto r = WebRequest::Get(server.Url());
  r->SendWebRequest();
  PlayerLoop::Step(1.f / 30.f);
  EXPECT_FALSE(r->isDone());
  r->Abort();
  // No step lies between Abort and this check: aborting finishes the request on the spot, without
  // waiting for a frame.
  EXPECT_TRUE(r->isDone());
  EXPECT_TRUE(r->isNetworkError());
  EXPECT_EQ(r->error(), "Request aborted");
  // The order matters: the server answers, the network side finishes, then a step gives the late
  // answer its chance to be delivered. Without all three the check below would prove nothing.
  server.Release();
  WaitForNetwork();
  PlayerLoop::Step(1.f / 30.f);
  EXPECT_EQ(r->error(), "Request aborted");  // the late answer is dropped
  EXPECT_EQ(WebRequest::RunningCount(), 0);
}

TEST_F(WebRequestTest, ReadsPackedAssetAndPlainFiles) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("convoy-net-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Config");
  {
    std::ofstream(dir / "Config" / "Config.data", std::ios::binary)
        << std::string("\x04\0\0\0data", 8);
  }
  const std::string root = dir.string();
  // The part after "!assets/" or "!/assets/" is looked up under the root directory, so all three
  // URLs name the same file, root/Config/Config.data.
  for (const std::string& url : {"jar:file://" + root + "!assets/Config/Config.data",
                                 "jar:file://" + root + "!/assets/Config/Config.data",
                                 "file://" + root + "/Config/Config.data"}) {
    auto r = WebRequest::Get(url);
    r->SendWebRequest();
    ASSERT_TRUE(Run(r)) << url;
    EXPECT_EQ(r->result(), WebRequest::Result::Success) << url;
    // Four bytes plus "data" make 8; the length is passed because the NUL bytes would otherwise
    // end the string early.
    EXPECT_EQ(r->downloadText(), std::string("\x04\0\0\0data", 8)) << url;
  }
  auto missing = WebRequest::Get("jar:file://" + root + "!assets/Config/None.data");
  missing->SendWebRequest();
  ASSERT_TRUE(Run(missing));
  // A missing entry has no HTTP status to report, so it is a network error.
  EXPECT_TRUE(missing->isNetworkError());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
