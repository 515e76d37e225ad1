// Value tweens: clocks, loops, control, targets and their destruction.
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/TweenTargets.h"

namespace tweentest {
namespace {

using engine::DOTween;
using engine::Ease;
using engine::GameObject;
using engine::Handle;
using engine::LoopType;
using engine::Sequence;
using engine::Transform;
using engine::Tween;
using engine::Vector3;

// A component with a colour, as a UI graphic would be.
class Tint : public engine::Component, public engine::IColorTarget {
 public:
  engine::Color GetColor() const override { return color; }
  void SetColor(const engine::Color& c) override {
    color = c;
    ++writes;
  }
  engine::Color color = engine::Color::white();
  int writes = 0;
};

// A component with an alpha only, as a canvas group would be.
class Group : public engine::Component, public engine::IAlphaTarget {
 public:
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
  float alpha = 1.f;
};

Tween Linear(float& v, float end, float duration) {
  return DOTween::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
      .SetEase(Ease::Linear);
}

using Tweens = TweenTest;

TEST_F(Tweens, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
  float scaled = 0.f, unscaled = 0.f;
  Linear(scaled, 10.f, 1.f);
  Linear(unscaled, 10.f, 1.f).SetUpdate(true);

  engine::Time::SetTimeScale(0.f);
  Frames(3);
  EXPECT_FLOAT_EQ(scaled, 0.f);  // paused game: scaled tweens wait
  EXPECT_NEAR(unscaled, 3.f, 1e-4f);

  engine::Time::SetTimeScale(2.f);
  Frames(2);
  EXPECT_NEAR(scaled, 4.f, 1e-4f);  // double speed
  EXPECT_NEAR(unscaled, 5.f, 1e-4f);

  // The library's own scale multiplies both.
  DOTween::timeScale = 0.5f;
  Frames(1);
  EXPECT_NEAR(scaled, 5.f, 1e-4f);
  EXPECT_NEAR(unscaled, 5.5f, 1e-4f);
}

TEST_F(Tweens, ATweenMadeDuringAFrameMovesFromTheNextFrame) {
  float v = 0.f;
  Tween t;
  engine::PlayerLoop::AddHook(engine::Phase::Update, [&](float) {
    if (Frame() == 2) t = Linear(v, 1.f, 0.5f).OnComplete([&] { v = 100.f; });
  });
  Frames(2);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.f);  // made in frame 2 at time 0.2: not moved in frame 2
  Frames(4);
  EXPECT_NEAR(v, 0.8f, 1e-5f);
  Frames(1);  // frame 7: time 0.7 = 0.2 + 0.5
  EXPECT_FLOAT_EQ(v, 100.f);
  EXPECT_FALSE(t);
}

TEST_F(Tweens, LoopsRestartYoyoIncrementalAndEndless) {
  float r = 0.f, y = 0.f, inc = 0.f, endless = 0.f;
  int rSteps = 0, ySteps = 0, endlessSteps = 0;
  Tween tr = Linear(r, 1.f, 0.2f).SetLoops(2).OnStepComplete([&] { ++rSteps; });
  Tween ty = Linear(y, 30.f, 0.3f).SetLoops(2, LoopType::Yoyo).OnStepComplete([&] { ++ySteps; });
  Linear(inc, 1.f, 0.2f).SetLoops(3, LoopType::Incremental);
  Tween te = Linear(endless, 1.f, 0.2f).SetLoops(-1).OnStepComplete([&] { ++endlessSteps; });
  Frames(3);
  EXPECT_NEAR(r, 0.5f, 1e-4f);  // second loop, half way
  EXPECT_NEAR(y, 30.f, 1e-4f);  // top of the hop
  Frames(2);
  EXPECT_NEAR(y, 10.f, 1e-4f);  // on the way back
  Frames(1);
  EXPECT_NEAR(r, 1.f, 1e-5f);
  EXPECT_NEAR(y, 0.f, 1e-5f);
  EXPECT_NEAR(inc, 3.f, 1e-5f);  // each loop went on from the last
  EXPECT_EQ(rSteps, 2);
  EXPECT_EQ(ySteps, 2);
  EXPECT_FALSE(tr);
  EXPECT_FALSE(ty);
  EXPECT_EQ(endlessSteps, 3);
  EXPECT_FLOAT_EQ(te.Duration(), -1.f);
  te.Complete();  // endless: ignored
  EXPECT_TRUE(te.IsPlaying());
  EXPECT_EQ(te.CompletedLoops(), 3);
}

TEST_F(Tweens, DelayFromRelativeAndSpeedBased) {
  float d = 0.f, f = 5.f, rel = 2.f, sp = 0.f;
  Linear(d, 1.f, 0.2f).SetDelay(0.3f);
  Linear(f, 0.f, 0.2f).From();  // jumps to 0 now, runs back to 5
  EXPECT_FLOAT_EQ(f, 0.f);
  Linear(rel, 3.f, 0.2f).SetRelative();
  Tween s = Linear(sp, 4.f, 2.f).SetSpeedBased();  // 4 units at 2 per second
  Frames(3);
  EXPECT_FLOAT_EQ(d, 0.f);  // read when its delay ends
  EXPECT_FLOAT_EQ(f, 5.f);
  EXPECT_FLOAT_EQ(rel, 5.f);
  Frames(2);
  EXPECT_NEAR(d, 1.f, 1e-5f);
  EXPECT_NEAR(sp, 1.f, 1e-4f);
  EXPECT_NEAR(s.Duration(), 2.f, 1e-5f);
  Frames(15);
  EXPECT_FLOAT_EQ(sp, 4.f);
  EXPECT_FALSE(s);
}

TEST_F(Tweens, PausePlayRestartRewindCompleteGoto) {
  float v = 0.f;
  int completes = 0, rewinds = 0, starts = 0;
  Tween t = Linear(v, 10.f, 1.f)
                .SetAutoKill(false)
                .OnStart([&] { ++starts; })
                .OnComplete([&] { ++completes; })
                .OnRewind([&] { ++rewinds; });
  Frames(2);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Frames(3);
  EXPECT_NEAR(v, 2.f, 1e-4f);
  t.Play();
  Frames(1);
  EXPECT_NEAR(v, 3.f, 1e-4f);
  t.Goto(0.5f);  // jumps and pauses
  EXPECT_NEAR(v, 5.f, 1e-4f);
  EXPECT_FALSE(t.IsPlaying());
  t.Restart();
  EXPECT_FLOAT_EQ(v, 0.f);
  EXPECT_TRUE(t.IsPlaying());
  Frames(1);
  EXPECT_NEAR(v, 1.f, 1e-4f);
  t.Complete();
  EXPECT_FLOAT_EQ(v, 10.f);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive());  // auto-kill off
  t.Rewind();
  EXPECT_FLOAT_EQ(v, 0.f);
  EXPECT_EQ(rewinds, 2);
  EXPECT_EQ(starts, 1);
  t.Kill(true);  // completes first
  EXPECT_FLOAT_EQ(v, 10.f);
  EXPECT_EQ(completes, 2);
  EXPECT_FALSE(t);
  // A dead handle does nothing.
  t.Restart();
  t.SetLoops(3).OnComplete([&] { ++completes; });
  Frames(20);
  EXPECT_FLOAT_EQ(v, 10.f);
  EXPECT_EQ(completes, 2);
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.f);
}

TEST_F(Tweens, CallbacksMayControlTheirOwnTween) {
  float v = 0.f;
  int loops = 0;
  // A hand-made loop: restart from OnComplete.
  Tween t;
  t = Linear(v, 1.f, 0.2f).OnComplete([&] {
    if (++loops < 3) t.Restart();
  });
  Frames(10);
  EXPECT_EQ(loops, 3);
  EXPECT_FALSE(t);

  // Kill from inside OnUpdate stops it at once.
  float w = 0.f;
  Tween k;
  k = Linear(w, 1.f, 1.f).OnUpdate([&] {
    if (w > 0.25f) k.Kill();
  });
  Frames(10);
  EXPECT_NEAR(w, 0.3f, 1e-4f);

  // Clearing everything from a callback is safe.
  float c = 0.f;
  Linear(c, 1.f, 1.f).OnUpdate([] { DOTween::Clear(); });
  Linear(c, 1.f, 1.f);
  Frames(2);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(Tweens, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
  float v = 0.f;
  bool done = false;
  Sequence s = DOTween::Sequence();
  s.AppendCallback([] { throw std::runtime_error("boom"); })
      .Append(Linear(v, 1.f, 0.2f))
      .OnComplete([&] { done = true; });
  Frames(3);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(v, 1.f);
}

TEST_F(Tweens, TheLastTweenMadeOnAValueDecides) {
  GameObject* go = GameObject::Create("Bar");
  Handle<Transform> t = go->transform();
  engine::DOScaleY(t, 3.f, 0.2f);
  engine::DOScaleY(t, 0.5f, 0.2f);
  Frames(3);
  EXPECT_FLOAT_EQ(t->localScale().y, 0.5f);
}

TEST_F(Tweens, TransformShortcuts) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({10.f, 0.f, 0.f});
  GameObject* go = GameObject::Create("Icon", parent->transform());
  Handle<Transform> t = go->transform();
  t->SetLocalPosition({1.f, 2.f, 3.f});

  engine::DOMove(t, {20.f, 0.f, 0.f}, 0.2f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_EQ(t->position(), (Vector3{20.f, 0.f, 0.f}));
  EXPECT_EQ(t->localPosition(), (Vector3{10.f, 0.f, 0.f}));

  // Axis tweens leave the other axes as they are, so two of them combine.
  engine::DOLocalMoveY(t, 5.f, 0.2f);
  engine::DOLocalMoveX(t, -1.f, 0.2f);
  Frames(2);
  EXPECT_EQ(t->localPosition(), (Vector3{-1.f, 5.f, 0.f}));

  engine::DOScale(t, 2.f, 0.2f);
  Frames(2);
  EXPECT_EQ(t->localScale(), (Vector3{2.f, 2.f, 2.f}));

  // Two full turns about z added to the current rotation: half way is one turn, the end is
  // the start orientation again.
  t->SetLocalRotation(engine::Quaternion::Euler(0.f, 0.f, 30.f));
  engine::DOLocalRotate(t, {0.f, 0.f, 720.f}, 0.8f, engine::RotateMode::LocalAxisAdd)
      .SetEase(Ease::Linear);
  Frames(1);
  EXPECT_NEAR(t->localEulerAngles().z, 120.f, 1e-2f);
  Frames(1);
  EXPECT_NEAR(t->localEulerAngles().z, 210.f, 1e-2f);
  Frames(6);
  EXPECT_NEAR(t->localEulerAngles().z, 30.f, 1e-2f);

  engine::DORotate(t, {0.f, 90.f, 0.f}, 0.2f);
  Frames(2);
  EXPECT_TRUE(t->rotation() == engine::Quaternion::Euler(0.f, 90.f, 0.f));

  // Punch: out and back to where it was.
  t->SetLocalScale(Vector3::one());
  engine::DOPunchScale(t, {0.2f, 0.2f, 0.f}, 0.4f, 2);
  Frames(1);
  EXPECT_GT(t->localScale().x, 1.05f);
  Frames(4);
  EXPECT_EQ(t->localScale(), Vector3::one());
}

TEST_F(Tweens, FadeAndColourOfComponents) {
  GameObject* go = GameObject::Create("Image");
  Handle<Tint> tint = go->AddComponent<Tint>();
  Handle<Group> group = go->AddComponent<Group>();
  tint->color = {1.f, 0.f, 0.f, 0.f};
  engine::DOFade(tint, 0.7f, 0.2f);
  engine::DOFade(group, 0.f, 0.2f);
  Frames(2);
  EXPECT_FLOAT_EQ(tint->color.a, 0.7f);
  EXPECT_FLOAT_EQ(tint->color.r, 1.f);  // only the alpha moved
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  engine::DOColor(tint, engine::Color{0.f, 0.f, 1.f, 1.f}, 0.2f).SetEase(Ease::Linear);
  Frames(1);
  EXPECT_NEAR(tint->color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(tint->color.a, 0.85f, 1e-5f);
}

TEST_F(Tweens, KillByTargetGameObjectAndId) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  Handle<Transform> ta = a->transform();
  Handle<Transform> tb = b->transform();
  Handle<Tint> tint = a->AddComponent<Tint>();
  int killed = 0, completed = 0;
  engine::DOLocalMoveX(ta, 10.f, 1.f).OnKill([&] { ++killed; });
  engine::DOScale(ta, 3.f, 1.f).OnKill([&] { ++killed; });
  engine::DOFade(tint, 0.f, 1.f).OnKill([&] { ++killed; });
  engine::DOLocalMoveX(tb, 10.f, 1.f);
  float v = 0.f;
  Linear(v, 1.f, 1.f).SetId("bar").OnComplete([&] { ++completed; });
  Linear(v, 1.f, 1.f).SetId(std::int64_t{7});
  Frames(2);
  EXPECT_TRUE(DOTween::IsTweening(ta));
  EXPECT_EQ(engine::DOKill(ta), 2);  // the transform's own tweens
  EXPECT_EQ(killed, 2);
  EXPECT_FALSE(DOTween::IsTweening(ta));
  EXPECT_TRUE(DOTween::IsTweening(Handle<GameObject>(a)));  // the tint still fades
  EXPECT_EQ(engine::DOKill(Handle<GameObject>(a)), 1);      // a game object reaches its parts
  const float ax = ta->localPosition().x;
  Frames(2);
  EXPECT_FLOAT_EQ(ta->localPosition().x, ax);
  EXPECT_GT(tb->localPosition().x, ax);  // others go on
  EXPECT_EQ(DOTween::Kill("bar", true), 1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(DOTween::Kill(std::int64_t{7}), 1);
  EXPECT_EQ(DOTween::Kill("nothing"), 0);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 1);
  EXPECT_EQ(DOTween::KillAll(), 1);
}

TEST_F(Tweens, ADestroyedTargetStopsItsTweensSafely) {
  GameObject* go = GameObject::Create("Card");
  Handle<Transform> t = go->transform();
  Handle<Tint> tint = go->AddComponent<Tint>();
  int kills = 0, completes = 0;
  Tween move =
      engine::DOLocalMoveY(t, 10.f, 1.f).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
  engine::DOFade(tint, 0.f, 1.f).OnKill([&] { ++kills; });
  // In a sequence the dead target's tween stops writing and the rest goes on.
  GameObject* other = GameObject::Create("Other");
  Handle<Transform> o = other->transform();
  bool after = false;
  Sequence s = DOTween::Sequence();
  s.Append(engine::DOScale(t, 2.f, 0.5f)).Join(engine::DOScale(o, 2.f, 0.5f)).AppendCallback([&] {
    after = true;
  });
  Frames(2);
  engine::Destroy(go);
  Frames(1);  // the destruction takes effect at the end of this frame
  EXPECT_FALSE(t);
  Frames(1);
  EXPECT_FALSE(move);
  EXPECT_EQ(kills, 2);
  EXPECT_EQ(completes, 0);
  Frames(3);
  EXPECT_TRUE(after);
  EXPECT_EQ(o->localScale(), (Vector3{2.f, 2.f, 2.f}));
  // Shortcuts on a dead target give an empty handle.
  EXPECT_FALSE(engine::DOMove(t, Vector3::zero(), 1.f));
  EXPECT_FALSE(engine::DOFade(tint, 1.f, 1.f));
  EXPECT_EQ(engine::DOKill(t), 0);
}

TEST_F(Tweens, ATargetDestroyedByASequenceCallbackIsNotTouchedAfterwards) {
  GameObject* go = GameObject::Create("Toast");
  Handle<Tint> tint = go->AddComponent<Tint>();
  Sequence s = DOTween::Sequence();
  s.Append(engine::DOFade(tint, 1.f, 0.2f))
      .AppendCallback([go] { engine::DestroyImmediate(go); })
      .Append(engine::DOFade(tint, 0.f, 0.2f));
  Frames(6);  // ASan would catch a write to the freed component
  EXPECT_FALSE(tint);
  EXPECT_FALSE(s);
}

TEST_F(Tweens, ALinkedSequenceStopsWithItsObject) {
  GameObject* panel = GameObject::Create("Panel");
  int calls = 0, kills = 0;
  Sequence s = DOTween::Sequence();
  s.AppendInterval(0.2f)
      .AppendCallback([&] { ++calls; })
      .SetLoops(-1)
      .SetLink(Handle<GameObject>(panel))
      .OnKill([&] { ++kills; });
  Frames(4);
  EXPECT_EQ(calls, 2);
  engine::DestroyImmediate(panel);
  Frames(4);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(s);
}

TEST_F(Tweens, RotateModes) {
  GameObject* go = GameObject::Create("Spinner");
  Handle<Transform> t = go->transform();
  // Euler interpolation can turn past 360; relative adds to the current angles.
  engine::DOLocalRotate(t, {0.f, 0.f, 450.f}, 0.5f, engine::RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(Ease::Linear);
  Frames(1);
  EXPECT_NEAR(t->localEulerAngles().z, 90.f, 1e-2f);
  Frames(4);
  EXPECT_NEAR(t->localEulerAngles().z, 90.f, 1e-2f);
  // About the world axes versus the object's own: with the object turned 90 degrees about y,
  // a turn about world x and one about its own x end differently.
  GameObject* w = GameObject::Create("World");
  GameObject* l = GameObject::Create("Local");
  const engine::Quaternion start = engine::Quaternion::Euler(0.f, 90.f, 0.f);
  w->transform()->SetRotation(start);
  l->transform()->SetRotation(start);
  engine::DORotate(w->transform(), {90.f, 0.f, 0.f}, 0.2f, engine::RotateMode::WorldAxisAdd);
  engine::DORotate(l->transform(), {90.f, 0.f, 0.f}, 0.2f, engine::RotateMode::LocalAxisAdd);
  Frames(2);
  const engine::Quaternion turn = engine::Quaternion::Euler(90.f, 0.f, 0.f);
  EXPECT_TRUE(w->transform()->rotation() == turn * start);
  EXPECT_TRUE(l->transform()->rotation() == start * turn);
  EXPECT_FALSE(w->transform()->rotation() == l->transform()->rotation());
}

TEST_F(Tweens, ResetDropsEveryTween) {
  float v = 0.f;
  Tween t = Linear(v, 1.f, 1.f);
  engine::PlayerLoop::Reset();
  EXPECT_FALSE(t);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

}  // namespace
}  // namespace tweentest
