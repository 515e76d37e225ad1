#pragma once
// Every log line of the foundation goes through WriteLog, which writes it to the engine
// logger and, when a tap is set, hands it to the tap too (tests read the lines this way).
#include <functional>
#include <string_view>

namespace game {

enum class LogKind { Info, Warning, Error };

using LogTapFn = std::function<void(LogKind kind, std::string_view text)>;

// Sets (or with an empty function clears) the tap. The tap sees only lines that pass the
// engine's global level.
void SetLogTap(LogTapFn tap);
void WriteLog(LogKind kind, std::string_view text);

}  // namespace game
