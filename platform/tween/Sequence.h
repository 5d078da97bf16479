#pragma once
// The handle of a sequence, itself a tween. Parts may only be added before its first advance.
#include <functional>
#include <memory>

#include "platform/tween/SequenceState.h"
#include "platform/tween/TweenControl.h"

namespace tween {

class Sequence : public TweenControl<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<SequenceState> state) : TweenControl(std::move(state)) {}

  template <class Other>
  Sequence& Append(const TweenControl<Other>& part) {
    if (Live()) Seq().Append(part.State());
    return *this;
  }
  // At the start of the previous Append or Join.
  template <class Other>
  Sequence& Join(const TweenControl<Other>& part) {
    if (Live()) Seq().Join(part.State());
    return *this;
  }
  template <class Other>
  Sequence& Insert(double time, const TweenControl<Other>& part) {
    if (Live()) Seq().Insert(time, part.State());
    return *this;
  }
  Sequence& AppendInterval(double seconds) {
    if (Live()) Seq().AppendInterval(seconds);
    return *this;
  }
  Sequence& AppendCallback(std::function<void()> callback) {
    if (Live()) Seq().AppendCallback(std::move(callback));
    return *this;
  }

 private:
  SequenceState& Seq() const { return static_cast<SequenceState&>(*state_); }
};

// A new, empty sequence on the current engine's manager.
Sequence NewSequence();

}  // namespace tween
