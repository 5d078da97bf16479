#pragma once
// The tweens' easing curves, named as content names them. Every curve maps 0 to 0 and 1 to 1.
namespace tween {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// A tween without an ease of its own uses OutQuad, x(2 - x): the count-downs, the roulette and the
// rank bars are tuned to it.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

}  // namespace tween
