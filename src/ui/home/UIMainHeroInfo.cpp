/*
 * Shows one hero of a list in detail, with model, quality, level, stars, attributes and skills,
 * and lets the player page through the list and upgrade an owned hero. InitializeView is the
 * central step: it copies the list entry into _bossData, looks up the hero row in _heroCfg, and
 * then the Update methods redraw their blocks from those two. An upgrade changes _bossData, has
 * WriteBack store it in the list and the game data, and redraws with effects. The model arrives
 * asynchronously and is filmed by a scene camera into a render texture that ImgHero displays.
 * ItemSkill and ItemSkillUpAttribute are the cells for skills and for rows of the skill detail.
 */
#include "ui/home/UIMainHeroInfo.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "battle/field/AnimView.h"
#include "battle/field/GuideSteps.h"
#include "battle/field/PoolManager.h"
#include "config/ConfigRecords.h"
#include "config/ConstValue.h"
#include "data/GameDataMgr.h"
#include "data/ISdkFacade.h"
#include "data/ItemListData.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "foundation/LogTap.h"
#include "foundation/NumberScrollAnim.h"
#include "ui/home/UILayout.h"
#include "ui/home/UITopLayer.h"

namespace game {
namespace {

constexpr int kGuideStep = 11;
constexpr int kGuideStage = 21;
// Matched against SourceType in the player experience table by UpgradeExp, so these two values
// must agree with the table's rows.
constexpr int kLevelUpExpSource = 3;
constexpr int kStarUpExpSource = 2;
// Played on a tap on the hero's picture and again after either upgrade.
constexpr const char* kAttackAnim = "attack1";
// Colours of the level-up cost: the first when the player's honour covers it, the second when it
// does not.
constexpr engine::Color kAffordColor{1.f, 0.945f, 0.75f, 1.f};
constexpr engine::Color kDearColor{0.85f, 0.47f, 0.04f, 1.f};

std::string Tr(std::string_view key) {
  return engine::LocalizationManager::GetTranslation(std::string(key));
}

// A real number with up to seven significant digits and no trailing zeros (1500, 12.5).
std::string RealText(double v) {
  // Seven significant digits with sign and exponent take far fewer than 32 characters, so the "0"
  // below is only a fallback for a failed conversion.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// Colour of the quality name. Quality 1 and any value outside 2 to 4 come out white.
engine::Color QualityColor(std::int32_t quality) {
  switch (quality) {
    case 2:
      return {0.278f, 0.698f, 1.f, 1.f};
    case 3:
      return {0.725f, 0.282f, 1.f, 1.f};
    case 4:
      return {1.f, 0.702f, 0.278f, 1.f};
    default:
      return {1.f, 1.f, 1.f, 1.f};
  }
}

// Entry `oneBased` - 1 of a fixed sprite list; null (logged) outside the list.
const std::string* SpriteAt(const std::vector<std::string>& list, std::int32_t oneBased,
                            const char* what) {
  // The lower bound is tested first, so a zero or negative number is never cast to a huge unsigned
  // index. With four sprites, 4 gives the entry at index 3, while 0 and 5 are logged and give
  // null.
  if (oneBased >= 1 && static_cast<std::size_t>(oneBased) <= list.size())
    return &list[static_cast<std::size_t>(oneBased - 1)];
  WriteLog(LogKind::Warning,
           std::string("[UIMainHeroInfo] no ") + what + " sprite for " + std::to_string(oneBased));
  return nullptr;
}

// The helpers from here to SetText accept a missing object or an empty handle and then do nothing,
// so the panel's code can call them without checking each control.
void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
// A handle to a game object is switched directly; a handle to a component switches the whole
// object the component sits on, not just the component.
template <class C>
void SetActive(const engine::Handle<C>& c, bool on) {
  if constexpr (std::is_same_v<C, engine::GameObject>)
    SetActive(c.Get(), on);
  else if (c)
    c->gameObject()->SetActive(on);
}

// An object without a particle system is left alone, so callers can pass plain marks too and rely
// on SetActive to show them.
void SetParticles(engine::GameObject* go, bool play) {
  if (!go) return;
  if (auto* fx = go->GetComponent<engine::ParticleSystem>()) {
    if (play)
      fx->Play();
    else
      fx->Stop();
  }
}

void SetText(const engine::Handle<engine::Text>& t, const std::string& s) {
  if (t) t->SetText(s);
}

// The player experience of an upgrade: the first row of the source type at that level, its
// entry for the hero's quality; 0 without a row.
std::int32_t UpgradeExp(std::int32_t source, std::int32_t quality, std::int32_t level) {
  // A quality below 1 is read as 1. When several rows share source and level, the first one in the
  // table's iteration order decides.
  for (const auto& [id, row] : EntityData_PlayerExpCfgMgr::Instance().Dict())
    if (row.SourceType == source && row.Level == level)
      return row.ExpForQuality(std::max(quality, 1));
  return 0;
}

// Tells WriteBack which save path a hero needs: the formation keeps its own copy of a seated hero.
bool SeatedOnTruck(std::int32_t heroId) {
  for (const auto& truck : GameDataMgr::Instance().PlatformData().platformList)
    if (truck.Hero.soldierId == heroId) return true;
  return false;
}

// Without an SDK facade the event is dropped and the upgrade goes on as usual.
void LogUpgrade(const char* event, const char* key, std::int32_t heroId, std::int32_t value) {
  if (ISdkFacade* sdk = ISdkFacade::Get())
    sdk->logEvent(event, {{"capo", std::to_string(heroId)}, {key, std::to_string(value)}});
}

}  // namespace

// ---- ItemSkill -----------------------------------------------------------------------------

ItemSkill::ItemSkill() : loader_(engine::ResLoader::Allocate()) {
  SetComponentName(kComponentName);
}

// The copy takes over the handles and flags but allocates a loader of its own. OnDestroy releases
// everything its loader holds, so with a shared loader one destroyed cell would release icons that
// other cells still show.
ItemSkill::ItemSkill(const ItemSkill& other)
    : Cloneable(other),
      Icon(other.Icon),
      Btn(other.Btn),
      TextSkillLevel(other.TextSkillLevel),
      PanelLock(other.PanelLock),
      EffectStarLevelUpSkill(other.EffectStarLevelUpSkill),
      SkeletonAnimUnlock(other.SkeletonAnimUnlock),
      isLocking(other.isLocking),
      isLocked(other.isLocked),
      loader_(engine::ResLoader::Allocate()) {}

ItemSkill::~ItemSkill() = default;

// The button's own image serves as the icon, so the whole cell can be tapped. Both effect objects
// start hidden and are switched on only by ShowSkillUpdateEffect.
ItemSkill* ItemSkill::Build(const std::string& name, engine::Transform* parent) {
  engine::Button* btn = layout::AddButton(name, parent, {}, {150.f, 150.f}, layout::kFillColor);
  auto* item = btn->gameObject()->AddComponent<ItemSkill>();
  item->Btn = btn;
  item->Icon = btn->gameObject()->GetComponent<engine::Image>();
  engine::Transform* t = btn->transform();
  item->TextSkillLevel = layout::AddText("TextSkillLevel", t, {0.f, -60.f}, {150.f, 36.f}, "", 26);
  engine::Image* lock = layout::AddMark("PanelLock", t, {}, {150.f, 150.f});
  lock->SetColor(layout::kDimColor);
  item->PanelLock = lock->gameObject();
  engine::Image* fx = layout::AddMark("EffectStarLevelUpSkill", t, {}, {170.f, 170.f});
  fx->gameObject()->AddComponent<engine::ParticleSystem>();
  item->EffectStarLevelUpSkill = fx->gameObject();
  item->SkeletonAnimUnlock =
      layout::AddMark("SkeletonAnimUnlock", t, {}, {150.f, 150.f})->gameObject();
  item->EffectStarLevelUpSkill->SetActive(false);
  item->SkeletonAnimUnlock->SetActive(false);
  return item;
}

// Fills the cell for one skill at the hero's current star level; an unknown skill id leaves the
// cell as it was. For a skill with UnlockStar 3, star 2 sets isLocked, star 3 sets only isLocking
// (the skill opens at exactly this star), and star 4 sets neither.
void ItemSkill::OnInit(std::int32_t skillId, const SoldierData& data) {
  const EntityData_SkillCfg* row = EntityData_SkillCfgMgr::Instance().GetDataById(skillId);
  if (!row) return;
  SetText(TextSkillLevel, "LV " + std::to_string(row->LevelUI));
  if (Icon && !Icon->SetSprite(loader_.get(), row->Icon))
    WriteLog(LogKind::Warning, "[ItemSkill] no icon " + row->Icon);
  isLocking = data.starLevel == row->UnlockStar;
  isLocked = data.starLevel < row->UnlockStar;
  SetActive(PanelLock, isLocked);
}

// Plays the star-up effect and, for a skill that has just opened, the unlock animation. Needs
// OnInit first, since that sets both lock flags from the new star level.
void ItemSkill::ShowSkillUpdateEffect() {
  SetActive(EffectStarLevelUpSkill, true);
  SetParticles(EffectStarLevelUpSkill.Get(), true);
  // OnInit has already hidden the lock at this star, so it is put back for the animation to open.
  // Clearing isLocking keeps a second call from replaying the unlock before the next OnInit.
  if (isLocking) {
    SetActive(PanelLock, true);
    SetActive(SkeletonAnimUnlock, true);
    isLocking = false;
  }
  // The cell may be destroyed before the timer fires, hence the handle instead of a plain pointer.
  // isLocked is read when the timer fires, so a cell refilled for another hero in the meantime
  // ends with that hero's lock state.
  const engine::Handle<ItemSkill> self(this);
  layout::RunAfter(gameObject(), UIMainHeroInfo::kEffectSeconds, [self] {
    ItemSkill* cell = self.Get();
    if (!cell) return;
    SetParticles(cell->EffectStarLevelUpSkill.Get(), false);
    SetActive(cell->EffectStarLevelUpSkill, false);
    SetActive(cell->PanelLock, cell->isLocked);
    SetActive(cell->SkeletonAnimUnlock, false);
  });
}

void ItemSkill::OnDestroy() {
  if (loader_) loader_->ReleaseAllRes();
}

// ---- ItemSkillUpAttribute ------------------------------------------------------------------

ItemSkillUpAttribute::ItemSkillUpAttribute() { SetComponentName(kComponentName); }

// Builds one line of the skill detail: the attribute's name on the left, its values on the right.
// The page uses one such row as the template for further ones.
ItemSkillUpAttribute* ItemSkillUpAttribute::Build(const std::string& name,
                                                  engine::Transform* parent) {
  engine::RectTransform* row = layout::Node(name, parent, {}, {700.f, 50.f});
  auto* item = row->gameObject()->AddComponent<ItemSkillUpAttribute>();
  item->TextAttribute = layout::AddText("TextAttribute", row, {-250.f, 0.f}, {200.f, 50.f});
  item->TextDes = layout::AddText("TextDes", row, {100.f, 0.f}, {500.f, 50.f});
  return item;
}

// attributeName is a translation key, while des is finished text with its colour markup and is
// shown as it is.
void ItemSkillUpAttribute::OnInit(const std::string& attributeName, const std::string& des) {
  SetText(TextAttribute, Tr(attributeName));
  SetText(TextDes, des);
}

// ---- UIMainHeroInfo ------------------------------------------------------------------------

UIMainHeroInfo::UIMainHeroInfo() : loader_(engine::ResLoader::Allocate()) {}
UIMainHeroInfo::~UIMainHeroInfo() = default;

void UIMainHeroInfo::Register() {
  using layout::AddButton;
  using layout::AddMark;
  using layout::AddText;
  using layout::Node;
  // The callback builds the whole layout and stores the controls in the panel's handles. OnInit
  // later attaches the click handlers, so nothing here reacts to a tap yet.
  engine::UIManager::Register<UIMainHeroInfo>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIMainHeroInfo& p) {
        engine::Transform* r = root.transform();
        layout::AddImage("Bg", r, {}, {1080.f, 1920.f})->SetColor(layout::kTrackColor);
        engine::RectTransform* picture = Node("ImgHero", r, {0.f, 450.f}, {800.f, 800.f});
        // The picture is a raw image because it displays the render texture set by ShowModel; the
        // button on the same object makes the model tappable.
        p.ImgHero = picture->gameObject()->AddComponent<engine::RawImage>();
        p.BtnHero = picture->gameObject()->AddComponent<engine::Button>();
        p.BtnHero->targetGraphic = p.ImgHero.Get();
        p.TextName = AddText("TextName", r, {0.f, 880.f}, {600.f, 80.f}, "", 52);
        p.ImgQuality = AddMark("ImgQuality", r, {-380.f, 880.f}, {120.f, 60.f});
        p.TextQuality = AddText("TextQuality", r, {-380.f, 800.f}, {200.f, 50.f});
        p.ImgType = AddMark("ImgType", r, {380.f, 880.f}, {90.f, 90.f});
        // The order matters: SpriteAt takes entry number - 1, so quality 3 shows "quality_3" and
        // hero type 1 shows "herotype_1".
        p.QualitiSprites = {"quality_1", "quality_2", "quality_3", "quality_4"};
        p.HeroTypeSprites = {"herotype_1", "herotype_2", "herotype_3"};
        p.BtnBack = AddButton("BtnBack", r, {-460.f, 450.f}, {100.f, 160.f});
        p.BtnNext = AddButton("BtnNext", r, {460.f, 450.f}, {100.f, 160.f});
        p.BtnClose = AddButton("BtnClose", r, {470.f, 880.f}, {90.f, 90.f});
        p.BtnSource = layout::AddTextButton("BtnSource", r, {0.f, -820.f},
                                            Tr("UIMainHeroInfo/Source"), layout::kGoColor);

        // Attributes.
        auto attr = [&](const char* name, float x) {
          engine::Text* t = AddText(name, r, {x, 0.f}, {300.f, 50.f}, "", 36);
          // UpdateAttributeView looks this component up on the text's object to roll from the old
          // number to the new one; without it the number would simply be replaced.
          t->gameObject()->AddComponent<NumberScrollAnim>()->text = t;
          return engine::Handle<engine::Text>(t);
        };
        p.TextBlood = attr("TextBlood", -330.f);
        p.TextAttack = attr("TextAttack", 0.f);
        p.TextDefense = attr("TextDefense", 330.f);

        // Level block.
        p.TextLevel = AddText("TextLevel", r, {-330.f, -120.f}, {200.f, 60.f}, "", 44);
        // The button carries two backgrounds and two contents on top of each other.
        // UpdateLevelView shows one of each pair: enabled or disabled, and the cost or the "max"
        // text.
        p.BtnLevelUp = AddButton("BtnLevelUp", r, {-250.f, -820.f}, {360.f, 130.f});
        engine::Transform* lv = p.BtnLevelUp->transform();
        p.ImgEnableLevelUp = AddMark("ImgEnableLevelUp", lv, {}, {360.f, 130.f})->gameObject();
        p.ImgEnableLevelUp->GetComponent<engine::Image>()->SetColor(layout::kGoColor);
        p.ImgUnableLevelUp = AddMark("ImgUnableLevelUp", lv, {}, {360.f, 130.f})->gameObject();
        p.ImgUnableLevelUp->GetComponent<engine::Image>()->SetColor(layout::kDimColor);
        p.PanelExp = Node("PanelExp", lv, {}, {360.f, 130.f})->gameObject();
        p.TextExp = AddText("TextExp", p.PanelExp->transform(), {}, {300.f, 60.f}, "", 40);
        p.PanelMax =
            AddText("PanelMax", lv, {}, {300.f, 60.f}, Tr("UIMainHeroInfo/Max"), 40)->gameObject();

        // Star block.
        engine::Transform* star = Node("PanelStarLevelUp", r, {0.f, -300.f}, {900.f, 200.f});
        p.PanelStarLevelUp = star->gameObject();
        p.TextStarLevel = AddText("TextStarLevel", star, {-380.f, 0.f}, {100.f, 60.f}, "", 44);
        p.SliderFregment = layout::AddSlider("SliderFregment", star, {0.f, 0.f}, {560.f, 50.f});
        p.TextProgress = AddText("TextProgress", star, {0.f, 0.f}, {560.f, 50.f}, "", 32);
        p.SkeletonAnimSlider = AddMark("SkeletonAnimSlider", star, {}, {580.f, 70.f})->gameObject();
        p.SkeletonAnimSliderLevelUp =
            AddMark("SkeletonAnimSliderLevelUp", star, {}, {580.f, 70.f})->gameObject();
        // Both buttons sit at the same place. UpdateStarLevelView shows BtnAdd while fragments are
        // short, BtnStarUp once there are enough, and neither at the top star.
        p.BtnAdd = AddButton("BtnAdd", star, {360.f, 0.f}, {80.f, 80.f}, layout::kGoColor);
        p.BtnStarUp = AddButton("BtnStarUp", star, {360.f, 0.f}, {120.f, 80.f}, layout::kGoColor);
        p.EffectStarUp = AddMark("EffectStarUp", star, {}, {900.f, 200.f})->gameObject();
        p.EffectStarLevelUpStar =
            AddMark("EffectStarLevelUpStar", star, {-380.f, 0.f}, {120.f, 120.f})->gameObject();

        // Skills.
        engine::RectTransform* skills = Node("ContentSkill", r, {0.f, -520.f}, {900.f, 160.f});
        auto* skillRow = skills->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        skillRow->spacing = 10.f;
        skillRow->childAlignment = engine::TextAnchor::MiddleCenter;
        skillRow->childForceExpandWidth = false;
        skillRow->childForceExpandHeight = false;
        p.ContentSkill = skills;
        // Kept outside ContentSkill and inactive: UpdateSkillView hands out the container's
        // children by index, so a template among them would be taken for a skill's cell.
        ItemSkill* skillTemplate = ItemSkill::Build("ItemSkill", r);
        skillTemplate->gameObject()->SetActive(false);
        p.ItemSkillTemplate = skillTemplate;
        // Covers the full page, so a tap beside the detail box also lands on this button.
        p.SkillTips = AddButton("SkillTips", r, {}, {1080.f, 1920.f}, layout::kDimColor);
        engine::RectTransform* detail =
            Node("PanelDetailInfo", p.SkillTips->transform(), {0.f, -200.f}, {900.f, 500.f});
        p.PanelDetailInfo = detail;
        p.TextSkillName = AddText("TextSkillName", detail, {-200.f, 200.f}, {400.f, 60.f}, "", 40);
        p.TextSkillType = AddText("TextSkillType", detail, {250.f, 200.f}, {300.f, 60.f});
        engine::RectTransform* content =
            Node("ContentDetailInfo", detail, {0.f, 0.f}, {860.f, 300.f});
        auto* lines = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
        lines->spacing = 10.f;
        lines->childAlignment = engine::TextAnchor::UpperCenter;
        lines->childForceExpandWidth = false;
        lines->childForceExpandHeight = false;
        p.ContentDetailInfo = content;
        p.TextSkillDes = AddText("TextSkillDes", content, {0.f, 100.f}, {860.f, 100.f});
        // Serves both as the first attribute row and as the template GetSkillUpAttributeItem
        // copies when a skill needs more rows.
        p.PanelAttribute = ItemSkillUpAttribute::Build("PanelAttribute", content);
        p.ImageArrow = AddMark("ImageArrow", detail, {0.f, 270.f}, {40.f, 40.f})->transform();
        p.SkillTips->gameObject()->SetActive(false);

        // Effects, hidden until played.
        auto fx = [&](const char* name, engine::Transform* at, engine::Vector2 size) {
          engine::Image* img = AddMark(name, at, {}, size);
          img->gameObject()->AddComponent<engine::ParticleSystem>();
          img->gameObject()->SetActive(false);
          return engine::Handle<engine::GameObject>(img->gameObject());
        };
        p.EffectLevelUpHero = fx("EffectLevelUpHero", picture, {800.f, 800.f});
        p.EffectStarLevelUpHero = fx("EffectStarLevelUpHero", picture, {800.f, 800.f});
        p.EffectHeroUpLV = fx("EffectHeroUpLV", p.TextLevel->transform(), {200.f, 60.f});
        p.EffectHeroUpHp = fx("EffectHeroUpHp", p.TextBlood->transform(), {300.f, 50.f});
        p.EffectHeroUpAtk = fx("EffectHeroUpAtk", p.TextAttack->transform(), {300.f, 50.f});
        p.EffectHeroUpDf = fx("EffectHeroUpDf", p.TextDefense->transform(), {300.f, 50.f});
        p.EffectStarUp->SetActive(false);
        p.EffectStarLevelUpStar->SetActive(false);
        p.SkeletonAnimSliderLevelUp->SetActive(false);
      });
}

// Returns null without opening anything when the index is not in the list, which also covers an
// empty list. The list is taken by value and moved into the panel's data, so upgrades change the
// panel's list and not one the caller kept.
UIMainHeroInfo* UIMainHeroInfo::Open(std::vector<SoldierData> heroes, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= heroes.size()) return nullptr;
  return engine::UIManager::Open<UIMainHeroInfo>(
      std::make_shared<UIMainHeroInfoData>(std::move(heroes), index));
}

// Same checks as the overload above, but the caller picks the layer instead of using the
// registered one.
UIMainHeroInfo* UIMainHeroInfo::Open(std::vector<SoldierData> heroes, std::int32_t index,
                                     engine::UILayer layer) {
  if (index < 0 || static_cast<std::size_t>(index) >= heroes.size()) return nullptr;
  return engine::UIManager::Open<UIMainHeroInfo>(
      layer, std::make_shared<UIMainHeroInfoData>(std::move(heroes), index));
}

std::shared_ptr<engine::UIPanelData> UIMainHeroInfo::CreateDefaultData() const {
  return std::make_shared<UIMainHeroInfoData>();
}

// Attaches the handlers first and then shows the hero asked for. Data without a hero at its index
// is logged and closes the panel, before any model or picture is requested.
void UIMainHeroInfo::OnInit(engine::UIPanelData*) {
  auto& bus = EventListenerManager::Instance();
  bus.AddEventListener(ListenerType::OnTopLayerChangeTo, this, [this] { CloseSelf(); });
  // The listener captures this panel, so it has to go when the panel closes. It was added with
  // this as its owner, and the removal uses the same key.
  AddCloseCleanup([this] { EventListenerManager::Instance().RemoveEventListener(this); });
  UIHelp::OnBtnClick(BtnBack.Get(), [this] { OnBack(); });
  UIHelp::OnBtnClick(BtnNext.Get(), [this] { OnNext(); });
  UIHelp::OnBtnClick(BtnLevelUp.Get(), [this] { OnLevelUp(); });
  UIHelp::OnBtnClick(BtnStarUp.Get(), [this] { OnStarUp(); });
  UIHelp::OnBtnClick(BtnSource.Get(), [this] { OpenSource(); });
  UIHelp::OnBtnClick(BtnAdd.Get(), [this] { OpenSource(); });
  UIHelp::OnBtnClick(BtnHero.Get(), [this] { PlayAnim(kAttackAnim); });
  // A tap anywhere on the skill detail dismisses it.
  UIHelp::OnBtnClick(SkillTips.Get(), [this] { SetActive(SkillTips, false); });
  // The list page holds its own copy of the heroes, so it is rebuilt to show upgrades made here.
  // If that page is not found, or is not an IHeroListPage, only the closing happens. Nothing after
  // CloseSelf uses this panel's members.
  UIHelp::OnBtnClick(BtnClose.Get(), [this] {
    CloseSelf();
    if (auto* page = dynamic_cast<IHeroListPage*>(engine::UIManager::GetByName(kHeroPage)))
      page->InitializeView();
  });
  const UIMainHeroInfoData* d = data();
  if (!d || d->index < 0 || static_cast<std::size_t>(d->index) >= d->dataList.size()) {
    WriteLog(LogKind::Error, "[UIMainHeroInfo] opened without a hero at its index");
    CloseSelf();
    return;
  }
  // Remembers which data object has been drawn, so that OnOpen does not build the same hero a
  // second time.
  shownData_ = d;
  InitializeView(d->index);
  LookAtGuide();
}

// Handles the panel being opened again with another data object. The comparison is by address: the
// object already drawn is skipped, and a different one is drawn even if its contents are equal.
void UIMainHeroInfo::OnOpen() {
  const UIMainHeroInfoData* d = data();
  if (!d || d == shownData_) return;
  shownData_ = d;
  InitializeView(d->index);
}

// Hides the player level on the top layer while this panel is shown; OnClose brings it back, so
// the two calls must stay paired.
void UIMainHeroInfo::OnShow() {
  if (auto* top = engine::UIManager::Get<UITopLayer>()) top->OnHidePlayerLevel();
}

// Gives back what was borrowed for display: the pulse, the pooled model and the temporary texture.
// The loader stays until OnDestroy.
void UIMainHeroInfo::OnClose() {
  if (auto* top = engine::UIManager::Get<UITopLayer>()) top->OnShowPlayerLevel();
  starPulse_.Kill();
  ReleaseModel();
  ReleasePicture();
}

// Repeats the release for a panel destroyed without being closed. After OnClose the repeat finds
// no model and no picture and returns early from both.
void UIMainHeroInfo::OnDestroy() {
  starPulse_.Kill();
  ReleaseModel();
  ReleasePicture();
  if (loader_) loader_->ReleaseAllRes();
  UIPanel::OnDestroy();
}

// At star 0 the skills come from the hero row, active ones before passive ones, with zero entries
// left out. From star 1 the star row's list replaces them entirely rather than adding to them;
// without such a row the result is empty.
std::vector<std::int32_t> UIMainHeroInfo::getHeroSkills(const EntityData_HeroCfg& cfg,
                                                        std::int32_t starLevel) {
  std::vector<std::int32_t> ids;
  if (starLevel == 0) {
    for (std::int32_t id : cfg.ActiveSkills)
      if (id != 0) ids.push_back(id);
    for (std::int32_t id : cfg.PassiveSkills)
      if (id != 0) ids.push_back(id);
    return ids;
  }
  if (const auto* row = GameDataMgr::GetHeroStarUpData(cfg.Star_Up, starLevel)) ids = row->Skill;
  return ids;
}

// Switches the panel to entry i. Index and hero row are checked before any member changes, so a
// bad index or a missing row leaves the previous hero in place.
void UIMainHeroInfo::InitializeView(std::int32_t i) {
  UIMainHeroInfoData* d = data();
  if (!d || i < 0 || static_cast<std::size_t>(i) >= d->dataList.size()) return;
  const SoldierData& hero = d->dataList[static_cast<std::size_t>(i)];
  const EntityData_HeroCfg* cfg = EntityData_HeroCfgMgr::Instance().GetDataByID(hero.soldierId);
  if (!cfg) {
    WriteLog(LogKind::Error, "[UIMainHeroInfo] no hero row " + std::to_string(hero.soldierId));
    return;
  }
  _curIndex = i;
  // A working copy: upgrades change it first, and WriteBack carries the result to the list and the
  // game data.
  _bossData = hero;
  _heroCfg = cfg;
  auto& fresh = GameDataMgr::Instance().PlayerData().UnlockHeroList();
  // Looking at a hero takes its id off the player's list of newly unlocked heroes.
  std::erase(fresh, _bossData.soldierId);
  SetActive(SkillTips, false);
  // The timed effects hide themselves, but this one stays on after a star-up, so it is cleared for
  // the next hero.
  SetActive(SkeletonAnimSliderLevelUp, false);
  // Reads the model name from _heroCfg, so it must come after the assignment above.
  ShowModel();
  SetText(TextName, Tr(cfg->NameID));

  if (ImgQuality) {
    if (const std::string* s = SpriteAt(QualitiSprites, cfg->Quality, "quality")) {
      ImgQuality->SetSprite(loader_.get(), *s);
      ImgQuality->SetNativeSize();
    }
  }
  if (TextQuality) {
    TextQuality->SetText(Tr(ConstValue::QualityKey(cfg->Quality)));
    TextQuality->SetColor(QualityColor(cfg->Quality));
  }
  if (ImgType)
    if (const std::string* s = SpriteAt(HeroTypeSprites, cfg->Herotype, "hero type"))
      ImgType->SetSprite(loader_.get(), *s);

  // A hero not owned yet gets the source button in place of the level button and the star block.
  const bool owned = _bossData.isUnlock;
  SetActive(BtnSource, !owned);
  SetActive(BtnLevelUp, owned);
  SetActive(PanelStarLevelUp, owned);
  if (owned) {
    UpdateStarLevelView(false);
    UpdateLevelView(false);
  } else {
    // UpdateStarLevelView does not run here, so a pulse started for the previous hero has to be
    // stopped explicitly.
    PulseStarUp(false);
  }
  UpdateAttributeView(false);
  UpdateSkillView(false);
}

// Returns the old model, requests the new one and points the camera at the panel's texture. The
// picture is set up at once; the model joins the scene when its load completes.
void UIMainHeroInfo::ShowModel() {
  ReleaseModel();
  // Numbers the requests so that late arrivals can be told apart. If hero A was request 4 and the
  // player pages on to B as request 5, A's model arrives carrying 4, does not match 5 and is
  // recycled.
  const std::uint32_t request = ++modelRequest_;
  if (Manager::PoolManager* pools = Manager::PoolManager::Instance()) {
    const std::string name = _heroCfg->UIModel;
    const engine::Handle<UIMainHeroInfo> self(this);
    pools->AsyncSpawn<std::uint32_t>(
        name, request, [self, name](Base::View* view, const std::uint32_t& asked) {
          UIMainHeroInfo* panel = self.Get();
          // A model for a hero no longer shown (or a closed panel) goes back at once.
          if (!panel || !panel->isOpen() || asked != panel->modelRequest_) {
            if (Manager::PoolManager* p = Manager::PoolManager::Instance()) p->Recycle(view, name);
            return;
          }
          panel->curHeroModel = view;
          panel->curHeroModelName = name;
          engine::Transform* t = view->transform();
          if (engine::GameObject* root = engine::GameObject::Find(kModelRoot, true))
            t->SetParent(root->transform(), false);
          // The pool may hand out a view that was used before, so scale, position and rotation are
          // reset and do not depend on its last use.
          t->SetLocalScale(engine::Vector3::one());
          t->SetLocalPosition({});
          t->SetLocalRotation(engine::Quaternion::identity());
        });
    pools->LoadAsync();
  }
  // One target for the panel's life: a new hero reuses it.
  if (!picture_)
    picture_ = engine::RenderTexture::GetTemporary(kPictureSize, kPictureSize, kPictureDepth);
  if (engine::GameObject* go = engine::GameObject::Find(kModelCamera, true)) {
    go->SetActive(true);
    if (auto* camera = go->GetComponent<engine::Camera>()) camera->SetTargetTexture(picture_);
  }
  if (ImgHero) ImgHero->SetTexture(picture_);
}

// Recycles under the name stored at spawn time. _heroCfg cannot be used for that: when
// InitializeView gets here, it already points to the next hero. The handle is cleared first, so a
// second call does nothing.
void UIMainHeroInfo::ReleaseModel() {
  Base::View* model = curHeroModel.Get();
  curHeroModel = nullptr;
  if (!model) return;
  if (Manager::PoolManager* pools = Manager::PoolManager::Instance())
    pools->Recycle(model, curHeroModelName);
}

// Detaches the texture from the camera and the image before giving it back, so neither keeps using
// a released target.
void UIMainHeroInfo::ReleasePicture() {
  ++modelRequest_;  // a model still on its way is not wanted any more
  if (!picture_) return;
  if (engine::GameObject* go = engine::GameObject::Find(kModelCamera, true)) {
    // The camera is a shared scene object; if something else has given it another target since,
    // that target is left alone.
    if (auto* camera = go->GetComponent<engine::Camera>();
        camera && camera->targetTexture() == picture_)
      camera->SetTargetTexture(nullptr);
  }
  if (ImgHero) ImgHero->SetTexture(engine::RenderTexturePtr());
  engine::RenderTexture::ReleaseTemporary(picture_);
  picture_.reset();
}

// Starts or stops the beat of the star-up button. Stopping can catch the button in mid-swell, so
// its scale is set back to 1.
void UIMainHeroInfo::PulseStarUp(bool on) {
  if (!on) {
    starPulse_.Kill();
    if (BtnStarUp) BtnStarUp->transform()->SetLocalScale(engine::Vector3::one());
    return;
  }
  // A running pulse is kept, so repeated refreshes do not restart its rhythm.
  if (starPulse_.IsActive() || !BtnStarUp) return;
  const engine::Handle<engine::Transform> t(BtnStarUp->transform());
  starPulse_ = engine::DOTween::Sequence();
  // One round lasts 3.6 seconds: 0.3 growing to 1.3 times the size, 0.3 shrinking back and 3 of
  // rest. It loops without end until killed or until the linked panel object is gone.
  starPulse_.Append(engine::DOScale(t, 1.3f, 0.3f))
      .Append(engine::DOScale(t, 1.f, 0.3f))
      .AppendInterval(3.f)
      .SetLoops(-1)
      .SetLink(engine::Handle<engine::GameObject>(gameObject()));
}

// The number shown is the star level plus one, so a hero at star 0 shows 1. The row fetched is the
// next star's, which holds the cost; no row means the top star is reached.
void UIMainHeroInfo::UpdateStarLevelView(bool effect) {
  SetText(TextStarLevel, std::to_string(_bossData.starLevel + 1));
  _heroStarUpCfg = GameDataMgr::GetHeroStarUpData(_heroCfg->Star_Up, _bossData.starLevel + 1);
  bool ready = false;
  if (_heroStarUpCfg) {
    const std::int32_t cost = _heroStarUpCfg->Cost;
    const std::int32_t have = _bossData.fragmentCount;
    SetText(TextProgress, std::to_string(have) + "/" + std::to_string(cost));
    ready = have >= cost;
    // With 15 fragments of 20 the bar stands at 0.75; from 20 on it is capped at full. A cost of 0
    // counts as ready for any count from 0 up, so the division is not reached then.
    if (SliderFregment)
      SliderFregment->SetValueWithoutNotify(
          ready ? 1.f : static_cast<float>(have) / static_cast<float>(cost));
    SetActive(BtnAdd, !ready);
  } else {
    SetText(TextProgress, Tr("UIMainHeroInfo/Max"));
    if (SliderFregment) SliderFregment->SetValueWithoutNotify(1.f);
    SetActive(BtnAdd, false);
  }
  SetActive(BtnStarUp, ready);
  SetActive(SkeletonAnimSlider, ready);
  PulseStarUp(ready);
  if (effect) {
    ShowLevelUpEffect(EffectStarUp, {});
    ShowLevelUpEffect(EffectStarLevelUpStar, {});
    SetActive(SkeletonAnimSliderLevelUp, true);
  }
}

// Fetches the row of the next level, so a level 4 hero sees the cost of level 5. Without a row the
// hero is at its highest level: the "max" text appears and the button is disabled.
void UIMainHeroInfo::UpdateLevelView(bool effect) {
  SetText(TextLevel, std::to_string(_bossData.level));
  _heroLevelUpCfg = GameDataMgr::GetHeroLevelUpData(_heroCfg->Level_Up, _bossData.level + 1);
  bool affordable = false;
  SetActive(PanelExp, _heroLevelUpCfg != nullptr);
  SetActive(PanelMax, _heroLevelUpCfg == nullptr);
  if (_heroLevelUpCfg) {
    // Compared as real numbers because the row's cost may have a fraction.
    const double honour = static_cast<double>(GameDataMgr::Instance().ItemListData().GetHonorNum());
    affordable = honour >= static_cast<double>(_heroLevelUpCfg->Cost);
    if (TextExp) {
      TextExp->SetText(RealText(_heroLevelUpCfg->Cost));
      TextExp->SetColor(affordable ? kAffordColor : kDearColor);
    }
  }
  if (BtnLevelUp) BtnLevelUp->SetInteractable(affordable);
  SetActive(ImgEnableLevelUp, affordable);
  SetActive(ImgUnableLevelUp, !affordable);
  if (effect) ShowLevelUpEffect(EffectHeroUpLV, {});
}

// A level row replaces the hero row's base values, and a star row then scales them by a fraction.
// Level 1 uses the base values, and so does a level without a row. With Hp 150 from the level row
// and 0.25 from the star row, 150 * 1.25 = 187.5, shown as 187.
void UIMainHeroInfo::UpdateAttributeView(bool effect) {
  double hp = _heroCfg->Hp, atk = _heroCfg->Atk, def = _heroCfg->Def;
  if (_bossData.level > 1)
    if (const auto* row = GameDataMgr::GetHeroLevelUpData(_heroCfg->Level_Up, _bossData.level)) {
      hp = row->Hp;
      atk = row->Atk;
      def = row->Def;
    }
  if (_bossData.starLevel > 0)
    if (const auto* row = GameDataMgr::GetHeroStarUpData(_heroCfg->Star_Up, _bossData.starLevel)) {
      hp *= row->Hp + 1.0;
      atk *= row->Atk + 1.0;
      def *= row->Def + 1.0;
    }
  const std::int64_t values[3] = {static_cast<std::int64_t>(std::trunc(hp)),
                                  static_cast<std::int64_t>(std::trunc(atk)),
                                  static_cast<std::int64_t>(std::trunc(def))};
  // The three arrays run in parallel (health, attack, defence), as does shown_, so their order
  // must stay the same.
  const engine::Handle<engine::Text>* texts[3] = {&TextBlood, &TextAttack, &TextDefense};
  const engine::Handle<engine::GameObject>* fx[3] = {&EffectHeroUpHp, &EffectHeroUpAtk,
                                                     &EffectHeroUpDf};
  for (int n = 0; n < 3; ++n) {
    const engine::Handle<engine::Text>& text = *texts[n];
    NumberScrollAnim* roll = text ? text->gameObject()->GetComponent<NumberScrollAnim>() : nullptr;
    if (effect && roll) {
      ShowLevelUpEffect(*fx[n], {});
      roll->OnUpdateNumber(shown_[n], values[n]);
    } else {
      // A roll still running from an upgrade is stopped first, or it would go on writing over the
      // new text.
      if (roll) roll->OnStopAnim();
      SetText(text, std::to_string(values[n]));
    }
    // Becomes the starting number of the next roll, so it is stored even when nothing is animated.
    shown_[n] = values[n];
  }
}

// Skill n uses child n of the container. Cells are reused from hero to hero, so they are all
// hidden first and only those filled below are shown again.
void UIMainHeroInfo::UpdateSkillView(bool effect) {
  if (!ContentSkill) return;
  engine::Transform* content = ContentSkill.Get();
  for (int c = 0; c < content->childCount(); ++c)
    content->GetChild(c)->gameObject()->SetActive(false);
  const std::vector<std::int32_t> ids = getHeroSkills(*_heroCfg, _bossData.starLevel);
  for (int n = 0; n < static_cast<int>(ids.size()); ++n) {
    const std::int32_t id = ids[static_cast<std::size_t>(n)];
    const EntityData_SkillCfg* skill = EntityData_SkillCfgMgr::Instance().GetDataById(id);
    // A skill without a row or not meant for display is skipped, but its index is not reused: the
    // cell at that place stays hidden.
    if (!skill || !skill->UI) continue;
    ItemSkill* cell = nullptr;
    if (n < content->childCount()) {
      cell = content->GetChild(n)->gameObject()->GetComponent<ItemSkill>();
    } else if (ItemSkillTemplate) {
      // Skipped skills may leave the container more than one cell short. If it is empty and the
      // first skill shown is number 1, this makes cells 0 and 1, and cell 0 stays hidden. A failed
      // copy ends the loop, and the check after it leaves the skill out.
      while (content->childCount() <= n) {
        engine::Handle<engine::GameObject> copy =
            engine::Instantiate(ItemSkillTemplate->gameObject(), content);
        if (!copy) break;
        engine::Transform* t = copy->transform();
        t->SetLocalPosition({});
        t->SetLocalRotation(engine::Quaternion::identity());
        t->SetLocalScale(engine::Vector3::one());
        copy->SetActive(false);
      }
      if (n < content->childCount())
        cell = content->GetChild(n)->gameObject()->GetComponent<ItemSkill>();
    }
    if (!cell) continue;
    cell->OnInit(id, _bossData);
    cell->gameObject()->SetActive(true);
    if (effect) cell->ShowSkillUpdateEffect();
    // The click handler keeps a handle to the cell, so a tap has no effect on a cell that no
    // longer exists.
    const engine::Handle<ItemSkill> at(cell);
    UIHelp::OnBtnClick(cell->Btn.Get(), [this, skill, at] {
      if (ItemSkill* c = at.Get()) UpdateSkillDetailView(*skill, c);
    });
  }
}

// Opens the skill detail, with one row per word of the skill's tips entry and the arrow under the
// tapped cell. Each row lists the values of all entries in the same skill group, with the current
// skill's value highlighted.
void UIMainHeroInfo::UpdateSkillDetailView(const EntityData_SkillCfg& skill, ItemSkill* cell) {
  SetActive(SkillTips, true);
  SetText(TextSkillName, Tr(skill.NameId));
  SetText(TextSkillDes, Tr(skill.Desc));
  // The first row is hidden too before its first use: a skill whose first word is "0" leaves it
  // hidden.
  SetActive(PanelAttribute, false);
  for (auto& row : skillUpAttributes)
    if (row) row->gameObject()->SetActive(false);
  const auto& tips = EntityData_SkillTipsCfgMgr::Instance();
  const EntityData_SkillTipsCfg* tip = tips.GetDataById(skill.Id);
  if (tip) {
    SetText(TextSkillType, Tr("UIMainHeroInfo/" + tip->SkillType));
    std::vector<const EntityData_SkillTipsCfg*> group;
    // The values later appear in the table's iteration order. The group includes the skill's own
    // entry.
    for (const auto& [id, row] : tips.Dict())
      if (row.SkillGroup == tip->SkillGroup) group.push_back(&row);
    for (std::size_t p = 0; p < tip->WordShow.size(); ++p) {
      const std::string& word = tip->WordShow[p];
      if (word == "0") continue;
      std::string text;
      bool known = true;
      for (const EntityData_SkillTipsCfg* row : group) {
        // If any entry in the group lacks the field, the whole word is dropped with a warning,
        // rather than showing a list with gaps.
        const std::optional<std::string> value = row->GetFieldText(word);
        if (!value) {
          known = false;
          break;
        }
        text += row->Id == skill.Id ? " / <color=#323232><b>" + *value + "</b></color>"
                                    : " / <color=#999999>" + *value + "</color>";
      }
      if (!known) {
        WriteLog(LogKind::Warning,
                 "[UIMainHeroInfo] skill tips " + std::to_string(tip->Id) + ": no field " + word);
        continue;
      }
      // Rows go by the word's position, so a skipped word leaves its row hidden. The first three
      // characters are the separator before the first value: " / 10 / 15 / 20" becomes "10 / 15 /
      // 20".
      if (ItemSkillUpAttribute* row = GetSkillUpAttributeItem(p)) {
        row->OnInit("EntityData_SkillTips/" + word, text.size() > 3 ? text.substr(3) : "");
        row->gameObject()->SetActive(true);
      }
    }
  } else {
    WriteLog(LogKind::Warning, "[UIMainHeroInfo] no skill tips row " + std::to_string(skill.Id));
  }
  // The text and the visible rows have just changed, so the layouts are rebuilt now, the content
  // before the panel around it.
  if (ContentDetailInfo)
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
        dynamic_cast<engine::RectTransform*>(ContentDetailInfo.Get()));
  if (PanelDetailInfo)
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
        dynamic_cast<engine::RectTransform*>(PanelDetailInfo.Get()));
  // World positions are used because arrow and cell have different parents. Only x is taken over,
  // which slides the arrow sideways to the tapped skill and keeps its height.
  if (ImageArrow && cell) {
    engine::Vector3 pos = ImageArrow->position();
    pos.x = cell->transform()->position().x;
    ImageArrow->SetPosition(pos);
  }
}

// Returns row p, creating missing rows on the way. The first call enters PanelAttribute as row 0;
// asking for row 2 then makes two copies. Null comes back when there is no template or a copy
// fails.
ItemSkillUpAttribute* UIMainHeroInfo::GetSkillUpAttributeItem(std::size_t p) {
  if (skillUpAttributes.empty() && PanelAttribute) skillUpAttributes.push_back(PanelAttribute);
  if (skillUpAttributes.empty()) return nullptr;
  engine::Transform* parent = PanelAttribute ? PanelAttribute->transform()->parent() : nullptr;
  while (skillUpAttributes.size() <= p && PanelAttribute && parent) {
    engine::Handle<engine::GameObject> copy =
        engine::Instantiate(PanelAttribute->gameObject(), parent);
    if (!copy) return nullptr;
    engine::Transform* t = copy->transform();
    t->SetLocalPosition({});
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
    // A row made to reach a later position stays hidden until it is filled.
    copy->SetActive(false);
    skillUpAttributes.emplace_back(copy->GetComponent<ItemSkillUpAttribute>());
  }
  return p < skillUpAttributes.size() ? skillUpAttributes[p].Get() : nullptr;
}

// Shows an effect for kEffectSeconds and, if a button is given, blocks it for that time so that a
// second tap cannot start another upgrade. Callers without a button pass an empty handle.
void UIMainHeroInfo::ShowLevelUpEffect(const engine::Handle<engine::GameObject>& effect,
                                       const engine::Handle<engine::Button>& button) {
  if (button) button->SetInteractable(false);
  SetActive(effect, true);
  SetParticles(effect.Get(), true);
  const engine::Handle<UIMainHeroInfo> self(this);
  // The handles are captured by value, so the timer copes with an effect, button or panel that is
  // gone by then.
  layout::RunAfter(gameObject(), kEffectSeconds, [self, effect, button] {
    SetParticles(effect.Get(), false);
    SetActive(effect, false);
    if (!button || !self) return;
    // The level button stays off while the next level is not affordable.
    if (button.Get() == self->BtnLevelUp.Get())
      self->UpdateLevelView(false);
    else
      button->SetInteractable(true);
  });
}

// Stores the changed working copy in the panel's list, so that paging away and back shows the
// upgrade, and in the game data, which is then saved.
void UIMainHeroInfo::WriteBack() {
  if (UIMainHeroInfoData* d = data(); d && static_cast<std::size_t>(_curIndex) < d->dataList.size())
    d->dataList[static_cast<std::size_t>(_curIndex)] = _bossData;
  GameDataMgr& mgr = GameDataMgr::Instance();
  mgr.SetHeroData(_bossData);
  // A seated hero lives in the formation, which reaches the record only when copied there:
  // copy it now so that the upgrade goes out with the spend.
  if (SeatedOnTruck(_bossData.soldierId))
    mgr.PlatformData().SaveData();
  else
    mgr.SaveData();
}

void UIMainHeroInfo::OnLevelUp() {
  // Ownership has to be checked here: _heroLevelUpCfg is refreshed only for owned heroes, so for
  // one not owned it may still be the row of the hero shown before.
  if (!_heroCfg || !_bossData.isUnlock || !_heroLevelUpCfg) return;
  const double cost = _heroLevelUpCfg->Cost;
  if (static_cast<double>(GameDataMgr::Instance().ItemListData().GetHonorNum()) < cost) return;
  // Lives until the method returns, so it spans the spending, the write-back and the player
  // experience.
  GameDataMgr::SaveScope action;
  bool spent = false;
  // The result is read right after the call, so this relies on the callback running before
  // CostHonor returns. The level rises only if the honour was really spent.
  UIHelp::CostHonor(static_cast<std::int32_t>(cost), "HeroLevelUp",
                    [&spent](bool ok) { spent = ok; });
  if (!spent) return;
  ++_bossData.level;
  WriteBack();
  // Must run before ShowLevelUpEffect below: it sets the button by what the player can afford and
  // would otherwise undo the block during the effect.
  UpdateLevelView(true);
  UpdateAttributeView(true);
  PlayAnim(kAttackAnim);
  ShowLevelUpEffect(EffectLevelUpHero, BtnLevelUp);
  // The level has already been raised, so going from 4 to 5 grants the experience of the level 5
  // row.
  const std::int32_t exp = UpgradeExp(kLevelUpExpSource, _heroCfg->Quality, _bossData.level);
  if (exp > 0) UIHelp::AddPlayerExp(exp, true, "HeroLevelUp");
  LogUpgrade("heroLevelUp", "capoLevel", _bossData.soldierId, _bossData.level);
}

// Pays with the hero's own fragments, which are part of its record: with 25 fragments and a cost
// of 20, 5 remain. One WriteBack therefore stores both the new star and the payment.
void UIMainHeroInfo::OnStarUp() {
  if (!_heroCfg || !_bossData.isUnlock || !_heroStarUpCfg) return;
  const std::int32_t cost = _heroStarUpCfg->Cost;
  if (_bossData.fragmentCount < cost) return;
  GameDataMgr::SaveScope action;
  ++_bossData.starLevel;
  _bossData.fragmentCount -= cost;
  WriteBack();
  UpdateStarLevelView(true);
  UpdateAttributeView(true);
  // Rebuilds the skills from the new star's list, so a skill that opens at this star plays its
  // unlock animation.
  UpdateSkillView(true);
  PlayAnim(kAttackAnim);
  ShowLevelUpEffect(EffectStarLevelUpHero, BtnStarUp);
  const std::int32_t exp = UpgradeExp(kStarUpExpSource, _heroCfg->Quality, _bossData.starLevel);
  if (exp > 0) UIHelp::AddPlayerExp(exp, true, "HeroStarUp");
  LogUpgrade("heroStarUp", "capoStar", _bossData.soldierId, _bossData.starLevel);
}

// Steps back through the list and wraps around: with 5 heroes, index 0 goes to 4.
void UIMainHeroInfo::OnBack() {
  const UIMainHeroInfoData* d = data();
  if (!d || d->dataList.empty()) return;
  const auto count = static_cast<std::int32_t>(d->dataList.size());
  InitializeView(_curIndex <= 0 ? count - 1 : _curIndex - 1);
}

// The counterpart of OnBack: with 5 heroes, index 4 goes to 0.
void UIMainHeroInfo::OnNext() {
  const UIMainHeroInfoData* d = data();
  if (!d || d->dataList.empty()) return;
  const auto count = static_cast<std::int32_t>(d->dataList.size());
  InitializeView(_curIndex >= count - 1 ? 0 : _curIndex + 1);
}

// Reached from both the source button of a hero not owned and the add button of an owned one short
// of fragments; the panel opened is given the current hero's data.
void UIMainHeroInfo::OpenSource() {
  if (ISdkFacade* sdk = ISdkFacade::Get()) sdk->logEvent("sourceOfHero", {});
  engine::UIManager::OpenByName(kSourcePanel, engine::UILayer::PopUp,
                                std::make_shared<UIHeroSourceData>(_bossData));
}

// Looks for the animated body under the spawned view by the row's Model name; the view itself was
// spawned under UIModel. While the model is still loading, the call does nothing.
void UIMainHeroInfo::PlayAnim(const std::string& anim) {
  Base::View* model = curHeroModel.Get();
  if (!model || !_heroCfg) return;
  engine::Transform* body = model->transform()->Find(_heroCfg->Model);
  if (!body) return;
  auto* view = body->gameObject()->GetComponent<AnimView>();
  if (view && view->animator) view->animator->Play(anim);
}

void UIMainHeroInfo::LookAtGuide() {
  // The hint on the level button appears only while its step is not done and the player has
  // reached the required stage. OnInit makes this check after the hero has been drawn.
  if (GuideSteps::Done(kGuideStep) || GameDataMgr::Instance().PlayerData().Stage() < kGuideStage)
    return;
  // The target is given by name, so it must match the name Register gives the level button.
  const GuideStep step{kGuideStep, kName, "BtnLevelUp", {170.f, -70.f}, 0.2f, false};
  GuideSteps::Start(step);
}

}  // namespace game
