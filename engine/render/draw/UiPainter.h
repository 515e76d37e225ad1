#pragma once
// Paints the UI into a draw list, as the event system sees it: canvases in sorting order
// (sortingOrder, then the order they were met in the hierarchy), and inside one canvas the
// elements in hierarchy order, so what is drawn on top is what takes the pointer.
//   images     panels of their displayed colour; a sprite without art is a tile of a colour
//              made from its name, with the name written on it where it fits; filled images
//              show their fill amount
//   raw images the render texture they show (drawn earlier in the frame), else a tile for
//              their picture, else a panel
//   texts      laid out with the text metrics in use (wrap, best fit, alignment, line
//              spacing, truncation), one command per styled run of each line
//   masks      Mask and RectMask2D clip their children to their screen rectangle
// Colours are the graphics' displayed colours (canvas-group alpha multiplied down the tree);
// inactive objects, disabled components and switched-off canvases draw nothing; a widget that
// is not interactable shows its target graphic tinted grey and half transparent.
//
//   DrawList& screen = frame.Screen(Screen::width(), Screen::height());
//   ScenePainter::Paint(frame);     // the scene first
//   UiPainter::Paint(screen);       // overlay canvases over it
//   UiPainter::PaintDebugGui(screen);
#include "engine/render/draw/DrawList.h"

namespace engine {

class UiPainter {
 public:
  // Appends every active canvas of every loaded scene.
  static void Paint(DrawList& list);
  // The debug GUI's last pass (GUI::drawn()) on top; draws nothing in a release build.
  static void PaintDebugGui(DrawList& list);
  // Whether PaintDebugGui draws (a developer build: no NDEBUG).
  static bool debugGuiEnabled();
};

}  // namespace engine
