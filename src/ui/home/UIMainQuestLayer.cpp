/*
 * Draws the daily quests page from DailyQuestData and sends claims of the point chests back to it.
 * InitView copies the quests, sorts them and lays them out on a pool of reused rows; UpdateSlider
 * draws the points, the bar and the chests. Both run on show, on their own events and when
 * UpdataTime sees a new day, so a change in the data reaches the screen by a full redraw and not
 * by patching single controls. FixedUpdate drives UpdataTime about once a second. A press on a
 * chest claims it when it is ready and otherwise opens its reward tip.
 */
#include "ui/home/UIMainQuestLayer.h"

#include <algorithm>

#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "data/ShopManager.h"
#include "data/UIHelp.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "foundation/EventMgr.h"
#include "foundation/ListenerType.h"
#include "foundation/TextFormat.h"
#include "foundation/TimeTool.h"
#include "ui/home/QuestItem.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

// Distance from one row to the next: a row's height and a gap of 12.
constexpr float kRowStep = QuestItem::kSize.y + 12.f;

// The state numbers are not in display order, so they are mapped to a rank: 1 (ready) gives 0, 0
// (running) gives 1, and the rest give 2.
int StateRank(std::int32_t state) {
  switch (state) {
    case 1:
      return 0;
    case 0:
      return 1;
    default:
      return 2;
  }
}

void SetShown(const engine::Handle<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// The effects hang under the chest but the tip hangs beside it under the bar, so the shake of the
// chest does not move the tip. The key in the names keeps the parts of the three chests apart.
UIMainQuestLayer::Chest BuildChest(std::int32_t key, engine::Transform* parent, float x) {
  const std::string n = std::to_string(key);
  UIMainQuestLayer::Chest c;
  c.key = key;
  engine::Button* chest = layout::AddButton("img_Treasure_" + n, parent, {x, 0.f}, {120.f, 120.f},
                                            engine::Color::white());
  engine::Transform* t = chest->transform();
  engine::Image* after = layout::AddMark("effect_after_" + n, t, {}, {180.f, 180.f});
  after->SetColor(layout::kFillColor);
  c.effect_after = after->gameObject();
  engine::Image* forward = layout::AddMark("effect_forward_" + n, t, {}, {150.f, 150.f});
  forward->SetColor({1.f, 1.f, 0.6f, 0.5f});
  c.effect_forward = forward->gameObject();
  auto* anim = chest->gameObject()->AddComponent<engine::Animator>();
  // The controller holds the single clip "shake"; DrawChest does not play it by name but switches
  // the animator on and off.
  anim->SetController(engine::RuntimeAnimatorController::Create(
      "QuestChest", std::vector<engine::AnimationClipData>{{"shake", 1.f, true, {}}}));
  c.animation = anim;
  c.img_Treasure = chest;

  engine::Image* tip = layout::AddMark("img_treasure_log_" + n, parent, {x, 150.f}, {260.f, 140.f});
  tip->SetColor(layout::kTrackColor);
  engine::Transform* tt = tip->transform();
  c.img_itemicon = layout::AddMark("img_itemicon_" + n, tt, {-80.f, 0.f}, {80.f, 80.f});
  c.t1 = layout::AddText("t1_" + n, tt, {40.f, 25.f}, {160.f, 44.f}, "", 28);
  c.t2 = layout::AddText("t2_" + n, tt, {40.f, -25.f}, {160.f, 44.f}, "", 24);
  c.img_treasure_log = tip->gameObject();
  tip->gameObject()->SetActive(false);
  return c;
}

}  // namespace

// Block lies behind Page. Since Page is a button too, a press on it only hides the tips, while a
// press beside it reaches Block and closes the panel.
void UIMainQuestLayer::Register() {
  engine::UIManager::Register<UIMainQuestLayer>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UIMainQuestLayer& panel) {
        using layout::AddText;
        engine::Transform* r = root.transform();
        panel.Block = layout::AddButton("Block", r, {}, {1080.f, 1920.f}, layout::kDimColor);
        engine::Button* page =
            layout::AddButton("Page", r, {}, {1000.f, 1700.f}, {0.93f, 0.9f, 0.82f, 1.f});
        panel.Page = page;
        engine::Transform* b = page->transform();
        panel.img_quest_close =
            layout::AddButton("img_quest_close", b, {440.f, 790.f}, {90.f, 90.f});
        layout::AddLabel(panel.img_quest_close.Get(), "", "X");
        panel.txt_quest_title = AddText("txt_quest_title", b, {0.f, 790.f}, {600.f, 80.f}, "", 48);
        panel.txt_right = AddText("txt_right", b, {-150.f, 700.f}, {500.f, 50.f}, "", 28);
        panel.txt_left = AddText("txt_left", b, {250.f, 700.f}, {260.f, 50.f}, "", 28);

        // The activity bar and its chests.
        engine::RectTransform* bar = layout::Node("Activity", b, {0.f, 520.f}, {900.f, 200.f});
        engine::Image* track = layout::AddMark("img_slider_bg", bar, {40.f, -20.f}, {760.f, 30.f});
        track->SetColor(layout::kTrackColor);
        // The fill has the track's place and size, so a fill amount of 0.5 covers half of the
        // track.
        engine::Image* fill = layout::AddMark("img_slider", bar, {40.f, -20.f}, {760.f, 30.f});
        fill->SetColor(layout::kFillColor);
        fill->type = engine::Image::Type::Filled;
        fill->fillMethod = engine::Image::FillMethod::Horizontal;
        fill->fillOrigin = 0;
        panel.img_slider = fill;
        panel.txt_activecount =
            AddText("txt_activecount", bar, {-400.f, -20.f}, {100.f, 60.f}, "0", 40);
        // The track is 760 wide around x = 40, so it runs from -340 to 420 and the 100-point chest
        // stands at its right end.
        const float xs[3] = {-116.f, 112.f, 420.f};  // 30, 60 and 100 along the bar
        for (int i = 0; i < 3; ++i)
          panel.chests[static_cast<std::size_t>(i)] =
              BuildChest(DailyQuestData::kChestKeys[i], bar, xs[i]);

        // The rows: the template stays hidden.
        engine::RectTransform* rows =
            layout::Node("questitemparent", b, {0.f, 300.f}, {900.f, 10.f});
        panel.questitemparent = rows;
        QuestItem* row = QuestItem::Build("QuestItem", rows, {});
        row->gameObject()->SetActive(false);
        panel.questItemTemplate = row;
      });
}

std::shared_ptr<engine::UIPanelData> UIMainQuestLayer::CreateDefaultData() const {
  return std::make_shared<UIMainQuestLayerData>();
}

// Ids count only when the states are equal. A running quest (0) with id 2 against a ready one (1)
// with id 7 compares rank 1 with rank 0 and gives 1, so id 7 comes first.
int UIMainQuestLayer::CompareByState(const QuestItemData& a, const QuestItemData& b) {
  if (a.state == b.state) return a.id < b.id ? -1 : (a.id > b.id ? 1 : 0);
  return StateRank(a.state) < StateRank(b.state) ? -1 : 1;
}

// Rounds down to the start of the day and adds one day. For now = 100000 the next midnight is
// 172800, which leaves 72800 seconds, or "20:13:20". Exactly at midnight a whole day is left and
// the text is "24:00:00".
std::string UIMainQuestLayer::TimeToReset(std::int64_t now) {
  const std::int64_t next = now / kDay * kDay + kDay;
  const std::int64_t left = next - now;
  return FormatComposite("{0:D2}:{1:D2}:{2:D2}", ToTexts(left / 3600, left % 3600 / 60, left % 60));
}

// Keys other than 30 and 60 are gold, and only state 2 shows the open chest: key 60 in state 1
// gives "close_purple".
std::string UIMainQuestLayer::ChestSprite(std::int32_t key, std::int32_t state) {
  const char* colour = key == 30 ? "blue" : key == 60 ? "purple" : "gold";
  return std::string(state == 2 ? "open_" : "close_") + colour;
}

// The button callbacks hold a handle but the event callbacks a bare this, so the cleanup has to
// take the listeners off at close. The last call fills the countdown at once instead of after the
// first second.
void UIMainQuestLayer::OnInit(engine::UIPanelData*) {
  engine::Handle<UIMainQuestLayer> self(this);
  auto close = [self] {
    if (self) self->CloseSelf();
  };
  UIHelp::OnBtnClick(Block.Get(), close);
  UIHelp::OnBtnClick(img_quest_close.Get(), close);
  UIHelp::OnBtnClick(Page.Get(), [self] {
    if (self) self->HideTips();
  });
  EventMgr& bus = EventMgr::Instance();
  bus.AddListener(ListenerType::OnUpdateQuest, this, [this] { InitView(); });
  bus.AddListener(ListenerType::OnUpdateQuestSlider, this, [this] { UpdateSlider(); });
  AddCloseCleanup([this] {
    EventMgr::Instance().RemoveListener(this);
    questItem.clear();
  });
  if (txt_quest_title)
    txt_quest_title->SetText(engine::LocalizationManager::GetTranslation("UIMainQuestLayer/Title"));
  if (txt_right)
    txt_right->SetText(engine::LocalizationManager::GetTranslation("UIMainQuestLayer/Refreshtime"));
  UpdataTime();
}

void UIMainQuestLayer::OnShow() {
  InitView();
  UpdateSlider();
}

// The counter only paces the redraw. It is set to 0 and not lowered by the interval, so the beat
// may slip a little, but the shown time comes from the clock and does not drift.
void UIMainQuestLayer::FixedUpdate() {
  resttime += engine::Time::fixedDeltaTime();
  if (resttime > resttimecd) {
    resttime = 0.f;
    UpdataTime();
  }
}

void UIMainQuestLayer::UpdataTime() {
  if (txt_left) txt_left->SetText(TimeToReset(TimeTool::GetTimeStamp()));
  // A new day has new quests and no points: the rows and the bar show them.
  if (UIHelp::IsNextDay()) {
    InitView();
    UpdateSlider();
  }
}

// Works on a sorted copy, so the order of the quests in DailyQuestData is left alone. Row i of the
// pool shows entry i of the copy.
void UIMainQuestLayer::InitView() {
  std::vector<QuestItemData> list;
  for (const auto& [id, q] : GameDataMgr::Instance().DailyQuestData().questitemdata)
    list.push_back(q);
  std::stable_sort(list.begin(), list.end(), [](const QuestItemData& a, const QuestItemData& b) {
    return CompareByState(a, b) < 0;
  });
  if (!questItemTemplate || !questitemparent) return;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The pool grows by at most one row per step, so i never runs past its end. A failed copy
    // still takes its place as an empty handle, which keeps row and entry numbers together; that
    // entry is then skipped.
    if (i == questItem.size()) {
      engine::Handle<engine::GameObject> copy =
          engine::Instantiate(questItemTemplate->gameObject(), questitemparent.Get());
      questItem.emplace_back(copy ? copy->GetComponent<QuestItem>() : nullptr);
    }
    QuestItem* row = questItem[i].Get();
    if (!row) continue;
    row->transform()->SetLocalPosition({0.f, -kRowStep * static_cast<float>(i), 0.f});
    row->UpdateView(list[i]);
    row->gameObject()->SetActive(true);
  }
  // Rows left over from a longer list are hidden and kept: with 8 rows made and 5 quests, rows 5
  // to 7 stay hidden until they are needed again.
  for (std::size_t i = list.size(); i < questItem.size(); ++i)
    if (questItem[i]) questItem[i]->gameObject()->SetActive(false);
  questItemTemplate->gameObject()->SetActive(false);
}

// Pool order is display order, because InitView puts row i at -kRowStep * i.
std::vector<QuestItem*> UIMainQuestLayer::ShownRows() const {
  std::vector<QuestItem*> out;
  for (const auto& row : questItem)
    if (row && row->gameObject()->activeSelf()) out.push_back(row.Get());
  return out;
}

// 100 points fill the bar: 45 give 0.45, and 130 are cut to 1 while the text still says 130. An
// open tip closes with each redraw.
void UIMainQuestLayer::UpdateSlider() {
  const DailyQuestData& quests = GameDataMgr::Instance().DailyQuestData();
  const std::int32_t points = quests.activeCount;
  if (img_slider)
    img_slider->SetFillAmount(std::clamp(static_cast<float>(points) / 100.f, 0.f, 1.f));
  if (txt_activecount) txt_activecount->SetText(std::to_string(points));
  HideTips();
  for (Chest& chest : chests) DrawChest(chest);
}

// A chest without a data entry is drawn as state 0: closed, still and without effects.
void UIMainQuestLayer::DrawChest(Chest& chest) {
  const QuestTreasureItemData* data =
      GameDataMgr::Instance().DailyQuestData().questTreasureItemDatas.find(chest.key);
  const std::int32_t state = data ? data->state : 0;
  if (engine::Button* button = chest.img_Treasure.Get()) {
    if (auto* image = button->gameObject()->GetComponent<engine::Image>()) {
      image->SetSprite(ShopManager::Instance().GetPricIconSprite(ChestSprite(chest.key, state)));
      image->SetNativeSize();
    }
    engine::Transform* t = button->transform();
    // The shake may have left the chest turned or scaled, so it is set straight here; switching
    // the animator off alone would not do that.
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalRotation(engine::Quaternion::identity());
  }
  if (chest.animation) chest.animation->SetEnabled(state == 1);

  // The tip names the award row's items; the last one stays shown.
  const EntityData_AwardCfg* award =
      data ? EntityData_AwardCfgMgr::Instance().GetDataByID(data->awardid) : nullptr;
  if (award) {
    for (const auto& [itemId, count] : award->item) {
      if (chest.t1) chest.t1->SetText(FormatComposite("x{0}", {std::to_string(count)}));
      if (chest.t2) chest.t2->SetText(UIHelp::GetItemNameById(itemId));
      const EntityData_ItemCfg* item = EntityData_ItemCfgMgr::Instance().GetDataById(itemId);
      if (chest.img_itemicon)
        chest.img_itemicon->SetSprite(
            ShopManager::Instance().GetPricIconSprite(item ? item->Icon : std::string()));
    }
  }

  const std::int32_t key = chest.key;
  engine::Handle<UIMainQuestLayer> self(this);
  UIHelp::OnBtnClick(chest.img_Treasure.Get(), [self, key] {
    if (!self) return;
    DailyQuestData& quests = GameDataMgr::Instance().DailyQuestData();
    // The state is read at the press and not taken from the last drawing. State 1 claims and opens
    // no tip; otherwise the open tips close first, so at most one is shown.
    const QuestTreasureItemData* now = quests.questTreasureItemDatas.find(key);
    if (now && now->state == 1) {
      quests.GetQuestTreasureAward(key);
      return;
    }
    self->HideTips();
    for (Chest& c : self->chests)
      if (c.key == key) SetShown(c.img_treasure_log, true);
  });
  SetShown(chest.effect_after, state == 1);
  SetShown(chest.effect_forward, state == 1);
}

void UIMainQuestLayer::HideTips() {
  for (Chest& chest : chests) SetShown(chest.img_treasure_log, false);
}

}  // namespace game
