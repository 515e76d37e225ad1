/*
 * Steps an Animator through PlayerLoop with chosen frame lengths and checks which events reach the
 * behaviours, in which frame and in which state. Most tests share the small state machine from
 * SoldierController, which the fixture puts on an object together with a Recorder that appends to
 * the fixture's event list. The loop and its clock are static, so tests reset them at both ends,
 * and frame numbers count from 1 after a reset. The last tests build controllers directly, with
 * faulty parts or replaced clips.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/script/PlayerLoop.h"

using namespace engine;

namespace {

// A copy of the animator's state taken while the event is delivered, as it may have moved on by
// the end of the frame.
struct Fired {
  std::string name;
  std::int64_t frame;
  float normalizedTime;
  std::string state;
};

// Records every animation event with the frame and the state time it arrived at.
struct Recorder : Cloneable<Recorder, MonoBehaviour> {
  // Not owned, and dereferenced without a check: it has to be set before the first event arrives.
  std::vector<Fired>* out = nullptr;
  std::function<void(Recorder&, const std::string&)> onEvent;
  void OnAnimationEvent(const std::string& name) override {
    auto* a = GetComponent<Animator>();
    out->push_back({name, Time::frameCount(), a->GetCurrentAnimatorStateInfo().normalizedTime,
                    a->currentStateName()});
    // Runs after the event is recorded, so a handler that changes the state or destroys the object
    // cannot alter the entry.
    if (onEvent) onEvent(*this, name);
  }
};

AnimatorControllerPtr SoldierController() {
  // Each clip gives its name, length in seconds, whether it loops, and its events in seconds. The
  // "end" events of attack and die lie exactly on the clip's end, the edge case several tests rely
  // on.
  std::vector<AnimationClipData> clips = {
      {"idle", 1.f, true, {{"step", 0.25f}, {"step", 0.75f}}},
      {"run", 0.5f, true, {}},
      {"attack", 0.8f, false, {{"start", 0.f}, {"damage", 0.35f}, {"end", 0.8f}}},
      {"die", 1.f, false, {{"end", 1.f}}},
  };
  AnimatorControllerData data;
  data.defaultState = "idle";
  data.parameters = {{"Attack", AnimatorControllerParameterType::Trigger},
                     {"Speed", AnimatorControllerParameterType::Float},
                     {"die", AnimatorControllerParameterType::Bool}};
  // Each entry gives source, target, conditions and an optional exit time in clip lengths. Attack
  // has no condition and returns to idle at 1, which is 0.8 s in; "any" entries can start from
  // whichever state is playing.
  data.transitions = {
      {"any", "attack", {{AnimatorConditionMode::If, "Attack", 0.f}}, std::nullopt},
      {"attack", "idle", {}, 1.f},
      {"idle", "run", {{AnimatorConditionMode::Greater, "Speed", 0.1f}}, std::nullopt},
      {"run", "idle", {{AnimatorConditionMode::Less, "Speed", 0.1f}}, std::nullopt},
      {"any", "die", {{AnimatorConditionMode::If, "die", 0.f}}, std::nullopt},
  };
  return RuntimeAnimatorController::Create("Soldier", clips, data);
}

class AnimatorTest : public ::testing::Test {
 protected:
  // The controller starts in idle, so a test that plays nothing else sees idle's steps.
  void SetUp() override {
    PlayerLoop::Reset();
    go = GameObject::Create("Soldier");
    anim = go->AddComponent<Animator>();
    anim->SetController(SoldierController());
    rec = go->AddComponent<Recorder>();
    rec->out = &events;
  }
  void TearDown() override { PlayerLoop::Reset(); }

  std::vector<std::string> Names() const {
    std::vector<std::string> n;
    for (auto& e : events) n.push_back(e.name);
    return n;
  }
  // Advances n * dt seconds before time scale and animator speed, so Frames(25) is 2.5 s.
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) PlayerLoop::Step(dt);
  }

  GameObject* go = nullptr;
  Animator* anim = nullptr;
  Recorder* rec = nullptr;
  std::vector<Fired> events;
};

TEST_F(AnimatorTest, EventsArriveInTheFrameThatPassesTheirTime) {
  anim->Play("attack", -1, 0.f);
  // The ninth frame leaves attack behind and brings idle to 0.1 s, short of its first step at 0.25
  // s, so no further event mixes in.
  Frames(9);
  ASSERT_EQ(Names(), (std::vector<std::string>{"start", "damage", "end"}));
  EXPECT_EQ(events[0].frame, 1);  // time 0 passes in the first frame
  EXPECT_EQ(events[1].frame, 4);  // 0.35 lies in (0.3, 0.4]
  EXPECT_EQ(events[2].frame, 8);  // 0.8: the clip's end
  // The handler sees the event's own time, 0.35 / 0.8 = 0.4375, not the frame's end at 0.4 / 0.8 =
  // 0.5.
  EXPECT_NEAR(events[1].normalizedTime, 0.35f / 0.8f, 1e-4f);
  // The event on the clip's end is sent before the exit to idle, so it still reports attack.
  EXPECT_EQ(events[2].state, "attack");
  EXPECT_EQ(anim->currentStateName(), "idle");  // left at exit time 1
}

TEST_F(AnimatorTest, OneLongFramePassesEveryEventOnceInOrder) {
  anim->Play("attack", -1, 0.f);
  PlayerLoop::Step(2.f);
  // The attack's three events, the clip's end and exit, then 1.2 s of looping idle.
  EXPECT_EQ(Names(), (std::vector<std::string>{"start", "damage", "end", "step", "step"}));
  for (auto& e : events) EXPECT_EQ(e.frame, 1);
  EXPECT_EQ(anim->currentStateName(), "idle");
  // Of the 2 s, attack takes 0.8 and idle gets the other 1.2; with a clip of 1 s that is also its
  // normalized time.
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 1.2f, 1e-4f);
  // Idle moves to 1.21 s, still before the step at 1.25 s, so a new event here would be one sent
  // twice.
  Frames(1, 0.01f);
  EXPECT_EQ(events.size(), 5u);
}

TEST_F(AnimatorTest, DoubleTimeScaleHalvesTheFramesToEachEvent) {
  Time::SetTimeScale(2.f);
  anim->Play("attack", -1, 0.f);
  // A frame of 0.1 s now counts as 0.2 s. Five frames make 1 s: attack's 0.8 s and 0.2 s of idle,
  // too short for a step.
  Frames(5);
  ASSERT_EQ(Names(), (std::vector<std::string>{"start", "damage", "end"}));
  EXPECT_EQ(events[1].frame, 2);  // 0.35 scaled s in (0.2, 0.4]
  EXPECT_EQ(events[2].frame, 4);  // 0.8
  // Paused: nothing moves.
  Time::SetTimeScale(0.f);
  float before = anim->GetCurrentAnimatorStateInfo().normalizedTime;
  Frames(10);
  // Exact comparison holds because a zero time step adds nothing at all.
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, before);
}

TEST_F(AnimatorTest, LoopingClipSendsItsEventsEveryLoop) {
  Frames(25);  // idle, 2.5 s: steps at 0.25, 0.75, 1.25, 1.75, 2.25
  EXPECT_EQ(events.size(), 5u);
  events.clear();
  // An explicit start time restarts idle even though it is already playing, so both halves of the
  // test begin at 0.
  anim->Play("idle", -1, 0.f);
  PlayerLoop::Step(2.5f);  // the same in one frame
  EXPECT_EQ(events.size(), 5u);
  // For a looping clip the whole part counts finished loops: 2.5 is halfway through the third.
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 2.5f, 1e-4f);
}

TEST_F(AnimatorTest, EventAtTheEndOfANonLoopingClipFiresOnce) {
  // The bool stays true for all 40 frames, so the any-to-die transition must not enter die again
  // while it plays. Otherwise its time would start over each frame and never get to the event at 1
  // s.
  anim->SetBool("die", true);
  Frames(40);
  EXPECT_EQ(Names(), std::vector<std::string>{"end"});
  auto info = anim->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(info.IsName("die"));
  // The state's name matches with and without the layer prefix.
  EXPECT_TRUE(info.IsName("Base Layer.die"));
  EXPECT_FALSE(info.IsName("idle"));
  EXPECT_GT(info.normalizedTime, 1.f);  // keeps counting after the end
  EXPECT_FALSE(info.loop);
  EXPECT_FLOAT_EQ(info.length, 1.f);
}

TEST_F(AnimatorTest, PlayFromANormalisedTimeSkipsEarlierEventsButKeepsOneExactlyThere) {
  // Start times are fractions of the 0.8 s clip. 0.35 / 0.8 lands on "damage" and still sends it;
  // 0.5 is 0.4 s, just past it; 1 leaves only the event on the clip's end.
  struct Case {
    float start;
    std::vector<std::string> expected;
  } cases[] = {
      {0.f, {"start", "damage", "end"}},
      {0.35f / 0.8f, {"damage", "end"}},
      {0.5f, {"end"}},
      {1.f, {"end"}},
  };
  for (const auto& c : cases) {
    events.clear();
    anim->Play("attack", -1, c.start);
    // Play switches the state at once, without waiting for a frame.
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("attack"));
    Frames(10);
    std::vector<std::string> fromAttack;
    // Ten frames run past the end of attack into idle, whose steps must not count, so events are
    // filtered by the state they came from.
    for (auto& e : events)
      if (e.state == "attack") fromAttack.push_back(e.name);
    EXPECT_EQ(fromAttack, c.expected) << "from " << c.start;
  }
}

TEST_F(AnimatorTest, PlayWithoutTimeKeepsAPlayingStateAndRestartStartsIt) {
  anim->Play("attack", -1, 0.f);
  Frames(3);
  anim->Play("attack");  // already playing: no change
  // Three frames of 0.1 s into the 0.8 s clip; a restart by the second Play would have put this
  // back to 0.
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.3f / 0.8f, 1e-4f);
  anim->Restart();
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.f);
  events.clear();
  // "start" at time 0 arrives again, so a restart sends the events at its starting point too.
  Frames(1);
  EXPECT_EQ(Names(), std::vector<std::string>{"start"});
  anim->CrossFade("die", 0.25f);
  // The state info names the target at once, not after the 0.25 s fade.
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("die"));
  EXPECT_FLOAT_EQ(anim->lastCrossFadeDuration(), 0.25f);
}

TEST_F(AnimatorTest, ParametersDriveTransitionsByNameOrHash) {
  // Setting by hash and reading by name below must reach the same parameter.
  anim->SetFloat(Animator::StringToHash("Speed"), 1.f);
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "run");
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 1.f);
  anim->SetFloat("Speed", 0.f);
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "idle");

  anim->SetTrigger("Attack");
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "attack");
  Frames(3);  // the trigger was consumed: no restart
  // The frame that takes the transition already moves the new state, so one frame and three more
  // make 0.4 s.
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f / 0.8f, 1e-4f);
  anim->SetTrigger("Attack");  // a trigger from any state restarts the state
  Frames(1);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f / 0.8f, 1e-4f);

  // Unknown names and wrong types change nothing.
  anim->SetBool("nope", true);
  // Speed is a float parameter, so the integer setter must leave it alone.
  anim->SetInteger("Speed", 3);
  anim->Play("nope");
  EXPECT_FALSE(anim->GetBool("nope"));
  EXPECT_EQ(anim->currentStateName(), "attack");
  // Setting an unknown name does not create a parameter: the controller's three remain.
  EXPECT_EQ(anim->parameterCount(), 3);
}

TEST_F(AnimatorTest, HandlerThatChangesTheStateStopsTheRestOfTheFrame) {
  auto* second = go->AddComponent<Recorder>();
  std::vector<Fired> secondEvents;
  second->out = &secondEvents;
  rec->onEvent = [&](Recorder&, const std::string& n) {
    if (n == "damage") anim->Play("die", -1, 0.f);
  };
  anim->Play("attack", -1, 0.f);
  // One frame of 3 s would cover the whole attack and much of idle, so whatever is missing below
  // was stopped by the handler.
  PlayerLoop::Step(3.f);
  // The event being sent still reaches every behaviour; nothing after it is sent.
  EXPECT_EQ(Names(), (std::vector<std::string>{"start", "damage"}));
  // The second recorder gets "damage" although the first one's handler has already switched to
  // die.
  EXPECT_EQ(secondEvents.size(), 2u);
  EXPECT_EQ(anim->currentStateName(), "die");
  // The frame's remaining 2.65 s are dropped rather than spent on die.
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.f);
  PlayerLoop::Step(3.f);  // the new state's events come from the next frame
  EXPECT_EQ(Names(), (std::vector<std::string>{"start", "damage", "end"}));
}

TEST_F(AnimatorTest, HandlerThatDestroysTheObjectStopsDispatching) {
  auto* second = go->AddComponent<Recorder>();
  std::vector<Fired> secondEvents;
  second->out = &secondEvents;
  rec->onEvent = [](Recorder& r, const std::string&) { Destroy(r.gameObject()); };
  // Taken while the object lives. The handle turns false once the object is destroyed, whereas the
  // raw pointer must not be used after that.
  Handle<GameObject> handle(go);
  anim->Play("attack", -1, 0.f);
  PlayerLoop::Step(3.f);
  EXPECT_EQ(Names(), std::vector<std::string>{"start"});
  // Unlike a state change, destroying the object also keeps the current event from the behaviours
  // after the one that handled it.
  EXPECT_TRUE(secondEvents.empty());
  EXPECT_FALSE(handle);
  PlayerLoop::Step(0.1f);  // no animator left to tick
}

TEST_F(AnimatorTest, OnlyEnabledBehavioursAndLiveAnimatorsTakePart) {
  auto* off = go->AddComponent<Recorder>();
  std::vector<Fired> offEvents;
  off->out = &offEvents;
  off->SetEnabled(false);
  anim->FireEvent("effect");  // direct, as tests and tools do
  EXPECT_EQ(Names(), std::vector<std::string>{"effect"});
  EXPECT_TRUE(offEvents.empty());

  anim->SetEnabled(false);
  // A disabled animator does not advance; had this second counted, idle's two steps would have
  // been recorded.
  Frames(10);
  EXPECT_EQ(events.size(), 1u);
  anim->SetEnabled(true);
  anim->speed = 0.5f;
  // 5 frames * 0.1 s * speed 0.5 gives 0.25 s, exactly on the step, which counts as reached.
  Frames(5);  // 0.25 s of idle: the first step
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(AnimatorTest, DisablingTheObjectResetsStateAndParameters) {
  anim->SetBool("die", true);
  Frames(2);
  ASSERT_EQ(anim->currentStateName(), "die");
  go->SetActive(false);
  Frames(5);
  go->SetActive(true);
  EXPECT_EQ(anim->currentStateName(), "idle");
  // If the bool outlived the reset, the next frame would go straight back to die.
  EXPECT_FALSE(anim->GetBool("die"));

  // Setting the playing controller again keeps the state; another one starts afresh.
  anim->SetBool("die", true);
  Frames(1);
  anim->SetController(anim->runtimeAnimatorController());
  EXPECT_EQ(anim->currentStateName(), "die");
  // This controller has the same contents but is a new object: identity decides whether the state
  // is kept.
  anim->SetController(SoldierController());
  EXPECT_EQ(anim->currentStateName(), "idle");

  // With this flag set, the same off-and-on cycle keeps die playing.
  anim->keepAnimatorStateOnDisable = true;
  anim->SetBool("die", true);
  Frames(1);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(anim->currentStateName(), "die");
}

TEST(AnimatorControllerTest, FaultyPartsAreLoggedAndLeftOut) {
  PlayerLoop::Reset();
  std::vector<std::string> errors;
  // The handler writes to the local list by reference, so it has to be removed before the list
  // goes out of scope.
  auto token =
      Application::AddLogMessageReceived([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Error) errors.push_back(m);
      });
  AnimatorControllerData data;
  data.defaultState = "missing";
  data.parameters = {{"go", AnimatorControllerParameterType::Bool}};
  data.states = {{"walk", "nowhere", 1.f}};
  data.transitions = {
      {"idle", "ghost", {{AnimatorConditionMode::If, "go", 0.f}}, std::nullopt},
      {"idle", "walk", {{AnimatorConditionMode::If, "unknown", 0.f}}, std::nullopt},
      {"idle", "walk", {}, std::nullopt},
      {"any", "walk", {}, 0.5f},
      {"idle", "walk", {{AnimatorConditionMode::If, "go", 0.f}}, std::nullopt},
  };
  auto c = RuntimeAnimatorController::Create("Broken",
                                             {{"idle", 1.f, true, {{"late", 5.f}, {"early", 0.1f}}},
                                              {"idle", 2.f, false, {}},
                                              {"zero", 0.f, false, {}}},
                                             data);
  Application::RemoveHandler(token);
  // 9 problems: late event, duplicate clip, zero length, missing clip, ghost state, unknown
  // parameter, no condition, exit time from any, missing default.
  EXPECT_EQ(errors.size(), 9u);
  for (auto& e : errors) EXPECT_NE(e.find("Broken"), std::string::npos) << e;
  // The second "idle" is dropped and the first kept; "zero" stays, with a length above 0 put in
  // place of its own.
  ASSERT_EQ(c->clips().size(), 2u);
  EXPECT_EQ(c->clips()[0].events.front().name, "early");   // sorted
  EXPECT_FLOAT_EQ(c->clips()[0].events.back().time, 1.f);  // clamped into the clip
  EXPECT_GT(c->clips()[1].length, 0.f);
  // Of the five transitions only the last has known states, a known parameter and a condition.
  EXPECT_EQ(c->transitions().size(), 1u);
  // With its default state missing, the controller falls back to idle.
  EXPECT_EQ(c->states()[c->defaultState()].name, "idle");
  // The state without its clip still plays, as an empty one-second state.
  GameObject* go = GameObject::Create("x");
  auto* a = go->AddComponent<Animator>();
  a->SetController(c);
  // The one surviving transition leads to the state whose clip does not exist, so this plays it.
  a->SetBool("go", true);
  PlayerLoop::Step(0.5f);
  EXPECT_EQ(a->currentStateName(), "walk");
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().length, 1.f);
  PlayerLoop::Reset();
}

TEST(AnimatorControllerTest, OverridesReplaceClipsAndKeepTheStateMachine) {
  PlayerLoop::Reset();
  auto base = SoldierController();
  // Only attack is replaced, with a clip of 0.4 s instead of 0.8 s; the states and transitions
  // come from the base controller.
  auto moto = base->WithOverrides("Soldier_Moto", {{"attack", 0.4f, false, {{"end", 0.4f}}}});
  EXPECT_EQ(moto->states().size(), base->states().size());
  EXPECT_EQ(moto->transitions().size(), base->transitions().size());
  GameObject* go = GameObject::Create("x");
  auto* a = go->AddComponent<Animator>();
  a->SetController(moto);
  a->Play("attack", -1, 0.f);
  // The state kept its name but takes its length from the replacement clip.
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().length, 0.4f);
  // The free function and the animator's own must agree, or a hash from one would not find a
  // parameter through the other.
  EXPECT_EQ(StringToHash("attack1"), Animator::StringToHash("attack1"));
  EXPECT_NE(StringToHash("attack1"), StringToHash("attack2"));
  PlayerLoop::Reset();
}

}  // namespace
