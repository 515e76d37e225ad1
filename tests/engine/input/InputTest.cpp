#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/GUI.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/input/MouseEvents3D.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/script/PlayerLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Records the mouse callbacks a 3D object gets.
class Clickable : public MonoBehaviour {
 public:
  std::vector<std::string> calls;
  void OnMouseDown() override { calls.push_back("down"); }
  void OnMouseDrag() override { calls.push_back("drag"); }
  void OnMouseUp() override { calls.push_back("up"); }
  void OnMouseUpAsButton() override { calls.push_back("button"); }
};

// Records the UI events an element gets.
class Recorder : public MonoBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string> calls;
  void OnPointerDown(PointerEventData&) override { calls.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { calls.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { calls.push_back("click"); }
  void OnPointerEnter(PointerEventData&) override { calls.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { calls.push_back("exit"); }
  void OnBeginDrag(PointerEventData&) override { calls.push_back("begin"); }
  void OnDrag(PointerEventData&) override { calls.push_back("drag"); }
  void OnEndDrag(PointerEventData&) override { calls.push_back("end"); }
};

using Calls = std::vector<std::string>;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerLoop::Reset();
    Screen::SetResolution(1000, 2000);
    canvas = UI::CreateCanvas("Canvas");
    // A collider fills the left half of the screen.
    cube = GameObject::Create("Cube");
    clickable = cube->AddComponent<Clickable>();
    Handle<GameObject> c = cube;
    MouseEvents3D::SetRaycaster(
        [c](Vector2 p) -> GameObject* { return p.x < 500 ? c.Get() : nullptr; });
  }
  void TearDown() override {
    MouseEvents3D::SetRaycaster(nullptr);
    PlayerLoop::Reset();
  }
  static void Step(int n = 1) {
    for (int i = 0; i < n; ++i) PlayerLoop::Step(1.f / 30.f);
  }
  // A button with an image at a screen centre (x, y), 200 x 100, on `parent`.
  Button* MakeButton(const char* name, Transform* parent, float x, float y, int* clicks) {
    RectTransform* rt = UI::CreateElement(name, parent, {x - 500, y - 1000}, {200, 100});
    rt->gameObject()->AddComponent<Image>();
    auto* b = rt->gameObject()->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  Canvas* canvas = nullptr;
  GameObject* cube = nullptr;
  Clickable* clickable = nullptr;
};

}  // namespace

TEST_F(InputTest, APressOnAButtonOverAColliderReachesOnlyTheButton) {
  int clicks = 0;
  MakeButton("Btn", canvas->transform(), 200, 500, &clicks);
  InputDriver::Press(200, 500);
  Step();
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
  Step(2);
  InputDriver::Release(200, 500);
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(clickable->calls.empty());
  EXPECT_TRUE(InputDriver::TapElement(GameObject::Find("Canvas/Btn")));
  EXPECT_FALSE(InputDriver::TapElement(cube));
  Step();
  EXPECT_EQ(clicks, 2);
  clicks = 1;
  // The same collider beside the button takes the press.
  InputDriver::Tap(300, 900);
  Step();
  EXPECT_EQ(clickable->calls, (Calls{"down", "button", "up"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ClickFiresOnReleaseOverTheSameElementOnly) {
  int a = 0, b = 0;
  MakeButton("A", canvas->transform(), 700, 500, &a);
  MakeButton("B", canvas->transform(), 700, 800, &b);
  InputDriver::Press(700, 500);
  Step();
  EXPECT_EQ(a, 0);              // not on press
  InputDriver::Move(705, 800);  // a short move onto B: no drag handler, no drag
  InputDriver::Release(705, 800);
  Step();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  // Pressed and released on A, after wandering off and back.
  InputDriver::Press(700, 500);
  InputDriver::Move(900, 1500);
  Step();
  InputDriver::Release(710, 510);
  Step();
  EXPECT_EQ(a, 1);
  // A non-interactable button still takes the press but does not act.
  Button* dead = MakeButton("Dead", canvas->transform(), 700, 1200, &b);
  dead->SetInteractable(false);
  InputDriver::Tap(700, 1200);
  Step();
  EXPECT_EQ(b, 0);
}

TEST_F(InputTest, AHeldPressOnAColliderGetsDragCallsEveryFrame) {
  InputDriver::Press(100, 100);
  Step();
  EXPECT_EQ(clickable->calls, Calls{"down"});
  Step(3);  // held still
  InputDriver::Move(120, 140);
  Step();
  EXPECT_EQ(clickable->calls, (Calls{"down", "drag", "drag", "drag", "drag"}));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  // Released off the collider: up, but not as a button.
  InputDriver::Release(800, 100);
  Step();
  EXPECT_EQ(clickable->calls.back(), "up");
  EXPECT_EQ(std::count(clickable->calls.begin(), clickable->calls.end(), "button"), 0);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Step();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(clickable->calls.size(), 6u);
  // A collider destroyed while held is simply forgotten.
  InputDriver::Press(100, 100);
  Step();
  DestroyImmediate(cube);
  Step();
  InputDriver::Release(100, 100);
  Step();
}

TEST_F(InputTest, HigherCanvasSortingOrderTakesThePointer) {
  int low = 0, high = 0;
  Canvas* top = UI::CreateCanvas("Top", 5);
  MakeButton("High", top->transform(), 700, 500, &high);
  MakeButton("Low", canvas->transform(), 700, 500, &low);  // later in hierarchy, lower order
  InputDriver::Tap(700, 500);
  Step();
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
  // A nested canvas that overrides sorting goes over the top canvas.
  RectTransform* holder = UI::CreateElement("Nested", canvas->transform());
  auto* nested = holder->gameObject()->AddComponent<Canvas>();
  nested->overrideSorting = true;
  nested->sortingOrder = 10;
  holder->gameObject()->AddComponent<GraphicRaycaster>();
  int over = 0;
  MakeButton("Over", holder, 700, 500, &over);
  InputDriver::Tap(700, 500);
  Step();
  EXPECT_EQ(over, 1);
  EXPECT_EQ(high, 1);
  // Without a raycaster of its own, a nested canvas neither takes nor blocks the pointer.
  holder->gameObject()->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  InputDriver::Tap(700, 500);
  Step();
  EXPECT_EQ(high, 2);
  EXPECT_EQ(over, 1);
  // A switched-off canvas hides its branch.
  top->SetEnabled(false);
  InputDriver::Tap(700, 500);
  Step();
  EXPECT_EQ(high, 2);
  EXPECT_EQ(low, 1);
}

TEST_F(InputTest, CanvasGroupsThatDoNotBlockLetThePointerThrough) {
  int under = 0, overlay = 0;
  MakeButton("Under", canvas->transform(), 700, 500, &under);
  RectTransform* panel = UI::CreateElement("Panel", canvas->transform(), {}, {1000, 2000});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  MakeButton("Overlay", panel, 700, 500, &overlay);
  InputDriver::Tap(700, 500);
  Step();
  EXPECT_EQ(overlay, 1);
  group->blocksRaycasts = false;
  InputDriver::Tap(700, 500);
  Step();
  EXPECT_EQ(under, 1);
  EXPECT_EQ(overlay, 1);
  // A group that blocks but is not interactable keeps the press and does nothing.
  group->blocksRaycasts = true;
  group->interactable = false;
  InputDriver::Tap(700, 500);
  Step();
  EXPECT_EQ(under, 1);
  EXPECT_EQ(overlay, 1);
  // Over the group, nothing reaches the collider either.
  group->blocksRaycasts = false;
  auto* img = panel->gameObject()->AddComponent<Image>();
  (void)img;
  auto* inner = UI::CreateElement("Inner", canvas->transform(), {-400, 0}, {100, 100});
  inner->gameObject()->AddComponent<Image>()->raycastTarget = false;
  InputDriver::Tap(100, 1000);  // only a non-target image and a pass-through panel there
  Step();
  EXPECT_EQ(clickable->calls, (Calls{"down", "button", "up"}));
}

TEST_F(InputTest, PointerEventsBubbleAndDragsStartPastTheThreshold) {
  RectTransform* parentRt = UI::CreateElement("Card", canvas->transform(), {200, 0}, {300, 300});
  auto* rec = parentRt->gameObject()->AddComponent<Recorder>();
  RectTransform* child = UI::CreateElement("Face", parentRt, {}, {300, 300});
  child->gameObject()->AddComponent<Image>();
  InputDriver::Press(700, 1000);
  Step();
  EXPECT_EQ(rec->calls, (Calls{"enter", "down"}));
  InputDriver::Move(704, 1000);  // under the threshold
  Step();
  InputDriver::Move(730, 1000);
  InputDriver::Move(740, 1000);
  Step();
  InputDriver::Release(740, 1000);
  Step();
  // The element that took the press is the drag's own element: it still gets its click.
  EXPECT_EQ(rec->calls, (Calls{"enter", "down", "begin", "drag", "drag", "up", "click", "end"}));
  EXPECT_EQ(EventSystem::current()->pointerData().pointerDrag, nullptr);
  InputDriver::Move(100, 100);
  Step();
  EXPECT_EQ(rec->calls.back(), "exit");
}

TEST_F(InputTest, DraggingAButtonInAScrollViewScrollsAndDoesNotClick) {
  RectTransform* view = UI::CreateElement("View", canvas->transform(), {}, {400, 400});
  view->gameObject()->AddComponent<Image>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->inertia = false;
  RectTransform* content = UI::CreateElement("Content", view, {}, {400, 1200});
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 1200});
  scroll->content = content;
  int clicks = 0;
  MakeButton("Item", content, 500, 1100, &clicks);
  // Content top at screen 1200; the button sits 100 below it.
  Button* item = content->Find("Item")->gameObject()->GetComponent<Button>();
  auto* itemRt = dynamic_cast<RectTransform*>(item->transform());
  itemRt->SetAnchorMin({0.5f, 1});
  itemRt->SetAnchorMax({0.5f, 1});
  itemRt->SetAnchoredPosition({0, -100});
  Step();
  InputDriver::Press(500, 1100);
  Step();
  EXPECT_EQ(EventSystem::current()->pointerData().pointerPress, item->gameObject());
  InputDriver::Move(500, 1150);
  Step();
  InputDriver::Move(500, 1300);
  Step();
  InputDriver::Release(500, 1300);
  Step();
  EXPECT_EQ(clicks, 0);
  // The drag counts from where it began (past the threshold, at 1150).
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 150.f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f - 150.f / 800.f, 1e-4f);
}

TEST_F(InputTest, KeysAndTextArePolledPerFrame) {
  InputDriver::KeyDown(KeyCode::Return);
  InputDriver::TypeText("hi");
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(Input::GetKey(KeyCode::Return));
  EXPECT_EQ(Input::inputString(), "hi");
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(Input::GetKey(KeyCode::Return));
  EXPECT_EQ(Input::inputString(), "");
  InputDriver::KeyUp(KeyCode::Return);
  InputDriver::KeyUp(KeyCode::Escape);  // never went down: ignored
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
  EXPECT_EQ(KeyCodeFromName("Return"), KeyCode::Return);
  EXPECT_EQ(KeyCodeFromName("Q"), KeyCode::Q);
  EXPECT_EQ(KeyCodeFromName("F12"), KeyCode::F12);
  EXPECT_EQ(KeyCodeFromName("Nope"), KeyCode::None);
}

TEST_F(InputTest, TouchMirrorsThePointer) {
  EXPECT_EQ(Input::touchCount(), 0);
  InputDriver::Press(10, 20);
  Step();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  InputDriver::Move(15, 20);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  InputDriver::Release();
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::mousePosition(), Vector3(15, 20, 0));
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  InputDriver::Press(std::nanf(""), 0);  // refused
  EXPECT_EQ(InputDriver::pendingCount(), 0);
}

namespace {
class Console : public GUIBehaviour {
 public:
  std::string text;
  int runs = 0;
  void OnGUI() override {
    text = GUI::TextField({0, 0, 300, 40}, text);
    if (GUI::Button({310, 0, 200, 50}, "Run") || Input::GetKeyUp(KeyCode::Return)) {
      ++runs;
      last = text;
      text.clear();
    }
  }
  std::string last;
};
}  // namespace

TEST_F(InputTest, DebugGuiTextFieldAndButton) {
  auto* console = GameObject::Create("Console")->AddComponent<Console>();
  // Typing before the field has the keyboard does nothing.
  InputDriver::TypeText("x");
  Step();
  EXPECT_EQ(console->text, "");
  // GUI space has y down: the field covers screen y 1960..2000.
  InputDriver::Tap(100, 1980);
  InputDriver::TypeText("my,5");
  Step();
  EXPECT_EQ(console->text, "my,5");
  InputDriver::KeyPress(KeyCode::Backspace);
  InputDriver::TypeText("0");
  Step();
  EXPECT_EQ(console->text, "my,0");
  InputDriver::KeyPress(KeyCode::Return);
  Step();
  EXPECT_EQ(console->runs, 1);
  EXPECT_EQ(console->last, "my,0");
  InputDriver::TypeText("zs,1");
  Step();
  InputDriver::Press(400, 1975);
  Step();
  EXPECT_EQ(console->runs, 1);  // not on press
  InputDriver::Release(400, 1975);
  Step();
  EXPECT_EQ(console->runs, 2);
  EXPECT_EQ(console->last, "zs,1");
  ASSERT_EQ(GUI::drawn().size(), 2u);
  EXPECT_EQ(GUI::drawn()[1].text, "Run");
  // A press elsewhere takes the keyboard away.
  InputDriver::Tap(900, 100);
  InputDriver::TypeText("q");
  Step();
  EXPECT_EQ(console->text, "");
}

TEST_F(InputTest, ThePhysicsRaycasterFindsCollidersThroughTheMainCamera) {
  MouseEvents3D::SetRaycaster(nullptr);  // the default: main camera and physics
  GameObject* camGo = GameObject::Create("Camera");
  camGo->SetTag("MainCamera");
  camGo->AddComponent<Camera>();
  camGo->transform()->SetPosition({0, 0, -10});
  GameObject* box = GameObject::Create("Box");
  box->AddComponent<BoxCollider>()->size = {2, 2, 2};
  auto* onBox = box->AddComponent<Clickable>();
  // The screen centre looks straight at the box; a corner misses it.
  InputDriver::Tap(500, 1000);
  Step();
  EXPECT_EQ(onBox->calls, (Calls{"down", "button", "up"}));
  EXPECT_EQ(MouseEvents3D::Raycast({10, 10}), nullptr);
  // A button over the centre takes the press instead.
  int clicks = 0;
  MakeButton("Btn", canvas->transform(), 500, 1000, &clicks);
  InputDriver::Tap(500, 1000);
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(onBox->calls.size(), 3u);
}

namespace {
// Notes which UI element the pointer is over when the release reaches the collider.
class DropReader : public MonoBehaviour {
 public:
  std::string overAtRelease = "-";
  int drags = 0;
  void OnMouseDrag() override { ++drags; }
  void OnMouseUp() override {
    GameObject* over = EventSystem::current()->pointerData().pointerEnter.Get();
    overAtRelease = over ? over->name() : "";
  }
};
}  // namespace

TEST_F(InputTest, AModelDraggedOverTheUiSeesTheElementUnderThePointerAtRelease) {
  auto* reader = cube->AddComponent<DropReader>();
  RectTransform* card = UI::CreateElement("Card", canvas->transform(), {300, 0}, {200, 200});
  card->gameObject()->AddComponent<Image>();
  auto* rec = card->gameObject()->AddComponent<Recorder>();
  InputDriver::Press(100, 1000);  // on the collider
  Step();
  InputDriver::Move(800, 1000);  // over the card
  Step();
  InputDriver::Release(800, 1000);
  Step();
  EXPECT_EQ(reader->overAtRelease, "Card");
  EXPECT_EQ(reader->drags, 1);
  // The card saw the pointer come in, but neither the press nor a click.
  EXPECT_EQ(rec->calls, Calls{"enter"});
}

namespace {
// A list entry that takes its own drags and hands them to the list's scroll view.
class Entry : public MonoBehaviour,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
 public:
  ScrollRect* scroll = nullptr;
  int begins = 0;
  void OnBeginDrag(PointerEventData& e) override {
    ++begins;
    scroll->OnBeginDrag(e);
  }
  void OnDrag(PointerEventData& e) override { scroll->OnDrag(e); }
  void OnEndDrag(PointerEventData& e) override { scroll->OnEndDrag(e); }
};
}  // namespace

TEST_F(InputTest, HandedOnDragsScrollTheListAndItGlidesOn) {
  RectTransform* view = UI::CreateElement("View", canvas->transform(), {}, {400, 400});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  RectTransform* content = UI::CreateElement("Content", view, {}, {400, 2000});
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 2000});
  scroll->content = content;
  RectTransform* entryRt = UI::CreateElement("Entry", content, {}, {400, 100});
  entryRt->SetAnchorMin({0.5f, 1});
  entryRt->SetAnchorMax({0.5f, 1});
  entryRt->SetAnchoredPosition({0, -100});  // centred 100 below the content's top (1200)
  entryRt->gameObject()->AddComponent<Image>();
  auto* entry = entryRt->gameObject()->AddComponent<Entry>();
  entry->scroll = scroll;
  std::vector<Vector2> changes;
  scroll->onValueChanged.AddListener([&](Vector2 v) { changes.push_back(v); });
  Step();
  InputDriver::Press(500, 1100);
  Step();
  for (int i = 1; i <= 5; ++i) {
    InputDriver::Move(500, 1100 + 40.f * i);
    Step();
  }
  float atRelease = content->anchoredPosition().y;
  EXPECT_FLOAT_EQ(atRelease, 160.f);  // from the drag's start at 1140 to 1300
  InputDriver::Release(500, 1300);
  Step();
  EXPECT_EQ(entry->begins, 1);
  EXPECT_GT(scroll->velocity().y, 0.f);
  Step(5);
  EXPECT_GT(content->anchoredPosition().y, atRelease);  // glides on after the release
  Step(300);
  EXPECT_EQ(scroll->velocity(), Vector2::zero());
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().y, scroll->verticalNormalizedPosition(), 1e-5f);
  // The wheel over an entry scrolls the list (wheel down shows what lies below).
  view->gameObject()->AddComponent<Image>();  // the entry has scrolled out of sight
  float before = content->anchoredPosition().y;
  InputDriver::Move(500, 1000);
  InputDriver::Scroll(0, -30);
  Step();
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -30));
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, before + 30.f);
}
