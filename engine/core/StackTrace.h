#pragma once
// The call stack of the calling thread as text, one frame a line ("at <function>"), innermost
// first. Function names need the executable's symbols (linked with -rdynamic); otherwise a frame
// shows its module and offset. Empty where the platform gives no trace.
#include <string>

namespace engine::StackTrace {
// Leaves out the innermost `skip` frames besides Capture's own; at most `maxFrames` lines.
std::string Capture(int skip = 0, int maxFrames = 32);
}  // namespace engine::StackTrace
