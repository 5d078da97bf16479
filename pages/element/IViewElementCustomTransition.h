#pragma once
// A component that plays an element's show and leave itself (the Custom transition). A leave ends when
// the handler calls its LeaveDone; a LeaveDone from an earlier leave does nothing.
#include <cstdint>

#include "platform/engine/core/Ref.h"

namespace pages {

class ViewElement;

class LeaveDone {
 public:
  LeaveDone() = default;
  LeaveDone(ViewElement& element, std::uint64_t generation);
  void operator()() const;
  std::uint64_t Generation() const { return generation_; }

 private:
  engine::Ref<ViewElement> element_;
  std::uint64_t generation_ = 0;
};

class IViewElementCustomTransition {
 public:
  virtual ~IViewElementCustomTransition() = default;
  virtual void OnShowTransition(ViewElement& element) = 0;
  virtual void OnLeaveTransition(ViewElement& element, LeaveDone done) = 0;
};

}  // namespace pages
