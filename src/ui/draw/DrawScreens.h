#pragma once
// The card draw screens (tavern, draw results, hero reveal): registered with the panel
// manager once, before the scene is built.

namespace game {

// Registers every draw screen class not registered yet; safe to call more than once.
void RegisterDrawScreens();

}  // namespace game
