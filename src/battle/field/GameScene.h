#pragma once
// The game's one scene, built in code: the start-up object "GameMain" with its hero model stage
// ("HeroModel", "HeroModel/HeroViewRoot", "HeroModel/Camera"), the home half "HomeScene" (the
// camera, the home virtual cameras under a VcamController and the city map) and the battle half
// "BattleScene" (the main camera with its camera shake, the cut scene with the arrange camera and
// three battle cameras, the scrolling scenery with its lock planes, the enemy convoys' drifting
// root, the truck and convoy anchors, the formation board with its templates, and the speed lines).
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace game {

class GameMain;

struct GameScene {
  // Player trucks and enemy convoy slots in the battle half.
  static constexpr int kTeamSlots = 6;
  // The formation board's object, the parent of the cut scene's cameras and its first camera.
  static constexpr const char* kBoard = "TeamController";
  static constexpr const char* kVirtualCam = "VirtualCam";
  static constexpr const char* kInitialCam = "InitialCam";
  // The slot markers' layer (layer mask 16).
  static constexpr int kMarkerLayer = 4;
  // The largest squad of the soldier level-up table: one formation template per size up to it.
  static constexpr int kLargestSquad = 4;

  // The home half's camera, tagged "MainCamera": it follows the home virtual cameras.
  static constexpr const char* kHomeCamera = "HomeScene/Home Camera";
  // The home half's city model: "map" holds the area models (a MeshRenderer each, in area order)
  // and last the ground they stand on; "MainMapCollider" is the tap target over the whole model,
  // with its Click3DObject.
  static constexpr const char* kCityMap = "HomeScene/CityMap";
  static constexpr int kAreaModels = 5;
  // The area colours of the city model, one material each for every area model.
  enum class AreaShade { Passed, Current, Ahead };
  static std::shared_ptr<engine::Material> AreaMaterial(AreaShade shade);

  // Registers the component classes that the catalogue's templates name (before the catalogue
  // loads; Build does it first).
  static void RegisterClasses();
  // Builds the scene and returns the start-up object (its Start runs on the next frame).
  static GameMain* Build();
  // The battle half alone, as Build makes it ("BattleScene").
  static engine::GameObject* BuildBattleHalf();
  // The home half alone, as Build makes it ("HomeScene").
  static engine::GameObject* BuildHomeHalf();
  // The battle half's anchor of formation slot `teamId` of one side (null for a slot it lacks).
  static engine::Transform* SelfTeamAnchor(int teamId);
  static engine::Transform* EnemyTeamAnchor(int teamId);
};

}  // namespace game
