#pragma once
// Levelled logger of the engine. spdlog stays behind this header.
// Every message also reaches Application's log-message subscribers (whatever the level), on
// the main thread; errors, exceptions and assertions with the caller's stack trace
// (StackTrace.h), warnings and plain logs with none.
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

// Kind of a log message as subscribers see it.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
// An exception caught by the engine (a behaviour's callback threw); printed as an error.
void Exception(std::string_view message, std::string_view stackTrace = {});
// A failed assertion; printed as an error.
void Assert(std::string_view message);

// One global level: messages below it are dropped.
void SetLevel(LogLevel level);
LogLevel GetLevel();
// Parses "info", "warning", "error", "off" (case-insensitive); false for anything else.
bool ParseLevel(std::string_view text, LogLevel& out);
}  // namespace Log

}  // namespace engine
