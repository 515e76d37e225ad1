/*
 * Tests two kinds of scene-bound singleton: what happens on first access, with a copy already
 * placed in the scene, with a second copy, and after destruction. Counters in the two small test
 * classes record which lifecycle calls really ran. The instances are kept in static state that
 * outlives a test, so the fixture resets the loop, both classes and the static counter on each
 * side. Adding a component runs its Awake at once, while Start, Update and destruction wait for a
 * step.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/script/PlayerLoop.h"
#include "foundation/MonoSingleton.h"
#include "foundation/QMonoSingleton.h"

namespace game {
namespace {

class Board : public MonoSingleton<Board> {
 public:
  int awakes = 0;
  int enables = 0;
  int starts = 0;
  int updates = 0;
  void Awake() override {
    ++awakes;
    // An override must pass the call on, because the base Awake is where a second copy is
    // detected. The counter goes first so that a rejected copy is counted as well.
    MonoSingleton<Board>::Awake();
  }
  void OnEnable() override { ++enables; }
  void Start() override { ++starts; }  // the board's set-up
  void Update() override { ++updates; }
};

class Bridge : public QMonoSingleton<Bridge> {
 public:
  void Init() override { ++inits; }
  // Static, because the tests count initialisations across several instances and not within one.
  static inline int inits = 0;
};

class SceneSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerLoop::Reset();
    Board::ResetForTests();
    Bridge::ResetForTests();
    Bridge::inits = 0;
  }
  void TearDown() override {
    engine::PlayerLoop::Reset();
    Board::ResetForTests();
    Bridge::ResetForTests();
  }
  test::LogCapture log;
};

TEST_F(SceneSingletonTest, MonoSingletonCreatesItsObjectOnce) {
  Board* a = Board::GetInstance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->gameObject()->name(), "MonoSingleton_game::(anonymous namespace)::Board");
  EXPECT_EQ(Board::GetInstance(), a);
  EXPECT_EQ(a->awakes, 1);
}

TEST_F(SceneSingletonTest, MonoSingletonFindsOneInTheScene) {
  engine::GameObject* go = engine::GameObject::Create("Field");
  Board* placed = go->AddComponent<Board>();
  Board::ResetForTests();  // as if GetInstance ran before the component's Awake
  EXPECT_EQ(Board::GetInstance(), placed);
  // No object with the generated name exists, so the lookup adopted the placed component instead
  // of creating another.
  EXPECT_EQ(engine::GameObject::Find("MonoSingleton_game::(anonymous namespace)::Board"), nullptr);
}

TEST_F(SceneSingletonTest, SecondMonoSingletonDestroysItselfWithoutRunning) {
  Board* first = Board::GetInstance();
  engine::GameObject* go = engine::GameObject::Create("Other");
  engine::Handle<Board> second = go->AddComponent<Board>();
  EXPECT_EQ(log.CountContaining(LogKind::Error, "MonoSingleton is already exist"), 1u);
  EXPECT_TRUE(second.IsPendingDestroy());
  // The copy is rejected during Awake, early enough that its OnEnable is never called.
  EXPECT_EQ(second->enables, 0);
  // Starting at -1 separates "the hook never saw the object" from a real count of 0.
  int secondStarts = -1, secondUpdates = -1;
  // The object is gone once the step returns, so its counters have to be read from inside the
  // frame, after updates and before destruction.
  engine::PlayerLoop::AddHook(engine::Phase::EndOfFrame, [&](float) {
    if (second) {
      secondStarts = second->starts;
      secondUpdates = second->updates;
    }
  });
  engine::PlayerLoop::Step(1.f / 30);
  EXPECT_EQ(secondStarts, 0);
  EXPECT_EQ(secondUpdates, 0);
  EXPECT_FALSE(second);
  EXPECT_EQ(Board::GetInstance(), first);
  EXPECT_EQ(first->starts, 1);
  // The surviving instance is unaffected: its Start and first Update both ran in that same step.
  EXPECT_EQ(first->updates, 1);
}

TEST_F(SceneSingletonTest, MonoSingletonIsRecreatedAfterDestruction) {
  engine::Handle<Board> first = Board::GetInstance();
  engine::Destroy(first->gameObject());
  engine::PlayerLoop::Step(1.f / 30);
  ASSERT_FALSE(first);
  Board* next = Board::GetInstance();
  ASSERT_NE(next, nullptr);
}

TEST_F(SceneSingletonTest, QMonoSingletonMakesATemporaryInstanceAndInitsOnce) {
  EXPECT_FALSE(Bridge::isTemporaryInstance());
  Bridge* b = Bridge::Instance();
  ASSERT_NE(b, nullptr);
  // The flag is set because no component was found in the scene and one had to be made up.
  EXPECT_TRUE(Bridge::isTemporaryInstance());
  EXPECT_EQ(b->gameObject()->name(), "Temp Instance of game::(anonymous namespace)::Bridge");
  EXPECT_EQ(log.CountContaining(LogKind::Warning, "a temporary one is created."), 1u);
  EXPECT_EQ(Bridge::Instance(), b);
  EXPECT_EQ(Bridge::inits, 1);
  // The temporary object sits in the scene that is kept across loads, so a scene change does not
  // destroy it.
  EXPECT_EQ(b->gameObject()->scene().name(), "DontDestroyOnLoad");
}

TEST_F(SceneSingletonTest, QMonoSingletonSecondInstanceAndQuit) {
  engine::GameObject* go = engine::GameObject::Create("VelmoExtension");
  Bridge* placed = go->AddComponent<Bridge>();
  // A component already in the scene is used as it is, so the temporary flag stays false.
  EXPECT_EQ(Bridge::Instance(), placed);
  EXPECT_FALSE(Bridge::isTemporaryInstance());
  engine::Handle<Bridge> extra = engine::GameObject::Create("Extra")->AddComponent<Bridge>();
  EXPECT_EQ(log.CountContaining(LogKind::Error, "is already exist! Destroying self..."), 1u);
  engine::PlayerLoop::Step(1.f / 30);
  EXPECT_FALSE(extra);
  // The rejected extra copy does not run Init.
  EXPECT_EQ(Bridge::inits, 1);

  // Quit is signalled before the object is destroyed, as at the end of a run. Asking again still
  // gives an instance rather than null.
  placed->OnApplicationQuit();
  engine::Destroy(go);
  engine::PlayerLoop::Step(1.f / 30);
  Bridge* again = Bridge::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Bridge::inits, 1);  // Init ran once for the run

  // The registry reset also clears the record that Init has run, which is why the next access
  // raises the count to 2. The loop is reset as well, so that the old object cannot be found in
  // the scene.
  SingletonRegistry::ResetAll();  // a fresh run for the next test
  EXPECT_FALSE(Bridge::isTemporaryInstance());
  engine::PlayerLoop::Reset();
  Bridge::Instance();
  EXPECT_EQ(Bridge::inits, 2);
}

}  // namespace
}  // namespace game
