#pragma once
// The tutorial screens: registered with the panel manager once, before the scene is built.

namespace game {

// Registers every tutorial screen class not registered yet; safe to call more than once.
void RegisterGuideScreens();

}  // namespace game
