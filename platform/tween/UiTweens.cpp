/*
 * Builds tweens whose getter and setter lambdas reach a UI component through a raw pointer. They
 * own nothing, so each tween goes through Bound, which ties its life to that same component; a new
 * shortcut needs the same step, or its lambdas could outlive what they point to.
 */
#include "platform/tween/UiTweens.h"

#include "platform/tween/ValueTweens.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphic/Graphic.h"
#include "platform/ui/text/Label.h"

namespace tween {
namespace {

template <class T>
Tweener<T> Bound(Tweener<T> t, engine::Object& target) {
  // Changes the shared state, so the handle returned by value carries the binding too.
  t.BindTo(&target);
  return t;
}

}  // namespace

Tweener<float> Fade(ui::CanvasGroup& target, float end, double duration) {
  ui::CanvasGroup* g = &target;
  return Bound(To<float>([g] { return g->Alpha(); }, [g](float v) { g->SetAlpha(v); }, end, duration), target);
}

Tweener<float> Fade(ui::Graphic& target, float end, double duration) {
  ui::Graphic* g = &target;
  return Bound(To<float>([g] { return g->Color().a; },
                         [g](float v) {
                           // Read afresh at each write, so changes made to the other channels
                           // during the fade are kept.
                           engine::Color c = g->Color();
                           c.a = v;
                           g->SetColor(c);
                         },
                         end, duration),
               target);
}

Tweener<engine::Color> Color(ui::Graphic& target, engine::Color end, double duration) {
  ui::Graphic* g = &target;
  return Bound(To<engine::Color>([g] { return g->Color(); }, [g](engine::Color v) { g->SetColor(v); }, end, duration),
               target);
}

Tweener<float> FontSize(ui::Label& target, float end, double duration) {
  ui::Label* l = &target;
  return Bound(To<float>([l] { return l->FontSize(); }, [l](float v) { l->SetFontSize(v); }, end, duration), target);
}

}  // namespace tween
