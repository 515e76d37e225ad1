/*
 * Shows the daily packs that are online as a column of reusable rows above which a countdown runs.
 * OnInit hides the row template, subscribes to the pack event and does the first build; later
 * builds come from that event or from the day change. FixedUpdate gathers time and calls
 * RestTimeCD about once a second, which refreshes the countdown and checks for the new day. Both
 * paths share `viewitem`, whose rows are hidden rather than destroyed.
 */
#include "ui/home/UIDailyPack.h"

#include "data/DailyPackData.h"
#include "data/GameDataMgr.h"
#include "data/UIHelp.h"
#include "engine/core/Time.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/EventMgr.h"
#include "foundation/ListenerType.h"
#include "foundation/TimeTool.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr std::int64_t kDay = 86400;

}  // namespace

void UIDailyPack::Register() {
  engine::UIManager::Register<
      UIDailyPack>(kName, engine::UILayer::PopUp, [](engine::GameObject& root, UIDailyPack& panel) {
    engine::Transform* r = root.transform();
    layout::AddImage("Mask", r, {}, {1080.f, 1920.f})->SetColor(layout::kDimColor);
    engine::Image* box = layout::AddImage("Root", r, {}, {1000.f, 1700.f});
    box->SetColor(layout::kTrackColor);
    engine::Transform* b = box->transform();
    panel.img_close = layout::AddButton("img_close", b, {440.f, 790.f}, {90.f, 90.f});
    layout::AddLabel(panel.img_close.Get(), "", "X");
    panel.txt_time_num = layout::AddText("txt_time_num", b, {0.f, 700.f}, {800.f, 60.f}, "", 34);
    engine::RectTransform* list = layout::Node("packparent", b, {0.f, -60.f}, {920.f, 1500.f});
    auto* column = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 20.f;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    panel.packparent = list;
    panel.DailyPackItemTemplate = DailyPackItem::Build("DailyPackItem", b);
  });
}

std::shared_ptr<engine::UIPanelData> UIDailyPack::CreateDefaultData() const {
  return std::make_shared<UIDailyPackData>();
}

void UIDailyPack::OnInit(engine::UIPanelData*) {
  if (DailyPackItemTemplate) DailyPackItemTemplate->gameObject()->SetActive(false);
  engine::Handle<UIDailyPack> self(this);
  UIHelp::OnBtnClick(img_close.Get(), [self] {
    if (self) self->CloseSelf();
  });
  EventMgr::Instance().AddListener(ListenerType::OnInitDailyPackView, this, [this] { InitItem(); });
  // The listener captures `this` directly, so it has to be removed on close; otherwise a later
  // event would call into a closed panel.
  AddCloseCleanup([this] { EventMgr::Instance().RemoveListener(this); });
  InitItem();
  RestTimeCD();
}

void UIDailyPack::InitItem() {
  std::size_t shown = 0;
  for (const auto& [id, data] : GameDataMgr::Instance().DailyPackData().dailyitem) {
    // An offline pack does not advance `shown`, so the visible rows stay without gaps.
    if (!data.IsOnline) continue;
    // A row is created just when the existing ones are used up. Each pass adds at most one, so
    // `shown` cannot pass the vector's size.
    if (shown == viewitem.size()) {
      if (!DailyPackItemTemplate || !packparent) break;
      engine::Handle<engine::GameObject> copy =
          engine::Instantiate(DailyPackItemTemplate->gameObject(), packparent.Get());
      // A failed copy still takes a slot as an empty handle, which keeps the index in step with
      // `shown`; that pack goes without a row.
      viewitem.emplace_back(copy ? copy->GetComponent<DailyPackItem>() : nullptr);
    }
    if (DailyPackItem* row = viewitem[shown].Get()) {
      row->gameObject()->SetActive(true);
      row->UpdateView(data);
    }
    ++shown;
  }
  // Hides rows left from a longer list: with five rows made and three packs online, rows 3 and 4
  // are switched off.
  for (std::size_t i = shown; i < viewitem.size(); ++i)
    if (viewitem[i]) viewitem[i]->gameObject()->SetActive(false);
}

void UIDailyPack::RestTimeCD() {
  const std::int64_t now = TimeTool::GetTimeStamp();
  // Integer division drops the time since midnight. For now = 100000, the day began at 86400 and
  // the next starts at 172800, so 72800 seconds are left, shown as 20 hours and 13 minutes.
  // Exactly at midnight the result is a full day, not zero.
  const std::int64_t left = now / kDay * kDay + kDay - now;
  if (txt_time_num)
    txt_time_num->SetText(engine::LocalizationManager::GetTranslationFormat(
        "UIDailyPack/RemainTime", left / 3600, left % 3600 / 60));
  if (UIHelp::IsNextDay()) InitItem();
}

void UIDailyPack::FixedUpdate() {
  resttime += engine::Time::deltaTime();
  if (resttime > resttimecd) {
    // The excess over the interval is dropped, so the ticks are slightly more than `resttimecd`
    // apart.
    resttime = 0.f;
    RestTimeCD();
  }
}

}  // namespace game
