/*
 * The constructor lowers the log level to Info and installs a tap that appends to a list; the
 * destructor undoes both, so a fixture needs just a member.
 */
#pragma once
// Collects the foundation's log lines during one test.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/LogTap.h"
#include "foundation/Singleton.h"

namespace game::test {

class LogCapture {
 public:
  LogCapture() {
    saved_ = engine::Log::GetLevel();
    engine::Log::SetLevel(engine::LogLevel::Info);
    // The tap holds this object's address, hence the deleted copies. One tap is set at a time, and
    // destruction clears it rather than restoring an earlier one.
    SetLogTap([this](LogKind k, std::string_view t) { lines.emplace_back(k, std::string(t)); });
  }
  ~LogCapture() {
    SetLogTap(nullptr);
    engine::Log::SetLevel(saved_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  size_t Count(LogKind kind) const {
    size_t n = 0;
    for (auto& l : lines) n += l.first == kind ? 1 : 0;
    return n;
  }
  size_t CountContaining(LogKind kind, std::string_view part) const {
    size_t n = 0;
    for (auto& l : lines) n += (l.first == kind && l.second.find(part) != std::string::npos);
    return n;
  }
  void Clear() { lines.clear(); }

  std::vector<std::pair<LogKind, std::string>> lines;

 private:
  engine::LogLevel saved_;
};

}  // namespace game::test
