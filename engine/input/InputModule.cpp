/*
 * Collects input events in a queue and once per frame turns them into a FrameState, passing each
 * pointer event on to the UI event system and the 3D mouse callbacks as it goes. Install hooks
 * ProcessFrame into the early phase and the GUI pass into the end of the frame, so the GUI reads
 * the state of the same frame. Position and held buttons or keys carry over between frames, while
 * the down, up, text and scroll data are rebuilt each time.
 */
#include "engine/input/InputModule.h"

#include "engine/input/GUI.h"
#include "engine/input/MouseEvents3D.h"
#include "engine/script/PlayerLoop.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
InputModule::FrameState& State() {
  static InputModule::FrameState s;
  return s;
}
std::vector<InputModule::Event>& Queue() {
  static std::vector<InputModule::Event> q;
  return q;
}
// Reset leaves this set, because the hooks stay registered and a second Install would add them
// twice.
bool installed = false;

// Reads the raycast result of the latest press, so it has to be called after
// EventSystem::PointerPressed.
bool PressWentToUI() { return EventSystem::current()->pointerData().pointerPressRaycast.isValid(); }
bool OverUI(Vector2 p) { return EventSystem::current()->RaycastTop(p).isValid(); }
}  // namespace

void InputModule::Install() {
  if (installed) return;
  installed = true;
  PlayerLoop::AddSystemHook(
      Phase::EarlyUpdate, [](float) { ProcessFrame(); }, -1000);
  PlayerLoop::AddSystemHook(
      Phase::EndOfFrame, [](float) { GUI::RunPass(); }, 0);
  PlayerLoop::AddResetHandler([] { Reset(); });
  EventSystem::current();  // registers its own reset
}

const InputModule::FrameState& InputModule::state() { return State(); }

void InputModule::Enqueue(Event e) {
  // Driver calls may come before any GUIBehaviour exists, so queueing an event makes sure
  // something will process it.
  Install();
  Queue().push_back(std::move(e));
}

int InputModule::pendingCount() { return static_cast<int>(Queue().size()); }

// Queued events are dropped as well, so nothing sent before a reset acts after it.
void InputModule::Reset() {
  Queue().clear();
  State() = FrameState{};
  EventSystem::current()->Reset();
  MouseEvents3D::Reset();
  GUI::Reset();
}

void InputModule::ProcessFrame() {
  FrameState& s = State();
  // Only the per-frame data is cleared; `held`, `keysHeld` and `position` describe what is still
  // going on.
  s.down = s.up = s.moved = false;
  s.keysDown.clear();
  s.keysUp.clear();
  s.backspaces = 0;
  s.scroll = Vector2::zero();
  s.text.clear();
  // Taken before any event is applied, so Input::GetTouch gets the movement of the whole frame as
  // its delta.
  s.framePrevPosition = s.position;

  std::vector<Event> events;
  // Swapping empties the queue before callbacks run: an event they enqueue waits for the next call
  // and cannot disturb this loop.
  events.swap(Queue());
  EventSystem* es = EventSystem::current();
  for (Event& e : events) {
    switch (e.kind) {
      case Event::Kind::Press:
        // A press while held counts as movement only: `down` and `pressPosition` stay as they are.
        if (s.held) {
          s.moved = s.moved || e.position != s.position;
          s.position = e.position;
          es->PointerMoved(e.position);
          MouseEvents3D::PointerMoved(e.position, OverUI(e.position));
          break;
        }
        s.held = true;
        s.down = true;
        s.position = s.pressPosition = e.position;
        s.everPositioned = true;
        // The UI goes first, because PressWentToUI on the next line reads what this call recorded.
        es->PointerPressed(e.position);
        MouseEvents3D::PointerPressed(e.position, PressWentToUI());
        break;
      case Event::Kind::Move:
        s.moved = s.moved || e.position != s.position;
        s.position = e.position;
        s.everPositioned = true;
        es->PointerMoved(e.position);
        MouseEvents3D::PointerMoved(e.position, OverUI(e.position));
        break;
      case Event::Kind::ReleaseHere:
        e.position = s.position;
        [[fallthrough]];
      case Event::Kind::Release:
        // Without a press to end, a release changes nothing, not even the position.
        if (!s.held) break;
        s.moved = s.moved || e.position != s.position;
        s.held = false;
        s.up = true;
        s.position = s.releasePosition = e.position;
        // Colliders hear the release first, while the UI still shows what the pointer is over
        // (a model dropped on a list reads the entry under the pointer).
        MouseEvents3D::PointerReleased(e.position, OverUI(e.position));
        es->PointerReleased(e.position);
        break;
      case Event::Kind::KeyDown: {
        int k = static_cast<int>(e.key);
        // Ignores repeats of a held key, so `keysDown` marks only real transitions.
        if (e.key == KeyCode::None || s.keysHeld.count(k)) break;
        s.keysHeld.insert(k);
        s.keysDown.insert(k);
        // A counter is needed because the set holds a key once: down, up, down in one frame makes
        // two backspaces but a single `keysDown` entry.
        if (e.key == KeyCode::Backspace) ++s.backspaces;
        break;
      }
      case Event::Kind::KeyUp: {
        int k = static_cast<int>(e.key);
        // erase returns the number removed, so 0 means the key was not held and no key-up is
        // reported.
        if (!s.keysHeld.erase(k)) break;
        s.keysUp.insert(k);
        break;
      }
      case Event::Kind::Text:
        s.text += e.text;
        break;
      case Event::Kind::Scroll:
        s.scroll += e.position;
        es->PointerScrolled(e.position);
        break;
    }
  }
  // Runs once after all events, and also in frames that had none.
  MouseEvents3D::EndOfInput(s.down);
}

}  // namespace engine
