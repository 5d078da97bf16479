#pragma once
// The overlay element "ui/Loading": a stretched dim image that catches every tap while a request
// runs, with the centred term "Loading"; it fades in and out over 0.15 s.
namespace engine {
class Template;
}

namespace content {

class LoadingTemplate {
 public:
  static constexpr const char* kName = "ui/Loading";
  static constexpr const char* kTerm = "Loading";
  static constexpr float kFadeTime = 0.15f;
  // Defines it on the current engine (once).
  static engine::Template* Define();
};

}  // namespace content
