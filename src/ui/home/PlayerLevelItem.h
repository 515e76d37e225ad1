#pragma once
// One row of the player level reward track: a level of the player level table with its required
// experience, its one reward (an item, a soldier card or a hero card, the hero shown as its
// display model filmed into the row), the rope segment that fills as the player's experience
// grows toward the level and, on the highest level reached, the current-experience marker.
// A reached row is claimed by tapping its reward (one record write); a tap on the hero reward
// of a level not reached opens the hero detail as a preview.
//
// The track builds one row as its list's cell template with Build and binds every cell with
// InitItem (null for an empty spacer cell).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/field/View.h"
#include "data/SaveData.h"
#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class ResLoader;
}  // namespace engine

namespace game {

struct EntityData_PlayerLevelCfg;

class PlayerLevelItem : public engine::Cloneable<PlayerLevelItem, engine::UIItemBase> {
 public:
  static constexpr const char* kComponentName = "PlayerLevelItem";
  static constexpr float kItemHeight = 190.f;  // one list cell
  static constexpr engine::Vector2 kSize{1080.f, kItemHeight};
  static constexpr float kMarkX = -405.f;
  static constexpr int kPictureSize = 600;
  static constexpr int kPictureDepth = 24;
  // Reward types of the level table.
  static constexpr std::int32_t kRewardItem = 1;
  static constexpr std::int32_t kRewardSoldier = 2;
  static constexpr std::int32_t kRewardHero = 3;

  PlayerLevelItem();
  PlayerLevelItem(const PlayerLevelItem& other);
  ~PlayerLevelItem() override;

  // The row's layout under `parent`, inactive: a list cell template.
  static PlayerLevelItem* Build(const std::string& name, engine::Transform* parent,
                                engine::Vector2 pos = {});

  // The hero preview's list: the owned heroes, then those not owned, and the index of `heroId`
  // in it (0 when absent).
  static std::pair<std::vector<SoldierData>, int> HeroPreviewList(std::int32_t heroId);

  // Children (looked up when the row wakes).
  engine::Handle<engine::GameObject> Root;
  engine::Handle<engine::GameObject> ItemRoot;
  engine::Handle<engine::Image> ItemIcon;
  engine::Handle<engine::Text> ItemNum;
  engine::Handle<engine::GameObject> SoldierRoot;
  engine::Handle<engine::Image> SoldierIcon;
  engine::Handle<engine::Text> SoldierNum;
  engine::Handle<engine::GameObject> HeroRoot;
  engine::Handle<engine::RawImage> HeroImage;
  engine::Handle<engine::Text> HeroNum;
  engine::Handle<engine::Text> HeroName;
  engine::Handle<engine::GameObject> Root3D;
  engine::Handle<engine::Camera> ModelCam;
  engine::Handle<engine::Transform> ModelRoot;
  engine::Handle<engine::RectTransform> ProccessBar;
  engine::Handle<engine::Text> LevelText;
  engine::Handle<engine::Text> ExpText;
  engine::Handle<engine::Button> PositionMark;
  engine::Handle<engine::Text> CurExpText;
  engine::Handle<engine::Transform> PositionTip;
  engine::Handle<engine::Text> NeedExpTip;

  // State of the bound level.
  const EntityData_PlayerLevelCfg* cfgData = nullptr;
  bool isReach = false;
  bool isCollect = false;
  float itemHeight = kItemHeight;
  float proccessHeight = 0.f;
  std::int32_t lastLvExp = 0;
  std::int32_t nextLvExp = 0;
  std::int32_t nextType = 0;
  engine::Handle<Base::View> loadModel;
  engine::RenderTexturePtr randerTexture;

  // Fills the row for the cell at `index`; null: an empty cell. lastType and lastExp describe
  // the level below, nextType and nextExp the level above (0 when absent).
  void InitItem(const EntityData_PlayerLevelCfg* lvCfg, std::int32_t lastType, std::int32_t lastExp,
                std::int32_t nextType, std::int32_t nextExp, int index);
  // Reached and claimed state, rope fill, marker and marks, from the player's experience now.
  void UpdateState();
  void UpdatePositionMark();
  void LoadModel(const std::string& name);
  void OnClickItem();
  void ShowHeroInfo();
  void OnClickPosMark();

  // The rope fill shown (child 0 of the segment).
  float FillHeight() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void InitView();
  void UpdateRope();
  void UpdateMarks();
  engine::GameObject* KindRoot() const;
  void RecycleModel();

  std::unique_ptr<engine::ResLoader> resLoader;
};

}  // namespace game
