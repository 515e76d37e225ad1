#pragma once
// Immediate-mode debug GUI (developer tools): controls are drawn and evaluated by calls made
// in OnGUI of GUIBehaviour components, which the engine calls once per frame, at the end of
// the frame, for every active and enabled one in hierarchy order.
//
//   void OnGUI() override {
//     command_ = GUI::TextField({0, 0, 300, 40}, command_);
//     if (GUI::Button({310, 0, 200, 50}, "Run")) Run();
//   }
//
// GUI rectangles are screen pixels with the origin at the top left and y down.
// Button: true in the frame the pointer is released inside it after a press that began inside
// it. TextField: a press inside gives it the keyboard; while it has the keyboard, the frame's
// typed text (Input::inputString, control characters left out) is appended and Backspace takes
// the last character off; the new text is returned. A press outside every control takes the
// keyboard away. Calls outside the GUI pass draw nothing and return their input unchanged.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/script/MonoBehaviour.h"

namespace engine {

class GUIBehaviour : public MonoBehaviour {
 public:
  virtual void OnGUI() {}

 protected:
  // Makes sure the GUI pass runs.
  GUIBehaviour();
  GUIBehaviour(const GUIBehaviour& other);
};

class GUI {
 public:
  static bool Button(Rect position, const std::string& text);
  // maxLength < 0: no limit (in characters).
  static std::string TextField(Rect position, const std::string& text, int maxLength = -1);
  static void Label(Rect position, const std::string& text);

  // What the last pass drew, in call order (for the window and tests).
  struct Item {
    enum class Kind { Label, Button, TextField } kind;
    Rect rect;
    std::string text;
    bool hasKeyboard = false;
  };
  static const std::vector<Item>& drawn();
  // The control that has the keyboard (0: none); ids count the controls of a pass from 1.
  static int keyboardControl();
  static bool inPass();

  // Runs OnGUI of every active GUIBehaviour (the input module calls it each frame).
  static void RunPass();
  static void Reset();
};

}  // namespace engine
