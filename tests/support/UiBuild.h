#pragma once
// Small builders for UI tests: canvases, rectangles, images, buttons, labels and toggles in code, on the
// current engine.
#include <string>

#include "content/ui/UiRect.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec2.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

namespace ui {
class Button;
class Image;
class Label;
class Toggle;
class ToggleGroup;
}  // namespace ui

namespace testsupport {

// Where a rectangle goes under its parent: the template builders' placement.
using UiPlace = content::UiRect;

class UiBuild {
 public:
  // A root overlay canvas with a raycaster; scaled with the screen when a reference is given.
  static engine::Node* Canvas(const std::string& name, int sortingOrder = 0, engine::Vec2 reference = {}, float match = 0.0f);
  // A nested canvas with its own sorting order (and a raycaster unless told not to).
  static engine::Node* NestedCanvas(const std::string& name, engine::Node* parent, int sortingOrder, bool raycaster = true);
  static engine::Node* Rect(const std::string& name, engine::Node* parent, const UiPlace& place);
  static void Place(engine::RectTransform& rect, const UiPlace& place);
  static ui::Image* Image(const std::string& name, engine::Node* parent, const UiPlace& place,
                          engine::Color color = engine::Color::White());
  // An image with a button on it, and a label child when text is given.
  static ui::Button* Button(const std::string& name, engine::Node* parent, const UiPlace& place, const std::string& text = {});
  static ui::Label* Label(const std::string& name, engine::Node* parent, const UiPlace& place, const std::string& text,
                          float size = 32.0f);
  static ui::Toggle* Toggle(const std::string& name, engine::Node* parent, const UiPlace& place, ui::ToggleGroup* group = nullptr);
};

}  // namespace testsupport
