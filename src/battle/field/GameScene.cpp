#include "battle/field/GameScene.h"

#include <string>

#include "battle/field/BossMerge.h"
#include "battle/field/CameraShake.h"
#include "battle/field/CutScene.h"
#include "battle/field/EnemyBackward.h"
#include "battle/field/EnemyTeam.h"
#include "battle/field/GameMain.h"
#include "battle/field/GameManager.h"
#include "battle/field/LockPlane.h"
#include "battle/field/MergeKuangController.h"
#include "battle/field/SceneBackward.h"
#include "battle/field/SoldierMerge.h"
#include "battle/field/SpeedLine.h"
#include "battle/field/Team.h"
#include "battle/field/TeamController.h"
#include "battle/field/VcamController.h"
#include "battle/field/ViewClasses.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/res/ResLoader.h"
#include "engine/scene/Prefabs.h"
#include "foundation/Click3DObject.h"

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

// The city model: a row of area blocks on a ground plate, all within the home camera's view.
constexpr float kAreaWidth = 5.f;
constexpr Vector3 kCityCentre{0.f, 0.f, 3.f};

void BuildCityMap(Transform* root) {
  GameObject* city = Child("CityMap", root, kCityCentre);
  GameObject* map = Child("map", city->transform());
  const float first = -(GameScene::kAreaModels - 1) * kAreaWidth / 2.f;
  for (int i = 0; i < GameScene::kAreaModels; ++i) {
    GameObject* area = Child(("Area" + std::to_string(i + 1)).c_str(), map->transform(),
                             {first + i * kAreaWidth, 0.5f, 0.f});
    auto* r = area->AddComponent<engine::MeshRenderer>();
    r->localBounds = {Vector3::zero(), {kAreaWidth - 0.5f, 1.f, 16.f}};
    r->SetSharedMaterial(GameScene::AreaMaterial(GameScene::AreaShade::Ahead));
  }
  GameObject* ground = Child("Ground", map->transform());
  ground->AddComponent<engine::MeshRenderer>()->localBounds = {
      Vector3::zero(), {GameScene::kAreaModels * kAreaWidth + 4.f, 0.2f, 24.f}};

  GameObject* collider = Child("MainMapCollider", city->transform());
  collider->AddComponent<engine::BoxCollider>()->size = {GameScene::kAreaModels * kAreaWidth, 2.f,
                                                         24.f};
  collider->AddComponent<Click3DObject>();
}

void BuildHome(Transform* root) {
  GameObject* cams = Child("HomeCameras", root);
  VirtualCam("CM HomeCam", cams->transform(), {0.f, 30.f, -40.f}, {35.f, 0.f, 0.f}, true);
  VirtualCam("CM WorldMapCam", cams->transform(), {0.f, 80.f, -20.f}, {70.f, 0.f, 0.f}, false);
  cams->AddComponent<VcamController>();
  BuildCityMap(root);
}

// The home half's real camera. Build makes it after the battle half, so that while both halves
// stand (until the first switch) the battle half's camera is the main one; the home virtual
// cameras come before the battle half's, so that the battle's camera starts on its own.
void BuildHomeCamera(Transform* root) {
  GameObject* cam = Child("Home Camera", root, {0.f, 30.f, -40.f});
  cam->transform()->SetLocalEulerAngles({35.f, 0.f, 0.f});
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>();
  cam->AddComponent<engine::CameraBrain>();
}

// Slot i of a side: three columns 12 apart, the second row `rowGap` behind the first.
Vector3 SlotPos(int i, float rowGap) { return {(i % 3) * 12.f - 12.f, 0.f, (i / 3) * rowGap}; }
constexpr float kRowGap = 20.f;

// The convoys' front row stands at world z 40 when the battle starts and drives back there as
// blocks close up, so that from any slot of either side every slot of the other lies within the
// ranged soldiers' reach (range 100; the farthest pair is about 84 apart). Their drifting root
// starts at local z 100 on a parent 60 behind the board, so the drift runs from world z 40 to
// 23 (local 83) and loops, every 5.7 s at 3 units a second.
constexpr float kEnemyFrontZ = 40.f;
constexpr float kEnemyDriftStartZ = 100.f;
constexpr float kEnemyDriftSpeed = 0.1f;

// The player truck's grid anchors, as the trucks' car rows lay them out: a front row of three on
// the car and a back row of three.
constexpr Vector3 kGridAnchors[] = {{-1.2f, 1.1f, 1.f},  {0.f, 1.1f, 1.f},  {1.2f, 1.1f, 1.f},
                                    {-1.2f, 1.1f, -1.f}, {0.f, 1.1f, -1.f}, {1.2f, 1.1f, -1.f}};

// The drive animations "0" to "5", one per formation slot, and a resting state.
engine::AnimatorControllerPtr DriveController() {
  static const engine::AnimatorControllerPtr controller = [] {
    std::vector<engine::AnimationClipData> clips{{"idle", 1.f, true, {}}};
    for (int i = 0; i < GameScene::kTeamSlots; ++i)
      clips.push_back({std::to_string(i), 2.f, false, {}});
    return engine::RuntimeAnimatorController::Create("TeamDrive", std::move(clips));
  }();
  return controller;
}

// What a truck and a convoy share: the block view, the drive animations, the grid anchors and
// the containers of squads, car and hero.
struct Vehicle {
  engine::Animator* anim;
  Transform* posList;
  Transform* grids;
  Transform* hero;
  Transform* car;
};
Vehicle VehicleParts(GameObject& go) {
  go.AddComponent<Base::View>();
  auto* anim = go.AddComponent<engine::Animator>();
  anim->SetController(DriveController());
  GameObject* posList = Child("PosList", go.transform());
  for (const Vector3& p : kGridAnchors) Child("Grid", posList->transform(), p);
  return {anim, posList->transform(), Child("GridContainer", go.transform())->transform(),
          Child("HeroContainer", go.transform())->transform(),
          Child("CarContainer", go.transform())->transform()};
}

// The vehicle's parts given to its truck or convoy component.
template <class C>
Vehicle VehicleTemplate(GameObject& go, C& component) {
  const Vehicle v = VehicleParts(go);
  component.teamAnim = engine::Handle<engine::Animator>(v.anim);
  component.posListTransform = engine::Handle<Transform>(v.posList);
  component.gridContainer = engine::Handle<Transform>(v.grids);
  component.heroContainer = engine::Handle<Transform>(v.hero);
  component.carContainer = engine::Handle<Transform>(v.car);
  return v;
}

// A squad: dragged by its box, its persons under "SoldierParent". The box holds the persons and
// rises above the car's, so that a press on the squad reaches the squad.
void SquadTemplate(GameObject& go) {
  auto* box = go.AddComponent<engine::BoxCollider>();
  box->center = {0.f, 2.f, 0.f};
  box->size = {1.2f, 4.f, 1.2f};
  auto* squad = go.AddComponent<SoldierMerge>();
  squad->soldierparent = engine::Handle<Transform>(
      Child("SoldierParent", go.transform(), {0.f, 0.5f, 0.f})->transform());
}

// A hero seat: dragged by its capsule, its model under "ModelParent"; the capsule holds the
// model and rises above the car's box.
BossMerge* HeroSeatTemplate(GameObject& go) {
  auto* capsule = go.AddComponent<engine::CapsuleCollider>();
  capsule->center = {0.f, 2.f, 0.f};
  capsule->radius = 0.6f;
  capsule->height = 4.f;
  auto* seat = go.AddComponent<BossMerge>();
  seat->modelParent = engine::Handle<Transform>(
      Child("ModelParent", go.transform(), {0.f, 0.5f, 0.f})->transform());
  return seat;
}

void TruckTemplate(GameObject& go) {
  auto* team = go.AddComponent<Team>();
  const Vehicle v = VehicleTemplate(go, *team);
  GameObject* shelf = Child("Shelf", go.transform());
  shelf->SetActive(false);
  team->shelfContainer = engine::Handle<GameObject>(shelf);
  team->heroPrefab = engine::Handle<BossMerge>(HeroSeatTemplate(*Child("HeroSeat", v.hero)));
  GameObject* squad = Child("SoldierTemplate", go.transform());
  squad->SetActive(false);
  SquadTemplate(*squad);
  team->soldierPrefab = engine::Handle<SoldierMerge>(squad->GetComponent<SoldierMerge>());
  GameObject* plate = Child("LockPlane", go.transform(), {0.f, 1.f, 0.f});
  plate->AddComponent<engine::BoxCollider>()->size = {3.f, 2.f, 5.f};
  auto* lock = plate->AddComponent<LockPlane>();
  lock->textMesh = engine::Handle<GameObject>(Child("Text", plate->transform(), {0.f, 1.1f, 0.f}));
  plate->SetActive(false);
  team->lockplaneprefab = engine::Handle<LockPlane>(lock);
}

void ConvoyTemplate(GameObject& go) {
  auto* convoy = go.AddComponent<EnemyTeam>();
  VehicleTemplate(go, *convoy);
  // Holds the enemy hero's hit point bar; without a collider it is never dragged.
  convoy->bossPrefab =
      engine::Handle<BossMerge>(Child("BossSeat", go.transform())->AddComponent<BossMerge>());
}

// A slot marker: its collider on the markers' layer, rings, halo and hint parents, select mark.
void MarkerTemplate(GameObject& go) {
  go.SetLayer(GameScene::kMarkerLayer);
  auto* box = go.AddComponent<engine::BoxCollider>();
  box->size = {1.4f, 0.2f, 1.4f};
  auto* marker = go.AddComponent<MergeKuangController>();
  auto part = [&go](const char* name) { return Child(name, go.transform()); };
  marker->OutRing = part("OutRing");
  marker->InRing = part("InRing");
  marker->halotips = part("halotips");
  marker->canmergetips = part("canmergetips");
  marker->selecttips = part("selecttips");
}

// Person i of a squad of n: a row of up to four, smaller as the squad grows.
void FormTemplate(GameObject& go, int n) {
  const float scale = n == 1 ? 1.f : 1.f - 0.1f * static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const float x = (static_cast<float>(i) - (static_cast<float>(n) - 1.f) / 2.f) * 0.5f;
    const float z = (i % 2 == 0 ? 0.15f : -0.15f) * (n > 1 ? 1.f : 0.f);
    Child("Slot", go.transform(), {x, 0.f, z})->transform()->SetLocalScale(Vector3::one() * scale);
  }
}

// The formation board: the board controller with the cut scene, its anchors, templates and the
// enemy preview camera.
void BuildBoard(Transform* root, Transform* truckAnchors, Transform* convoyAnchors,
                Transform* convoys, engine::Handle<GameObject> initialCam,
                std::vector<engine::Handle<GameObject>> battleCams) {
  GameObject* go = Child(GameScene::kBoard, root);
  auto* cut = go->AddComponent<CutScene>();
  cut->InitCamera = std::move(initialCam);
  cut->cameras = std::move(battleCams);

  GameObject* myTeamPos = Child(TeamController::kMyTeamPos, go->transform());
  for (int i = 0; i < GameScene::kTeamSlots; ++i)
    Child(std::to_string(i).c_str(), myTeamPos->transform(), SlotPos(i, -kRowGap));
  GameObject* lastEnemyPos = Child("LastEnemyPos", go->transform(), {0.f, 0.f, kEnemyFrontZ});
  for (int i = 0; i < GameScene::kTeamSlots; ++i)
    Child(std::to_string(i).c_str(), lastEnemyPos->transform(), SlotPos(i, kRowGap));
  GameObject* trucks = Child("TeamParent", go->transform());

  GameObject* templates = Child("Templates", go->transform());
  templates->SetActive(false);
  GameObject* truck = Child("Team", templates->transform());
  TruckTemplate(*truck);
  GameObject* convoy = Child("EnemyTeam", templates->transform());
  ConvoyTemplate(*convoy);
  GameObject* hero = Child("Hero", templates->transform());
  HeroSeatTemplate(*hero);
  GameObject* marker = Child("Merge_Kuang", templates->transform());
  MarkerTemplate(*marker);

  GameObject* enemyCam = Child("EnemyCamera", go->transform());
  enemyCam->transform()->SetLocalEulerAngles({50.f, 180.f, 0.f});
  enemyCam->AddComponent<engine::Camera>();
  enemyCam->SetActive(false);

  auto* board = go->AddComponent<TeamController>();
  board->teamPrefab = engine::Handle<GameObject>(truck);
  board->enemyPrefab = engine::Handle<GameObject>(convoy);
  board->heroPrefab = engine::Handle<GameObject>(hero);
  board->merge_kuang = engine::Handle<GameObject>(marker);
  board->enemyCamera = engine::Handle<engine::Camera>(enemyCam->GetComponent<engine::Camera>());
  for (int n = 1; n <= GameScene::kLargestSquad; ++n) {
    GameObject* form = Child(("Form" + std::to_string(n)).c_str(), templates->transform());
    FormTemplate(*form, n);
    board->soldierFormList.emplace_back(form);
  }
  board->teamPos = engine::Handle<Transform>(truckAnchors);
  board->teamParent = engine::Handle<Transform>(trucks->transform());
  board->FirstEnemyPos = engine::Handle<Transform>(convoyAnchors);
  board->LastEnemyPos = engine::Handle<Transform>(lastEnemyPos->transform());
  board->enemyParent = engine::Handle<Transform>(convoys);
}

void BuildBattle(Transform* root) {
  GameObject* main = Child("Main Camera", root, {0.f, 40.f, -60.f});
  main->SetTag("MainCamera");
  main->AddComponent<engine::Camera>();
  main->AddComponent<engine::CameraBrain>();
  main->AddComponent<CameraShake>();

  // The board's camera and the three battle cameras of the cut scene.
  GameObject* vcams = Child(GameScene::kVirtualCam, root);
  engine::Handle<GameObject> initial = VirtualCam(GameScene::kInitialCam, vcams->transform(),
                                                  {0.f, 45.f, -30.f}, {50.f, 0.f, 0.f}, true);
  std::vector<engine::Handle<GameObject>> battleCams;
  for (int i = 0; i < 3; ++i)
    battleCams.push_back(VirtualCam("CM vcam" + std::to_string(i + 1), vcams->transform(),
                                    {0.f, 35.f + 5.f * i, -50.f - 15.f * i}, {30.f, 0.f, 0.f},
                                    false));
  // The card bag's view of the board above the bag, live while the bag is open.
  VirtualCam("BagCam", vcams->transform(), {0.f, 50.f, -56.f}, {50.f, 0.f, 0.f}, false);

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
    Child(("TeamPos" + std::to_string(i)).c_str(), self->transform(), SlotPos(i, -kRowGap));

  // The convoys stand on the drifting enemy root, facing the trucks, and drift with it.
  GameObject* enemy = Child("EnemyRoot", root, {0.f, 0.f, kEnemyFrontZ - kEnemyDriftStartZ});
  GameObject* enemyAll = Child("EnemyTeam", enemy->transform(), {0.f, 0.f, kEnemyDriftStartZ});
  for (int i = 0; i < GameScene::kTeamSlots; ++i)
    Child(("TeamPos" + std::to_string(i)).c_str(), enemyAll->transform(), SlotPos(i, kRowGap))
        ->transform()
        ->SetLocalEulerAngles({0.f, 180.f, 0.f});
  GameObject* convoys = Child("Convoys", enemyAll->transform());
  auto* drift = enemy->AddComponent<EnemyBackward>();
  drift->all = engine::Handle<Transform>(enemyAll->transform());
  drift->speed = kEnemyDriftSpeed;

  BuildBoard(root, self->transform(), enemyAll->transform(), convoys->transform(), initial,
             battleCams);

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

  GameObject* home = GameObject::Create(GameMain::kHomeScene);
  BuildHome(home->transform());
  BuildBattleHalf();
  BuildHomeCamera(home->transform());
  return mainObj->AddComponent<GameMain>();
}

GameObject* GameScene::BuildHomeHalf() {
  GameObject* root = GameObject::Create(GameMain::kHomeScene);
  BuildHome(root->transform());
  BuildHomeCamera(root->transform());
  return root;
}

std::shared_ptr<engine::Material> GameScene::AreaMaterial(AreaShade shade) {
  auto make = [](const char* name, engine::Color color) {
    auto m = std::make_shared<engine::Material>(engine::Shader::Find("Standard"), name);
    m->SetColor("_Color", color);
    return m;
  };
  static const std::shared_ptr<engine::Material> passed =
      make("AreaBlue", {0.2f, 0.45f, 0.9f, 1.f});
  static const std::shared_ptr<engine::Material> current =
      make("AreaYellow", {1.f, 0.82f, 0.2f, 1.f});
  static const std::shared_ptr<engine::Material> ahead = make("AreaGray", {0.5f, 0.5f, 0.5f, 1.f});
  switch (shade) {
    case AreaShade::Passed:
      return passed;
    case AreaShade::Current:
      return current;
    case AreaShade::Ahead:
      break;
  }
  return ahead;
}

GameObject* GameScene::BuildBattleHalf() {
  GameObject* root = GameObject::Create(GameMain::kBattleScene);
  BuildBattle(root->transform());
  return root;
}

Transform* GameScene::SelfTeamAnchor(int teamId) { return Anchor("BattleScene/SelfTeam", teamId); }

Transform* GameScene::EnemyTeamAnchor(int teamId) {
  return Anchor("BattleScene/EnemyRoot/EnemyTeam", teamId);
}

}  // namespace game
