/*
 * Each log call works in two steps: it prints through one shared spdlog logger on stderr if the
 * level allows, then hands a copy of the message to Application. Errors, exceptions and assertions
 * share the Error threshold, so Off, the highest value, stops all printing but not the delivery.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/StackTrace.h"

namespace engine::Log {
namespace {
std::atomic<LogLevel> gLevel{LogLevel::Info};

spdlog::logger& Logger() {
  // Built on first use; the language runs this initialiser once even if several threads log at the
  // same time.
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_mt("convoy");
    l->set_pattern("%^%L%$ %v");
    // Lets everything through inside spdlog, so gLevel alone decides what is printed.
    l->set_level(spdlog::level::trace);
    return l;
  }();
  return *logger;
}
}  // namespace

void Info(std::string_view message) {
  // The message is an argument of "{}", not the format itself, so braces in it print as they are.
  if (gLevel.load() <= LogLevel::Info) Logger().info("{}", message);
  Application::RaiseLogMessage(std::string(message), {}, LogType::Log);
}
void Warning(std::string_view message) {
  if (gLevel.load() <= LogLevel::Warning) Logger().warn("{}", message);
  Application::RaiseLogMessage(std::string(message), {}, LogType::Warning);
}
// Errors, exceptions and assertions carry the stack of their caller (Log's own frame left out).
void Error(std::string_view message) {
  if (gLevel.load() <= LogLevel::Error) Logger().error("{}", message);
  Application::RaiseLogMessage(std::string(message), StackTrace::Capture(1), LogType::Error);
}
void Exception(std::string_view message, std::string_view stackTrace) {
  if (gLevel.load() <= LogLevel::Error) Logger().error("exception: {}", message);
  Application::RaiseLogMessage(
      std::string(message), stackTrace.empty() ? StackTrace::Capture(1) : std::string(stackTrace),
      LogType::Exception);
}
void Assert(std::string_view message) {
  if (gLevel.load() <= LogLevel::Error) Logger().error("assertion failed: {}", message);
  Application::RaiseLogMessage(std::string(message), StackTrace::Capture(1), LogType::Assert);
}

void SetLevel(LogLevel level) { gLevel.store(level); }
LogLevel GetLevel() { return gLevel.load(); }

// out is written only on success, so a caller's default survives a false result. Surrounding
// spaces are not trimmed and make the match fail.
bool ParseLevel(std::string_view text, LogLevel& out) {
  std::string t(text);
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
  if (t == "info" || t == "information")
    out = LogLevel::Info;
  else if (t == "warning" || t == "warn")
    out = LogLevel::Warning;
  else if (t == "error")
    out = LogLevel::Error;
  else if (t == "off")
    out = LogLevel::Off;
  else
    return false;
  return true;
}

}  // namespace engine::Log
