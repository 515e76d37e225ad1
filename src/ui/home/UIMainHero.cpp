/*
 * Fills a page of two tabs, heroes and soldiers, each with one container of unlocked and one of
 * locked cells. Register builds the layout and a hidden template per container; OnInit hooks the
 * tabs and schedules ShowGuide; OnShow runs InitializeView, which hides the old cells, reads the
 * game data again and reuses or adds cells. allHerolist links the parts: a hero cell's tap, and
 * the guide's, pass an index into it to UIMainHeroInfo, so its order has to stay the one the cells
 * were filled in.
 */
#include "ui/home/UIMainHero.h"

#include <algorithm>

#include "battle/field/GuideSteps.h"
#include "config/ConfigRecords.h"
#include "data/BagData.h"
#include "data/GameDataMgr.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/TextFormat.h"
#include "ui/home/UILayout.h"
#include "ui/home/UIMainSoldierInfo.h"

namespace game {

namespace {

constexpr const char* kGuideFlag = "guide_10";
constexpr std::int32_t kGuideMinStage = 20;
// CompareByQuality reads quality from the soldier config when its first entry's id is below this:
// 9998 goes to soldiers, 9999 to heroes.
constexpr std::int32_t kSoldierQualityIds = 9999;
constexpr std::int32_t kListedHeroIds = 20000;
constexpr std::int32_t kListedSoldierIds = 2000;
constexpr engine::Color kTabOffColor{0.4f, 0.45f, 0.57f, 1.f};
constexpr engine::Vector2 kPageSize{1080.f, 1500.f};
constexpr float kPageY = -60.f;

std::int32_t QualityOf(std::int32_t id, bool fromSoldiers) {
  if (fromSoldiers) {
    const auto* row = EntityData_SoldierCfgMgr::Instance().GetDataByID(id);
    return row ? row->Quality : 0;
  }
  const auto* row = EntityData_HeroCfgMgr::Instance().GetDataByID(id);
  return row ? row->Quality : 0;
}

void SortByQuality(std::vector<SoldierData>& v) {
  std::sort(v.begin(), v.end(), UIMainHero::CompareByQuality);
}

// A scroll view of the page holding two containers of cells laid out in rows.
engine::GameObject* BuildPage(const std::string& name, engine::Transform* parent,
                              engine::Transform*& unlocked, engine::Transform*& locked) {
  engine::Image* view = layout::AddImage(name, parent, {0.f, kPageY}, kPageSize);
  view->SetColor(layout::kTrackColor);
  view->gameObject()->AddComponent<engine::Mask>();
  engine::RectTransform* v = view->rectTransform();
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  engine::RectTransform* content = layout::Node("Content", v, {}, kPageSize);
  auto* column = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = 40.f;
  column->childAlignment = engine::TextAnchor::UpperCenter;
  scroll->content = content;
  scroll->viewport = v;
  auto grid = [&](const char* n) {
    engine::RectTransform* c = layout::Node(n, content, {}, {kPageSize.x, 10.f});
    auto* g = c->gameObject()->AddComponent<engine::GridLayoutGroup>();
    g->cellSize = ItemSoldier::kSize;
    g->spacing = {40.f, 40.f};
    g->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Four to a row: nine cells fill two rows and one place of a third.
    g->constraintCount = 4;
    g->childAlignment = engine::TextAnchor::UpperCenter;
    return c;
  };
  unlocked = grid(name == "ContentHero" ? "ContentUnlockHero" : "ContentUnlockSoldier");
  locked = grid(name == "ContentHero" ? "ContentlockHero" : "ContentlockSoldier");
  return view->gameObject();
}

// The cell at `n` of `content`, or a new copy of `templ` placed last with its transform reset.
template <class Cell>
Cell* CellAt(engine::Transform* content, const Cell* templ, std::size_t n) {
  if (!content) return nullptr;
  // Hidden cells count too, so a refill takes them over first. Callers ask for 0, 1, 2 and so on,
  // and a copy added last therefore lands at n.
  if (static_cast<std::size_t>(content->childCount()) > n)
    return content->GetChild(static_cast<int>(n))->gameObject()->template GetComponent<Cell>();
  if (!templ) return nullptr;
  engine::Handle<engine::GameObject> copy = engine::Instantiate(templ->gameObject(), content);
  if (!copy) return nullptr;
  engine::Transform* t = copy->transform();
  t->SetLocalPosition({});
  t->SetLocalRotation(engine::Quaternion::identity());
  t->SetLocalScale({1.f, 1.f, 1.f});
  return copy->template GetComponent<Cell>();
}

// A cell takes presses through a button on its own picture.
engine::Button* CellButton(engine::Component* cell) {
  engine::GameObject* go = cell->gameObject();
  // A reused cell, or a copy of a template, already has its button and must not get a second one.
  if (auto* b = go->GetComponent<engine::Button>()) return b;
  auto* image = go->GetComponent<engine::Image>();
  if (image) image->raycastTarget = true;
  auto* b = go->AddComponent<engine::Button>();
  b->targetGraphic = engine::Handle<engine::Graphic>(image);
  return b;
}

template <class Cell>
Cell* BuildTemplate(const char* name, engine::Transform* content) {
  Cell* cell = Cell::Build(name, content);
  // The copies inherit this button and the inactive state, so a new cell stays hidden until
  // InitializeView has filled it.
  CellButton(cell);
  cell->gameObject()->SetActive(false);
  // The template lies outside its container, so that the container holds only cells.
  cell->transform()->SetParent(content->parent(), false);
  return cell;
}

// Hides the cells instead of destroying them, so that CellAt can hand them out again.
void HideChildren(engine::Transform* content) {
  if (!content) return;
  for (int i = 0; i < content->childCount(); ++i)
    content->GetChild(i)->gameObject()->SetActive(false);
}

// The total behind the slash in the tab counters: rows that are online with an id under the limit.
// A hero row with id 20000 is left out.
std::int32_t ListedCount(bool heroes) {
  std::int32_t n = 0;
  if (heroes) {
    for (const auto& [id, row] : EntityData_HeroCfgMgr::Instance().Dict())
      if (id < kListedHeroIds && row.IsOnline) ++n;
  } else {
    for (const auto& [id, row] : EntityData_SoldierCfgMgr::Instance().Dict())
      if (id < kListedSoldierIds && row.IsOnline) ++n;
  }
  return n;
}

}  // namespace

void UIMainHero::Register() {
  engine::UIManager::Register<
      UIMainHero>(kName, engine::UILayer::Common, [](engine::GameObject& root, UIMainHero& page) {
    engine::Transform* r = root.transform();
    layout::AddImage("Background", r, {}, {1080.f, 1920.f})->SetColor({0.12f, 0.13f, 0.16f, 1.f});
    engine::Transform* unlocked = nullptr;
    engine::Transform* locked = nullptr;
    page.ContentHero = BuildPage("ContentHero", r, unlocked, locked);
    // BuildPage writes both containers into the same two locals on each call, so they have to be
    // stored, and their templates built, before the soldier page reuses them.
    page.ContentUnlockHero = unlocked;
    page.ContentlockHero = locked;
    page.ItemUnlockHero = BuildTemplate<ItemHero>("ItemUnlockHero", unlocked);
    page.ItemLockHero = BuildTemplate<ItemHero>("ItemLockHero", locked);
    page.ContentSoldier = BuildPage("ContentSoldier", r, unlocked, locked);
    page.ContentUnlockSoldier = unlocked;
    page.ContentlockSoldier = locked;
    page.ItemUnlockSoldier = BuildTemplate<ItemSoldier>("ItemUnlockSoldier", unlocked);
    page.ItemLockSoldier = BuildTemplate<ItemSoldier>("ItemLockSoldier", locked);

    // The inner tabs, each with its label and counter.
    engine::RectTransform* tabs = layout::Node("TabGroup", r, {0.f, 760.f}, {1000.f, 120.f});
    page.TabGroup = tabs->gameObject()->AddComponent<engine::ToggleGroup>();
    auto tab = [&](const char* name, float x, const char* key, const char* label,
                   engine::Handle<engine::Text>& text, engine::Handle<engine::Text>& number,
                   const char* textName, const char* numberName) {
      engine::Image* hit = layout::AddImage(name, tabs, {x, 0.f}, {480.f, 110.f});
      hit->SetColor(layout::kButtonColor);
      auto* toggle = hit->gameObject()->AddComponent<engine::Toggle>();
      // Starts off, so that OnInit switching the hero tab on is a change and reaches the listener
      // that shows its page.
      toggle->SetIsOnWithoutNotify(false);
      toggle->targetGraphic = engine::Handle<engine::Graphic>(hit);
      toggle->SetGroup(page.TabGroup.Get());
      engine::Text* t =
          layout::AddText(textName, hit->transform(), {-60.f, 0.f}, {300.f, 100.f},
                          engine::LocalizationManager::GetTranslation(key, label), 40);
      t->gameObject()->AddComponent<engine::Outline>();
      text = t;
      number = layout::AddText(numberName, hit->transform(), {150.f, 0.f}, {160.f, 100.f}, "", 36);
      return toggle;
    };
    page.TabHero = tab("TabHero", -250.f, "UIMainHero/Capoes", "Capoes", page.TextCapoes,
                       page.TextHeroNumber, "TextCapoes", "TextHeroNumber");
    page.TabSoldier = tab("TabSoldier", 250.f, "UIMainHero/Soldiers", "Soldiers", page.TextSoldiers,
                          page.TextSoldierNumber, "TextSoldiers", "TextSoldierNumber");
  });
}

std::shared_ptr<engine::UIPanelData> UIMainHero::CreateDefaultData() const {
  return std::make_shared<UIMainHeroData>();
}

// Best first: quality, then star level, then level, with the higher id breaking ties. Quality 5
// with 1 star comes before quality 4 with 3 stars, and of two entries equal but for ids 12 and 15,
// 15 comes first.
bool UIMainHero::CompareByQuality(const SoldierData& a, const SoldierData& b) {
  const bool fromSoldiers = a.soldierId < kSoldierQualityIds;
  const std::int32_t qa = QualityOf(a.soldierId, fromSoldiers);
  const std::int32_t qb = QualityOf(b.soldierId, fromSoldiers);
  if (qa != qb) return qa > qb;
  if (a.starLevel != b.starLevel) return a.starLevel > b.starLevel;
  if (a.level != b.level) return a.level > b.level;
  return a.soldierId > b.soldierId;
}

// Three groups are sorted separately and then joined: heroes on trucks, in the bag, not owned. The
// groups outrank quality, so a truck hero of quality 3 stands before a bag hero of quality 5.
// OpenHeroInfo takes indices into this order.
std::vector<SoldierData> UIMainHero::BuildHeroList() {
  GameDataMgr& mgr = GameDataMgr::Instance();
  std::vector<SoldierData> onTrucks;
  // A truck whose hero id is 0 or less adds nothing.
  for (const auto& truck : mgr.PlatformData().platformList)
    if (truck.Hero.soldierId > 0) onTrucks.push_back(truck.Hero);
  std::vector<SoldierData> inBag = mgr.BagData().HeroList;
  std::vector<SoldierData> notOwned = mgr.GetLockHeroList();
  SortByQuality(onTrucks);
  SortByQuality(inBag);
  SortByQuality(notOwned);
  std::vector<SoldierData> all = std::move(onTrucks);
  all.insert(all.end(), inBag.begin(), inBag.end());
  all.insert(all.end(), notOwned.begin(), notOwned.end());
  return all;
}

std::vector<SoldierData> UIMainHero::UnlockedSoldiers() {
  std::vector<SoldierData> out;
  for (std::int32_t id : GameDataMgr::Instance().PlayerData().UnlockSoldierList())
    out.push_back({id, SoldierType::Soldier, 1, 0, 0, true});
  // Apart from the id the entries are alike, so after the reverse they run from the lowest quality
  // up, and within a quality from the lowest id.
  SortByQuality(out);
  std::reverse(out.begin(), out.end());
  return out;
}

std::vector<SoldierData> UIMainHero::LockedSoldiers() {
  std::vector<SoldierData> out = GameDataMgr::Instance().GetLockSoldierList();
  SortByQuality(out);
  std::reverse(out.begin(), out.end());
  return out;
}

// Goes by each cell's own flag, so the cells of a page whose tab is off are still listed.
std::vector<engine::GameObject*> UIMainHero::ShownCells(engine::Transform* content) {
  std::vector<engine::GameObject*> out;
  if (!content) return out;
  for (int i = 0; i < content->childCount(); ++i) {
    engine::GameObject* go = content->GetChild(i)->gameObject();
    if (go->activeSelf()) out.push_back(go);
  }
  return out;
}

void UIMainHero::OnInit(engine::UIPanelData*) {
  // The listeners come before SetIsOn below, which relies on them to style the hero tab and show
  // its page.
  if (TabHero) TabHero->onValueChanged.AddListener([this](bool on) { OnTabChanged(true, on); });
  if (TabSoldier)
    TabSoldier->onValueChanged.AddListener([this](bool on) { OnTabChanged(false, on); });
  // The soldier tab starts styled off; switching the hero tab on shows its page.
  OnTabChanged(false, false);
  if (TabHero) TabHero->SetIsOn(true);
  engine::Handle<UIMainHero> self(this);
  // Runs on unscaled time because of the final true. The link ends the call with the page's
  // object, and the handle covers a page that is gone when it fires.
  engine::DOTween::DelayedCall(
      kGuideDelay,
      [self] {
        if (self) self->ShowGuide();
      },
      true)
      .SetLink(engine::Handle<engine::GameObject>(gameObject()));
}

void UIMainHero::OnShow() { InitializeView(); }

void UIMainHero::OnTabChanged(bool heroTab, bool isOn) {
  engine::Text* label = heroTab ? TextCapoes.Get() : TextSoldiers.Get();
  engine::Text* number = heroTab ? TextHeroNumber.Get() : TextSoldierNumber.Get();
  const engine::Color colour = isOn ? engine::Color::white() : kTabOffColor;
  if (label) {
    if (auto* outline = label->gameObject()->GetComponent<engine::Outline>())
      outline->SetEnabled(isOn);
    label->SetColor(colour);
  }
  if (number) number->SetColor(colour);
  // The page shown follows heroTab alone, even when that tab goes off. Switching to soldiers calls
  // this with (true, false) and (false, true), and the second call has to come last for the
  // soldier page to stay.
  if (ContentHero) ContentHero->SetActive(heroTab);
  if (ContentSoldier) ContentSoldier->SetActive(!heroTab);
}

void UIMainHero::InitializeView() {
  // The cells are hidden first, so those beyond the new lists stay out of sight: after 12 unlocked
  // heroes, 9 now leave the last 3 hidden.
  HideChildren(ContentUnlockHero.Get());
  HideChildren(ContentlockHero.Get());
  HideChildren(ContentUnlockSoldier.Get());
  HideChildren(ContentlockSoldier.Get());

  GameDataMgr& mgr = GameDataMgr::Instance();
  allHerolist = BuildHeroList();
  const auto& newHeroes = mgr.PlayerData().UnlockHeroList();
  const auto& trucks = mgr.PlatformData().platformList;
  engine::Handle<UIMainHero> self(this);
  // Each container's cells are taken in its own order, so that showing the page again reuses
  // them rather than adding copies after the hidden ones.
  std::size_t ownedCells = 0, lockedCells = 0;
  // n is the place in allHerolist, the counters the places in the containers. For unlocked,
  // unlocked, locked the third hero takes locked cell 0, yet its tap opens index 2.
  for (std::size_t n = 0; n < allHerolist.size(); ++n) {
    const SoldierData& hero = allHerolist[n];
    ItemHero* cell = hero.isUnlock
                         ? CellAt(ContentUnlockHero.Get(), ItemUnlockHero.Get(), ownedCells++)
                         : CellAt(ContentlockHero.Get(), ItemLockHero.Get(), lockedCells++);
    if (!cell) continue;
    cell->Init(hero, true);
    if (hero.isUnlock) {
      cell->SetNewFlag(std::find(newHeroes.begin(), newHeroes.end(), hero.soldierId) !=
                       newHeroes.end());
      cell->SetCurentFlag(std::any_of(trucks.begin(), trucks.end(), [&](const TeamGroup& t) {
        return t.Hero.soldierId == hero.soldierId;
      }));
    }
    cell->gameObject()->SetActive(true);
    UIHelp::OnBtnClick(CellButton(cell), [self, n] {
      if (self) self->OpenHeroInfo(n);
    });
  }

  auto fillSoldiers = [](engine::Transform* content, const ItemSoldier* templ,
                         const std::vector<SoldierData>& list) {
    for (std::size_t n = 0; n < list.size(); ++n) {
      ItemSoldier* cell = CellAt(content, templ, n);
      if (!cell) continue;
      cell->Init(list[n], true);
      cell->gameObject()->SetActive(true);
      // The tap comes after the list, a temporary of the calls below, is gone, so it carries its
      // own copy.
      const SoldierData data = list[n];
      UIHelp::OnBtnClick(CellButton(cell), [data] { OpenSoldierInfo(data); });
    }
  };
  fillSoldiers(ContentUnlockSoldier.Get(), ItemUnlockSoldier.Get(), UnlockedSoldiers());
  fillSoldiers(ContentlockSoldier.Get(), ItemLockSoldier.Get(), LockedSoldiers());

  // Unlocked against listed: 7 of 30 heroes gives "7/30".
  if (TextHeroNumber)
    TextHeroNumber->SetText(
        FormatComposite("{0}/{1}", ToTexts(mgr.GetUnLockList().size(), ListedCount(true))));
  if (TextSoldierNumber)
    TextSoldierNumber->SetText(FormatComposite(
        "{0}/{1}", ToTexts(mgr.PlayerData().UnlockSoldierList().size(), ListedCount(false))));
}

void UIMainHero::OpenHeroInfo(std::size_t index) {
  UIMainHeroInfo::Open(allHerolist, static_cast<std::int32_t>(index));
}

void UIMainHero::OpenSoldierInfo(const SoldierData& data) {
  auto info = std::make_shared<UIMainSoldierInfoData>();
  info->soldierData = data;
  info->isUnlock = true;
  engine::UIManager::OpenByName(kSoldierInfo, engine::UILayer::Common, info);
}

// Points a finger at the first hero cell once the player is past stage 20 (21 qualifies), while
// the guide flag is 0. A missing cell, button or guide panel ends it without a message.
void UIMainHero::ShowGuide() {
  if (engine::PlayerPrefs::GetInt(kGuideFlag, 0) != 0) return;
  GameDataMgr& mgr = GameDataMgr::Instance();
  if (mgr.PlayerData().Stage() <= kGuideMinStage) return;
  // The target has to be visible, so the hero page comes to the front first.
  if (TabHero) TabHero->SetIsOn(true);
  // The tap opens index 0 of allHerolist, where owned heroes come before the others, so the locked
  // container serves only when nothing is unlocked.
  engine::Transform* content =
      mgr.GetUnLockList().empty() ? ContentlockHero.Get() : ContentUnlockHero.Get();
  if (!content || content->childCount() == 0) return;
  engine::Transform* target = content->GetChild(0);
  auto* button = target->gameObject()->GetComponent<engine::Button>();
  if (!button) return;
  auto* guide = dynamic_cast<IGuidePanel*>(
      engine::UIManager::OpenByName(GuideSteps::kGuidePanel, engine::UILayer::PopUp));
  if (!guide || !guide->Point()) return;
  engine::Transform* point = guide->Point();
  // Kept before the move, since the point has to go back to this parent after the measuring.
  engine::Transform* overlay = point->parent();
  // The point sits in the cell for a moment so that positions can be taken relative to it: the
  // start from the offset (120, -120), the end from no offset at all.
  point->SetParent(target, false);
  point->SetLocalPosition({});
  const engine::Vector3 start = guide->GetWorldPos(point, {120.f, -120.f, 0.f});
  const engine::Vector3 end = guide->GetWorldPos(point, {});
  // True keeps the world position, so the point stays over the cell under its old parent, and
  // btnPos below reads that place.
  point->SetParent(overlay, true);
  engine::Handle<UIMainHero> self(this);
  GuideInitArgs args;
  args.fingerBtn = button;
  args.guideIndex = kGuideStep;
  args.initPos = {start.x, start.y};
  args.endPos = {end.x, end.y};
  args.time = 0.2f;
  args.interactable = true;
  args.btnClickEvent = [self] {
    if (self) self->OpenHeroInfo(0);
  };
  args.btnTrans = target;
  args.btnPos = point->position();
  guide->GuideInit(args);
}

}  // namespace game
