#include "gameplay/links/IPageLink.h"

namespace gameplay {

engine::Routine IPageLink::ChangePage(std::string /*name*/) { co_return; }

}  // namespace gameplay
