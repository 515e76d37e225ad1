/*
 * Finds the KeyCode for a key name: the table of special names is searched first, then the
 * patterns for letters, digits and function keys. Matching is case-sensitive, and a name that fits
 * nothing gives KeyCode::None.
 */
#include "engine/input/KeyCode.h"

#include <string>

namespace engine {

KeyCode KeyCodeFromName(std::string_view name) {
  struct Entry {
    std::string_view name;
    KeyCode key;
  };
  static const Entry table[] = {
      {"Backspace", KeyCode::Backspace},
      {"Tab", KeyCode::Tab},
      {"Return", KeyCode::Return},
      {"Escape", KeyCode::Escape},
      {"Space", KeyCode::Space},
      {"Comma", KeyCode::Comma},
      {"Minus", KeyCode::Minus},
      {"Period", KeyCode::Period},
      {"Slash", KeyCode::Slash},
      {"Equals", KeyCode::Equals},
      {"Delete", KeyCode::Delete},
      {"KeypadEnter", KeyCode::KeypadEnter},
      {"UpArrow", KeyCode::UpArrow},
      {"DownArrow", KeyCode::DownArrow},
      {"RightArrow", KeyCode::RightArrow},
      {"LeftArrow", KeyCode::LeftArrow},
      {"RightShift", KeyCode::RightShift},
      {"LeftShift", KeyCode::LeftShift},
      {"RightControl", KeyCode::RightControl},
      {"LeftControl", KeyCode::LeftControl},
      {"RightAlt", KeyCode::RightAlt},
      {"LeftAlt", KeyCode::LeftAlt},
  };
  for (const auto& e : table)
    if (e.name == name) return e.key;
  // Relies on letter keys having their lower-case ASCII codes: "C" gives 'a' + 2 = 'c'.
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
    return static_cast<KeyCode>('a' + (name[0] - 'A'));
  // "Alpha7" gives '0' + 7, the character code of '7'.
  if (name.size() == 6 && name.substr(0, 5) == "Alpha" && name[5] >= '0' && name[5] <= '9')
    return static_cast<KeyCode>('0' + (name[5] - '0'));
  // A lone "F" was already taken as a letter above, so at least one digit position follows here.
  if ((name.size() == 2 || name.size() == 3) && name[0] == 'F') {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return KeyCode::None;
      n = n * 10 + (c - '0');
    }
    // Needs F1 to F12 to be consecutive: "F12" gives F1 + 11, while "F0" and "F13" fall through to
    // None.
    if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
  }
  return KeyCode::None;
}

}  // namespace engine
