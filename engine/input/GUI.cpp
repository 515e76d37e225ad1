/*
 * Runs one immediate-mode pass per RunPass call: it gathers the GUIBehaviour components, calls
 * their OnGUI, and lets each control evaluate the frame's input as it is called. A control has no
 * object of its own; its id is its position in the sequence of calls. The pressed button and the
 * focused text field are remembered by that id from pass to pass, so the sequence should stay
 * stable while a press or typing is going on.
 */
#include "engine/input/GUI.h"

#include "engine/input/InputModule.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
struct PassState {
  bool inPass = false;
  int nextId = 0;
  int hotControl = 0;       // the button a press began in
  int keyboardControl = 0;  // the text field with the keyboard
  bool pressClaimed = false;
  std::vector<GUI::Item> drawn;
};
PassState& P() {
  static PassState p;
  return p;
}

// Pointer points of this frame in GUI space (top left origin).
Vector2 ToGui(Vector2 screen) { return {screen.x, Canvas::ScreenSize().y - screen.y}; }
// The right and bottom edges are excluded, so of two rects that share an edge only one takes a
// point on it. With x from 0 to 300, 0 is inside and 300 is not.
bool Inside(Rect r, Vector2 p) {
  return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
}

// Drops the last UTF-8 character.
void PopChar(std::string& s) {
  if (s.empty()) return;
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  // The index now stands on the lead byte, so the whole character goes: for the bytes C3 A9 it
  // steps back over A9 and erases from C3.
  s.erase(i);
}
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives one per
// character.
size_t CharCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

GUIBehaviour::GUIBehaviour() { InputModule::Install(); }
// A copy does not run the default constructor, so it installs the module itself; repeated installs
// do nothing.
GUIBehaviour::GUIBehaviour(const GUIBehaviour& other) : MonoBehaviour(other) {
  InputModule::Install();
}

bool GUI::inPass() { return P().inPass; }
int GUI::keyboardControl() { return P().keyboardControl; }
const std::vector<GUI::Item>& GUI::drawn() { return P().drawn; }

void GUI::Label(Rect position, const std::string& text) {
  PassState& p = P();
  if (!p.inPass) return;
  // A label takes an id too, so adding or removing one shifts the ids of the controls after it.
  ++p.nextId;
  p.drawn.push_back({Item::Kind::Label, position, text, false});
}

bool GUI::Button(Rect position, const std::string& text) {
  PassState& p = P();
  if (!p.inPass) return false;
  int id = ++p.nextId;
  const auto& s = InputModule::state();
  bool clicked = false;
  // The press is handled before the release, so a tap that does both in one frame still counts as
  // a click.
  if (s.down && Inside(position, ToGui(s.pressPosition))) {
    p.hotControl = id;
    p.pressClaimed = true;
  }
  if (s.up && p.hotControl == id) {
    clicked = Inside(position, ToGui(s.releasePosition));
    // Letting go outside also ends the press, without a click.
    p.hotControl = 0;
  }
  p.drawn.push_back({Item::Kind::Button, position, text, false});
  return clicked;
}

std::string GUI::TextField(Rect position, const std::string& text, int maxLength) {
  PassState& p = P();
  if (!p.inPass) return text;
  int id = ++p.nextId;
  const auto& s = InputModule::state();
  if (s.down) {
    if (Inside(position, ToGui(s.pressPosition))) {
      p.keyboardControl = id;
      p.pressClaimed = true;
    } else if (p.keyboardControl == id) {
      p.keyboardControl = 0;  // pressed elsewhere: the typing of this frame is not ours
    }
  }
  std::string out = text;
  if (p.keyboardControl == id) {
    // Backspaces are counted apart from the typed text and act on the old text first: "ab" with
    // one backspace and "c" typed gives "ac".
    for (int i = 0; i < s.backspaces; ++i) PopChar(out);
    for (unsigned char c : s.text) {
      // Drops control characters; bytes from 0x80 up pass, so multi-byte UTF-8 stays whole.
      if (c < 0x20 || c == 0x7F) continue;
      out.push_back(static_cast<char>(c));
    }
    if (maxLength >= 0)
      while (CharCount(out) > static_cast<size_t>(maxLength)) PopChar(out);
  }
  p.drawn.push_back({Item::Kind::TextField, position, out, p.keyboardControl == id});
  return out;
}

void GUI::RunPass() {
  PassState& p = P();
  p.inPass = true;
  p.nextId = 0;
  p.pressClaimed = false;
  p.drawn.clear();
  // Handles are collected before any OnGUI runs, because a callback may destroy or disable other
  // components; each one is checked again just before its call.
  std::vector<Handle<GUIBehaviour>> targets;
  for (int i = 0; i < SceneManager::sceneCount(); ++i)
    for (GameObject* root : SceneManager::GetSceneAt(i).GetRootGameObjects())
      root->ForEachInChildren<GUIBehaviour>([&](GUIBehaviour& b) {
        if (b.isActiveAndEnabled()) targets.emplace_back(&b);
      });
  for (auto& t : targets)
    if (GUIBehaviour* b = t.Get(); b && b->isActiveAndEnabled()) b->OnGUI();
  const auto& s = InputModule::state();
  // Can only be decided after every control has had its chance to claim the press.
  if (s.down && !p.pressClaimed) p.keyboardControl = 0;
  // Clears a press whose button was not drawn in this pass, so a later button with the same id
  // does not inherit it.
  if (s.up && p.hotControl != 0) p.hotControl = 0;
  p.inPass = false;
}

void GUI::Reset() { P() = PassState{}; }

}  // namespace engine
