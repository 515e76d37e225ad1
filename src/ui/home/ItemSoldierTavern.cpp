/*
 * Builds the draw result's card and runs its two reveals. Init stores the quality and hides the
 * face; PlayAction or PlayOtherAction then brings it out by scaling the card's common parent, so
 * Init has to come first for the right frame and effects. Both reveals use the one ItemSeq, and
 * starting either kills what was running. SkipAction stops the sequence and writes the revealed
 * state directly.
 */
#include "ui/home/ItemSoldierTavern.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

// The quality frames' names, from Rare up.
constexpr const char* kFrameNames[] = {"frame_rare", "frame_epic", "frame_legendary"};
// Frames go from quality 2 (Rare) up.
constexpr std::int32_t kFirstFramedQuality = 2;

void SetActive(const engine::Handle<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Squashes (or restores) the x scale of every particle effect in `frame` over `seconds`.
void ScaleFrameEffects(engine::GameObject* frame, float x, float seconds) {
  if (!frame) return;
  for (engine::ParticleSystem* ps : frame->GetComponentsInChildren<engine::ParticleSystem>(true))
    engine::DOScaleX(engine::Handle<engine::Transform>(ps->transform()), x, seconds);
}

// An effect object with its particle system, hidden until a reveal shows it.
engine::GameObject* Effect(const std::string& name, engine::Transform* parent,
                           engine::Vector2 size) {
  engine::GameObject* go = layout::Node(name, parent, {}, size)->gameObject();
  go->AddComponent<engine::ParticleSystem>();
  go->SetActive(false);
  return go;
}

}  // namespace

ItemSoldierTavern::ItemSoldierTavern() { SetComponentName(kComponentName); }

engine::GameObject* ItemSoldierTavern::CellRoot(const std::string& name, engine::Transform* parent,
                                                engine::Vector2 pos) {
  return layout::Node(name, parent, pos, ItemSoldier::kSize)->gameObject();
}

ItemSoldierTavern* ItemSoldierTavern::Build(const std::string& name, engine::Transform* parent,
                                            engine::Vector2 pos) {
  return BuildCell<ItemSoldierTavern>(name, parent, pos);
}

// Children are added from back to front: the face comes after the background effect, and Back
// comes last so that it covers the face until a reveal hides it.
void ItemSoldierTavern::BuildCard() {
  engine::Transform* card = layout::Node("all", transform(), {}, ItemSoldier::kSize);
  all = card;
  bgEffect = Effect("bgEffect", card, ItemSoldier::kSize);
  engine::Image* face = layout::AddMark("Content", card, {}, ItemSoldier::kSize);
  face->SetColor(layout::kButtonColor);
  Content = face->gameObject();
  BuildFace(face->transform());
  // QualityFrame finds a frame by its position here, so the list must start empty and follow the
  // order of kFrameNames.
  frameList.clear();
  for (const char* frame : kFrameNames) {
    engine::GameObject* go = layout::Node(frame, card, {}, ItemSoldier::kSize)->gameObject();
    // The glow is switched on inside a frame that is off, so activating the frame alone is enough
    // to show it.
    Effect("glow", go->transform(), ItemSoldier::kSize)->SetActive(true);
    go->SetActive(false);
    frameList.emplace_back(go);
  }
  starEffect = Effect("starEffect", card, ItemSoldier::kSize);
  boomEffect = Effect("boomEffect", card, ItemSoldier::kSize);
  Back = layout::AddMark("Back", card, {}, ItemSoldier::kSize);
  Back->SetColor(layout::kStripColor);
}

void ItemSoldierTavern::Init(const SoldierData& data, bool isShowBack) {
  OnInit(data, true);
  SetActive(Content, false);
  SetActive(bgEffect, false);
  // A cell filled again after a reveal shows its back again when asked to.
  if (Back) Back->gameObject()->SetActive(isShowBack);
}

engine::GameObject* ItemSoldierTavern::QualityFrame() const {
  // Qualities 2, 3 and 4 give indexes 0, 1 and 2. Quality 1 gives -1 and quality 5 gives 3, both
  // outside the three frames, so the result is null.
  const std::int32_t i = quality - kFirstFramedQuality;
  if (i < 0 || static_cast<std::size_t>(i) >= frameList.size()) return nullptr;
  return frameList[static_cast<std::size_t>(i)].Get();
}

// The turn is a squash in x: the card narrows to 0.23 of its width by 0.23 s, swaps back for face
// at its narrowest, and is at full width again at 0.46 s. The two constants are equal but one is a
// scale and the other a time in seconds.
void ItemSoldierTavern::PlayAction() {
  ItemSeq.Kill();
  // The boom starts with the turn, before the face is visible, while the star effect waits for the
  // swap.
  if (quality >= kBoomQuality) SetActive(boomEffect, true);
  engine::Handle<ItemSoldierTavern> self(this);
  ItemSeq = engine::DOTween::Sequence();
  // Links the sequence to the cell's object, so it does not outlive it.
  ItemSeq.SetLink(engine::Handle<engine::GameObject>(gameObject()));
  ItemSeq.InsertCallback(0.f, [self] {
    if (!self) return;
    if (engine::GameObject* frame = self->QualityFrame()) {
      frame->SetActive(true);
      ScaleFrameEffects(frame, kTurnEdge, kTurnHalf);
    }
  });
  if (all) ItemSeq.Insert(0.f, engine::DOScaleX(all, kTurnEdge, kTurnHalf));
  ItemSeq.InsertCallback(kTurnHalf, [self] {
    if (!self) return;
    SetActive(self->Content, true);
    if (self->Back) self->Back->gameObject()->SetActive(false);
    ScaleFrameEffects(self->QualityFrame(), 1.f, kTurnHalf);
    if (self->quality >= kStarQuality) SetActive(self->starEffect, true);
  });
  if (all) ItemSeq.Insert(kTurnHalf, engine::DOScaleX(all, 1.f, kTurnHalf));
}

// Back is not touched here, so it must have been hidden by Init or it would still cover the face
// during the pop.
void ItemSoldierTavern::PlayOtherAction() {
  ItemSeq.Kill();
  SetActive(Content, true);
  SetActive(bgEffect, true);
  // Set before the sequence starts so the card never shows at full size first; z keeps its value.
  if (all) all->SetLocalScale({kPopStart, kPopStart, all->localScale().z});
  engine::Handle<ItemSoldierTavern> self(this);
  ItemSeq = engine::DOTween::Sequence();
  ItemSeq.SetLink(engine::Handle<engine::GameObject>(gameObject()));
  // The scale goes from 0.44 to 1.23 by 0.25 s, to 0.85 by 0.37 s and to 1 by 0.49 s, and only
  // then does the frame appear. Without `all` the frame callback is the sequence's only step.
  if (all) {
    ItemSeq.Append(engine::DOScale(all, kPopHigh, kPopHighSeconds))
        .Append(engine::DOScale(all, kPopLow, kPopStepSeconds))
        .Append(engine::DOScale(all, 1.f, kPopStepSeconds));
  }
  ItemSeq.AppendCallback([self] {
    if (!self) return;
    if (engine::GameObject* frame = self->QualityFrame()) frame->SetActive(true);
  });
}

void ItemSoldierTavern::SkipAction() {
  // A paused sequence fires no more callbacks, so everything they would have shown is set by hand
  // below.
  ItemSeq.Pause();
  SetActive(Content, true);
  if (Back) Back->gameObject()->SetActive(false);
  SetActive(boomEffect, false);
  if (all) all->SetLocalScale(engine::Vector3::one());
  if (engine::GameObject* frame = QualityFrame()) {
    frame->SetActive(true);
    for (engine::ParticleSystem* ps :
         frame->GetComponentsInChildren<engine::ParticleSystem>(true)) {
      engine::Handle<engine::Transform> t(ps->transform());
      // ScaleFrameEffects starts these tweens outside ItemSeq, so pausing it does not stop them.
      // They are killed before x is set to 1, or a running squash would overwrite it.
      engine::DOKill(t);
      engine::Vector3 s = t->localScale();
      s.x = 1.f;
      t->SetLocalScale(s);
    }
  }
  if (quality >= kStarQuality) SetActive(starEffect, true);
}

void ItemSoldierTavern::OnDestroy() { ItemSeq.Kill(); }

}  // namespace game
