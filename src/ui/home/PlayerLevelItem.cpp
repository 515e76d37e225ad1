/*
 * Builds one row of a reward track and keeps it in step with the player's experience. Build makes
 * the node tree, Awake looks the nodes up by path, gives the row a render texture and wires the
 * taps, and InitItem binds a level, again for each new binding of the cell. It stores the level
 * and its neighbours' figures before UpdateState turns them and the player's experience into rope,
 * marker and reward marks. A tap refreshes that state before choosing between nothing, a hero
 * preview and a claim. Hero models come from a pool and go back when replaced or when the row is
 * destroyed.
 */
#include "ui/home/PlayerLevelItem.h"

#include <algorithm>
#include <string>

#include "battle/field/PoolManager.h"
#include "battle/field/View.h"
#include "config/ConfigRecords.h"
#include "config/SheetGenCommonFunc.h"
#include "data/GameDataMgr.h"
#include "data/ISdkFacade.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/core/Log.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/render/Camera.h"
#include "engine/res/ResLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "ui/home/UILayout.h"
#include "ui/home/UIMainHeroInfo.h"

namespace game {
namespace {

constexpr engine::Vector2 kRewardSize{200.f, 200.f};
constexpr float kRopeWidth = 50.f;
constexpr engine::Color kRopeColor{0.35f, 0.3f, 0.25f, 1.f};
constexpr engine::Color kLockColor{0.f, 0.f, 0.f, 0.5f};
constexpr engine::Color kGotColor{0.3f, 0.8f, 0.35f, 1.f};
constexpr engine::Color kGlowColor{1.f, 0.9f, 0.4f, 0.5f};
// The order matters: Build passes k == 2 as the hero flag, so HeroRoot has to stay third. InitView
// looks the nodes up by these same names.
const char* const kRewardRoots[] = {"ItemRoot", "SoldierRoot", "HeroRoot"};

std::int32_t PlayerExp() { return GameDataMgr::Instance().PlayerData().PlayerExp(); }

template <class T>
void SetShown(const engine::Handle<T>& h, bool shown) {
  // A GameObject is switched directly, a component through the object it sits on. An empty handle
  // is skipped, so callers need not test for a missing child.
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    if (h) h->SetActive(shown);
  } else {
    if (h) h->gameObject()->SetActive(shown);
  }
}
void SetShown(engine::Transform* t, bool shown) {
  if (t) t->gameObject()->SetActive(shown);
}
void SetText(const engine::Handle<engine::Text>& t, const std::string& text) {
  if (t) t->SetText(text);
}

// The component C of the child at `path`, or an empty handle.
template <class C>
engine::Handle<C> Child(const engine::Transform* t, const std::string& path) {
  engine::Transform* c = t->Find(path);
  return engine::Handle<C>(c ? c->gameObject()->GetComponent<C>() : nullptr);
}

// The reward's item row and count: entry 0 and 1 of the level's Reward.
const EntityData_ItemCfg* RewardItem(const EntityData_PlayerLevelCfg& cfg, std::int64_t* count) {
  // A Reward with fewer than two entries returns null and leaves *count untouched, so callers set
  // it to 0 first. An unknown item id also returns null, but with the count already written.
  if (cfg.Reward.size() < 2) return nullptr;
  if (count) *count = cfg.Reward[1];
  return EntityData_ItemCfgMgr::Instance().GetDataById(cfg.Reward[0]);
}

// The hero id in a hero card's ExtValue, 0 when it is not a number.
std::int32_t HeroIdOf(const EntityData_ItemCfg* item) {
  if (!item) return 0;
  return SheetGenCommonFunc::ParseInt(item->ExtValue).value_or(0);
}

// One reward kind's button with its icon (a raw image for the hero), count and marks.
void BuildReward(engine::Transform* root, const char* name, bool hero) {
  // The three kinds are built on the same spot, and InitItem shows the one that matches the
  // level's type.
  engine::Button* button = layout::AddButton(name, root, {120.f, 0.f}, kRewardSize);
  engine::Transform* t = button->transform();
  if (hero) {
    engine::RectTransform* picture = layout::Node("RawImage", t, {0.f, 20.f}, {240.f, 240.f});
    picture->gameObject()->AddComponent<engine::RawImage>()->raycastTarget = false;
    layout::AddText("Name", t, {0.f, -120.f}, {300.f, 40.f}, "", 28);
  } else {
    layout::AddMark("Icon", t, {0.f, 10.f}, {140.f, 140.f});
  }
  layout::AddText("Num", t, {0.f, -70.f}, {200.f, 40.f}, "", 28);
  // UpdateMarks finds the four marks below by name under the reward's root, so their spelling,
  // ClainMark included, has to match there.
  layout::AddMark("LockMark", t, {}, kRewardSize)->SetColor(kLockColor);
  layout::AddMark("GetMark", t, {60.f, 60.f}, {60.f, 60.f})->SetColor(kGotColor);
  layout::AddMark("ClaimEff", t, {}, {230.f, 230.f})->SetColor(kGlowColor);
  layout::AddRedDot("ClainMark", t, {80.f, 80.f});
  button->gameObject()->SetActive(false);
}

}  // namespace

PlayerLevelItem::PlayerLevelItem() : resLoader(engine::ResLoader::Allocate()) {
  SetComponentName(kComponentName);
}

// A copy finds its own children when it wakes and has a loader and a picture of its own.
PlayerLevelItem::PlayerLevelItem(const PlayerLevelItem& other)
    : Cloneable(other), resLoader(engine::ResLoader::Allocate()) {}

// Defined here and not in the header, where ResLoader is only forward declared: the unique_ptr
// needs the complete type to delete it.
PlayerLevelItem::~PlayerLevelItem() = default;

PlayerLevelItem* PlayerLevelItem::Build(const std::string& name, engine::Transform* parent,
                                        engine::Vector2 pos) {
  engine::RectTransform* row = layout::Node(name, parent, pos, kSize);
  engine::GameObject* go = row->gameObject();
  go->SetActive(false);
  auto* item = go->AddComponent<PlayerLevelItem>();

  engine::RectTransform* root = layout::Node("Root", row, {}, kSize);
  // The rope segment hangs down from the level's badge to the level below.
  engine::Image* rope = layout::AddMark("ProccessBar", root, {kMarkX, 0.f}, {kRopeWidth, 0.f});
  rope->SetColor(layout::kTrackColor);
  engine::RectTransform* ropeRt = rope->rectTransform();
  // With the pivot on the top edge, a larger height extends the segment downward while its top
  // stays at the badge.
  ropeRt->SetPivot({0.5f, 1.f});
  engine::Image* fill = layout::AddMark("Fill", ropeRt, {}, {kRopeWidth, 0.f});
  fill->SetColor(kRopeColor);
  engine::RectTransform* fillRt = fill->rectTransform();
  // Anchors and pivot sit on the segment's bottom edge, so the fill grows upward from the level
  // below toward this one whatever height UpdateRope gives the segment.
  fillRt->SetAnchorMin({0.5f, 0.f});
  fillRt->SetAnchorMax({0.5f, 0.f});
  fillRt->SetPivot({0.5f, 0.f});
  fillRt->SetAnchoredPosition({0.f, 0.f});

  layout::AddText("Level", root, {kMarkX, 0.f}, {120.f, 80.f}, "", 44);
  layout::AddText("Exp", root, {-220.f, 0.f}, {200.f, 50.f}, "", 28);
  for (int k = 0; k < 3; ++k) BuildReward(root, kRewardRoots[k], k == 2);

  engine::Button* mark =
      layout::AddButton("PositionMark", root, {kMarkX, 0.f}, {90.f, 60.f}, layout::kFillColor);
  engine::Transform* m = mark->transform();
  layout::AddText("CurExp", m, {}, {90.f, 60.f}, "", 24);
  engine::Image* tip = layout::AddMark("Tip", m, {260.f, 0.f}, {400.f, 80.f});
  tip->SetColor(layout::kDimColor);
  layout::AddText("NeedExp", tip->transform(), {}, {400.f, 80.f}, "", 24);
  tip->gameObject()->SetActive(false);
  mark->gameObject()->SetActive(false);

  // The hero model's own small scene, placed far from the game's when the row is filled.
  engine::GameObject* scene = engine::GameObject::Create("3DRoot");
  scene->transform()->SetParent(row, false);
  engine::GameObject* camera = engine::GameObject::Create("Camera");
  camera->transform()->SetParent(scene->transform(), false);
  camera->transform()->SetLocalPosition({0.f, 1.f, -6.f});
  camera->AddComponent<engine::Camera>();
  engine::GameObject* models = engine::GameObject::Create("ModelRoot");
  models->transform()->SetParent(scene->transform(), false);
  // Stays off until InitItem binds a hero level, so other rows do not film an empty scene.
  scene->SetActive(false);

  // Has to come last, since the lookups need the finished tree.
  item->InitView();
  return item;
}

// The paths repeat the names given in Build, so a node renamed or moved there must be changed here
// too. A path that is not found leaves an empty handle, which SetShown and SetText skip.
void PlayerLevelItem::InitView() {
  engine::Transform* t = transform();
  auto object = [t](const std::string& path) {
    engine::Transform* c = t->Find(path);
    return engine::Handle<engine::GameObject>(c ? c->gameObject() : nullptr);
  };
  Root = object("Root");
  ItemRoot = object("Root/ItemRoot");
  ItemIcon = Child<engine::Image>(t, "Root/ItemRoot/Icon");
  ItemNum = Child<engine::Text>(t, "Root/ItemRoot/Num");
  SoldierRoot = object("Root/SoldierRoot");
  SoldierIcon = Child<engine::Image>(t, "Root/SoldierRoot/Icon");
  SoldierNum = Child<engine::Text>(t, "Root/SoldierRoot/Num");
  HeroRoot = object("Root/HeroRoot");
  HeroImage = Child<engine::RawImage>(t, "Root/HeroRoot/RawImage");
  HeroNum = Child<engine::Text>(t, "Root/HeroRoot/Num");
  HeroName = Child<engine::Text>(t, "Root/HeroRoot/Name");
  Root3D = object("3DRoot");
  ModelCam = Child<engine::Camera>(t, "3DRoot/Camera");
  ModelRoot = engine::Handle<engine::Transform>(t->Find("3DRoot/ModelRoot"));
  ProccessBar = Child<engine::RectTransform>(t, "Root/ProccessBar");
  LevelText = Child<engine::Text>(t, "Root/Level");
  ExpText = Child<engine::Text>(t, "Root/Exp");
  PositionMark = Child<engine::Button>(t, "Root/PositionMark");
  CurExpText = Child<engine::Text>(t, "Root/PositionMark/CurExp");
  PositionTip = engine::Handle<engine::Transform>(t->Find("Root/PositionMark/Tip"));
  NeedExpTip = Child<engine::Text>(t, "Root/PositionMark/Tip/NeedExp");
}

void PlayerLevelItem::Awake() {
  InitView();
  // One picture per row, filmed by the row's own camera.
  if (!randerTexture)
    randerTexture = engine::RenderTexture::Create(kPictureSize, kPictureSize, kPictureDepth);
  if (HeroImage) HeroImage->SetTexture(randerTexture);
  if (ModelCam) ModelCam->SetTargetTexture(randerTexture);
  if (!resLoader) resLoader = engine::ResLoader::Allocate();
  // The callbacks hold a handle and test it, so a tap that arrives after the row is gone does
  // nothing.
  engine::Handle<PlayerLevelItem> self(this);
  // One handler serves all three buttons, because OnClickItem takes the reward's kind from cfgData
  // and not from the button that was hit.
  for (const auto& root : {ItemRoot, SoldierRoot, HeroRoot}) {
    auto* button = root ? root->GetComponent<engine::Button>() : nullptr;
    UIHelp::OnBtnClick(button, [self] {
      if (self) self->OnClickItem();
    });
  }
  UIHelp::OnBtnClick(PositionMark.Get(), [self] {
    if (self) self->OnClickPosMark();
  });
}

void PlayerLevelItem::OnDestroy() {
  // Camera and image let go of the texture before it is released. The comparison leaves a camera
  // alone that has since been given another target.
  if (ModelCam && ModelCam->targetTexture() == randerTexture) ModelCam->SetTargetTexture(nullptr);
  if (HeroImage) HeroImage->SetTexture(engine::RenderTexturePtr());
  if (randerTexture) randerTexture->Release();
  randerTexture.reset();
  if (resLoader) resLoader->ReleaseAllRes();
  resLoader.reset();
  RecycleModel();
}

// Clears loadModel before handing the model on, so the row keeps no handle to something the pool
// may give out again. The pool is addressed by the object's name, which LoadModel sets to the name
// it spawned; renaming the object in between would return it under a different name. Without a
// pool manager the object is destroyed.
void PlayerLevelItem::RecycleModel() {
  Base::View* model = loadModel.Get();
  loadModel = nullptr;
  if (!model) return;
  const std::string name = model->gameObject()->name();
  if (Manager::PoolManager* pools = Manager::PoolManager::Instance())
    pools->Recycle(model, name);
  else
    engine::Destroy(model->gameObject());
}

// ---- filling ----

void PlayerLevelItem::InitItem(const EntityData_PlayerLevelCfg* lvCfg, std::int32_t lastType,
                               std::int32_t lastExp, std::int32_t next, std::int32_t nextExp,
                               int index) {
  // A cell may be rebound while its tip is open or still scaling, so the tween is stopped and the
  // tip hidden before another level moves in.
  engine::DOTween::Kill(PositionTip);
  SetShown(PositionTip, false);
  cfgData = lvCfg;
  // An empty cell only hides its two roots. A hero model loaded earlier stays with the row, and
  // the null cfgData makes UpdateState and OnClickItem return at once.
  if (!lvCfg) {
    SetShown(Root, false);
    SetShown(Root3D, false);
    return;
  }
  lastLvExp = lastExp;
  nextLvExp = nextExp;
  nextType = next;
  const std::int32_t type = lvCfg->RewardType;
  SetShown(Root, true);
  SetText(LevelText, std::to_string(lvCfg->Level));
  SetText(ExpText, std::to_string(lvCfg->RequiredExp));

  // The rope spans two cells between two rewards that are not heroes and three when either end is
  // a hero; level 1 gets six. With 190 per cell that is 380, 570 and 1140. UpdatePositionMark uses
  // the same two or three cells, so both places must change together.
  proccessHeight = lvCfg->Level > 1
                       ? itemHeight * (lastType < kRewardHero && type < kRewardHero ? 2.f : 3.f)
                       : itemHeight * 6.f;
  // Needs cfgData, the neighbours' figures and proccessHeight, so it cannot move above them.
  UpdateState();

  SetShown(ItemRoot, type == kRewardItem);
  SetShown(SoldierRoot, type == kRewardSoldier);
  SetShown(HeroRoot, type == kRewardHero);
  SetShown(Root3D, type >= kRewardHero);
  // Each index stands 190 further along z, which keeps the model scenes of different rows apart:
  // index 3 lands at z = 570.
  if (Root3D)
    Root3D->transform()->SetPosition({0.f, 10000.f, itemHeight * static_cast<float>(index)});

  std::int64_t count = 0;
  const EntityData_ItemCfg* item = RewardItem(*lvCfg, &count);
  if (!item)
    engine::Log::Warning("[PlayerLevelItem] level " + std::to_string(lvCfg->Level) +
                         " has no reward item");
  // A missing item, an empty icon name or a failed load sets an empty sprite, so a reused cell
  // does not go on showing the previous level's icon.
  auto icon = [this, item](const engine::Handle<engine::Image>& image) {
    if (!image) return;
    if (!item || item->Icon.empty() || !image->SetSprite(resLoader.get(), item->Icon))
      image->SetSprite(engine::Sprite{});
  };
  const std::string amount = std::to_string(count);
  if (type == kRewardItem) {
    icon(ItemIcon);
    SetText(ItemNum, amount);
  } else if (type == kRewardSoldier) {
    icon(SoldierIcon);
    SetText(SoldierNum, "x" + amount);
  } else if (type == kRewardHero) {
    const auto* hero = EntityData_HeroCfgMgr::Instance().GetDataByID(HeroIdOf(item));
    // A hero without its row leaves the picture empty (the failed load logs it).
    LoadModel(hero ? hero->UIModel : std::string());
    SetText(HeroNum, "x" + amount);
    SetText(HeroName, hero ? engine::LocalizationManager::GetTranslation(hero->NameID, hero->NameID)
                           : std::string());
  }
}

// Reads the experience and the claim record afresh on each call. Experience equal to the
// requirement counts as reached. Both flags are set before UpdateMarks, which depends on them.
void PlayerLevelItem::UpdateState() {
  if (!cfgData) return;
  isReach = PlayerExp() >= cfgData->RequiredExp;
  isCollect = GameDataMgr::Instance().ItemListData().IsCollectLevelReward(cfgData->Level);
  UpdateRope();
  UpdatePositionMark();
  UpdateMarks();
}

// Level 1 is always full, a level already passed is full, and one whose predecessor is not yet
// exceeded is empty. In between the fill is proportional: with 100 below, 200 needed, 150 held and
// a rope of 380, it is 380 * 50 / 100 = 190.
float PlayerLevelItem::FillHeight() const {
  if (!cfgData) return 0.f;
  const std::int32_t exp = PlayerExp();
  const std::int32_t need = cfgData->RequiredExp;
  if (cfgData->Level <= 1) return proccessHeight;
  if (exp > need) return proccessHeight;
  // The second test keeps the divisor above zero when the table does not rise between the two
  // levels.
  if (exp > lastLvExp && need > lastLvExp)
    return proccessHeight * static_cast<float>(exp - lastLvExp) /
           static_cast<float>(need - lastLvExp);
  return 0.f;
}

void PlayerLevelItem::UpdateRope() {
  if (!ProccessBar) return;
  ProccessBar->SetSizeDelta({kRopeWidth, proccessHeight});
  // The fill must remain the segment's first child, since it is found by position and not by name.
  if (ProccessBar->childCount() > 0)
    if (auto* fill = dynamic_cast<engine::RectTransform*>(ProccessBar->GetChild(0)))
      fill->SetSizeDelta({kRopeWidth, FillHeight()});
}

void PlayerLevelItem::UpdatePositionMark() {
  if (!PositionMark || !cfgData) return;
  const std::int32_t exp = PlayerExp();
  const std::int32_t need = cfgData->RequiredExp;
  // The marker belongs to the one span where need <= exp < nextLvExp. A nextLvExp of 0, used when
  // there is no level above, therefore keeps it hidden.
  if (need > exp || exp >= nextLvExp) {
    SetShown(PositionMark, false);
    return;
  }
  // This is the length of the rope in the row above, worked out from this side. With 100 needed
  // here, 200 for the next level, 150 held and a gap of 2, y is 190 * 2 * 50 / 100 = 190, halfway
  // up. The range test above guarantees a positive divisor.
  const float gap = cfgData->RewardType > 2 ? 3.f : nextType < kRewardHero ? 2.f : 3.f;
  const float y =
      itemHeight * gap * static_cast<float>(exp - need) / static_cast<float>(nextLvExp - need);
  SetShown(PositionMark, true);
  PositionMark->transform()->SetLocalPosition({kMarkX, y, 0.f});
  SetText(CurExpText, std::to_string(exp));
}

// Types other than soldier and hero fall back to ItemRoot, so a bound level always has a root to
// mark as long as the nodes were found.
engine::GameObject* PlayerLevelItem::KindRoot() const {
  if (!cfgData) return nullptr;
  if (cfgData->RewardType == kRewardSoldier) return SoldierRoot.Get();
  if (cfgData->RewardType == kRewardHero) return HeroRoot.Get();
  return ItemRoot.Get();
}

// Three outcomes: not reached shows the lock, reached but unclaimed shows the red dot and the
// glow, claimed shows the got mark. The lock wins even if a claim is on record.
void PlayerLevelItem::UpdateMarks() {
  engine::GameObject* root = KindRoot();
  if (!root) return;
  engine::Transform* t = root->transform();
  SetShown(t->Find("LockMark"), !isReach);
  SetShown(t->Find("ClainMark"), isReach && !isCollect);
  SetShown(t->Find("ClaimEff"), isReach && !isCollect);
  SetShown(t->Find("GetMark"), isReach && isCollect);
}

void PlayerLevelItem::LoadModel(const std::string& name) {
  if (Base::View* model = loadModel.Get()) {
    // Rebinding to the same hero keeps the model in place and avoids a round trip through the
    // pool.
    if (model->gameObject()->name() == name) return;
    RecycleModel();
  }
  Manager::PoolManager* pools = Manager::PoolManager::Instance();
  Base::View* model = pools && !name.empty() ? pools->Spawn(name) : nullptr;
  if (!model) {
    engine::Log::Info("英雄模型未找到! ==> " + name);
    return;
  }
  // The name is what the next LoadModel compares and what RecycleModel passes to the pool.
  model->gameObject()->SetName(name);
  engine::Transform* t = model->transform();
  if (ModelRoot) t->SetParent(ModelRoot.Get(), false);
  // A pooled model may still carry the placement of its last use, so position, scale and rotation
  // are reset under the new parent.
  t->SetLocalPosition({});
  t->SetLocalScale(engine::Vector3::one());
  t->SetLocalRotation(engine::Quaternion::identity());
  loadModel = model;
}

// ---- taps ----

void PlayerLevelItem::OnClickItem() {
  if (!cfgData) return;
  // Experience may have changed since the row was filled, so the decision below uses fresh flags.
  // This also stops a second tap from claiming twice, as the first has recorded the level.
  UpdateState();
  if (isReach && isCollect) return;
  if (!isReach) {
    if (cfgData->RewardType == kRewardHero) ShowHeroInfo();
    return;
  }
  std::int64_t count = 0;
  const EntityData_ItemCfg* item = RewardItem(*cfgData, &count);
  if (!item) {
    // Nothing to grant: the level stays unclaimed rather than marked as paid out.
    engine::Log::Error("[PlayerLevelItem] level " + std::to_string(cfgData->Level) +
                       " names no reward item; not claimed");
    return;
  }
  const std::int32_t level = cfgData->Level;
  {
    // The grant and the claimed level go into one write.
    GameDataMgr::SaveScope claim;
    ItemListData& items = GameDataMgr::Instance().ItemListData();
    items.AddItemNum(item->Id, count, false, true);
    items.RecordLevelReward(level);
  }
  // Runs after the block above has closed, so the refreshed marks and the event's listeners see
  // both the grant and the claim record, not one without the other.
  UpdateState();
  EventListenerManager::Instance().Trigger(ListenerType::ClaimLevelReward);
  if (ISdkFacade* sdk = ISdkFacade::Get()) {
    const PlayerDataInfo& player = GameDataMgr::Instance().PlayerData();
    // "level" carries the player's stage and "playerLevel" the player's level; the claimed row's
    // own level is not sent.
    sdk->logEvent("claimExpReward", {{"level", std::to_string(player.Stage())},
                                     {"playerLevel", std::to_string(player.PlayerLevel())}});
  }
}

std::pair<std::vector<SoldierData>, int> PlayerLevelItem::HeroPreviewList(std::int32_t heroId) {
  GameDataMgr& mgr = GameDataMgr::Instance();
  std::vector<SoldierData> list = mgr.GetUnLockList();
  std::vector<SoldierData> locked = mgr.GetLockHeroList();
  list.insert(list.end(), locked.begin(), locked.end());
  const auto it = std::find_if(list.begin(), list.end(),
                               [heroId](const SoldierData& h) { return h.soldierId == heroId; });
  // std::move only casts here. The pair's constructor takes the vector after the index has been
  // computed, so the iterator is still valid at that point.
  return {std::move(list), it == list.end() ? 0 : static_cast<int>(it - list.begin())};
}

void PlayerLevelItem::ShowHeroInfo() {
  if (!cfgData) return;
  // A reward without an item or a numeric id yields 0; when no hero has that id, the preview opens
  // on the first entry.
  const std::int32_t heroId = HeroIdOf(RewardItem(*cfgData, nullptr));
  auto [list, index] = HeroPreviewList(heroId);
  // Opened by name: the detail's record is all this row needs of it.
  engine::UIManager::OpenByName(UIMainHeroInfo::kName, engine::UILayer::PopUp,
                                std::make_shared<UIMainHeroInfoData>(std::move(list), index));
}

void PlayerLevelItem::OnClickPosMark() {
  if (!PositionTip) return;
  SetShown(PositionTip, true);
  // Stops a scaling still under way, so quick taps restart the pop from half size and do not run
  // two tweens on one transform. The tip stays open until InitItem hides it.
  engine::DOTween::Kill(PositionTip);
  PositionTip->SetLocalScale(engine::Vector3::one() * 0.5f);
  engine::DOScale(PositionTip, 1.f, 0.2f).SetEase(engine::Ease::OutBack);
  // Taken at the moment of the tap: with 200 for the next level and 150 held, the tip says 50.
  SetText(NeedExpTip, engine::LocalizationManager::GetTranslationFormatOr(
                          "UIPlayerLevel/LevelTips", "{0} more experience to the next level",
                          nextLvExp - PlayerExp()));
}

}  // namespace game
