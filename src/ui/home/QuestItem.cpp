/*
 * Shows one daily quest as a row and refills it in place as the quest's state changes. Build
 * creates the nodes and stores them in the item's fields, OnEnable wires the two buttons once, and
 * UpdateView keeps the record it is given and draws everything from it. State 0 offers the go
 * button, 1 the claim button and 2 is the claimed look without either. Go and Claim read the quest
 * id from the stored record, so UpdateView has to run before a tap means anything.
 */
#include "ui/home/QuestItem.h"

#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "foundation/LogTap.h"
#include "foundation/TextFormat.h"
#include "ui/home/QuestRewardItem.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr const char* kQuestPage = "UIMainQuestLayer";
constexpr engine::Vector2 kIconStep{110.f, 0.f};

// These images are never shown themselves. They stay inactive and only hold a sprite that
// UpdateView copies onto the row's own background.
engine::Image* AddBackground(const char* name, engine::Transform* parent, const char* sprite) {
  engine::Image* bg = layout::AddMark(name, parent, {}, QuestItem::kSize);
  bg->SetSprite(engine::Sprite{sprite, static_cast<int>(QuestItem::kSize.x),
                               static_cast<int>(QuestItem::kSize.y), ""});
  bg->gameObject()->SetActive(false);
  return bg;
}

}  // namespace

QuestItem::QuestItem() { SetComponentName(kComponentName); }

QuestItem* QuestItem::Build(const std::string& name, engine::Transform* parent,
                            engine::Vector2 pos) {
  engine::Image* root = layout::AddImage(name, parent, pos, kSize);
  engine::Transform* t = root->transform();
  auto* item = root->gameObject()->AddComponent<QuestItem>();
  item->bg_image = root;
  item->bg_get = AddBackground("bg_get", t, "quest_item_get");
  item->bg_notget = AddBackground("bg_notget", t, "quest_item_notget");
  item->txt_quest_press =
      layout::AddText("txt_quest_press", t, {-370.f, 0.f}, {100.f, 80.f}, "", 40);
  item->txt_quest_context =
      layout::AddText("txt_quest_context", t, {-60.f, 50.f}, {500.f, 60.f}, "", 30);
  engine::Image* frame =
      layout::AddMark("img_quest_rewardparent", t, {-60.f, -40.f}, {500.f, 110.f});
  item->img_quest_rewardparent = frame;
  QuestRewardItem* icon =
      QuestRewardItem::Build("img_rewarditem", frame->transform(), {-190.f, 0.f});
  // Only a template: UpdateView clones it for the rewards and keeps it hidden.
  icon->gameObject()->SetActive(false);
  item->img_rewarditem = icon;

  engine::Button* claim =
      layout::AddButton("Btn_quset_Clamin", t, {300.f, 0.f}, {200.f, 90.f}, layout::kGoColor);
  item->Btn_quset_Clamin = claim;
  item->txt_Claim = layout::AddText("txt_Claim", claim->transform(), {}, {200.f, 90.f}, "", 32);
  engine::Button* go = layout::AddButton("Btn_quset_go", t, {300.f, 0.f}, {200.f, 90.f});
  item->Btn_quset_go = go;
  item->txt_go = layout::AddText("txt_go", go->transform(), {}, {200.f, 90.f}, "", 32);
  return item;
}

// A claimed quest loses everything up to and including the first ')', so "(3/3)Win a battle"
// becomes "Win a battle". Text without a ')' is returned whole. A translation with a bracket later
// in the sentence would lose its beginning too.
std::string QuestItem::QuestText(const std::string& text, std::int32_t state) {
  if (state != 2) return text;
  const std::size_t close = text.find(')');
  return close == std::string::npos ? text : text.substr(close + 1);
}

void QuestItem::OnEnable() {
  // The row can be enabled many times; the flag limits the wiring to the first, so the handlers
  // are not attached again.
  if (wired_.done) return;
  wired_.done = true;
  WireButtons();
}

void QuestItem::WireButtons() {
  engine::Handle<QuestItem> self(this);
  UIHelp::OnBtnClick(Btn_quset_go.Get(), [self] {
    if (self) self->Go();
  });
  UIHelp::OnBtnClick(Btn_quset_Clamin.Get(), [self] {
    if (self) self->Claim();
  });
}

void QuestItem::Go() {
  WriteLog(LogKind::Info, "Close");
  const EntityData_DailyQuestCfg* row =
      EntityData_DailyQuestCfgMgr::Instance().GetDataByID(questItemData.id);
  // The quest page is hidden before the jump. It is hidden even when the id has no table row, in
  // which case no other page is opened.
  if (engine::UIPanel* page = engine::UIManager::GetByName(kQuestPage)) page->Hide();
  if (row) UIHelp::JumpUI(static_cast<UIHelp::JumpDes>(row->InterfaceID));
}

void QuestItem::Claim() {
  WriteLog(LogKind::Info, "Clamin");
  // Nothing on the row is redrawn here; its new look comes with the next UpdateView.
  GameDataMgr::Instance().DailyQuestData().GetRewardById(questItemData.id);
}

void QuestItem::UpdateView(const QuestItemData& data) {
  questItemData = data;
  const std::int32_t state = data.state;
  // Only a claimable quest gets the highlighted background; states 0 and 2 share the other one.
  const engine::Handle<engine::Image>& look = state == 1 ? bg_get : bg_notget;
  if (bg_image && look) bg_image->SetSprite(look->sprite());

  if (Btn_quset_go) Btn_quset_go->gameObject()->SetActive(state == 0);
  if (Btn_quset_Clamin) Btn_quset_Clamin->gameObject()->SetActive(state == 1);
  if (txt_Claim)
    txt_Claim->SetText(engine::LocalizationManager::GetTranslation("UIMainQuestLayer/Claim"));
  if (txt_go) txt_go->SetText(engine::LocalizationManager::GetTranslation("UIMainQuestLayer/Go"));

  const EntityData_DailyQuestCfg* row =
      EntityData_DailyQuestCfgMgr::Instance().GetDataByID(data.id);
  if (txt_quest_press) txt_quest_press->SetText(row ? std::to_string(row->Activeness) : "");
  if (txt_quest_context) {
    const std::string text =
        row ? FormatComposite(engine::LocalizationManager::GetTranslation(row->GuaranteeCard),
                              {std::to_string(data.passCount)})
            : std::string();
    // The cut is made after passCount has been filled in, so the progress prefix is removed in its
    // final form.
    txt_quest_context->SetText(QuestText(text, state));
    txt_quest_context->SetColor(state == 1   ? kReadyTextColor
                                : state == 2 ? kClaimedTextColor
                                             : kTextColor);
  }
  if (img_quest_rewardparent) {
    // Hiding the frame hides the icons under it, although the loop below still fills them.
    img_quest_rewardparent->gameObject()->SetActive(state != 2);
    img_quest_rewardparent->SetColor(state == 1 ? kReadyFrameColor : kFrameColor);
  }

  // One icon per reward with an item, reusing the icons of an earlier fill.
  std::size_t shown = 0;
  if (row && img_rewarditem && img_quest_rewardparent) {
    // The template is never moved, so each fill measures from the same starting point.
    const engine::Vector3 first = img_rewarditem->transform()->localPosition();
    for (const auto& [itemId, count] : row->QuestReward) {
      // An id of 0 is skipped before a slot is taken, so it leaves no gap between icons.
      if (itemId == 0) continue;
      if (shown == rewards_.size()) {
        engine::Handle<engine::GameObject> copy =
            engine::Instantiate(img_rewarditem->gameObject(), img_quest_rewardparent->transform());
        rewards_.emplace_back(copy ? copy->GetComponent<QuestRewardItem>() : nullptr);
      }
      QuestRewardItem* icon = rewards_[shown].Get();
      // Advanced before the null test, so a failed copy uses up its slot and the next reward does
      // not land on the same empty handle.
      ++shown;
      if (!icon) continue;
      const EntityData_ItemCfg* item = EntityData_ItemCfgMgr::Instance().GetDataById(itemId);
      icon->UpdateView(item ? item->Icon : std::string(), count);
      // shown already counts this icon, hence the minus one: the first three stand 0, 110 and 220
      // to the right of the template.
      icon->transform()->SetLocalPosition(
          first + engine::Vector3{kIconStep.x * static_cast<float>(shown - 1), 0.f, 0.f});
      icon->gameObject()->SetActive(true);
    }
  }
  // Hides leftovers of a longer earlier fill: after three rewards, a quest with one hides icons 1
  // and 2. Without a table row shown is 0 and all are hidden.
  for (std::size_t i = shown; i < rewards_.size(); ++i)
    if (rewards_[i]) rewards_[i]->gameObject()->SetActive(false);
  if (img_rewarditem) img_rewarditem->gameObject()->SetActive(false);
}

std::vector<QuestRewardItem*> QuestItem::RewardIcons() const {
  std::vector<QuestRewardItem*> out;
  for (const auto& icon : rewards_)
    if (icon && icon->gameObject()->activeSelf()) out.push_back(icon.Get());
  return out;
}

}  // namespace game
