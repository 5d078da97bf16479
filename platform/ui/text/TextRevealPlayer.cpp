/*
 * Reveals a label's text by changing its mesh while a clock runs. ShowText sets the text and
 * restarts the clock, OnFrame advances it and marks the vertices dirty, and ModifyMesh then scales
 * and fades each quad by its element's progress. Finish ends the reveal and raises the event.
 */
#include "platform/ui/text/TextRevealPlayer.h"
#include "platform/engine/scene/Node.h"

#include <algorithm>

#include "platform/engine/loop/Engine.h"
#include "platform/engine/math/Mathf.h"
#include "platform/ui/text/Label.h"

namespace ui {

// The running state is left out, so a copy made during a reveal starts idle.
TextRevealPlayer::TextRevealPlayer(const TextRevealPlayer& other)
    : engine::Cloneable<TextRevealPlayer, UiBehaviour>(other),
      MeshModifier(other),
      charactersPerSecond(other.charactersPerSecond),
      fadeDuration(other.fadeDuration),
      onRevealed(other.onRevealed) {}

// The last element starts after n - 1 intervals and then fades: 41 elements at 40 per second with
// a 0.15 s fade take 1.15 s. Spaces and line breaks count as elements too.
double TextRevealPlayer::TotalTime() const {
  const Label* label = GetComponent<Label>();
  const std::size_t n = label != nullptr ? label->Parsed().elements.size() : 0;
  if (n == 0 || !(charactersPerSecond > 0.0f)) return 0.0;
  return static_cast<double>(n - 1) / charactersPerSecond + fadeDuration;
}

void TextRevealPlayer::Dirty() {
  if (Label* label = GetComponent<Label>()) label->SetVerticesDirty();
}

void TextRevealPlayer::ShowText(const std::string& text) {
  if (Label* label = GetComponent<Label>()) label->SetText(text);
  elapsed_ = 0.0;
  revealing_ = true;
  Dirty();
  if (TotalTime() <= 0.0) Finish();
}

void TextRevealPlayer::StopShowing() {
  if (revealing_) Finish();
}

void TextRevealPlayer::Finish() {
  // Cleared before the event, so a handler can call ShowText again; the mesh rebuilt after Dirty
  // is then left unmodified.
  revealing_ = false;
  Dirty();
  onRevealed.Invoke();
}

void TextRevealPlayer::OnFrame() {
  if (!revealing_ || OwnerEngine() == nullptr) return;
  elapsed_ += OwnerEngine()->deltaTime;
  Dirty();
  if (elapsed_ + 1e-9 >= TotalTime()) Finish();
}

void TextRevealPlayer::ModifyMesh(UiMesh& mesh, const Graphic& graphic) {
  if (!revealing_) return;
  const auto* label = dynamic_cast<const Label*>(&graphic);
  if (label == nullptr) return;
  const std::vector<int>& elements = label->QuadElements();
  for (std::size_t q = 0; q < elements.size() && q * 4 + 3 < mesh.vertices.size(); ++q) {
    const double start = static_cast<double>(elements[q]) / charactersPerSecond;
    // Element 20 at 40 per second starts at 0.5 s; at 0.575 s with a 0.15 s fade, p is 0.5.
    const float p = fadeDuration > 0.0f
                        ? engine::Mathf::Clamp01(static_cast<float>((elapsed_ - start) / fadeDuration))
                        : (elapsed_ >= start ? 1.0f : 0.0f);
    UiVertex* v = &mesh.vertices[q * 4];
    const engine::Vec3 centre = (v[0].position + v[2].position) * 0.5f;
    for (int k = 0; k < 4; ++k) {
      v[k].position = centre + (v[k].position - centre) * p;
      v[k].color.a *= p;
    }
  }
}

}  // namespace ui
