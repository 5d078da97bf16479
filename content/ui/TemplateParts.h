#pragma once
// The pieces the UI template builders are made of: placed rectangles, flat images, labels with a
// localized text, and the palette-coloured button face.
#include <string>

#include "content/ui/UiRect.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec2.h"
#include "platform/ui/text/TextAnchor.h"

namespace engine {
class Node;
class RectTransform;
}

namespace ui {
class Button;
class Image;
class Label;
class LocalizedText;
}  // namespace ui

namespace screens {
class UI_BtnVisualControl;
class UI_BtnVisualControlPalette;
}  // namespace screens

namespace content {

class TemplateParts {
 public:
  static engine::Node* Rect(const std::string& name, engine::Node& parent, const UiRect& place);
  static void Place(engine::RectTransform& rect, const UiRect& place);
  static void Stretch(engine::Node& node);
  static ui::Image* Image(const std::string& name, engine::Node& parent, const UiRect& place, engine::Color color);
  // A label in the DejaVu font that shows a term, or literal texts through "Param".
  static ui::LocalizedText* Text(const std::string& name, engine::Node& parent, const UiRect& place, float size,
                                 engine::Color color, ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter,
                                 const std::string& term = {});

  // A button on `root` drawn as a shadow plate, a two-colour face and a label, coloured by the palette
  // through the selectable's states.
  struct ButtonFace {
    ui::Button* button = nullptr;
    screens::UI_BtnVisualControl* visual = nullptr;
    ui::LocalizedText* text = nullptr;
  };
  static ButtonFace Button(engine::Node& root, engine::Vec2 size, screens::UI_BtnVisualControlPalette* palette,
                           const std::string& term = {});
};

}  // namespace content
