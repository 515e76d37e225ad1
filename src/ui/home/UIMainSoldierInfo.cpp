/*
 * Shows one soldier from its config row and the level passed in with the panel data. Register
 * builds two pages side by side in a horizontal scroll view, plus a hidden tip panel; OnInit then
 * looks up the config, counts the levels and fills everything once. After that only the level
 * arrows and page changes alter the texts: the arrows move _curPreviewLevel and call ShowLevel,
 * while the page view reports to OnPageChanged. Without a config row the panel still opens, with
 * most of its texts left empty.
 */
#include "ui/home/UIMainSoldierInfo.h"

#include <cstdio>

#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/res/ResLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "foundation/ScrollPageView.h"
#include "foundation/TextFormat.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

// Size of the view and of each page; the content is two of these wide, so one page fills the view
// exactly.
constexpr engine::Vector2 kPageSize{900.f, 700.f};

std::string Tr(const std::string& key) { return engine::LocalizationManager::GetTranslation(key); }

// A control that is missing is passed over, so the fill methods need no checks of their own.
void SetText(const engine::Handle<engine::Text>& t, std::string s) {
  if (t) t->SetText(std::move(s));
}

}  // namespace

void UIMainSoldierInfo::Register() {
  engine::UIManager::Register<UIMainSoldierInfo>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIMainSoldierInfo& panel) {
        using layout::AddText;
        engine::Transform* r = root.transform();
        // Covers the whole 1080 by 1920 area and closes the panel when tapped, as BtnClose does.
        // Added first, it is drawn beneath the frame.
        panel.Mask = layout::AddButton("Mask", r, {}, {1080.f, 1920.f}, layout::kDimColor);
        engine::Image* frame = layout::AddImage("Frame", r, {}, {1000.f, 1600.f});
        frame->SetColor({0.93f, 0.9f, 0.82f, 1.f});
        engine::Transform* f = frame->transform();
        panel.BtnClose = layout::AddButton("BtnClose", f, {440.f, 740.f}, {90.f, 90.f});
        layout::AddLabel(panel.BtnClose.Get(), "", "X");
        panel.ItemSoldierCell = ItemSoldier::Build("ItemSoldier", f, {-300.f, 520.f});
        panel.TextDes = AddText("TextDes", f, {150.f, 580.f}, {560.f, 120.f}, "", 28);
        panel.TextSource = AddText("TextSource", f, {150.f, 460.f}, {560.f, 60.f}, "", 26);
        panel.TextAttributeName =
            AddText("TextAttributeName", f, {0.f, 330.f}, {600.f, 60.f}, "", 36);

        // The paged view: page 0 the values, page 1 the skill.
        engine::Image* view = layout::AddImage("ScrollView", f, {0.f, -60.f}, kPageSize);
        view->SetColor(layout::kTrackColor);
        // Clips the content to the view; otherwise the second page would show beside the first.
        view->gameObject()->AddComponent<engine::Mask>();
        auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->vertical = false;
        engine::RectTransform* content =
            layout::Node("Content", view->rectTransform(), {}, {kPageSize.x * 2.f, kPageSize.y});
        // The content starts at the view's left edge; its pages lie side by side.
        content->SetAnchorMin({0.f, 0.5f});
        content->SetAnchorMax({0.f, 0.5f});
        content->SetPivot({0.f, 0.5f});
        content->SetAnchoredPosition({0.f, 0.f});
        // The row places the two pages next to each other in child order, so PanelBasic has to be
        // added before PanelSkill to be page 0. Forced expansion is off to keep the pages from
        // being stretched.
        auto* row = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        row->childForceExpandWidth = false;
        row->childForceExpandHeight = false;
        scroll->content = content;
        scroll->viewport = view->rectTransform();
        panel.ScrollView = scroll;

        engine::RectTransform* basic = layout::Node("PanelBasic", content, {}, kPageSize);
        panel.TextStarLevel = AddText("TextStarLevel", basic, {0.f, 280.f}, {200.f, 60.f}, "", 40);
        panel.BtnLeft = layout::AddButton("BtnLeft", basic, {-200.f, 280.f}, {80.f, 80.f});
        layout::AddLabel(panel.BtnLeft.Get(), "", "<");
        panel.BtnRight = layout::AddButton("BtnRight", basic, {200.f, 280.f}, {80.f, 80.f});
        layout::AddLabel(panel.BtnRight.Get(), "", ">");
        panel.TextHp = AddText("TextHp", basic, {0.f, 160.f}, {400.f, 50.f}, "", 32);
        panel.TextAtk = AddText("TextAtk", basic, {0.f, 90.f}, {400.f, 50.f}, "", 32);
        panel.TextDf = AddText("TextDf", basic, {0.f, 20.f}, {400.f, 50.f}, "", 32);
        panel.TextCount = AddText("TextCount", basic, {0.f, -50.f}, {400.f, 50.f}, "", 32);
        panel.BtnSkillInfo = layout::AddButton("BtnSkillInfo", basic, {0.f, -200.f}, {300.f, 90.f});
        layout::AddLabel(panel.BtnSkillInfo.Get(), "UIMainSoldierInfo/AttackInfo", "Attack");

        engine::RectTransform* skill = layout::Node("PanelSkill", content, {}, kPageSize);
        panel.PanelSkill = skill->gameObject();
        panel.ImgSkillIcon =
            layout::AddMark("ImgSkillIcon", skill, {-300.f, 220.f}, {140.f, 140.f});
        panel.TextSkillName =
            AddText("TextSkillName", skill, {100.f, 260.f}, {500.f, 60.f}, "", 36);
        panel.TextSkillType =
            AddText("TextSkillType", skill, {100.f, 190.f}, {500.f, 50.f}, "", 28);
        panel.TextCoolDown = AddText("TextCoolDown", skill, {100.f, 130.f}, {500.f, 50.f}, "", 28);
        panel.TextSkillDes = AddText("TextSkillDes", skill, {0.f, -80.f}, {800.f, 300.f}, "", 28);

        // Sits on the same object as the scroll rect and is given it to page through; OnInit adds
        // the listener that hears of page changes.
        auto* pages = view->gameObject()->AddComponent<ScrollPageView>();
        pages->rect = scroll;
        panel.pageView = pages;
        engine::RectTransform* dots =
            layout::Node("PageIndexGroup", f, {0.f, -450.f}, {120.f, 40.f});
        panel.PageIndexGroup = dots->gameObject()->AddComponent<engine::ToggleGroup>();
        // One dot per page, at x = -30 and 30. The first starts lit, set without notifying, and
        // the shared group lets only one be lit at a time.
        for (int i = 0; i < 2; ++i) {
          engine::Image* dot =
              layout::AddImage("Dot" + std::to_string(i), dots,
                               {-30.f + 60.f * static_cast<float>(i), 0.f}, {30.f, 30.f});
          auto* toggle = dot->gameObject()->AddComponent<engine::Toggle>();
          toggle->SetIsOnWithoutNotify(i == 0);
          toggle->targetGraphic = engine::Handle<engine::Graphic>(dot);
          toggle->SetGroup(panel.PageIndexGroup.Get());
          panel.PageDots[i] = toggle;
        }

        // The attack tip, over the page.
        engine::Image* tips = layout::AddImage("PanelTips", f, {0.f, -100.f}, {800.f, 640.f});
        tips->SetColor({0.2f, 0.22f, 0.28f, 0.95f});
        engine::Transform* t = tips->transform();
        // The names and the fields below run in parallel: entry i of one belongs to entry i of the
        // other, and the loop's 8 must match both. The rows go down from y = 260 in steps of 72 to
        // -244, inside the panel's half height of 320.
        const char* names[] = {"TextAkType",       "TextAkSpeed",     "TextDamShape",
                               "TextCriticalHit",  "TextCriticalDam", "TextDodge",
                               "TextAntiCritical", "TextHit"};
        engine::Handle<engine::Text>* fields[] = {&panel.TextAkType,       &panel.TextAkSpeed,
                                                  &panel.TextDamShape,     &panel.TextCriticalHit,
                                                  &panel.TextCriticalDam,  &panel.TextDodge,
                                                  &panel.TextAntiCritical, &panel.TextHit};
        for (int i = 0; i < 8; ++i)
          *fields[i] = AddText(names[i], t, {0.f, 260.f - 72.f * static_cast<float>(i)},
                               {700.f, 60.f}, "", 28);
        panel.PanelTips = tips->gameObject();
        // Stays hidden until BtnSkillInfo is pressed.
        tips->gameObject()->SetActive(false);
      });
}

// Defined here and not in the header because loader_ is a unique_ptr to a class the header only
// declares; destroying it needs the full type.
UIMainSoldierInfo::~UIMainSoldierInfo() = default;

// Seven digits hide the noise of a float widened to double: 0.07f * 100.0 is about 7.00000003 and
// gives "7", while 12.5 stays "12.5". From ten million up the text turns to exponent form:
// 12345678 gives "1.234568e+07". The longest result fits the buffer easily.
std::string UIMainSoldierInfo::RealText(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", v);
  return buf;
}

void UIMainSoldierInfo::OnInit(engine::UIPanelData* data) {
  // Has to exist before FillSkill, which loads the skill icon through it.
  loader_ = engine::ResLoader::Allocate();
  EventListenerManager::Instance().AddEventListener(ListenerType::OnTopLayerChangeTo, this,
                                                    [this] { CloseSelf(); });
  // The listener above holds a bare this, so it is removed on close. The button callbacks hold a
  // handle instead and do nothing once the panel is gone.
  AddCloseCleanup([this] { EventListenerManager::Instance().RemoveEventListener(this); });
  engine::Handle<UIMainSoldierInfo> self(this);
  auto close = [self] {
    if (self) self->CloseSelf();
  };
  UIHelp::OnBtnClick(BtnSkillInfo.Get(), [self] {
    if (self && self->PanelTips) self->PanelTips->SetActive(true);
  });
  UIHelp::OnBtnClick(BtnClose.Get(), close);
  UIHelp::OnBtnClick(Mask.Get(), close);
  UIHelp::OnBtnClick(BtnLeft.Get(), [self] {
    if (self) self->PrevLevel();
  });
  UIHelp::OnBtnClick(BtnRight.Get(), [self] {
    if (self) self->NextLevel();
  });
  if (pageView)
    pageView->AddListener([self](int index) {
      if (self) self->OnPageChanged(index);
    });

  const auto* info = dynamic_cast<UIMainSoldierInfoData*>(data);
  // With no data, or data of another type, the cast gives null and a default SoldierData is used,
  // so the lookup below may find no config row.
  _soldierData = info ? info->soldierData : SoldierData{};
  _soldierCfg = EntityData_SoldierCfgMgr::Instance().GetDataByID(_soldierData.soldierId);
  // Level 1 is the config row itself and each further level has a row in the level-up table, so
  // the count starts at 1: four rows with this RelateId make five levels.
  totalLevel = 1;
  if (_soldierCfg)
    for (const auto& [id, row] : EntityData_SoldierLevelUpCfgMgr::Instance().Dict())
      if (row.RelateId == _soldierCfg->Level_Up) ++totalLevel;

  if (ItemSoldierCell) ItemSoldierCell->Init(_soldierData, info && info->isUnlock);
  if (_soldierCfg) {
    SetText(TextDes, Tr(_soldierCfg->Desc));
    // The unlock stage is put into the placeholder of the translated source text.
    SetText(TextSource,
            FormatComposite(Tr(_soldierCfg->SourceSrc), ToTexts(_soldierCfg->UlockStage)));
  }
  // The preview opens at the soldier's own level, and the arrows change only this copy, not the
  // level in _soldierData.
  _curPreviewLevel = _soldierData.level;
  ShowLevel();
  FillAttackTips();
  FillSkill();
  // Sets the title and the first dot directly, so they are right before the player has turned a
  // page.
  OnPageChanged(0);
}

// With five levels, 4 goes to 5 and 5 to 1. A soldier with a single level stays at 1 both ways.
void UIMainSoldierInfo::NextLevel() {
  _curPreviewLevel = _curPreviewLevel + 1 <= totalLevel ? _curPreviewLevel + 1 : 1;
  ShowLevel();
}

// With five levels, 2 goes to 1 and 1 to 5; a level below 1 also goes to the last.
void UIMainSoldierInfo::PrevLevel() {
  _curPreviewLevel = _curPreviewLevel >= 2 ? _curPreviewLevel - 1 : totalLevel;
  ShowLevel();
}

// Lighting one dot puts out the other through their group. The range check protects only the dots:
// any index but 0 gives the skill title.
void UIMainSoldierInfo::OnPageChanged(int index) {
  if (index >= 0 && index < 2 && PageDots[index]) PageDots[index]->SetIsOn(true);
  SetText(TextAttributeName,
          Tr(index == 0 ? "UIMainSoldierInfo/Basic" : "UIMainSoldierInfo/Skill"));
}

void UIMainSoldierInfo::ShowLevel() {
  // Written before the checks below, so the level number changes even when there are no values to
  // show for it.
  SetText(TextStarLevel, FormatComposite("{0}", ToTexts(_curPreviewLevel)));
  if (!_soldierCfg) return;
  double hp = _soldierCfg->Hp, atk = _soldierCfg->Atk, def = _soldierCfg->Def;
  std::int32_t count = _soldierCfg->Number;
  // Level 1 takes its values from the config row. Above that the level-up row holds full values
  // that replace them, not amounts to add.
  if (_curPreviewLevel > 1) {
    const auto* row = GameDataMgr::GetSoldierLevelUpData(_soldierCfg->Level_Up, _curPreviewLevel);
    // A level without its row keeps the values shown.
    if (!row) return;
    hp = row->Hp;
    atk = row->Atk;
    def = row->Def;
    count = row->Number;
  }
  SetText(TextHp, RealText(hp));
  SetText(TextAtk, RealText(atk));
  SetText(TextDf, RealText(def));
  SetText(TextCount, std::to_string(count));
}

void UIMainSoldierInfo::FillAttackTips() {
  if (!_soldierCfg) return;
  // Only the first attack skill counts. The list is checked first because front() on an empty one
  // is undefined.
  const auto* skill =
      _soldierCfg->AttackSkill.empty()
          ? nullptr
          : EntityData_SkillCfgMgr::Instance().GetDataById(_soldierCfg->AttackSkill.front());
  // Without a skill row the whole tip stays blank, including the figures below that come from the
  // soldier's own config.
  if (!skill) return;
  // The limit itself counts as ranged: a distance of 98 is melee, 99 is ranged.
  SetText(TextAkType, Tr(skill->ReleaseDistance < kRangedDistance ? "UIMainSoldierInfo/Melee"
                                                                  : "UIMainSoldierInfo/Ranged"));
  SetText(TextAkSpeed, RealText(skill->AtkSpeed));
  // A target count of 1 or less reads as single target, 2 or more as rounded.
  SetText(TextDamShape, Tr(skill->TargetCount < 2 ? "UIMainSoldierInfo/SingleTarget"
                                                  : "UIMainSoldierInfo/Rounded"));
  // Critic and Critic_Rate are stored as fractions, so 0.05 shows as "5%" and 1.5 as "150%"; the
  // three values after them are shown as stored, without a percent sign.
  SetText(TextCriticalHit, RealText(_soldierCfg->Critic * 100.0) + "%");
  SetText(TextCriticalDam, RealText(_soldierCfg->Critic_Rate * 100.0) + "%");
  SetText(TextDodge, RealText(_soldierCfg->Dodge));
  SetText(TextAntiCritical, RealText(_soldierCfg->Anti_Crit));
  SetText(TextHit, RealText(_soldierCfg->Hit));
}

void UIMainSoldierInfo::FillSkill() {
  hasSkill = false;
  if (_soldierCfg) {
    // Active skills take precedence, and the passive list is read only when the active one is
    // empty. An active list starting with -1 therefore means no skill, whatever the passive list
    // holds.
    const bool active = !_soldierCfg->ActiveSkills.empty();
    const auto& ids = active ? _soldierCfg->ActiveSkills : _soldierCfg->PassiveSkills;
    if (!ids.empty() && ids.front() != -1) {
      // Set before the row is looked up: an id whose row is missing still opens the page, with its
      // texts empty.
      hasSkill = true;
      if (const auto* skill = EntityData_SkillCfgMgr::Instance().GetDataById(ids.front())) {
        SetText(TextSkillName, Tr(skill->NameId));
        SetText(TextSkillDes, Tr(skill->Desc));
        SetText(TextCoolDown, RealText(skill->Cd));
        // The two words are shared with the hero panel's translations, hence the other key prefix.
        SetText(TextSkillType,
                Tr(std::string("UIMainHeroInfo/") + (active ? "Active" : "Passive")));
        if (ImgSkillIcon) ImgSkillIcon->SetSprite(loader_.get(), skill->Icon);
      }
    }
  }
  // Without a skill the second page and the dots disappear and sideways scrolling is locked; as
  // vertical scrolling is off from the start, the view then rests on the values page.
  if (PanelSkill) PanelSkill->SetActive(hasSkill);
  if (PageIndexGroup) PageIndexGroup->gameObject()->SetActive(hasSkill);
  if (ScrollView) ScrollView->horizontal = hasSkill;
}

}  // namespace game
