#pragma once
// The hero detail: one hero of a list of hero records, its model filmed into the panel, its
// name, quality and type, level with the honour price of the next level, star level with the
// fragments toward the next star, attributes and skills with a skill detail. An owned hero
// levels up for honour and stars up for fragments; one not owned shows its sources instead.
// Two arrows page through the list, wrapping at both ends.
//
// Opening: the heroes page on its whole list, the soldier detail and the player level rows
// (pop-up layer) on theirs, at the hero to show first:
//   UIMainHeroInfo::Open(heroes, index);                          // its registered layer
//   UIMainHeroInfo::Open(heroes, index, engine::UILayer::PopUp);  // the player level rows
// An index outside the list opens nothing.
//
// An upgrade of a hero seated on a truck goes into the formation too, in the same record write
// as the spend. One render target serves the panel's whole life; a model that arrives for a
// hero no longer shown goes straight back to its pool.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/field/View.h"
#include "data/SaveData.h"
#include "engine/panels/UIPanel.h"
#include "engine/render/RenderTexture.h"
#include "engine/res/ResLoader.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

struct EntityData_HeroCfg;
struct EntityData_HeroLevelUpCfg;
struct EntityData_HeroStarUpCfg;
struct EntityData_SkillCfg;

namespace game {

class UIMainHeroInfoData : public engine::UIPanelData {
 public:
  UIMainHeroInfoData() = default;
  UIMainHeroInfoData(std::vector<SoldierData> list, std::int32_t at)
      : dataList(std::move(list)), index(at) {}
  // The heroes shown; the panel writes a changed record back into it.
  std::vector<SoldierData> dataList;
  // The position shown first.
  std::int32_t index = 0;
};

// The hero sources panel "UIHeroSource" (pop-up layer) is opened by name with this record: the
// hero whose sources are shown. It lives here so that the detail opens that panel without
// depending on it.
class UIHeroSourceData : public engine::UIPanelData {
 public:
  UIHeroSourceData() = default;
  explicit UIHeroSourceData(const SoldierData& hero) : data(hero) {}
  SoldierData data;
};

// The heroes page "UIMainHero" implements this: closing the detail rebuilds the page.
class IHeroListPage {
 public:
  virtual ~IHeroListPage() = default;
  virtual void InitializeView() = 0;
};

// One skill icon of the detail's skill row.
class ItemSkill : public engine::Cloneable<ItemSkill, engine::UIItemBase> {
 public:
  static constexpr const char* kComponentName = "ItemSkill";
  static ItemSkill* Build(const std::string& name, engine::Transform* parent);

  ItemSkill();
  ItemSkill(const ItemSkill& other);  // a copy loads through a loader of its own
  ~ItemSkill() override;

  engine::Handle<engine::Image> Icon;  // the cell's own image
  engine::Handle<engine::Button> Btn;
  engine::Handle<engine::Text> TextSkillLevel;
  engine::Handle<engine::GameObject> PanelLock;
  engine::Handle<engine::GameObject> EffectStarLevelUpSkill;
  engine::Handle<engine::GameObject> SkeletonAnimUnlock;
  // The skill becomes active at exactly the hero's star level.
  bool isLocking = false;
  // The hero's star level is below the skill's unlock star.
  bool isLocked = false;

  void OnInit(std::int32_t skillId, const SoldierData& data);
  // Plays the star-up effect for 1 s (and the unlock while isLocking).
  void ShowSkillUpdateEffect();

  void OnDestroy() override;

 private:
  std::unique_ptr<engine::ResLoader> loader_;
};

// One attribute line of the skill detail.
class ItemSkillUpAttribute : public engine::Cloneable<ItemSkillUpAttribute, engine::UIItemBase> {
 public:
  static constexpr const char* kComponentName = "ItemSkillUpAttribute";
  static ItemSkillUpAttribute* Build(const std::string& name, engine::Transform* parent);
  ItemSkillUpAttribute();

  engine::Handle<engine::Text> TextAttribute;
  engine::Handle<engine::Text> TextDes;

  // TextAttribute = the translation of attributeName, TextDes = des.
  void OnInit(const std::string& attributeName, const std::string& des);
};

class UIMainHeroInfo : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIMainHeroInfo";
  static constexpr const char* kHeroPage = "UIMainHero";
  static constexpr const char* kSourcePanel = "UIHeroSource";
  static constexpr const char* kModelRoot = "GameMain/HeroModel";
  static constexpr const char* kModelCamera = "GameMain/HeroModel/Camera";
  static constexpr int kPictureSize = 800;
  static constexpr int kPictureDepth = 32;
  static constexpr float kEffectSeconds = 1.f;

  // Registers the panel (common layer) with its layout.
  static void Register();
  // Opens the detail on `heroes` at `index` (see the top of this file); null when the index is
  // outside the list or the panel is not registered.
  static UIMainHeroInfo* Open(std::vector<SoldierData> heroes, std::int32_t index);
  static UIMainHeroInfo* Open(std::vector<SoldierData> heroes, std::int32_t index,
                              engine::UILayer layer);

  UIMainHeroInfo();
  ~UIMainHeroInfo() override;

  // Model and identity.
  engine::Handle<engine::RawImage> ImgHero;
  engine::Handle<engine::Button> BtnHero;  // on ImgHero
  engine::Handle<engine::Text> TextName;
  engine::Handle<engine::Image> ImgQuality;
  engine::Handle<engine::Text> TextQuality;
  engine::Handle<engine::Image> ImgType;
  std::vector<std::string> QualitiSprites;   // by quality, first entry for quality 1
  std::vector<std::string> HeroTypeSprites;  // by hero type, first entry for type 1
  // Paging and closing.
  engine::Handle<engine::Button> BtnBack;
  engine::Handle<engine::Button> BtnNext;
  engine::Handle<engine::Button> BtnClose;
  // Level.
  engine::Handle<engine::Text> TextLevel;
  engine::Handle<engine::Button> BtnLevelUp;
  engine::Handle<engine::GameObject> ImgEnableLevelUp;
  engine::Handle<engine::GameObject> ImgUnableLevelUp;
  engine::Handle<engine::GameObject> PanelExp;
  engine::Handle<engine::Text> TextExp;
  engine::Handle<engine::GameObject> PanelMax;
  // Stars.
  engine::Handle<engine::GameObject> PanelStarLevelUp;
  engine::Handle<engine::Text> TextStarLevel;
  engine::Handle<engine::Slider> SliderFregment;
  engine::Handle<engine::Text> TextProgress;
  engine::Handle<engine::Button> BtnStarUp;
  engine::Handle<engine::Button> BtnAdd;
  engine::Handle<engine::GameObject> SkeletonAnimSlider;
  engine::Handle<engine::GameObject> SkeletonAnimSliderLevelUp;
  // Attributes.
  engine::Handle<engine::Text> TextBlood;
  engine::Handle<engine::Text> TextAttack;
  engine::Handle<engine::Text> TextDefense;
  // Sources.
  engine::Handle<engine::Button> BtnSource;
  // Skills and the skill detail.
  engine::Handle<engine::Transform> ContentSkill;
  engine::Handle<ItemSkill> ItemSkillTemplate;
  engine::Handle<engine::Button> SkillTips;
  engine::Handle<engine::Transform> PanelDetailInfo;
  engine::Handle<engine::Transform> ContentDetailInfo;
  engine::Handle<engine::Text> TextSkillName;
  engine::Handle<engine::Text> TextSkillType;
  engine::Handle<engine::Text> TextSkillDes;
  engine::Handle<ItemSkillUpAttribute> PanelAttribute;
  engine::Handle<engine::Transform> ImageArrow;
  // Effects.
  engine::Handle<engine::GameObject> EffectLevelUpHero;
  engine::Handle<engine::GameObject> EffectStarLevelUpHero;
  engine::Handle<engine::GameObject> EffectHeroUpLV;
  engine::Handle<engine::GameObject> EffectHeroUpHp;
  engine::Handle<engine::GameObject> EffectHeroUpAtk;
  engine::Handle<engine::GameObject> EffectHeroUpDf;
  engine::Handle<engine::GameObject> EffectStarUp;
  engine::Handle<engine::GameObject> EffectStarLevelUpStar;

  // State.
  std::int32_t _curIndex = 0;
  SoldierData _bossData;
  const EntityData_HeroCfg* _heroCfg = nullptr;
  const EntityData_HeroStarUpCfg* _heroStarUpCfg = nullptr;
  const EntityData_HeroLevelUpCfg* _heroLevelUpCfg = nullptr;
  engine::Handle<Base::View> curHeroModel;
  std::string curHeroModelName;
  std::vector<engine::Handle<ItemSkillUpAttribute>> skillUpAttributes;

  UIMainHeroInfoData* data() const { return GetData<UIMainHeroInfoData>(); }
  // The skill ids shown for the hero at its star level.
  static std::vector<std::int32_t> getHeroSkills(const EntityData_HeroCfg& cfg,
                                                 std::int32_t starLevel);

  // Shows the hero at position i of the list.
  void InitializeView(std::int32_t i);
  void OnBack();
  void OnNext();
  void OnLevelUp();
  void OnStarUp();
  void UpdateSkillDetailView(const EntityData_SkillCfg& skill, ItemSkill* cell);
  // Plays `anim` on the model; nothing before the model has arrived.
  void PlayAnim(const std::string& anim);
  // The render target on show (the same for every hero of one opening).
  const engine::RenderTexturePtr& picture() const { return picture_; }

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  // Opened again while open, with another list: shows that list's hero.
  void OnOpen() override;
  void OnShow() override;
  void OnClose() override;
  void OnDestroy() override;

 private:
  void ShowModel();
  void ReleaseModel();
  void ReleasePicture();
  void UpdateStarLevelView(bool effect);
  void UpdateLevelView(bool effect);
  void UpdateAttributeView(bool effect);
  void UpdateSkillView(bool effect);
  ItemSkillUpAttribute* GetSkillUpAttributeItem(std::size_t p);
  void ShowLevelUpEffect(const engine::Handle<engine::GameObject>& effect,
                         const engine::Handle<engine::Button>& button);
  void WriteBack();
  void OpenSource();
  void PulseStarUp(bool on);
  void LookAtGuide();

  std::unique_ptr<engine::ResLoader> loader_;
  const UIMainHeroInfoData* shownData_ = nullptr;  // the record whose hero is shown
  engine::RenderTexturePtr picture_;
  // Counts model requests: an arrival for an older request is recycled at once.
  std::uint32_t modelRequest_ = 0;
  engine::Sequence starPulse_;
  std::int64_t shown_[3] = {0, 0, 0};  // the attributes on show, for the roll
};

}  // namespace game
