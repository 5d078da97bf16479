/*
 * Turns linear progress into eased progress with one closed formula per ease. The public Evaluate
 * pins the two ends, then hands over to the function of the same name in the unnamed namespace,
 * which works in double; the result is narrowed to float on the way out. Bounces are built from
 * BounceOut and the power in-out curves from InOutPower. One constant table serves the lookups in
 * both directions, and there is no mutable state.
 */
#include "platform/tween/Easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace tween {
namespace {

constexpr double kPi = std::numbers::pi;
// Sets how far the back eases overshoot: with this value InBack dips to about -0.1 before it
// rises.
constexpr double kBack = 1.70158;
// Each half of the in-out curve is halved in height, so a larger constant is needed to keep the
// dip near 0.1 of the full range.
constexpr double kBackInOut = kBack * 1.525;

double BounceOut(double x) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (x < 1.0 / d) return n * x * x;
  if (x < 2.0 / d) {
    x -= 1.5 / d;
    return n * x * x + 0.75;
  }
  if (x < 2.5 / d) {
    x -= 2.25 / d;
    return n * x * x + 0.9375;
  }
  x -= 2.625 / d;
  return n * x * x + 0.984375;
}

// The second half is the first one mirrored, and both give 0.5 in the middle. With power 3, x =
// 0.25 gives 4 x 0.015625 = 0.0625 and x = 0.75 gives 0.9375.
double InOutPower(double x, double power) {
  return x < 0.5 ? std::pow(2.0, power - 1.0) * std::pow(x, power) : 1.0 - std::pow(-2.0 * x + 2.0, power) / 2.0;
}

// Expects x within 0 to 1; beyond that the circular eases take the root of a negative number. The
// exponential formulas miss their ends (InExpo is about 0.001 at 0), which the public Evaluate
// covers.
double Evaluate(Ease ease, double x) {
  switch (ease) {
    case Ease::Linear:
      return x;
    case Ease::InSine:
      return 1.0 - std::cos(x * kPi / 2.0);
    case Ease::OutSine:
      return std::sin(x * kPi / 2.0);
    case Ease::InOutSine:
      return -(std::cos(kPi * x) - 1.0) / 2.0;
    case Ease::InQuad:
      return x * x;
    case Ease::OutQuad:
      return x * (2.0 - x);
    case Ease::InOutQuad:
      return InOutPower(x, 2.0);
    case Ease::InCubic:
      return x * x * x;
    case Ease::OutCubic:
      return 1.0 - std::pow(1.0 - x, 3.0);
    case Ease::InOutCubic:
      return InOutPower(x, 3.0);
    case Ease::InQuart:
      return std::pow(x, 4.0);
    case Ease::OutQuart:
      return 1.0 - std::pow(1.0 - x, 4.0);
    case Ease::InOutQuart:
      return InOutPower(x, 4.0);
    case Ease::InQuint:
      return std::pow(x, 5.0);
    case Ease::OutQuint:
      return 1.0 - std::pow(1.0 - x, 5.0);
    case Ease::InOutQuint:
      return InOutPower(x, 5.0);
    case Ease::InExpo:
      return std::pow(2.0, 10.0 * x - 10.0);
    case Ease::OutExpo:
      return 1.0 - std::pow(2.0, -10.0 * x);
    case Ease::InOutExpo:
      return x < 0.5 ? std::pow(2.0, 20.0 * x - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * x + 10.0)) / 2.0;
    case Ease::InCirc:
      return 1.0 - std::sqrt(1.0 - x * x);
    case Ease::OutCirc:
      return std::sqrt(1.0 - (x - 1.0) * (x - 1.0));
    case Ease::InOutCirc:
      return x < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * x * x)) / 2.0
                     : (std::sqrt(1.0 - std::pow(-2.0 * x + 2.0, 2.0)) + 1.0) / 2.0;
    case Ease::InBack:
      return (kBack + 1.0) * x * x * x - kBack * x * x;
    case Ease::OutBack:
      return 1.0 + (kBack + 1.0) * std::pow(x - 1.0, 3.0) + kBack * std::pow(x - 1.0, 2.0);
    case Ease::InOutBack:
      return x < 0.5 ? (std::pow(2.0 * x, 2.0) * ((kBackInOut + 1.0) * 2.0 * x - kBackInOut)) / 2.0
                     : (std::pow(2.0 * x - 2.0, 2.0) * ((kBackInOut + 1.0) * (x * 2.0 - 2.0) + kBackInOut) + 2.0) / 2.0;
    // Amplitude 1 and period 0.3 (0.45 over the whole in-out curve).
    case Ease::InElastic:
      // The shift of 10.75 puts the sine at -1 when x is 1, so the curve lands on 1.
      return -std::pow(2.0, 10.0 * x - 10.0) * std::sin((x * 10.0 - 10.75) * (2.0 * kPi / 3.0));
    case Ease::OutElastic:
      return std::pow(2.0, -10.0 * x) * std::sin((x * 10.0 - 0.75) * (2.0 * kPi / 3.0)) + 1.0;
    case Ease::InOutElastic:
      // At x = 0.5 the sine is -1 in both branches, so the halves join at 0.5.
      return x < 0.5
                 ? -(std::pow(2.0, 20.0 * x - 10.0) * std::sin((20.0 * x - 11.125) * (2.0 * kPi / 4.5))) / 2.0
                 : (std::pow(2.0, -20.0 * x + 10.0) * std::sin((20.0 * x - 11.125) * (2.0 * kPi / 4.5))) / 2.0 + 1.0;
    case Ease::InBounce:
      return 1.0 - BounceOut(1.0 - x);
    case Ease::OutBounce:
      return BounceOut(x);
    case Ease::InOutBounce:
      return x < 0.5 ? (1.0 - BounceOut(1.0 - 2.0 * x)) / 2.0 : (1.0 + BounceOut(2.0 * x - 1.0)) / 2.0;
  }
  return x;
}

struct NamedEase {
  const char* name;
  Ease ease;
};

// The count is written by hand: a new ease needs a row and a higher count. A count above the rows
// would leave a null name for FromName to compare.
constexpr std::array<NamedEase, 31> kNames{{
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

}  // namespace

float Easing::Evaluate(Ease ease, float x) {
  // Exact ends, whatever the rounding of the formulas: a tween's last write must not drift.
  if (x == 0.0f) return 0.0f;
  if (x == 1.0f) return 1.0f;
  // The qualifier is needed: a plain Evaluate would find this member and recurse.
  return static_cast<float>(tween::Evaluate(ease, static_cast<double>(x)));
}

// The match is exact and case-sensitive, so "linear" finds nothing.
std::optional<Ease> Easing::FromName(std::string_view name) {
  for (const NamedEase& n : kNames) {
    if (name == n.name) return n.ease;
  }
  return std::nullopt;
}

// The pointer refers to a string literal and stays valid. A value without a row reports "Linear",
// matching the fallback curve.
const char* Easing::Name(Ease ease) {
  for (const NamedEase& n : kNames) {
    if (n.ease == ease) return n.name;
  }
  return "Linear";
}

}  // namespace tween
