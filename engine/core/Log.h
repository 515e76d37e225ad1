#pragma once
// Levelled logger of the engine. spdlog stays behind this header.
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

// One global level: messages below it are dropped.
void SetLevel(LogLevel level);
LogLevel GetLevel();
// Parses "info", "warning", "error", "off" (case-insensitive); false for anything else.
bool ParseLevel(std::string_view text, LogLevel& out);
}  // namespace Log

}  // namespace engine
