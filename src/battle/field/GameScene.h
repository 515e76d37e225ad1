#pragma once
// The game's one scene, built in code: the start-up object "GameMain" with its hero model stage
// ("HeroModel", "HeroModel/HeroViewRoot", "HeroModel/Camera"), the home half "HomeScene" (the
// home cameras under a VcamController) and the battle half "BattleScene" (the main camera with
// its camera shake, the cut scene with the arrange camera and three battle cameras, the scrolling
// scenery with its lock planes, the enemy convoys' drifting root, the truck and convoy anchors
// and the speed lines).
#include "engine/scene/GameObject.h"

namespace game {

class GameMain;

struct GameScene {
  // Player trucks and enemy convoy slots in the battle half.
  static constexpr int kTeamSlots = 6;

  // Registers the component classes that the catalogue's templates name (before the catalogue
  // loads; Build does it first).
  static void RegisterClasses();
  // Builds the scene and returns the start-up object (its Start runs on the next frame).
  static GameMain* Build();
  // The battle half's anchor of formation slot `teamId` of one side (null for a slot it lacks).
  static engine::Transform* SelfTeamAnchor(int teamId);
  static engine::Transform* EnemyTeamAnchor(int teamId);
};

}  // namespace game
