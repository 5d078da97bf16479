#pragma once
// A page as the editor stores it: its place in the editor's graph and the page.
#include "pages/asset/ViewPage.h"
#include "platform/engine/math/Vec2.h"

namespace pages {

struct ViewPageSaveData {
  engine::Vec2 nodePosition{};  // stored, not read
  ViewPage viewPage;
};

}  // namespace pages
