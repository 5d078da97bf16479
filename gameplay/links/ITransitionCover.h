#pragma once
// The full-screen transition cover, played once: in, a pause, out.
namespace gameplay {

enum class TransitionKind { Dot = 0 };

class ITransitionCover {
 public:
  virtual ~ITransitionCover() = default;
  virtual void PlayTrainsitionOnce(TransitionKind kind, float coverIn, float coverOut, float interval) = 0;
};

}  // namespace gameplay
