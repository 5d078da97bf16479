#include "gameplay/links/NullPageLink.h"

namespace gameplay {

NullPageLink& NullPageLink::Instance() {
  static NullPageLink instance;
  return instance;
}

engine::Routine NullPageLink::ShowOverlay(std::string /*name*/) { co_return; }
engine::Routine NullPageLink::LeaveOverlay(std::string /*name*/) { co_return; }

}  // namespace gameplay
