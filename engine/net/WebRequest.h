#pragma once
// HTTP requests and asset file reads. A request runs off the main thread; its outcome reaches
// the request on the main thread at the start of a later frame than the one it was sent in
// (PlayerLoop's early update), so a routine waits for it with
//   co_await WaitUntil([r] { return r->isDone(); });
//
//   auto r = WebRequest::Post("http://127.0.0.1:8080/x", "{}", "application/json");
//   r->timeout = 10;
//   r->SendWebRequest();
//
// Addresses: http and https go to the network; "file://PATH" and the packed-asset form
// "jar:file://PATH!assets/REL" (or "!/assets/REL") read the file PATH (PATH/REL) instead.
// Requests are made, sent, aborted and read on the main thread only.
// A request that cannot connect, times out or is aborted has a network error; one answered
// with a status of 400 or more has an HTTP error.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct Transfer;
}

class WebRequest {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError };

  static std::shared_ptr<WebRequest> Get(std::string url);
  // A POST whose body is sent as it stands, with the given "Content-Type" when not empty.
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                          const std::string& contentType);

  WebRequest(std::string url, std::string method);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  std::string url;
  std::string method;
  std::string uploadData;  // the raw body
  // Seconds the whole request may take; 0 waits for ever. A time-out is a network error.
  int timeout = 0;
  // When set, the reply goes to this file instead of downloadText(): it is written to
  // PATH.part as it arrives and moved over PATH only when the request succeeds, so a failed
  // download leaves an earlier file as it was. A file that cannot be written is a network error.
  std::string downloadPath;

  // Replaces a header of the same name (names compare without case).
  void SetRequestHeader(const std::string& name, std::string value);
  std::optional<std::string> GetRequestHeader(const std::string& name) const;
  const std::vector<std::pair<std::string, std::string>>& requestHeaders() const {
    return headers_;
  }

  // Starts the request; false (with an error logged) when it was sent before.
  bool SendWebRequest();
  // Ends a request still running: it is done at once with a network error "Request aborted".
  // Nothing happens to a request that is done or was never sent.
  void Abort();

  bool isDone() const { return result_ != Result::InProgress; }
  Result result() const { return result_; }
  bool isNetworkError() const { return result_ == Result::ConnectionError; }
  bool isHttpError() const { return result_ == Result::ProtocolError; }
  // The reply's status (0 before a reply, for a network error and for a file read).
  long responseCode() const { return responseCode_; }
  // Why it failed; empty on success.
  const std::string& error() const { return error_; }
  // The reply body (the file's bytes for a file read).
  const std::string& downloadText() const { return body_; }

  // Requests sent and not yet finished off the main thread (finished ones are handed over in
  // the next frame). Tests and scripts wait for this to be 0 before they step.
  static int RunningCount();

  // Main thread: hands the finished requests over (the player loop calls it every frame).
  static void DeliverFinished();

 private:
  friend struct detail::Transfer;
  void Finish(Result result, long status, std::string error, std::string body);

  std::vector<std::pair<std::string, std::string>> headers_;
  std::shared_ptr<detail::Transfer> transfer_;
  Result result_ = Result::InProgress;
  long responseCode_ = 0;
  std::string error_;
  std::string body_;
  bool sent_ = false;
};

}  // namespace engine
