#pragma once
// One live overlay key: its page, its state, the leave routine and where it is in its show or leave.
#include "platform/engine/routine/RoutineHandle.h"

namespace pages {

struct ViewPage;
struct ViewState;

struct OverlayPageStatus {
  enum class Transition { None = 0, Show = 1, Leave = 2 };

  ViewPage* viewPage = nullptr;
  ViewState* viewState = nullptr;
  engine::RoutineHandle pageChangeRoutine;
  Transition transition = Transition::None;

  bool IsTransition() const { return transition != Transition::None; }
  void SetIsTransition(bool value) { transition = value ? Transition::Show : Transition::None; }
};

}  // namespace pages
