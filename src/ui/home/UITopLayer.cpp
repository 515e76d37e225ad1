/*
 * Shows the money, gem and honor balances and the player level in a bar at the top, and animates
 * gains. OnInit copies the opening data, subscribes to the bar's events, records where the icons
 * rest and fills in the current values. A gain event carries only the amount; the handler reads
 * the total from the game data, which must already include the gain. ShowCollectAnim then flies
 * icons to the counter while a coroutine starts the number rolling. Pending counter rolls and the
 * timed raising of the bar are held in members, so that a newer one can stop them.
 */
#include "ui/home/UITopLayer.h"

#include <algorithm>
#include <cmath>

#include "battle/field/GameMain.h"
#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "data/ShopManager.h"
#include "data/UIHelp.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "foundation/NumberUtil.h"
#include "ui/battle/ScreenAnalytics.h"
#include "ui/home/UILayout.h"

namespace game {

namespace {

constexpr int kBurstIcons = 15;
constexpr int kPassIcons = 5;
// The phases of one icon's flight in ShowOneAnim: out to its place on the ring, on to the counter,
// the light shown there, and a pause before the sequence ends.
constexpr float kSpreadSeconds = 0.7f;
constexpr float kFlySeconds = 0.5f;
constexpr float kLightSeconds = 0.8f;
constexpr float kRestSeconds = 1.f;

constexpr engine::Color kCashColor{1.f, 0.82f, 0.2f, 1.f};
constexpr engine::Color kGemColor{0.35f, 0.8f, 1.f, 1.f};
constexpr engine::Color kHonorColor{0.8f, 0.55f, 1.f, 1.f};
constexpr engine::Color kExpColor{0.45f, 1.f, 0.45f, 1.f};
constexpr engine::Color kPassColor{1.f, 0.5f, 0.3f, 1.f};
constexpr engine::Color kLightColor{1.f, 1.f, 0.8f, 0.7f};

// A full-screen icon panel whose icons rest on a ring around its centre, hidden until they fly.
engine::Transform* AddIconPanel(const char* name, engine::Transform* root, int icons,
                                engine::Color color) {
  engine::RectTransform* panel = layout::Stretch(name, root);
  for (int i = 0; i < icons; ++i) {
    // The icons share the circle evenly while the radius cycles through 110, 150 and 190, which
    // gives three staggered rings. With 15 icons the step is 24 degrees: icon 0 rests at (110, 0),
    // icon 1 at about (137, 61). SetChildPos later reads these places back as the rest positions.
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(icons);
    const float radius = 110.f + 40.f * static_cast<float>(i % 3);
    engine::Image* icon =
        layout::AddMark("Icon" + std::to_string(i), panel,
                        {radius * std::cos(angle), radius * std::sin(angle)}, {64.f, 64.f});
    icon->SetColor(color);
    icon->gameObject()->SetActive(false);
  }
  return panel;
}

// A hidden light-effect template at a counter.
engine::GameObject* AddLight(const char* name, engine::Transform* root, engine::Vector2 at) {
  engine::Image* light = layout::AddMark(name, root, at, {120.f, 120.f});
  light->SetColor(kLightColor);
  light->gameObject()->SetActive(false);
  return light->gameObject();
}

}  // namespace

void UITopLayer::Register() {
  engine::UIManager::Register<UITopLayer>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UITopLayer& panel) {
        engine::Transform* r = root.transform();
        engine::Image* strip = layout::AddMark("TopStrip", r, {0.f, 899.f}, {1080.f, 110.f});
        strip->SetColor(layout::kStripColor);
        auto counter = [r](const char* name, engine::Vector2 at) {
          engine::Text* text = layout::AddText(name, r, at, {180.f, 60.f}, "0", 34);
          // RefreshCounter and PlayNumberAnim look this component up on the text's own object, so
          // each counter needs one.
          text->gameObject()->AddComponent<NumberScrollAnim>();
          return text;
        };
        // The counter positions have to agree with the flight targets in the Show...AddEffect
        // methods, which measure from the panel's edges. On a 1080 by 1920 panel the money target
        // is 540 - 226 = 314 and 960 - 61 = 899, exactly this place.
        panel.TextMoney = counter("TextMoney", {314.f, 899.f});
        panel.BtnAddMoney = layout::AddButton("BtnAddMoney", r, {434.f, 899.f}, {60.f, 60.f});
        layout::AddLabel(panel.BtnAddMoney.Get(), "", "+");
        panel.TextGem = counter("TextGem", {59.f, 899.f});
        panel.BtnAddGem = layout::AddButton("BtnAddGem", r, {179.f, 899.f}, {60.f, 60.f});
        layout::AddLabel(panel.BtnAddGem.Get(), "", "+");
        panel.TextHonor = counter("TextHonor", {-181.f, 899.f});

        panel.ContentLevel = layout::AddButton("ContentLevel", r, {-420.f, 899.f}, {220.f, 96.f});
        engine::Transform* level = panel.ContentLevel->transform();
        panel.TextLevel = layout::AddText("TextLevel", level, {0.f, 20.f}, {200.f, 44.f}, "Lv 1");
        panel.SliderLevel = layout::AddSlider("SliderLevel", level, {0.f, -26.f}, {190.f, 18.f});
        panel.GetMark = layout::AddRedDot("GetMark", level, {100.f, 40.f})->gameObject();
        // The level part starts hidden; InitializeView shows it if the opening data asks for it,
        // and OnShowPlayerLevel can do so later.
        panel.ContentLevel->gameObject()->SetActive(false);

        panel.PanelCrash = AddIconPanel("PanelCrash", r, kBurstIcons, kCashColor);
        panel.PanelGems = AddIconPanel("PanelGems", r, kBurstIcons, kGemColor);
        panel.PanelHonor = AddIconPanel("PanelHonor", r, kBurstIcons, kHonorColor);
        panel.PanelLevel = AddIconPanel("PanelLevel", r, kBurstIcons, kExpColor);
        panel.PanelPass = AddIconPanel("PanelPass", r, kPassIcons, kPassColor);
        panel.EffectCrash = AddLight("EffectCrash", r, {314.f, 899.f});
        panel.EffectGem = AddLight("EffectGem", r, {59.f, 899.f});
        panel.EffectHonor = AddLight("EffectHonor", r, {-181.f, 899.f});
        panel.EffectLevel = AddLight("EffectLevel", r, {-377.f, 899.f});
      });
}

// Finds the first entry that is not below the amount, and stops early at a -1 or at the last
// entry. With a table of 10, 50, -1 an amount of 10 gives 0, 30 gives 1 and 80 gives 2. An empty
// table gives 0. The result is the highest icon number, so ShowCollectAnim sends out one icon more
// than this.
int UITopLayer::IconIndex(std::span<const int> table, std::int64_t amount) {
  int k = 0;
  while (k + 1 < static_cast<int>(table.size()) && table[k] != -1 && table[k] < amount) ++k;
  return k;
}

std::shared_ptr<engine::UIPanelData> UITopLayer::CreateDefaultData() const {
  return std::make_shared<UITopLayerData>();
}

void UITopLayer::OnInit(engine::UIPanelData* data) {
  auto* record = dynamic_cast<UITopLayerData*>(data);
  // The panel works on its own copy of the data. Missing data, or data of another type, is
  // replaced by a default record, so data_ is never null after this line.
  data_ = record ? std::make_shared<UITopLayerData>(*record) : std::make_shared<UITopLayerData>();

  auto& bus = EventListenerManager::Instance();
  // Makes the handler for an event that carries a 64-bit amount. The event name is kept as a
  // pointer for the log message, which works because the callers pass string literals.
  auto amount64 = [](const char* event, void (UITopLayer::*show)(std::int64_t), UITopLayer* self) {
    return [self, show, event](const EventArgs& args) {
      // The argument has to be of exactly this type: an event sent with another integer type is
      // logged and shows nothing.
      const auto* a = args.Get<std::int64_t>(0);
      if (!a) {
        engine::Log::Error(std::string("[UITopLayer] ") + event + " without a 64-bit amount");
        return;
      }
      (self->*show)(*a);
    };
  };
  bus.AddEventListener(ListenerType::OnTopLayerGoldChangeEff, this,
                       amount64("OnTopLayerGoldChangeEff", &UITopLayer::ShowCoinAddEffect, this));
  bus.AddEventListener(ListenerType::OnTopLayerGemChangeEff, this,
                       amount64("OnTopLayerGemChangeEff", &UITopLayer::ShowGemAddEffect, this));
  bus.AddEventListener(ListenerType::OnTopLayerExpChangeEff, this,
                       amount64("OnTopLayerExpChangeEff", &UITopLayer::ShowExpAddEffect, this));
  // Player experience is the one gain sent as a 32-bit amount, so it cannot use the helper above.
  bus.AddEventListener(
      ListenerType::OnTopLayerPlayerExpChangeEff, this, [this](const EventArgs& args) {
        const auto* a = args.Get<std::int32_t>(0);
        if (!a) {
          engine::Log::Error("[UITopLayer] OnTopLayerPlayerExpChangeEff without a 32-bit amount");
          return;
        }
        ShowLevelAddEffect(*a);
      });
  bus.AddEventListener(
      ListenerType::OnTopLayerPassExpChangeEff, this,
      amount64("OnTopLayerPassExpChangeEff", &UITopLayer::ShowPassAddEffect, this));
  bus.AddEventListener(ListenerType::OnTopLayerUpTop, this, [this] { OnTopLayerUpTop(); });
  bus.AddEventListener(ListenerType::OnTopLayerResetTop, this, [this] { OnTopLayerResetTop(); });
  // Claiming a reward leaves the experience as it is, but the red dot depends on the rewards still
  // open, so the level part is worked out again.
  bus.AddEventListener(ListenerType::ClaimLevelReward, this, [this] { InitPlayerLevel(); });
  // The listeners capture a bare this, so they are all taken off by owner when the panel closes.
  AddCloseCleanup([this] { EventListenerManager::Instance().RemoveEventListener(this); });

  UIHelp::OnBtnClick(BtnAddGem.Get(), [this] { OnOpenShopLayer(2); });
  UIHelp::OnBtnClick(BtnAddMoney.Get(), [this] { OnOpenShopLayer(3); });
  UIHelp::OnBtnClick(ContentLevel.Get(), [this] { OpenPlayerLvPanel(); });

  // The rest positions have to be read before a first burst moves the icons away from them.
  InitEffectPos();
  InitializeView();
}

void UITopLayer::InitEffectPos() {
  SetChildPos(PanelCrash.Get(), _CrashPos, EffectCrash.Get(), &_EffectCrashLight);
  SetChildPos(PanelGems.Get(), _GemsPos, EffectGem.Get(), &_EffectGemLight);
  SetChildPos(PanelHonor.Get(), _HonorPos, EffectHonor.Get(), &_EffectHonorLight);
  SetChildPos(PanelLevel.Get(), _LevelPos, EffectLevel.Get(), &_EffectLevelLight);
  SetChildPos(PanelPass.Get(), _PassPos, nullptr, nullptr);
}

// Records each icon's place and makes one copy of the light for it, so that ShowCollectAnim can
// use the icon's child number to index both lists. Without a light, as for the pass icons, only
// the places are recorded.
void UITopLayer::SetChildPos(engine::Transform* panel, std::vector<engine::Vector3>& positions,
                             engine::GameObject* effect,
                             std::vector<engine::Handle<engine::GameObject>>* lights) {
  positions.clear();
  if (lights) lights->clear();
  if (!panel) return;
  for (int i = 0; i < panel->childCount(); ++i) {
    positions.push_back(panel->GetChild(i)->localPosition());
    if (!effect || !lights) continue;
    // The copies go beside the template and not into the icon panel; there they would raise the
    // child count that this loop and ShowCollectAnim use as the number of icons.
    engine::Transform* parent = effect->transform()->parent();
    engine::Handle<engine::GameObject> copy = engine::Instantiate(effect, parent);
    if (!copy) continue;
    engine::Transform* t = copy->transform();
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalRotation(engine::Quaternion::identity());
    copy->SetActive(false);
    t->SetLocalPosition(effect->transform()->localPosition());
    lights->push_back(copy);
  }
}

void UITopLayer::InitializeView() {
  const ItemListData& items = GameDataMgr::Instance().ItemListData();
  if (TextMoney) TextMoney->SetText(NumberUtil::UnitFormat(items.GetMoneyNum()));
  if (TextGem) TextGem->SetText(NumberUtil::UnitFormat(items.GetGemNum()));
  if (TextHonor) TextHonor->SetText(NumberUtil::UnitFormat(items.GetHonorNum()));
  if (ContentLevel) ContentLevel->gameObject()->SetActive(data_->isShowLevel);
  // Also while hidden: a later gain compares its level with the player's, not with level 1.
  InitPlayerLevel();
}

void UITopLayer::OnShowPlayerLevel() {
  if (ContentLevel) ContentLevel->gameObject()->SetActive(true);
  InitPlayerLevel();
}

// Only the display is hidden. Experience gains still update the level behind it and can still open
// the level-up panel.
void UITopLayer::OnHidePlayerLevel() {
  if (ContentLevel) ContentLevel->gameObject()->SetActive(false);
}

// Sets the level that ShowExpAddAnim compares against, without announcing anything.
void UITopLayer::InitPlayerLevel() {
  curPlayerLv =
      UpdatePlayerExp(static_cast<float>(GameDataMgr::Instance().PlayerData().PlayerExp()));
}

// Draws the level, the bar and the red dot for any experience value, real or in the middle of an
// animation, and returns the level. It leaves curPlayerLv alone, so that the caller can compare
// the two.
std::int32_t UITopLayer::UpdatePlayerExp(float expNum) {
  std::int32_t level = 1;
  float requiredExp = 0.f;
  bool unclaimed = false;
  const ItemListData& items = GameDataMgr::Instance().ItemListData();
  for (const auto& [key, row] : EntityData_PlayerLevelCfgMgr::Instance().Dict()) {
    // Stopping at the first row out of reach relies on the table being in rising order of required
    // experience. If no row is reached the level stays 1.
    if (static_cast<float>(row.RequiredExp) > expNum) break;
    level = row.Level;
    requiredExp = static_cast<float>(row.RequiredExp);
    // One reached level with an uncollected reward is enough to light the red dot.
    if (!items.IsCollectLevelReward(row.Level)) unclaimed = true;
  }
  if (TextLevel) TextLevel->SetText("Lv " + std::to_string(level));
  const auto* next = EntityData_PlayerLevelCfgMgr::Instance().GetDataByLevel(level + 1);
  // The share is measured within the current level. If level 2 needs 100 and level 3 needs 300, an
  // experience of 150 gives (150 - 100) / (300 - 100) = 0.25. At the last level there is no next
  // row and the bar stays full, which also avoids a division by zero.
  float share = 1.f;
  if (next && static_cast<float>(next->RequiredExp) > requiredExp)
    share = (expNum - requiredExp) / (static_cast<float>(next->RequiredExp) - requiredExp);
  if (SliderLevel) SliderLevel->SetValue(share);
  if (GetMark) GetMark->SetActive(unclaimed);
  return level;
}

// Gives zero for both sides if the panel has no rectangle; the flight targets then consist of the
// edge offsets alone.
engine::Vector2 UITopLayer::Size() const {
  const auto* rt = dynamic_cast<const engine::RectTransform*>(transform());
  if (!rt) return {};
  const engine::Rect r = rt->rect();
  return {r.width, r.height};
}

void UITopLayer::ShowCoinAddEffect(std::int64_t amount) {
  const std::int64_t balance = GameDataMgr::Instance().ItemListData().GetMoneyNum();
  // Nothing was gained, so no icons fly: the counter goes straight to the current balance and a
  // pending roll is dropped.
  if (amount <= 0) return OnRefreshMoneyText();
  const engine::Vector2 s = Size();
  // Fields in order: the icons, their rest places, the lights, the flight target, the arrival
  // sound, whether the bar is raised, and the icon scale on the ring.
  ShowCollectAnim(IconIndex(_CrashCount, amount), {PanelCrash.Get(),
                                                   &_CrashPos,
                                                   &_EffectCrashLight,
                                                   {s.x / 2 - 226.f, s.y / 2 - 61.f, 0.f},
                                                   "cashCollectEnd",
                                                   true,
                                                   1.4f});
  engine::AudioManager::PlaySound("cashAppear");
  // The balance already includes the gain, so the roll starts below it: a gain of 500 that leaves
  // 1500 rolls from 1000 to 1500.
  PlayNumberAnim(IEnCoinsNumber, TextMoney.Get(), balance - amount, balance);
}

void UITopLayer::ShowGemAddEffect(std::int64_t amount) {
  const std::int64_t balance = GameDataMgr::Instance().ItemListData().GetGemNum();
  if (amount <= 0) return OnRefreshGemText();
  const engine::Vector2 s = Size();
  ShowCollectAnim(IconIndex(_GemsCount, amount), {PanelGems.Get(),
                                                  &_GemsPos,
                                                  &_EffectGemLight,
                                                  {s.x / 2 - 481.f, s.y / 2 - 61.f, 0.f},
                                                  "gemCollectEnd",
                                                  true,
                                                  1.4f});
  engine::AudioManager::PlaySound("gemAppear");
  PlayNumberAnim(IEnGemNumber, TextGem.Get(), balance - amount, balance);
}

void UITopLayer::ShowExpAddEffect(std::int64_t amount) {
  const std::int64_t balance = GameDataMgr::Instance().ItemListData().GetHonorNum();
  if (amount <= 0) return OnRefreshExpText();
  const engine::Vector2 s = Size();
  ShowCollectAnim(IconIndex(_HonorCount, amount), {PanelHonor.Get(),
                                                   &_HonorPos,
                                                   &_EffectHonorLight,
                                                   {s.x / 2 - 721.f, s.y / 2 - 61.f, 0.f},
                                                   "prestigeCollectEnd",
                                                   true,
                                                   1.4f});
  engine::AudioManager::PlaySound("prestigeAppear");
  PlayNumberAnim(IEnExpNumber, TextHonor.Get(), balance - amount, balance);
}

void UITopLayer::ShowLevelAddEffect(std::int32_t amount) {
  // Unlike the three currencies, a gain of zero or less changes nothing here, not even the text.
  if (amount <= 0) return;
  const engine::Vector2 s = Size();
  ShowCollectAnim(IconIndex(_LevelCount, amount), {PanelLevel.Get(),
                                                   &_LevelPos,
                                                   &_EffectLevelLight,
                                                   {163.f - s.x / 2, s.y / 2 - 61.f, 0.f},
                                                   "playerExpCollectEnd",
                                                   true,
                                                   1.4f});
  const std::int64_t exp = GameDataMgr::Instance().PlayerData().PlayerExp();
  // The stored experience already includes the gain, so the bar starts from the value before it.
  StartCoroutine(ShowExpAddAnim(exp - amount, exp));
  engine::AudioManager::PlaySound("playerExpAppear");
}

void UITopLayer::ShowPassAddEffect(std::int64_t amount) {
  if (amount <= 0) return;
  const engine::Vector2 s = Size();
  // The pass has no counter or light in this bar: the icons fly to a point near the left edge,
  // (-226, 796) on a 1080 by 1920 panel, and the bar is not raised.
  ShowCollectAnim(IconIndex(_PassCount, amount), {PanelPass.Get(),
                                                  &_PassPos,
                                                  nullptr,
                                                  {314.f - s.x / 2, s.y / 2 - 164.f, 0.f},
                                                  "battlePassCollectEnd",
                                                  false,
                                                  1.7f});
  engine::AudioManager::PlaySound("battlePassAppear");
}

void UITopLayer::OnRefreshMoneyText() {
  RefreshCounter(IEnCoinsNumber, TextMoney.Get(),
                 GameDataMgr::Instance().ItemListData().GetMoneyNum());
}
void UITopLayer::OnRefreshGemText() {
  RefreshCounter(IEnGemNumber, TextGem.Get(), GameDataMgr::Instance().ItemListData().GetGemNum());
}
void UITopLayer::OnRefreshExpText() {
  RefreshCounter(IEnExpNumber, TextHonor.Get(),
                 GameDataMgr::Instance().ItemListData().GetHonorNum());
}

// Shows a balance at once. Both stages of an earlier roll have to be stopped first, the delay held
// in the coroutine and the counting in the component, or either could write an older number over
// this one.
void UITopLayer::RefreshCounter(engine::Coroutine& held, engine::Text* text, std::int64_t balance) {
  if (held) StopCoroutine(held);
  held = {};
  if (!text) return;
  if (auto* roll = text->gameObject()->GetComponent<NumberScrollAnim>()) roll->OnStopAnim();
  text->SetText(NumberUtil::UnitFormat(balance));
}

void UITopLayer::PlayNumberAnim(engine::Coroutine& held, engine::Text* text, std::int64_t pre,
                                std::int64_t target) {
  // The held roll would end on an older balance: it goes before the new one starts.
  if (held) StopCoroutine(held);
  held = {};
  if (!text) return;
  // The coroutine outlives this call by the roll delay, so it gets a handle it can test and not a
  // bare pointer.
  engine::Handle<NumberScrollAnim> roll(text->gameObject()->GetComponent<NumberScrollAnim>());
  held = StartCoroutine(NumberRollAfterDelay(roll, pre, target));
}

engine::Routine UITopLayer::NumberRollAfterDelay(engine::Handle<NumberScrollAnim> roll,
                                                 std::int64_t pre, std::int64_t target) {
  co_await engine::WaitForSeconds(kRollDelay);
  if (roll) roll->OnUpdateNumber(pre, target);
}

// Sends out icons 0 to k of a random order, so which icons fly differs from burst to burst. k is
// cut to the number of icons less one; a panel without icons gives -1 and nothing happens.
void UITopLayer::ShowCollectAnim(int k, const Burst& burst) {
  if (!burst.panel) return;
  const int children = burst.panel->childCount();
  k = std::min(k, children - 1);
  if (k < 0) return;
  if (burst.toFront) {
    // The earlier timer would send the bar to the back in the middle of this burst, so the new one
    // replaces it.
    if (IEnShowTopUI) StopCoroutine(IEnShowTopUI);
    // The time grows with k because the last icon has both the longest start delay and the longest
    // hold.
    IEnShowTopUI =
        StartCoroutine(ShowUIOnTopLayer(kFrontBase + kStartDelayStep * k + kHoldStep * k));
  }
  const std::vector<int> order = NumberUtil::GetRandomIndexArray(children);
  for (int j = k; j >= 0; --j) {
    const int c = order[j];
    engine::GameObject* light = nullptr;
    if (burst.lights && c < static_cast<int>(burst.lights->size()))
      light = (*burst.lights)[c].Get();
    const engine::Vector3 rest =
        c < static_cast<int>(burst.positions->size()) ? (*burst.positions)[c] : engine::Vector3{};
    // Both times grow with j: icon 0 leaves at once and does not wait on the ring, and each
    // further icon starts one step later and holds one step longer.
    ShowOneAnim(kStartDelayStep * j, kHoldStep * j, burst.panel->GetChild(c), light, rest, burst);
  }
}

void UITopLayer::ShowOneAnim(float startDelay, float hold, engine::Transform* icon,
                             engine::GameObject* light, engine::Vector3 rest, const Burst& burst) {
  engine::Handle<engine::Transform> t(icon);
  engine::Handle<engine::GameObject> glow(light);
  // The burst is a temporary of the caller and is gone when the callbacks run, so the sound name
  // is copied. The other fields are read while the sequence is being built.
  const std::string sound = burst.arrivalSound;
  // With no delay or hold the icon reaches the ring at 0.7 seconds and the counter at 1.2, the
  // light goes out at 2.0 and the sequence ends at 3.0. Start delay and hold are added to these
  // times.
  engine::DOTween::Sequence()
      .AppendInterval(startDelay)
      .AppendCallback([t] {
        if (!t) return;
        // The icon is placed only after its delay. It was left at the counter by an earlier
        // flight, so it is moved to the centre and made tiny before it is shown.
        t->SetLocalPosition({0.f, 0.f, 0.f});
        t->SetLocalScale(engine::Vector3::one() * 0.01f);
        t->gameObject()->SetActive(true);
      })
      .Append(engine::DOLocalMove(t, rest, kSpreadSeconds))
      .Join(engine::DOScale(t, burst.endScale, kSpreadSeconds))
      .AppendInterval(hold)
      .Append(engine::DOLocalMove(t, burst.flyTo, kFlySeconds))
      .Join(engine::DOScale(t, 1.f, kFlySeconds))
      .AppendCallback([t, glow, sound] {
        if (t) t->gameObject()->SetActive(false);
        if (glow) glow->SetActive(true);
        engine::AudioManager::PlaySound(sound);
      })
      .AppendInterval(kLightSeconds)
      .AppendCallback([glow] {
        if (glow) glow->SetActive(false);
      })
      .AppendInterval(kRestSeconds)
      .SetLink(t);
}

engine::Routine UITopLayer::ShowUIOnTopLayer(float duration) {
  transform()->SetAsLastSibling();
  co_await engine::WaitForSeconds(duration);
  // The bar goes behind all its siblings, not back to its earlier index; that is kept only by
  // OnTopLayerUpTop.
  transform()->SetAsFirstSibling();
  // Forgets the finished timer, so the next burst finds nothing to stop.
  IEnShowTopUI = {};
}

// Moves the level bar from the old experience to the new in at most kBarSteps steps, one per
// frame, redrawing level, bar and red dot through UpdatePlayerExp each time.
engine::Routine UITopLayer::ShowExpAddAnim(std::int64_t pre, std::int64_t target) {
  co_await engine::WaitForSeconds(kRollDelay);
  const std::int64_t gain = target - pre;
  const std::int64_t n = std::min<std::int64_t>(kBarSteps, gain);
  // A small gain moves one point per frame: a gain of 5 below the limit draws six values, pre to
  // pre + 5. A gain of twice kBarSteps moves two points per frame.
  const double step = gain > kBarSteps ? static_cast<double>(gain) / kBarSteps : 1.0;
  bool passed = false;
  for (std::int64_t i = 0; i <= n; ++i) {
    if (i > 0) co_await engine::NextFrame();
    // The last step uses the target itself, so rounding in the step size cannot leave the bar
    // short of it.
    const double exp = i == n ? static_cast<double>(target) : static_cast<double>(pre) + step * i;
    const std::int32_t level = UpdatePlayerExp(static_cast<float>(exp));
    if (level > curPlayerLv) {
      // Raising the known level at once keeps another animation running at the same time from
      // announcing the same level again.
      curPlayerLv = level;
      passed = true;
    }
  }
  // The panel opens once after the bar has stopped, however many levels the gain passed.
  if (passed) engine::UIManager::OpenByName(kLevelUpPanel, engine::UILayer::PopUp);
}

void UITopLayer::OnTopLayerUpTop() {
  // The index is read before the move, since the move changes it.
  curTransformIndex = lastTransformIndex = transform()->GetSiblingIndex();
  transform()->SetAsLastSibling();
}

void UITopLayer::OnTopLayerResetTop() {
  // Puts the bar back where the last bring-up found it.
  if (lastTransformIndex < 0) return;
  transform()->SetSiblingIndex(lastTransformIndex);
  // -1 means that no place is saved, so a second reset without a new bring-up does nothing.
  curTransformIndex = lastTransformIndex = -1;
}

void UITopLayer::OnOpenShopLayer(int section) {
  // The home scene is asked for before the shop is moved to its section. Without a start-up object
  // that is only logged, and the shop is still moved.
  if (GameMain* main = GameMain::Peek())
    main->ChangeToHome(false);
  else
    engine::Log::Warning("[UITopLayer] no start-up object to switch to the home scene");
  ShopManager::Instance().MoveToItem(section, 0, false);
}

void UITopLayer::OpenPlayerLvPanel() {
  LogScreenEvent("playerClickEntrance", {{"entrance", "1"}});
  engine::UIManager::OpenByName(kPlayerLevelPanel, engine::UILayer::PopUp);
}

}  // namespace game
