#pragma once
// The battle half's screens: registered with the panel manager once, before the scene is built.

namespace game {

// Registers every battle screen class not registered yet; safe to call more than once.
void RegisterBattleScreens();

}  // namespace game
