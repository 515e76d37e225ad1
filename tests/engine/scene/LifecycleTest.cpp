/*
 * Pins down the scene object model: when component callbacks run, when destruction takes effect,
 * and how copies, parents and world poses behave. Tests build objects, advance the static
 * PlayerLoop one frame at a time and compare the callback lines that probes append to a shared
 * log. Adding a component to an active object runs Awake and OnEnable during the call, while Start
 * and Update wait for a frame. Destroy marks its target and the removal comes at the end of a
 * frame, so tests hold handles, which turn empty, rather than raw pointers. Copies are made by
 * Instantiate, either from a registered template function or from a live object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Scene.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/script/PlayerLoop.h"

using namespace engine;

namespace {
// Shared by the probes in a test, so the order of entries also shows the order between different
// objects. SetUp empties it.
std::vector<std::string> gLog;

// Writes one line per callback in the form tag:Callback, so several probes can be told apart in
// one log.
struct Probe : Cloneable<Probe, MonoBehaviour> {
  std::string tagName;
  explicit Probe(std::string t = "p") : tagName(std::move(t)) {}
  void Awake() override { gLog.push_back(tagName + ":Awake"); }
  void OnEnable() override { gLog.push_back(tagName + ":OnEnable"); }
  void Start() override { gLog.push_back(tagName + ":Start"); }
  void Update() override { gLog.push_back(tagName + ":Update"); }
  void LateUpdate() override { gLog.push_back(tagName + ":LateUpdate"); }
  void OnDisable() override { gLog.push_back(tagName + ":OnDisable"); }
  void OnDestroy() override { gLog.push_back(tagName + ":OnDestroy"); }
};

// Adds the result of the comparison as 0 or 1, so only whole entries match and a prefix does not
// count.
int Count(const std::string& entry) {
  int n = 0;
  for (auto& e : gLog) n += e == entry;
  return n;
}

class SceneTest : public ::testing::Test {
 protected:
  // The log is cleared after Reset, so lines written by probes that Reset might tear down cannot
  // reach the new test.
  void SetUp() override {
    PlayerLoop::Reset();
    gLog.clear();
  }
  void TearDown() override { PlayerLoop::Reset(); }
  void Frame() { PlayerLoop::Step(1.f / 30.f); }
};
}  // namespace

TEST_F(SceneTest, LifecycleRunsInOrder) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Probe>("a");
  EXPECT_EQ(gLog, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  Frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                            "a:LateUpdate"}));
  gLog.clear();
  // No frame has run since the clear, so OnDisable and OnDestroy must be the only new lines. An
  // Update here would mean that a waiting object still takes part in the frame.
  Destroy(go);
  Frame();  // waiting to be destroyed: no more updates
  EXPECT_EQ(gLog, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

// Destroys itself in Awake, as a second copy of a scene singleton does.
struct Duplicate : Probe {
  Duplicate() : Probe("dup") {}
  void Awake() override {
    // Logs first, so the test can tell that Awake ran before the object was marked.
    Probe::Awake();
    Destroy(this);
  }
};

TEST_F(SceneTest, BehaviourWaitingToBeDestroyedIsInert) {
  // Destroyed in its own Awake: no enable, start or update, and no disable for the enable it
  // never had.
  Handle<Duplicate> dup = GameObject::Create("D")->AddComponent<Duplicate>();
  // Awake ran inside AddComponent, so the mark is already there before a frame has passed.
  EXPECT_TRUE(dup.IsPendingDestroy());
  // Destroyed before its first frame, and re-enabled while waiting.
  GameObject* early = GameObject::Create("E");
  auto* e = early->AddComponent<Probe>("early");
  // This call writes the single early:OnDisable line. Enabling again after Destroy must not log a
  // second OnEnable, and the removal must not log a second OnDisable.
  e->SetEnabled(false);
  Destroy(early);
  e->SetEnabled(true);
  // A child added under the waiting object after the Destroy call.
  GameObject::Create("C", early->transform())->AddComponent<Probe>("child");
  Frame();
  EXPECT_FALSE(dup);
  // The child logs Awake without OnEnable because its parent was already waiting. The three
  // OnDestroy lines come together when the frame ends.
  EXPECT_EQ(gLog, (std::vector<std::string>{"dup:Awake", "early:Awake", "early:OnEnable",
                                            "early:OnDisable", "child:Awake", "dup:OnDestroy",
                                            "early:OnDestroy", "child:OnDestroy"}));
}

TEST_F(SceneTest, DelayedDestroyUpdatesUntilItsFrame) {
  GameObject* go = GameObject::Create("A");
  Handle<Probe> p = go->AddComponent<Probe>("a");
  Destroy(go, 0.1f);
  // The loop also stops once the handle is empty, and at most three frames run. Start and two
  // updates happen in frames 1 and 2; frame 3 reaches the delay and must not update the object,
  // hence the counts of 2 below.
  for (int i = 0; i < 3 && p; ++i) Frame();  // 0.1 s is reached in the third frame
  EXPECT_FALSE(p);
  EXPECT_EQ(Count("a:Start"), 1);
  EXPECT_EQ(Count("a:Update"), 2);
  EXPECT_EQ(Count("a:LateUpdate"), 2);
  EXPECT_EQ(Count("a:OnDestroy"), 1);
}

TEST_F(SceneTest, InactiveObjectAwakesOnFirstActivation) {
  GameObject* go = GameObject::Create("A");
  // Switched off before the component is added, because on an active object AddComponent would run
  // Awake straight away.
  go->SetActive(false);
  go->AddComponent<Probe>("a");
  EXPECT_TRUE(gLog.empty());
  Frame();
  EXPECT_TRUE(gLog.empty());
  go->SetActive(true);
  EXPECT_EQ(gLog, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  // Switching off and on again repeats OnEnable but not Awake, which runs once in a component's
  // life. The two activations give two OnEnable lines with one OnDisable between them.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Count("a:Awake"), 1);
  EXPECT_EQ(Count("a:OnEnable"), 2);
  EXPECT_EQ(Count("a:OnDisable"), 1);
}

TEST_F(SceneTest, DisabledBehaviourAwakesButDoesNotStartOrUpdate) {
  GameObject* go = GameObject::Create("A");
  auto* p = go->AddComponent<Probe>("a");
  // Awake and OnEnable have already run inside AddComponent. Disabling before the first frame
  // holds Start back, and it is made up for in the first frame after enabling.
  p->SetEnabled(false);
  Frame();
  EXPECT_EQ(Count("a:Start"), 0);
  EXPECT_EQ(Count("a:Update"), 0);
  p->SetEnabled(true);
  Frame();
  EXPECT_EQ(Count("a:Start"), 1);
  EXPECT_EQ(Count("a:Update"), 1);
}

// Adds a probe from inside the update pass, once only, so the counts for b in the second frame
// belong to a single object.
struct Spawner : MonoBehaviour {
  bool spawned = false;
  void Update() override {
    if (spawned) return;
    spawned = true;
    GameObject::Create("B")->AddComponent<Probe>("b");
  }
};

TEST_F(SceneTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject::Create("A")->AddComponent<Spawner>();
  Frame();
  // Awake runs within AddComponent even in the middle of an update pass, but the new component
  // must not join the pass that is under way.
  EXPECT_EQ(Count("b:Awake"), 1);
  EXPECT_EQ(Count("b:Start"), 0);
  EXPECT_EQ(Count("b:Update"), 0);
  Frame();
  EXPECT_EQ(Count("b:Start"), 1);
  EXPECT_EQ(Count("b:Update"), 1);
  // Start comes before that first Update.
  auto start = std::find(gLog.begin(), gLog.end(), "b:Start");
  auto update = std::find(gLog.begin(), gLog.end(), "b:Update");
  EXPECT_LT(start, update);
}

// Requests the destruction in Update and looks at the victim again in LateUpdate of the same
// frame. It stores what it saw, because by the time Step returns the victim is gone and the test
// could no longer observe the waiting state.
struct Killer : MonoBehaviour {
  Handle<GameObject> victim;
  bool seenPendingInLate = false;
  bool aliveInLate = false;
  void Update() override {
    // From the second frame on the handle is empty, so nothing is destroyed again.
    if (victim) {
      Destroy(victim);
      Destroy(victim);  // twice: still destroyed once
    }
  }
  void LateUpdate() override {
    aliveInLate = victim.IsAlive();
    seenPendingInLate = victim.IsPendingDestroy();
  }
};

TEST_F(SceneTest, DestroyTakesEffectAtEndOfFrameOnceWithChildren) {
  GameObject* parent = GameObject::Create("P");
  parent->AddComponent<Probe>("parent");
  GameObject* child = GameObject::Create("C", parent->transform());
  child->AddComponent<Probe>("child");
  // Handles to the child and its component show that destroying the parent takes the whole subtree
  // with it.
  Handle<GameObject> childHandle = child;
  Handle<Probe> probe = child->GetComponent<Probe>();
  auto* killer = GameObject::Create("K")->AddComponent<Killer>();
  killer->victim = parent;
  bool afterFrameGone = false;
  // PostFrame comes after the end-of-frame removal, so both handles must already be empty when the
  // hook runs.
  PlayerLoop::AddHook(Phase::PostFrame, [&](float) { afterFrameGone = !childHandle && !probe; });
  Frame();
  // Still there (pending) in the same frame's LateUpdate, gone once the frame ended.
  EXPECT_TRUE(killer->aliveInLate);
  EXPECT_TRUE(killer->seenPendingInLate);
  EXPECT_TRUE(afterFrameGone);
  EXPECT_FALSE(killer->victim);
  EXPECT_EQ(Count("parent:OnDestroy"), 1);
  EXPECT_EQ(Count("child:OnDestroy"), 1);
  EXPECT_EQ(Count("child:OnDisable"), 1);
  // Another frame shows that the removal is not repeated and OnDestroy stays at one.
  Frame();
  EXPECT_EQ(Count("parent:OnDestroy"), 1);
}

TEST_F(SceneTest, DestroyImmediateAndDelayedDestroy) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Probe>("a");
  Handle<GameObject> ha = a;
  // Works without a frame: the handle is empty and OnDestroy is logged as soon as the call
  // returns.
  DestroyImmediate(a);
  EXPECT_FALSE(ha);
  EXPECT_EQ(Count("a:OnDestroy"), 1);

  Handle<GameObject> hb = GameObject::Create("B");
  Destroy(hb.Get(), 0.5f);
  // Fourteen frames make about 0.467 s, short of the 0.5 s delay. The object still exists and its
  // handle tests true, yet it already reports the pending destroy.
  for (int i = 0; i < 14; ++i) Frame();
  EXPECT_TRUE(hb);
  EXPECT_TRUE(hb.IsPendingDestroy());
  Frame();  // 15 frames = 0.5 s
  EXPECT_FALSE(hb);
}

TEST_F(SceneTest, DestroyComponentAndRefusedTransform) {
  GameObject* a = GameObject::Create("A");
  Handle<Probe> p = a->AddComponent<Probe>("a");
  // An object cannot lose its transform, so this request is refused while the one for the probe
  // goes through. The object itself survives both.
  Destroy(a->transform());
  Destroy(p.Get());
  Frame();
  EXPECT_FALSE(p);
  EXPECT_NE(a->transform(), nullptr);
  EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(Count("a:OnDestroy"), 1);
}

TEST_F(SceneTest, ReparentingKeepsWorldPose) {
  GameObject* p = GameObject::Create("P");
  p->transform()->SetPosition({10, 0, 0});
  p->transform()->SetLocalScale({2, 2, 2});
  p->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  GameObject* c = GameObject::Create("C");
  c->transform()->SetPosition({1, 2, 3});
  // By default SetParent keeps the world pose and recomputes the local one. Under a parent with
  // scale 2, the local scale becomes 0.5 so that lossyScale stays at 1.
  c->transform()->SetParent(p->transform());
  EXPECT_EQ(c->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(c->transform()->lossyScale(), Vector3(1, 1, 1));
  // Keeping the local values instead moves it with the parent.
  GameObject* d = GameObject::Create("D");
  d->transform()->SetLocalPosition({1, 0, 0});
  d->transform()->SetParent(p->transform(), false);
  EXPECT_EQ(d->transform()->localPosition(), Vector3(1, 0, 0));
  // The local point (1, 0, 0) is scaled by 2 to (2, 0, 0), turned to (0, 0, -2) and then moved by
  // the parent's (10, 0, 0). InverseTransformPoint undoes these steps in reverse order.
  EXPECT_EQ(d->transform()->position(), Vector3(10, 0, -2));  // +90 about y: x -> -z
  EXPECT_EQ(p->transform()->InverseTransformPoint(d->transform()->position()), Vector3(1, 0, 0));
  // No cycles.
  EXPECT_FALSE(p->transform()->SetParent(c->transform()));
}

TEST_F(SceneTest, FindByNameAndPath) {
  GameObject* main = GameObject::Create("GameMain");
  GameObject* hero = GameObject::Create("HeroModel", main->transform());
  GameObject* cam = GameObject::Create("Camera", hero->transform());
  // A path is followed from a root object, with or without the leading slash, while a single name
  // is found at depth too.
  EXPECT_EQ(GameObject::Find("GameMain/HeroModel/Camera"), cam);
  EXPECT_EQ(GameObject::Find("/GameMain/HeroModel"), hero);
  EXPECT_EQ(GameObject::Find("Camera"), cam);
  EXPECT_EQ(main->transform()->Find("HeroModel/Camera"), cam->transform());
  EXPECT_EQ(GameObject::Find("GameMain/Nope"), nullptr);
  EXPECT_EQ(GameObject::Find(""), nullptr);
  // Switching off the middle object hides the camera from the default search, although the
  // camera's own flag is still on. Passing true includes inactive objects.
  hero->SetActive(false);
  EXPECT_EQ(GameObject::Find("GameMain/HeroModel/Camera"), nullptr);
  EXPECT_EQ(GameObject::Find("Camera", true), cam);
  EXPECT_EQ(main->transform()->Find("HeroModel/Camera"), cam->transform());  // inactive too
}

TEST_F(SceneTest, SiblingOrder) {
  GameObject* p = GameObject::Create("P");
  GameObject* a = GameObject::Create("a", p->transform());
  GameObject* b = GameObject::Create("b", p->transform());
  GameObject* c = GameObject::Create("c", p->transform());
  // The order goes from a, b, c to c, a, b here, then to c, b, a when a moves last. Index 99 is
  // clamped to the last place, 2, which gives c, a, b.
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(p->transform()->GetChild(0), c->transform());
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
  b->transform()->SetSiblingIndex(99);
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
  // An index past the last child gives null, so callers can probe without checking childCount.
  EXPECT_EQ(p->transform()->GetChild(3), nullptr);
}

TEST_F(SceneTest, ComponentLookupInChildrenAndParents) {
  GameObject* p = GameObject::Create("P");
  GameObject* c = GameObject::Create("C", p->transform());
  auto* probe = c->AddComponent<Probe>("c");
  EXPECT_EQ(p->GetComponentInChildren<Probe>(), probe);
  // The search upwards begins at the object itself, so c gets its own transform and not that of p.
  EXPECT_EQ(c->GetComponentInParent<Transform>(), c->transform());
  c->SetActive(false);
  EXPECT_EQ(p->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(p->GetComponentInChildren<Probe>(true), probe);
  EXPECT_EQ(p->GetComponentsInChildren<Probe>(true).size(), 1u);
  // Layer 31 is the highest accepted; 32 is refused and reported through the return value.
  EXPECT_FALSE(p->SetLayer(32));
  EXPECT_TRUE(p->SetLayer(31));
}

TEST_F(SceneTest, TemplatesCloneNamingAndUnknownName) {
  // The function builds onto a root that already exists, so it only adds components and children.
  Prefabs::Register("Hero_01", [](GameObject& root) {
    root.AddComponent<Probe>("root");
    GameObject::Create("Weapon", root.transform())->AddComponent<Probe>("weapon");
  });
  GameObject* parent = GameObject::Create("Board");
  Handle<GameObject> hero = Instantiate("hero_01", parent->transform());
  ASSERT_TRUE(hero);
  // The request was hero_01, but the name comes from the registered spelling with the suffix
  // added.
  EXPECT_EQ(hero->name(), "Hero_01(Clone)");
  EXPECT_EQ(hero->transform()->parent(), parent->transform());
  EXPECT_NE(hero->transform()->Find("Weapon"), nullptr);
  // Awake runs once the whole copy stands, parents first.
  EXPECT_EQ(gLog, (std::vector<std::string>{"root:Awake", "root:OnEnable", "weapon:Awake",
                                            "weapon:OnEnable"}));
  // An unknown name gives an empty handle and no exception.
  Handle<GameObject> none = Instantiate("NoSuchThing");
  EXPECT_FALSE(none);
}

// Carries one handle meant to point into the copied tree, one meant to point out of it, and a
// plain value, which are the cases a copy has to treat differently.
struct Linked : Cloneable<Linked, MonoBehaviour> {
  Handle<Transform> inside;
  Handle<GameObject> outside;
  int value = 0;
};

TEST_F(SceneTest, CopyOfLiveObjectRetargetsInnerHandles) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* item = GameObject::Create("Item");
  GameObject* label = GameObject::Create("Label", item->transform());
  auto* l = item->AddComponent<Linked>();
  // The label lies under item, so the copy must point to its own label. The outside object is not
  // part of the copied tree, so that handle keeps its target, even though the copy is placed
  // beneath it.
  l->inside = label->transform();
  l->outside = outside;
  l->value = 7;
  item->SetActive(false);  // templates in a list usually sit inactive
  Handle<GameObject> copy = Instantiate(item, outside->transform());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name(), "Item(Clone)");
  // The copy takes over the inactive flag of the original and does not switch itself on.
  EXPECT_FALSE(copy->activeSelf());
  auto* cl = copy->GetComponent<Linked>();
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(cl->value, 7);
  EXPECT_EQ(cl->inside.Get(), copy->transform()->Find("Label"));
  EXPECT_NE(cl->inside.Get(), label->transform());
  EXPECT_EQ(cl->outside.Get(), outside);
}

// Derives from a copyable class without being Cloneable itself.
struct LinkedMore : Linked {};

TEST_F(SceneTest, ComponentsThatCannotBeCopiedWholeAreLeftOutWithAnError) {
  std::vector<std::string> errors;
  // Errors are collected from the log callback, since copying goes on and reports a component it
  // leaves out instead of failing.
  Application::AddLogMessageReceived([&](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Error) errors.push_back(m);
  });
  struct Plain : MonoBehaviour {};
  GameObject* item = GameObject::Create("Item");
  item->AddComponent<Plain>();
  // LinkedMore inherits a Clone that makes a plain Linked, so the copy would silently lose the
  // derived type. It is dropped, not sliced.
  item->AddComponent<LinkedMore>();
  Handle<GameObject> copy = Instantiate(item);
  ASSERT_TRUE(copy);
  // MonoBehaviour is the base of both components, so null here means that neither reached the
  // copy, not even as a Linked.
  EXPECT_EQ(copy->GetComponent<MonoBehaviour>(), nullptr);
  // One error per component, in the order they were added to the item.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("cannot be copied"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("LinkedMore) is copied only as its base class"), std::string::npos)
      << errors[1];
}

TEST_F(SceneTest, SceneLoadKeepsDontDestroyOnLoad) {
  GameObject* keep = GameObject::Create("Keep");
  // Exempts the object from the clearing that a scene load does; the object called Gone has no
  // such mark.
  DontDestroyOnLoad(keep);
  Handle<GameObject> gone = GameObject::Create("Gone");
  SceneManager::RegisterScene("Battle", [](Scene) { GameObject::Create("Arena"); });
  // The load is complete when the call returns. The checks below run without a frame in between,
  // so the old object is already gone and the registered function has built Arena.
  EXPECT_TRUE(SceneManager::LoadScene("Battle"));
  EXPECT_FALSE(gone);
  EXPECT_EQ(GameObject::Find("Keep"), keep);
  EXPECT_NE(GameObject::Find("Arena"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Battle");
}

TEST_F(SceneTest, ThrowingCallbackIsReportedAndFrameGoesOn) {
  struct Thrower : MonoBehaviour {
    // The exception must be caught around this one callback. If it escaped, it would leave Step
    // and the probe on the other object could miss its Update.
    void Update() override { throw std::runtime_error("boom"); }
  };
  std::vector<LogType> types;
  Application::AddLogMessageReceived(
      [&](const std::string&, const std::string&, LogType t) { types.push_back(t); });
  GameObject::Create("T")->AddComponent<Thrower>();
  GameObject::Create("A")->AddComponent<Probe>("a");
  Frame();
  EXPECT_EQ(Count("a:Update"), 1);
  // The throw is logged once, as an Exception and not as an ordinary Error.
  ASSERT_EQ(types.size(), 1u);
  EXPECT_EQ(types[0], LogType::Exception);
}

TEST_F(SceneTest, ReparentingUnderInactiveParentDisables) {
  GameObject* hidden = GameObject::Create("HomeScene");
  hidden->SetActive(false);
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Probe>("a");
  // Moving under an inactive parent disables the probe although its object's own active flag has
  // not changed. Activating the parent is then enough to enable it again.
  a->transform()->SetParent(hidden->transform());
  EXPECT_EQ(Count("a:OnDisable"), 1);
  EXPECT_FALSE(a->activeInHierarchy());
  hidden->SetActive(true);
  // The first OnEnable came from AddComponent, the second from activating the parent.
  EXPECT_EQ(Count("a:OnEnable"), 2);
  EXPECT_EQ(FindObjectOfType<Probe>(), a->GetComponent<Probe>());
}

TEST_F(SceneTest, FailingTemplateGivesEmptyHandleAndNoCallbacks) {
  // The function throws after the probe was added. Callbacks wait until the build is complete, so
  // Awake must not be logged for the half-built object.
  Prefabs::Register("Broken", [](GameObject& root) {
    root.AddComponent<Probe>("broken");
    throw std::runtime_error("bad template");
  });
  EXPECT_FALSE(Instantiate("BROKEN"));
  EXPECT_EQ(Count("broken:Awake"), 0);
  // The search includes inactive objects, so this shows that the partly built root was removed and
  // not merely hidden.
  EXPECT_EQ(GameObject::Find("Broken", true), nullptr);
  EXPECT_FALSE(Prefabs::Register("", [](GameObject&) {}));
}

namespace {
// A transform with an extra field and its own Clone, which keeps the derived type when an object
// is copied.
struct WideTransform : Transform {
  float width = 0.f;
  int parentChanges = 0;
  WideTransform() = default;
  // Leaves parentChanges at 0, so the counter of a copy shows only what happened to the copy
  // itself.
  WideTransform(const WideTransform& o) : Transform(o), width(o.width) {}
  std::unique_ptr<Component> Clone() const override {
    return std::unique_ptr<Component>(new WideTransform(*this));
  }
  void OnParentChanged(Transform*) override { ++parentChanges; }
};
}  // namespace

TEST_F(SceneTest, TransformSubclassSwapsInAndSurvivesCopies) {
  GameObject* panel = GameObject::Create("Panel");
  GameObject* item = GameObject::Create("Item", panel->transform());
  GameObject::Create("Icon", item->transform());
  item->transform()->SetLocalPosition({3, 4, 0});
  // Adding a Transform subclass replaces the object's transform and does not add a second one. The
  // parent, the child, the sibling place and the local pose must all pass to the new transform,
  // and code should fetch transform() anew after this call.
  auto* wide = item->AddComponent<WideTransform>();
  EXPECT_EQ(item->transform(), wide);
  EXPECT_EQ(wide->parent(), panel->transform());
  EXPECT_EQ(wide->childCount(), 1);
  EXPECT_EQ(wide->localPosition(), Vector3(3, 4, 0));
  EXPECT_EQ(panel->transform()->GetChild(0), wide);
  wide->width = 120.f;
  Handle<GameObject> copy = Instantiate(item, panel->transform());
  ASSERT_TRUE(copy);
  auto* cw = dynamic_cast<WideTransform*>(copy->transform());
  ASSERT_NE(cw, nullptr);
  EXPECT_EQ(cw->width, 120.f);
  EXPECT_EQ(cw->localPosition(), Vector3(3, 4, 0));
  EXPECT_EQ(cw->childCount(), 1);
  // The link must hold in both directions: the copied child names the copied transform as its
  // parent, not the original.
  EXPECT_EQ(cw->GetChild(0)->parent(), cw);
  // The copy started at 0, so a count of at least 1 shows that placing it under the panel called
  // OnParentChanged.
  EXPECT_GE(cw->parentChanges, 1);
}

namespace {
// Copies by assignment in its copy constructor: its handles are retargeted all the same.
struct Assigning : MonoBehaviour {
  Handle<GameObject> child;
  std::vector<Handle<Transform>> cells;
  Assigning() = default;
  // The members are built empty and then assigned, so they first point at the original's children.
  // Retargeting has to reach them in this form as well, including the handles inside the vector.
  Assigning(const Assigning& o) : MonoBehaviour(o) {
    child = o.child;
    cells = o.cells;
  }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Assigning>(*this); }
};
}  // namespace

TEST_F(SceneTest, CopyRetargetsAssignedAndListedHandles) {
  GameObject* row = GameObject::Create("Row");
  GameObject* a = GameObject::Create("a", row->transform());
  GameObject* b = GameObject::Create("b", row->transform());
  auto* comp = row->AddComponent<Assigning>();
  comp->child = a;
  comp->cells = {a->transform(), b->transform()};
  Handle<GameObject> copy = Instantiate(row);
  auto* cc = copy->GetComponent<Assigning>();
  ASSERT_NE(cc, nullptr);
  // The expected target is looked up through the copy, so a handle still pointing at the
  // original's child would fail here.
  EXPECT_EQ(cc->child.Get(), copy->transform()->Find("a")->gameObject());
  ASSERT_EQ(cc->cells.size(), 2u);
  EXPECT_EQ(cc->cells[1].Get(), copy->transform()->Find("b"));
  // The original is untouched.
  EXPECT_EQ(comp->child.Get(), a);
}

// The world pose is kept between reads; every change that moves a transform in the world (its
// own pose, an ancestor's, a new parent, a swapped-in transform, a copy) is seen at the next read.
TEST_F(SceneTest, WorldPoseFollowsEveryChangeAfterItWasRead) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", root->transform());
  GameObject* leaf = GameObject::Create("Leaf", mid->transform());
  Transform* t = leaf->transform();
  mid->transform()->SetLocalPosition({0, 1, 0});
  t->SetLocalPosition({1, 0, 0});
  // This first read gives (0, 1, 0) + (1, 0, 0) and leaves a stored pose, so the changes below
  // test that it is renewed.
  EXPECT_EQ(t->position(), Vector3(1, 1, 0));

  root->transform()->SetLocalPosition({10, 0, 0});
  EXPECT_EQ(t->position(), Vector3(11, 1, 0));
  root->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  // Relative to the root the leaf is at (1, 1, 0). The turn makes that (0, 1, -1), and the root's
  // (10, 0, 0) is then added.
  EXPECT_EQ(t->position(), Vector3(10, 1, -1));
  EXPECT_EQ(t->rotation(), Quaternion::Euler(0, 90, 0));
  root->transform()->SetLocalScale({2, 2, 2});
  // Scaling comes before the turn: (2, 2, 0) becomes (0, 2, -2), then x gains 10.
  EXPECT_EQ(t->position(), Vector3(10, 2, -2));
  EXPECT_EQ(t->lossyScale(), Vector3(2, 2, 2));
  // Moving the leaf in the world goes through the parent's inverse, also kept.
  t->SetPosition({0, 0, 0});
  EXPECT_EQ(t->position(), Vector3(0, 0, 0));
  // The middle object rises from 1 to 3, and the root's scale doubles the 2 units, so the leaf
  // goes from world y 0 to 4. Its own local pose is not touched.
  mid->transform()->SetLocalPosition({0, 3, 0});
  EXPECT_EQ(t->position(), Vector3(0, 4, 0));

  // A new parent, none, and a parent whose own parent changes.
  GameObject* other = GameObject::Create("Other");
  other->transform()->SetLocalPosition({0, 0, 5});
  t->SetParent(other->transform(), false);
  EXPECT_EQ(t->position(), t->localPosition() + Vector3(0, 0, 5));
  const Vector3 kept = t->position();
  // Without a parent the local and world positions are the same, so keeping the world pose means
  // writing it into the local one.
  t->SetParent(nullptr, true);
  EXPECT_EQ(t->position(), kept);
  EXPECT_EQ(t->position(), t->localPosition());
  t->SetParent(mid->transform(), false);
  const Vector3 underMid = t->position();
  // The leaf's own parent stays the same here. The change sits one level higher and must still
  // reach the leaf's stored pose.
  mid->transform()->SetParent(other->transform(), false);
  EXPECT_EQ(t->position(), mid->transform()->TransformPoint(t->localPosition()));
  EXPECT_NE(t->position(), underMid);

  // A swapped-in transform and a copy place the children where their poses say.
  EXPECT_EQ(t->position(), Vector3(0, 3, 5) + t->localPosition());
  // The swap puts a new transform above mid, and the move to z 7 is made on that new one. The leaf
  // follows from z 5 to 7 only if mid is linked to the replacement.
  other->AddComponent<WideTransform>()->SetLocalPosition({0, 0, 7});
  EXPECT_EQ(t->position(), Vector3(0, 3, 7) + t->localPosition());
  Handle<GameObject> copy = Instantiate(mid, root->transform());
  ASSERT_TRUE(copy);
  // The copy keeps mid's local position (0, 3, 0) under its new parent, so its leaf sits at that
  // offset plus the leaf's local position, taken through the root's scale, turn and position.
  EXPECT_EQ(copy->transform()->GetChild(0)->position(),
            root->transform()->TransformPoint(Vector3(0, 3, 0) + t->localPosition()));
}
