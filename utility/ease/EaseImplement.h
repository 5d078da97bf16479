#pragma once
// The equations of the easing styles in the form f(t elapsed, b begin, c change, d duration), in single
// precision; powers of 2, sines, cosines and arcsines are taken in double on the float arguments.
namespace utility {

class EaseImplement {
 public:
  static float LinearEaseNone(float t, float b, float c, float d);
  static float LinearEaseIn(float t, float b, float c, float d);
  static float LinearEaseOut(float t, float b, float c, float d);
  static float LinearEaseInOut(float t, float b, float c, float d);

  static float QuadEaseIn(float t, float b, float c, float d);
  static float QuadEaseOut(float t, float b, float c, float d);
  static float QuadEaseInOut(float t, float b, float c, float d);
  static float CubicEaseIn(float t, float b, float c, float d);
  static float CubicEaseOut(float t, float b, float c, float d);
  static float CubicEaseInOut(float t, float b, float c, float d);
  static float QuartEaseIn(float t, float b, float c, float d);
  static float QuartEaseOut(float t, float b, float c, float d);
  static float QuartEaseInOut(float t, float b, float c, float d);
  static float QuintEaseIn(float t, float b, float c, float d);
  static float QuintEaseOut(float t, float b, float c, float d);
  static float QuintEaseInOut(float t, float b, float c, float d);
  static float StrongEaseIn(float t, float b, float c, float d);
  static float StrongEaseOut(float t, float b, float c, float d);
  static float StrongEaseInOut(float t, float b, float c, float d);
  static float SineEaseIn(float t, float b, float c, float d);
  static float SineEaseOut(float t, float b, float c, float d);
  static float SineEaseInOut(float t, float b, float c, float d);
  static float CircleEaseIn(float t, float b, float c, float d);
  static float CircleEaseOut(float t, float b, float c, float d);
  static float CircleEaseInOut(float t, float b, float c, float d);
  // ExpoEaseIn ends at b + 0.999 c: its formula carries a -0.001 c term.
  static float ExpoEaseIn(float t, float b, float c, float d);
  static float ExpoEaseOut(float t, float b, float c, float d);
  static float ExpoEaseInOut(float t, float b, float c, float d);
  static float BackEaseIn(float t, float b, float c, float d);
  static float BackEaseOut(float t, float b, float c, float d);
  static float BackEaseInOut(float t, float b, float c, float d);
  static float ElasticEaseIn(float t, float b, float c, float d);
  static float ElasticEaseOut(float t, float b, float c, float d);
  static float ElasticEaseInOut(float t, float b, float c, float d);
  static float BounceEaseIn(float t, float b, float c, float d);
  static float BounceEaseOut(float t, float b, float c, float d);
  static float BounceEaseInOut(float t, float b, float c, float d);

  // s: the overshoot (1.70158 in the plain forms).
  static float BackEaseInFull(float t, float b, float c, float d, float s);
  static float BackEaseOutFull(float t, float b, float c, float d, float s);
  static float BackEaseInOutFull(float t, float b, float c, float d, float s);
  // a: amplitude, p: period; 0 picks the default of each.
  static float ElasticEaseInFull(float t, float b, float c, float d, float a, float p);
  static float ElasticEaseOutFull(float t, float b, float c, float d, float a, float p);
  static float ElasticEaseInOutFull(float t, float b, float c, float d, float a, float p);
};

}  // namespace utility
