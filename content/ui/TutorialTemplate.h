#pragma once
// "ui/Tutorial": the help overlay of a play mode, on the 750 x 1334 canvas. Its next and finish buttons
// are nested elements at "Panel/Next" and "Panel/Finish", which the page switches at each show.
namespace engine {
class Template;
}

namespace content {

class TutorialTemplate {
 public:
  static constexpr const char* kName = "ui/Tutorial";
  static engine::Template* Define();
};

}  // namespace content
