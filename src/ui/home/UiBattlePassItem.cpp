/*
 * Runs one row of the battle pass list, either the title row or a level row with two free and two
 * premium slots. Build makes the node tree, InitView finds its parts by path, and InitItem binds a
 * level to the row and may be called again for another one. UpdateState then derives marks, locks
 * and effects from the level passed in, the pass's lastLevel and the row's cached availableLv and
 * IsVip. Taps end in a tip, the view's item content or a claim through BattlePassData, while two
 * bus events report a new claimable level and drive the level-up replay.
 */
#include "ui/home/UiBattlePassItem.h"

#include <string>

#include "config/ConfigRecords.h"
#include "data/BattlePassData.h"
#include "data/GameDataMgr.h"
#include "data/UIHelp.h"
#include "engine/core/Log.h"
#include "engine/res/ResLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr const char* kTipLevel = "UiBattlePass/Tip1";
constexpr const char* kTipPremium = "UiBattlePass/Tip2";
constexpr const char* kTipTaken = "UiBattlePass/AlreadyGet";

constexpr engine::Vector2 kSlotSize{170.f, 170.f};
constexpr engine::Vector3 kReceiveMarkPos{60.f, 60.f, 0.f};  // the claim mark at rest
constexpr float kHop = 30.f;

constexpr engine::Color kRopeColor{0.35f, 0.3f, 0.25f, 1.f};
constexpr engine::Color kBadgeColor{0.55f, 0.4f, 0.15f, 1.f};
constexpr engine::Color kGotColor{0.3f, 0.8f, 0.35f, 1.f};
constexpr engine::Color kLockColor{0.f, 0.f, 0.f, 0.5f};
constexpr engine::Color kGlowColor{1.f, 0.9f, 0.4f, 0.5f};

BattlePassData& Pass() { return GameDataMgr::Instance().BattlePassData(); }

void SetShown(const engine::Handle<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}
template <class T>
void SetShown(const engine::Handle<T>& c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

// The slot's path under the row: "Root/ItemRoot_{slot / 2}/Item_{slot}".
std::string SlotPath(int slot) {
  return "Root/ItemRoot_" + std::to_string(slot / 2) + "/Item_" + std::to_string(slot);
}

// The component C of the child at `path`, or an empty handle.
template <class C>
engine::Handle<C> Child(const engine::Transform* t, const std::string& path) {
  engine::Transform* c = t->Find(path);
  return engine::Handle<C>(c ? c->gameObject()->GetComponent<C>() : nullptr);
}

// A vertical rope segment hanging down from the top of `parent`'s node at `pos`.
engine::Image* AddRope(const std::string& name, engine::Transform* parent, engine::Vector2 pos) {
  engine::Image* rope = layout::AddMark(name, parent, pos, {24.f, UiBattlePassItem::ItemHeight});
  // With the pivot on the top edge, scaling y from 0 to 1 grows the rope downward; a centred pivot
  // would grow it both ways.
  rope->rectTransform()->SetPivot({0.5f, 1.f});
  rope->SetColor(kRopeColor);
  return rope;
}

// InitView looks these children up by name, so a rename has to be made in both places; a child not
// found only leaves an empty handle.
void BuildSlot(engine::Transform* group, int slot, engine::Vector2 pos) {
  engine::Button* item = layout::AddButton("Item_" + std::to_string(slot), group, pos, kSlotSize);
  engine::Transform* t = item->transform();
  layout::AddMark("Icon", t, {0.f, 10.f}, {120.f, 120.f});
  layout::AddText("ItemNum", t, {0.f, -60.f}, {170.f, 40.f}, "", 28);
  layout::AddMark("Effect_Passport_HeroIconLight", t, {}, {200.f, 200.f})->SetColor(kGlowColor);
  layout::AddMark("LockMark", t, {}, kSlotSize)->SetColor(kLockColor);
  layout::AddMark("GetMark", t, {50.f, 50.f}, {60.f, 60.f})->SetColor(kGotColor);
  layout::AddMark("Effect_Claim", t, {}, {190.f, 190.f})->SetColor(kGlowColor);
  layout::AddRedDot("ReceiveMark", t, {kReceiveMarkPos.x, kReceiveMarkPos.y});
}

}  // namespace

UiBattlePassItem::UiBattlePassItem() : resLoader(engine::ResLoader::Allocate()) {
  SetComponentName(kComponentName);
}

// A copy finds its own children when it wakes, and has a loader of its own.
UiBattlePassItem::UiBattlePassItem(const UiBattlePassItem& other)
    : Cloneable(other), resLoader(engine::ResLoader::Allocate()) {}

UiBattlePassItem::~UiBattlePassItem() = default;

UiBattlePassItem* UiBattlePassItem::Build(const std::string& name, engine::Transform* parent,
                                          engine::Vector2 pos) {
  engine::RectTransform* row = layout::Node(name, parent, pos, kSize);
  engine::GameObject* go = row->gameObject();
  go->SetActive(false);  // wakes (and listens) only once shown
  auto* item = go->AddComponent<UiBattlePassItem>();

  // The title row: the season's two tracks and the rope down to level 1.
  engine::RectTransform* title = layout::Node("Title", row, {}, kSize);
  layout::AddLocalizedText("Free", title, {-300.f, 0.f}, {400.f, 80.f}, "UiBattlePass/Free", "Free",
                           40);
  engine::RectTransform* titleRope = layout::Node("rope", title, {0.f, -96.f}, {24.f, 192.f});
  AddRope("Image", titleRope, {0.f, 96.f})->rectTransform()->SetSizeDelta({24.f, 192.f});

  // A level row: the rope track and segment to the next row, the index badge, the effects
  // and the two reward groups (free left, premium right).
  engine::RectTransform* root = layout::Node("Root", row, {}, kSize);
  AddRope("Image", root, {0.f, 0.f})->SetColor(layout::kTrackColor);
  engine::RectTransform* rope =
      layout::Node("rope", root, {0.f, -ItemHeight / 2.f}, {24.f, ItemHeight});
  AddRope("Image", rope, {0.f, ItemHeight / 2.f});
  layout::AddMark("LvUpEff", root, {}, {220.f, 220.f})->SetColor(kGlowColor);
  layout::AddMark("ClaimEff", root, {}, {1040.f, 360.f})->SetColor(kGlowColor);
  engine::RectTransform* index = layout::Node("Index", root, {}, {140.f, 140.f});
  // Has to stay the first child of Index, because InitView takes IndexBg with GetChild(0) and the
  // replay scales it without the number.
  layout::AddMark("Image", index, {}, {140.f, 140.f})->SetColor(kBadgeColor);
  layout::AddText("Text", index, {}, {140.f, 140.f}, "", 48);
  // Group centres at -300 and 300 with slots 95 to either side put the slots at x -395, -205, 205
  // and 395; being 170 wide, neighbours in a group stand 20 apart.
  for (int group = 0; group < 2; ++group) {
    engine::RectTransform* items = layout::Node("ItemRoot_" + std::to_string(group), root,
                                                {group == 0 ? -300.f : 300.f, 0.f}, {400.f, 200.f});
    BuildSlot(items, group * 2, {-95.f, 0.f});
    BuildSlot(items, group * 2 + 1, {95.f, 0.f});
  }
  // The inactive row has not woken yet, so its handles are filled here to let it be bound before
  // it is first shown; Awake fills them again.
  item->InitView();
  return item;
}

void UiBattlePassItem::InitView() {
  engine::Transform* t = transform();
  auto object = [t](const std::string& path) {
    engine::Transform* c = t->Find(path);
    return engine::Handle<engine::GameObject>(c ? c->gameObject() : nullptr);
  };
  auto node = [t](const std::string& path) {
    return engine::Handle<engine::Transform>(t->Find(path));
  };
  TitleRoot = object("Title");
  TitleRope = object("Title/rope/Image");
  Root = object("Root");
  RopeBack = object("Root/Image");
  ProcessBar = node("Root/rope/Image");
  LvUpEff = object("Root/LvUpEff");
  ClaimEff = object("Root/ClaimEff");
  engine::Transform* index = t->Find("Root/Index");
  IndexBg = engine::Handle<engine::Transform>(index && index->childCount() > 0 ? index->GetChild(0)
                                                                               : nullptr);
  IndexText = Child<engine::Text>(t, "Root/Index/Text");
  for (int i = 0; i < kSlotCount; ++i) {
    const std::string slot = SlotPath(i);
    Items[i] = Child<engine::Button>(t, slot);
    ItemIcons[i] = Child<engine::Image>(t, slot + "/Icon");
    ItemNumTexts[i] = Child<engine::Text>(t, slot + "/ItemNum");
    GetMarks[i] = object(slot + "/GetMark");
    ReceiveMarks[i] = node(slot + "/ReceiveMark");
    ReceiveEffs[i] = object(slot + "/Effect_Claim");
    LockMarks[i] = object(slot + "/LockMark");
    SpItemEffs[i] = object(slot + "/Effect_Passport_HeroIconLight");
  }
}

void UiBattlePassItem::Awake() {
  InitView();
  // Both listeners are registered under this row and hold a raw pointer to it, so OnDestroy has to
  // remove them. An event without an integer argument is ignored.
  auto& bus = EventListenerManager::Instance();
  bus.AddEventListener(ListenerType::OnBattlePassLvUp, this, [this](const EventArgs& e) {
    if (auto level = e.GetInteger(0)) PlayeLvUpAnim(static_cast<int>(*level));
  });
  bus.AddEventListener(ListenerType::OnGetBattlePassItem, this, [this](const EventArgs& e) {
    if (auto level = e.GetInteger(0)) OnGetBattlePassItem(static_cast<int>(*level));
  });
  // The slot buttons answer without a click sound.
  for (int i = 0; i < kSlotCount; ++i) {
    if (!Items[i]) continue;
    Items[i]->onClick.AddListener([this, i] {
      if (i < 2)
        OnClickItem1(i);
      else
        OnClickItem2(i);
    });
  }
}

void UiBattlePassItem::OnDestroy() {
  EventListenerManager::Instance().RemoveEventListener(this);
  for (auto& button : Items)
    if (button) button->onClick.RemoveAllListeners();
  if (resLoader) resLoader->ReleaseAllRes();
}

int UiBattlePassItem::Level() const { return data ? data->level : 0; }

// ---- filling ----

void UiBattlePassItem::InitItem(std::shared_ptr<BattlePassItem> item, int available,
                                IBattlePassView* view) {
  BattlePassData& pass = Pass();
  data = std::move(item);
  availableLv = available;
  BattlePassView = view;
  // A reused cell drops what it was playing for its former level.
  for (const engine::Handle<engine::Transform>& t : {ProcessBar, IndexBg}) {
    if (!t) continue;
    // A tween killed midway leaves its target part-size, perhaps at 0, so the scale has to be put
    // back to 1 as well.
    engine::DOTween::Kill(t);
    t->SetLocalScale({1.f, 1.f, 1.f});
  }
  for (int i = 0; i < kSlotCount; ++i) {
    for (const engine::Handle<engine::Transform>& t :
         {ReceiveMarks[i],
          engine::Handle<engine::Transform>(Items[i] ? Items[i]->transform() : nullptr)}) {
      if (!t) continue;
      engine::DOTween::Kill(t);
      t->SetLocalScale({1.f, 1.f, 1.f});
    }
    if (ReceiveMarks[i]) ReceiveMarks[i]->SetLocalPosition(kReceiveMarkPos);
  }

  if (IsTitle()) {
    SetShown(TitleRoot, true);
    SetShown(Root, false);
    SetShown(TitleRope, pass.Level > 0);
    return;
  }
  SetShown(TitleRoot, false);
  SetShown(Root, true);
  // Set before UpdateState, which reads this cached flag rather than the pass to mark the premium
  // slots.
  IsVip = pass.IsVIP;
  lastLv = pass.lastLevel;
  UpdateState(pass.Level);

  // Cleared first because a slot skipped below would otherwise keep the former level's item in a
  // reused cell.
  itemCfgs.fill(nullptr);
  itemNums.fill(0);
  // Each list is flat, item id then count. With {7, 50, 9, 2} the first slot gets 50 of item 7 and
  // the second 2 of item 9; {7, 50} hides the second slot. The second slot needs exactly four
  // entries, the first at least two.
  const auto pairs = [](const std::vector<std::int32_t>& list, int second) {
    return second == 0 ? list.size() >= 2 : list.size() == 4;
  };
  for (int i = 0; i < kSlotCount; ++i) {
    const std::vector<std::int32_t>& list = i < 2 ? data->freeItem : data->payItem;
    const int second = i % 2;
    if (!pairs(list, second)) {
      SetShown(Items[i], false);
      continue;
    }
    FillSlot(i, list[second * 2], list[second * 2 + 1]);
  }
  SetShown(RopeBack, data->level < pass.MaxLevel);
  if (IndexText) IndexText->SetText(std::to_string(data->level));
  // UpdateState leaves this effect alone, so a reused cell has to switch it off here.
  SetShown(LvUpEff, false);
}

void UiBattlePassItem::FillSlot(int slot, std::int32_t itemId, std::int64_t count) {
  SetShown(Items[slot], true);
  // An unknown id still shows the count, with a blank icon; the null record then keeps ShowContent
  // from opening.
  const EntityData_ItemCfg* cfg = EntityData_ItemCfgMgr::Instance().GetDataById(itemId);
  if (!cfg) engine::Log::Warning("Battle pass reward: no item " + std::to_string(itemId));
  itemCfgs[slot] = cfg;
  itemNums[slot] = count;
  if (ItemIcons[slot]) {
    std::string icon = cfg ? cfg->Icon : std::string{};
    // Cash and gems show their small pile on the free track.
    if (!icon.empty() && slot < 2 && (cfg->Type == 1 || cfg->Type == 2)) icon += "_few";
    if (icon.empty() || !ItemIcons[slot]->SetSprite(resLoader.get(), icon))
      ItemIcons[slot]->SetSprite(engine::Sprite{});
  }
  if (ItemNumTexts[slot]) ItemNumTexts[slot]->SetText("x" + std::to_string(count));
  SetShown(SpItemEffs[slot], slot >= 2 && data->isSpItem);
}

// ---- state ----

bool UiBattlePassItem::IsShowClaim(int lv) const {
  if (IsTitle() || availableLv != data->level) return false;
  if (lv > 0 && data->level == 1) return true;
  // Past level 1 the claim waits for the replay. With the pass at 5, lastLevel 3 and level 4
  // claimable, 5 is not 3 and 3 is below 4, so row 4 shows no claim until PlayeLvUpAnim calls
  // ShowClaim; with lastLevel 4 it shows at once.
  const int last = Pass().lastLevel;
  return lv == last || last >= data->level;
}

void UiBattlePassItem::ShowSlotMarks(int slot, bool got, bool claim, bool locked) {
  SetShown(GetMarks[slot], got);
  SetShown(ReceiveMarks[slot], claim);
  SetShown(ReceiveEffs[slot], claim);
  SetShown(LockMarks[slot], locked);
}

void UiBattlePassItem::UpdateState(int lv) {
  if (IsTitle()) {
    SetShown(TitleRope, lv > 0);
    return;
  }
  const int level = data->level;
  // Rope and badge follow lastLevel, while the locks follow the level passed in. With lv 5 and
  // lastLevel 3, rows 4 and 5 are unlocked but have no badge yet, and row 3 has its badge but no
  // rope to row 4; the replay fills these in.
  lastLv = Pass().lastLevel;
  IsReach = lv >= level;
  SetShown(ProcessBar, level < lastLv);
  SetShown(IndexBg, lastLv >= level || (lv > 0 && level == 1));
  const bool claim = IsShowClaim(lv);
  for (int i = 0; i < 2; ++i)
    ShowSlotMarks(i, data->IsReceive1, claim && !data->IsReceive1, !IsReach);
  // Without premium these slots stay locked and show neither the taken nor the claim mark,
  // whatever IsReceive2 says.
  for (int i = 2; i < kSlotCount; ++i)
    ShowSlotMarks(i, IsVip && data->IsReceive2, IsVip && claim && !data->IsReceive2,
                  !IsReach || !IsVip);
  SetShown(ClaimEff, claim);
}

void UiBattlePassItem::UpDateVipState(int battlePassLv, bool isVIP) {
  IsVip = isVIP;
  UpdateState(battlePassLv);
}

// ---- taps and claims ----

void UiBattlePassItem::OnClickItem1(int index) {
  if (IsTitle()) return;
  const BattlePassData& pass = Pass();
  const bool above = data->level > pass.Level;
  // On the claimable row a tap on a reached reward claims it, or does nothing once it is taken. On
  // other rows a reached reward gives the taken tip, or only a log line if it is still untaken.
  if (availableLv == data->level) {
    if (above) {
      UIHelp::Toast(kTipLevel);
      ShowContent(index);
    } else if (!data->IsReceive1) {
      ReceiveAward(1);
    }
    return;
  }
  if (above) {
    UIHelp::Toast(kTipLevel);
    ShowContent(index);
  } else if (data->IsReceive1) {
    UIHelp::Toast(kTipTaken);
  } else {
    engine::Log::Info("availableLv ==> " + std::to_string(availableLv));
  }
}

void UiBattlePassItem::OnClickItem2(int index) {
  if (IsTitle()) return;
  const BattlePassData& pass = Pass();
  if (availableLv == data->level) {
    if (!pass.IsVIP) {
      UIHelp::Toast(kTipPremium);
      ShowContent(index);
    } else if (!data->IsReceive2) {
      ReceiveAward(2);
    }
    return;
  }
  // Premium is tested before the level, so a player without it gets the premium tip even on a row
  // not yet reached.
  if (!pass.IsVIP) {
    UIHelp::Toast(kTipPremium);
    ShowContent(index);
  } else if (data->level > pass.Level) {
    UIHelp::Toast(kTipLevel);
    ShowContent(index);
  } else if (data->IsReceive2) {
    UIHelp::Toast(kTipTaken);
  }
}

// index is the track, 1 for free and 2 for premium, not a slot number. The pass is asked for its
// claimable level again because the row's availableLv is only as recent as its last InitItem or
// event.
void UiBattlePassItem::ReceiveAward(int index) {
  if (IsTitle()) return;
  BattlePassData& pass = Pass();
  // Only the pass's claimable level claims; the data view refuses the rest (not reached,
  // taken, premium not bought), marks the reward taken and writes the record once.
  if (pass.GetAvailableLv() != data->level) {
    engine::Log::Warning("Battle pass level " + std::to_string(data->level) +
                         " is not the claimable level " + std::to_string(pass.GetAvailableLv()));
    return;
  }
  pass.ReceiveAward(data->level, index);
}

void UiBattlePassItem::ShowContent(int index) {
  if (IsTitle() || index < 0 || index >= kSlotCount) return;
  const std::vector<std::int32_t>& list = index < 2 ? data->freeItem : data->payItem;
  // Two entries mean a lone reward, pointer 3. With four, an even slot gives 1 and an odd slot 2,
  // so slot 3 gives 2; any other length opens nothing.
  int pointer = 0;
  if (list.size() == 2)
    pointer = 3;
  else if (list.size() == 4)
    pointer = index % 2 == 0 ? 1 : 2;
  else
    return;
  if (!BattlePassView || !itemCfgs[index]) return;  // an unknown item has nothing to show
  // The view gets the position of the whole group, not of the tapped slot, so pointer has to tell
  // the two slots apart.
  engine::Transform* group = transform()->Find("Root/ItemRoot_" + std::to_string(index / 2));
  BattlePassView->ShowItemContent(group ? group->position() : transform()->position(),
                                  *itemCfgs[index], itemNums[index], pointer);
}

// Pops the claim mark on each untaken slot the player's track allows, without checking that this
// row is the claimable one; that is left to the callers. Needs data to be set.
void UiBattlePassItem::ShowClaim() {
  const bool vip = Pass().IsVIP;
  for (int i = 0; i < kSlotCount; ++i) {
    const bool taken = i < 2 ? data->IsReceive1 : data->IsReceive2;
    if (taken || (i >= 2 && !vip) || !ReceiveMarks[i]) continue;
    const engine::Handle<engine::Transform>& mark = ReceiveMarks[i];
    mark->gameObject()->SetActive(true);
    engine::DOTween::Kill(mark);
    mark->SetLocalPosition(kReceiveMarkPos);
    mark->SetLocalScale({0.f, 0.f, 0.f});
    engine::DOScale(mark, 1.f, 0.6f).SetEase(engine::Ease::OutBack);
    // Two yoyo legs of 0.3 s take the mark from y 60 up to 90 and back, ending together with the
    // 0.6 s scale. The position is reset above because a hop begun midway would return to the
    // wrong height.
    engine::DOLocalMoveY(mark, kReceiveMarkPos.y + kHop, 0.3f).SetLoops(2, engine::LoopType::Yoyo);
    SetShown(ReceiveEffs[i], true);
  }
  SetShown(ClaimEff, true);
}

void UiBattlePassItem::OnGetBattlePassItem(int newAvailableLv) {
  if (IsTitle()) return;
  // ShowClaim runs on every level row that hears a new claimable level, so UpdateState has to come
  // after it: it hides the claim marks again on rows that are not claimable.
  if (newAvailableLv != availableLv) {
    availableLv = newAvailableLv;
    ShowClaim();
  }
  UpdateState(Pass().Level);
}

// ---- level-up replay ----

void UiBattlePassItem::PlayeLvUpAnim(int level) {
  if (IsTitle()) return;
  const int rowLevel = data->level;
  // The replay passes from row to row by event. For level 3, row 2 fills its rope while row 3
  // waits 0.5 s and then pops its badge; at that moment row 3 sends level 4 if the pass is higher
  // than 3, so each level takes about half a second and the chain ends at the pass's level.
  if (level == rowLevel + 1) {
    // The rope to the next row fills downward.
    if (!ProcessBar) return;
    SetShown(ProcessBar, true);
    engine::DOTween::Kill(ProcessBar);
    ProcessBar->SetLocalScale({1.f, 0.f, 0.f});
    engine::DOScale(ProcessBar, 1.f, 0.5f).SetEase(engine::Ease::Linear);
  } else if (level == rowLevel) {
    if (!IndexBg) return;
    SetShown(IndexBg, true);
    engine::DOTween::Kill(IndexBg);
    IndexBg->SetLocalScale({0.f, 0.f, 0.f});
    SetShown(LvUpEff, false);
    // The delay equals the 0.5 s rope fill of the row above, so the badge pops as the rope
    // arrives.
    engine::DOScale(IndexBg, 1.f, 0.6f)
        .SetDelay(0.5f)
        .SetEase(engine::Ease::OutElastic)
        .OnStart([this, level] {
          if (!data) return;
          const BattlePassData& pass = Pass();
          if (data->level < pass.Level)
            EventListenerManager::Instance().Trigger(ListenerType::OnBattlePassLvUp,
                                                     EventArgs::Of(level + 1));
          for (int i = 0; i < kSlotCount; ++i)
            if ((i < 2 || pass.IsVIP) && Items[i]) layout::Pulse(Items[i]->transform(), 1.1f, 0.2f);
          SetShown(LvUpEff, true);
          // Catches up the claim that IsShowClaim held back while lastLevel was below this row.
          if (data->level == availableLv) ShowClaim();
        });
  } else if (level == 1) {
    if (rowLevel < Pass().Level)
      EventListenerManager::Instance().Trigger(ListenerType::OnBattlePassLvUp, EventArgs::Of(2));
  }
}

}  // namespace game
