#pragma once
// A state as the editor stores it: its place in the editor's graph and the state.
#include "pages/asset/ViewState.h"
#include "platform/engine/math/Vec2.h"

namespace pages {

struct ViewStateSaveData {
  engine::Vec2 nodePosition{};  // stored, not read
  ViewState viewState;
};

}  // namespace pages
