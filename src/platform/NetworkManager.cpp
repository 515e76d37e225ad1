/*
 * Runs HTTP requests as coroutines of one scene component: the public methods build a request and
 * start _Post or _Send, which send it, wait until it is done and then call the callback. Only
 * posts are repeated after a failure. The retry counts are static, so they survive the replacement
 * of the component. Callbacks also run for failed requests, so the receiver has to look at the
 * result itself; an empty callback is skipped.
 */
#include "platform/NetworkManager.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "foundation/Singleton.h"

namespace game {
namespace {
engine::Handle<NetworkManager>& Stored() {
  static engine::Handle<NetworkManager> instance;
  return instance;
}

engine::detail::WaitAwaiter Finished(const std::shared_ptr<engine::WebRequest>& r) {
  // The lambda holds its own shared pointer, which keeps the request alive for as long as the wait
  // needs it.
  return engine::WaitUntil([r] { return r->isDone(); });
}

// A retry counts only with a success status; the first attempt with anything below 400.
bool RetrySucceeded(const engine::WebRequest& r) {
  // A retry answered with 304 fails this test and, while the budget lasts, leads to another one.
  return !r.isNetworkError() && r.responseCode() >= 200 && r.responseCode() < 300;
}
}  // namespace

NetworkManager* NetworkManager::Instance() {
  auto& stored = Stored();
  if (!stored.IsAliveAndNotPending())
    stored = engine::Handle<NetworkManager>(
        engine::GameObject::Create("HttpManager")->AddComponent<NetworkManager>());
  return stored.Get();
}

std::map<std::string, int>& NetworkManager::dicRecordRequestCount() {
  static std::map<std::string, int> counts;
  // Initialised once, so the clearing function is registered a single time however often the
  // counts are asked for.
  static const bool registered = [] {
    SingletonRegistry::Register([] { counts.clear(); });
    return true;
  }();
  (void)registered;
  return counts;
}

void NetworkManager::Post(const std::string& serverURL, const std::string& postData,
                          ResultCallback actionResult) {
  StartCoroutine(_Post(serverURL, postData, std::move(actionResult)));
}

void NetworkManager::Get(const std::string& url, ResultCallback callback) {
  StartCoroutine(_Send(engine::WebRequest::Get(url), std::move(callback)));
}

void NetworkManager::DownloadFile(const std::string& url, const std::string& filePath,
                                  ResultCallback callback) {
  auto request = engine::WebRequest::Get(url);
  request->downloadPath = filePath;
  StartCoroutine(_Send(std::move(request), std::move(callback)));
}

void NetworkManager::UploadByPut(const std::string& url, const std::string& bytes,
                                 std::function<void(bool)> callback) {
  auto request = std::make_shared<engine::WebRequest>(url, "PUT");
  request->uploadData = bytes;
  StartCoroutine(_Send(std::move(request), [callback = std::move(callback)](const auto& r) {
    if (callback) callback(!r->isNetworkError() && !r->isHttpError());
  }));
}

std::shared_ptr<engine::WebRequest> NetworkManager::createRequestByUrl(const std::string& url,
                                                                       const std::string& body) {
  auto r = engine::WebRequest::Post(url, body, "application/json");
  // Set for posts only; the GET and PUT requests above keep the timeout they were created with.
  r->timeout = TimeoutSeconds;
  return r;
}

// The texts are taken by value because the routine goes on after Post has returned, when
// references to the caller's strings could dangle.
engine::Routine NetworkManager::_Post(std::string url, std::string body,
                                      ResultCallback actionResult) {
  dicRecordRequestCount().try_emplace(url, 0);
  auto result = createRequestByUrl(url, body);
  result->SendWebRequest();
  co_await Finished(result);
  if (result->isNetworkError() || result->isHttpError()) {
    // The budget is shared with every other post to the address, so it is read afresh before
    // each retry and taken when the retry is sent.
    while (dicRecordRequestCount()[url] < IntRetryCount) {
      ++dicRecordRequestCount()[url];
      auto retry = createRequestByUrl(url, body);
      retry->SendWebRequest();
      co_await Finished(retry);
      if (RetrySucceeded(*retry)) {
        // Only a successful retry replaces the result, so once the budget is used up the callback
        // still gets the first attempt.
        result = retry;
        break;
      }
      co_await engine::WaitForSecondsRealtime(1.f);
    }
  }
  if (actionResult) actionResult(result);
}

engine::Routine NetworkManager::_Send(std::shared_ptr<engine::WebRequest> request,
                                      ResultCallback callback) {
  request->SendWebRequest();
  co_await Finished(request);
  if (callback) callback(request);
}

}  // namespace game
