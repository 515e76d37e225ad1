/*
 * Shows one step of quest progress as a banner and takes it away again. Register gives the data
 * view a hook that opens the panel and passes it the old count, the new count and the quest id.
 * UpdateTips puts the texts, the bar and the finished mark in their starting state, and DoAnim
 * plays the whole run as one tween sequence. The last callback of that sequence closes the panel
 * and asks the daily quest data for the next step, so a chain of banners depends on each sequence
 * reaching its end.
 */
#include "ui/home/UIQuestTips.h"

#include <cmath>
#include <string>

#include "config/ConfigRecords.h"
#include "data/DataViewServices.h"
#include "data/GameDataMgr.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/TextFormat.h"
#include "ui/home/QuestItem.h"
#include "ui/home/UILayout.h"

namespace game {

void UIQuestTips::Register() {
  engine::UIManager::Register<UIQuestTips>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UIQuestTips& panel) {
        using layout::AddText;
        engine::Image* banner = layout::AddMark("ui_parent", root.transform(), {}, {900.f, 200.f});
        banner->SetColor(layout::kStripColor);
        engine::Transform* b = banner->transform();
        panel.ui_parent = dynamic_cast<engine::RectTransform*>(b);

        engine::RectTransform* head = layout::Node("Head", b, {-80.f, 40.f}, {700.f, 90.f});
        auto* fitter = head->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        fitter->spacing = 16.f;
        panel.iconFitter = fitter;
        panel.img_quest_icon = layout::AddMark("img_quest_icon", head, {}, {80.f, 80.f});
        panel.txt_quest_title = AddText("txt_quest_title", head, {}, {600.f, 80.f}, "", 32);

        engine::Image* track = layout::AddMark("img_press_bg", b, {-80.f, -50.f}, {600.f, 36.f});
        track->SetColor(layout::kTrackColor);
        // The x of -380 is the left end of the track: its centre at -80 less half of its width of
        // 600. Scaling the bar's x by the progress share then covers the track from that end.
        engine::Image* bar = layout::AddMark("img_press_green", b, {-380.f, -50.f}, {600.f, 36.f});
        bar->SetColor(layout::kGoColor);
        // The bar grows to the right from its left end.
        if (auto* rt = dynamic_cast<engine::RectTransform*>(bar->transform()))
          rt->SetPivot({0.f, 0.5f});
        panel.img_press_green = bar;
        panel.txt_press = AddText("txt_press", b, {-80.f, -50.f}, {600.f, 36.f}, "", 26);

        engine::Image* done = layout::AddMark("img_press_yellow", b, {340.f, 0.f}, {180.f, 90.f});
        done->SetColor(layout::kFillColor);
        panel.img_press_yellow = done;
        panel.txt_yellow = AddText("txt_yellow", done->transform(), {}, {180.f, 90.f}, "", 28);
        done->gameObject()->SetActive(false);
        // The banner never takes a press from the screen under it.
        for (engine::Text* text :
             {panel.txt_quest_title.Get(), panel.txt_press.Get(), panel.txt_yellow.Get()})
          text->raycastTarget = false;
      });
  auto& hooks = DataViewServices::screens();
  hooks.showQuestTips = [](std::int32_t start, std::int32_t now, std::int32_t questId) {
    if (!engine::UIManager::IsRegistered(kName)) return;  // a run without the home screens
    if (auto* tips = engine::UIManager::Open<UIQuestTips>(engine::UILayer::PopUp))
      tips->UpdateTips(start, now, questId);
  };
}

std::shared_ptr<engine::UIPanelData> UIQuestTips::CreateDefaultData() const {
  return std::make_shared<UIQuestTipsData>();
}

float UIQuestTips::GetWidth(std::int32_t a, std::int32_t b) {
  // Both counts are converted before dividing, since whole-number division would turn 3 of 4 into
  // 0 instead of 0.75.
  return b == 0 ? 0.f : static_cast<float>(a) / static_cast<float>(b);
}

float UIQuestTips::Top() {
  engine::GameObject* root = engine::UIManager::Root();
  const auto* rect = root ? dynamic_cast<engine::RectTransform*>(root->transform()) : nullptr;
  const float height = rect ? rect->rect().height : 0.f;
  // Rounded half to even, then halved as a whole number.
  const auto h = static_cast<std::int64_t>(std::nearbyint(height));
  // A height of 1920 gives 960 + 300 = 1260; DoAnim drops the banner from there to 980 and lets it
  // settle at 1000. Without a root or a rectangle the height counts as 0 and the result is 300.
  return static_cast<float>(h / 2 + 300);
}

void UIQuestTips::UpdateTips(std::int32_t startcount, std::int32_t nowcount, std::int32_t questId) {
  questid = questId;
  const EntityData_DailyQuestCfg* row =
      EntityData_DailyQuestCfgMgr::Instance().GetDataByID(questId);
  // A quest without a row gets a target of 0: the title is empty, the bar has no width and the
  // count ends in "/0".
  const std::int32_t max = row ? row->QuestTimes : 0;
  if (txt_quest_title) {
    const std::string text =
        row ? FormatComposite(engine::LocalizationManager::GetTranslation(row->GuaranteeCard),
                              {"0"})
            : std::string();
    txt_quest_title->SetText(QuestItem::QuestText(text, 2));
  }
  if (img_press_green) {
    // The bar starts at the old share although the count text already shows the new count; DoAnim
    // grows the bar to match it.
    img_press_green->transform()->SetLocalScale({GetWidth(startcount, max), 1.f, 1.f});
    img_press_green->gameObject()->SetActive(true);
  }
  if (txt_press) txt_press->SetText(std::to_string(nowcount) + "/" + std::to_string(max));
  if (txt_yellow)
    txt_yellow->SetText(engine::LocalizationManager::GetTranslation("UIMainQuestLayer/Completed"));
  if (img_press_yellow) img_press_yellow->gameObject()->SetActive(false);
  // The banner lays itself out anew.
  if (iconFitter) {
    iconFitter->SetEnabled(false);
    iconFitter->SetEnabled(true);
  }
  DoAnim(nowcount, max);
}

void UIQuestTips::DoAnim(std::int32_t end, std::int32_t max) {
  if (!ui_parent) return;
  // A sequence left from an earlier step would move the same banner and close the panel at its own
  // end, so it is stopped before the banner is put back at the top.
  s.Kill();
  const float top = Top();
  engine::Handle<engine::Transform> banner(ui_parent.Get());
  banner->SetLocalPosition({banner->localPosition().x, top, banner->localPosition().z});
  engine::Handle<engine::Transform> bar(img_press_green ? img_press_green->transform() : nullptr);
  engine::Handle<UIQuestTips> self(this);
  s = engine::DOTween::Sequence();
  s.Append(engine::DOLocalMoveY(banner, top - kDrop, 0.3f))
      .Append(engine::DOLocalMoveY(banner, top - kSettle, 0.1f))
      .Append(engine::DOScaleX(bar, GetWidth(end, max), 0.4f))
      .AppendInterval(0.5f);
  // A step that ends exactly on the target lights the mark once the bar has grown and holds it for
  // half a second. Such a run takes 2.2 seconds; the others take 0.3 + 0.1 + 0.4 + 0.5 + 0.3 + 0.1
  // = 1.7.
  if (end == max) {
    s.AppendCallback([self] {
       if (self && self->img_press_yellow) self->img_press_yellow->gameObject()->SetActive(true);
     }).AppendInterval(0.5f);
  }
  s.Append(engine::DOLocalMoveY(banner, top, 0.3f))
      .AppendInterval(0.1f)
      .AppendCallback([self] {
        if (!self) return;
        // Closing comes first because ShowTips may open this same panel again for the next step.
        self->CloseSelf();
        GameDataMgr::Instance().DailyQuestData().ShowTips();
      })
      .SetLink(engine::Handle<engine::GameObject>(gameObject()));
}

}  // namespace game
