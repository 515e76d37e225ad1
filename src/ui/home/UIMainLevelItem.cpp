/*
 * Draws one stage marker of the map: its number, background and line by the player's progress, and
 * a bobbing reward bubble for stages not yet passed. Init runs both halves, and isCurrentBoxReward
 * combines what they store. While shown, the bubble hangs under the marker's parent, so each new
 * setup first brings it back under the marker. The bob sequence is tied to the bubble's parent
 * space and is rebuilt whenever that may have changed.
 */
#include "ui/home/UIMainLevelItem.h"

#include <array>

#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "data/ShopManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/LogTap.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

// The reward icons of the stage types 1 to 6, from the shop's icon set.
constexpr std::array<const char*, 6> kRewardIcons{"ItemIcon_Money",      "ItemIcon_Gems",
                                                  "ItemIcon_BattlePass", "ItemIcon_Exp",
                                                  "IconNormalBox",       "IconGoldBox"};
constexpr engine::Vector2 kMarkerSize{90.f, 90.f};

std::int32_t PlayerStage() { return GameDataMgr::Instance().PlayerData().Stage(); }

}  // namespace

UIMainLevelItem* UIMainLevelItem::Build(const std::string& name, engine::Transform* parent,
                                        engine::Vector2 pos) {
  engine::RectTransform* root = layout::Node(name, parent, pos, kMarkerSize);
  auto* item = root->gameObject()->AddComponent<UIMainLevelItem>();
  // The line runs from this marker towards the next one, under the marker's background.
  item->line = layout::AddMark("line", root, {50.f, 0.f}, {100.f, 10.f});
  item->ImageIcon = layout::AddMark("ImageIcon", root, {}, kMarkerSize);
  engine::Text* text = layout::AddText("Text", root, {}, kMarkerSize, "", 36);
  text->alignment = engine::TextAnchor::MiddleCenter;
  item->Text = text;
  item->TextOutline = text->gameObject()->AddComponent<engine::Outline>();
  engine::RectTransform* bubble =
      layout::Node("ContentReward", root, {0.f, kRewardY}, {110.f, 110.f});
  layout::AddMark("BubbleBg", bubble, {}, {110.f, 110.f})->SetColor(layout::kStripColor);
  item->ImgReward = layout::AddMark("ImgReward", bubble, {}, {96.f, 96.f});
  item->ContentReward = bubble;
  // Hidden until setRewardItem finds a reward type for the stage.
  bubble->gameObject()->SetActive(false);
  item->BgSprites = {engine::Sprite{"MapStageFuture", 90, 90, ""},
                     engine::Sprite{"MapStagePassed", 90, 90, ""},
                     engine::Sprite{"MapStageCurrent", 90, 90, ""}};
  // Order matters: entry 0 serves type 1 and entry 5 serves type 6. An icon the shop can't supply
  // becomes a 96 by 96 sprite of the same name, so no position is skipped.
  for (const char* icon : kRewardIcons)
    item->IconRewards.push_back(
        ShopManager::Instance().GetPricIconSprite(icon).value_or(engine::Sprite{icon, 96, 96, ""}));
  return item;
}

void UIMainLevelItem::Init(std::int32_t stage) {
  setLevelItem(stage);
  setRewardItem(stage);
}

void UIMainLevelItem::setLevelItem(std::int32_t stage) {
  const std::int32_t s = PlayerStage();
  if (Text) Text->SetText(std::to_string(stage));
  _isCurStage = stage == s;
  // With the player at stage 5, marker 4 is passed, 5 is current and 6 is future.
  const int bg = _isCurStage ? kCurrentBg : stage < s ? kPassedBg : kFutureBg;
  const engine::Color textColor = _isCurStage ? kCurrentText : stage < s ? kPassed : kGrey;
  if (Text) Text->SetColor(textColor);
  if (TextOutline) TextOutline->SetEnabled(_isCurStage);
  // The line leads to the next marker, so the current stage's line stays grey until that stage is
  // passed.
  if (line) line->SetColor(stage < s ? kPassed : kGrey);
  if (!ImageIcon) return;
  // BgSprites is filled separately from the index constants, so a shorter list is logged and
  // clears the image instead of being read past its end.
  if (bg < static_cast<int>(BgSprites.size())) {
    ImageIcon->SetSprite(BgSprites[bg]);
  } else {
    WriteLog(LogKind::Error, "[UIMainLevelItem] no background " + std::to_string(bg) +
                                 " among the marker's " + std::to_string(BgSprites.size()));
    ImageIcon->SetSprite(engine::Sprite{});
  }
}

void UIMainLevelItem::setRewardItem(std::int32_t stage) {
  // Stopped before the bubble moves, or the old bob would go on writing heights meant for the
  // former parent.
  se.Kill();
  if (!ContentReward || !ImgReward) return;
  // kRewardY is a height within the marker, so the bubble must be its child again before y is
  // reset. The reset also discards any height left over from a bob.
  ContentReward->SetParent(transform(), true);
  const engine::Vector3 at = ContentReward->localPosition();
  ContentReward->SetLocalPosition({at.x, kRewardY, at.z});
  _curType = StageType::Normal;
  if (stage >= PlayerStage()) {
    const auto* row = EntityData_StageCfgMgr::Instance().GetDataByID(stage);
    // A stage without a config row counts as type 0: no bubble and no log entry. A type such as 7
    // or -1 is logged.
    const std::int32_t type = row ? row->Type : 0;
    if (type >= 1 && type <= static_cast<std::int32_t>(IconRewards.size())) {
      _curType = static_cast<StageType>(type);
    } else if (type != 0) {
      WriteLog(LogKind::Error, "[UIMainLevelItem] stage " + std::to_string(stage) +
                                   " has the reward type " + std::to_string(type) +
                                   ", which has no icon: no bubble");
    }
  }
  const bool shown = _curType != StageType::Normal;
  ContentReward->gameObject()->SetActive(shown);
  if (!shown) return;
  ImgReward->SetSprite(IconRewards[static_cast<std::size_t>(_curType) - 1]);
  ImgReward->SetNativeSize();
  // Over the row, keeping its place on screen.
  if (engine::Transform* row = transform()->parent()) ContentReward->SetParent(row, true);
  // Read only after the change of parent, because the same place on screen has a different local y
  // under the row.
  bobBase_ = ContentReward->localPosition().y;
  StartBob();
}

// Loops endlessly from bobBase_ up by kBobHeight and back. The bubble must already rest at
// bobBase_, since the first leg starts from wherever it is.
void UIMainLevelItem::StartBob() {
  se.Kill();
  const engine::Handle<engine::Transform> bubble = ContentReward;
  se = engine::DOTween::Sequence();
  se.Append(engine::DOLocalMoveY(bubble, bobBase_ + kBobHeight, kBobTime))
      .Append(engine::DOLocalMoveY(bubble, bobBase_, kBobTime))
      .SetLoops(-1)
      .SetLink(engine::Handle<engine::GameObject>(ContentReward->gameObject()));
}

// Includes the current bob offset; without a bubble the marker's own position is used.
engine::Vector3 UIMainLevelItem::GetRewardItemPos() const {
  return ContentReward ? ContentReward->position() : transform()->position();
}

// Only hides the bubble: _curType stays, so isCurrentBoxReward answers as before.
void UIMainLevelItem::HideRewardItem() {
  if (ContentReward) ContentReward->gameObject()->SetActive(false);
}

// Relies on values stored by the last Init, not on the player's stage at the time of the call.
bool UIMainLevelItem::isCurrentBoxReward() const {
  return _isCurStage && (_curType == StageType::NormalBox || _curType == StageType::GoldBox);
}

void UIMainLevelItem::OnEnable() {
  if (!se || !ContentReward) return;
  // From the start: the bubble at its resting place.
  const engine::Vector3 at = ContentReward->localPosition();
  // A pause can stop the bob midway, and restarting from there would make the first rise shorter
  // than the later ones.
  ContentReward->SetLocalPosition({at.x, bobBase_, at.z});
  StartBob();
}

void UIMainLevelItem::OnDisable() { se.Pause(); }

void UIMainLevelItem::OnDestroy() { se.Kill(); }

}  // namespace game
