/*
 * Captures return addresses with backtrace, has them turned into symbol lines and rewrites each
 * line with a demangled function name. Without execinfo.h, Capture returns an empty string.
 */
#include "engine/core/StackTrace.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#if defined(__has_include)
#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define CONVOY_HAVE_BACKTRACE 1
#endif
#endif

namespace engine::StackTrace {
namespace {

#ifdef CONVOY_HAVE_BACKTRACE
// "module(mangled+0x1f) [0x...]" -> "function (module+0x1f)"; the line as it is otherwise.
std::string Readable(const char* line) {
  std::string s(line);
  std::size_t open = s.find('('), plus = s.find('+', open), close = s.find(')', open);
  if (open == std::string::npos || close == std::string::npos) return s;
  std::string module = s.substr(0, open);
  // No name stands before the offset, so the bracketed part is kept as it is.
  if (plus == std::string::npos || plus > close || plus == open + 1)
    return module + s.substr(open, close - open + 1);
  std::string mangled = s.substr(open + 1, plus - open - 1);
  int status = 0;
  // __cxa_demangle allocates the name with malloc, hence std::free as the deleter. On failure the
  // mangled name is used.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
  std::string fn = status == 0 && name ? std::string(name.get()) : mangled;
  return fn + " (" + module + s.substr(plus, close - plus) + ")";
}
#endif

}  // namespace

std::string Capture(int skip, int maxFrames) {
#ifdef CONVOY_HAVE_BACKTRACE
  if (maxFrames <= 0) return {};
  if (skip < 0) skip = 0;
  // The extra slot is for Capture's own frame at index 0. With skip 2 and maxFrames 32 there are
  // 35 slots, and lines come from indices 3 to 34.
  std::vector<void*> frames(static_cast<std::size_t>(maxFrames + skip + 1));
  int n = backtrace(frames.data(), static_cast<int>(frames.size()));
  std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames.data(), n), std::free);
  if (!symbols) return {};
  std::string out;
  for (int i = 1 + skip; i < n; ++i) {
    out += "at " + Readable(symbols.get()[i]) + "\n";
  }
  return out;
#else
  (void)skip;
  (void)maxFrames;
  return {};
#endif
}

}  // namespace engine::StackTrace
