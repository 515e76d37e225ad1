#pragma once
// The developer console (developer builds only): a one-line text field and a button on the
// debug GUI. A command runs when the button is pressed or Return released, e.g. "hero,10401,3",
// "sod,101", "my,5000", "stage,40". No screen creates it: a developer adds it to a scene object.
#if CONVOY_DEVELOPER
#include <cstdint>
#include <string>

#include "engine/input/GUI.h"
#include "engine/scene/Component.h"

namespace game {

class GMDebug : public engine::Cloneable<GMDebug, engine::GUIBehaviour> {
 public:
  static constexpr const char* kButtonText = "作弊";
  // Hero ids start above this, soldier ids stay at or below it.
  static constexpr std::int32_t kHeroIdFloor = 9999;

  // The command being typed.
  std::string command;

  // Runs `text`: true when it ran to its end (a name outside the table included), false when an
  // id was refused or a number was missing or malformed.
  static bool Execute(const std::string& text);

  void OnGUI() override;
};

}  // namespace game
#endif
