/*
 * Maps the game's numeric log levels onto the engine logger and writes prefixed messages through
 * it. The engine's level is the only stored state, so a level read back may differ from the one
 * set: 0 returns as 1, and 4 as 5.
 */
#include "foundation/ClassExtension.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "foundation/LogTap.h"
#include "foundation/TypeName.h"

namespace game {

void ClassExtension::SetLogLevel(int level) {
  engine::LogLevel l = engine::LogLevel::Info;
  if (level <= Exception)
    l = engine::LogLevel::Off;
  else if (level == Error)
    l = engine::LogLevel::Error;
  else if (level == Warning)
    l = engine::LogLevel::Warning;
  engine::Log::SetLevel(l);
}

int ClassExtension::GetLogLevel() {
  switch (engine::Log::GetLevel()) {
    case engine::LogLevel::Off:
      return Exception;
    case engine::LogLevel::Error:
      return Error;
    case engine::LogLevel::Warning:
      return Warning;
    case engine::LogLevel::Info:
      return Max;
  }
  return Max;
}

// The virtual destructor makes the class polymorphic, so typeid yields the derived type.
std::string ClassExtension::ClassName() const { return ShortTypeName(typeid(*this)); }

void ClassExtension::Write(int kind, std::string_view format,
                           const std::vector<std::string>& args) const {
  int level = GetLogLevel();
  // Indexed by kind (0 info, 1 warning, 2 error): a message needs a level above its entry. At
  // level 3 a warning passes (3 > 2) but an info message is dropped (3 <= 3).
  static constexpr int kAbove[] = {3, 2, 1};
  if (level <= kAbove[kind]) return;
  std::string text;
  // A bad format adds an error line, and the message itself is still written with whatever text
  // holds.
  if (!FormatComposite(format, args, text)) {
    WriteLog(LogKind::Error, "[" + ClassName() + "] bad log format: " + std::string(format));
  }
  std::string line = "[" + ClassName() + "] " + text;
  static constexpr LogKind kKinds[] = {LogKind::Info, LogKind::Warning, LogKind::Error};
  WriteLog(kKinds[kind], line);
}

}  // namespace game
