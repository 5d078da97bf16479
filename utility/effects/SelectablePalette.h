#pragma once
// The colours of a selectable control by state: a shadow colour and two gradient colours each. The
// highlighted and pressed sets add a colour to the normal set, component-wise and unclamped; selected is
// highlighted.
#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/math/Color.h"

namespace ui {
class Gradient;
class Image;
class Shadow;
}  // namespace ui

namespace utility {

class SelectablePalette : public engine::Cloneable<SelectablePalette, engine::DataAsset> {
 public:
  struct PaletteSet {
    engine::Color shadowColor;
    engine::Color color1;
    engine::Color color2;
  };

  engine::Color normalColorV1 = engine::Color::White();
  engine::Color normalColorV2 = engine::Color::White();
  engine::Color shadowNormalColor = engine::Color::Black();
  engine::Color disabledColorV1 = engine::Color::Gray();
  engine::Color disabledColorV2 = engine::Color::Gray();
  engine::Color shadowDisabledColor = engine::Color::Black();
  engine::Color addHighlightedColor{0.05f, 0.05f, 0.05f, 0.0f};
  engine::Color addPressedColor{0.1f, 0.1f, 0.1f, 0.0f};

  PaletteSet GetNormalColor() const;
  PaletteSet GetHighlightedColor() const;
  PaletteSet GetPressedColor() const;
  PaletteSet GetSelectedColor() const { return GetHighlightedColor(); }
  PaletteSet GetDisabledColor() const;

  // Each part that exists and whose colour differs: the shadow image's and the shadow effect's colour,
  // the gradient's Vertex1 and Vertex2.
  static void ChangeColor(const PaletteSet& set, ui::Image* shadowImage, ui::Shadow* shadowEffect, ui::Gradient* gradient);
};

}  // namespace utility
