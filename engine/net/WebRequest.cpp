/*
 * Runs HTTP requests and local file reads on one background thread and hands their outcomes back
 * on the main thread. SendWebRequest copies the request into a shared Transfer and submits it; the
 * network thread drives it through curl or reads the file, fills in the outputs and queues it as
 * finished. DeliverFinished, hooked into the early update, then copies the outcome into the owning
 * request. The incoming and finished queues are guarded by one mutex, while the owner pointer
 * belongs to the main thread. Aborting or destroying a request cuts that pointer, so a late
 * outcome has nowhere to go.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/PlayerLoop.h"

namespace engine {

namespace detail {

// One sent request as the network thread sees it. The inputs are fixed before the hand-over;
// the outputs are written by the network thread before it hands the transfer back.
struct Transfer {
  std::string url;
  std::string method;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  long timeout = 0;
  bool isFile = false;
  std::string filePath;
  std::string downloadPath;  // "" keeps the reply in memory

  // Network thread only: the part file of a download.
  std::ofstream out;

  // Main thread only.
  WebRequest* owner = nullptr;
  std::int64_t sentFrame = 0;

  // Set on the main thread and polled by the network thread while the transfer runs, hence atomic.
  std::atomic<bool> abort{false};

  // The outputs need no atomics: the network thread writes them before it queues the transfer
  // under the mutex, and the main thread reads them after taking it from that queue.
  WebRequest::Result result = WebRequest::Result::InProgress;
  long status = 0;
  std::string error;
  std::string reply;

  // Network thread only.
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;

  // Does nothing for a transfer whose request was aborted or destroyed, since both clear the
  // owner. Clearing it here also tells the request's destructor that there is nothing left to
  // abort.
  void Deliver() {
    if (owner) owner->Finish(result, status, std::move(error), std::move(reply));
    owner = nullptr;
  }
};

}  // namespace detail

namespace {
using detail::Transfer;
using TransferPtr = std::shared_ptr<Transfer>;

bool SameName(const std::string& a, const std::string& b) {
  // The size check comes first because std::equal reads as many characters from b as a has. The
  // casts keep bytes above 127 from reaching tolower as negative values, which is undefined.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string CurlError(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return "Request timeout";
    case CURLE_COULDNT_CONNECT:
      return "Cannot connect to destination host";
    case CURLE_COULDNT_RESOLVE_HOST:
      return "Cannot resolve destination host";
    default:
      return curl_easy_strerror(code);
  }
}

std::string PartPath(const Transfer& t) { return t.downloadPath + ".part"; }

// curl may call this many times for one reply, so each chunk is appended. Any return value other
// than the chunk's size makes curl fail the transfer, which Complete turns into the file error for
// a download.
size_t WriteReply(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  if (t->downloadPath.empty()) {
    t->reply.append(data, size * count);
  } else if (!t->out.write(data, static_cast<std::streamsize>(size * count))) {
    return 0;  // curl ends the transfer with a write error
  }
  return size * count;
}

void WriteFailed(Transfer& t) {
  t.result = WebRequest::Result::ConnectionError;
  t.error = "Cannot write file " + t.downloadPath;
}

// Opens the part file of a download; false (and the transfer failed) when it cannot.
bool OpenDownload(Transfer& t) {
  if (t.downloadPath.empty()) return true;
  t.out.open(PartPath(t), std::ios::binary | std::ios::trunc);
  if (!t.out) WriteFailed(t);
  return static_cast<bool>(t.out);
}

// Ends a download: the part file replaces the target on success and is removed otherwise.
void CloseDownload(Transfer& t) {
  // A part file that never opened has already been reported by OpenDownload, so there is nothing
  // to close or remove.
  if (t.downloadPath.empty() || !t.out.is_open()) return;
  const bool ok = t.result == WebRequest::Result::Success;
  if (ok) t.out << t.reply;  // a local file's bytes; a network reply was streamed
  t.reply.clear();
  // Closing flushes the last buffered bytes, so the stream is tested only afterwards; a full disk
  // may show up just here.
  t.out.close();
  std::error_code ec;
  if (ok && t.out) {
    std::filesystem::rename(PartPath(t), t.downloadPath, ec);
    if (!ec) return;
  }
  // Reached after a success only when writing, closing or renaming failed, which turns the outcome
  // into an error. The earlier target file is still in place.
  if (ok) WriteFailed(t);
  std::filesystem::remove(PartPath(t), ec);
}

void ReadFile(Transfer& t) {
  std::ifstream in(t.filePath, std::ios::binary);
  std::string bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A file that cannot be opened sets the fail bit without end-of-file. An empty file passes and
  // gives a successful, empty reply.
  if (!in && !in.eof()) {
    t.result = WebRequest::Result::ConnectionError;
    t.error = "Cannot read file " + t.filePath;
    return;
  }
  t.result = WebRequest::Result::Success;
  t.reply = std::move(bytes);
}

// The network thread: one curl multi handle running every transfer at once.
class NetThread {
 public:
  static NetThread& Get() {
    static NetThread net;
    return net;
  }

  void Submit(TransferPtr t) {
    {
      std::lock_guard lock(mutex_);
      // The thread starts with the first request. Testing and assigning it under the lock pairs
      // with the destructor, which joins it only if it was started.
      if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
      incoming_.push_back(std::move(t));
      // Counted under the same lock as the push, so the network thread cannot take and finish the
      // transfer before it is counted.
      ++running_;
    }
    Wake();
  }

  void Wake() {
    // curl_multi_wakeup may be called from another thread. A wake-up sent while the loop is not
    // polling makes its next poll return at once, so work queued in between is not left waiting.
    if (multi_) curl_multi_wakeup(multi_);
  }

  std::vector<TransferPtr> TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
  }

  // Puts back finished transfers that are handed over in a later frame.
  void Requeue(std::vector<TransferPtr> held) {
    // Held transfers go to the front, ahead of those that finished in the meantime, so the order
    // of completion is kept.
    std::lock_guard lock(mutex_);
    finished_.insert(finished_.begin(), held.begin(), held.end());
  }

  int running() const { return running_.load(); }

  ~NetThread() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    Wake();
    // The loop uses the multi handle until it ends, so the thread is joined before the handle is
    // cleaned up.
    if (thread_.joinable()) thread_.join();
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
  }

 private:
  NetThread() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
  }

  void Start(const TransferPtr& t) {
    // Every early way out goes through Done, so a transfer that never reaches curl is still queued
    // as finished and taken off the running count.
    if (!OpenDownload(*t)) {
      Done(t);
      return;
    }
    if (t->isFile) {
      ReadFile(*t);
      Done(t);
      return;
    }
    CURL* e = curl_easy_init();
    if (!e) {
      t->result = WebRequest::Result::ConnectionError;
      t->error = "Cannot start the request";
      Done(t);
      return;
    }
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for time-outs, which do not work well outside a program's main
    // thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, t->timeout);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteReply);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (t->method == "POST") {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      // The explicit size lets the body contain zero bytes. CURLOPT_POSTFIELDS does not copy the
      // data, so the body must stay unchanged in the Transfer until the handle is released.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
    } else if (t->method != "GET") {
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t->method.c_str());
      if (!t->body.empty()) {
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
      }
    }
    for (const auto& [name, value] : t->headers)
      t->headerList = curl_slist_append(t->headerList, (name + ": " + value).c_str());
    // A body of another method than POST goes without a content type unless one is given
    // (curl would label it as a form).
    const bool typed = std::any_of(t->headers.begin(), t->headers.end(),
                                   [](const auto& h) { return SameName(h.first, "Content-Type"); });
    if (t->method != "POST" && !t->body.empty() && !typed)
      t->headerList = curl_slist_append(t->headerList, "Content-Type:");
    // A header name with nothing after the colon removes curl's own header. Without "Expect", a
    // large body is sent without first waiting for the server's go-ahead.
    t->headerList = curl_slist_append(t->headerList, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
    curl_multi_add_handle(multi_, e);
    active_.push_back(t);
  }

  void Release(Transfer& t) {
    if (t.easy) {
      // curl wants the easy handle out of the multi handle before its cleanup, and the header list
      // must outlive the easy handle that uses it. Cleared pointers make a second call harmless.
      curl_multi_remove_handle(multi_, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    curl_slist_free_all(t.headerList);
    t.headerList = nullptr;
  }

  void Done(const TransferPtr& t) {
    Release(*t);
    // The download is closed before the transfer is queued, because the main thread may read the
    // result as soon as the lock is released. The count drops after the push, so whoever sees 0
    // running finds the outcome in the finished queue.
    CloseDownload(*t);
    std::lock_guard lock(mutex_);
    finished_.push_back(t);
    --running_;
  }

  void Complete(CURL* e, CURLcode code) {
    auto it = std::find_if(active_.begin(), active_.end(),
                           [e](const TransferPtr& t) { return t->easy == e; });
    if (it == active_.end()) return;
    // The copy keeps the transfer alive once it is erased from the active list.
    TransferPtr t = *it;
    active_.erase(it);
    if (code == CURLE_WRITE_ERROR && !t->downloadPath.empty()) {
      WriteFailed(*t);
    } else if (code != CURLE_OK) {
      t->result = WebRequest::Result::ConnectionError;
      t->error = CurlError(code);
    } else {
      curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &t->status);
      // A status of 404 gives "HTTP status 404". Everything below 400 counts as success, including
      // a 3xx, as curl does not follow redirects unless told to. The status must be read before
      // Done cleans up the handle.
      if (t->status >= 400) {
        t->result = WebRequest::Result::ProtocolError;
        t->error = "HTTP status " + std::to_string(t->status);
      } else {
        t->result = WebRequest::Result::Success;
      }
    }
    Done(t);
  }

  void Loop() {
    for (;;) {
      std::vector<TransferPtr> fresh;
      {
        std::lock_guard lock(mutex_);
        if (stop_) break;
        // The whole queue is taken at once, so the lock is not held while transfers start or files
        // are read.
        fresh = std::exchange(incoming_, {});
      }
      for (auto& t : fresh) Start(t);
      // The index moves on only when nothing was erased, as erasing shifts the next transfer into
      // the current place.
      for (size_t i = 0; i < active_.size();) {
        if (active_[i]->abort.load()) {
          TransferPtr t = active_[i];
          active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
          t->result = WebRequest::Result::ConnectionError;
          t->error = "Request aborted";
          Done(t);
        } else {
          ++i;
        }
      }
      int still = 0;
      curl_multi_perform(multi_, &still);
      int left = 0;
      // The message may become invalid when its handle is removed, so the handle and the result
      // code are passed on by value.
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
        if (msg->msg == CURLMSG_DONE) Complete(msg->easy_handle, msg->data.result);
      // Returns on socket activity, a wake-up or after a second at the latest, so the loop neither
      // spins nor sleeps through a stop.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);  // woken for new work and aborts
    }
    // On shutdown the running transfers are only released; they are not queued as finished.
    for (auto& t : active_) Release(*t);
    active_.clear();
  }

  std::mutex mutex_;
  std::vector<TransferPtr> incoming_;
  std::vector<TransferPtr> finished_;
  std::vector<TransferPtr> active_;  // network thread only
  std::atomic<int> running_{0};
  bool stop_ = false;
  CURLM* multi_ = nullptr;
  std::thread thread_;
};

// Main thread: transfers sent and not yet handed to their request.
std::vector<TransferPtr>& Outstanding() {
  static std::vector<TransferPtr> list;
  return list;
}

void AbortAll() {
  // The list is emptied first. The transfers still come back through the finished queue, but
  // without an owner, and DeliverFinished drops them.
  auto list = std::exchange(Outstanding(), {});
  for (auto& t : list) {
    t->abort = true;
    if (WebRequest* owner = std::exchange(t->owner, nullptr)) owner->Abort();
  }
  NetThread::Get().Wake();
}

void EnsureHooked() {
  static bool hooked = false;
  // The hook and the reset handler must be added once only; a second hook would run the delivery
  // twice a frame.
  if (hooked) return;
  hooked = true;
  PlayerLoop::AddSystemHook(
      Phase::EarlyUpdate, [](float) { WebRequest::DeliverFinished(); }, -1000);
  PlayerLoop::AddResetHandler(AbortAll);
}

// "file://PATH" and "jar:file://PATH!assets/REL" name local files; anything else is none.
std::optional<std::string> LocalPath(const std::string& url) {
  constexpr std::string_view kJar = "jar:file://";
  constexpr std::string_view kFile = "file://";
  if (url.starts_with(kJar)) {
    std::string rest = url.substr(kJar.size());
    for (std::string_view mark : {"!/assets/", "!assets/"}) {
      auto pos = rest.find(mark);
      if (pos != std::string::npos)
        return rest.substr(0, pos) + "/" + rest.substr(pos + mark.size());
    }
    return rest;
  }
  if (url.starts_with(kFile)) return url.substr(kFile.size());
  return std::nullopt;
}
}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::make_shared<WebRequest>(std::move(url), "GET");
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             const std::string& contentType) {
  auto r = std::make_shared<WebRequest>(std::move(url), "POST");
  r->uploadData = std::move(body);
  // With an empty content type no header is set, and curl then labels the POST as a form.
  if (!contentType.empty()) r->SetRequestHeader("Content-Type", contentType);
  return r;
}

WebRequest::WebRequest(std::string u, std::string m) : url(std::move(u)), method(std::move(m)) {}

WebRequest::~WebRequest() {
  // A transfer that was delivered or aborted no longer names this request. Otherwise it is told to
  // stop, and the shared pointers held elsewhere keep it alive until the network thread is through
  // with it.
  if (transfer_ && transfer_->owner == this) {
    transfer_->owner = nullptr;
    transfer_->abort = true;
    NetThread::Get().Wake();
  }
}

void WebRequest::SetRequestHeader(const std::string& name, std::string value) {
  for (auto& [n, v] : headers_)
    if (SameName(n, name)) {
      v = std::move(value);
      return;
    }
  headers_.emplace_back(name, std::move(value));
}

std::optional<std::string> WebRequest::GetRequestHeader(const std::string& name) const {
  for (const auto& [n, v] : headers_)
    if (SameName(n, name)) return v;
  return std::nullopt;
}

bool WebRequest::SendWebRequest() {
  if (sent_) {
    Log::Error("WebRequest: a request is sent only once");
    return false;
  }
  // Stays set after a failure or an abort, so another try needs a new WebRequest.
  sent_ = true;
  EnsureHooked();
  auto t = std::make_shared<Transfer>();
  // Everything is copied, so later changes to the request's fields or headers do not affect the
  // running transfer.
  t->url = url;
  t->method = method;
  t->body = uploadData;
  t->headers = headers_;
  // A negative timeout becomes 0, which curl takes as no limit.
  t->timeout = timeout > 0 ? timeout : 0;
  t->downloadPath = downloadPath;
  if (auto path = LocalPath(url)) {
    t->isFile = true;
    t->filePath = *path;
  }
  // A plain pointer that does not keep the request alive: the caller must hold on to it until it
  // is done, or its destructor aborts the transfer. All fields are set before Submit, after which
  // the network thread may use them.
  t->owner = this;
  t->sentFrame = Time::frameCount();
  transfer_ = t;
  Outstanding().push_back(t);
  NetThread::Get().Submit(std::move(t));
  return true;
}

void WebRequest::Abort() {
  if (!sent_ || isDone()) return;
  if (transfer_) {
    // Without an owner, an outcome that is already queued cannot overwrite the abort error set
    // below.
    transfer_->owner = nullptr;
    transfer_->abort = true;
    NetThread::Get().Wake();
  }
  Finish(Result::ConnectionError, 0, "Request aborted", {});
}

void WebRequest::Finish(Result result, long status, std::string error, std::string body) {
  // Leaving InProgress is what makes isDone() true; waiting routines look at it on the same
  // thread, so they see all four values together.
  result_ = result;
  responseCode_ = status;
  error_ = std::move(error);
  body_ = std::move(body);
}

int WebRequest::RunningCount() { return NetThread::Get().running(); }

void WebRequest::DeliverFinished() {
  auto finished = NetThread::Get().TakeFinished();
  if (finished.empty()) return;
  auto& out = Outstanding();
  std::vector<TransferPtr> held;
  for (auto& t : finished) {
    // Sent in frame 10 and finished in frame 10, a transfer is held; in frame 11 it is delivered.
    // One without an owner is not held, as nobody waits for it.
    if (t->owner && Time::frameCount() <= t->sentFrame) {
      held.push_back(t);  // finished within the frame it was sent in: hand over next frame
      continue;
    }
    out.erase(std::remove(out.begin(), out.end(), t), out.end());
    t->Deliver();
  }
  if (!held.empty()) NetThread::Get().Requeue(std::move(held));
}

}  // namespace engine
