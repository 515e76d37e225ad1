#pragma once
// The home half's shared screens (card cells' pop-ups, purchase and currency prompts):
// registered with the panel manager once, before the scene is built.

namespace game {

// Registers every home screen class not registered yet; safe to call more than once.
void RegisterHomeScreens();

}  // namespace game
