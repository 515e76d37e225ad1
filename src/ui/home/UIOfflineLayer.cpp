/*
 * Works out what the player earned while away, shows it, and pays it out once. InitView, run from
 * OnInit, takes the idle seconds and the player's stage, picks a table row by position and stores
 * the results in idleMoney and idleGem. CollectIdleReward pays those stored amounts without
 * working them out again, so the payout matches what the screen showed. The chapter row is filled
 * by copying three hidden flag templates into its slots.
 */
#include "ui/home/UIOfflineLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "config/ConfigRecords.h"
#include "data/DailyQuestData.h"
#include "data/GameDataMgr.h"
#include "data/ISdkFacade.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Image.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "foundation/NumberUtil.h"
#include "foundation/TimeTool.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr int kChapterSlots = 10;  // chapters of 100 stages up to the last stage, 1000

// Takes a position in the table, not a row's id. Null for a negative or too large position lets
// InitView pass RowKeyFor's -1 and look one or two rows ahead without checks of its own.
const EntityData_OfflineAwardCfg* RowAt(int key) {
  const auto& rows = EntityData_OfflineAwardCfgMgr::Instance().Dict();
  if (key < 0 || static_cast<std::size_t>(key) >= rows.size()) return nullptr;
  return &(rows.begin() + key)->second;
}

std::string PerHour(std::int64_t v) { return NumberUtil::UnitFormat(v) + "/H"; }

// Makes a template that stays inactive; PlaceFlag copies it and switches the copy on.
engine::GameObject* AddFlag(const char* name, engine::Transform* parent, engine::Color color) {
  engine::Image* flag = layout::AddMark(name, parent, {}, {60.f, 60.f});
  flag->SetColor(color);
  flag->gameObject()->SetActive(false);
  return flag->gameObject();
}

}  // namespace

void UIOfflineLayer::Register() {
  engine::UIManager::Register<UIOfflineLayer>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIOfflineLayer& panel) {
        using layout::AddButton;
        using layout::AddText;
        engine::Transform* r = root.transform();
        // Added before the box, so it lies behind it; OnInit makes a press on it close the screen.
        panel.Mask = AddButton("Mask", r, {}, {1080.f, 1920.f}, layout::kDimColor);
        engine::Image* box = layout::AddImage("Root", r, {}, {900.f, 1200.f});
        box->SetColor(layout::kTrackColor);
        engine::Transform* b = box->transform();
        panel.BtnClose = AddButton("BtnClose", b, {400.f, 550.f}, {90.f, 90.f});
        layout::AddLabel(panel.BtnClose.Get(), "", "X");
        panel.BtnInfo = AddButton("BtnInfo", b, {-400.f, 550.f}, {90.f, 90.f});
        layout::AddLabel(panel.BtnInfo.Get(), "", "?");

        // The chapter row: one slot per chapter, each holding the flag placed in it.
        engine::RectTransform* list = layout::Node("RectAreaList", b, {0.f, 330.f}, {800.f, 160.f});
        // Slots run from x -360 to 360 in steps of 80. InitAreaFlags takes the number of slots
        // from this node's child count, so nothing else should be added under it.
        for (int i = 0; i < kChapterSlots; ++i)
          layout::Node("Area" + std::to_string(i + 1), list, {-360.f + 80.f * i, 0.f},
                       {70.f, 70.f});
        panel.RectAreaList = list;
        engine::RectTransform* flags = layout::Node("Flags", b, {0.f, 230.f}, {800.f, 60.f});
        panel.ImageFlagOccupied = AddFlag("ImageFlagOccupied", flags, layout::kGoColor);
        panel.ImageFlagOccupying = AddFlag("ImageFlagOccupying", flags, layout::kFillColor);
        panel.ImageFlagUnOccupy = AddFlag("ImageFlagUnOccupy", flags, layout::kButtonColor);

        // The amounts and the current rates.
        panel.TextMoney = AddText("TextMoney", b, {-200.f, 120.f}, {360.f, 80.f}, "0", 56);
        panel.TextGem = AddText("TextGem", b, {200.f, 120.f}, {360.f, 80.f}, "0", 56);
        panel.TextMoneyDetail = AddText("TextMoneyDetail", b, {-200.f, 40.f}, {360.f, 60.f});
        panel.TextGemDetail = AddText("TextGemDetail", b, {200.f, 40.f}, {360.f, 60.f});
        // The next step of the table.
        panel.TextNextStage = AddText("TextNextStage", b, {0.f, -80.f}, {800.f, 60.f});
        panel.TextNextCrash = AddText("TextNextCrash", b, {-200.f, -160.f}, {360.f, 60.f});
        panel.TextNextGem = AddText("TextNextGem", b, {200.f, -160.f}, {360.f, 60.f});

        panel.BtnCollect =
            AddButton("BtnCollect", b, {0.f, -450.f}, {360.f, 130.f}, layout::kGoColor);
        layout::AddLabel(panel.BtnCollect.Get(), "", "Collect");

        // Added after the box so that it covers it, and hidden until BtnInfo is pressed. The whole
        // sheet is a button, and pressing it hides it again.
        engine::Button* tips = AddButton("PanelTips", r, {}, {1080.f, 1920.f}, layout::kDimColor);
        AddText("Text", tips->transform(), {}, {800.f, 400.f},
                "Idle rewards gather while you are away, up to a cap.", 36);
        tips->gameObject()->SetActive(false);
        panel.PanelTips = tips;
      });
}

std::shared_ptr<engine::UIPanelData> UIOfflineLayer::CreateDefaultData() const {
  return std::make_shared<UIOfflineLayerData>();
}

// Relies on the rows being in rising order of Stage, since the first match wins. With Stages 5, 10
// and 20, stage 7 gives 1, stage 10 gives 2 because the comparison is strict, and stage 25 gives 2
// as well.
int UIOfflineLayer::RowKeyFor(std::int32_t stage) {
  const auto& rows = EntityData_OfflineAwardCfgMgr::Instance().Dict();
  // Counts rows passed, so the result suits RowAt whatever the ids are.
  int key = 0;
  for (const auto& [id, row] : rows) {
    if (row.Stage > stage) return key;
    ++key;
  }
  // Past the last row the rates stay at the last row's.
  return key - 1;
}

std::int32_t UIOfflineLayer::IdleAmount(std::int64_t seconds, std::int32_t ratePerHour) {
  // 5400 seconds at 100 an hour give 150; 100 seconds give 2.77, cut to 2. The clamp comes before
  // the cast because converting a double outside the int32 range is undefined behaviour.
  const double amount = static_cast<double>(seconds) / 3600.0 * static_cast<double>(ratePerHour);
  return static_cast<std::int32_t>(std::clamp(std::trunc(amount), static_cast<double>(INT32_MIN),
                                              static_cast<double>(INT32_MAX)));
}

void UIOfflineLayer::OnInit(engine::UIPanelData*) {
  InitView();
  engine::Handle<UIOfflineLayer> self(this);
  // Shared by the X button and the mask. Leaving this way grants nothing and does not touch the
  // claim time.
  auto close = [self] {
    if (self) self->CloseSelf();
  };
  UIHelp::OnBtnClick(BtnCollect.Get(), [self] {
    if (self) self->CollectIdleReward();
  });
  UIHelp::OnBtnClick(BtnClose.Get(), close);
  UIHelp::OnBtnClick(Mask.Get(), close);
  UIHelp::OnBtnClick(BtnInfo.Get(), [self] {
    if (self && self->PanelTips) self->PanelTips->gameObject()->SetActive(true);
  });
  UIHelp::OnBtnClick(PanelTips.Get(), [self] {
    if (self && self->PanelTips) self->PanelTips->gameObject()->SetActive(false);
  });
}

void UIOfflineLayer::InitView() {
  InitAreaFlags();
  const std::int64_t seconds = GameDataMgr::Instance().calculateIdleRewardTime();
  const int key = RowKeyFor(GameDataMgr::Instance().PlayerData().Stage());
  // Null here means an empty table, the one case where RowKeyFor returns -1; both rates then use
  // kFallbackRate.
  const EntityData_OfflineAwardCfg* row = RowAt(key);
  const std::int32_t cashRate = row ? row->Cash : kFallbackRate;
  const std::int32_t gemRate = row ? row->Gem : kFallbackRate;
  // Kept in members because CollectIdleReward pays exactly these values.
  idleMoney = IdleAmount(seconds, cashRate);
  idleGem = IdleAmount(seconds, gemRate);
  if (TextMoneyDetail) TextMoneyDetail->SetText(PerHour(cashRate));
  if (TextGemDetail) TextGemDetail->SetText(PerHour(gemRate));
  if (TextMoney) TextMoney->SetText(NumberUtil::UnitFormat(idleMoney));
  if (TextGem) TextGem->SetText(NumberUtil::UnitFormat(idleGem));

  // Null when the player is on the last row, and also for an empty table, where key + 1 is 0 but
  // there is no row 0.
  const EntityData_OfflineAwardCfg* next = RowAt(key + 1);
  if (!next) {
    const std::string coming = engine::LocalizationManager::GetTranslation("UIOfflineLayer/Coming");
    if (TextNextStage) TextNextStage->SetText(coming);
    if (TextNextCrash) TextNextCrash->SetText(coming);
    return;
  }
  std::string stage = std::to_string(next->Stage);
  // The step is shown as a range from its own Stage to that of the row after it: Stages 20 and 30
  // read "20 - 30". The last row has no upper end, so the translated Max text takes its place.
  if (const EntityData_OfflineAwardCfg* after = RowAt(key + 2))
    stage += " - " + std::to_string(after->Stage);
  else
    stage += " - " + engine::LocalizationManager::GetTranslation("UIOfflineLayer/Max");
  if (TextNextStage) TextNextStage->SetText(stage);
  if (TextNextCrash) TextNextCrash->SetText(std::to_string(next->Cash) + "/H");
  if (TextNextGem) TextNextGem->SetText(std::to_string(next->Gem) + "/H");
}

// Chapters count from 1 and slots from 0. In chapter 3 of ten, slot 2 gets the occupying flag,
// slots 3 to 9 the unoccupied one and slots 0 and 1 the occupied one. In chapter 1 the last loop
// does nothing.
void UIOfflineLayer::InitAreaFlags() {
  if (!RectAreaList) return;
  const int n = RectAreaList->childCount();
  const int chapter = GameDataMgr::Instance().PlayerData().Chapter();
  PlaceFlag(chapter - 1, ImageFlagOccupying);
  for (int i = chapter; i < n; ++i) PlaceFlag(i, ImageFlagUnOccupy);
  for (int i = 0; i <= chapter - 2; ++i) PlaceFlag(i, ImageFlagOccupied);
}

// Leaves a single flag in the slot, replacing whatever it held. The zero count must be ruled out
// before the remainder below divides by it.
void UIOfflineLayer::PlaceFlag(int slot, const engine::Handle<engine::GameObject>& flag) {
  const int n = RectAreaList ? RectAreaList->childCount() : 0;
  if (n == 0 || slot < 0 || !flag) return;
  engine::Transform* cell = RectAreaList->GetChild(slot % n);
  // Goes from the last child down, because DestroyImmediate removes a child at once and would
  // shift the ones after it.
  for (int i = cell->childCount() - 1; i >= 0; --i)
    engine::DestroyImmediate(cell->GetChild(i)->gameObject());
  engine::Handle<engine::GameObject> copy = engine::Instantiate(flag.Get(), cell);
  if (!copy) return;
  engine::Transform* t = copy->transform();
  // Centres the copy in its slot, unturned and at full size, whatever the template's own
  // placement.
  t->SetLocalPosition({});
  t->SetLocalRotation(engine::Quaternion::identity());
  t->SetLocalScale(engine::Vector3::one());
  copy->SetActive(true);
}

void UIOfflineLayer::CollectIdleReward() {
  if (collected_) return;  // one grant per opening
  // Set before the grants, so a second call arriving while their listeners run returns at the
  // check above.
  collected_ = true;
  GameDataMgr& data = GameDataMgr::Instance();
  {
    GameDataMgr::SaveScope action;  // the grant and the new claim time: one write
    UIHelp::AddMoney(idleMoney, true, "");
    UIHelp::AddGem(idleGem, true, "");
    // Restarts the idle clock before the event below, so listeners that read the claim time find
    // the new one.
    data.PlayerData().SetIdleRewardReceivedTime(TimeTool::GetTimeStamp());
    EventListenerManager::Instance().Trigger(ListenerType::OnRefreshOfflineReward);
    // The quest is credited with the cash amount; the gems are not counted.
    data.DailyQuestData().UpdateState(QuestType::Offline, idleMoney);
  }
  if (ISdkFacade* sdk = ISdkFacade::Get())
    sdk->logEvent("playerClaimSafe", {{"level", std::to_string(data.PlayerData().Stage())}});
  CloseSelf();
}

}  // namespace game
