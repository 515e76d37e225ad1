#pragma once
// The game's HTTP helper: a scene object "HttpManager" whose waiting routines run requests and
// hand each finished one to a callback. A failed JSON post is retried against a budget of
// retries per address that is shared by every post to it and lasts for the whole run. GET, file
// download and PUT upload call their callback once, when the request ends.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/net/WebRequest.h"
#include "engine/script/MonoBehaviour.h"

namespace game {

class NetworkManager : public engine::MonoBehaviour {
 public:
  using ResultCallback = std::function<void(const std::shared_ptr<engine::WebRequest>&)>;

  static constexpr int IntRetryCount = 5;
  static constexpr int TimeoutSeconds = 180;

  // The live helper, made on an object "HttpManager" when there is none (it is not kept across
  // scene loads; a destroyed one is replaced on the next use).
  static NetworkManager* Instance();

  // Retries made for each address since start-up.
  static std::map<std::string, int>& dicRecordRequestCount();

  // Posts the text (UTF-8) as JSON; the callback, when given, gets the finished request: the
  // first one that succeeded, else the first attempt.
  void Post(const std::string& serverURL, const std::string& postData, ResultCallback actionResult);

  // GET of the address; the callback gets the finished request.
  void Get(const std::string& url, ResultCallback callback);
  // GET whose reply is written to `filePath` (only once it has all arrived without an error;
  // a failed download leaves an earlier file as it was); the callback gets the finished request.
  void DownloadFile(const std::string& url, const std::string& filePath, ResultCallback callback);
  // PUT of the bytes to the address without a content type; the callback gets true when neither
  // a network nor an HTTP error occurred.
  void UploadByPut(const std::string& url, const std::string& bytes,
                   std::function<void(bool)> callback);

  // POST with the body as it stands, "Content-Type" "application/json" and the time-out.
  static std::shared_ptr<engine::WebRequest> createRequestByUrl(const std::string& url,
                                                                const std::string& body);

 private:
  engine::Routine _Post(std::string url, std::string body, ResultCallback actionResult);
  // Sends the request, waits for it to end and hands it to the callback.
  engine::Routine _Send(std::shared_ptr<engine::WebRequest> request, ResultCallback callback);
};

}  // namespace game
