/*
 * Runs two pop-up panels: the scrolling level track and the level-up announcement. For the track,
 * InitScrollPanel lays the config rows out as a top-first list with null entries as spacing, and
 * the scroller calls InitItem to fill its cells from it. The same pass works out curExpPos, the
 * player's point on the track, which OnScrollChange compares with the scroll position to show or
 * hide the two jump buttons. OnOpen builds this data and OnClose drops it. The announcement reads
 * the player's level and plays a short timed entrance.
 */
#include "ui/home/UIPlayerLevel.h"

#include <algorithm>
#include <string>

#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/core/Log.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/EventListenerManager.h"
#include "foundation/GridScroller.h"
#include "foundation/ListenerType.h"
#include "ui/home/PlayerLevelItem.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

// The height also stands in for panelHeight when the list has no viewport.
constexpr engine::Vector2 kListSize{PlayerLevelItem::kSize.x, 1500.f};
constexpr float kListY = -120.f;

// The test buttons stand in developer builds only.
constexpr bool kDeveloperBuild = CONVOY_DEVELOPER != 0;

std::string Tr(const char* key, const char* fallback) {
  return engine::LocalizationManager::GetTranslation(key, fallback);
}

// The gap in layout units from the reached row R up to the next row.
float GapAbove(const EntityData_PlayerLevelCfg& r, const EntityData_PlayerLevelCfg& next) {
  // Must agree with the spacing InitScrollPanel builds: two plain rows lie two cells apart, 380,
  // and a plain row next to one of type 3 or above lies three cells apart, 570. Both work out at
  // 190 a cell.
  if (r.RewardType >= 3) return 570.f;
  return next.RewardType < 3 ? 380.f : 570.f;
}

engine::RectTransform* MakeList(UIPlayerLevel& panel, engine::Transform* parent) {
  const layout::VerticalList list =
      layout::AddVerticalList(parent, {0.f, kListY}, kListSize, UIPlayerLevel::kCellHeight);
  panel.ScrollPanel = list.scroll;
  return list.view;
}

}  // namespace

// ---- the track ----

void UIPlayerLevel::Register() {
  engine::UIManager::Register<UIPlayerLevel>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UIPlayerLevel& panel) {
        engine::Transform* r = root.transform();
        layout::AddImage("BgMask", r, {}, {1080.f, 1920.f})->SetColor(layout::kDimColor);
        layout::AddText("Title", r, {0.f, 780.f}, {800.f, 90.f},
                        Tr("UIPlayerLevel/Title", "Player Level"), 52);
        engine::RectTransform* view = MakeList(panel, r);
        // The row template stays hidden outside the list.
        PlayerLevelItem* row = PlayerLevelItem::Build("ItemTemplate", r);
        // The scroller makes its cells from this row, which is why InitItem can look for a
        // PlayerLevelItem on them.
        view->gameObject()->GetComponent<GridScroller>()->_itemPrefab = row->transform();

        panel.BtnClose = layout::AddButton("BtnClose", r, {450.f, 800.f}, {100.f, 100.f});
        layout::AddLabel(panel.BtnClose.Get(), "", "X");
        // The list runs from 630 down to -870, which puts the jump buttons at 550 and -790, just
        // inside its ends.
        const float top = kListY + kListSize.y / 2.f;
        const float bottom = kListY - kListSize.y / 2.f;
        panel.UpPosition = layout::AddButton("UpPosition", r, {400.f, top - 80.f}, {120.f, 120.f},
                                             layout::kGoColor);
        layout::AddLabel(panel.UpPosition.Get(), "", "^");
        panel.DownPostion = layout::AddButton("DownPostion", r, {400.f, bottom + 80.f},
                                              {120.f, 120.f}, layout::kGoColor);
        layout::AddLabel(panel.DownPostion.Get(), "", "v");
        // Hidden until OnScrollChange has a position to judge.
        panel.UpPosition->gameObject()->SetActive(false);
        panel.DownPostion->gameObject()->SetActive(false);
        if (kDeveloperBuild) {
          panel.ButtonTest =
              layout::AddTextButton("ButtonTest", r, {-350.f, -880.f}, "+EXP", layout::kFightColor);
        }
      });
}

std::shared_ptr<engine::UIPanelData> UIPlayerLevel::CreateDefaultData() const {
  return std::make_shared<UIPlayerLevelData>();
}

GridScroller* UIPlayerLevel::Scroller() const {
  return ScrollPanel ? ScrollPanel->gameObject()->GetComponent<GridScroller>() : nullptr;
}

engine::RectTransform* UIPlayerLevel::Content() const {
  return ScrollPanel ? ScrollPanel->content.Get() : nullptr;
}

void UIPlayerLevel::OnInit(engine::UIPanelData*) {
  // The current point is judged against the list's visible height.
  const engine::RectTransform* viewport = ScrollPanel ? ScrollPanel->viewport.Get() : nullptr;
  panelHeight = viewport ? viewport->rect().height : kListSize.y;
  engine::Handle<UIPlayerLevel> self(this);
  // The listener's id is kept so that OnClose can take off this one listener.
  if (ScrollPanel)
    scrollListener_ = ScrollPanel->onValueChanged.AddListener([self](engine::Vector2 p) {
      if (self) self->OnScrollChange(p);
    });
  UIHelp::OnBtnClick(BtnClose.Get(), [self] {
    if (self) self->OnBtnClose();
  });
  UIHelp::OnBtnClick(ButtonTest.Get(), [self] {
    if (self) self->OnBtnTest();
  });
  UIHelp::OnBtnClick(UpPosition.Get(), [self] {
    if (self) self->OnClickTag(true);
  });
  UIHelp::OnBtnClick(DownPostion.Get(), [self] {
    if (self) self->OnClickTag(false);
  });
  EventListenerManager::Instance().AddEventListener(ListenerType::UpdatePlayerExp, this, [self] {
    if (self) self->UpdateState();
  });
}

void UIPlayerLevel::OnOpen() { InitScrollPanel(); }

void UIPlayerLevel::OnClose() {
  // The data goes before the cells; an InitItem call in between finds its index out of range and
  // returns.
  itemListData.clear();
  cfgDict.clear();
  if (GridScroller* list = Scroller()) list->Clear();
  EventListenerManager::Instance().RemoveEventListener(this);
  if (ScrollPanel && scrollListener_) ScrollPanel->onValueChanged.RemoveListener(scrollListener_);
  scrollListener_ = 0;
}

void UIPlayerLevel::OnDestroy() {
  // Repeats the removal in OnClose, for a panel destroyed without being closed first.
  EventListenerManager::Instance().RemoveEventListener(this);
  UIPanel::OnDestroy();
}

void UIPlayerLevel::OnBtnClose() { CloseSelf(); }

void UIPlayerLevel::OnBtnTest() {
  if (!kDeveloperBuild) return;
  UIHelp::AddPlayerExp(kTestExp, true, "");
}

// Searches by level number, not position. Null means there is no such level, which is how callers
// notice the first and last rows.
const EntityData_PlayerLevelCfg* UIPlayerLevel::RowOf(std::int32_t level) const {
  for (const EntityData_PlayerLevelCfg* row : cfgDict)
    if (row->Level == level) return row;
  return nullptr;
}

// Rebuilds the list from the config table and the player's current experience, then starts the
// scroller near the reached row. It runs on opening and again for each press of a jump button, so
// it clears its results first.
void UIPlayerLevel::InitScrollPanel() {
  itemListData.clear();
  cfgDict.clear();
  // Holds pointers to the table's own rows, not copies.
  for (const auto& [key, row] : EntityData_PlayerLevelCfgMgr::Instance().Dict())
    cfgDict.push_back(&row);
  const std::int32_t exp = GameDataMgr::Instance().PlayerData().PlayerExp();
  curExpPos = 0.f;

  // Built from level 1 up; the list runs top first, so every entry goes in at the front.
  const EntityData_PlayerLevelCfg* reached = RowOf(1);
  int below = 0;  // entries below R's cell
  auto front = [this](const EntityData_PlayerLevelCfg* e) {
    itemListData.insert(itemListData.begin(), e);
  };
  for (const EntityData_PlayerLevelCfg* row : cfgDict) {
    // A row of type 3 or above takes four entries, with two blanks below it and one above; a plain
    // row takes two, with one blank below.
    const bool hero = row->RewardType > 2;
    front(nullptr);
    if (hero) front(nullptr);
    front(row);
    // The last row that passes wins, so the rows must come in rising order of RequiredExp.
    if (exp >= row->RequiredExp) {
      reached = row;
      // Taken before the blank above a hero row goes in. Later entries go in front, so this count
      // of entries underneath stays right. For a plain level 1 and a hero level 2, the hero row is
      // the fifth entry in and below is 4.
      below = static_cast<int>(itemListData.size()) - 1;
    }
    if (hero) front(nullptr);
  }

  float x = 0.f;
  if (reached) {
    if (const EntityData_PlayerLevelCfg* next = RowOf(reached->Level + 1)) {
      // Subtracted in 64 bits so that it can't overflow, and checked above zero because it is the
      // divisor. With 150 experience between plain rows at 100 and 200, x is 380 * 50 / 100 = 190.
      const std::int64_t span = static_cast<std::int64_t>(next->RequiredExp) - reached->RequiredExp;
      if (span > 0)
        x = GapAbove(*reached, *next) *
            static_cast<float>(static_cast<std::int64_t>(exp) - reached->RequiredExp) /
            static_cast<float>(span);
    }
  }
  // Blank cells above the highest row. They go in before the count is taken, since the indexes
  // below are measured from the top.
  for (int i = 0; i < 3; ++i) front(nullptr);

  const int count = static_cast<int>(itemListData.size());
  // Starts nine cells above the reached one, so that it doesn't sit at the very top. With 60
  // entries and 20 below, the start is 30 and the reached cell 39; near the top of the track the
  // clamp gives 0.
  curLevelIndex = std::clamp(count - below - 10, 0, count);
  reachedCell_ = count - 1 - below;
  GridScroller* list = Scroller();
  if (!list) return;
  engine::Handle<UIPlayerLevel> self(this);
  list->Init(
      [self](engine::Transform* cell, int index) {
        if (self) self->InitItem(cell, index);
      },
      count, curLevelIndex);
  // Cell positions go negative down the list, so the sign is turned to get a distance from the
  // top. Progress towards the next level moves the point up, so x is taken off: a cell at -1140
  // with x 190 gives 950.
  curExpPos = -list->IndexToPosition(reachedCell_).y - x;
  // Called directly so that the jump buttons are right before the first scroll.
  OnScrollChange({});
}

void UIPlayerLevel::InitItem(engine::Transform* cell, int index) {
  if (!cell || index < 0 || index >= static_cast<int>(itemListData.size())) return;
  auto* row = cell->gameObject()->GetComponent<PlayerLevelItem>();
  if (!row) {
    engine::Log::Error("[UIPlayerLevel] a list cell without its row");
    return;
  }
  // Null for a spacing entry. The row is still told, with zeros for its neighbours, because a cell
  // may have shown a level before.
  const EntityData_PlayerLevelCfg* cfg = itemListData[static_cast<std::size_t>(index)];
  // Zeros stay in place where a neighbour is missing, below level 1 and above the last level.
  std::int32_t lastType = 0, lastExp = 0, nextType = 0, nextExp = 0;
  if (cfg) {
    if (cfg->Level >= 2)
      if (const EntityData_PlayerLevelCfg* last = RowOf(cfg->Level - 1)) {
        lastType = last->RewardType;
        lastExp = last->RequiredExp;
      }
    if (const EntityData_PlayerLevelCfg* next = RowOf(cfg->Level + 1)) {
      nextType = next->RewardType;
      nextExp = next->RequiredExp;
    }
  }
  row->InitItem(cfg, lastType, lastExp, nextType, nextExp, index);
}

// Reads the content's own position and ignores the argument, so InitScrollPanel can pass an empty
// one.
void UIPlayerLevel::OnScrollChange(engine::Vector2) {
  const engine::RectTransform* content = Content();
  const float y = content ? content->anchoredPosition().y : 0.f;
  // The content's y grows as the list scrolls down: a point at 2000 with y at 1200 is 800 below
  // the top edge. Large values mean the point is past the bottom, small or negative ones that it
  // is at or above the top.
  const float below = curExpPos - y;  // the current point's distance below the list's top
  if (DownPostion) DownPostion->gameObject()->SetActive(below > panelHeight + kTagMargin);
  if (UpPosition) UpPosition->gameObject()->SetActive(below < kTagMargin);
}

// Both buttons do the same, as rebuilding the list brings it back to the reached row from either
// side. Movement is stopped first so that leftover scrolling does not carry the list on.
void UIPlayerLevel::OnClickTag(bool) {
  if (ScrollPanel) ScrollPanel->StopMovement();
  InitScrollPanel();
}

void UIPlayerLevel::UpdateState() {
  // Refreshes the cells the scroller holds now. The list data and curExpPos stay as they are until
  // InitScrollPanel runs again.
  if (GridScroller* list = Scroller())
    for (const auto& [index, cell] : list->TranDict())
      if (auto* row = cell ? cell->gameObject()->GetComponent<PlayerLevelItem>() : nullptr)
        row->UpdateState();
}

// ---- the announcement ----

void UIPlayerLevelUp::Register() {
  engine::UIManager::Register<UIPlayerLevelUp>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UIPlayerLevelUp& panel) {
        engine::Transform* r = root.transform();
        layout::AddImage("BgMask", r, {}, {1080.f, 1920.f})->SetColor(layout::kDimColor);
        engine::RectTransform* effect = layout::Node("Effect_01", r, {0.f, 200.f}, {800.f, 800.f});
        layout::AddMark("Glow", effect, {}, {800.f, 800.f})->SetColor({1.f, 0.9f, 0.4f, 0.4f});
        panel.Effect_01 = effect->gameObject();
        panel.LvBg = layout::AddMark("LvBg", r, {0.f, 200.f}, {360.f, 360.f});
        panel.LvBg->SetColor(layout::kFillColor);
        panel.LevelText = layout::AddText("LevelText", r, {0.f, 200.f}, {360.f, 200.f}, "", 120);
        panel.TextLvUp = layout::AddText("TextLvUp", r, {0.f, -80.f}, {800.f, 100.f},
                                         Tr("UIPlayerLevelUp/LevelUp", "Level up!"), 60);
        panel.BtnConfirm = layout::AddTextButton("BtnConfirm", r, {0.f, -400.f},
                                                 Tr("Common/Confirm", "OK"), layout::kGoColor);
      });
}

std::shared_ptr<engine::UIPanelData> UIPlayerLevelUp::CreateDefaultData() const {
  return std::make_shared<UIPlayerLevelUpData>();
}

void UIPlayerLevelUp::OnInit(engine::UIPanelData*) {
  engine::Handle<UIPlayerLevelUp> self(this);
  UIHelp::OnBtnClick(BtnConfirm.Get(), [self] {
    if (self) self->OnBtnClose();
  });
}

void UIPlayerLevelUp::OnOpen() {
  // The level is read once, on opening.
  if (LevelText)
    LevelText->SetText(std::to_string(GameDataMgr::Instance().PlayerData().PlayerLevel()));
  StartCoroutine(ShowLvUp());
}

void UIPlayerLevelUp::OnBtnClose() { CloseSelf(); }

engine::Routine UIPlayerLevelUp::ShowLvUp() {
  if (LvBg) LvBg->gameObject()->SetActive(false);
  if (Effect_01) Effect_01->SetActive(false);
  if (TextLvUp) TextLvUp->gameObject()->SetActive(false);
  engine::Handle<engine::Transform> confirm(BtnConfirm ? BtnConfirm->transform() : nullptr);
  // Shrunk to nothing instead of switched off, so the scale tween at the end can grow it from
  // zero.
  if (confirm) confirm->SetLocalScale(engine::Vector3::zero());
  co_await engine::WaitForSeconds(0.1f);
  if (Effect_01) Effect_01->SetActive(true);
  if (TextLvUp) {
    TextLvUp->gameObject()->SetActive(true);
    engine::Color c = TextLvUp->color();
    // Made transparent first, so the fade has somewhere to start from.
    c.a = 0.f;
    TextLvUp->SetColor(c);
    engine::DOFade(TextLvUp, 1.f, 0.2f);
  }
  co_await engine::WaitForSeconds(0.1f);
  if (LvBg) LvBg->gameObject()->SetActive(true);
  // The elastic ease overshoots full size before it settles at 1.
  if (confirm) engine::DOScale(confirm, 1.f, 0.2f).SetEase(engine::Ease::OutElastic);
}

}  // namespace game
