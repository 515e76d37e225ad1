#include "battle/field/GameScene.h"

#include <string>

#include "battle/field/CameraShake.h"
#include "battle/field/CutScene.h"
#include "battle/field/EnemyBackward.h"
#include "battle/field/GameMain.h"
#include "battle/field/GameManager.h"
#include "battle/field/SceneBackward.h"
#include "battle/field/SpeedLine.h"
#include "battle/field/VcamController.h"
#include "battle/field/ViewClasses.h"
#include "engine/physics/Camera.h"
#include "engine/physics/CameraBrain.h"
#include "engine/physics/VirtualCamera.h"
#include "engine/res/ResLoader.h"
#include "engine/scene/Prefabs.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

GameObject* Child(const char* name, Transform* parent, Vector3 localPos = {}) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(localPos);
  return go;
}

engine::Handle<GameObject> VirtualCam(const std::string& name, Transform* parent, Vector3 pos,
                                      Vector3 euler, bool active) {
  GameObject* go = Child(name.c_str(), parent, pos);
  go->transform()->SetLocalEulerAngles(euler);
  go->AddComponent<engine::VirtualCamera>();
  go->SetActive(active);
  return engine::Handle<GameObject>(go);
}

// The scenery blocks are 312.1 long, one behind the other along +z.
constexpr float kBlockLength = 312.1f;

void BuildHome(Transform* root) {
  GameObject* cams = Child("HomeCameras", root);
  VirtualCam("CM HomeCam", cams->transform(), {0.f, 30.f, -40.f}, {35.f, 0.f, 0.f}, true);
  VirtualCam("CM WorldMapCam", cams->transform(), {0.f, 80.f, -20.f}, {70.f, 0.f, 0.f}, false);
  cams->AddComponent<VcamController>();
}

void BuildBattle(Transform* root) {
  GameObject* main = Child("Main Camera", root, {0.f, 40.f, -60.f});
  main->SetTag("MainCamera");
  main->AddComponent<engine::Camera>();
  main->AddComponent<engine::CameraBrain>();
  main->AddComponent<CameraShake>();

  GameObject* cut = Child("CutScene", root);
  auto* cutScene = cut->AddComponent<CutScene>();
  cutScene->InitCamera =
      VirtualCam("InitCamera", cut->transform(), {0.f, 45.f, -30.f}, {50.f, 0.f, 0.f}, true);
  for (int i = 0; i < 3; ++i)
    cutScene->cameras.push_back(VirtualCam("CM vcam" + std::to_string(i + 1), cut->transform(),
                                           {0.f, 35.f + 5.f * i, -50.f - 15.f * i},
                                           {30.f, 0.f, 0.f}, false));

  GameObject* scenery = Child("Scenery", root);
  GameObject* all = Child("All", scenery->transform());
  GameObject* block1 = Child("Block1", all->transform(), {0.f, 0.f, 0.f});
  GameObject* block2 = Child("Block2", all->transform(), {0.f, 0.f, kBlockLength});
  // The lock planes over the board, hidden once the convoy rolls.
  auto loader = engine::ResLoader::Allocate();
  if (auto lockPlane = loader->LoadPrefab(SceneBackward::kLockPlaneTag)) {
    for (Transform* block : {block1->transform(), block2->transform()}) {
      engine::Handle<GameObject> plane = engine::Instantiate(*lockPlane, block);
      if (plane) plane->SetTag(SceneBackward::kLockPlaneTag);
    }
  }
  auto* roll = scenery->AddComponent<SceneBackward>();
  roll->all = engine::Handle<Transform>(all->transform());
  roll->block1 = engine::Handle<Transform>(block1->transform());
  roll->block2 = engine::Handle<Transform>(block2->transform());

  GameObject* self = Child("SelfTeam", root);
  for (int i = 0; i < GameScene::kTeamSlots; ++i)
    Child(("TeamPos" + std::to_string(i)).c_str(), self->transform(),
          {(i % 3) * 12.f - 12.f, 0.f, (i / 3) * -20.f});

  GameObject* enemy = Child("EnemyRoot", root);
  GameObject* enemyAll = Child("EnemyTeam", enemy->transform(), {0.f, 0.f, 120.f});
  for (int i = 0; i < GameScene::kTeamSlots; ++i)
    Child(("TeamPos" + std::to_string(i)).c_str(), enemyAll->transform(),
          {(i % 3) * 12.f - 12.f, 0.f, (i / 3) * 20.f});
  auto* drift = enemy->AddComponent<EnemyBackward>();
  drift->all = engine::Handle<Transform>(enemyAll->transform());

  GameObject* lines = Child("SpeedLine", root);
  GameObject* eff = Child("SpeedLineEff", lines->transform());
  eff->SetActive(false);
  lines->AddComponent<SpeedLine>()->speedEff = engine::Handle<GameObject>(eff);
}

Transform* Anchor(const char* side, int teamId) {
  if (teamId < 0 || teamId >= GameScene::kTeamSlots) return nullptr;
  GameObject* go = GameObject::Find(std::string(side) + "/TeamPos" + std::to_string(teamId), true);
  return go ? go->transform() : nullptr;
}
}  // namespace

void GameScene::RegisterClasses() {
  Manager::GameManager::RegisterTemplateClasses();
  ViewClasses::Register();
}

GameMain* GameScene::Build() {
  RegisterClasses();
  GameObject* mainObj = GameObject::Create("GameMain");
  GameObject* heroModel = Child("HeroModel", mainObj->transform(), {0.f, -1000.f, 0.f});
  Child("HeroViewRoot", heroModel->transform());
  GameObject* heroCam = Child("Camera", heroModel->transform(), {0.f, 1.5f, -4.f});
  heroCam->AddComponent<engine::Camera>();
  heroCam->SetActive(false);

  BuildHome(GameObject::Create(GameMain::kHomeScene)->transform());
  BuildBattle(GameObject::Create(GameMain::kBattleScene)->transform());
  return mainObj->AddComponent<GameMain>();
}

Transform* GameScene::SelfTeamAnchor(int teamId) { return Anchor("BattleScene/SelfTeam", teamId); }

Transform* GameScene::EnemyTeamAnchor(int teamId) {
  return Anchor("BattleScene/EnemyRoot/EnemyTeam", teamId);
}

}  // namespace game
