/*
 * Shows one of four pictures for the two box queues: a ready capo box, a ready troop box, a
 * waiting box with its countdown, or an empty slot. InitBoxSlot makes that choice from the stored
 * queue data and records in counting_ which queue is being timed. Update then refreshes only the
 * countdown, about once a second. Each slot enters itself in a shared list in Awake and leaves it
 * in OnDestroy, which is how RefreshAll reaches them all.
 */
#include "ui/home/ItemBoxSlot.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "data/BoxSlotData.h"
#include "data/GameDataMgr.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

// A function-local static is created on first use, so the list exists whenever the first slot
// registers. Handles let a slot that has gone be recognised.
std::vector<engine::Handle<ItemBoxSlot>>& Live() {
  static std::vector<engine::Handle<ItemBoxSlot>> slots;
  return slots;
}

// Pads 5 to "05" and leaves 123 whole, so hours past 99 are not cut.
std::string TwoDigits(std::int64_t v) { return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v); }

// Clamps instead of wrapping, so a huge wait cannot turn negative and pass for a ready box.
std::int32_t ToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

void Show(const engine::Handle<engine::GameObject>& h, bool shown) {
  if (h) h->SetActive(shown);
}

}  // namespace

ItemBoxSlot* ItemBoxSlot::Build(const std::string& name, engine::Transform* parent,
                                engine::Vector2 pos) {
  using layout::AddMark;
  // The slot is the page's button to the treasure box screen; its pictures let presses through.
  engine::Button* button = layout::AddButton(name, parent, pos, {220, 220}, layout::kStripColor);
  engine::Transform* root = button->transform();
  auto* slot = root->gameObject()->AddComponent<ItemBoxSlot>();
  slot->EmptyBox = AddMark("EmptyBox", root, {}, {200, 200})->gameObject();
  engine::Image* bg = AddMark("BoxBg", root, {}, {220, 220});
  bg->SetColor(layout::kFillColor);
  slot->BoxBg = bg->gameObject();
  slot->TroopBox = AddMark("TroopBox", root, {}, {180, 180})->gameObject();
  slot->CapoBox = AddMark("CapoBox", root, {}, {180, 180})->gameObject();
  engine::Image* timeBg = AddMark("BoxTimeBg", root, {0.f, -90.f}, {200, 44});
  timeBg->SetColor(layout::kTrackColor);
  slot->BoxTimeBg = timeBg->gameObject();
  slot->BoxTime = layout::AddText("BoxTime", timeBg->transform(), {}, {200, 44}, "", 28);
  // The control handles are filled only after the component is added, so a rebuild that ran
  // earlier would have found them empty. This one sees them all.
  slot->InitBoxSlot();
  return slot;
}

std::optional<std::string> ItemBoxSlot::TimeText(std::int64_t t) {
  if (t <= 0) return std::nullopt;
  // For 3725 seconds h is 1 and r is 125, which gives m = 2 and s = 5, shown as "01:02:05". For
  // 125 seconds the result is "02:05".
  const std::int64_t h = t / 3600;
  const std::int64_t r = t % 3600;
  const std::int64_t m = r / 60;
  const std::int64_t s = r % 60;
  if (t >= 3600) return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
  if (r >= 60) return TwoDigits(m) + ":" + TwoDigits(s);
  return TwoDigits(s);
}

void ItemBoxSlot::RefreshAll() {
  // A rebuild may make or remove slots: walk a copy.
  const std::vector<engine::Handle<ItemBoxSlot>> slots = Live();
  // Each handle is tested at its turn, because rebuilding one slot may have removed a later one in
  // the copy.
  for (const auto& slot : slots)
    if (slot) slot->InitBoxSlot();
}

void ItemBoxSlot::Awake() {
  Live().emplace_back(this);
  EventListenerManager::Instance().AddEventListener(ListenerType::OnSelectedTab, this,
                                                    [this](const EventArgs& args) {
                                                      if (args.GetText(0) == kMapTab) InitBoxSlot();
                                                    });
}

void ItemBoxSlot::OnEnable() { InitBoxSlot(); }

void ItemBoxSlot::OnDestroy() {
  // The tab listener captures this slot, so it must be removed before the slot goes away.
  EventListenerManager::Instance().RemoveEventListener(this);
  auto& slots = Live();
  std::erase_if(slots,
                [this](const engine::Handle<ItemBoxSlot>& h) { return !h || h.Get() == this; });
}

void ItemBoxSlot::InitBoxSlot() {
  // Everything is hidden first, so each case below only has to show its own parts.
  Show(BoxBg, false);
  Show(TroopBox, false);
  Show(CapoBox, false);
  Show(BoxTimeBg, false);
  Show(EmptyBox, false);
  const BoxSlotData& slots = GameDataMgr::Instance().BoxSlotData();
  soldierBoxTime = ToInt32(slots.TroopWaitSeconds());
  heroBoxTime = ToInt32(slots.CapoWaitSeconds());
  const bool hasTroop = slots.soldierStageBox.Cnt >= 1;
  const bool hasCapo = slots.heroStageBox.Cnt >= 1;
  counting_ = Counting::None;
  // A ready box wins over a waiting one, and the capo box wins when both are ready. A ready troop
  // box still shows while a capo box is waiting.
  if (hasCapo && heroBoxTime <= 0) {
    Show(BoxBg, true);
    Show(CapoBox, true);
  } else if (hasTroop && soldierBoxTime <= 0) {
    Show(BoxBg, true);
    Show(TroopBox, true);
  } else if (hasTroop || hasCapo) {
    // Waiting: the kind that opens sooner (the capo box on a tie, or when alone).
    counting_ =
        hasTroop && (!hasCapo || soldierBoxTime < heroBoxTime) ? Counting::Troop : Counting::Capo;
    // With 300 seconds for troop and 900 for capo, the troop box shows; at 600 each, the capo box
    // does.
    Show(counting_ == Counting::Troop ? TroopBox : CapoBox, true);
    Show(BoxTimeBg, true);
    shortBoxTime = counting_ == Counting::Troop ? soldierBoxTime : heroBoxTime;
  } else {
    Show(EmptyBox, true);
  }
}

void ItemBoxSlot::Update() {
  // Unscaled time keeps the countdown moving when the game's time scale is slowed or zero.
  timer += engine::Time::unscaledDeltaTime();
  if (timer < 1.f) return;
  // Subtracting keeps the remainder: a timer at 1.25 continues from 0.25, so the ticks do not
  // drift.
  timer -= 1.f;
  // The countdown is read again from the stored opening time, so a pause loses nothing.
  const BoxSlotData& slots = GameDataMgr::Instance().BoxSlotData();
  if (counting_ == Counting::Troop)
    shortBoxTime = ToInt32(slots.TroopWaitSeconds());
  else if (counting_ == Counting::Capo)
    shortBoxTime = ToInt32(slots.CapoWaitSeconds());
  else if (shortBoxTime > INT32_MIN)
    shortBoxTime -= 1;
  RefreshBoxTime();
}

void ItemBoxSlot::RefreshBoxTime() {
  // TimeText gives nothing at zero or below, so the last text stays until a rebuild changes the
  // picture.
  if (const auto text = TimeText(shortBoxTime); text && BoxTime) BoxTime->SetText(*text);
}

}  // namespace game
