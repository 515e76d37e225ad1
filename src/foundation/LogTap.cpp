/*
 * Holds one process-wide tap beside the engine logger; the logger is called first and applies no
 * result to the tap, so the level is checked again here.
 */
#include "foundation/LogTap.h"

#include "engine/core/Log.h"

namespace game {
namespace {
LogTapFn& Tap() {
  static LogTapFn tap;
  return tap;
}

// Relies on levels rising with severity: at a global level of Warning, Info is held back while
// Warning and Error pass.
bool Passes(LogKind kind) {
  engine::LogLevel level = engine::Log::GetLevel();
  switch (kind) {
    case LogKind::Info:
      return level <= engine::LogLevel::Info;
    case LogKind::Warning:
      return level <= engine::LogLevel::Warning;
    case LogKind::Error:
      return level <= engine::LogLevel::Error;
  }
  return false;
}
}  // namespace

void SetLogTap(LogTapFn tap) { Tap() = std::move(tap); }

void WriteLog(LogKind kind, std::string_view text) {
  switch (kind) {
    case LogKind::Info:
      engine::Log::Info(text);
      break;
    case LogKind::Warning:
      engine::Log::Warning(text);
      break;
    case LogKind::Error:
      engine::Log::Error(text);
      break;
  }
  if (Tap() && Passes(kind)) {
    // Copy: the tap may replace itself.
    LogTapFn tap = Tap();
    tap(kind, text);
  }
}

}  // namespace game
