#pragma once
// The canvas update of the render phase: root canvases take the screen, rectangles are brought up to
// date, dirty meshes are rebuilt, and the overlay layers go to the renderer's 2D list in draw order.
// Adjacent graphics with the same texture, material and scissor share one command.
namespace render {
class DrawList2D;
}

namespace ui {

class UiSystem;

class CanvasUpdate {
 public:
  static void Run(UiSystem& system, render::DrawList2D& list);
  // Only the first steps (screen, rectangles): what hit-testing needs between frames.
  static void Prepare(UiSystem& system);
};

}  // namespace ui
