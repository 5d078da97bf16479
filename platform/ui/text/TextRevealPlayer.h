#pragma once
// The text-animation component, on a label: ShowText reveals the text at 40 characters per second, each
// character scaling from 0 to 1 and fading in over 0.15 s of scaled time; StopShowing shows it all at
// once. onRevealed is raised when the whole text shows.
#include <string>

#include "platform/ui/controls/UiEvent.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/graphic/MeshModifier.h"

namespace ui {

class TextRevealPlayer : public engine::Cloneable<TextRevealPlayer, UiBehaviour>, public MeshModifier {
 public:
  TextRevealPlayer() = default;
  TextRevealPlayer(const TextRevealPlayer& other);

  float charactersPerSecond = 40.0f;
  float fadeDuration = 0.15f;
  UiEvent<> onRevealed;

  void ShowText(const std::string& text);
  void StopShowing();
  bool IsRevealing() const { return revealing_; }
  double Elapsed() const { return elapsed_; }

  void ModifyMesh(UiMesh& mesh, const Graphic& graphic) override;

 protected:
  void OnFrame() override;

 private:
  void Finish();
  void Dirty();
  double TotalTime() const;

  bool revealing_ = false;
  double elapsed_ = 0.0;
};

}  // namespace ui
