#pragma once
// Logging base: I, W and E prefix every message with "[" + the short class name + "] ".
#include <string>
#include <string_view>
#include <vector>

#include "foundation/TextFormat.h"

namespace game {

class ClassExtension {
 public:
  // The game's log levels; one global level shared with the engine logger.
  enum Level { None = 0, Exception = 1, Error = 2, Warning = 3, Normal = 4, Max = 5 };
  // Levels 0 and 1 silence everything, 2 keeps errors, 3 warnings and errors, 4 and 5 all.
  static void SetLogLevel(int level);
  static int GetLogLevel();

  virtual ~ClassExtension() = default;

  template <class... Args>
  void I(std::string_view format, const Args&... args) const {
    Write(0, format, ToTexts(args...));
  }
  template <class... Args>
  void W(std::string_view format, const Args&... args) const {
    Write(1, format, ToTexts(args...));
  }
  template <class... Args>
  void E(std::string_view format, const Args&... args) const {
    Write(2, format, ToTexts(args...));
  }

  // The short type name of this object, as the messages show it.
  std::string ClassName() const;

 private:
  void Write(int kind, std::string_view format, const std::vector<std::string>& args) const;
};

}  // namespace game
