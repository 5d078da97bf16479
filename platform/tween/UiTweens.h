#pragma once
// Tween shortcuts on UI parts, each bound to its component: destroying it kills the tween.
#include "platform/engine/math/Color.h"
#include "platform/tween/Tweener.h"

namespace ui {
class CanvasGroup;
class Graphic;
class Label;
}  // namespace ui

namespace tween {

// The group's alpha.
Tweener<float> Fade(ui::CanvasGroup& target, float end, double duration);
// The alpha of the graphic's colour; the other channels stay.
Tweener<float> Fade(ui::Graphic& target, float end, double duration);
Tweener<engine::Color> Color(ui::Graphic& target, engine::Color end, double duration);
Tweener<float> FontSize(ui::Label& target, float end, double duration);

}  // namespace tween
