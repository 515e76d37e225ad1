#pragma once
// A loopback HTTP server for the network tests, and frame stepping that waits for the network.
// The server answers every request with the next status of its script (the last one repeats),
// records what arrived in order, and can hold its answers back until released or stopped.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/script/PlayerLoop.h"

namespace test {

class LoopbackServer {
 public:
  struct Received {
    std::string method;
    std::string path;
    std::string body;
    std::string contentType;
  };

  explicit LoopbackServer(std::vector<int> statuses = {200}) : statuses_(std::move(statuses)) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      received_.push_back({req.method, req.path, req.body, req.get_header_value("Content-Type")});
      const std::size_t n = received_.size() - 1;
      const int status = statuses_[std::min(n, statuses_.size() - 1)];
      released_.wait(lock, [this] { return !stall_; });
      res.status = status;
      res.set_content("reply " + std::to_string(n), "text/plain");
    };
    server_.set_keep_alive_max_count(1);  // one request a connection: a quick stop
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    server_.Put(".*", handler);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only stops a server that is listening already.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~LoopbackServer() { Stop(); }

  void Stop() {
    Release();
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Holds every answer back until Release().
  void Stall() {
    std::lock_guard lock(mutex_);
    stall_ = true;
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      stall_ = false;
    }
    released_.notify_all();
  }

  std::vector<Received> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  std::size_t count() const {
    std::lock_guard lock(mutex_);
    return received_.size();
  }

 private:
  httplib::Server server_;
  std::vector<int> statuses_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::vector<Received> received_;
  bool stall_ = false;
  int port_ = 0;
  std::thread thread_;
};

// Waits (up to 20 s of wall time) until no request runs off the main thread.
inline void WaitForNetwork() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (engine::WebRequest::RunningCount() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Steps frames of 1/30 s, each once the network is idle, so that a request sent in one frame is
// answered in the next. Stops when `done` holds; false when it never did within `maxFrames`.
inline bool StepUntil(const std::function<bool()>& done, int maxFrames = 900) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    WaitForNetwork();
    engine::PlayerLoop::Step(1.f / 30.f);
  }
  return done();
}

}  // namespace test
