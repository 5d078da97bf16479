#pragma once
// The pieces the UI template builders are made of: placed rectangles, flat images, labels with a
// localized text, and the palette-coloured button face.
#include <string>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec2.h"
#include "platform/ui/text/TextAnchor.h"

namespace engine {
class Node;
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

struct UiRect {
  engine::Vec2 anchorMin{0.5f, 0.5f};
  engine::Vec2 anchorMax{0.5f, 0.5f};
  engine::Vec2 pivot{0.5f, 0.5f};
  engine::Vec2 size{100.0f, 100.0f};
  engine::Vec2 position{};

  static UiRect Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}}; }
  static UiRect Centre(float width, float height, float x = 0.0f, float y = 0.0f) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {width, height}, {x, y}};
  }
  // Hanging from the parent's top edge, or standing on its bottom edge, centred.
  static UiRect Top(float width, float height, float y = 0.0f) { return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {width, height}, {0, -y}}; }
  static UiRect Bottom(float width, float height, float y = 0.0f) { return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {width, height}, {0, y}}; }
};

class TemplateParts {
 public:
  static engine::Node* Rect(const std::string& name, engine::Node& parent, const UiRect& place);
  static void Place(engine::Node& node, const UiRect& place);
  static void Stretch(engine::Node& node) { Place(node, UiRect::Stretch()); }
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
