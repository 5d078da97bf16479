/*
 * Builds the colour set for each state and writes it to the graphics. The getters return sets by
 * value and ChangeColor is static, so painting never alters the shared asset.
 */
#include "utility/effects/SelectablePalette.h"

#include "platform/ui/graphic/Gradient.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/Shadow.h"

namespace utility {
namespace {

// Exact comparison, with no tolerance: the smallest difference counts as a change.
bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

SelectablePalette::PaletteSet SelectablePalette::GetNormalColor() const {
  return {shadowNormalColor, normalColorV1, normalColorV2};
}

SelectablePalette::PaletteSet SelectablePalette::GetHighlightedColor() const {
  // With the default 0.05, a black shadow becomes 0.05 grey and a white gradient 1.05 per channel;
  // the added alpha is 0, so opacity stays.
  return {shadowNormalColor + addHighlightedColor, normalColorV1 + addHighlightedColor, normalColorV2 + addHighlightedColor};
}

SelectablePalette::PaletteSet SelectablePalette::GetPressedColor() const {
  return {shadowNormalColor + addPressedColor, normalColorV1 + addPressedColor, normalColorV2 + addPressedColor};
}

SelectablePalette::PaletteSet SelectablePalette::GetDisabledColor() const {
  return {shadowDisabledColor, disabledColorV1, disabledColorV2};
}

void SelectablePalette::ChangeColor(const PaletteSet& set, ui::Image* shadowImage, ui::Shadow* shadowEffect,
                                    ui::Gradient* gradient) {
  // Image and shadow effect share one colour. Each target may be null on its own, and equal
  // colours skip the setter.
  if (shadowImage != nullptr && !Same(shadowImage->Color(), set.shadowColor)) shadowImage->SetColor(set.shadowColor);
  if (shadowEffect != nullptr && !Same(shadowEffect->EffectColor(), set.shadowColor)) shadowEffect->SetEffectColor(set.shadowColor);
  if (gradient != nullptr) {
    if (!Same(gradient->Vertex1(), set.color1)) gradient->SetVertex1(set.color1);
    if (!Same(gradient->Vertex2(), set.color2)) gradient->SetVertex2(set.color2);
  }
}

}  // namespace utility
