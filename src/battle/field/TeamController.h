#pragma once
// The formation board of the battle half: builds the six player trucks from the saved formation
// and one enemy convoy per entry of the stage's convoy list, spread over frames; answers the
// screens' board queries; places bag cards; switches the shelf view; hands the board over to
// the cut scene and, at its end, links every truck and convoy to the battle model. It fills
// ITeamController (set-up and fight start) and IFormationBoard (the battle anchors) while it
// lives.
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/field/BaseDragModel.h"
#include "battle/field/BoardRules.h"
#include "battle/field/CutScene.h"
#include "battle/field/FieldServices.h"
#include "battle/field/ITeamController.h"
#include "battle/field/Team.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Handle.h"
#include "engine/script/Routine.h"
#include "foundation/MonoSingleton.h"

namespace game {

class BossMerge;
class EnemyTeam;
class GridData;
class MergeKuangController;
class SoldierCard;
class SoldierMerge;
struct EntityData_SoldierDrawCfg;
struct SoldierData;

struct LogHeroSturct {
  int ID = 0;
  int Level = 0;
  int Star = 0;
};

class TeamController : public MonoSingleton<TeamController>,
                       public ITeamController,
                       public IFormationBoard,
                       public IDragBoard,
                       public IBoardTrucks {
 public:
  static constexpr int kTeamCount = 6;
  static constexpr int kGridCount = 6;
  static constexpr const char* kMyTeamPos = "MyTeamPos";

  // The card of the bag under the pointer (written by the card bag, read by the drag models).
  static SoldierCard* CurrentCard;
  // The card bag's tab; 2 at start.
  static int TabState;

  // Set on the scene object.
  engine::Handle<engine::GameObject> teamPrefab;   // carries a Team
  engine::Handle<engine::GameObject> enemyPrefab;  // carries an EnemyTeam
  engine::Handle<engine::GameObject> heroPrefab;   // carries a BossMerge
  engine::Handle<CutScene> cutScene;               // looked up at every set-up
  engine::Handle<engine::GameObject> merge_kuang;
  engine::Handle<engine::Camera> enemyCamera;
  std::vector<engine::Handle<engine::GameObject>> soldierFormList;
  engine::Handle<engine::Transform> teamPos;
  engine::Handle<engine::Transform> teamParent;
  engine::Handle<engine::Transform> FirstEnemyPos;
  engine::Handle<engine::Transform> LastEnemyPos;
  engine::Handle<engine::Transform> enemyParent;

  // Made at run time.
  std::map<int, engine::Handle<Team>> teamDic;
  // Markers and convoys are held by their base so that this header stands without their
  // classes; GetEnemyTeam gives a convoy typed.
  std::vector<engine::Handle<engine::MonoBehaviour>> Mergk;           // MergeKuangController
  std::vector<engine::Handle<engine::MonoBehaviour>> HeroMergk;       // MergeKuangController
  std::map<int, engine::Handle<engine::MonoBehaviour>> enemyTeamDic;  // EnemyTeam
  bool bShowShelter = false;
  bool canDrag = true;
  std::vector<LogHeroSturct> _logHeroes;
  std::vector<engine::Vector3> _enemyCamPos{
      {-0.7f, 58.5f, 78.1f}, {-5.3f, 65.1f, 62.2f}, {-16.f, 84.f, 40.f}};
  bool havePreload = false;

  TeamController() = default;
  TeamController(const TeamController& other);
  ~TeamController() override;

  bool BShowShelter() const override { return bShowShelter; }
  bool CanDrag() const override { return canDrag; }
  void CanDrag(bool value) { canDrag = value; }
  const std::map<int, engine::Handle<Team>>& TeamDic() const { return teamDic; }
  const std::map<int, engine::Handle<engine::MonoBehaviour>>& EnemyTeamDic() const {
    return enemyTeamDic;
  }
  Team* GetTeam(int teamId) const;
  EnemyTeam* GetEnemyTeam(int index) const;

  // ---- set-up ----
  engine::Routine Init() override;
  engine::Routine InitSoldier();
  engine::Routine InitEnemy();

  // ---- board queries ----
  engine::Vector3 GetSelfPosByTeamId(int teamId) override;
  engine::Vector3 GetEnemyPosByTeamId(int teamId) override;
  bool GetGridPosById(int teamId, int gridId, engine::Vector3& pos) const;
  int GetSelfSoldierCount() const;
  int GetEnemySoldierCount() const;
  static bool GetLevelUpDataById(int relateid, int level, int& peopleNum);
  static bool hasEnemy(int idx, const std::vector<std::int32_t>& list);
  // The column of the enemy camera's spot for the current stage's convoys (0 to 2).
  static int EnemyCamColumn(const std::vector<std::int32_t>& convoys);
  // The enemy preview: a temporary texture that the enemy camera renders into. The texture
  // handed out before is released first; the last one is released with the board.
  engine::RenderTexturePtr GetEnemyRenderTexture(int width, int height);
  void ReleaseEnemyRenderTexture();

  // ---- card placement and views ----
  bool TryBattleSolider(const SoldierData& sd);
  bool TryBattleHero(const SoldierData& sd);
  void ShowTrunkCars(bool isShow);
  void CreateStar(GridData* gridData, bool next, const EntityData_SoldierDrawCfg* cfg,
                  const EntityData_SoldierDrawCfg* maxCfg);
  void RefreshBossContent();
  // Disposes of a squad or hero seat copy made for a bag card: its pooled models go back to
  // their pools, the copy itself is destroyed.
  static void RecycleDragCopy(engine::MonoBehaviour* copy);

  // ---- board moves: drag models, markers and rules (forwarded to BoardRules) ----
  // What the drag models and markers read of the trucks.
  bool TryGetWorldPosByGridId(int teamId, int gridId, engine::Vector3& pos) const override;
  bool TryGetDrawHeight(int teamId, int gridId, float& height) const override;
  bool TryGetHeroSeatPos(int teamId, engine::Vector3& pos) const override;
  // What the rules ask of the board: the marker under a drop ray (markers' layer), truck
  // refreshes, a grid's squad and a grid marker's merge hint.
  std::optional<BoardSlot> MarkerHit(const engine::Ray& ray, float length) override;
  void UpdateGrid(int team, int grid) override;
  void UpdateContent(int team) override;
  void UpdateHero(int team) override;
  engine::Transform* SquadTransform(int team, int grid) override;
  void ShowMergeTip(int team, int grid) override;

  void DetectionMergKuang(engine::Vector3 pos, GridData& gridData, int mergetype);
  void DetectionHeroMergKuang(engine::Vector3 pos, const SoldierData& hero, int teamid,
                              int mergetype);
  void ExchangeSoldierGrid(GridData& newdata, GridData& olddata, int MergeType);
  void ExchangeHeroData(const SoldierData& newdata, int newTeamid, const SoldierData& olddata,
                        int oldTeamid, int MergeType);
  void CreateSoldierMergeTips(const SoldierData& card, int teamid, int gridid, int index);
  void CreateHeroMergeTips();
  void DestroySoldierMergeTips();
  void DestroyHeroMergeTips();

  // The slot markers of the unlocked trucks, under "MergeKuang" and "MergeKuangHero".
  void InitMergeKuang();
  void InitHeroMergeKuang();
  // The marker of a truck's grid or hero seat; null when the truck has none.
  MergeKuangController* GridMarker(int team, int grid) const;
  MergeKuangController* HeroMarker(int team) const;

  // Hidden copies of a squad or a hero seat for a card taken out of the bag.
  SoldierMerge* TryCreateSoliderById(const GridData& data, engine::Vector3 position);
  BossMerge* TryCreateHeroById(const GridData& data, engine::Vector3 position);

 private:
  BoardRules rules_{*this};

 public:
  // ---- name label and hero bars over the board ----
  // The name label of a dragged unit: opened (or taken when open) on the common layer, filled
  // and hidden; shown and hidden while open; closed at the drag's end.
  void ShowHeroInfo(int soliderId, int level);
  void ShowHeroInfo(bool state);
  // On every drag step: the label follows the unit at pos (hidden over the open card bag), and
  // the select mark of the marker of the unit's kind under it lights alone.
  void MoveHeroInfo(bool Issolider, engine::Vector3 pos);
  void CloseHeroInfo();

  // ---- fight hand-over ----
  void StartCutScene();
  void PlayCarAnims();
  void StartFight() override;
  void StopCarAnims();
  engine::Routine PreloadAssets();
  void Restart();
  // The "capo" pairs of the fight-start event, from the saved hero slots.
  static std::string LogHeroesJson(const std::vector<LogHeroSturct>& heroes);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::RenderTexturePtr enemyTexture_;
};

}  // namespace game
