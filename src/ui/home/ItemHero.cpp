/*
 * Shows a hero card with its level, its fragment progress towards the next star, and the current
 * and new flags. Init fills the card and, when the star can be raised, starts an endless bobbing
 * of the arrow mark held in the sequence se. The enable and disable hooks restart and pause that
 * sequence with the card, and refilling or destroying the card kills it, so at most one runs per
 * card.
 */
#include "ui/home/ItemHero.h"

#include <string>

#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "engine/i18n/Format.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr const char* kMaxText = "UIMainHeroInfo/Max";

void Show(const engine::Handle<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
// Takes handles to components and switches their game object. For a GameObject handle the plain
// overload above is chosen.
template <class C>
void Show(const engine::Handle<C>& c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

}  // namespace

ItemHero::ItemHero() { SetComponentName(kComponentName); }

ItemHero* ItemHero::Build(const std::string& name, engine::Transform* parent, engine::Vector2 pos) {
  engine::Image* root = layout::AddMark(name, parent, pos, {kSize.x, kSize.y + 60.f});
  root->SetColor(layout::kButtonColor);
  engine::Transform* t = root->transform();
  auto* cell = root->gameObject()->AddComponent<ItemHero>();
  cell->BuildFace(t);
  cell->Txt_Level = layout::AddText("Txt_Level", t, {-70.f, 110.f}, {60.f, 34.f}, "", 26);
  // The two sliders lie on the same spot: one fills while fragments are short, the other shows
  // full when the star is ready or the hero is at the top. Init shows one at a time.
  cell->ProgressLevelUp = layout::AddSlider("ProgressLevelUp", t, {0.f, -150.f}, {180.f, 24.f});
  cell->ProgressEnableLevelUp =
      layout::AddSlider("ProgressEnableLevelUp", t, {0.f, -150.f}, {180.f, 24.f});
  cell->Text_Progress = layout::AddText("Text_Progress", t, {0.f, -150.f}, {180.f, 24.f}, "", 20);
  cell->ImageLevelUp = layout::AddMark("ImageLevelUp", t, {-100.f, kBobLow}, {36.f, 36.f});
  cell->ImageLevelUp->SetColor(layout::kGoColor);
  cell->ImageLevelUp->gameObject()->SetActive(false);
  cell->FlagCurrent = layout::AddMark("FlagCurrent", t, {70.f, 110.f}, {50.f, 34.f})->gameObject();
  cell->FlagCurrent->SetActive(false);
  cell->FlagNew = layout::AddRedDot("FlagNew", t, {85.f, 120.f})->gameObject();
  cell->FlagNew->SetActive(false);
  return cell;
}

void ItemHero::Init(const SoldierData& data, bool) {
  // A reused card may still be bobbing for its previous hero. Resetting se also keeps OnEnable
  // from restarting a killed sequence.
  se.Kill();
  se = {};
  // The second argument of Init is ignored; the base part is given false in every case.
  OnInit(data, false);
  if (ProgressLevelUp) {
    const auto* hero = EntityData_HeroCfgMgr::Instance().GetDataByID(data.soldierId);
    // An id without a hero row borrows the star track of the fallback hero.
    if (!hero) hero = EntityData_HeroCfgMgr::Instance().GetDataByID(kFallbackHeroId);
    // No row for the next star means the hero is at the top. If the fallback hero is missing too,
    // the card also ends in that case.
    const EntityData_HeroStarUpCfg* next =
        hero ? GameDataMgr::GetHeroStarUpData(hero->Star_Up, data.starLevel + 1) : nullptr;
    if (next) {
      // A star that costs nothing is ready, so the share below never divides by 0.
      const bool ready = data.fragmentCount >= next->Cost || next->Cost <= 0;
      Show(ProgressLevelUp, !ready);
      Show(ProgressEnableLevelUp, ready);
      Show(ImageLevelUp, ready);
      if (ready) {
        if (ProgressEnableLevelUp) ProgressEnableLevelUp->SetValue(1.f);
        PlayRewardItemAnim(ImageLevelUp ? ImageLevelUp->transform() : nullptr);
      } else {
        // Holding 3 fragments of 10 gives 0.3 and the text "3/10". The casts avoid integer
        // division, which would give 0.
        ProgressLevelUp->SetValue(static_cast<float>(data.fragmentCount) /
                                  static_cast<float>(next->Cost));
      }
      if (Text_Progress)
        Text_Progress->SetText(engine::Format("{0}/{1}", data.fragmentCount, next->Cost));
    } else {
      // At the top there is no cost to compare with, so the full slider and the Max text replace
      // the count.
      Show(ProgressLevelUp, false);
      Show(ProgressEnableLevelUp, true);
      if (ProgressEnableLevelUp) ProgressEnableLevelUp->SetValue(1.f);
      Show(ImageLevelUp, false);
      if (Text_Progress)
        Text_Progress->SetText(engine::LocalizationManager::GetTranslation(kMaxText));
    }
  }
  if (Txt_Level) Txt_Level->SetText(std::to_string(data.level));
}

void ItemHero::SetCurentFlag(bool isShow) {
  Show(FlagCurrent, isShow);
  // The two flags overlap in the same corner, so showing one hides the other. Hiding one does not
  // bring the other back.
  if (isShow) Show(FlagNew, false);
}

void ItemHero::SetNewFlag(bool isShow) {
  Show(FlagNew, isShow);
  if (isShow) Show(FlagCurrent, false);
}

void ItemHero::PlayRewardItemAnim(engine::Transform* mark) {
  se.Kill();
  se = {};
  if (!mark) return;
  engine::Vector3 p = mark->localPosition();
  // The mark may have been stopped halfway, so it returns to the low point before the sequence
  // starts from there.
  p.y = kBobLow;
  mark->SetLocalPosition(p);
  engine::Handle<engine::Transform> target(mark);
  se = engine::DOTween::Sequence();
  // Up and then down ends where it began, so the endless loop has no jump. The link ends the
  // sequence with the card's game object.
  se.Append(engine::DOLocalMoveY(target, kBobHigh, kBobSeconds))
      .Append(engine::DOLocalMoveY(target, kBobLow, kBobSeconds))
      .SetLoops(-1)
      .SetLink(engine::Handle<engine::GameObject>(gameObject()));
  // A card filled while inactive must not animate yet; OnEnable starts the sequence when the card
  // appears.
  if (!isActiveAndEnabled()) se.Pause();
}

void ItemHero::OnEnable() {
  // Restarts from the low point instead of resuming; se is empty when the star is not ready, and
  // nothing happens then.
  if (se) se.Restart();
}

void ItemHero::OnDisable() {
  if (se) se.Pause();
}

void ItemHero::OnDestroy() { se.Kill(); }

}  // namespace game
