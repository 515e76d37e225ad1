#pragma once
// The game's own debug log wrapper. It is compiled empty: screens call it freely and nothing is
// written. Messages that matter go through the logging base (ClassExtension) or engine::Log.
#include <string_view>

namespace game {

class Debug {
 public:
  template <class... Args>
  static void Log(std::string_view, const Args&...) {}
  template <class... Args>
  static void LogWarning(std::string_view, const Args&...) {}
  template <class... Args>
  static void LogError(std::string_view, const Args&...) {}
};

}  // namespace game
